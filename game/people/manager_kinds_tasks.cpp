// The kinds' inspections: a visitor service manager looks at shops, an
// education director at education centres, a facility manager at roads and
// fences. Each chooses a target, walks beside it facing it, plays the
// inspecting order and jots a note; a failure skips to the last step, so
// they always finish with 1. They change nothing in the zoo.
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/core/util.h"
#include "game/objects/item.h"
#include "game/objects/item_res.h"
#include "game/people/manager_task_parts.h"
#include "game/people/unit_manager.h"
#include "game/units/unit_places.h"
#include "game/zoo/road_piece_array.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_cell.h"

namespace {

using namespace manager_tasks;

// The shared step machine: start, the kind's steps, the note, done.
class InspectTask : public ManagerTask {
 public:
  // The steps run in one unbroken range. With first 10 and 2 own steps, last_ is 14: 10 starts, 11
  // and 12 are the kind's own, 13 is the note and 14 ends the task.
  InspectTask(const char* name, Query applies, std::int32_t first, std::int32_t own_steps)
      : ManagerTask(name, applies), first_(first), last_(first + own_steps + 2) {}
  void begin(Unit& unit) override { first_step(unit, first_); }
  void update(Unit& unit) override {
    const std::int32_t step = unit.task.step;
    // The first and last steps have no work of their own, so they report success at once to keep
    // the machine moving.
    if (step == first_ || step == last_) unit.step_done(1);
    else if (step == last_ - 1) jot_note(unit);
    else if (step > first_ && step < last_ && !act(unit, step - first_)) unit.step_done(0);
  }
  void step_done(Unit& unit, std::int16_t result) override {
    // A reference, so the changes below write straight into the unit's task.
    std::int32_t& step = unit.task.step;
    if (step < first_ || step > last_) return;
    // Both ways lead here, the full run and the jump after a failure, which is why the result
    // passed in is not looked at.
    if (step == last_) unit.finish_task(1);
    else if (step == first_ || result != 0) ++step;
    else step = last_;
  }
  // Gives back a point reserved on the way, also when the task is broken off before its last step.
  void end(Unit& unit) override { unit.release_use_points(); }

 protected:
  // Own step n (1 the choice); false when it fails at once.
  virtual bool act(Unit& unit, std::int32_t n) = 0;

 private:
  std::int32_t first_, last_;
};

bool faces_item(Unit& unit, const Item& item) { return faces_rectangle(unit, item.x1, item.z1, item.x2, item.z2); }

// The other staff of the zoo in the task, with the item as their argument.
bool taken_by_other(Unit& unit, std::int32_t task, std::int32_t item_id) {
  // Without a zoo nobody can hold the item, so the answer is false.
  Zoo* map = unit.zoo();
  for (std::int32_t n = 1; map && n <= map->staff_count(); ++n) {
    // The unit itself is skipped, so its own argument cannot rule out its target.
    const UnitStaff* other = map->staff(n);
    if (other && other != &unit && other->task.code == task && other->task.argument == item_id) return true;
  }
  return false;
}

bool is_visitor_service(Unit& unit) { return unit.as_visitor_service() != nullptr; }
bool is_education_director(Unit& unit) { return unit.as_education_director() != nullptr; }
bool is_facility_manager(Unit& unit) { return unit.as_facility_manager() != nullptr; }

// "UNIT_TASK_VISSERV_INSPECT_ITEM": a shop no colleague is choosing.
class InspectItemTask : public InspectTask {
 public:
  InspectItemTask()
      : InspectTask("UNIT_TASK_VISSERV_INSPECT_ITEM", is_visitor_service, STEP_INSPECT_ITEM_START, 2) {}

 protected:
  bool act(Unit& unit, std::int32_t n) override {
    // Dereferenced without a test: this relies on applies_to having admitted the unit through
    // is_visitor_service.
    UnitVisitorService& m = *unit.as_visitor_service();
    Zoo* map = unit.zoo();
    if (!map) return false;
    if (n == 1) {
      // Gathers the shops first so that the draw below is made among acceptable ones and needs no
      // repeat.
      std::vector<Item*> shops;
      for (std::int32_t i = 1; i <= map->item_count(true); ++i)
        if (Item* item = map->item(i, true); item && m.can_inspect(*item)) shops.push_back(item);
      if (shops.empty()) return false;
      // The draw counts from 1 and the vector from 0: with 3 shops, draws 1 to 3 give indexes 0 to
      // 2. The list must not be empty here.
      Item* shop = shops[std::size_t(util.random_range(1, static_cast<std::int32_t>(shops.size())) - 1)];
      // Storing the id claims the shop: can_inspect refuses it to colleagues from now on, and for
      // this manager it stops asking about colleagues.
      unit.task.argument = shop->item_id;
      return walk_beside(unit, shop->x1, shop->z1, shop->x2, shop->z2, BESIDE_ANYWHERE);
    }
    // The walk took time, so the shop is looked up again by id instead of keeping a pointer; it
    // may be gone or no longer be in front of the manager.
    Item* shop = existing_item(unit.task.argument);
    if (!shop || !m.can_inspect(*shop) || !faces_item(unit, *shop)) return false;
    return unit.issue_order("ORDER_INSPECT_ITEM", 0, 0, 0, static_cast<std::int16_t>(util.random_range(2, 5))) != 0;
  }
};

// "UNIT_TASK_EDUCDIR_INSPECT_EDUCATION_CENTER": the nearest working centre
// no colleague inspects, from a use point "USE_INSPECT_EDU".
class InspectCentreTask : public InspectTask {
 public:
  static constexpr float BROKEN = 100.0f;

  InspectCentreTask()
      : InspectTask("UNIT_TASK_EDUCDIR_INSPECT_EDUCATION_CENTER", is_education_director, STEP_INSPECT_CENTRE_START,
                    2) {}

 protected:
  bool act(Unit& unit, std::int32_t n) override {
    Zoo* map = unit.zoo();
    if (!map) return false;
    if (n == 1) {
      Item* centre = nearest_centre(unit, *map);
      std::int16_t point = 0, position = 0;
      if (!centre) return false;
      // Claims the centre before the walk, so that nearest_centre passes over it for a colleague
      // choosing meanwhile.
      unit.task.argument = centre->item_id;
      if (!unit.find_use_point(*centre, &point, &position, "USE_INSPECT_EDU")) return false;
      // Must come before reserved_place, which supplies the tile and facing for the move from the
      // reservation. The point stays held until end releases it.
      unit.reserve_use_point(*centre, point, position);
      std::int16_t x = 0, z = 0;
      std::uint8_t direction = 0;
      if (!reserved_place(unit, centre->item_id, x, z, direction)) return false;
      return unit.issue_order("UNIT_ORDER_MOVE", x, z, 0, 0, direction) != 0;
    }
    Item* centre = existing_item(unit.task.argument);
    // Repeats the conditions of the choice, since the centre can reach the damage limit or leave
    // the zoo during the walk. Colleagues are not asked about again.
    if (!centre || !centre->as_education_center() || centre->zoo_id != unit.zoo_index || centre->damage >= BROKEN ||
        !faces_item(unit, *centre))
      return false;
    return unit.issue_order("ORDER_INSPECT_EDUCATION_CENTER") != 0;
  }

 private:
  static Item* nearest_centre(Unit& unit, Zoo& map) {
    Item* best = nullptr;
    int best_distance = 0;
    for (std::int32_t i = 1; i <= map.item_count(true); ++i) {
      Item* item = map.item(i, true);
      if (!item || !item->as_education_center() || item->damage >= BROKEN ||
          taken_by_other(unit, UNIT_TASK_EDUCDIR_INSPECT_EDUCATION_CENTER, item->item_id))
        continue;
      // Distance is counted along the two axes from the item's x1, z1 corner: a centre at 10, 4
      // and a manager at 7, 8 give 3 + 4 = 7.
      const int d = std::abs(item->x1 - unit.tile_x) + std::abs(item->z1 - unit.tile_z);
      // best_distance means nothing until best is set, hence the first test. On a tie the centre
      // met earlier stays.
      if (!best || d < best_distance) best = item, best_distance = d;
    }
    return best;
  }
};

// "UNIT_TASK_FACIMAN_INSPECT_ROAD": a road piece near a random point, a
// look along it, the inspecting order.
class InspectRoadTask : public InspectTask {
 public:
  static constexpr int REACH = 15, DIRECTION_DRAWS = 32;

  // Three own steps: walk to the road, turn along it, inspect.
  InspectRoadTask() : InspectTask("UNIT_TASK_FACIMAN_INSPECT_ROAD", is_facility_manager, STEP_INSPECT_ROAD_START, 3) {}

 protected:
  bool act(Unit& unit, std::int32_t n) override {
    Zoo* map = unit.zoo();
    if (!map) return false;
    if (n == 1) return walk_to_road(unit, *map);
    const RoadPiece* piece = road_piece(*map, unit.task.argument);
    // Steps 2 and 3 both need the whole footprint inside the piece, as the walk may have ended
    // elsewhere or the road may have changed. The piece's y axis is the unit's z axis.
    if (!piece || unit.tile_x < piece->x || unit.tile_z < piece->y || unit.tile_x2() > piece->last_x() ||
        unit.tile_z2() > piece->last_y())
      return false;
    if (n == 3) return unit.issue_order("ORDER_INSPECT_ROAD") != 0;
    const int direction = direction_along(unit, *piece);
    return direction >= 0 && unit.issue_order("UNIT_ORDER_TURN", 0, 0, 0, static_cast<std::int16_t>(direction)) != 0;
  }

 private:
  static const RoadPiece* road_piece(Zoo& map, std::int32_t id) {
    // Ids run from 1 to size, and the range is tested before is_free gets the id. A freed id gives
    // null, so a removed road fails the step.
    if (id < 1 || id > map.road_piece_array.size() || map.road_piece_array.is_free(id)) return nullptr;
    return map.road_piece_array.get(id);
  }
  static bool has_road(Zoo& map) {
    for (std::int32_t id = 1; id <= map.road_piece_array.size(); ++id)
      if (road_piece(map, id)) return true;
    return false;
  }
  static bool walk_to_road(Unit& unit, Zoo& map) {
    // Spares the tile search in a zoo without any road piece.
    if (!has_road(map)) return false;
    TileSearch search;
    search.from_unit(unit);
    // The random point is kept on the map: with width 100, tile 95 and a draw of 15, the sum 110
    // becomes 99.
    search.x = static_cast<std::int16_t>(std::clamp(unit.tile_x + util.random_range(-REACH, REACH), 0, map.width - 1));
    search.z = static_cast<std::int16_t>(std::clamp(unit.tile_z + util.random_range(-REACH, REACH), 0, map.height - 1));
    search.area = 0;
    search.on_road = 1;
    std::int16_t x = 0, z = 0;
    if (!unit.find_free_tile(x, z, &search) || !map.in_map(x, z)) return false;
    // The in_map test above must come before this cell access. An id of 0 means the tile found has
    // no road piece, and the step fails.
    unit.task.argument = map.cell(x, z)->road_piece_id();
    return unit.task.argument != 0 && unit.issue_order("UNIT_ORDER_MOVE", x, z) != 0;
  }
  // The rectangle in front in direction d lies inside the piece.
  static bool fits_ahead(Unit& unit, const RoadPiece& piece, int d) {
    // Shifts the whole footprint by one step. On a piece spanning x 4 to 9, a one-tile unit at 9
    // does not fit with dx 1, because 10 is past last_x.
    std::int16_t dx = 0, dz = 0;
    Unit::direction_offset(d, dx, dz);
    return unit.tile_x + dx >= piece.x && unit.tile_z + dz >= piece.y && unit.tile_x2() + dx <= piece.last_x() &&
           unit.tile_z2() + dz <= piece.last_y();
  }
  // Its own facing, else random draws; -1 when no direction fits.
  static int direction_along(Unit& unit, const RoadPiece& piece) {
    if (fits_ahead(unit, piece, unit.direction())) return unit.direction();
    // Random draws vary the look, but can all miss: if one direction of eight fits, 32 even draws
    // fail about 1.4 percent of the time. The plain loop after them then finds it, so -1 really
    // means none fits.
    for (int i = 0; i < DIRECTION_DRAWS; ++i)
      if (const int d = util.random(8); fits_ahead(unit, piece, d)) return d;
    for (int d = 0; d < 8; ++d)
      if (fits_ahead(unit, piece, d)) return d;
    return -1;
  }
};

// "UNIT_TASK_FACIMAN_INSPECT_FENCE": a fence near the manager, seen from
// outside the enclosures.
class InspectFenceTask : public InspectTask {
 public:
  // Exclusive limit: gaps up to 20 count as near.
  static constexpr std::int32_t NEAR_GAP = 21;

  InspectFenceTask()
      : InspectTask("UNIT_TASK_FACIMAN_INSPECT_FENCE", is_facility_manager, STEP_INSPECT_FENCE_START, 2) {}

 protected:
  bool act(Unit& unit, std::int32_t n) override {
    Zoo* map = unit.zoo();
    if (!map) return false;
    if (n == 1) {
      std::vector<Item*> fences;
      // Fences are sought in list 12, not in the item list the other inspections go through, and
      // the kind test drops whatever else it holds.
      for (std::int32_t i = 1; i <= map->item_list12_count(); ++i) {
        Item* item = map->item_of_list12(i);
        if (!item) continue;
        const std::int16_t kind = item->type_codes().kind;
        if ((kind == ITEM_KIND_FENCE || kind == ITEM_KIND_FENCE_POST) &&
            Util::rect_gap(unit.tile_x, unit.tile_z, unit.tile_x2(), unit.tile_z2(), item->x1, item->z1, item->x2,
                           item->z2) < NEAR_GAP)
          fences.push_back(item);
      }
      if (fences.empty()) return false;
      Item* fence = fences[std::size_t(util.random_range(1, static_cast<std::int32_t>(fences.size())) - 1)];
      unit.task.argument = fence->item_id;
      // Outside means area 0 for every cell of the spot, so a side reaching into an enclosure is
      // never chosen. A fence with no such side fails the step.
      return walk_beside(unit, fence->x1, fence->z1, fence->x2, fence->z2, BESIDE_OUTSIDE_ENCLOSURES);
    }
    // No claim is checked for fences, so two facility managers may look at the same one.
    Item* fence = existing_item(unit.task.argument);
    if (!fence || fence->zoo_id != unit.zoo_index || !faces_item(unit, *fence)) return false;
    return unit.issue_order("ORDER_INSPECT_FENCE") != 0;
  }
};

}  // namespace

// Hands one object per task to task_types. The units share it, so progress has to live in
// unit.task and not in the task objects.
void register_manager_kind_tasks() {
  task_types.replace(UNIT_TASK_VISSERV_INSPECT_ITEM, std::make_unique<InspectItemTask>());
  task_types.replace(UNIT_TASK_EDUCDIR_INSPECT_EDUCATION_CENTER, std::make_unique<InspectCentreTask>());
  task_types.replace(UNIT_TASK_FACIMAN_INSPECT_ROAD, std::make_unique<InspectRoadTask>());
  task_types.replace(UNIT_TASK_FACIMAN_INSPECT_FENCE, std::make_unique<InspectFenceTask>());
}
