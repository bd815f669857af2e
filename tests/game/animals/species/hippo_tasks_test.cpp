// The hippo's tasks: the water quenches its thirst, its walk goes to the
// water, a group roll takes the exhibit's young along, a tusk fight harms
// the hippo that starts it, the sun rock's time and the carrying of a young.
#include <gtest/gtest.h>

#include <cmath>

#include "game/animals/species/unit_hippo.h"
#include "tests/game/animals/species/species_task_map.h"

namespace {

// Each test puts hippos on the fixture's map, gives them a task by hand and then reads levels,
// queued orders, results or tiles. Some tests call process_task once to catch the state right
// after a step, while others tick until the task code returns to 0. Tasks for two hippos need both
// sides started and linked through partner_id, which is what pair does.
class HippoTasks : public SpeciesTaskMap {
 protected:
  UnitHippo& adult(std::int16_t x, std::int16_t z, char sex = 'M') { return animal<UnitHippo>(x, z, sex, 2); }
  UnitHippo& young(std::int16_t x, std::int16_t z) {
    UnitHippo& h = animal<UnitHippo>(x, z, 'F', 1);
    h.is_adult = 0;
    return h;
  }
  // The ids are written after both tasks have started, so nothing start_task does to partner_id
  // can undo the link.
  static void pair(Unit& a, Unit& b, std::int32_t code_a, std::int32_t code_b) {
    a.start_task(code_a, 0);
    b.start_task(code_b, 0);
    a.partner_id = b.id;
    b.partner_id = a.id;
  }
};

TEST_F(HippoTasks, DeepWaterQuenchesItsThirstOnTheHeightUpdate) {
  UnitHippo& h = adult(5, 5);
  h.thirsty_level = 60.0f;
  // The first call is on dry ground and must leave 60 alone, which ties the later drop to 0 to the
  // water.
  h.recalc_z();
  EXPECT_FLOAT_EQ(h.thirsty_level, 60.0f);
  under_water(5, 5, 6, 6);
  h.recalc_z();
  EXPECT_LT(h.y, -16.0f);
  EXPECT_FLOAT_EQ(h.thirsty_level, 0.0f);
}

TEST_F(HippoTasks, TheWalkFindsWaterWithinItsArgumentAndNotesOnlyASuccess) {
  UnitHippo& h = adult(2, 4);
  // 7 differs from both clock values used below, so a failed walk that still wrote the minute
  // would show.
  h.last_walk_minute = 7.0f;
  under_water(10, 2, 13, 13);  // eight tiles off: beyond reach
  clock.minutes = 500.0f;
  run_under_report(h, UNIT_TASK_HIPPO_WALK_AROUND, 6);
  run_task(h);
  ASSERT_EQ(report->results.size(), 1u);
  EXPECT_EQ(report->results[0], 0);
  EXPECT_FLOAT_EQ(h.last_walk_minute, 7.0f);

  under_water(5, 2, 9, 13);
  clock.minutes = 321.0f;
  run_under_report(h, UNIT_TASK_HIPPO_WALK_AROUND, 6);
  run_task(h);
  ASSERT_EQ(report->results.size(), 2u);
  EXPECT_EQ(report->results[1], 1);
  EXPECT_FLOAT_EQ(h.last_walk_minute, 321.0f);
  // From (2, 4) an argument of 6 allows x up to 8 and z up to 10; with the water's near edge at 5,
  // x must end between 5 and 8.
  EXPECT_LE(std::abs(h.tile_x - 2), 6);
  EXPECT_LE(std::abs(h.tile_z - 4), 6);
  EXPECT_GE(h.tile_x, 5);  // wholly in the water
  EXPECT_LE(h.tile_x2(), 9);
}

TEST_F(HippoTasks, AGroupRollSendsEveryYoungOfTheExhibitToTheStartersTile) {
  UnitHippo& starter = adult(3, 3);
  UnitHippo& a = young(9, 9);
  UnitHippo& b = young(11, 6);
  UnitHippo& other = adult(9, 3, 'F');
  // The zebra is young as well, so it shows that age alone is not enough, just as the adult female
  // shows that species alone is not.
  UnitZebra& zebra = animal<UnitZebra>(6, 11);
  zebra.is_adult = 0;
  starter.start_task(UNIT_TASK_HIPPO_GROUP_ROLL, 0);
  starter.process_task();
  ASSERT_EQ(starter.task.code, UNIT_TASK_ANIMAL_ROLL);
  EXPECT_EQ(starter.suspended[0].code, UNIT_TASK_HIPPO_GROUP_ROLL);
  // The test does not decode the argument; it only requires a nonzero value that both young share
  // with the starter.
  const std::int32_t spot = starter.task.argument;
  EXPECT_NE(spot, 0);
  for (UnitHippo* y : {&a, &b}) {
    EXPECT_EQ(y->task.code, UNIT_TASK_ANIMAL_ROLL);
    EXPECT_EQ(y->task.argument, spot);
  }
  EXPECT_EQ(other.task.code, 0);
  EXPECT_EQ(zebra.task.code, 0);
}

TEST_F(HippoTasks, InATuskFightOnlyTheIssuerIsHarmedAndBothCalmDownByTen) {
  define_orders({"ORDER_HIPPO_FIGHT_WITH_TUSK1", "ORDER_HIPPO_FIGHT_WITH_TUSK2"});
  Subspecies& s = species_res.subspecies(1);
  s.angry_attacked_fierceness = 0.2f;
  s.angry_attacked_attacker_fierceness = 0.1f;
  s.injured_attacked_attacker_strength = 0.1f;
  s.injured_attacked_strength = 0.5f;
  s.scared_attacked_fierceness = 0.1f;
  s.scared_attacked_attacker_fierceness = 0.1f;
  UnitHippo& issuer = adult(3, 3);
  UnitHippo& rival = adult(5, 3);
  issuer.fierceness = 50.0f;
  issuer.angry_level = 20.0f;
  issuer.strength = 40.0f;
  rival.fierceness = 60.0f;
  rival.strength = 70.0f;
  rival.angry_level = 5.0f;
  pair(issuer, rival, UNIT_TASK_HIPPO_FIGHT_WITH_TUSK, UNIT_TASK_HIPPO_FIGHT_WITH_TUSK);
  // Both hippos are put straight at the step that deals the harm, so the levels set above are the
  // exact inputs to the sums below.
  issuer.task.step = rival.task.step = 521;
  // Only the issuer is processed, yet both get an order: the side that reaches the step first
  // queues for its partner too.
  issuer.process_task();
  EXPECT_EQ(head_order(issuer), "ORDER_HIPPO_FIGHT_WITH_TUSK1");
  EXPECT_EQ(head_order(rival), "ORDER_HIPPO_FIGHT_WITH_TUSK2");
  // 10 + 20 + 6 = 36: the old anger stays in the sum, and each side's fierceness is weighted by
  // its own factor.
  EXPECT_FLOAT_EQ(issuer.angry_level, 50 * 0.2f + 20 + 60 * 0.1f);
  EXPECT_FLOAT_EQ(issuer.injured_level, 15.0f);  // the larger of 70 x 0.1 and (70 - 40) x 0.5
  EXPECT_FLOAT_EQ(issuer.scared_level, 50 * 0.1f + 60 * 0.1f);
  EXPECT_FLOAT_EQ(rival.injured_level, 0.0f);
  EXPECT_FLOAT_EQ(rival.scared_level, 0.0f);
  run_orders(issuer, rival);
  EXPECT_EQ(issuer.task.step, 522);
  EXPECT_EQ(rival.task.step, 522);
  // The 36 from the attack less the 10 that the end of the fight takes off.
  EXPECT_FLOAT_EQ(issuer.angry_level, 26.0f);
  EXPECT_FLOAT_EQ(rival.angry_level, 0.0f);  // 5 - 10, floored
}

TEST_F(HippoTasks, TheSunRockTimeIsFourToFourteenSeconds) {
  Item& rock = item_with_point(UnitHippo::SUN_ROCK_KIND, "USE_SUNBROCK_HIPPO", 8, 8, 2);
  UnitHippo& h = adult(3, 3);
  // The range is checked over forty starts, since a single one could not show that the time stays
  // within its bounds.
  for (int i = 0; i < 40; ++i) {
    h.start_task(UNIT_TASK_HIPPO_LIE_ON_SUNBATHING_ROCK, 0);
    h.process_task();
    ASSERT_EQ(head_order(h), "UNIT_ORDER_HIPPO_LIE_ON_SUN_ROCK");
    const BuiltInOrder& o = h.orders[0].built_in;
    EXPECT_EQ(o.target_id, rock.item_id);
    EXPECT_GE(o.parameter, 4000);
    EXPECT_LE(o.parameter, 14000);
    EXPECT_EQ(o.parameter % 1000, 0);
    // The order is never played out. Ending the task and clearing the queue by hand lets the next
    // round find the rock free and its own order at the head.
    h.finish_task(0);
    h.clear_orders();
    EXPECT_EQ(h.use_point_count, 0);  // the end gave the rock back
  }
}

TEST_F(HippoTasks, AnAdultCarriesAYoungAndPutsItDownKeepingTheClock) {
  define_orders({"ORDER_HIPPO_CARRY_BABY", "ORDER_HIPPO_RIDE_ADULT", "ORDER_HIPPO_UNCARRY_BABY",
                 "ORDER_HIPPO_UNRIDE_ADULT"});
  UnitHippo& mother = adult(5, 5, 'F');
  UnitHippo& baby = young(9, 9);
  pair(mother, baby, UNIT_TASK_HIPPO_CARRY_BABY, UNIT_TASK_HIPPO_RIDE_ADULT);
  // The loop ends when both tasks are over; the cap keeps a stuck pair from hanging the test, and
  // the riding check then fails.
  for (int i = 0; i < 3000 && (mother.task.code || baby.task.code); ++i) {
    tick(mother);
    tick(baby);
  }
  ASSERT_EQ(baby.riding_adult(), &mother);
  EXPECT_EQ(baby.animation_condition(), 11);  // COND_HIPPO_RIDING_ADULT
  EXPECT_EQ(baby.owner, &mother);
  EXPECT_EQ(baby.attach_bone, 4);
  const std::uint32_t loaded = mother.carry_start_clock;
  // The start is set back by the whole carrying time: at clock 1000 with a time of 300 it is 700,
  // so 300 already count as elapsed. The unsigned subtraction keeps that difference right even if
  // the clock is smaller than the time.
  EXPECT_EQ(loaded, unit_hooks().game_clock() - static_cast<std::uint32_t>(mother.species_value(UnitHippo::VAR_CARRYING_TIME)));

  mother.set_direction(2);
  mother.start_task(UNIT_TASK_HIPPO_UNCARRY_BABY, 0);
  // Only the mother is given a task here, so her code alone ends the loop, though the baby is
  // ticked beside her.
  for (int i = 0; i < 300 && mother.task.code; ++i) {
    tick(mother);
    tick(baby);
  }
  EXPECT_EQ(baby.riding_adult(), nullptr);
  EXPECT_EQ(mother.riding_baby_id, 0);
  EXPECT_EQ(baby.tile_x, mother.tile_x - 1);  // facing 2: (x - s, z + 1)
  EXPECT_EQ(baby.tile_z, mother.tile_z + 1);
  EXPECT_EQ(baby.direction(), 4);
  EXPECT_EQ(baby.owner, nullptr);
  // Putting the young down breaks the link on both sides but must not touch the clock value noted
  // at loading.
  EXPECT_EQ(mother.carry_start_clock, loaded);
}

}  // namespace
