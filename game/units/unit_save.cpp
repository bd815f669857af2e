// The unit's record in saved games, after the game object's base:
//   image(770)            the fields below, pointers stored as present or not
//   block(4) x 2          the two walk-stop tests by their codes 0 to 4
//   block(14) [+ block]   the route, then its cells when it has a buffer
//   block(2) x 3          group, action, condition of the current animation
//   name                  the custom name (length 0 for none)
//   per table order       its code and its animation entry's three numbers,
//                         each when its pointer was set
// Reading checks every count, code and index before anything uses it; a
// refused unit is left with empty lists, safe to delete.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine/core/saved_image.h"
#include "engine/core/saved_name.h"
#include "game/data/animation_res.h"
#include "game/data/order_res.h"
#include "game/units/leaving_watch.h"
#include "game/units/saved_unit_fields.h"
#include "game/units/task_type.h"
#include "game/units/unit.h"
#include "game/units/walk_stop_test.h"
#include "game/zoo/zoo.h"

namespace {

using saved_fields::read_i16;
using saved_fields::read_i32;
using saved_fields::write_i16;
using saved_fields::write_i32;

bool count_in(std::int32_t count, std::int32_t most) { return count >= 0 && count <= most; }
bool task_code_known(std::int32_t code) { return code == 0 || task_types.find(code) != nullptr; }

bool write_entry(File& file, const void* entry) {
  const auto* e = static_cast<const AnimationEntry*>(entry);
  return write_i16(file, e ? e->group : 0) && write_i16(file, e ? e->action : 0) &&
         write_i16(file, e ? e->condition : 0);
}

// The entry of a stored (group, action, condition); null for group 0 or
// one the animation table no longer has.
bool read_entry(File& file, AnimationEntry*& out) {
  std::int16_t group = 0, action = 0, condition = 0;
  if (!read_i16(file, group) || !read_i16(file, action) || !read_i16(file, condition)) return false;
  out = group != 0 ? animation_res.find_entry(group, action, condition) : nullptr;
  return true;
}

}  // namespace

template <class Io>
void Unit::image_fields(Io& io) {
  saved_fields::callback(io, pending_walk_stop);
  saved_fields::callback(io, walk_stop);
  io.u8(pending_walk_stop_arg).u8(walk_stop_arg);
  io.i32(serial).i16(id).i16(size).i16(zoo_index).i16(zoo_kind).pointer(custom_name);
  io.f32(x).f32(z).f32(y).f32(previous_y).i16(tile_x).i16(tile_z);
  saved_fields::angle(io, facing);
  io.i32(created_date).f32(created_time).u32(created_clock).f32(move_speed);
  io.each(task_clocks, [](Io& o, std::uint32_t& c) { o.u32(c); });
  io.u8(flags);
  io.each(orders, [](Io& o, OrderRecord& r) { r.image_fields(o); });
  io.i16(order_count).f32(order_time);
  action.image_fields(io);
  io.u32(action_clock).pointer(action_entry);
  task.image_fields(io);
  last_task.image_fields(io);
  io.each(suspended, [](Io& o, TaskRecord& t) { t.image_fields(o); });
  io.i8(suspended_count);
  io.each(use_points, [](Io& o, UsePointReservation& u) { o.i32(u.item_id).i16(u.use_point).i16(u.position); });
  io.i16(use_point_count).i32(partner_id);
  io.each(carried, [](Io& o, CarriedItem& c) { o.u8(c.attached).i32(c.item_id); });
  io.i16(carried_count).pointer(marker);
  io.each(head_angles, [](Io& o, float& a) { o.f32(a); });
  io.each(head_target, [](Io& o, float& a) { o.f32(a); });
  io.i32(stand_item).i16(stand_unit);
  io.each(effects, [](Io& o, UnitEffect& e) { o.pointer(e.object).u32(e.clock); });
  io.i8(effect_count);
  io.i16(bubble_id).u32(bubble_clock).i16(bubble_advice).u8(bubble_level);
  io.i32(inside_item).u32(inside_clock).f32(inside_time);
  io.each(history, [](Io& o, TaskHistoryEntry& h) { h.image_fields(o); });
  io.i16(history_count);
  io.u8(pair_leader).i16(pair_dx).i16(pair_dz).u8(pair_direction).u8(pair_kind).i8(blocked_count).u16(run_param);
  route.image_fields(io);
  io.each(waypoints, [](Io& o, RouteNode& n) { o.i16(n.x).i16(n.z); });
  io.u8(waypoint_count);
  io.each(passages, [](Io& o, std::int32_t& p) { o.i32(p); });
  io.i8(passage_count);
}

template void Unit::image_fields<ImageWriter>(ImageWriter&);
template void Unit::image_fields<ImageReader>(ImageReader&);
template void Unit::image_fields<ImageSize>(ImageSize&);

const char* Unit::saved_fault() const {
  // A footprint no map could hold would make every cell walk of it endless.
  if (!count_in(size, Zoo::MAX_SIDE)) return "footprint";
  if (!count_in(order_count, MAX_ORDERS)) return "order count";
  if (!count_in(suspended_count, MAX_SUSPENDED)) return "suspended task count";
  if (!count_in(use_point_count, MAX_USE_POINTS)) return "use point count";
  if (!count_in(carried_count, MAX_CARRIED)) return "carried item count";
  if (!count_in(history_count, MAX_HISTORY)) return "task history count";
  if (!count_in(waypoint_count, MAX_WAYPOINTS)) return "waypoint count";
  if (!count_in(passage_count, MAX_PASSAGES)) return "passage count";
  if (!task_code_known(task.code) || !task_code_known(last_task.code)) return "task code";
  for (int i = 0; i < suspended_count; ++i)
    if (!task_code_known(suspended[i].code)) return "suspended task code";
  for (int i = 0; i < history_count; ++i)
    if (!task_code_known(history[i].code)) return "task history code";
  for (int i = 0; i < order_count; ++i) {
    const OrderRecord& o = orders[i];
    if (o.kind != OrderRecord::TABLE && o.kind != OrderRecord::BUILT_IN) return "order kind";
    if (o.kind == OrderRecord::BUILT_IN && (o.built_in.code < 1 || o.built_in.code > BUILT_IN_ORDER_COUNT))
      return "built-in order code";
  }
  if (action.code < 0 || action.code >= ACTION_CODE_COUNT) return "action code";
  // The count is the route's length on the ground, not a number of cells;
  // the cursor names the cell being walked to.
  if (route.capacity < 0 || route.count < 0 || route.cursor < 0 ||
      route.cursor > std::max<std::int32_t>(route.capacity - 1, 0))
    return "route";
  return nullptr;
}

bool Unit::write(File& file) {
  const std::int32_t pending_code = walk_stop_code(pending_walk_stop), current_code = walk_stop_code(walk_stop);
  // A test without a code could not be given back.
  if (pending_code < 0 || current_code < 0) return false;
  if (!GameObject::write(file) || !::write_image(file, *this, IMAGE_SIZE)) return false;
  if (!write_i32(file, pending_code) || !write_i32(file, current_code)) return false;
  if (!::write_image(file, route, UnitRoute::SIZE)) return false;
  if (route.nodes) {
    std::vector<std::uint8_t> cells(4 * static_cast<std::size_t>(route.capacity > 0 ? route.capacity : 0));
    for (std::size_t i = 0; i < cells.size() / 4; ++i) {
      byte_order::put_i16(&cells[4 * i], route.nodes[i].x);
      byte_order::put_i16(&cells[4 * i + 2], route.nodes[i].z);
    }
    if (!file.write(cells.data(), static_cast<std::uint32_t>(cells.size()))) return false;
  }
  if (!write_entry(file, action_entry) || !write_saved_name(file, custom_name)) return false;
  for (int i = 0; i < order_count && i < MAX_ORDERS; ++i) {
    const OrderRecord& o = orders[i];
    if (o.kind != OrderRecord::TABLE) continue;
    if (o.run.definition && !write_i16(file, o.run.definition->number)) return false;
    if (o.run.entry && !write_entry(file, o.run.entry)) return false;
  }
  return true;
}

void Unit::forget_saved_parts() {
  route.release();
  delete marker;
  marker = nullptr;
  for (UnitEffect& e : effects) {
    delete e.object;
    e.object = nullptr;
  }
  free_name();
  for (OrderRecord& o : orders) o.clear();
  order_count = 0;
  action_entry = nullptr;
  pending_walk_stop = walk_stop = nullptr;
}

bool Unit::refuse_saved_record() {
  // Nothing the read left may be walked, indexed or given back.
  forget_saved_parts();
  suspended_count = 0;
  use_point_count = carried_count = history_count = 0;
  effect_count = 0;
  waypoint_count = 0;
  passage_count = 0;
  inside_item = 0;
  bubble_id = 0;
  flags &= static_cast<std::uint8_t>(~FLAG_OCCUPANCY_MARKED);
  return false;
}

bool Unit::read_route_cells(File& file) {
  const auto n = static_cast<std::size_t>(route.capacity);
  std::vector<std::uint8_t> cells(4 * n);
  if (!file.read(cells.data(), static_cast<std::uint32_t>(cells.size())) || file.ended_early()) return false;
  route.nodes = static_cast<RouteNode*>(std::calloc(n > 0 ? n : 1, sizeof(RouteNode)));
  if (!route.nodes) return false;
  for (std::size_t i = 0; i < n; ++i)
    route.nodes[i] = RouteNode{byte_order::get_i16(&cells[4 * i]), byte_order::get_i16(&cells[4 * i + 2])};
  return true;
}

// A running table order comes back bound to this unit: its definition by
// code, the unit's four calls and its animation entry looked up again.
bool Unit::read_order_run(File& file, const StoredImage& image, OrderRun& run) {
  run.performer = &performer_;
  run.on_begin = on_sub_order_start;
  run.on_end = on_sub_order_end;
  run.end_test = program_sub_order_ended;
  run.custom_start = order_walk_first;
  if (image.had(&run.definition)) {
    std::int16_t code = 0;
    if (!read_i16(file, code) || code < 1 || code > order_res.count()) return false;
    run.definition = &order_res.record(code);
  }
  // The sub-order it stands at must be one of its definition's.
  if (run.current < 0 || run.current > (run.definition ? run.definition->sub_order_count : 0)) return false;
  return !image.had(&run.entry) || read_entry(file, run.entry);
}

bool Unit::read(File& file) {
  leaving_watch_touch();
  if (!GameObject::read(file)) return false;
  forget_saved_parts();
  StoredImage image;
  std::int32_t codes[2] = {};
  StoredImage route_image;
  if (!image.read(file, *this, IMAGE_SIZE) || !read_i32(file, codes[0]) || !read_i32(file, codes[1]) ||
      !route_image.read(file, route, UnitRoute::SIZE))
    return refuse_saved_record();
  for (std::int32_t code : codes)
    if (code < 0 || code > WALK_STOP_TEST_COUNT) return refuse_saved_record();
  const bool has_cells = route_image.had(&route.nodes);
  if (saved_fault() || (route.capacity > 0 && !has_cells)) return refuse_saved_record();
  pending_walk_stop = walk_stop_test(codes[0]);
  walk_stop = walk_stop_test(codes[1]);
  if (has_cells && !read_route_cells(file)) return refuse_saved_record();
  AnimationEntry* entry = nullptr;
  char name[SAVED_NAME_CHARS + 1];
  if (!read_entry(file, entry) || !read_saved_name(file, name)) return refuse_saved_record();
  action_entry = entry;
  if (name[0]) set_name(name);
  for (int i = 0; i < order_count; ++i)
    if (orders[i].kind == OrderRecord::TABLE && !read_order_run(file, image, orders[i].run))
      return refuse_saved_record();
  flags |= FLAG_SHOW_AT_ONCE;  // its actor is made again, shown at once
  effect_count = 0;            // the effects were visuals of the moment
  return true;
}
