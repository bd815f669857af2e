// What the built-in work orders ask of the people: the keeper's food and
// darts, the maintenance worker's sign and tool, the carried-item query.
#include <algorithm>
#include <iterator>

#include "engine/core/util.h"
#include "game/objects/Itemres.h"
#include "game/objects/item.h"
#include "game/objects/item_array.h"
#include "game/animals/UAnimal.h"
#include "game/people/staff_kinds.h"
#include "game/people/unit_visitor.h"
#include "game/units/task_settings.h"
#include "game/units/unit_constants.h"
#include "game/zoo/cage.h"
#include "game/zoo/zoo.h"

namespace {

void raise_skill(float& skill, float by) { skill = std::min(100.0f, skill + by); }

}  // namespace

std::int32_t UnitHuman::carried_item_index(std::int16_t kind) const {
  for (int i = 0; i < carried_count && i < MAX_CARRIED; ++i) {
    const Item* item = item_array.is_free(carried[i].item_id) ? nullptr : item_array.get(carried[i].item_id);
    if (item && item->type_codes().kind == kind) return i + 1;
  }
  return 0;
}

void UnitZooKeeper::place_food(std::int16_t item_type) {
  Zoo* map = zoo();
  if (!map) return;
  std::int16_t dx = 0, dz = 0;
  direction_offset(facing.direction8(), dx, dz);
  const int x = tile_x + dx, z = tile_z + dz;
  for (const int direction : {6, 4, 2, 0}) {
    if (!map->can_place_in_area(item_type, direction, x, z, false, nullptr)) continue;
    if (Item* food = map->add_item(item_type, direction, x, z, false, false))
      food->flags |= ITEM_NOT_PLACED_BY_PLAYER;
    break;
  }
  if (!as_player_character()) raise_skill(feeding, unit_constants.worker.wsupazfd);
}

void UnitZooKeeper::clear_eating_history() {
  // The eating tasks of the animal behaviours.
  static constexpr std::int32_t EATING[] = {5, 58, 83, 88, 108, 115, 117, 147, 172, 192, 235, 245, 298, 308};
  const Cage* enclosure = cage();
  if (!enclosure) return;
  for (std::int32_t n = 1; n <= enclosure->animal_count(); ++n) {
    UnitAnimal* animal = enclosure->animal(n);
    if (!animal || animal->hungry_level < task_start_eat_level2) continue;
    std::int16_t kept = 0;
    for (std::int16_t i = 0; i < animal->history_count && i < MAX_HISTORY; ++i)
      if (std::find(std::begin(EATING), std::end(EATING), animal->history[i].code) == std::end(EATING))
        animal->history[kept++] = animal->history[i];
    for (std::int16_t i = kept; i < animal->history_count && i < MAX_HISTORY; ++i) animal->history[i] = {};
    animal->history_count = kept;
  }
}

void UnitZooKeeper::fill_food_container(std::int32_t) {
  if (!as_player_character()) raise_skill(feeding, unit_constants.worker.wsupazfd);
}

float UnitZooKeeper::dart_range() {
  const WorkerSettings& w = unit_constants.worker;
  return w.zkcmintd + subdue / 100.0f * (w.zkcmaxtd - w.zkcmintd);
}

bool UnitZooKeeper::dart_hits() {
  if (dart_count >= 5) return true;
  const WorkerSettings& w = unit_constants.worker;
  return util.random_float_range(0.0f, 1.0f) <= w.zkcmintc + subdue / 100.0f * (w.zkcmaxtc - w.zkcmintc);
}

void UnitMaintenance::place_sign() {
  Zoo* map = zoo();
  const ItemType* type = item_res.random_of_kind(164);
  if (!map || !type) return;
  int x = tile_x, z = tile_z, direction = 0;
  switch (facing.direction8()) {
    case 0: z += 1, direction = 6; break;
    case 2: x -= 1, direction = 0; break;
    case 4: z -= 1, direction = 2; break;
    case 6: x += 1, direction = 4; break;
    default: return;
  }
  Item* sign = map->add_item(type->id, direction, x, z, false, false);
  if (!sign) return;
  sign->flags |= ITEM_NOT_PLACED_BY_PLAYER;
  sign_item = sign->item_id;
}

void UnitMaintenance::take_tool(bool fade) {
  if (sign_item != 0 && !item_array.is_free(sign_item)) {
    if (Zoo* map = zoo()) map->remove_item(*item_array.get(sign_item), false, false, false);
  }
  sign_item = 0;
  for (int i = carried_count - 1; i >= 0; --i) {
    if (item_array.is_free(carried[i].item_id)) continue;
    Item* item = item_array.get(carried[i].item_id);
    if (item && item->type != tool_type) drop_carried_item(*item, fade);
  }
  if (carried_count == 0 && tool_type > 0) carry_new_item(tool_type, 2, false, Vector{}, Vector{});
}
