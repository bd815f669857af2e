// The headless zoos put each animal down where a player's adoption could:
// every cell of its footprint inside its own exhibit and under no item.
// (A grown elephant checked by its first cell alone once started with its
// three-by-three footprint over a trough and the fence.)
#include <gtest/gtest.h>

#include <string>

#include "game/animals/unit_animal.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_cell.h"
#include "tests/support/headless_sim.h"

namespace {

// The first cell of the animal's footprint that is out of its exhibit or
// under an item, as text; empty when there is none.
std::string footprint_fault(Zoo& zoo, UnitAnimal& a) {
  const std::uint16_t area = zoo.cell(a.tile_x, a.tile_z)->area_id();
  for (int z = a.tile_z; z <= a.tile_z2(); ++z)
    for (int x = a.tile_x; x <= a.tile_x2(); ++x) {
      const ZooCell* c = zoo.in_map(x, z) ? zoo.cell(x, z) : nullptr;
      if (!c || area == 0 || c->area_id() != area || c->occupancy_value() == OCCUPANCY_ITEM)
        return std::string(a.display_name()) + " at " + std::to_string(a.tile_x) + "," + std::to_string(a.tile_z) + ": cell " +
               std::to_string(x) + "," + std::to_string(z);
    }
  return {};
}

struct PlacementCase {
  const char* name;
  const HeadlessZooPlan* plan;
  std::int32_t seed;
};

class HeadlessAnimalPlacement : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(HeadlessAnimalPlacement, EveryAnimalStandsWhollyInsideItsExhibitOnFreeGround) {
  HeadlessSim sim;
  sim.start(*GetParam().plan, GetParam().seed);
  Zoo& zoo = *sim.zoo();
  ASSERT_GT(zoo.animal_count(), 0);
  for (std::int32_t n = 1; n <= zoo.animal_count(); ++n)
    if (UnitAnimal* a = zoo.animal(n)) EXPECT_EQ(footprint_fault(zoo, *a), "");
}

INSTANTIATE_TEST_SUITE_P(Zoos, HeadlessAnimalPlacement,
                         ::testing::Values(PlacementCase{"golden", &HEADLESS_SMALL_ZOO, 20481},
                                           PlacementCase{"big", &HEADLESS_BIG_ZOO, 20481},
                                           PlacementCase{"big_1234", &HEADLESS_BIG_ZOO, 1234},
                                           PlacementCase{"big_7", &HEADLESS_BIG_ZOO, 7}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
