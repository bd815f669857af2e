// The group's credit line, loans and interest, its firm list and the
// averages of its firms' ratings.
#include <gtest/gtest.h>

#include "game/flow/firm_array.h"
#include "game/flow/money_limits.h"
#include "tests/game/flow/economy_fixture.h"

namespace {

using GroupLoans = EconomyFixture;

TEST_F(GroupLoans, TheCreditLineFollowsTheNetValueLessTheLoan) {
  group_constants = {0.0f, 2.0f};
  set_cash(100.0f);
  group->add_to_balance(ACCOUNT_ASSETS, 50.0f);
  EXPECT_FLOAT_EQ(group->credit_limit(), 300.0f);
  EXPECT_FLOAT_EQ(group->borrow(1000.0f), 300.0f) << "cut to the limit";
  EXPECT_FLOAT_EQ(group->loan(), 300.0f);
  EXPECT_FLOAT_EQ(group->cash(), 400.0f);
  EXPECT_FLOAT_EQ(group->series_value(GROUP_SERIES_LOAN, 0), 300.0f);
  EXPECT_EQ(group->credit_limit(), 0.0f);  // max(0, max(0, 450 - 300) x 2 - 300)
  EXPECT_EQ(group->borrow(10.0f), 0.0f);
  EXPECT_EQ(group->borrow(-5.0f), 0.0f);
}

TEST_F(GroupLoans, RepayingIsCutToTheCashThenToTheLoan) {
  struct Case {
    float cash, loan, asked, repaid;
  } cases[] = {
      {200, 300, 500, 200}, {200, 100, 500, 100}, {200, 0, 50, 0}, {0, 100, 50, 0}, {200, 100, -1, 0}};
  for (const Case& c : cases) {
    set_cash(c.cash);
    group->add_to_balance(ACCOUNT_LOAN, c.loan - group->loan());
    EXPECT_FLOAT_EQ(group->repay(c.asked), c.repaid) << c.cash << " " << c.loan << " " << c.asked;
    EXPECT_FLOAT_EQ(group->cash(), c.cash - c.repaid);
    EXPECT_FLOAT_EQ(group->loan(), c.loan - c.repaid);
  }
}

TEST_F(GroupLoans, AMonthOfHalfHoursAccruesOneMonthsInterestBookedAfterTheRoll) {
  info_constants.gm_gd = 1;
  group->add_to_balance(ACCOUNT_LOAN, 1000.0f);
  for (int h = 0; h < 48; ++h) group->accrue_interest();
  EXPECT_NEAR(group->interest_accrued(), 1000.0f * 12.0f / 1200.0f, 1e-4);
  group->end_of_month();
  EXPECT_NEAR(group->month_value(MONEY_OTHER), 10.0f, 1e-4) << "it counts in the next month";
  EXPECT_EQ(group->last_month_value(MONEY_OTHER), 0.0f);
  EXPECT_EQ(group->interest_accrued(), 0.0f);
}

TEST_F(GroupLoans, WithoutALoanNoInterestIsBooked) {
  for (int h = 0; h < 48; ++h) group->accrue_interest();
  group->end_of_month();
  EXPECT_EQ(group->month_value(MONEY_OTHER), 0.0f);
  EXPECT_EQ(group->month_expense_total(), 0.0f);
}

TEST_F(GroupLoans, TheStartingCashCountsInTheHistories) {
  Group* other = group_array.get(group_array.create_group(500.0f));
  EXPECT_FLOAT_EQ(other->cash(), 500.0f);
  EXPECT_FLOAT_EQ(other->cash_value(0), 500.0f);
  EXPECT_FLOAT_EQ(other->series_value(FIRM_SERIES_NET_WORTH, 0), 500.0f);
  EXPECT_EQ(other->auto_toys, 0);
}

// The accounts are held within what saved games accept: a booking past
// the limit moves them to it, and the histories follow what they moved.
// The firm's accounts likewise.
TEST_F(GroupLoans, TheAccountsAreHeldWithinTheLimitSavesAccept) {
  set_cash(0.5f * ACCOUNT_LIMIT);
  const float worth = group->series_value(FIRM_SERIES_NET_WORTH, 0), cash = group->cash_value(0);
  group->add_to_balance(ACCOUNT_CASH, ACCOUNT_LIMIT);
  EXPECT_EQ(group->cash(), ACCOUNT_LIMIT);
  EXPECT_FLOAT_EQ(group->series_value(FIRM_SERIES_NET_WORTH, 0) - worth, 0.5f * ACCOUNT_LIMIT);
  EXPECT_FLOAT_EQ(group->cash_value(0) - cash, 0.5f * ACCOUNT_LIMIT);
  group->add_expense(MONEY_OTHER, 3.0f * ACCOUNT_LIMIT);
  EXPECT_EQ(group->cash(), -ACCOUNT_LIMIT);
  group->add_to_balance(ACCOUNT_LOAN, 1.0e30f);
  EXPECT_EQ(group->loan(), ACCOUNT_LIMIT);
  Firm& f = *firm;
  f.add_to_balance(ACCOUNT_ASSETS, -1.0e30f);
  EXPECT_EQ(f.balance(ACCOUNT_ASSETS), -ACCOUNT_LIMIT);
}

TEST_F(GroupLoans, TwoFirmsAt40And60GiveTheGroup50) {
  Zoo* second = zoo_array.add_zoo(nullptr, group->id(), 16, 16, false);
  ASSERT_NE(second, nullptr);
  ASSERT_EQ(group->firm_count(), 2);
  EXPECT_EQ(group->firm(2), second->firm());
  firm->store_rating(FIRM_SERIES_ZOO_RATING, 40.0f);
  second->firm()->store_rating(FIRM_SERIES_ZOO_RATING, 60.0f);
  EXPECT_FLOAT_EQ(group->series_value(FIRM_SERIES_ZOO_RATING, 0), 50.0f);
  // A removed firm leaves the group's list.
  firm_array.remove(second->firm_id);
  EXPECT_EQ(group->firm_count(), 1);
  EXPECT_EQ(group->firm(1), firm);
}

}  // namespace
