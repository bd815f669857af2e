// The step patterns the species tasks share.
#include "game/animals/species/species_steps.h"

#include <algorithm>

#include "engine/core/util.h"
#include "game/animals/species/species_task.h"
#include "game/animals/unit_animal.h"
#include "game/data/terrain_res.h"
#include "game/objects/item.h"
#include "game/objects/item_res.h"
#include "game/units/unit_array.h"
#include "game/units/tile_search.h"
#include "game/zoo/cage.h"
#include "game/zoo/zoo.h"

namespace species_step {

namespace {
// Outside a cage the random tile and the item searches look this far around.
constexpr std::int16_t SEARCH_MARGIN = 20;
// Bounds the loop in random_corner_tile, so that a cage without any matching corner costs a
// limited number of draws in one update.
constexpr std::int32_t TERRAIN_TRIES = 100;
}  // namespace

// Success moves one step on, or finishes the task at the last step. Failure jumps to the last step
// only from a step strictly between the two ends. With first 10 and last 13, success at 11 gives
// 12, failure at 11 gives 13, and failure at 10 or 13 leaves the step as it is.
void standard_step_done(Unit& unit, std::int16_t result, std::int32_t first, std::int32_t last) {
  std::int32_t& step = unit.task.step;
  if (result) {
    if (step >= last) unit.finish_task(1);
    else ++step;
  } else if (step > first && step < last) {
    step = last;
  }
}

void water_check(UnitAnimal& animal) {
  if (!animal.zoo()) {
    animal.step_done(0);
    return;
  }
  if (animal_task::in_deep_water(animal)) {
    TileSearch dry;
    dry.from_unit(animal);
    dry.random = 0;
    dry.water = 1;
    animal_task::move_to_found_tile(animal, dry);
  }
  // Also after a walk out (and after a failed search, which has already
  // moved a working step to the last).
  animal.step_done(1);
}

void settle(Unit& unit) { order(unit, "UNIT_ORDER_MOVE", unit.tile_x, unit.tile_z); }

Unit* valid_partner(Unit& unit) {
  // An id of zero or less means no partner, and a freed slot is ruled out before the lookup.
  if (unit.partner_id <= 0 || unit_array.is_free(unit.partner_id)) return nullptr;
  Unit* partner = unit_array.get(unit.partner_id);
  // The link must hold both ways: if this unit names a partner that has since been paired with a
  // third unit, the result is null.
  return partner && partner->partner_id == unit.id ? partner : nullptr;
}

// Null has two meanings the caller cannot tell apart: the step has just been failed, or the
// partner is not at the step yet. In both cases the caller should do nothing more in this update.
Unit* partner_at(Unit& unit, std::int32_t step) {
  Unit* partner = valid_partner(unit);
  if (!partner) {
    unit.step_done(0);
    return nullptr;
  }
  return partner->task.step == step ? partner : nullptr;
}

Unit* pair_partner(Unit& unit, std::int32_t partner_task) {
  Unit* partner = valid_partner(unit);
  return partner && partner->task.code == partner_task ? partner : nullptr;
}

Unit* partner_at(Unit& unit, std::int32_t step, std::int32_t partner_task) {
  // A partner running another task counts as no partner here, so the step fails rather than waits.
  Unit* partner = pair_partner(unit, partner_task);
  if (!partner) {
    unit.step_done(0);
    return nullptr;
  }
  return partner->task.step == step ? partner : nullptr;
}

void join(Unit& unit, std::int32_t step, std::int16_t dx, std::int16_t dz) {
  if (Unit* partner = partner_at(unit, step)) unit.link_pair(*partner, dx, dz, 4, 0);
}

void walk_around_fallback(UnitAnimal& animal) {
  animal_task::guarded_sub_task(animal, UNIT_TASK_ANIMAL_WALK_AROUND, 0);
}

std::int16_t corner_terrain_class(Unit& unit, std::int32_t x, std::int32_t z) {
  Zoo* zoo = unit.zoo();
  // Corners number one more than tiles along each side, so x equal to the width is still valid: a
  // map 100 tiles wide has corners 0 to 100.
  if (!zoo || x < 0 || z < 0 || x > zoo->width || z > zoo->height) return 0;
  const std::int16_t type = zoo->corner(x, z)->terrain_type();
  // Terrain types count from 1 up to and including count().
  if (type < 1 || type > terrain_res.count()) return 0;
  return terrain_res[type].terrain_class;
}

bool random_terrain_tile(UnitAnimal& animal, TerrainTest test, std::int16_t& x, std::int16_t& z, bool dry_corner) {
  Zoo* zoo = animal.zoo();
  // The lambda uses zoo without a null test. That holds because random_corner_tile returns false
  // before its first call of the test when the animal has no zoo, and it calls the test only for
  // tiles inside the map.
  return random_corner_tile(
      animal,
      [&animal, zoo, test, dry_corner](std::int32_t cx, std::int32_t cz) {
        if (dry_corner && zoo->corner(cx, cz)->z <= WATER_LEVEL) return false;
        return test(corner_terrain_class(animal, cx, cz));
      },
      x, z);
}

bool random_corner_tile(UnitAnimal& animal, const CornerTest& test, std::int16_t& x, std::int16_t& z) {
  Zoo* zoo = animal.zoo();
  if (!zoo) return false;
  std::int32_t x1 = animal.tile_x - SEARCH_MARGIN, z1 = animal.tile_z - SEARCH_MARGIN;
  std::int32_t x2 = animal.tile_x2() + SEARCH_MARGIN, z2 = animal.tile_z2() + SEARCH_MARGIN;
  // In a cage the rectangle replaces the margin altogether; the cage's y1 and y2 are z values on
  // the map. Outside, an animal covering x tiles 50 to 51 draws from 30 to 71.
  if (Cage* cage = animal.cage()) x1 = cage->x1, z1 = cage->y1, x2 = cage->x2, z2 = cage->y2;
  for (std::int32_t n = 0; n < TERRAIN_TRIES; ++n) {
    // Two draws in a fixed order: one call's arguments have no order.
    const std::int32_t tx = util.random_range(x1, x2);
    const std::int32_t tz = util.random_range(z1, z2);
    // A tile off the map, possible near the edge because the margin is not clipped, uses up one
    // try like a corner that fails the test.
    if (!zoo->in_map(tx, tz) || !test(tx, tz)) continue;
    TileSearch search;
    search.from_unit(animal);
    search.x = static_cast<std::int16_t>(tx);
    search.z = static_cast<std::int16_t>(tz);
    // The first tile that passes the test decides the result: if the animal cannot stand there,
    // the search ends without drawing again.
    if (!animal.can_stand_at(static_cast<std::int16_t>(tx), static_cast<std::int16_t>(tz), search)) return false;
    // The outputs are written only on success, so after false the caller's x and z keep their old
    // values.
    x = static_cast<std::int16_t>(tx);
    z = static_cast<std::int16_t>(tz);
    return true;
  }
  return false;
}

// Reserves a free point of a random usable candidate and orders it there;
// false when none is usable.
bool reserve_and_order(UnitAnimal& animal, const std::vector<Item*>& candidates, const char* use_point,
                       const char* order_name, std::int16_t parameter);

void use_random_item(UnitAnimal& animal, const std::vector<Item*>& candidates, const char* use_point,
                     const char* order_name) {
  use_random_item(animal, candidates, use_point, order_name, static_cast<std::int16_t>(animal.task.argument));
}

void use_random_item(UnitAnimal& animal, const std::vector<Item*>& candidates, const char* use_point,
                     const char* order_name, std::int16_t parameter) {
  if (!reserve_and_order(animal, candidates, use_point, order_name, parameter)) animal.step_done(0);
}

bool try_random_item(UnitAnimal& animal, const std::vector<Item*>& candidates, const char* use_point,
                     const char* order_name) {
  return reserve_and_order(animal, candidates, use_point, order_name, static_cast<std::int16_t>(animal.task.argument));
}

bool reserve_and_order(UnitAnimal& animal, const std::vector<Item*>& candidates, const char* use_point,
                       const char* order_name, std::int16_t parameter) {
  // The point is reserved before the order goes out. On null nothing has been reserved or ordered,
  // which lets use_random_item fail the step and try_random_item leave it alone.
  Item* item = reserve_random_item(animal, candidates, use_point);
  if (!item) return false;
  order(animal, order_name, item->x1, item->z1, item->item_id, parameter);
  return true;
}

// Works in two passes: the first only asks which candidates offer a point, the second fetches the
// point of the one drawn. Null candidates are skipped, and an empty result returns before the
// draw, which needs at least one entry.
Item* reserve_random_item(UnitAnimal& animal, const std::vector<Item*>& candidates, const char* use_point) {
  std::vector<Item*> usable;
  for (Item* item : candidates)
    if (item && animal.find_use_point(*item, nullptr, nullptr, use_point)) usable.push_back(item);
  if (usable.empty()) return nullptr;
  // The draw runs from 1 to the size, hence the minus 1: with three usable items, a draw of 3
  // reads index 2.
  Item& item = *usable[static_cast<std::size_t>(util.random_range(1, static_cast<std::int32_t>(usable.size())) - 1)];
  std::int16_t point = 0, position = 0;
  // Asked again because the first pass threw the point and position away. No reservation is made
  // in between, so the item still has a free point to give.
  animal.find_use_point(item, &point, &position, use_point);
  animal.reserve_use_point(item, point, position);
  return &item;
}

std::vector<Item*> cage_items_of_kind(UnitAnimal& animal, std::int16_t kind, bool list_flag) {
  std::vector<Item*> found;
  Zoo* zoo = animal.zoo();
  Cage* cage = animal.cage();
  if (!zoo || !cage) return found;
  std::vector<Item*> area;
  // The rectangle is only a first cut, as it can also take in cells that do not belong to the
  // cage's area.
  zoo->items_in_area(area, cage->x1, cage->y1, cage->x2, cage->y2, list_flag);
  for (Item* item : area) {
    // A negative kind switches the kind test off.
    if (!item || (kind >= 0 && item->type_codes().kind != kind)) continue;
    // Membership is judged by the item's first tile alone, and the map test must come before the
    // cell is read.
    if (!zoo->in_map(item->x1, item->z1) || zoo->cell(item->x1, item->z1)->area_id() != cage->area_id) continue;
    found.push_back(item);
  }
  return found;
}

std::vector<Item*> cage_items_of_listed_kind(UnitAnimal& animal, std::int16_t kind) {
  return cage_items_of_kind(animal, kind, (item_res.kind_info(kind).flags & ITEM_KIND_LIST) != 0);
}

void use_random_cage_toy(UnitAnimal& animal, std::int16_t kind, const char* use_point, const char* order_name,
                         std::int16_t parameter) {
  if (!animal.cage()) {
    animal.step_done(0);
    return;
  }
  std::vector<Item*> toys = cage_items_of_listed_kind(animal, kind);
  // The order matters even for a random pick, because it sets which toy a given draw means: for
  // toys A, B, C a draw of 1 takes C.
  std::reverse(toys.begin(), toys.end());
  use_random_item(animal, toys, use_point, order_name, parameter);
}

std::int32_t start_if_allowed(UnitAnimal& animal, std::int32_t code, std::int32_t argument) {
  // The check comes first so that a refused task leaves the current one untouched. The 1 returned
  // below says that the start was allowed and made; start_task itself is not asked for a result.
  if (!animal.can_start_task(code)) return 0;
  animal.start_task(code, argument);
  return 1;
}

}  // namespace species_step
