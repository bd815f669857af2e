// The firm's hour: advertising and awareness, opinions and the visitors'
// satisfaction.
#include <gtest/gtest.h>

#include <map>

#include "game/people/unit_visitor.h"
#include "tests/game/flow/economy_fixture.h"

namespace {

// Opinions by number, with when they were formed.
struct Opinions : FirmHooks {
  OpinionStamp opinion(std::int16_t number) override {
    return stamps.count(number) ? stamps[number] : OpinionStamp{};
  }
  void destroy_opinion(std::int16_t number) override { stamps.erase(number); }
  std::map<std::int16_t, OpinionStamp> stamps;
};

class Hourly : public EconomyFixture {
 protected:
  void SetUp() override {
    EconomyFixture::SetUp();
    set_firm_hooks(&opinions);
  }
  Opinions opinions;
};

TEST_F(Hourly, AdvertisingRaisesAwarenessOnlyInHoursTheGroupPays) {
  firm_constants.awareness_decay = 0.05f;
  *firm->advertising_budget(2) = 240.0f;  // budget / daily costs = 1: gain 2, cap 100, 10 an hour
  firm->hourly_update();
  EXPECT_EQ(firm->raw_awareness(), 0.0f) << "cash 0 is below the hour's cost: only the decay";
  EXPECT_EQ(firm->advertising_cost(), 0.0f);
  EXPECT_EQ(group->cash(), 0.0f) << "the month end books what was paid, nothing here";

  set_cash(10.0f);
  firm->hourly_update();
  EXPECT_FLOAT_EQ(firm->raw_awareness(), 2.0f - 0.05f);
  EXPECT_FLOAT_EQ(firm->awareness(), (2.0f - 0.05f) * firm_constants.awareness_factor);
  EXPECT_FLOAT_EQ(firm->advertising_cost(), 10.0f);

  *firm->advertising_budget(2) = 0.0f;
  firm->hourly_update();
  EXPECT_EQ(firm->raw_awareness(), 0.0f) << "no budget: the cap is 0";
  EXPECT_EQ(firm->advertising_budget(3), nullptr);
}

TEST_F(Hourly, MediaCostingNothingGiveNoGainAndNoCap) {
  TableImage free_media("NAME:C:32,COST:N:10.2\nWord of mouth,0.00\n");
  media_res.load(free_media.table);
  set_cash(1000.0f);
  *firm->advertising_budget(1) = 50.0f;
  firm->hourly_update();
  EXPECT_EQ(firm->raw_awareness(), 0.0f);
  EXPECT_FLOAT_EQ(firm->advertising_cost(), 50.0f / 24.0f) << "the budget is still spent";
}

TEST_F(Hourly, AnOpinionLivesOneGameMonth) {
  calendar.minutes = 100.0f;
  opinions.stamps[5] = {3, calendar.year, calendar.month, 100.0f};
  opinions.stamps[6] = {0, calendar.year, calendar.month, 100.0f};  // its visitor went home
  opinions.stamps[7] = {4, 0, 0, 0.0f};                             // undated
  for (const std::int16_t n : {5, 6, 7}) firm->add_opinion(n);
  firm->hourly_update();
  EXPECT_EQ(firm->opinion_count(), 2);
  EXPECT_EQ(opinions.stamps.count(6), 0u);

  next_month_at(99.0f);
  firm->hourly_update();
  EXPECT_EQ(firm->opinion_count(), 2);
  calendar.minutes = 100.0f;
  firm->hourly_update();
  ASSERT_EQ(firm->opinion_count(), 1);
  EXPECT_EQ(firm->opinion(1), 7);
  EXPECT_EQ(opinions.stamps.count(5), 0u);
}

TEST_F(Hourly, TheOpinionLevelDecaysToZero) {
  firm_constants.opinion_decay = 1.5f;
  firm->hourly_update();
  EXPECT_EQ(firm->opinion_level(), 0.0f);
}

TEST_F(Hourly, VisitorSatisfactionTendsToThePresentAndLeavingVisitors) {
  firm_constants.satisfaction_tendency = 0.5f;
  firm_constants.leaving_weight = 1.0f;
  firm_constants.leaving_visitor_share = 1.0f;
  auto* v = add_unit<UnitVisitor>(3, 3, ZOO_LIST_VISITORS);
  const float saved_most = unit_constants.visitor.maxexp;
  unit_constants.visitor.maxexp = 100.0f;
  v->exp_point = 80.0f;  // satisfaction 80
  firm->hourly_update();
  unit_constants.visitor.maxexp = saved_most;
  EXPECT_FLOAT_EQ(firm->visitor_satisfaction(), 40.0f);
  EXPECT_FLOAT_EQ(firm->series_value(FIRM_SERIES_VISITOR_SATISFACTION, 0), 40.0f);
  EXPECT_FLOAT_EQ(group->series_value(FIRM_SERIES_VISITOR_SATISFACTION, 0), 40.0f);
  firm->add_leaving_visitor(20.0f);  // target (1 x 20 x 1 + 80) / (1 + 1) = 50
  firm->hourly_update();
  EXPECT_FLOAT_EQ(firm->visitor_satisfaction(), 45.0f);
}

}  // namespace
