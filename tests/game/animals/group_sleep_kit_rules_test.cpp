// A group sleep under the kit's own rules: which cage mates it takes along.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "game/animals/species/unit_bear.h"
#include "game/animals/species/unit_elephant.h"
#include "game/animals/species/unit_gorilla.h"
#include "game/animals/species/unit_koala.h"
#include "game/animals/tasks/animal_needs_tasks.h"
#include "game/units/task_res.h"
#include "game/units/task_settings.h"
#include "tests/game/animals/life_task_map.h"
#include "tests/support/build_paths.h"
#include "tests/support/species_rules.h"

namespace {

class GroupSleep : public LifeTaskMap {
 public:
  // A grown animal of the class in the cage (a table's way to make one).
  template <class T>
  UnitAnimal& beast(std::int16_t x, std::int16_t z) {
    return animal<T>(x, z);
  }

 protected:
  void SetUp() override {
    LifeTaskMap::SetUp();
    saved_eat = task_start_eat_level;
    saved_drink = task_start_drink_level;
    task_start_eat_level = task_start_drink_level = 40.0f;  // the kit's [TASK] EAT and DRINK
  }
  void TearDown() override {
    task_start_eat_level = saved_eat;
    task_start_drink_level = saved_drink;
    task_res.release();
    LifeTaskMap::TearDown();
  }
  // The kit's rules of one subspecies, given to subspecies 1.
  static void load_kit_rules(const char* file) {
    std::ifstream in(std::string(VANTARRA_SOURCE_DIR) + "/data/resource/atask/" + file, std::ios::binary);
    ASSERT_TRUE(in) << file;
    std::ostringstream text;
    text << in.rdbuf();
    // The kit's text entries end their lines with CR LF.
    std::string rules;
    for (const char c : text.str()) rules += c == '\n' ? std::string("\r\n") : std::string(1, c);
    load_species_rules(1, rules);
  }
  float saved_eat = 0.0f, saved_drink = 0.0f;
};

// Sleep outranks a meal, so a mate taken along stops eating: a herd of
// elephants asleep round its hay took a starving one along for hours. A
// mate at its looking-for-food or looking-for-water level stays awake; one
// just below both lies down with the herd.
TEST_F(GroupSleep, TheKitsRulesKeepAHungryOrThirstyMateAwake) {
  struct Kind {
    const char* file;
    UnitAnimal& (GroupSleep::*make)(std::int16_t, std::int16_t);
  };
  const Kind kinds[] = {
      {"afreleph.txt", &GroupSleep::beast<UnitElephant>},
      {"asieleph.txt", &GroupSleep::beast<UnitElephant>},
      {"grizzly.txt", &GroupSleep::beast<UnitBear>},
      {"lwgorill.txt", &GroupSleep::beast<UnitGorilla>},
      {"koala.txt", &GroupSleep::beast<UnitKoala>},
  };
  struct Mate {
    float hunger, thirst;
    bool joins;
  };
  const Mate mates[] = {{39.0f, 39.0f, true}, {40.0f, 0.0f, false}, {0.0f, 40.0f, false}};
  std::int16_t z = 2;
  for (const Kind& kind : kinds) {
    load_kit_rules(kind.file);
    UnitAnimal& starter = (this->*kind.make)(2, z);
    starter.sleepy_level = 90.0f;
    UnitAnimal* made[std::size(mates)] = {};
    for (std::size_t i = 0; i < std::size(mates); ++i) {
      made[i] = &(this->*kind.make)(static_cast<std::int16_t>(4 + 2 * i), z);
      made[i]->hungry_level = mates[i].hunger;
      made[i]->thirsty_level = mates[i].thirst;
    }
    starter.start_task(UNIT_TASK_ANIMAL_GROUP_SLEEP, 0);
    starter.process_task();
    ASSERT_EQ(starter.task.code, UNIT_TASK_ANIMAL_SLEEP) << kind.file;
    for (std::size_t i = 0; i < std::size(mates); ++i) {
      EXPECT_EQ(made[i]->task.code == UNIT_TASK_ANIMAL_SLEEP, mates[i].joins)
          << kind.file << ": hunger " << mates[i].hunger << ", thirst " << mates[i].thirst;
      made[i]->end_all_tasks();
    }
    starter.end_all_tasks();
    z = static_cast<std::int16_t>(z + 2);
  }
}

}  // namespace
