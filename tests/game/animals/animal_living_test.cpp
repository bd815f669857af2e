// The small headless zoo's animals live: within a bounded number of game
// minutes every one of them has wandered off its first tile on a walk around.
#include <gtest/gtest.h>

#include <map>
#include <utility>

#include "game/animals/tasks/animal_life_task.h"
#include "game/animals/unit_animal.h"
#include "game/zoo/zoo.h"
#include "tests/support/golden_trace_file.h"
#include "tests/support/headless_sim.h"

namespace {

TEST(AnimalsLiving, EveryAnimalWandersWithinTwoHundredGameMinutes) {
  HeadlessSim sim;
  sim.start(HEADLESS_SMALL_ZOO, GOLDEN_TRACE_SEED);
  Zoo& zoo = *sim.zoo();
  ASSERT_GT(zoo.animal_count(), 0);
  struct Seen {
    std::pair<int, int> start;
    bool walked = false, moved = false;
  };
  std::map<UnitAnimal*, Seen> animals;
  for (std::int32_t n = 1; n <= zoo.animal_count(); ++n)
    if (UnitAnimal* a = zoo.animal(n)) animals[a] = Seen{{a->tile_x, a->tile_z}};
  const auto all_wandered = [&] {
    for (const auto& [a, s] : animals)
      if (!s.walked || !s.moved) return false;
    return true;
  };
  while (sim.minutes() < 200.0 && !all_wandered()) {
    sim.tick();
    for (auto& [a, s] : animals) {
      s.walked |= a->task.code == UNIT_TASK_ANIMAL_WALK_AROUND ||
                  (a->suspended_count > 0 && a->suspended[0].code == UNIT_TASK_ANIMAL_WALK_AROUND);
      s.moved |= std::pair<int, int>{a->tile_x, a->tile_z} != s.start;
    }
  }
  for (const auto& [a, s] : animals) {
    EXPECT_TRUE(s.walked) << a->display_name();
    EXPECT_TRUE(s.moved) << a->display_name();
  }
}

}  // namespace
