// What the built-in work orders ask of the people: the keeper's food and
// darts, the maintenance worker's sign and tool, the carried-item query.
#include <algorithm>
#include <iterator>

#include "engine/core/util.h"
#include "game/animals/unit_animal.h"
#include "game/objects/item.h"
#include "game/objects/item_animal_food.h"
#include "game/objects/item_array.h"
#include "game/objects/item_res.h"
#include "game/objects/item_settings.h"
#include "game/data/terrain_res.h"
#include "game/people/staff_kinds.h"
#include "game/people/unit_visitor.h"
#include "game/people/zoo_keeper_food_spot.h"
#include "game/units/task_settings.h"
#include "game/units/unit_constants.h"
#include "game/zoo/cage.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_cell.h"

namespace {

constexpr std::int16_t KIND_HAY = 153;

void raise_skill(float& skill, float by) { skill = std::min(100.0f, skill + by); }

Cage* cage_at(Zoo& map, int x, int z) {
  return map.in_map(x, z) ? map.cage_array.get(map.cell(x, z)->area_id()) : nullptr;
}

// Hay turns the ground under it to the hay terrain (terrain code "10").
void lay_hay_ground(Zoo& map, const Item& hay) {
  const std::int16_t ground = terrain_res.find_terrain_by_code("10");
  if (ground <= 0) return;
  std::int16_t painted = 0;
  for (int j = hay.z1; j <= hay.z2 + 1; ++j)
    for (int i = hay.x1; i <= hay.x2 + 1; ++i) {
      if (i < 0 || j < 0 || i > map.width || j > map.height) continue;
      ZooCorner& corner = *map.corner(i, j);
      if (corner.terrain_type() == (ground & CORNER_TERRAIN_MASK)) continue;
      corner.set_terrain_type(static_cast<std::uint8_t>(ground));
      ++painted;
    }
  if (painted > 0) map.invalidate_area(hay.x1 - 1, hay.z1 - 1, hay.x2 + 1, hay.z2 + 1, 2);
}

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
  const FoodSpot spot = food_spot(*map, item_type, x, z);
  // On its own round a keeper whose walk ended off the spot it chose (the
  // herd in its way) put the food down wherever it stood, and along a
  // fence none of its eaters had a place at it: the keepers counted it as
  // eaten and the elephants starved beside it. Such food is not put down,
  // and the keeper comes again. What the player orders goes down as before.
  const bool ordered = task.step == STEP_FEED_ORDERED_PUT_DOWN || as_player_character();
  if (spot.direction >= 0 && (spot.reachable || ordered))
    if (Item* food = map->add_item(item_type, spot.direction, x, z, false, false)) {
      food->flags |= ITEM_NOT_PLACED_BY_PLAYER;
      food->portion_count = item_settings.food_portions;
      if (Cage* enclosure = cage_at(*map, food->x1, food->z1)) ++enclosure->food_count;
      if (food->type_codes().kind == KIND_HAY) lay_hay_ground(*map, *food);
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

void UnitZooKeeper::fill_food_container(std::int32_t container_id) {
  Item* item = container_id > 0 && !item_array.is_free(container_id) ? item_array.get(container_id) : nullptr;
  ItemAnimalFood* box = item ? item->as_animal_food() : nullptr;
  Zoo* map = zoo();
  if (box && map) {
    Cage* enclosure = cage();
    std::int16_t next = 0;
    for (int slot = 0; slot < ItemAnimalFood::SLOTS; ++slot) {
      const Item* held = box->food(slot);
      if (held && held->portion_count >= item_settings.food_portions) continue;
      if (!held && food_list_count > 0) {
        if (next >= food_list_count) next = 0;  // the list again from its first food
        box->set_food(slot, food_list[next++]);
      }
      Item* food = box->food(slot);
      if (!food) continue;
      food->portion_count = item_settings.food_portions;
      if (enclosure) ++enclosure->food_count;
    }
  }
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
