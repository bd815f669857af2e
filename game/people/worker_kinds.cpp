// The workers' start (their tools) and what their tasks ask of the zoo:
// the nearest rubbish and dirty road piece of a grounds keeper, the repair
// need of an item for a maintenance worker.
#include <cstdint>
#include <utility>
#include <vector>

#include "game/objects/item.h"
#include "game/objects/item_res.h"
#include "game/people/manager_task_parts.h"
#include "game/people/staff_kinds.h"
#include "game/units/built_in_order_words.h"
#include "game/units/unit_constants.h"
#include "game/zoo/road_piece_array.h"
#include "game/zoo/zoo.h"

namespace {

// The machines and stands a maintenance worker repairs, besides fences.
constexpr std::int16_t REPAIRED_KINDS[] = {57, 58, 59, 109, 119};

bool is_repaired_kind(std::int16_t kind) {
  for (const std::int16_t k : REPAIRED_KINDS)
    if (k == kind) return true;
  return false;
}

// Twice the centre of a cell span in world units (cells of 32).
std::int32_t centre(std::int32_t first, std::int32_t last) { return (first + last + 1) * 16; }

// Gives the squared distance in world units between the centre of a cell rectangle and the centre
// of the unit's own footprint. Cells 3 to 3 centre on 112 and cells 3 to 4 on 128. No root is
// taken, so the result serves for comparing with other values from here and is not a length.
std::int32_t distance2(const Unit& unit, std::int32_t x1, std::int32_t z1, std::int32_t x2, std::int32_t z2) {
  const std::int32_t dx = centre(x1, x2) - centre(unit.tile_x, unit.tile_x2());
  const std::int32_t dz = centre(z1, z2) - centre(unit.tile_z, unit.tile_z2());
  return dx * dx + dz * dz;
}

// The targets the zoo's other staff hold in the task: (argument, unit).
std::vector<std::pair<std::int32_t, Unit*>> targets_of_others(Unit& unit, std::int32_t task_code) {
  // The unit itself is left out, so its own target never counts as taken, and an argument of 0
  // means no target yet. Without a zoo the list is empty and everything looks free.
  std::vector<std::pair<std::int32_t, Unit*>> out;
  Zoo* map = unit.zoo();
  for (std::int32_t n = 1; map && n <= map->staff_count(); ++n) {
    UnitStaff* other = map->staff(n);
    if (other && other != &unit && other->task.code == task_code && other->task.argument != 0)
      out.emplace_back(other->task.argument, other);
  }
  return out;
}

// If several staff hold the same target, the first in staff order is returned.
Unit* holder_of(const std::vector<std::pair<std::int32_t, Unit*>>& targets, std::int32_t id) {
  for (const auto& [target, unit] : targets)
    if (target == id) return unit;
  return nullptr;
}

}  // namespace

void UnitGroundsKeeper::init(std::int16_t zoo_id, std::int16_t x, std::int16_t z, std::int16_t type_of_person,
                             std::uint8_t gender_letter, const HumanLook* human_look) {
  UnitStaff::init(zoo_id, x, z, type_of_person, gender_letter, human_look);
  order_words::carry_new_of_kind(*this, ITEM_KIND_BROOM, 2);
}

void UnitMaintenance::init(std::int16_t zoo_id, std::int16_t x, std::int16_t z, std::int16_t type_of_person,
                           std::uint8_t gender_letter, const HumanLook* human_look) {
  UnitStaff::init(zoo_id, x, z, type_of_person, gender_letter, human_look);
  // A type that is already set is kept. If no item type of the kind exists, the field stays 0.
  // Both types are settled before take_tool runs.
  if (tool_type == 0)
    if (const ItemType* t = item_res.random_of_kind(ITEM_KIND_TOOLBOX)) tool_type = t->id;
  if (repair_tool_type == 0)
    if (const ItemType* t = item_res.random_of_kind(ITEM_KIND_REPAIR_TOOL)) repair_tool_type = t->id;
  take_tool(false);
}

// Scans the whole item list and keeps the closest match; on equal distance the earlier item stays.
// Without a zoo the out parameters are left untouched, otherwise both are written even when
// nothing is found.
Item* UnitGroundsKeeper::nearest_rubbish(std::int32_t* distance, Unit** other, bool take_anyway) {
  Zoo* map = zoo();
  if (!map) return nullptr;
  const auto taken = targets_of_others(*this, UNIT_TASK_GROUNDS_PICK_UP_RUBBISH);
  // The kind's flag decides which of the zoo's two lists is scanned; the count and the lookup must
  // use the same one.
  const bool list_a = (item_res.kind_info(ITEM_KIND_RUBBISH).flags & ITEM_KIND_LIST) != 0;
  Item* best = nullptr;
  std::int32_t best_distance = 0;
  Unit* best_holder = nullptr;
  for (std::int32_t n = 1, count = map->item_count(list_a); n <= count; ++n) {
    Item* item = map->item(n, list_a);
    if (!item || item->type_codes().kind != ITEM_KIND_RUBBISH) continue;
    // The search changes state here: clearing the count lets the next search choose this item
    // again. If it is the sole candidate, this call returns null.
    if (item->item_id == last_rubbish_target && repeat_count > 2) {
      repeat_count = 0;  // tried three times in a row: passed over once
      continue;
    }
    Unit* holder = taken.empty() ? nullptr : holder_of(taken, item->item_id);
    // With take_anyway a held item competes on distance alone, with no preference for free ones;
    // the caller learns of the holder through other.
    if (holder && !take_anyway) continue;
    const std::int32_t d = distance2(*this, item->x1, item->z1, item->x2, item->z2);
    if (!best || d < best_distance) best = item, best_distance = d, best_holder = holder;
  }
  // A distance of 0 can also mean that nothing was found, so the returned pointer has to be
  // checked first.
  if (distance) *distance = best_distance;
  if (other) *other = best_holder;
  return best;
}

// Works like nearest_rubbish, but walks the road piece slots by id from 1, skipping free slots
// before they are fetched. The last target is kept separately, while repeat_count is shared by
// both searches.
RoadPiece* UnitGroundsKeeper::nearest_dirty_road(std::int32_t* distance, Unit** other, bool take_anyway) {
  Zoo* map = zoo();
  if (!map) return nullptr;
  const auto taken = targets_of_others(*this, UNIT_TASK_GROUNDS_WASH_ROAD);
  RoadPiece* best = nullptr;
  std::int32_t best_distance = 0;
  Unit* best_holder = nullptr;
  for (std::int32_t id = 1; id <= map->road_piece_array.size(); ++id) {
    RoadPiece* piece = map->road_piece_array.is_free(id) ? nullptr : map->road_piece_array.get(id);
    if (!piece || !piece->dirty()) continue;
    if (piece->id == last_road_target && repeat_count > 2) {
      repeat_count = 0;
      continue;
    }
    Unit* holder = holder_of(taken, piece->id);
    if (holder && !take_anyway) continue;
    // The piece's y is its map z, hence its place in the z arguments.
    const std::int32_t d = distance2(*this, piece->x, piece->y, piece->last_x(), piece->last_y());
    if (!best || d < best_distance) best = piece, best_distance = d, best_holder = holder;
  }
  if (distance) *distance = best_distance;
  if (other) *other = best_holder;
  return best;
}

// Returns 0 for nothing to do, 1 for a repair and 2 for a fence whose damage has reached 100. At
// damage 100, above the minimum setting, a fence gives 2 and a machine of kind 58 gives 1.
std::int32_t UnitMaintenance::repair_need(Item& item, Unit** other, bool take_anyway) {
  if (item.zoo_id != zoo_index) return 0;
  const ItemTypeCodes codes = item.type_codes();
  const bool fence = codes.item_class == ITEM_CLASS_FENCE;
  if (!fence && !is_repaired_kind(codes.kind)) return 0;
  const std::uint8_t mode = item.kind_info().breakdown_effect();
  if (mode != ITEM_BREAKDOWN_DARKEN && mode != ITEM_BREAKDOWN_DELETE) return 0;
  if (item.damage < unit_constants.worker.mttminbl) return 0;
  // Other workers' claims matter only while this worker has no target, so a job under way is not
  // dropped because a colleague holds the same item.
  if (task.argument == 0) {
    if (Unit* holder = holder_of(targets_of_others(*this, UNIT_TASK_MAINTEN_REPAIR_ITEM), item.item_id)) {
      if (!take_anyway) return 0;
      // Written only when a holder exists, so the caller must set its variable to null beforehand.
      if (other) *other = holder;
    }
  }
  return fence && item.damage >= 100.0f ? 2 : 1;
}

bool UnitMaintenance::faces_item(const Item& item) {
  return manager_tasks::faces_rectangle(*this, item.x1, item.z1, item.x2, item.z2);
}
