/*
 * Thins out herds of browsing animals that have outgrown their exhibit. For each occupied exhibit
 * the animals are grouped by kind, and a kind with at least one hungry member is cut to the number
 * its dry ground has room for. The groups are gathered before the first sale, so selling never
 * disturbs the walk over the exhibit's animals.
 */
#include "tests/support/headless_herd_sale.h"

#include <algorithm>
#include <map>
#include <vector>

#include "game/animals/unit_animal.h"
#include "game/units/task_settings.h"
#include "game/zoo/cage.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_cell.h"
#include "tests/support/headless_browse_trees.h"
#include "tests/support/headless_exhibit_room.h"

namespace {

constexpr int GROUND_PER_FOOTPRINT = 4;  // a herd covers at most a quarter of its ground

// The bounding rectangle can take in cells of other areas, so each cell's area is compared too.
int dry_cells(Zoo& zoo, const Cage& cage) {
  int cells = 0;
  for (int z = cage.y1; z <= cage.y2; ++z)
    for (int x = cage.x1; x <= cage.x2; ++x)
      cells += zoo.in_map(x, z) && zoo.cell(x, z)->area_id() == cage.area_id && !zoo.cell_under_water(x, z);
  return cells;
}

// The exhibit's browsers by kind, each kind's youngest first.
std::map<std::int16_t, std::vector<UnitAnimal*>> browsers_in(const Cage& cage) {
  std::map<std::int16_t, std::vector<UnitAnimal*>> out;
  for (std::int32_t n = 1; n <= cage.animal_count(); ++n)
    if (UnitAnimal* a = cage.animal(n); a && !keepers_feed_grown(a->subspecies()) && browse_use_point(*a))
      out[a->subspecies()].push_back(a);
  // A later birth date means a younger animal; those born the same day keep the exhibit's order.
  for (auto& [subspecies, herd] : out)
    std::stable_sort(herd.begin(), herd.end(),
                     [](const UnitAnimal* a, const UnitAnimal* b) { return a->birth_date > b->birth_date; });
  return out;
}

bool goes_hungry(const std::vector<UnitAnimal*>& herd) {
  return std::any_of(herd.begin(), herd.end(), [](const UnitAnimal* a) { return a->hungry_level >= task_start_eat_level2; });
}

int sell_surplus(Zoo& zoo, const Cage& cage, std::int16_t subspecies, const std::vector<UnitAnimal*>& herd) {
  const int size = headless_adult_footprint(subspecies);
  // With 200 dry cells and footprint 2, 200 / (4 * 2 * 2) gives room for 12, rounded down.
  const int room = dry_cells(zoo, cage) / (GROUND_PER_FOOTPRINT * size * size);
  int sold = 0;
  // An animal that cannot be removed is passed over for the next older one, so the herd may stay
  // above its room.
  for (std::size_t i = 0; static_cast<int>(herd.size()) - sold > room && i < herd.size(); ++i)
    if (zoo.can_remove_unit(*herd[i], false)) {
      zoo.remove_unit(*herd[i], true, true);
      ++sold;
    }
  return sold;
}

}  // namespace

int sell_crowded_browsers(Zoo& zoo) {
  int sold = 0;
  for (std::int32_t i = 1; i <= zoo.cage_array.size(); ++i) {
    const Cage* cage = zoo.cage_array.get(i);
    if (!cage || cage->animal_count() == 0) continue;
    // Each kind is measured against the whole dry ground, whatever other kinds share it.
    for (const auto& [subspecies, herd] : browsers_in(*cage))
      if (goes_hungry(herd)) sold += sell_surplus(zoo, *cage, subspecies, herd);
  }
  return sold;
}
