// The unit's saved form: the game object's base, then the unit's own 770
// bytes field by field (pointers as 4-byte placeholders, the walk-stop tests
// as codes 0 to 4), then the custom name and the route's cells. Reading
// checks every count against its array and every code against its table
// before anything of the unit changes.
#include <cstdlib>
#include <cstring>

#include "engine/core/byte_order.h"
#include "engine/core/error_reporter.h"
#include "engine/core/file.h"
#include "game/units/task_type.h"
#include "game/units/unit.h"
#include "game/units/walk_stop_test.h"

using namespace byte_order;

namespace {

// Field offsets of the image.
enum : int {
  AT_PENDING_WALK_STOP = 0,
  AT_WALK_STOP = 4,
  AT_WALK_STOP_ARGS = 8,
  AT_SERIAL = 10,
  AT_ID = 14,
  AT_SIZE = 16,
  AT_ZOO_INDEX = 18,
  AT_ZOO_KIND = 20,
  AT_CUSTOM_NAME = 22,
  AT_X = 26,
  AT_Z = 30,
  AT_Y = 34,
  AT_PREVIOUS_Y = 38,
  AT_TILE_X = 42,
  AT_TILE_Z = 44,
  AT_FACING = 46,
  AT_CREATED_DATE = 47,
  AT_CREATED_TIME = 51,
  AT_CREATED_CLOCK = 55,
  AT_MOVE_SPEED = 59,
  AT_TASK_CLOCKS = 63,
  AT_FLAGS = 79,
  AT_ORDERS = 80,
  AT_ORDER_COUNT = 299,
  AT_ORDER_TIME = 301,
  AT_ACTION = 305,
  AT_ACTION_CLOCK = 313,
  AT_ACTION_ENTRY = 317,
  AT_TASK = 321,
  AT_LAST_TASK = 342,
  AT_SUSPENDED = 363,
  AT_SUSPENDED_COUNT = 426,
  AT_USE_POINTS = 427,
  AT_USE_POINT_COUNT = 451,
  AT_PARTNER = 453,
  AT_CARRIED = 457,
  AT_CARRIED_COUNT = 472,
  AT_MARKER = 474,
  AT_HEAD_ANGLES = 478,
  AT_HEAD_TARGET = 490,
  AT_STAND_ITEM = 502,
  AT_STAND_UNIT = 506,
  AT_EFFECTS = 508,
  AT_EFFECT_COUNT = 572,
  AT_BUBBLE_ID = 573,
  AT_BUBBLE_CLOCK = 575,
  AT_BUBBLE_ADVICE = 579,
  AT_BUBBLE_LEVEL = 581,
  AT_INSIDE_ITEM = 582,
  AT_INSIDE_CLOCK = 586,
  AT_INSIDE_TIME = 590,
  AT_HISTORY = 594,
  AT_HISTORY_COUNT = 690,
  AT_PAIR_LEADER = 692,
  AT_PAIR_DX = 693,
  AT_PAIR_DZ = 695,
  AT_PAIR_DIRECTION = 697,
  AT_PAIR_KIND = 698,
  AT_BLOCKED_COUNT = 699,
  AT_RUN_PARAM = 700,
  AT_ROUTE = 702,
  AT_WAYPOINTS = 716,
  AT_WAYPOINT_COUNT = 728,
  AT_PASSAGES = 729,
  AT_PASSAGE_COUNT = 769,
};
static_assert(AT_PASSAGE_COUNT + 1 == Unit::IMAGE_SIZE);
static_assert(AT_ORDERS + Unit::MAX_ORDERS * OrderRecord::SIZE == AT_ORDER_COUNT);
static_assert(AT_HISTORY + Unit::MAX_HISTORY * TaskHistoryEntry::SIZE == AT_HISTORY_COUNT);

// The longest custom name a saved game may hold back.
constexpr std::uint16_t MAX_SAVED_NAME = 4096;

bool count_in(std::int32_t count, std::int32_t most) { return count >= 0 && count <= most; }
bool task_code_known(std::int32_t code) { return code == 0 || task_types.find(code) != nullptr; }

// Null when the image is sound, else the name of the first bad field.
const char* image_fault(const std::uint8_t* in) {
  const std::int16_t order_count = get_i16(in + AT_ORDER_COUNT);
  const std::int8_t suspended_count = static_cast<std::int8_t>(in[AT_SUSPENDED_COUNT]);
  if (!count_in(order_count, Unit::MAX_ORDERS)) return "order count";
  if (!count_in(suspended_count, Unit::MAX_SUSPENDED)) return "suspended task count";
  if (!count_in(get_i16(in + AT_USE_POINT_COUNT), Unit::MAX_USE_POINTS)) return "use point count";
  if (!count_in(get_i16(in + AT_CARRIED_COUNT), Unit::MAX_CARRIED)) return "carried item count";
  if (!count_in(static_cast<std::int8_t>(in[AT_EFFECT_COUNT]), Unit::MAX_EFFECTS)) return "effect count";
  if (!count_in(get_i16(in + AT_HISTORY_COUNT), Unit::MAX_HISTORY)) return "task history count";
  if (!count_in(in[AT_WAYPOINT_COUNT], Unit::MAX_WAYPOINTS)) return "waypoint count";
  if (!count_in(static_cast<std::int8_t>(in[AT_PASSAGE_COUNT]), Unit::MAX_PASSAGES)) return "passage count";
  for (int at : {AT_PENDING_WALK_STOP, AT_WALK_STOP})
    if (get_u32(in + at) > static_cast<std::uint32_t>(WALK_STOP_TEST_COUNT)) return "walk-stop test";
  for (int at : {AT_TASK, AT_LAST_TASK})
    if (!task_code_known(get_i32(in + at))) return "task code";
  for (int i = 0; i < suspended_count; ++i)
    if (!task_code_known(get_i32(in + AT_SUSPENDED + i * TaskRecord::SIZE))) return "suspended task code";
  for (int i = 0; i < get_i16(in + AT_HISTORY_COUNT); ++i)
    if (!task_code_known(get_i32(in + AT_HISTORY + i * TaskHistoryEntry::SIZE))) return "task history code";
  for (int i = 0; i < order_count; ++i) {
    const std::uint8_t* o = in + AT_ORDERS + i * OrderRecord::SIZE;
    if (o[0] != OrderRecord::TABLE && o[0] != OrderRecord::BUILT_IN) return "order kind";
    const std::int32_t code = get_i32(o + 1 + OrderRecord::RUN_SIZE);
    if (o[0] == OrderRecord::BUILT_IN && (code < 1 || code > BUILT_IN_ORDER_COUNT)) return "built-in order code";
  }
  const std::int16_t action = get_i16(in + AT_ACTION);
  if (action < 0 || action >= ACTION_CODE_COUNT) return "action code";
  const std::int16_t capacity = get_i16(in + AT_ROUTE + 4);
  const std::int32_t cursor = get_i32(in + AT_ROUTE + 6), count = get_i32(in + AT_ROUTE + 10);
  if (capacity < 0 || count > capacity || cursor < 0 || cursor > capacity) return "route";
  return nullptr;
}

void put_floats(std::uint8_t* out, const float* v, int n) {
  for (int i = 0; i < n; ++i) put_f32(out + 4 * i, v[i]);
}

void get_floats(const std::uint8_t* in, float* v, int n) {
  for (int i = 0; i < n; ++i) v[i] = get_f32(in + 4 * i);
}

}  // namespace

void Unit::write_image(std::uint8_t* out) const {
  std::memset(out, 0, IMAGE_SIZE);
  const std::int32_t pending_code = walk_stop_code(pending_walk_stop);
  const std::int32_t current_code = walk_stop_code(walk_stop);
  put_u32(out + AT_PENDING_WALK_STOP, static_cast<std::uint32_t>(pending_code < 0 ? 0 : pending_code));
  put_u32(out + AT_WALK_STOP, static_cast<std::uint32_t>(current_code < 0 ? 0 : current_code));
  out[AT_WALK_STOP_ARGS] = pending_walk_stop_arg;
  out[AT_WALK_STOP_ARGS + 1] = walk_stop_arg;
  put_i32(out + AT_SERIAL, serial);
  put_i16(out + AT_ID, id);
  put_i16(out + AT_SIZE, size);
  put_i16(out + AT_ZOO_INDEX, zoo_index);
  put_i16(out + AT_ZOO_KIND, zoo_kind);
  put_f32(out + AT_X, x);
  put_f32(out + AT_Z, z);
  put_f32(out + AT_Y, y);
  put_f32(out + AT_PREVIOUS_Y, previous_y);
  put_i16(out + AT_TILE_X, tile_x);
  put_i16(out + AT_TILE_Z, tile_z);
  out[AT_FACING] = facing.raw();
  put_i32(out + AT_CREATED_DATE, created_date);
  put_f32(out + AT_CREATED_TIME, created_time);
  put_u32(out + AT_CREATED_CLOCK, created_clock);
  put_f32(out + AT_MOVE_SPEED, move_speed);
  for (int i = 0; i < 4; ++i) put_u32(out + AT_TASK_CLOCKS + 4 * i, task_clocks[i]);
  out[AT_FLAGS] = flags;
  for (int i = 0; i < MAX_ORDERS; ++i) orders[i].write(out + AT_ORDERS + i * OrderRecord::SIZE);
  put_i16(out + AT_ORDER_COUNT, order_count);
  put_f32(out + AT_ORDER_TIME, order_time);
  put_i16(out + AT_ACTION, action.code);
  put_i16(out + AT_ACTION + 2, action.x);
  put_i16(out + AT_ACTION + 4, action.z);
  put_i16(out + AT_ACTION + 6, action.w);
  put_u32(out + AT_ACTION_CLOCK, action_clock);
  task.write(out + AT_TASK);
  last_task.write(out + AT_LAST_TASK);
  for (int i = 0; i < MAX_SUSPENDED; ++i) suspended[i].write(out + AT_SUSPENDED + i * TaskRecord::SIZE);
  out[AT_SUSPENDED_COUNT] = static_cast<std::uint8_t>(suspended_count);
  for (int i = 0; i < MAX_USE_POINTS; ++i) {
    std::uint8_t* p = out + AT_USE_POINTS + 8 * i;
    put_i32(p, use_points[i].item_id);
    put_i16(p + 4, use_points[i].use_point);
    put_i16(p + 6, use_points[i].position);
  }
  put_i16(out + AT_USE_POINT_COUNT, use_point_count);
  put_i32(out + AT_PARTNER, partner_id);
  for (int i = 0; i < MAX_CARRIED; ++i) {
    out[AT_CARRIED + 5 * i] = carried[i].attached;
    put_i32(out + AT_CARRIED + 5 * i + 1, carried[i].item_id);
  }
  put_i16(out + AT_CARRIED_COUNT, carried_count);
  put_floats(out + AT_HEAD_ANGLES, head_angles, 3);
  put_floats(out + AT_HEAD_TARGET, head_target, 3);
  put_i32(out + AT_STAND_ITEM, stand_item);
  put_i16(out + AT_STAND_UNIT, stand_unit);
  for (int i = 0; i < MAX_EFFECTS; ++i) put_u32(out + AT_EFFECTS + 8 * i + 4, effects[i].clock);
  out[AT_EFFECT_COUNT] = static_cast<std::uint8_t>(effect_count);
  put_i16(out + AT_BUBBLE_ID, bubble_id);
  put_u32(out + AT_BUBBLE_CLOCK, bubble_clock);
  put_i16(out + AT_BUBBLE_ADVICE, bubble_advice);
  out[AT_BUBBLE_LEVEL] = bubble_level;
  put_i32(out + AT_INSIDE_ITEM, inside_item);
  put_u32(out + AT_INSIDE_CLOCK, inside_clock);
  put_f32(out + AT_INSIDE_TIME, inside_time);
  for (int i = 0; i < MAX_HISTORY; ++i) {
    std::uint8_t* h = out + AT_HISTORY + TaskHistoryEntry::SIZE * i;
    put_i32(h, history[i].code);
    put_i32(h + 4, history[i].argument);
    put_f32(h + 8, history[i].start_time);
  }
  put_i16(out + AT_HISTORY_COUNT, history_count);
  out[AT_PAIR_LEADER] = pair_leader;
  put_i16(out + AT_PAIR_DX, pair_dx);
  put_i16(out + AT_PAIR_DZ, pair_dz);
  out[AT_PAIR_DIRECTION] = pair_direction;
  out[AT_PAIR_KIND] = pair_kind;
  out[AT_BLOCKED_COUNT] = static_cast<std::uint8_t>(blocked_count);
  put_u16(out + AT_RUN_PARAM, run_param);
  put_i16(out + AT_ROUTE + 4, route.capacity);
  put_i32(out + AT_ROUTE + 6, route.cursor);
  put_i32(out + AT_ROUTE + 10, route.count);
  for (int i = 0; i < MAX_WAYPOINTS; ++i) {
    put_i16(out + AT_WAYPOINTS + 4 * i, waypoints[i].x);
    put_i16(out + AT_WAYPOINTS + 4 * i + 2, waypoints[i].z);
  }
  out[AT_WAYPOINT_COUNT] = waypoint_count;
  for (int i = 0; i < MAX_PASSAGES; ++i) put_i32(out + AT_PASSAGES + 4 * i, passages[i]);
  out[AT_PASSAGE_COUNT] = static_cast<std::uint8_t>(passage_count);
}

bool Unit::read_image(const std::uint8_t* in, const char** error) {
  if (const char* fault = image_fault(in)) {
    if (error) *error = fault;
    return false;
  }
  pending_walk_stop = walk_stop_test(static_cast<std::int32_t>(get_u32(in + AT_PENDING_WALK_STOP)));
  walk_stop = walk_stop_test(static_cast<std::int32_t>(get_u32(in + AT_WALK_STOP)));
  pending_walk_stop_arg = in[AT_WALK_STOP_ARGS];
  walk_stop_arg = in[AT_WALK_STOP_ARGS + 1];
  serial = get_i32(in + AT_SERIAL);
  id = get_i16(in + AT_ID);
  size = get_i16(in + AT_SIZE);
  zoo_index = get_i16(in + AT_ZOO_INDEX);
  zoo_kind = get_i16(in + AT_ZOO_KIND);
  x = get_f32(in + AT_X);
  z = get_f32(in + AT_Z);
  y = get_f32(in + AT_Y);
  previous_y = get_f32(in + AT_PREVIOUS_Y);
  tile_x = get_i16(in + AT_TILE_X);
  tile_z = get_i16(in + AT_TILE_Z);
  facing.set_raw(in[AT_FACING]);
  created_date = get_i32(in + AT_CREATED_DATE);
  created_time = get_f32(in + AT_CREATED_TIME);
  created_clock = get_u32(in + AT_CREATED_CLOCK);
  move_speed = get_f32(in + AT_MOVE_SPEED);
  for (int i = 0; i < 4; ++i) task_clocks[i] = get_u32(in + AT_TASK_CLOCKS + 4 * i);
  flags = in[AT_FLAGS];
  for (int i = 0; i < MAX_ORDERS; ++i) orders[i].read(in + AT_ORDERS + i * OrderRecord::SIZE);
  order_count = get_i16(in + AT_ORDER_COUNT);
  order_time = get_f32(in + AT_ORDER_TIME);
  action = UnitAction{get_i16(in + AT_ACTION), get_i16(in + AT_ACTION + 2), get_i16(in + AT_ACTION + 4),
                      get_i16(in + AT_ACTION + 6)};
  action_clock = get_u32(in + AT_ACTION_CLOCK);
  action_entry = nullptr;
  task.read(in + AT_TASK);
  last_task.read(in + AT_LAST_TASK);
  for (int i = 0; i < MAX_SUSPENDED; ++i) suspended[i].read(in + AT_SUSPENDED + i * TaskRecord::SIZE);
  suspended_count = static_cast<std::int8_t>(in[AT_SUSPENDED_COUNT]);
  for (int i = 0; i < MAX_USE_POINTS; ++i) {
    const std::uint8_t* p = in + AT_USE_POINTS + 8 * i;
    use_points[i] = UsePointReservation{get_i32(p), get_i16(p + 4), get_i16(p + 6)};
  }
  use_point_count = get_i16(in + AT_USE_POINT_COUNT);
  partner_id = get_i32(in + AT_PARTNER);
  for (int i = 0; i < MAX_CARRIED; ++i)
    carried[i] = CarriedItem{in[AT_CARRIED + 5 * i], get_i32(in + AT_CARRIED + 5 * i + 1)};
  carried_count = get_i16(in + AT_CARRIED_COUNT);
  // The crown is made again when the animal still earns it.
  delete marker;
  marker = nullptr;
  get_floats(in + AT_HEAD_ANGLES, head_angles, 3);
  get_floats(in + AT_HEAD_TARGET, head_target, 3);
  stand_item = get_i32(in + AT_STAND_ITEM);
  stand_unit = get_i16(in + AT_STAND_UNIT);
  // Attached effects are visuals of the moment; they do not come back.
  for (UnitEffect& e : effects) {
    delete e.object;
    e = UnitEffect{};
  }
  effect_count = 0;
  bubble_id = get_i16(in + AT_BUBBLE_ID);
  bubble_clock = get_u32(in + AT_BUBBLE_CLOCK);
  bubble_advice = get_i16(in + AT_BUBBLE_ADVICE);
  bubble_level = in[AT_BUBBLE_LEVEL];
  inside_item = get_i32(in + AT_INSIDE_ITEM);
  inside_clock = get_u32(in + AT_INSIDE_CLOCK);
  inside_time = get_f32(in + AT_INSIDE_TIME);
  for (int i = 0; i < MAX_HISTORY; ++i) {
    const std::uint8_t* h = in + AT_HISTORY + TaskHistoryEntry::SIZE * i;
    history[i] = TaskHistoryEntry{get_i32(h), get_i32(h + 4), get_f32(h + 8)};
  }
  history_count = get_i16(in + AT_HISTORY_COUNT);
  pair_leader = in[AT_PAIR_LEADER];
  pair_dx = get_i16(in + AT_PAIR_DX);
  pair_dz = get_i16(in + AT_PAIR_DZ);
  pair_direction = in[AT_PAIR_DIRECTION];
  pair_kind = in[AT_PAIR_KIND];
  blocked_count = static_cast<std::int8_t>(in[AT_BLOCKED_COUNT]);
  run_param = get_u16(in + AT_RUN_PARAM);
  route.release();
  route.capacity = get_i16(in + AT_ROUTE + 4);
  route.cursor = get_i32(in + AT_ROUTE + 6);
  route.count = get_i32(in + AT_ROUTE + 10);
  for (int i = 0; i < MAX_WAYPOINTS; ++i)
    waypoints[i] = RouteNode{get_i16(in + AT_WAYPOINTS + 4 * i), get_i16(in + AT_WAYPOINTS + 4 * i + 2)};
  waypoint_count = in[AT_WAYPOINT_COUNT];
  for (int i = 0; i < MAX_PASSAGES; ++i) passages[i] = get_i32(in + AT_PASSAGES + 4 * i);
  passage_count = static_cast<std::int8_t>(in[AT_PASSAGE_COUNT]);
  return true;
}

// After the image: the name's length (u16, 0 none) and its bytes, then the
// route's `capacity` cells.
bool Unit::write(File& file) {
  if (!GameObject::write(file)) return false;
  std::uint8_t image[IMAGE_SIZE];
  write_image(image);
  if (!file.write(image, IMAGE_SIZE)) return false;
  const std::size_t name_length = custom_name ? std::strlen(custom_name) : 0;
  std::uint8_t length[2];
  put_u16(length, static_cast<std::uint16_t>(name_length > MAX_SAVED_NAME ? MAX_SAVED_NAME : name_length));
  if (!file.write(length, 2)) return false;
  if (get_u16(length) > 0 && !file.write(custom_name, get_u16(length))) return false;
  for (std::int16_t i = 0; i < route.capacity; ++i) {
    std::uint8_t cell[4] = {};
    if (route.nodes) {
      put_i16(cell, route.nodes[i].x);
      put_i16(cell + 2, route.nodes[i].z);
    }
    if (!file.write(cell, 4)) return false;
  }
  return true;
}

bool Unit::read(File& file) {
  if (!GameObject::read(file)) return false;
  std::uint8_t image[IMAGE_SIZE];
  if (!file.read(image, IMAGE_SIZE) || file.ended_early()) return false;
  const char* fault = nullptr;
  if (!read_image(image, &fault)) {
    error_reporter.warning("A saved unit was refused: its %s is out of range.", fault);
    return false;
  }
  std::uint8_t length[2];
  if (!file.read(length, 2) || file.ended_early() || get_u16(length) > MAX_SAVED_NAME) return false;
  free_name();
  if (const std::uint16_t n = get_u16(length); n > 0) {
    char text[MAX_SAVED_NAME + 1] = {};
    if (!file.read(text, n) || file.ended_early()) return false;
    set_name(text);
  }
  if (route.capacity > 0) {
    route.nodes = static_cast<RouteNode*>(std::calloc(static_cast<std::size_t>(route.capacity), sizeof(RouteNode)));
    if (!route.nodes) return false;
    for (std::int16_t i = 0; i < route.capacity; ++i) {
      std::uint8_t cell[4];
      if (!file.read(cell, 4) || file.ended_early()) return false;
      route.nodes[i] = RouteNode{get_i16(cell), get_i16(cell + 2)};
    }
  }
  return true;
}
