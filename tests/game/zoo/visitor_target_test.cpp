// The visitor target and the arrival of parties, on a fake calendar and
// weather and the zoo's own firm; the parties that arrive are real visitors.
#include "game/zoo/visitor_target.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/util.h"
#include "game/data/game_play_res.h"
#include "game/flow/firm.h"
#include "game/flow/firm_array.h"
#include "game/flow/firm_constants.h"
#include "game/objects/bus_line.h"
#include "game/objects/item_hooks.h"
#include "game/people/unit_visitor.h"
#include "game/screens/main_menu.h"
#include "game/units/task_type.h"
#include "game/units/unit_array.h"
#include "game/units/unit_constants.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_array.h"
#include "game/zoo/zoo_draw_constants.h"

namespace {

// Stands in for the calendar: the zoo takes the time from the item hooks, and the tests set it
// directly, in minutes of the day, to decide when a new target is due.
class FakeWorld : public ItemHooks {
 public:
  float calendar_time() override { return time; }

  float time = 0.0f;
};

// Fixes all the numbers for a 40 x 40 map, so that a target can be worked out by hand as parties
// of area x road ratio x appeal / 100 x weather. The settings it changes are global: SetUp keeps
// the old border, firm and visitor values, and TearDown puts them back for the tests that follow.
class VisitorTarget : public ::testing::Test {
 protected:
  void SetUp() override {
    set_item_hooks(&world);
    saved_border = zoo_draw_constants.border_size;
    // With no border, the expected numbers can count all 40 x 40 cells.
    zoo_draw_constants.border_size = 0;
    VisitorTargetSettings& s = visitor_target_settings;
    s = VisitorTargetSettings{};
    saved_visitor = unit_constants.visitor;
    VisitorSettings& v = unit_constants.visitor;
    // A new target is due once 60 minutes have passed since the last one.
    v.tvnummod = 60;
    v.zlocpvis = 40;
    s.road_ratio_max = 1.0f;
    // Ten roads of the twenty expected give 0.5, within these limits; no roads at all would give
    // 0, which is lifted to 0.25.
    s.road_ratio_min = 0.25f;
    v.addvdura = v.addvdurb = 1.0f;
    // At weight 80 a level of 50 costs 80 x 50 / 100 = 40 points of appeal, once for the fee and
    // once for the opinion.
    s.fee_weight = s.opinion_weight = 80.0f;
    v.addvrain = 0.5f;
    // The same factor as for rain, so the weather test gets one result whichever of the two is
    // running.
    v.addvsnow = 0.5f;
    const float chances[4] = {40, 30, 20, 10};
    // The settings index the chances by party size, so the first chance goes to slot 1, for a
    // visitor alone.
    std::copy(chances, chances + 4, v.party + 1);
    // 1600 cells: 40 parties of area, 20 road blocks expected.
    zoo = zoo_array.add_zoo(nullptr, 1, 40, 40, false);
    ASSERT_NE(zoo, nullptr);
    // The firm's appeal: zoo rating 100 (the hygiene of a clean zoo) x 2,
    // fee and opinion level 50 each: 200 - 40 - 40 = 120.
    saved_firm = firm_constants;
    FirmConstants& c = firm_constants;
    c = FirmConstants{};
    c.hygiene_weight = c.rating_divisor_factor = 1.0f;
    c.max_hygiene = 100.0f, c.hygiene_area = 1.0f;
    c.standard_fee = 10.0f, c.max_fee = 40.0f;
    // Replaces the 1.0 given above: a rating of 100 now brings 200 points before fee and opinion
    // are taken off.
    v.addvdura = 2.0f;
    v.addvdurb = 0.0f;
    Firm* firm = zoo->firm();
    ASSERT_NE(firm, nullptr);
    firm->init_ratings();
    // 25 is halfway between the standard fee of 10 and the highest of 40: (25 - 10) / 30 = 0.5, a
    // fee level of 50.
    firm->set_admission_fee(25.0f);
    firm->add_opinion_level(50.0f);
    zoo->party_count = 1000;  // no arrivals unless a test wants them
  }
  void TearDown() override {
    zoo_array.release_all();
    firm_array.release();
    firm_constants = saved_firm;
    zoo_draw_constants.border_size = saved_border;
    unit_constants.visitor = saved_visitor;
    // The fake world is a member of the fixture and dies with it, so the global hooks must not
    // keep its address.
    set_item_hooks(nullptr);
  }
  // Recomputes at a time the target is due.
  std::int16_t recompute() {
    // One minute more than the 60 of tvnummod, so each call finds the target due.
    world.time += 61.0f;
    zoo->update_target_num_visitor();
    return zoo->target_num_visitor;
  }

  FakeWorld world;
  Zoo* zoo = nullptr;
  std::int16_t saved_border = 0;
  FirmConstants saved_firm;
  VisitorSettings saved_visitor;
};

TEST_F(VisitorTarget, RoadsInsideTheWallsRatingsAndWeatherScaleTheTarget) {
  // A piece is 4 cells wide, so ten of them at steps of 4 cover the cells 0 to 39 along the top
  // edge.
  for (int i = 0; i < 10; ++i) zoo->road_piece_array.add_piece(zoo->id, static_cast<std::int16_t>(4 * i), 0, 1);
  EXPECT_EQ(recompute(), 24);  // 40 x 10 / 20 x 1.2
  // Marks just the first of the four rows the pieces cover, which is enough to take them all out
  // of the inside count.
  for (int x = 0; x < 40; ++x) zoo->cell(x, 0)->set_flag(CELL_OUTSIDE, true);
  EXPECT_EQ(zoo->inside_road_count(), 0);
  // 40 x 0.25 x 1.2 = 12.
  EXPECT_EQ(recompute(), 12) << "roads outside leave the floor ratio";
  zoo->environment.weather[0].flags |= WeatherSlot::RUNNING;
  // The bad weather halves the 12.
  EXPECT_EQ(recompute(), 6);
  unit_constants.visitor.addvdura = 0.0f;  // appeal -80
  // An appeal of 100 x 0 - 80 = -80 would give a negative target, so the floor of 2 decides.
  EXPECT_EQ(recompute(), 2) << "never below 2 before the adjustment";
  zoo->target_adjustment = 3;
  // The adjustment is added after the floor: 2 + 3 = 5.
  EXPECT_EQ(recompute(), 5);
}

TEST_F(VisitorTarget, NothingHappensBetweenRecomputationsOrWhileClosed) {
  world.time = 100;
  zoo->update_target_num_visitor();
  EXPECT_FLOAT_EQ(zoo->last_target_time, 100);
  // A marker the formula does not give here: without roads it comes to 12, so 77 staying means
  // that nothing was computed.
  zoo->target_num_visitor = 77;
  world.time = 159;  // 59 minutes later
  zoo->update_target_num_visitor();
  EXPECT_EQ(zoo->target_num_visitor, 77);
  world.time = 1430;
  zoo->last_target_time = 1400;
  zoo->close();
  zoo->update_target_num_visitor();
  EXPECT_EQ(zoo->target_num_visitor, 77);
  zoo->open();
  // The clock restarts at 0 after 1440 minutes: 20 + 1440 - 1400 = 60. Exactly 60 minutes already
  // count as due.
  world.time = 20;  // 60 minutes after 1400, over midnight
  zoo->update_target_num_visitor();
  EXPECT_NE(zoo->target_num_visitor, 77);
}

TEST_F(VisitorTarget, TheMainMenusZooAimsAtItsSettingEveryTick) {
  const std::string text = "{UVISITOR}\r\n[MMaxVis]40\r\n";
  ASSERT_TRUE(game_play_res.parse(text.data(), text.size()));
  main_menu.show();
  // Undoes the 1000 of SetUp, so that the zoo is below its target and a party can come.
  zoo->party_count = 0;
  world.time = 10;  // not due: the menu's target does not wait
  zoo->update_target_num_visitor();
  // The global settings and the menu are put back before the checks, which read nothing but the
  // zoo.
  game_play_res.release();
  main_menu.hide();
  EXPECT_EQ(zoo->target_num_visitor, 40);
  EXPECT_EQ(zoo->party_count, 1) << "and a party arrives at once";
  // The menu's path leaves the time of the last computation alone.
  EXPECT_FLOAT_EQ(zoo->last_target_time, 0.0f);
}

TEST_F(VisitorTarget, ATinyZooWithoutRoadsStillAimsAtTwo) {
  // The second zoo has a firm of its own, without the fee and opinion level given to the first
  // one's.
  Zoo* tiny = zoo_array.add_zoo(nullptr, 1, 8, 8, false);  // 64 cells: no road expected
  ASSERT_NE(tiny, nullptr);
  world.time = 500;
  tiny->update_target_num_visitor();
  // 64 / 40 x 0.25 x 2 = 0.8, lifted to 2. With no road expected there is no ratio to divide out,
  // and the floor ratio of 0.25 is used.
  EXPECT_EQ(tiny->target_num_visitor, 2);
  unit_constants.visitor.addvdura = 20.0f;  // its own firm: rating 100, fee and opinions 0: appeal 2000
  world.time = 600;
  tiny->update_target_num_visitor();
  EXPECT_EQ(tiny->target_num_visitor, 8) << "64 / 40 x 0.25 x 20";
}

TEST_F(VisitorTarget, WithABusLinePartiesArriveOnlyWhileABusStandsAtTheStop) {
  zoo->party_count = 0;
  zoo->bus = new BusLine;  // the zoo deletes it
  // The target is 12 and no party is there, so the absent bus alone holds arrivals back through
  // five computations.
  for (int i = 0; i < 5; ++i) recompute();
  EXPECT_EQ(zoo->party_count, 0);
  EXPECT_EQ(zoo->visitor_count(), 0);
  zoo->bus->at_stop = 1;
  recompute();
  EXPECT_EQ(zoo->party_count, 1);
  // The size of the party is drawn by chance, from 1 to 4, so just the lower limit is sure.
  EXPECT_GE(zoo->visitor_count(), 1);
  // With nothing else changed the next computation gives the same target, so the count then equals
  // it exactly.
  zoo->party_count = zoo->target_num_visitor;
  recompute();
  EXPECT_EQ(zoo->party_count, zoo->target_num_visitor) << "no arrival at the target";
}

// The draw is compared from the largest party down: up to 10 gives 4, up to 10 + 20 = 30 gives 3,
// up to 60 gives 2, and the rest gives 1. A limit itself belongs to the larger party, as the draw
// of 10.0 shows.
TEST(PartySize, ChancesOfTenTwentyThirtyFortyForFourToOne) {
  const float chances[4] = {40, 30, 20, 10};
  EXPECT_EQ(party_size_for(0.0f, chances), 4);
  EXPECT_EQ(party_size_for(10.0f, chances), 4);
  EXPECT_EQ(party_size_for(10.5f, chances), 3);
  EXPECT_EQ(party_size_for(60.5f, chances), 1);
  // These chances add up to 40; a draw past their sum falls back to a visitor alone.
  const float short_of_100[4] = {10, 10, 10, 10};
  EXPECT_EQ(party_size_for(99.0f, short_of_100), 1);

  Util draws;
  // A fixed seed gives the same draws in every run, so the shares below cannot fail now and then.
  draws.set_seed(20261213);
  std::map<int, int> seen;
  const int n = 20000;
  for (int i = 0; i < n; ++i) ++seen[party_size_for(draws.random_float_range(0.0f, 100.0f), chances)];
  const double expected[5] = {0, 0.4, 0.3, 0.2, 0.1};
  // For 20000 draws the standard deviation of the largest share is about 0.0035, so 0.015 leaves
  // more than four of them.
  for (int size = 1; size <= 4; ++size) EXPECT_NEAR(seen[size] / double(n), expected[size], 0.015) << size;
}

// A task kind that does nothing: the leaving visitors' task as the count
// of leaving leaders sees it.
class QuietLeaveTask : public TaskType {
 public:
  QuietLeaveTask() : TaskType("quiet leave", 0) {}
  // None of these steps ends the task, so a visitor stays on it until the test moves it.
  void begin(Unit&) override {}
  void update(Unit&) override {}
  void step_done(Unit&, std::int16_t) override {}
  void end(Unit&) override {}
  bool applies_to(Unit&) override { return true; }
};

// Adds quiet tasks to the zoo of the base fixture, so that who is leaving depends on the calls of
// the test and not on what visitors do by themselves.
class LeavingLeaders : public VisitorTarget {
 protected:
  void SetUp() override {
    VisitorTarget::SetUp();
    // replace hands back the kind that was registered; it is kept to be registered again
    // afterwards.
    kept_leave = task_types.replace(UNIT_TASK_VISITOR_LEAVE_ZOO, std::make_unique<QuietLeaveTask>());
    kept_main = task_types.replace(UNIT_TASK_VISITOR_MAIN, std::make_unique<QuietLeaveTask>());
  }
  void TearDown() override {
    // The real kinds return before the base fixture lets the zoo and its visitors go.
    task_types.replace(UNIT_TASK_VISITOR_LEAVE_ZOO, std::move(kept_leave));
    task_types.replace(UNIT_TASK_VISITOR_MAIN, std::move(kept_main));
    VisitorTarget::TearDown();
  }
  std::unique_ptr<TaskType> kept_leave, kept_main;
};

// The leaders leaving are the zoo's own visitors on the leaving task; a
// follower leaving with its party does not count again.
TEST_F(LeavingLeaders, SurplusPartiesCountUnlessTheirLeadersAreLeaving) {
  zoo->party_count = 0;
  std::vector<UnitVisitor*> leaders;
  // Four parties with five visitors; the third party has the one follower.
  for (int size : {1, 1, 2, 1}) {
    // Answers the id of the party's leader, or 0 when no party came.
    const std::int16_t id = zoo->spawn_visitor_party(size);
    ASSERT_NE(id, 0);
    leaders.push_back(unit_array.get(id)->as_visitor());
  }
  ASSERT_EQ(zoo->visitor_count(), 5);
  const std::int16_t parties = zoo->party_count;
  ASSERT_EQ(parties, 4);
  zoo->target_num_visitor = 1;
  EXPECT_EQ(zoo->leaving_party_leaders(), 0);
  // Surplus parties less the leaders already leaving: (4 - 1) - 0 = 3.
  EXPECT_EQ(zoo->visitors_at_target(), 3);
  for (int i = 0; i < 3; ++i) leaders[i]->start_task(UNIT_TASK_VISITOR_LEAVE_ZOO, 0);
  // Visitors are numbered from 1. The follower is sent off too, to show that the count stays at 3
  // and does not become 4.
  for (std::int32_t i = 1; i <= zoo->visitor_count(); ++i)
    if (UnitVisitor* v = zoo->visitor(i); !v->is_party_leader()) v->start_task(UNIT_TASK_VISITOR_LEAVE_ZOO, 0);
  EXPECT_EQ(zoo->leaving_party_leaders(), 3);
  EXPECT_EQ(zoo->visitors_at_target(), 0) << "three parties over the target, their three leaders leaving";
  leaders[0]->start_task(UNIT_TASK_VISITOR_MAIN, 0);
  // One leader has turned back: 3 - 2 = 1.
  EXPECT_EQ(zoo->visitors_at_target(), 1);
  zoo->party_count = parties - 1;
  // Three parties are two over the target of 1, and two leaders are still leaving: 2 - 2 = 0.
  EXPECT_EQ(zoo->visitors_at_target(), 0) << "under the target nothing is surplus";
}

// The count is kept between questions: every way a leader starts or stops
// leaving, a party changes its leader, or a visitor comes or goes must be
// seen, or the visitors' rules would send too many or too few home.
TEST_F(LeavingLeaders, TheKeptCountFollowsEveryChangeOfALeaderOrItsTask) {
  zoo->party_count = 0;
  const std::int16_t solo = zoo->spawn_visitor_party(1);
  const std::int16_t pair = zoo->spawn_visitor_party(2);
  ASSERT_NE(solo, 0);
  ASSERT_NE(pair, 0);
  UnitVisitor* alone = unit_array.get(solo)->as_visitor();
  UnitVisitor* leader = unit_array.get(pair)->as_visitor();
  // The spawn call names just the leader, so the follower is found as the one visitor who is
  // neither of the two known.
  UnitVisitor* follower = nullptr;
  for (std::int32_t i = 1; i <= zoo->visitor_count(); ++i)
    if (UnitVisitor* v = zoo->visitor(i); v != alone && v != leader) follower = v;
  ASSERT_NE(follower, nullptr);
  // Asking before the first change gets a count worked out, so each step below would show one that
  // was not brought up to date.
  EXPECT_EQ(zoo->leaving_party_leaders(), 0);

  alone->start_task(UNIT_TASK_VISITOR_LEAVE_ZOO, 0);
  EXPECT_EQ(zoo->leaving_party_leaders(), 1) << "started";
  alone->finish_task(1);
  EXPECT_EQ(zoo->leaving_party_leaders(), 0) << "finished";
  alone->start_task(UNIT_TASK_VISITOR_LEAVE_ZOO, 0);
  EXPECT_EQ(zoo->leaving_party_leaders(), 1);
  alone->suspend_task();
  EXPECT_EQ(zoo->leaving_party_leaders(), 0) << "suspended";
  alone->resume_task();
  EXPECT_EQ(zoo->leaving_party_leaders(), 1) << "resumed";
  alone->cancel_all(0);
  EXPECT_EQ(zoo->leaving_party_leaders(), 0) << "cancelled";

  follower->start_task(UNIT_TASK_VISITOR_LEAVE_ZOO, 0);
  EXPECT_EQ(zoo->leaving_party_leaders(), 0) << "a follower is no leader";
  // The follower is already on the leaving task, so the count must rise by the change of leader
  // alone, with no task started.
  leader->release();
  EXPECT_EQ(zoo->leaving_party_leaders(), 1) << "its leader gone, the follower leads itself";

  // The released leader is now a party of its own and counts beside the former follower.
  leader->start_task(UNIT_TASK_VISITOR_LEAVE_ZOO, 0);
  EXPECT_EQ(zoo->leaving_party_leaders(), 2);
  zoo->unregister_unit(*leader);
  EXPECT_EQ(zoo->leaving_party_leaders(), 1) << "a visitor out of the zoo's list";
  zoo->register_unit(leader->id);
  EXPECT_EQ(zoo->leaving_party_leaders(), 2) << "filed back in";
  zoo->unregister_unit(*leader);
  // The task changes while the visitor is out of the list, so filing it in again must go by its
  // task of that moment, not by what counted before.
  leader->start_task(UNIT_TASK_VISITOR_MAIN, 0);
  zoo->register_unit(leader->id);
  EXPECT_EQ(zoo->leaving_party_leaders(), 1) << "filed in after it stopped leaving";
  leader->start_task(UNIT_TASK_VISITOR_LEAVE_ZOO, 0);
  // Taken out of the list before its slot is removed; the follower is removed while still listed,
  // so both ways out are covered.
  zoo->unregister_unit(*leader);
  unit_array.remove(leader->id);
  unit_array.remove(follower->id);
  EXPECT_EQ(zoo->leaving_party_leaders(), 0) << "a visitor let go";
}

// A zoo let go takes its kept count with it: a new zoo, even one at the old
// one's address, counts its own visitors.
TEST_F(LeavingLeaders, NoKeptCountOutlivesItsZoo) {
  zoo->party_count = 0;
  const std::int16_t id = zoo->spawn_visitor_party(1);
  ASSERT_NE(id, 0);
  unit_array.get(id)->start_task(UNIT_TASK_VISITOR_LEAVE_ZOO, 0);
  // Makes the zoo hold a count of 1, which would show up below if it outlived the release.
  ASSERT_EQ(zoo->leaving_party_leaders(), 1);
  zoo->release();
  EXPECT_EQ(zoo->leaving_party_leaders(), 0) << "its visitors went with the map";
  // Sets up the same object again, so the address is sure to be the old one.
  ASSERT_TRUE(zoo->init(nullptr, 1, 40, 40));
  zoo->party_count = 0;
  const std::int16_t other = zoo->spawn_visitor_party(1);
  ASSERT_NE(other, 0);
  EXPECT_EQ(zoo->leaving_party_leaders(), 0) << "a new visitor of the same id is not leaving";
  unit_array.get(other)->start_task(UNIT_TASK_VISITOR_LEAVE_ZOO, 0);
  EXPECT_EQ(zoo->leaving_party_leaders(), 1);
}
}  // namespace
