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
#include "engine/core/saved_rules.h"
#include "game/data/animation_res.h"
#include "game/data/order_res.h"
#include "game/flow/save_sections.h"
#include "game/units/leaving_watch.h"
#include "game/units/saved_unit_fields.h"
#include "game/units/task_type.h"
#include "game/units/unit.h"
#include "game/units/unit_array.h"
#include "game/units/walk_stop_test.h"
#include "game/zoo/world_reach.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_array.h"

namespace {

using saved_fields::read_i16;
using saved_fields::read_i32;
using saved_fields::write_i16;
using saved_fields::write_i32;

using saved_range::count_in;
// Code 0 stands for no task and passes without a lookup; any other code must name a registered
// kind.
bool task_code_known(std::int32_t code) { return code == 0 || task_types.find(code) != nullptr; }

// A null entry goes out as three zeros, so the record always takes three numbers and read_entry
// turns its group 0 back into null.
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
  // A lookup that finds nothing still counts as a good read; only a failed read of the numbers
  // returns false.
  out = group != 0 ? animation_res.find_entry(group, action, condition) : nullptr;
  return true;
}

}  // namespace

// One field list serves writing, reading and measuring, so the order and width of these calls are
// the stored layout. Adding, dropping or moving a field changes the 770 bytes and breaks the
// reading of games already saved.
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
  // The array is stored whole, not just the first order_count slots, which keeps the image the
  // same size for every unit. The other arrays here follow the same rule, and their counts say how
  // much of them is in use.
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
  // The route's fields are stored here and once more in the route's own block. read() takes that
  // block second, so its values are the ones that stay.
  route.image_fields(io);
  io.each(waypoints, [](Io& o, RouteNode& n) { o.i16(n.x).i16(n.z); });
  io.u8(waypoint_count);
  io.each(passages, [](Io& o, std::int32_t& p) { o.i32(p); });
  io.i8(passage_count);
}

// The template's body is in this source file, so each kind of Io used elsewhere has to be
// instantiated here; a new kind needs a line of its own.
template void Unit::image_fields<ImageWriter>(ImageWriter&);
template void Unit::image_fields<ImageReader>(ImageReader&);
template void Unit::image_fields<ImageSize>(ImageSize&);

namespace {

// Times of day are the calendar's minutes within its month.
constexpr float UNIT_MONTH_MINUTES = 1440.0f;

bool unit_time_of_month(float minutes) { return saved_range::within(minutes, 0.0f, UNIT_MONTH_MINUTES); }

// Whether every task record the unit holds passes the test: the running
// and the last task, the suspended ones and the history's.
template <class Test>
bool every_task(const Unit& u, Test ok) {
  if (!ok(u.task) || !ok(u.last_task)) return false;
  // The stored counts bound these loops, so the count rules must stand ahead of the task rules in
  // UNIT_RULES: a count past the array would make this check itself read out of bounds.
  for (int i = 0; i < u.suspended_count; ++i)
    if (!ok(u.suspended[i])) return false;
  for (int i = 0; i < u.history_count; ++i)
    if (!ok(u.history[i])) return false;
  return true;
}

bool tasks_known(const Unit& u) {
  // The parameter is generic because the history holds another record type than the task slots;
  // the two need only share the field's name.
  return every_task(u, [](const auto& t) { return task_code_known(t.code); });
}

bool task_times_of_month(const Unit& u) {
  return every_task(u, [](const auto& t) { return unit_time_of_month(t.start_time); });
}

bool orders_known(const Unit& u) {
  for (int i = 0; i < u.order_count; ++i) {
    const OrderRecord& o = u.orders[i];
    // A table order passes on its kind alone, since its definition's number comes later in the
    // file and read_order_run checks it. A built-in order carries its code in the image, so the
    // code is checked here, counted from 1.
    if (o.kind != OrderRecord::TABLE && o.kind != OrderRecord::BUILT_IN) return false;
    if (o.kind == OrderRecord::BUILT_IN && (o.built_in.code < 1 || o.built_in.code > BUILT_IN_ORDER_COUNT))
      return false;
  }
  return true;
}

bool angles_bounded(const float (&a)[3]) {
  for (float v : a)
    if (!saved_range::angle(v)) return false;
  return true;
}

// NO_HEIGHT is accepted by exact comparison, apart from the range, so a unit whose height is not
// set can still be loaded.
bool height_sound(float y) { return y == Unit::NO_HEIGHT || saved_range::within(y, -MAP_REACH, MAP_REACH); }

// What a stored unit must hold before anything reads it, and why. Its
// place on its zoo's map waits for the zoos (UNIT_PLACE_RULES).
const SavedRule<Unit> UNIT_RULES[] = {
    {"footprint", [](const Unit& u) { return count_in(u.size, Zoo::MAX_SIDE); },
     "every cell walk of it runs over its side; no map holds a wider one"},
    {"order count", [](const Unit& u) { return count_in(u.order_count, Unit::MAX_ORDERS); },
     "it indexes the order slots"},
    {"suspended task count", [](const Unit& u) { return count_in(u.suspended_count, Unit::MAX_SUSPENDED); },
     "it indexes the suspended tasks"},
    {"use point count", [](const Unit& u) { return count_in(u.use_point_count, Unit::MAX_USE_POINTS); },
     "it indexes the reservations given back"},
    {"carried item count", [](const Unit& u) { return count_in(u.carried_count, Unit::MAX_CARRIED); },
     "it indexes the carried items"},
    {"task history count", [](const Unit& u) { return count_in(u.history_count, Unit::MAX_HISTORY); },
     "it indexes the history"},
    {"waypoint count", [](const Unit& u) { return count_in(u.waypoint_count, Unit::MAX_WAYPOINTS); },
     "it indexes the waypoints"},
    {"passage count", [](const Unit& u) { return count_in(u.passage_count, Unit::MAX_PASSAGES); },
     "it indexes the passages"},
    {"task code", tasks_known, "the task machine calls the kind's operations by it"},
    {"order kind and code", orders_known, "the order runs call the built-in order's operations by it"},
    {"action code", [](const Unit& u) { return u.action.code >= 0 && u.action.code < ACTION_CODE_COUNT; },
     "it indexes the action names and their completion kinds"},
    // The count is the route's length on the ground, not a number of cells;
    // the cursor names the cell being walked to.
    {"route",
     [](const Unit& u) {
       // A capacity of 10 allows a cursor of 0 to 9. With capacity 0 the bound would be -1, so it
       // is raised to 0 and an empty route with its cursor at 0 passes. The test for a negative
       // capacity also matters to read_route_cells, which converts it to an unsigned size.
       return u.route.capacity >= 0 && u.route.count >= 0 && u.route.cursor >= 0 &&
              u.route.cursor <= std::max<std::int32_t>(u.route.capacity - 1, 0);
     },
     "the walk reads the cells from the cursor down"},
    {"map position",
     [](const Unit& u) {
       // Only the largest map any zoo may have is used here, as the unit's own zoo may not be
       // loaded yet.
       return saved_range::within(u.x, 0.0f, MAP_REACH) && saved_range::within(u.z, 0.0f, MAP_REACH) &&
              u.tile_x >= 0 && u.tile_z >= 0 && u.tile_x < Zoo::MAX_SIDE && u.tile_z < Zoo::MAX_SIDE;
     },
     "the ground and the cells are read at it (the map itself is checked once the zoos are read)"},
    {"height", [](const Unit& u) { return height_sound(u.y) && height_sound(u.previous_y); },
     "the actor and the thought bubbles stand at it"},
    {"walking speed", [](const Unit& u) { return saved_range::within(u.move_speed, 0.0f, MAP_REACH); },
     "a walk's step is the frame's time by it"},
    {"head angles",
     [](const Unit& u) { return angles_bounded(u.head_angles) && angles_bounded(u.head_target); },
     "the head turns toward its target by steps"},
    {"times of the month",
     [](const Unit& u) {
       return unit_time_of_month(u.created_time) && unit_time_of_month(u.order_time) &&
              unit_time_of_month(u.inside_time) && task_times_of_month(u);
     },
     "the minutes since them are counted on the month's clock and shown as hours"},
    {"pair offset",
     [](const Unit& u) {
       // The 16-bit offsets widen to int before abs, so even -32768 has a proper absolute value
       // and is refused rather than overflowing.
       return std::abs(u.pair_dx) <= Zoo::MAX_SIDE && std::abs(u.pair_dz) <= Zoo::MAX_SIDE;
     },
     "a pair's follower walks to the leader's cell plus it"},
};

bool unit_cell_on_map(const Zoo& zoo, std::int32_t x, std::int32_t z) { return zoo.in_map(x, z); }

bool footprint_on_map(const Unit& u, const Zoo& zoo) {
  // A unit of size 3 at tile 10 has last 2 and reaches cell 12. Testing the two opposite corners
  // covers the whole square on a map of width by height cells. A size of 0 is treated as one cell,
  // which keeps the far corner from falling before the near one.
  const std::int32_t last = std::max<std::int32_t>(u.size, 1) - 1;
  return unit_cell_on_map(zoo, u.tile_x, u.tile_z) && unit_cell_on_map(zoo, u.tile_x + last, u.tile_z + last);
}

bool walk_on_map(const Unit& u, const Zoo& zoo) {
  // Only nodes 0 to cursor are still to be walked; with the cursor at 4 that is five cells. Those
  // above it are behind the unit and may hold anything. The capacity bound keeps the loop inside
  // the buffer, and a route without a buffer has nothing to test.
  if (u.route.nodes)
    for (std::int32_t i = 0; i <= u.route.cursor && i < u.route.capacity; ++i)
      if (!unit_cell_on_map(zoo, u.route.nodes[i].x, u.route.nodes[i].z)) return false;
  for (int i = 0; i < u.waypoint_count; ++i)
    if (!unit_cell_on_map(zoo, u.waypoints[i].x, u.waypoints[i].z)) return false;
  return true;
}

// A unit and the map of its zoo, once the zoos are read.
struct UnitOnMap {
  // Borrowed for the length of one check; the pair must not outlive the unit.
  const Unit& unit;
  // May be null, which the first placement rule tests for.
  const Zoo* zoo;
};

// The null test of the zoo must stay first, and testing must stop at the first broken rule,
// because the rules after it dereference the pointer.
const SavedRule<UnitOnMap> UNIT_PLACE_RULES[] = {
    {"zoo", [](const UnitOnMap& p) { return p.zoo != nullptr; },
     "a unit lives on its zoo's map and in its lists"},
    {"cells", [](const UnitOnMap& p) { return footprint_on_map(p.unit, *p.zoo); },
     "the map's corners and cells are indexed by them unchecked"},
    {"position",
     [](const UnitOnMap& p) {
       // Only the far edges are tested, and a unit exactly on one passes; the lower bound of 0 was
       // settled by the map position rule.
       return p.unit.x <= static_cast<float>(p.zoo->width) * CELL_SPAN &&
              p.unit.z <= static_cast<float>(p.zoo->height) * CELL_SPAN;
     },
     "the ground's height and the cell it stands on are read at it"},
    {"walk", [](const UnitOnMap& p) { return walk_on_map(p.unit, *p.zoo); },
     "the route's cells and the waypoints are walked to and read on the map"},
};

}  // namespace

// Null means no rule is broken; read() refuses the unit on any other result.
const char* Unit::saved_fault() const { return broken_rule(*this, UNIT_RULES); }

const char* Unit::placement_fault() const {
  return broken_rule(UnitOnMap{*this, zoo_array.get(zoo_index)}, UNIT_PLACE_RULES);
}

bool units_on_their_maps() {
  // Ids count from 1 up to and including the size, and slots without a unit are passed over. The
  // first misplaced unit ends the walk, and nothing is repaired or removed.
  for (std::int32_t id = 1; id <= unit_array.size(); ++id)
    if (const Unit* unit = unit_array.get(id); unit && unit->placement_fault()) return false;
  return true;
}

// The writes follow the same order as the reads in read(), and nothing in the file marks where a
// part begins, so a change to one needs the same change in the other. The two codes are worked out
// first, so a unit that cannot be saved fails before it has written a byte.
bool Unit::write(File& file) {
  const std::int32_t pending_code = walk_stop_code(pending_walk_stop), current_code = walk_stop_code(walk_stop);
  // A test without a code could not be given back.
  if (pending_code < 0 || current_code < 0) return false;
  if (!GameObject::write(file) || !::write_image(file, *this, IMAGE_SIZE)) return false;
  if (!write_i32(file, pending_code) || !write_i32(file, current_code)) return false;
  if (!::write_image(file, route, UnitRoute::SIZE)) return false;
  if (route.nodes) {
    // Four bytes a cell, x and then z, for the full capacity and not just the cells still to walk:
    // a capacity of 10 gives 40 bytes. The reader sizes its block from the stored capacity, so the
    // two must agree.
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
    // The number is written only when the pointer is set, and likewise the entry below. The reader
    // learns from the image which of them to expect, so a value written for a null pointer would
    // shift everything after it.
    if (o.run.definition && !write_i16(file, o.run.definition->number)) return false;
    if (o.run.entry && !write_entry(file, o.run.entry)) return false;
  }
  return true;
}

// The unit owns the route buffer, the marker, the effect objects and the name, so these are freed.
// The animation entry belongs to the animation table and is only dropped. Each freed pointer ends
// up null, so a second call, as when a read is refused, does not free twice. The loops cover the
// whole arrays because after a bad image the counts cannot be relied on.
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
  // The image has already overwritten the counts by now, possibly with values past their arrays,
  // so each goes back to zero. The ids below are cleared too, so nothing follows them to an item
  // or bubble.
  suspended_count = 0;
  use_point_count = carried_count = history_count = 0;
  effect_count = 0;
  waypoint_count = 0;
  passage_count = 0;
  inside_item = 0;
  bubble_id = 0;
  // A unit with this flag has its footprint lifted from the occupancy map later on. Left set here,
  // that would clear cells the refused unit never marked.
  flags &= static_cast<std::uint8_t>(~FLAG_OCCUPANCY_MARKED);
  return false;
}

// Needs a capacity that has passed the route rule. The cells are only copied here; whether they
// lie on the map is tested by walk_on_map after the zoos are loaded.
bool Unit::read_route_cells(File& file) {
  const auto n = static_cast<std::size_t>(route.capacity);
  std::vector<std::uint8_t> cells(4 * n);
  if (!file.read(cells.data(), static_cast<std::uint32_t>(cells.size())) || file.ended_early()) return false;
  // The buffer must come from the calloc family, since the route is grown with realloc and
  // released with free. One cell is allocated even for capacity 0, because calloc of nothing may
  // return null and would look like a failure.
  route.nodes = static_cast<RouteNode*>(std::calloc(n > 0 ? n : 1, sizeof(RouteNode)));
  if (!route.nodes) return false;
  for (std::size_t i = 0; i < n; ++i)
    route.nodes[i] = RouteNode{byte_order::get_i16(&cells[4 * i]), byte_order::get_i16(&cells[4 * i + 2])};
  return true;
}

// A running table order comes back bound to this unit: its definition by
// code, the unit's four calls and its animation entry looked up again.
bool Unit::read_order_run(File& file, const StoredImage& image, OrderRun& run) {
  // Addresses mean nothing from one run of the program to the next, so these are set afresh
  // whatever the file held.
  run.performer = &performer_;
  run.on_begin = on_sub_order_start;
  run.on_end = on_sub_order_end;
  run.end_test = program_sub_order_ended;
  run.custom_start = order_walk_first;
  // The image is asked by the address of the field itself, so run has to be the order inside the
  // unit and not a copy of it.
  if (image.had(&run.definition)) {
    std::int16_t code = 0;
    // Definitions are numbered from 1. A number past the present order table refuses the whole
    // unit, as the order could not go on without its steps.
    if (!read_i16(file, code) || code < 1 || code > order_res.count()) return false;
    run.definition = &order_res.record(code);
  }
  // The sub-order it stands at must be one of its definition's.
  if (run.current < 0 || run.current > (run.definition ? run.definition->sub_order_count : 0)) return false;
  // Unlike a bad definition number, an entry the animation table lacks leaves a null pointer and
  // the unit is still accepted.
  return !image.had(&run.entry) || read_entry(file, run.entry);
}

// Works in stages: the raw image, the codes and the route block first, then the rules, and only
// then the cells, entries, name and orders, whose sizes and loops depend on values the rules have
// passed. Once the image has been started, each failure leaves through refuse_saved_record.
bool Unit::read(File& file) {
  leaving_watch_touch();
  if (!GameObject::read(file)) return false;
  // Has to come before the image is read over the unit, while the pointers still name what the
  // unit owns; afterwards those objects could no longer be freed.
  forget_saved_parts();
  StoredImage image;
  // The codes wait in locals until they are checked, and only then become function pointers.
  std::int32_t codes[2] = {};
  StoredImage route_image;
  if (!image.read(file, *this, IMAGE_SIZE) || !read_i32(file, codes[0]) || !read_i32(file, codes[1]) ||
      !route_image.read(file, route, UnitRoute::SIZE))
    return refuse_saved_record();
  for (std::int32_t code : codes)
    if (code < 0 || code > WALK_STOP_TEST_COUNT) return refuse_saved_record();
  const bool has_cells = route_image.had(&route.nodes);
  // The route rule looks at numbers alone: capacity 10 with cursor 9 passes it even when no cells
  // were stored, and the walk would then read through a null buffer. The reverse, a buffer with
  // capacity 0, is allowed.
  if (saved_fault() || (route.capacity > 0 && !has_cells)) return refuse_saved_record();
  pending_walk_stop = walk_stop_test(codes[0]);
  walk_stop = walk_stop_test(codes[1]);
  if (has_cells && !read_route_cells(file)) return refuse_saved_record();
  // Read into a local so that the unit's own pointer is set only once both the entry and the name
  // have been read.
  AnimationEntry* entry = nullptr;
  char name[SAVED_NAME_CHARS + 1];
  if (!read_entry(file, entry) || !read_saved_name(file, name)) return refuse_saved_record();
  action_entry = entry;
  if (name[0]) set_name(name);
  // The count has passed its rule, so this visits the same slots as the loop in write(). Only
  // table orders have further data in the file; a built-in order came back complete with the
  // image.
  for (int i = 0; i < order_count; ++i)
    if (orders[i].kind == OrderRecord::TABLE && !read_order_run(file, image, orders[i].run))
      return refuse_saved_record();
  flags |= FLAG_SHOW_AT_ONCE;  // its actor is made again, shown at once
  effect_count = 0;            // the effects were visuals of the moment
  return true;
}
