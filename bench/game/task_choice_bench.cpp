// Every idle animal chooses its next task every frame it has none: the
// frequencies of all its rules are evaluated and the start test runs on the
// ones above 0, so the choice must stay cheap with a kit-sized rule list.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/text_reader.h"
#include "game/animals/unit_animal.h"
#include "game/units/task_res.h"

namespace {

// 40 rules as the kit writes them: deaths and growing up on their
// conditions, start-checked rules of frequency 0, needs on the levels and
// activities by temperament.
std::string forty_rules() {
  // The parts appended below add up to 5 + 1 + 15 + 6 + 13 = 40 rules, and each rule opens with
  // its own task_code line.
  std::string text;
  // Paired by index with death_names: deaths[1], the injury test, becomes the frequency of
  // UNIT_TASK_ANIMAL_DIE_INJURY. The loop below runs to a fixed 5, so a new death needs an entry
  // in both arrays and a higher bound.
  const char* deaths[] = {"health == HEALTH_DEATH", "injured_level >= 100", "age >= max_age", "hungry_level >= 100",
                          "thirsty_level >= 100"};
  const char* death_names[] = {"UNIT_TASK_ANIMAL_DIE_HEALTH_DEATH", "UNIT_TASK_ANIMAL_DIE_INJURY",
                               "UNIT_TASK_ANIMAL_DIE_TOO_OLD", "UNIT_TASK_ANIMAL_DIE_TOO_HUNGRY",
                               "UNIT_TASK_ANIMAL_DIE_TOO_THIRSTY"};
  for (int i = 0; i < 5; ++i)
    text += std::string("task_code ") + death_names[i] + "\r\npriority 9\r\nfrequency if_else(" + deaths[i] +
            ", 1, 0)\r\n";
  text += "task_code UNIT_TASK_ANIMAL_GROW_UP\r\npriority 8\r\nfrequency if_else(is_adult == 0 && age >= adult_age, 1, 0)\r\n";
  // Several of these codes, such as UNIT_TASK_ANIMAL_SLEEP and UNIT_TASK_ANIMAL_ROLL, come again
  // further down with a lower priority and a frequency of their own, so a task code is not unique
  // within the list.
  const char* started[] = {"UNIT_TASK_CHASING", "UNIT_TASK_CHASED", "UNIT_TASK_MOVE_AWAY", "UNIT_TASK_ANIMAL_MATE",
                           "UNIT_TASK_ANIMAL_BREATHE_HEAVILY", "UNIT_TASK_ANIMAL_LIVE_INSIDE_SHELTER",
                           "UNIT_TASK_ANIMAL_IDLE_ROAR", "UNIT_TASK_ANIMAL_BEING_CURED",
                           "UNIT_TASK_ANIMAL_BEING_TRANQUILIZED", "UNIT_TASK_ANIMAL_SLEEP", "UNIT_TASK_ANIMAL_DRINK",
                           "UNIT_TASK_ANIMAL_WALK_AROUND", "UNIT_TASK_ANIMAL_ROLL", "UNIT_TASK_ANIMAL_CLIMB_TREE",
                           "UNIT_TASK_ANIMAL_USE_WATER_CONTAINER"};
  for (const char* name : started) text += std::string("task_code ") + name + "\r\npriority 7\r\nfrequency 0\r\n";
  // Eating, drinking and sleeping weigh in with the level itself once it reaches its threshold, so
  // a stronger need gives a higher frequency: a sleepy_level of 70 that passes the test yields 70,
  // or 90 when is_night is 1. The other three yield only 0 or 1.
  text +=
      "task_code UNIT_TASK_ANIMAL_EAT\r\npriority 5\r\nfrequency if_else(hungry_level >= TASK_START_EAT_LEVEL, hungry_level, 0)\r\n"
      "task_code UNIT_TASK_ANIMAL_DRINK\r\npriority 5\r\nfrequency if_else(thirsty_level >= TASK_START_DRINK_LEVEL, thirsty_level, 0)\r\n"
      "task_code UNIT_TASK_ANIMAL_SLEEP\r\npriority 5\r\nfrequency if_else(sleepy_level >= TASK_START_SLEEP_LEVEL, sleepy_level + 20 * is_night, 0)\r\n"
      "task_code UNIT_TASK_ANIMAL_GROUP_SLEEP\r\npriority 5\r\nfrequency if_else(sleepy_level >= TASK_START_SLEEP_LEVEL && is_in_cage, 1, 0)\r\n"
      "task_code UNIT_TASK_ANIMAL_LIVE_INSIDE_SHELTER\r\npriority 4\r\nfrequency if_else(is_raining || is_snowing, 1, 0)\r\n"
      "task_code UNIT_TASK_ANIMAL_OR_C\r\npriority 2\r\nfrequency if_else(random_range(0, 100) >= TASK_START_OR_C_LEVEL + 45, 1, 0)\r\nmin_skip_count 6\r\n";
  const char* activities[] = {"UNIT_TASK_ANIMAL_WALK_AROUND", "UNIT_TASK_ANIMAL_RUN_AROUND",
                              "UNIT_TASK_ANIMAL_IDLE_STAND_LOOK_AROUND", "UNIT_TASK_ANIMAL_SIT",
                              "UNIT_TASK_ANIMAL_IDLE_YAWN", "UNIT_TASK_ANIMAL_CLEAN", "UNIT_TASK_ANIMAL_ROLL",
                              "UNIT_TASK_ANIMAL_FISHING", "UNIT_TASK_ANIMAL_GO_RIVER",
                              "UNIT_TASK_ANIMAL_BREATHE_HEAVILY", "UNIT_TASK_ANIMAL_IDLE_ROAR",
                              "UNIT_TASK_ANIMAL_CLIMB_TREE", "UNIT_TASK_ANIMAL_GROUP_DRINK"};
  // One category for each entry of activities, in the same order; both arrays must keep the 13
  // entries the loop below counts on.
  const char* categories[] = {"DEFAULT", "ACTIVE", "DEFAULT", "INACTIVE", "NOT_PLAYFUL", "DEFAULT", "ACTIVE&PLAYFUL",
                              "PLAYFUL", "ACTIVE", "INACTIVE", "ACTIVE", "PLAYFUL", "DEFAULT"};
  // The frequency here is 2 or 1 and never 0, so these rules stay above 0 whatever the animal's
  // stamina.
  for (int i = 0; i < 13; ++i)
    text += std::string("task_code ") + activities[i] + "\r\npriority 1\r\nfrequency if_else(stamina > 50, 2, 1)\r\n" +
            "min_skip_count 2\r\ncategory " + categories[i] + "\r\n";
  return text;
}

void BM_ChooseTaskOfAnIdleAnimal(benchmark::State& state) {
  // Held in a local because open_memory gets only a pointer and a size; the characters must still
  // exist when parse reads them.
  const std::string text = forty_rules();
  task_res.release();
  task_res.species_lists.emplace_back();
  TextReader reader;
  reader.open_memory(text.data(), text.size());
  task_res.species_lists.back().parse(reader, "BENCH");
  // The same 1 is given to animal.type and to species_rules below; change the three together.
  task_res.species_lists.back().subspecies = 1;
  task_res.species_list_count = 1;
  UnitAnimal animal;
  animal.type = 1;
  animal.id = 5;
  animal.activeness = animal.playfulness = 60;
  for (auto _ : state) {
    animal.choose_task();
    benchmark::DoNotOptimize(animal.task.code);
    // Drops the chosen task so that the next round again starts from an animal without one.
    animal.task.clear();
  }
  // Read before the release below, while the rule list still exists; the text above should make it
  // 40.
  state.counters["rules"] = task_res.species_rules(1)->count;
  task_res.release();
}
BENCHMARK(BM_ChooseTaskOfAnIdleAnimal);

}  // namespace
