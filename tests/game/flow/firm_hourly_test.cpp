// The firm's hour: advertising and awareness, opinions and the visitors'
// satisfaction.
#include <gtest/gtest.h>

#include "game/people/unit_visitor.h"
#include "game/people/visitor_opinion.h"
#include "tests/game/flow/economy_fixture.h"

namespace {

// Adds a helper that voices opinions. They live in a global array and so outlast a test unless
// they are released.
class Hourly : public EconomyFixture {
 protected:
  // The opinions go first, while the zoo and firm of the base fixture still stand.
  void TearDown() override {
    opinion_array.release();
    EconomyFixture::TearDown();
  }
  // A voiced opinion of this firm held by the visitor (unit id; 0 none),
  // formed on the day at minute 100; its id.
  std::int16_t voiced(std::int16_t visitor, std::int32_t date) {
    // The order matters: the opinion's id is read only after the array has taken it in, and the
    // firm is given that id, not the pointer.
    auto* o = new VisitorOpinion;
    o->visitor = visitor;
    o->firm = firm->id();
    o->date = date;
    o->time = 100.0f;
    opinion_array.add(o);
    firm->add_opinion(o->id);
    return o->id;
  }
};

TEST_F(Hourly, AdvertisingRaisesAwarenessOnlyInHoursTheGroupPays) {
  // With this decay, the first hour would give 0 - 0.05, so the expected 0 also shows that
  // awareness stops at zero.
  firm_constants.awareness_decay = 0.05f;
  *firm->advertising_budget(2) = 240.0f;  // budget / daily costs = 1: gain 2, cap 100, 10 an hour
  firm->hourly_update();
  EXPECT_EQ(firm->raw_awareness(), 0.0f) << "cash 0 is below the hour's cost: only the decay";
  EXPECT_EQ(firm->advertising_cost(), 0.0f);
  EXPECT_EQ(group->cash(), 0.0f) << "the month end books what was paid, nothing here";

  // Cash of exactly 10 is enough for an hour costing 240 / 24 = 10: the group pays when cash
  // equals the cost.
  set_cash(10.0f);
  firm->hourly_update();
  EXPECT_FLOAT_EQ(firm->raw_awareness(), 2.0f - 0.05f);
  EXPECT_FLOAT_EQ(firm->awareness(), (2.0f - 0.05f) * firm_constants.awareness_factor);
  EXPECT_FLOAT_EQ(firm->advertising_cost(), 10.0f);

  *firm->advertising_budget(2) = 0.0f;
  // Without a budget awareness does not fade from 1.95 by one decay step; the cap of 0 cuts it off
  // at once.
  firm->hourly_update();
  EXPECT_EQ(firm->raw_awareness(), 0.0f) << "no budget: the cap is 0";
  EXPECT_EQ(firm->advertising_budget(3), nullptr);
}

TEST_F(Hourly, MediaCostingNothingGiveNoGainAndNoCap) {
  // The one medium in this table costs 0. Budget divided by cost would be a division by zero, so
  // such a medium must be left out of both gain and cap.
  TableImage free_media("NAME:C:32,COST:N:10.2\nWord of mouth,0.00\n");
  media_res.load(free_media.table);
  set_cash(1000.0f);
  *firm->advertising_budget(1) = 50.0f;
  firm->hourly_update();
  EXPECT_EQ(firm->raw_awareness(), 0.0f);
  EXPECT_FLOAT_EQ(firm->advertising_cost(), 50.0f / 24.0f) << "the budget is still spent";
}

// The first hour drops the opinion without a visitor and the id that matches nothing, and keeps
// the other two. A dropped opinion also leaves the global array, so no id held elsewhere finds it
// again.
TEST_F(Hourly, AnOpinionLivesOneGameMonth) {
  calendar.minutes = 100.0f;
  const std::int16_t held = voiced(3, calendar.date);
  const std::int16_t left = voiced(0, calendar.date);  // its visitor went home
  const std::int16_t undated = voiced(4, 0);
  firm->add_opinion(99);  // no such opinion: dropped
  firm->hourly_update();
  EXPECT_EQ(firm->opinion_count(), 2);
  EXPECT_EQ(opinion_array.get(left), nullptr);

  // The opinion was formed at minute 100, so minute 99 of the next month is one minute short of
  // its full age and minute 100 reaches it. The opinion with date 0 does not age and stays.
  next_month_at(99.0f);
  firm->hourly_update();
  EXPECT_EQ(firm->opinion_count(), 2);
  calendar.minutes = 100.0f;
  firm->hourly_update();
  ASSERT_EQ(firm->opinion_count(), 1);
  EXPECT_EQ(firm->opinion(1), undated);
  EXPECT_EQ(opinion_array.get(held), nullptr);
}

TEST_F(Hourly, TheOpinionLevelDecaysToZero) {
  // The level starts at 0, so a fall of 1.5 would make it negative without the lower limit.
  firm_constants.opinion_decay = 1.5f;
  firm->hourly_update();
  EXPECT_EQ(firm->opinion_level(), 0.0f);
}

TEST_F(Hourly, VisitorSatisfactionTendsToThePresentAndLeavingVisitors) {
  // A tendency of 0.5 moves the rating half of the way to its target each hour: from 0 towards 80
  // gives 40, then from 40 towards 50 gives 45.
  firm_constants.satisfaction_tendency = 0.5f;
  firm_constants.leaving_weight = 1.0f;
  firm_constants.leaving_visitor_share = 1.0f;
  auto* v = add_unit<UnitVisitor>(3, 3, ZOO_LIST_VISITORS);
  const float saved_most = unit_constants.visitor.maxexp;
  // With the maximum at 100, experience points read directly as a percentage.
  unit_constants.visitor.maxexp = 100.0f;
  v->exp_point = 80.0f;  // satisfaction 80
  firm->hourly_update();
  EXPECT_FLOAT_EQ(firm->visitor_satisfaction(), 40.0f);
  EXPECT_FLOAT_EQ(firm->series_value(FIRM_SERIES_VISITOR_SATISFACTION, 0), 40.0f);
  EXPECT_FLOAT_EQ(group->series_value(FIRM_SERIES_VISITOR_SATISFACTION, 0), 40.0f);
  firm->add_leaving_visitor(20.0f);  // target (1 x 20 x 1 + 80) / (1 + 1) = 50
  firm->hourly_update();
  unit_constants.visitor.maxexp = saved_most;
  EXPECT_FLOAT_EQ(firm->visitor_satisfaction(), 45.0f);
}

}  // namespace
