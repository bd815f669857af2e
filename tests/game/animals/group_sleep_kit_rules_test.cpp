// A group sleep under the kit's own rules: which cage mates it takes along.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/animals/species/unit_anteater.h"
#include "game/animals/species/unit_bear.h"
#include "game/animals/species/unit_elephant.h"
#include "game/animals/species/unit_gorilla.h"
#include "game/animals/species/unit_koala.h"
#include "game/animals/species/unit_panda.h"
#include "game/animals/tasks/animal_needs_tasks.h"
#include "game/units/task_res.h"
#include "game/units/task_settings.h"
#include "tests/game/animals/life_task_map.h"
#include "tests/support/build_paths.h"
#include "tests/support/species_rules.h"

namespace {

class GroupSleep : public LifeTaskMap {
 public:
  // A grown animal of the class in the cage.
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

// The kit's rule files that hold a group sleep, by name.
std::vector<std::string> group_sleep_kits() {
  std::vector<std::string> out;
  const std::filesystem::path dir = std::filesystem::path(VANTARRA_SOURCE_DIR) / "data/resource/atask";
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (text.str().find("UNIT_TASK_ANIMAL_GROUP_SLEEP") != std::string::npos) out.push_back(entry.path().stem().string());
  }
  std::sort(out.begin(), out.end());
  return out;
}

class GroupSleepKit : public GroupSleep, public ::testing::WithParamInterface<std::string> {
 protected:
  // A grown animal of the kind's own class where its rules read the
  // class's own values; a plain grown animal otherwise (a hippo sleeps in
  // water, which this exhibit has none of; its carrying values read 0 as
  // they do for a plain one).
  UnitAnimal& mate(std::int16_t x, std::int16_t z) {
    const std::string& kind = GetParam();
    if (kind == "afreleph" || kind == "asieleph") return beast<UnitElephant>(x, z);
    if (kind == "grizzly") return beast<UnitBear>(x, z);
    if (kind == "lwgorill") return beast<UnitGorilla>(x, z);
    if (kind == "koala") return beast<UnitKoala>(x, z);
    if (kind == "ganteatr") return beast<UnitAnteater>(x, z);
    if (kind == "giantpan") return beast<UnitPanda>(x, z);
    return animal(x, z);
  }
};

// Sleep outranks a meal, so a mate taken along stops eating: a herd of
// elephants asleep round its hay took a starving one along for hours, and
// pandas and anteaters starved so beside their food. In every kind a mate
// at its looking-for-food or looking-for-water level stays awake; one just
// below both lies down with the group.
TEST_P(GroupSleepKit, TheKitsRulesKeepAHungryOrThirstyMateAwake) {
  struct Mate {
    float hunger, thirst;
    bool joins;
  };
  const Mate mates[] = {{39.0f, 39.0f, true}, {40.0f, 0.0f, false}, {0.0f, 40.0f, false}};
  load_kit_rules((GetParam() + ".txt").c_str());
  UnitAnimal& starter = mate(2, 2);
  starter.sleepy_level = 90.0f;
  UnitAnimal* made[std::size(mates)] = {};
  for (std::size_t i = 0; i < std::size(mates); ++i) {
    made[i] = &mate(static_cast<std::int16_t>(4 + 2 * i), 2);
    made[i]->hungry_level = mates[i].hunger;
    made[i]->thirsty_level = mates[i].thirst;
  }
  starter.start_task(UNIT_TASK_ANIMAL_GROUP_SLEEP, 0);
  starter.process_task();
  ASSERT_EQ(starter.task.code, UNIT_TASK_ANIMAL_SLEEP);
  for (std::size_t i = 0; i < std::size(mates); ++i)
    EXPECT_EQ(made[i]->task.code == UNIT_TASK_ANIMAL_SLEEP, mates[i].joins)
        << "hunger " << mates[i].hunger << ", thirst " << mates[i].thirst;
}

INSTANTIATE_TEST_SUITE_P(EveryKind, GroupSleepKit, ::testing::ValuesIn(group_sleep_kits()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
