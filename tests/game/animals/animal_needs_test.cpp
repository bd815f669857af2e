// The life values per frame: rates from the subspecies script, the theater's
// freeze, the mating season over the new year, stamina by game speed.
#include <gtest/gtest.h>

#include <cstring>

#include "game/data/animation_names.h"
#include "game/objects/item_animal_theater.h"
#include "game/objects/item_array.h"
#include "tests/game/animals/animal_test_fixture.h"

namespace {

// Drives update_needs() directly and checks how far each life value moves. script() or plain
// assignments set the rates of subspecies 1, and pass() sets the animal's last update to the
// present clock before moving the clock on, so the elapsed time is exactly the minutes given.
// Rates, constants, clock and game speed are shared state outside the animal, so each test sets
// the ones its expected numbers rest on before its first pass.
class AnimalNeeds : public AnimalTest {
 protected:
  // The subspecies' rates as its script gives them, with the [TASK] factors 1.
  void script(const char* text) {
    SpeciesRes::read_script(sub(1), text, std::strlen(text), SpeciesSettings{});
  }
  // One update after `minutes` game minutes.
  void pass(UnitAnimal& a, float minutes) {
    // Overwrites whatever an earlier pass left, so only these minutes count.
    a.last_update_time = clock.minutes;
    clock.minutes += minutes;
    a.update_needs();
  }
};

TEST_F(AnimalNeeds, ScriptRatesMoveTheValuesPerGameMinute) {
  // 3 feeds a day give 3 * 100 / 1440 = 0.208333 a minute, 6 drinks twice that. 8 hours of sleep
  // leave 960 waking minutes: 100 / 960 = 0.104167.
  script("FED_PER_DAY 3\r\nDRINK_PER_DAY 6\r\nSLEEP_HOURS_PER_DAY 8\r\n");
  UnitAnimal& a = animal();
  pass(a, 1.0f);
  EXPECT_NEAR(a.hungry_level, 0.208333f, 1e-5f);
  EXPECT_NEAR(a.thirsty_level, 0.416667f, 1e-5f);
  EXPECT_NEAR(a.sleepy_level, 0.104167f, 1e-5f) << "awake: 100 / (1440 - 480)";
  a.sleepy_level = 50.0f;
  a.action.code = 8;  // "SLEEPING"
  pass(a, 1.0f);
  EXPECT_NEAR(a.sleepy_level, 50.0f - 0.208333f, 1e-5f) << "asleep: 100 / 480";
  EXPECT_NEAR(a.hungry_level, 0.208333f, 1e-5f) << "no hunger while resting";
  a.action.code = 0;
  // Ten minutes add about 2.08, which would pass 100, so the exact comparison needs the clamp.
  a.hungry_level = 99.9f;
  pass(a, 10.0f);
  EXPECT_EQ(a.hungry_level, 100.0f) << "clamped";
  // The month's end wraps: 1439 to 1 is two minutes.
  a.hungry_level = 0.0f;
  // Set by hand, as pass() would move the clock beyond the wrap. A plain subtraction would give
  // -1438 minutes.
  a.last_update_time = 1439.0f;
  clock.minutes = 1.0f;
  a.update_needs();
  EXPECT_NEAR(a.hungry_level, 2 * 0.208333f, 1e-5f);
}

TEST_F(AnimalNeeds, ATheaterFreezesEverythingButTraining) {
  // At 1 a minute, a pass that was not frozen would move these values by 10.
  sub(1).feeding_rate = sub(1).sleep_gain_rate = sub(1).drinking_rate = 1.0f;
  unit_constants.animal.tminrang = unit_constants.animal.tmaxrang = 1.0f;
  unit_constants.animal.traincon = 0.01f;
  unit_constants.animal.streccon = 1.0f;
  UnitAnimal& a = animal();
  a.training_potential = 50.0f;
  a.stamina = 40.0f;
  a.injured_level = 10.0f;
  const std::int32_t theater = item_array.add(new ItemAnimalTheater);
  a.inside_item = theater;
  pass(a, 10.0f);
  EXPECT_NEAR(a.training_level, 10.0f * 50.0f * 0.01f, 1e-4f);
  EXPECT_EQ(a.hungry_level, 0.0f);
  EXPECT_EQ(a.sleepy_level, 0.0f);
  EXPECT_EQ(a.stamina, 40.0f);
  EXPECT_EQ(a.injured_level, 10.0f);
  // The animal lets go of the item's index before the slot is emptied.
  a.inside_item = 0;
  item_array.remove(theater);
  pass(a, 10.0f);
  EXPECT_GT(a.hungry_level, 0.0f) << "out of the theater the values move again";
}

TEST_F(AnimalNeeds, AMatingSeasonOverTheNewYearWraps) {
  sub(1).mating_start = 11;
  sub(1).mating_end = 2;
  sub(1).mating_rate = 1.0f;
  UnitAnimal& a = animal();
  for (int month = 1; month <= 12; ++month) {
    // The start month is greater than the end month, so a month is in season when either test
    // holds, not both: 11, 12, 1 and 2.
    const bool season = month >= 11 || month <= 2;
    clock.date = dates.date_to_day_number(2026, month, 15);
    a.mating_desire = 50.0f;
    pass(a, 1.0f);
    EXPECT_EQ(a.mating_desire, season ? 51.0f : 49.0f) << "month " << month;
  }
  // The loop ended in December, inside the season, so only the age can hold the desire at 50.
  a.is_adult = 0;
  a.mating_desire = 50.0f;
  pass(a, 1.0f);
  EXPECT_EQ(a.mating_desire, 50.0f) << "a young animal has no season";
}

TEST_F(AnimalNeeds, StaminaFallsWithSpeedAndRecoversPerFrame) {
  sub(1).stamina_decrement_multiplier = 0.1f;
  unit_constants.animal.streccon = 0.5f;
  unit_constants.animal.condstam = 30.0f;
  UnitAnimal& a = animal();
  a.strength = 60.0f;
  a.task.code = 8;  // running around
  // The loss is (100 - strength 60) * 0.1 * speed: 4 at speed 1, 8 at speed 2. The five minutes do
  // not enter into it.
  for (float speed : {1.0f, 2.0f}) {
    app.game_speed = speed;
    a.stamina = 100.0f;
    pass(a, 5.0f);
    EXPECT_NEAR(a.stamina, 100.0f - 40.0f * 0.1f * speed, 1e-4f) << "speed " << speed;
  }
  a.task.code = 0;
  for (float speed : {1.0f, 3.0f}) {
    app.game_speed = speed;
    a.stamina = 50.0f;
    pass(a, 7.0f);
    EXPECT_FLOAT_EQ(a.stamina, 50.5f) << "the same at any speed and any elapsed time";
  }
  // 10 lies under condstam 30, so the gain of 0.5 doubles to 1.
  a.stamina = 10.0f;  // tired: twice
  pass(a, 1.0f);
  EXPECT_FLOAT_EQ(a.stamina, 11.0f);
}

TEST_F(AnimalNeeds, AngerFadesUnlessFightingAndInjuryGrows) {
  sub(1).angry_decrease_max_decrement = 5;
  sub(1).angry_decrease_denominator = 0;  // a zero denominator leaves out its term
  sub(1).angry_decrease_multiplier = 1.0f;
  UnitAnimal& a = animal();
  a.angry_level = 50.0f;
  pass(a, 1.0f);
  EXPECT_FLOAT_EQ(a.angry_level, 45.0f);
  // The term is now fierceness 40 / 20 = 2 and is taken off the 5, so anger falls by 3, from 45 to
  // 42.
  sub(1).angry_decrease_denominator = 20;
  a.fierceness = 40.0f;
  pass(a, 1.0f);
  EXPECT_FLOAT_EQ(a.angry_level, 42.0f);
}

TEST_F(AnimalNeeds, TheConditionTakesTheFirstRuleThatHolds) {
  unit_constants.animal.condstam = 30.0f;
  unit_constants.animal.condangr = 50.0f;
  UnitAnimal& a = animal();
  a.angry_level = 60.0f;
  EXPECT_EQ(a.animation_condition(), condition_code("COND_ANGRY"));
  // The anger stays at 60, so this shows tiredness coming before anger; the sickness set next
  // comes before both.
  a.stamina = 10.0f;
  EXPECT_EQ(a.animation_condition(), condition_code("COND_TIRED"));
  a.health = UnitAnimal::HEALTH_SICK;
  EXPECT_EQ(a.animation_condition(), condition_code("COND_SICK"));
}

}  // namespace
