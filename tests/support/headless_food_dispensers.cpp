/*
 * Gives each inhabited exhibit that has no animal food item one food dispenser, if its keepers
 * feed some kind there. Candidate cells are tried from the middle outward, and the first that
 * passes the ground, water, placement and walking-room checks is used. The walking room is judged
 * for the largest keeper-fed animal. Exhibits already supplied are skipped, so the pass can be
 * repeated.
 */
#include "tests/support/headless_food_dispensers.h"

#include <algorithm>
#include <vector>

#include "game/animals/unit_animal.h"
#include "game/objects/item.h"
#include "game/objects/item_res.h"
#include "game/view/zoo_view.h"
#include "game/zoo/cage.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_cell.h"
#include "tests/support/headless_browse_trees.h"
#include "tests/support/headless_exhibit_room.h"

namespace {

constexpr std::int16_t ITEM_KIND_FOOD_DISPENSER = 179;

// The largest grown footprint of the kinds its keepers feed; 0 for none.
int fed_footprint(const Cage& cage) {
  int size = 0;
  for (std::int32_t n = 1; n <= cage.animal_count(); ++n)
    if (const UnitAnimal* a = cage.animal(n); a && keepers_feed_grown(a->subspecies()))
      size = std::max(size, headless_adult_footprint(a->subspecies()));
  return size;
}

// The rows from the middle south, then north; each row's columns from the
// middle outward.
std::vector<std::pair<int, int>> dispenser_spots(const Cage& cage, int width, int depth) {
  // For columns 10 to 20 and a width of 2, mx is 31 / 2 - 1 = 14, so the item covers 14 and 15,
  // and the columns run 14, 13, 15, 12, 16 and so on. Spots near the far edges may let the item
  // stick out; in_exhibit turns those down later.
  const int mx = (cage.x1 + cage.x2 + 1) / 2 - width / 2, mz = (cage.y1 + cage.y2 + 1) / 2 - depth / 2;
  std::vector<int> rows, columns;
  for (int z = mz; z <= cage.y2; ++z) rows.push_back(z);
  for (int z = mz - 1; z >= cage.y1; --z) rows.push_back(z);
  for (int d = 0; mx - d >= cage.x1 || mx + d <= cage.x2; ++d) {
    if (mx - d >= cage.x1) columns.push_back(mx - d);
    if (d > 0 && mx + d <= cage.x2) columns.push_back(mx + d);
  }
  std::vector<std::pair<int, int>> spots;
  for (const int z : rows)
    for (const int x : columns) spots.emplace_back(x, z);
  return spots;
}

// Checks each covered cell, since the cage's rectangle can hold cells of another area. in_map must
// come first, before the cell is read.
bool in_exhibit(const Zoo& zoo, const Cage& cage, int x1, int z1, int x2, int z2) {
  for (int z = z1; z <= z2; ++z)
    for (int x = x1; x <= x2; ++x)
      if (!zoo.in_map(x, z) || zoo.cell(x, z)->area_id() != cage.area_id) return false;
  return true;
}

bool place_in(Zoo& zoo, const Cage& cage, std::int16_t type) {
  const int size = fed_footprint(cage);
  if (size == 0) return false;
  const ItemType& t = item_res[type];
  // Built once for all spots: nothing is placed until one passes, and the function returns right
  // then.
  HeadlessExhibitRoom room(zoo, cage.x1, cage.y1, cage.x2, cage.y2, size, cage.area_id);
  for (const auto& [x, z] : dispenser_spots(cage, t.width, t.depth)) {
    const int x2 = x + t.width - 1, z2 = z + t.depth - 1;
    if (!in_exhibit(zoo, cage, x, z, x2, z2) || !dry_round(zoo, cage, x, z, x2, z2, 1)) continue;
    if (!zoo.can_place_in_area(type, 0, x, z, true, nullptr) || !room.may_take(x, z, x2, z2) ||
        !room.places_stand(t, x, z))
      continue;
    // Ends the search even when add_item returns null; the exhibit then counts as not served and
    // no further spot is tried.
    return zoo.add_item(type, 0, x, z, true, true) != nullptr;
  }
  return false;
}

}  // namespace

std::int16_t food_dispenser_type() {
  for (int n = 1; n <= item_res.count(); ++n)
    if (item_res[static_cast<std::int16_t>(n)].kind == ITEM_KIND_FOOD_DISPENSER) return static_cast<std::int16_t>(n);
  return 0;
}

bool has_food_dispenser(Zoo& zoo, const Cage& cage) {
  const std::vector<Item*> items = headless_exhibit_items(zoo, cage);
  return std::any_of(items.begin(), items.end(), [](Item* item) { return item->as_animal_food() != nullptr; });
}

// Looks at the item's cells and a border of `reach` cells round them: columns 14 to 15 with a
// reach of 1 check 13 to 16. Cells off the map or in another area are skipped, so water beyond the
// fence does not rule a spot out.
bool dry_round(const Zoo& zoo, const Cage& cage, int x1, int z1, int x2, int z2, int reach) {
  for (int z = z1 - reach; z <= z2 + reach; ++z)
    for (int x = x1 - reach; x <= x2 + reach; ++x) {
      if (!zoo.in_map(x, z) || zoo.cell(x, z)->area_id() != cage.area_id) continue;
      if (zoo.cell_under_water(x, z) || zoo.is_shore_cell(x, z)) return false;
    }
  return true;
}

int place_food_dispensers(Zoo& zoo) {
  const std::int16_t type = food_dispenser_type();
  if (type <= 0) return 0;
  // The earlier setting is put back at the end instead of plain false, so a caller that had
  // already muted hints keeps them muted.
  const bool was_muted = zoo_view.hints_muted;
  zoo_view.hints_muted = true;
  int placed = 0;
  for (std::int32_t i = 1; i <= zoo.cage_array.size(); ++i)
    if (const Cage* cage = zoo.cage_array.get(i); cage && cage->animal_count() > 0 && !has_food_dispenser(zoo, *cage))
      placed += place_in(zoo, *cage, type);
  zoo_view.hints_muted = was_muted;
  return placed;
}
