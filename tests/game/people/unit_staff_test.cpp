// The staff base: pay, morale and its reactions, walking out, paid training.
#include <gtest/gtest.h>

#include "engine/app/screen_hooks.h"
#include "game/flow/game.h"
#include "game/people/human_tasks.h"
#include "game/people/staff_kinds.h"
#include "game/view/zoo_view.h"
#include "tests/game/flow/economy_fixture.h"
#include "tests/support/one_species.h"
#include "tests/support/test_animal.h"

namespace {

// Stands in for the user interface: exactly one screen counts as open, and a test changes it by
// writing to the field.
struct OpenScreen : ScreenHooks {
  bool is_open(Screen s) override { return s == open; }
  Screen open = Screen::main_menu;
};

class StaffBase : public EconomyFixture {
 protected:
  // Both settings blocks are saved and then replaced by fresh ones, so a test sees just the
  // effects it switches on itself. The few values set here are the ones the tests share, such as a
  // RetireMM of 10.
  void SetUp() override {
    EconomyFixture::SetUp();
    saved_staff = unit_constants.staff;
    saved_worker = unit_constants.worker;
    saved_scenario = game.scenario_number;
    StaffSettings& s = unit_constants.staff;
    s = StaffSettings{};
    s.retiremm = 10.0f;
    s.trainmax = 100.0f;
    unit_constants.worker = WorkerSettings{};
    unit_constants.worker.zkskilca = 1.0f;  // a keeper's ability is its subdue
    game.scenario_number = 1;               // nobody walks out
    keeper = add_unit<UnitZooKeeper>(2, 2, ZOO_LIST_STAFF);
  }
  // The settings, scenario number, hooks and grid options are globals that outlive the fixture.
  // The hooks must be cleared because a test installs an object from its own stack, which is gone
  // by now if the test returned early.
  void TearDown() override {
    unit_constants.staff = saved_staff;
    unit_constants.worker = saved_worker;
    game.scenario_number = saved_scenario;
    set_screen_hooks(nullptr);
    zoo_view.grid_options = 0;
    EconomyFixture::TearDown();
  }

  UnitZooKeeper* keeper = nullptr;
  StaffSettings saved_staff;
  WorkerSettings saved_worker;
  std::int16_t saved_scenario = 0;
};

TEST_F(StaffBase, AMonthOfUpkeepOwesTheSalaryPaidOnlyFromTheGroupsCash) {
  info_constants.gm_gd = 2;
  unit_constants.staff.moredens = 7.0f;
  keeper->salary = 960.0f;
  keeper->target_morale = 50.0f;
  // 48 updates add up to one month's pay: 960 / 2 = 480, or 10 for each update on average.
  for (int i = 0; i < 48; ++i) keeper->update_upkeep();
  EXPECT_FLOAT_EQ(keeper->salary_owed, 480.0f) << "salary / GM/GD";
  keeper->process_extra();  // no cash
  EXPECT_FLOAT_EQ(keeper->salary_owed, 480.0f);
  // The missed payment costs one MoreDens, 50 - 7 = 43, and the debt stays on the books for the
  // next attempt.
  EXPECT_FLOAT_EQ(keeper->target_morale, 43.0f);
  EXPECT_FLOAT_EQ(firm->month_value(MONEY_SALARIES), 0.0f);
  group->add_income(MONEY_INCOME, 500.0f);
  // With 500 in the group the whole debt is paid: 500 - 480 leaves 20, and the expense shows in
  // the month of both the firm and the group. Being paid does not win back the lost morale.
  keeper->process_extra();
  EXPECT_FLOAT_EQ(keeper->salary_owed, 0.0f);
  EXPECT_FLOAT_EQ(firm->month_value(MONEY_SALARIES), 480.0f);
  EXPECT_FLOAT_EQ(group->month_value(MONEY_SALARIES), 480.0f);
  EXPECT_FLOAT_EQ(group->cash(), 20.0f);
  EXPECT_FLOAT_EQ(keeper->target_morale, 43.0f);
}

TEST_F(StaffBase, StartingMoraleUsesTheRatingFloorAndStopsAt100) {
  const float rating = firm->zoo_rating();
  StaffSettings& s = unit_constants.staff;
  s.moravmin = rating + 20.0f;  // the zoo is rated below the floor
  // Equal minimum and maximum pin the starting factor to one value, so the expected morale is
  // exact: 0.5 x the floor, here 0.5 x (rating + 20).
  s.morarmin = s.morarmax = 0.5f;
  Unit* hired = zoo->add_staff(5, 5, 'F', PERSON_GROUNDS_KEEPER, nullptr);
  ASSERT_NE(hired, nullptr);
  EXPECT_FLOAT_EQ(hired->as_staff()->target_morale, 0.5f * s.moravmin);
  EXPECT_FLOAT_EQ(hired->as_staff()->morale, 0.5f * s.moravmin);
  // The floor is still rating + 20, so a factor of 30 gives 600 or more for a rating of at least
  // 0, far past the limit of 100.
  s.morarmin = s.morarmax = 30.0f;
  hired = zoo->add_staff(6, 6, 'M', PERSON_GROUNDS_KEEPER, nullptr);
  ASSERT_NE(hired, nullptr);
  EXPECT_FLOAT_EQ(hired->as_staff()->target_morale, 100.0f);
}

TEST_F(StaffBase, TheRatingMovesTheTargetOnlyPastTheAbilitysThresholds) {
  const float rating = firm->zoo_rating();
  StaffSettings& s = unit_constants.staff;
  // With both factors at 1 the upper and lower thresholds meet at the ability itself, so a single
  // rating can be exactly neutral.
  s.moraincm = s.moradecm = 1.0f;
  s.morainsk = s.moradesk = 0.01f;
  keeper->subdue = rating;  // a x MoraInCm equals the rating: no change
  keeper->target_morale = keeper->morale = 50.0f;
  keeper->process_morale();
  EXPECT_FLOAT_EQ(keeper->target_morale, 50.0f);
  keeper->subdue = rating + 20.0f;  // below what its ability asks
  keeper->process_morale();
  // The rating is 20 short, and the shortfall is scaled by MoraDeSk and the 30 minutes: 20 x 0.01
  // x 30 = 6, so the target falls from 50 to 44.
  EXPECT_FLOAT_EQ(keeper->target_morale, 50.0f - 20.0f * 0.01f * 30.0f);
}

TEST_F(StaffBase, MoraleLandsOnTheTargetAndHoldsBehindTheMenus) {
  unit_constants.staff.moracons = 1.0f;  // 30 a half hour, more than the gap
  unit_constants.staff.moraincm = 1.0f;
  keeper->subdue = firm->zoo_rating();
  keeper->target_morale = 50.0f;
  // The gap of 5 is smaller than the step of 30, so morale must land on 50 and not overshoot to
  // 75.
  keeper->morale = 45.0f;
  keeper->process_morale();
  EXPECT_FLOAT_EQ(keeper->morale, 50.0f);
  keeper->morale = 90.0f;
  keeper->process_morale();
  EXPECT_FLOAT_EQ(keeper->morale, 60.0f) << "a step of MoraCons x 30";

  OpenScreen screens;
  set_screen_hooks(&screens);
  const Screen background[] = {Screen::main_menu, Screen::demo, Screen::free_game, Screen::scenario_panel};
  unit_constants.staff.moradecm = 1.0f;
  unit_constants.staff.moradesk = 0.01f;
  // Asking 10 more than the rating offers makes the target fall on every pass, by 10 x 0.01 x 30 =
  // 3. That shows the update still runs while morale itself is held.
  keeper->subdue += 10.0f;
  for (Screen open : background) {
    screens.open = open;
    const float target = keeper->target_morale;
    keeper->process_morale();
    EXPECT_FLOAT_EQ(keeper->morale, 60.0f) << "morale stays";
    EXPECT_LT(keeper->target_morale, target) << "the target still moves";
  }
  // The hooks go first, so that the grid option alone is what holds morale and target in the last
  // check.
  set_screen_hooks(nullptr);
  zoo_view.grid_options = 0x80;
  const float target = keeper->target_morale;
  keeper->process_morale();
  EXPECT_FLOAT_EQ(keeper->target_morale, target) << "the grid option holds everything";
  EXPECT_FLOAT_EQ(keeper->morale, 60.0f);
}

TEST_F(StaffBase, NobodyWalksOutInTheFirstScenario) {
  keeper->subdue = firm->zoo_rating();
  // A morale of 0 is below RetireMM, so the low morale flag is raised even in scenario 1; just the
  // walking out is held back.
  keeper->target_morale = keeper->morale = 0.0f;
  keeper->process_morale();
  EXPECT_FALSE(keeper->wants_removal());
  EXPECT_TRUE(keeper->staff_flags & UnitStaff::FLAG_LOW_MORALE);
  game.scenario_number = 2;
  keeper->process_morale();
  EXPECT_TRUE(keeper->wants_removal()) << "a morale of 0 always walks out elsewhere";
  auto* happy = add_unit<UnitGroundsKeeper>(3, 3, ZOO_LIST_STAFF);
  happy->cleaning = firm->zoo_rating();
  // 11 is just above the RetireMM of 10. The flag is set by hand beforehand to show that a
  // recovered morale clears it.
  happy->target_morale = happy->morale = 11.0f;
  happy->staff_flags = UnitStaff::FLAG_LOW_MORALE;
  happy->process_morale();
  EXPECT_FALSE(happy->wants_removal()) << "above RetireMM nobody leaves";
  EXPECT_FALSE(happy->staff_flags & UnitStaff::FLAG_LOW_MORALE);
}

TEST_F(StaffBase, TheZoosEventsMoveTheTarget) {
  load_one_species("KITTEN");
  Subspecies& kind = species_res.subspecies(1);
  kind.max_age = 20.0f;
  kind.rarity = 3;
  StaffSettings& s = unit_constants.staff;
  // The birth adds MoraInAb x rarity: 2 x 3 = 6, from 50 to 56.
  s.morainab = 2.0f;
  s.moradead = 0.5f;
  s.moradefv = 4.0f;
  s.moradeff = 1.5f;
  s.morainff = 1.0f;
  TestAnimal animal;
  animal.type = 1;
  keeper->target_morale = 50.0f;
  staff_see_animal_born(*zoo, animal);  // every staff member of the zoo
  EXPECT_FLOAT_EQ(keeper->target_morale, 56.0f);
  animal.age_years = 25.0f;  // past its lifespan: no cost
  keeper->on_animal_death(animal);
  EXPECT_FLOAT_EQ(keeper->target_morale, 56.0f);
  // At 18 of 20 years the death costs 3, which is MoraDeAd 0.5 x rarity 3 x the 2 years left.
  animal.age_years = 18.0f;
  keeper->on_animal_death(animal);
  EXPECT_FLOAT_EQ(keeper->target_morale, 53.0f);

  auto* colleague = add_unit<UnitZooKeeper>(3, 3, ZOO_LIST_STAFF);
  keeper->subdue = 40.0f;
  colleague->subdue = 10.0f;  // weaker: still MoraDeFV x MoraDeFF
  keeper->on_colleague_fired(*colleague);
  EXPECT_FLOAT_EQ(keeper->target_morale, 47.0f);
  // A stronger colleague counts by the lead in ability when that exceeds MoraDeFV: (50 - 40) x 1.5
  // = 15, from 47 to 32. The weaker one above cost the minimum, 4 x 1.5 = 6.
  colleague->subdue = 50.0f;
  keeper->on_colleague_fired(*colleague);
  EXPECT_FLOAT_EQ(keeper->target_morale, 32.0f);
  // The newcomer leads by 10, and with MoraInFF at 1 the target gains 10.
  keeper->compare_with_newcomer(*colleague);
  EXPECT_FLOAT_EQ(keeper->target_morale, 42.0f);
  colleague->subdue = 0.0f;
  keeper->compare_with_newcomer(*colleague);
  EXPECT_FLOAT_EQ(keeper->target_morale, 42.0f) << "a weaker newcomer changes nothing";

  // The settings that moved the keeper are still in force, so an unchanged target shows that the
  // player character ignores these events.
  auto* player = add_unit<UnitPlayerCharacter>(4, 4, ZOO_LIST_STAFF);
  player->target_morale = player->morale = 30.0f;
  player->salary = 0.0f;
  player->on_animal_birth(animal);
  player->on_colleague_fired(*colleague);
  player->update_upkeep();
  EXPECT_FLOAT_EQ(player->target_morale, 30.0f);
  EXPECT_FLOAT_EQ(player->salary_owed, 0.0f);
  species_res.release();
}

TEST_F(StaffBase, AnHourOfTrainingCostsItsLargestSkillCost) {
  struct Case {
    float skill, level, rate, trained, cost;
  };
  // An hour's gain is level x rate / 100, so 48 x 10 / 100 = 4.8. When the cap at 100 leaves room
  // for just 1 of the 4.8, the cost shrinks in the same proportion, from 2 to about 0.42.
  const Case cases[] = {
      {50.0f, 48.0f, 10.0f, 54.8f, 2.0f},   // gain 4.8, cost 48 / 24
      {99.0f, 48.0f, 10.0f, 100.0f, 2.0f * (1.0f / 4.8f)},  // the cap cuts gain and cost
      {100.0f, 48.0f, 10.0f, 100.0f, 0.0f},  // already at 100: nothing
      {50.0f, 0.0f, 10.0f, 50.0f, 0.0f},     // level 0: nothing
      {50.0f, 48.0f, 0.0f, 50.0f, 0.0f},     // a gain of 0 costs 0
  };
  for (const Case& c : cases) {
    float cost = 0.0f;
    EXPECT_NEAR(keeper->train_skill(c.skill, c.level, c.rate, cost), c.trained, 1e-4f) << c.skill;
    EXPECT_NEAR(cost, c.cost, 1e-4f) << c.skill << " " << c.level;
  }
  // The largest of the skills' costs, not their sum.
  float cost = 0.0f;
  // The cost argument carries over between calls and is raised, not added to: the first call sets
  // 2, and the second, at about 0.42, leaves it there.
  keeper->train_skill(50.0f, 48.0f, 10.0f, cost);
  keeper->train_skill(99.0f, 48.0f, 10.0f, cost);
  EXPECT_FLOAT_EQ(cost, 2.0f);
}

TEST_F(StaffBase, APlayersOrderStartsTheTaskAndFlagsAllButAWalk) {
  ASSERT_TRUE(keeper->order_task(UNIT_TASK_HUMAN_WALK_AROUND));
  EXPECT_EQ(keeper->task.code, UNIT_TASK_HUMAN_WALK_AROUND);
  EXPECT_EQ(keeper->player_ordered, 0) << "a walk is never the player's order";
  // The flag is set by hand because the walk did not set it. select_task() may clear it once no
  // task is running, which the code of 0 below imitates.
  keeper->player_ordered = 1;
  keeper->select_task();
  EXPECT_EQ(keeper->player_ordered, 1) << "still on its task";
  keeper->task.code = 0;
  keeper->select_task();
  EXPECT_EQ(keeper->player_ordered, 0) << "the ordered task has ended";
  keeper->inside_item = 1;
  EXPECT_FALSE(keeper->order_task(UNIT_TASK_HUMAN_WALK_AROUND)) << "it cannot start inside an item";
  keeper->inside_item = 0;
}

}  // namespace
