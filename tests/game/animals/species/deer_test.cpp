// The deer: the scare of a lightning and its excited look, its weather
// handler, the leap count, grazing and toys by area, the fawn's feeding
// loops and its saved block.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "game/animals/species/unit_deer.h"
#include "game/data/animation_names.h"
#include "game/objects/game_object.h"
#include "tests/game/animals/species/species_order_map.h"
#include "tests/support/terrain_tables.h"

namespace {

// Sets deer up in a chosen state, often by writing task.step directly to skip the steps before it,
// then processes them and checks the next step, the queued order or a saved field. Time comes from
// calendar.minutes, which starts again at 0 on reaching 1440, and scare_time holds the minute of
// the last lightning or -1 for none. Steps for two deer need partner_id set on both sides. Tests
// that loop over cases end the tasks and remove their deer, so each pass starts with new ones.
class Deer : public SpeciesOrderMap {
 protected:
  void SetUp() override {
    SpeciesOrderMap::SetUp();
    define_orders({"ORDER_DEER_LEAP", "ORDER_DEER_EAT_GRASS", "ORDER_DEER_PLAY_SCRATCHING_POST",
                   "ORDER_FEED_CHILD", "ORDER_DRINK_MILK"});
  }
  UnitDeer& deer(std::int16_t x, std::int16_t z) {
    UnitDeer& d = animal<UnitDeer>(x, z);
    d.stamina = 100.0f;
    return d;
  }
  static bool excited(UnitDeer& d) { return d.animation_condition() == condition_code("COND_EXCITED"); }
};

TEST_F(Deer, LightningStartlesItForTwentyMinutesEvenWhenItMayNotLeap) {
  UnitDeer& d = deer(5, 5);
  EXPECT_FALSE(excited(d));
  d.inside_item = 99;  // inside an item no task may start
  calendar.minutes = 100.0f;
  EXPECT_EQ(post_game_object_event(&d, GO_EVENT_LIGHTNING), 0);
  EXPECT_EQ(d.task.code, 0);
  // The scare is recorded even though the event returned 0 and no leap began, so the excited look
  // does not depend on the task.
  EXPECT_EQ(d.scare_time, 100.0f);
  calendar.minutes = 119.5f;
  EXPECT_TRUE(excited(d));
  d.health = UnitAnimal::HEALTH_SICK;  // sick looks win over the scare
  EXPECT_NE(d.animation_condition(), condition_code("COND_EXCITED"));
  d.health = UnitAnimal::HEALTH_EXCELLENT;
  // At 119.5 only 19.5 minutes had passed; at 120 the full 20 have, and the look ends without any
  // call to process_derived.
  calendar.minutes = 120.0f;
  EXPECT_FALSE(excited(d));
  // Free to start, the leap follows.
  d.inside_item = 0;
  EXPECT_EQ(post_game_object_event(&d, GO_EVENT_LIGHTNING), 1);
  EXPECT_EQ(d.task.code, UNIT_TASK_DEER_LEAP);
}

TEST_F(Deer, AScareLateInTheMonthLastsIntoTheNext) {
  UnitDeer& d = deer(5, 5);
  // 1430 plus 20 passes 1440, so the scare ends at minute 10. The minutes tried below lie 9, 10,
  // 15 and 19.9 after the lightning.
  calendar.minutes = 1430.0f;
  post_game_object_event(&d, GO_EVENT_LIGHTNING);
  for (const float minute : {1439.0f, 0.0f, 5.0f, 9.9f}) {
    calendar.minutes = minute;
    d.process_derived();
    EXPECT_TRUE(excited(d)) << minute;
  }
  calendar.minutes = 10.0f;
  EXPECT_FALSE(excited(d));
  d.process_derived();
  // The two limits differ at exactly 20 minutes: the look is already over, but process_derived
  // clears the field only when more than 20 have passed, as at 10.5.
  EXPECT_EQ(d.scare_time, 1430.0f) << "20 minutes have not yet passed";
  calendar.minutes = 10.5f;
  d.process_derived();
  EXPECT_EQ(d.scare_time, -1.0f);
  // A month on, the same minute does not bring the scare back.
  calendar.minutes = 1435.0f;
  // Had the 1430 been left in place, minute 1435 would read as five minutes after a lightning and
  // the deer would look excited again.
  EXPECT_FALSE(excited(d));
}

TEST_F(Deer, SnowSendsEveryDeerInRainAllButOneSubspecies) {
  struct Case {
    std::int16_t subspecies;
    std::int32_t event;
    bool shelters;
  };
  for (const Case c : {Case{1, GO_EVENT_START_RAIN, true}, Case{1, GO_EVENT_START_SNOW, true},
                       Case{UnitDeer::RAIN_PROOF_SUBSPECIES, GO_EVENT_START_RAIN, false},
                       Case{UnitDeer::RAIN_PROOF_SUBSPECIES, GO_EVENT_START_SNOW, true}}) {
    UnitDeer& d = deer(5, 5);
    // The subspecies has to be set before the event, because the reaction to rain depends on it.
    d.type = c.subspecies;
    EXPECT_EQ(post_game_object_event(&d, c.event), c.shelters ? 1 : 0) << c.subspecies << " " << c.event;
    EXPECT_EQ(d.task.code, c.shelters ? UNIT_TASK_ANIMAL_LIVE_INSIDE_SHELTER : 0);
    if (c.shelters) {
      EXPECT_EQ(d.task.argument, SHELTER_WHILE_RAIN_OR_SNOW);
    }
    d.end_all_tasks();
    remove_last();
  }
}

TEST_F(Deer, LeapsAsOftenAsTheArgumentSaysAndAtLeastOnce) {
  // Each pair holds the argument and the leaps expected from it: 0 still gives one leap, 1 gives
  // one and 3 gives three.
  for (const auto& [argument, leaps] : {std::pair{0, 1}, std::pair{1, 1}, std::pair{3, 3}}) {
    UnitDeer& d = deer(6, 6);
    run_under_report(d, UNIT_TASK_DEER_LEAP, argument);
    // Step 315 is entered once for each leap. Counting the entries also runs the task to its end,
    // so control is back with the reporting task on the next line.
    EXPECT_EQ(entries_of_step(d, 315), leaps) << argument;
    EXPECT_EQ(d.task.code, REPORT_CODE) << argument;
    d.end_all_tasks();
    remove_last();
  }
}

TEST_F(Deer, GrazesOnlyOnTheGrassOfItsCage) {
  // Terrain 1 is of class 5 (grass), terrain 2 of class 1 (dirt).
  load_test_terrains({"T_GRASS", "T_DIRT"}, 1, 1);
  terrain_res[1].terrain_class = 5;
  terrain_res[2].terrain_class = 1;
  const std::uint8_t grass = 1;
  // The loops include width and height themselves, since a grid has one more corner than tiles in
  // each direction.
  for (int z = 0; z <= zoo->height; ++z)
    for (int x = 0; x <= zoo->width; ++x) zoo->corner(x, z)->set_terrain_type(2);
  // Grass goes over the dirt beyond 13, outside the cage, and on the single corner 9, 10 inside
  // it. A deer in the cage that took any grass would be drawn to the outer field, which the area
  // check below would show.
  for (int z = 0; z <= zoo->height; ++z)
    for (int x = 0; x <= zoo->width; ++x)
      if (x > 13 || z > 13 || (x == 9 && z == 10)) zoo->corner(x, z)->set_terrain_type(grass);
  // Inside its cage it walks to graze around the one grass cell there.
  UnitDeer& in = deer(4, 4);
  in.start_task(UNIT_TASK_DEER_EAT_GRASS, 0);
  in.task.step = 318;
  in.process_task();
  ASSERT_EQ(head_order(in), "ORDER_DEER_EAT_GRASS");
  // A free tile found around it (nearer tiles likelier), in the cage.
  EXPECT_EQ(zoo->cell(in.orders[0].run.target_x, in.orders[0].run.target_z)->area_id(), cage->area_id);
  // Outside every cage it never grazes, grass all around or not.
  unit_constants.unit.fwalkcha = -1.0f;  // and never walks instead
  UnitDeer& out = deer(16, 16);
  out.start_task(UNIT_TASK_DEER_EAT_GRASS, 0);
  out.task.step = 318;
  out.process_task();
  EXPECT_EQ(out.order_count, 0);
  // With nothing queued the task still moves on to step 320, so the deer does not hang in the
  // grazing step.
  EXPECT_EQ(out.task.step, 320);
}

TEST_F(Deer, SeeksToysOnCellsOfItsOwnArea) {
  const std::int16_t post = listed_type(140, 0);
  add_point(post, 1, "USE_SCRATCHP_DEER", 1, 0, 4);
  Item& caged = place(post, 8, 8);
  Item& loose = place(post, 17, 17);
  // A deer's tile and the post it must choose: the one in the cage for a deer inside, the loose
  // one for a deer outside.
  struct Case {
    std::int16_t x, z;
    Item* toy;
  };
  for (const Case c : {Case{4, 4, &caged}, Case{16, 15, &loose}}) {
    UnitDeer& d = deer(c.x, c.z);
    d.start_task(UNIT_TASK_DEER_PLAY_WITH_SCRATCHING_POST, 3);
    d.task.step = 322;
    d.process_task();
    ASSERT_EQ(head_order(d), "ORDER_DEER_PLAY_SCRATCHING_POST") << c.x;
    EXPECT_EQ(d.orders[0].run.item, c.toy->item_id);
    EXPECT_EQ(d.orders[0].run.parameter1, 3);
    EXPECT_EQ(d.use_point_count, 1);
    // The order has not finished here, so this covers a task that is broken off: the point must
    // still be released, or the post would stay taken.
    d.end_all_tasks();
    EXPECT_EQ(d.use_point_count, 0) << "the end gives the post back";
    remove_last();
  }
}

TEST_F(Deer, AFawnDrinksATenthOfItsGreaterNeedInLoops) {
  struct Case {
    float hunger, thirst;
    std::int16_t loops;
  };
  // The greater need is divided by ten and cut to a whole number: 9.9 gives 0, 52 gives 5 although
  // hunger is only 35, and 100 gives 10.
  for (const Case c : {Case{9.0f, 9.9f, 0}, Case{35.0f, 52.0f, 5}, Case{100.0f, 0.0f, 10}}) {
    UnitDeer& mother = deer(5, 5);
    UnitDeer& fawn = deer(5, 8);
    fawn.is_adult = 0;
    fawn.hungry_level = c.hunger;
    fawn.thirsty_level = c.thirst;
    mother.start_task(UNIT_TASK_DEER_FEED_CHILD, 0);
    fawn.start_task(UNIT_TASK_DEER_DRINK_MILK, 0);
    mother.partner_id = fawn.id;
    fawn.partner_id = mother.id;
    mother.task.step = 332;
    fawn.task.step = 336;
    // Only the mother is processed; her step queues the fawn's order too, with the same count, so
    // the fawn must already be linked and at its own step.
    mother.process_task();
    ASSERT_EQ(head_order(mother), "ORDER_FEED_CHILD");
    ASSERT_EQ(head_order(fawn), "ORDER_DRINK_MILK");
    EXPECT_EQ(mother.orders[0].run.parameter1, c.loops) << c.hunger;
    EXPECT_EQ(fawn.orders[0].run.parameter1, c.loops) << c.hunger;
    EXPECT_EQ(fawn.orders[0].run.parameter2, mother.id);
    // The fawn's drink done: fed and watered.
    fawn.clear_orders();
    // Reports the drink as successful by hand, which is what feeds the fawn; even the case with 0
    // loops clears both needs.
    fawn.step_done(1);
    EXPECT_EQ(fawn.task.step, 337);
    EXPECT_EQ(fawn.hungry_level, 0.0f);
    EXPECT_EQ(fawn.thirsty_level, 0.0f);
    EXPECT_NE(fawn.animal_flags & UnitAnimal::FLAG_HAS_EAT, 0);
    fawn.end_all_tasks();
    mother.end_all_tasks();
    remove_last();
    remove_last();
  }
}

TEST_F(Deer, APairEndsWhenThePartnerIsGoneOrLeftIt) {
  // Gone: no unit of that id.
  UnitDeer& mother = deer(5, 5);
  mother.start_task(UNIT_TASK_DEER_LICK_CHILDREN, 2);
  mother.partner_id = 77;
  mother.task.step = 343;
  mother.process_task();
  EXPECT_EQ(mother.task.step, 345);
  mother.end_all_tasks();
  // Left: the partner runs another task now; each side ends instead of
  // waiting for ever (and starving).
  UnitDeer& fawn = deer(5, 8);
  fawn.is_adult = 0;
  mother.start_task(UNIT_TASK_DEER_LICK_CHILDREN, 2);
  fawn.start_task(UNIT_TASK_DEER_BEING_LICKED, 2);
  mother.partner_id = fawn.id;
  fawn.partner_id = mother.id;
  mother.task.step = 343;
  fawn.task.step = 346;
  mother.process_task();
  EXPECT_EQ(mother.task.step, 343) << "the fawn is on its way: the mother waits";
  fawn.start_task(UNIT_TASK_DEER_LOOK_AROUND, 0);
  // The link back to the mother is kept, so it is the fawn's other task, not a missing partner_id,
  // that must end her wait.
  fawn.partner_id = mother.id;
  mother.process_task();
  EXPECT_EQ(mother.task.step, 345);
  mother.start_task(UNIT_TASK_DEER_LOOK_AROUND, 0);
  fawn.start_task(UNIT_TASK_DEER_BEING_LICKED, 2);
  fawn.task.step = 347;
  // Now the fawn is the one left behind: its mother is looking around, so step 347 must move on to
  // 349 instead of waiting.
  fawn.process_task();
  EXPECT_EQ(fawn.task.step, 349);
}

TEST_F(Deer, SavesItsScareTimeAndRefusesABadOne) {
  UnitDeer& d = deer(5, 5);
  d.scare_time = 1430.0f;
  std::uint8_t block[UnitDeer::DEER_BLOCK_SIZE] = {};
  ASSERT_EQ(d.own_block_size(), 4);
  d.write_own_block(block);
  UnitDeer& copy = deer(6, 6);
  ASSERT_TRUE(copy.read_own_block(block));
  EXPECT_EQ(copy.scare_time, 1430.0f);
  // 1440 is just past the last minute, and -2 is below even the -1 that means no scare. NaN
  // compares false with every number, so a check that only asks whether the value is too low or
  // too high would let it in.
  for (const float bad : {1440.0f, -2.0f, std::numeric_limits<float>::quiet_NaN()}) {
    UnitDeer other;
    other.scare_time = bad;
    // Writing does not check the value, which is how the test gets a bad block; the check is made
    // on reading.
    other.write_own_block(block);
    EXPECT_FALSE(copy.read_own_block(block)) << bad;
    // A refused read must leave the deer as it was, with the 1430 from the good block.
    EXPECT_EQ(copy.scare_time, 1430.0f);
  }
}

}  // namespace
