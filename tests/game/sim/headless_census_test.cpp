// What the headless zoo's census counts as a unit held on one task step.
#include <gtest/gtest.h>

#include <string>

#include "game/animals/species/unit_koala.h"
#include "game/animals/unit_animal.h"
#include "game/units/unit_array.h"
#include "game/zoo/zoo.h"
#include "tests/support/golden_trace_file.h"
#include "tests/support/headless_sim.h"

namespace {

// A young koala rides its mother between meals, for game days at a time,
// with no task of its own: it is carried, not held. (The census named the
// golden zoo's young koala HELD four times a year.) The families' exhibits
// alone: the rest of the golden zoo only made the game day slower to run.
TEST(HeadlessCensusHeld, AYoungRidingItsMotherForMoreThanAGameDayIsNotHeld) {
  HeadlessSim sim;
  sim.set_tracing(false);
  sim.start(HEADLESS_FAMILIES_ZOO, GOLDEN_TRACE_SEED);
  Zoo* zoo = sim.zoo();
  ASSERT_NE(zoo, nullptr);
  UnitKoala *young = nullptr, *mother = nullptr;
  for (std::int32_t n = 1; n <= zoo->animal_count() && !young; ++n) {
    UnitAnimal* a = zoo->animal(n);
    UnitKoala* k = a ? a->as_koala() : nullptr;
    Unit* m = k && !k->is_adult && k->mother_id ? unit_array.get(k->mother_id) : nullptr;
    if (m && m->as_koala()) young = k, mother = m->as_koala();
  }
  ASSERT_NE(young, nullptr);
  mother->load_baby(*young);
  sim.set_speed(HeadlessSim::FAST_SPEED);
  // Fed all along, it never asks its mother for milk and so never gets down.
  while (sim.minutes() < HeadlessSim::HELD_MINUTES + 60.0) {
    young->hungry_level = young->thirsty_level = 0.0f;
    sim.tick();
  }
  ASSERT_EQ(young->riding_adult_id, mother->id);
  const std::string name = " u" + std::to_string(young->id) + " HELD";
  for (const std::string& line : sim.census().held_lines) EXPECT_EQ(line.find(name), std::string::npos) << line;
}

}  // namespace
