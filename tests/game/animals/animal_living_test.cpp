// The small headless zoo's animals live: within a bounded number of game
// minutes every one of them has wandered off its first tile on a walk around.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>

#include "game/animals/species/unit_hippo.h"
#include "game/animals/tasks/animal_life_task.h"
#include "game/animals/unit_animal.h"
#include "game/units/unit_array.h"
#include "game/zoo/zoo.h"
#include "tests/support/golden_trace_file.h"
#include "tests/support/headless_sim.h"

namespace {

TEST(AnimalsLiving, EveryAnimalWandersWithinTwoHundredGameMinutes) {
  HeadlessSim sim;
  sim.start(HEADLESS_SMALL_ZOO, GOLDEN_TRACE_SEED);
  Zoo& zoo = *sim.zoo();
  ASSERT_GT(zoo.animal_count(), 0);
  // By id and serial: an animal may die in the run (the rhinos fight), and
  // a pointer kept to it would outlive it.
  struct Seen {
    std::int32_t serial = 0;
    std::pair<int, int> start;
    bool walked = false, moved = false, gone = false;
    std::set<std::int32_t> tasks;  // named when the animal fails
  };
  std::map<std::int32_t, Seen> animals;
  for (std::int32_t n = 1; n <= zoo.animal_count(); ++n)
    if (UnitAnimal* a = zoo.animal(n)) animals[a->id] = Seen{a->serial, {a->tile_x, a->tile_z}, false, false, false, {}};
  const auto living = [](std::int32_t id, const Seen& s) -> UnitAnimal* {
    Unit* u = unit_array.get(id);
    return u && u->serial == s.serial ? u->as_animal() : nullptr;
  };
  const auto all_wandered = [&] {
    for (const auto& [id, s] : animals)
      if (!s.gone && (!s.walked || !s.moved)) return false;
    return true;
  };
  while (sim.minutes() < 200.0 && !all_wandered()) {
    sim.tick();
    for (auto& [id, s] : animals) {
      UnitAnimal* a = living(id, s);
      s.gone |= a == nullptr;
      if (!a) continue;
      // A koala gets about by its trees as much as on foot, a hippo by its
      // own walk between water and land.
      const std::int32_t code = a->task.code;
      s.tasks.insert(code);
      s.walked |= code == UNIT_TASK_ANIMAL_WALK_AROUND ||
                  (a->suspended_count > 0 && a->suspended[0].code == UNIT_TASK_ANIMAL_WALK_AROUND) ||
                  (a->as_koala() && code == UNIT_TASK_KOALA_CLIMB_DOWN_TREE) || code == UNIT_TASK_HIPPO_WALK_AROUND;
      s.moved |= std::pair<int, int>{a->tile_x, a->tile_z} != s.start;
    }
  }
  for (const auto& [id, s] : animals) {
    if (s.gone) continue;
    std::string tasks;
    for (const std::int32_t code : s.tasks) tasks += " " + std::to_string(code);
    EXPECT_TRUE(s.walked) << living(id, s)->display_name() << ", tasks:" << tasks;
    EXPECT_TRUE(s.moved) << living(id, s)->display_name() << ", tasks:" << tasks;
  }
}

}  // namespace
