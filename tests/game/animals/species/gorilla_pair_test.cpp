// The gorilla's pair tasks: grooming (whoever made the join grooms), play
// fights and suckling.
#include <gtest/gtest.h>

#include "tests/game/animals/species/gorilla_fixture.h"

namespace {

using GorillaPairs = GorillaMap;

// Runs the same pair twice with the update order swapped, so the roles are shown to follow from
// who updates first and not from who was created or started first.
TEST_F(GorillaPairs, TheInitiatorOfAGroomingJoinAlwaysGrooms) {
  // Whichever of the two updates first at the join makes it.
  for (const bool first_a : {true, false}) {
    UnitGorilla& a = gorilla(4, 6);
    UnitGorilla& b = gorilla(9, 9, 'F');
    pair(a, UNIT_TASK_GORILLA_GROOMING, b, UNIT_TASK_GORILLA_GROOMING);
    UnitGorilla& first = first_a ? a : b;
    UnitGorilla& second = first_a ? b : a;
    ASSERT_TRUE(run_both(first, second, [&] { return a.task.step == 479 || b.task.step == 479; }));
    // True for either grooming order, since rfind with position 0 only tests the start of the
    // name. Which of the two it is gets checked afterwards.
    const auto grooming = [&] { return a.order_count > 0 && queued(a).rfind("ORDER_GORILLA_GROOMING", 0) == 0; };
    ASSERT_TRUE(run_both(first, second, grooming));
    // The join leaves the role in the task's argument, 1 for the groomer and 2 for the groomed,
    // and the order queued next matches it.
    EXPECT_EQ(first.task.argument, 1);
    EXPECT_EQ(second.task.argument, 2);
    EXPECT_EQ(queued(first), "ORDER_GORILLA_GROOMING1") << first_a;
    EXPECT_EQ(queued(second), "ORDER_GORILLA_GROOMING2") << first_a;
    for (Unit* u : {&first, &second}) {
      const OrderRun& run = u->orders[0].run;
      EXPECT_GE(run.parameter1, 2);
      EXPECT_LE(run.parameter1, 5);
    }
    // The count may be anything from 2 to 5, but both orders must carry the same one.
    EXPECT_EQ(first.orders[0].run.parameter1, second.orders[0].run.parameter1) << "one count for both";
    ASSERT_TRUE(run_both(a, b, [&] { return a.task.code == 0 && b.task.code == 0; }));
    EXPECT_EQ(a.last_task.code, UNIT_TASK_GORILLA_GROOMING);
    // Takes both gorillas away again, as the next round places a new pair on the same tiles.
    remove_last();
    remove_last();
  }
}

TEST_F(GorillaPairs, PlayFightersJoinAndFightEachOther) {
  UnitGorilla& a = gorilla(4, 6);
  UnitGorilla& b = gorilla(9, 9);
  pair(a, UNIT_TASK_GORILLA_PLAY_FIGHT, b, UNIT_TASK_GORILLA_PLAY_FIGHT);
  ASSERT_TRUE(run_both(a, b, [&] { return a.order_count > 0 && queued(a).rfind("ORDER_PLAY_FIGHT", 0) == 0; }));
  // Either may get the first part, so the roles are read from the queued order. What is fixed is
  // that the two parts differ and that each order names the other fighter's id.
  const bool a_first = queued(a) == "ORDER_PLAY_FIGHT1";
  UnitGorilla& one = a_first ? a : b;
  UnitGorilla& two = a_first ? b : a;
  EXPECT_EQ(queued(two), "ORDER_PLAY_FIGHT2");
  EXPECT_EQ(one.orders[0].run.parameter1, two.id);
  EXPECT_EQ(two.orders[0].run.parameter1, one.id);
  EXPECT_LE(Util::rect_gap(a.tile_x, a.tile_z, a.tile_x2(), a.tile_z2(), b.tile_x, b.tile_z, b.tile_x2(), b.tile_z2()),
            1);
  ASSERT_TRUE(run_both(a, b, [&] { return a.task.code == 0 && b.task.code == 0; }));
}

TEST_F(GorillaPairs, ASucklingYoungDrinksItsHungerAwayAndIsFed) {
  struct Case {
    float hunger;
    std::int16_t parameter;
  };
  // The orders' count fits one for each full ten of hunger: 35 gives 3, and 9.5 gives 0. Even with
  // a count of 0 the young ends with no hunger and no thirst.
  for (const Case c : {Case{35.0f, 3}, Case{9.5f, 0}}) {
    UnitGorilla& mother = gorilla(4, 6, 'F');
    UnitGorilla& baby = gorilla(9, 9, 'M', false);
    baby.hungry_level = c.hunger;
    baby.thirsty_level = 40.0f;
    pair(mother, UNIT_TASK_GORILLA_FEED_BABY, baby, UNIT_TASK_GORILLA_DRINK_MILK);
    ASSERT_TRUE(run_both(mother, baby, [&] { return queued(mother) == "ORDER_FEED_CHILD"; }));
    EXPECT_EQ(queued(baby), "ORDER_DRINK_MILK");
    EXPECT_EQ(mother.orders[0].run.parameter1, c.parameter);
    EXPECT_EQ(baby.orders[0].run.parameter1, c.parameter);
    ASSERT_TRUE(run_both(mother, baby, [&] { return mother.task.code == 0 && baby.task.code == 0; }));
    EXPECT_EQ(baby.hungry_level, 0.0f);
    EXPECT_EQ(baby.thirsty_level, 0.0f);
    // Drinking milk counts as having eaten, so the flag must be set as well as the levels cleared.
    EXPECT_NE(baby.animal_flags & UnitAnimal::FLAG_HAS_EAT, 0);
    remove_last();
    remove_last();
  }
}

TEST_F(GorillaPairs, APartnerThatLeftFailsThePairStep) {
  UnitGorilla& a = gorilla(4, 6);
  UnitGorilla& b = gorilla(9, 9);
  pair(a, UNIT_TASK_GORILLA_GROOMING, b, UNIT_TASK_GORILLA_GROOMING);
  // Leaves a one-sided pair: b has neither task nor partner, while a is started again and, as in
  // pair(), gets its partner id only after the start.
  b.end_all_tasks();
  b.partner_id = 0;
  run_under_report(a, UNIT_TASK_GORILLA_GROOMING, 0);
  a.partner_id = b.id;
  for (int i = 0; i < 5; ++i) tick(a);
  ASSERT_EQ(report->results.size(), 1u);
  EXPECT_EQ(report->results[0], 1) << "a failed working step ends at the last, which succeeds";
  EXPECT_EQ(a.last_task.code, UNIT_TASK_GORILLA_GROOMING);
}

}  // namespace
