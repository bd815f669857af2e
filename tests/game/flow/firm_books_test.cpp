// The firm's and group's bookings, month and year ends and histories.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/units/unit_constants.h"
#include "game/data/economy_constants.h"
#include "game/flow/booking.h"
#include "tests/game/flow/economy_fixture.h"

namespace {

// Adds byte images of the saved firm and group to the economy fixture, so that a test can compare
// their whole saved state instead of picked values.
class Books : public EconomyFixture {
 protected:
  std::vector<std::uint8_t> firm_image() const { return saved_bytes(*firm); }
  std::vector<std::uint8_t> group_image() const { return saved_bytes(*group); }
};

// Both images are taken after real bookings, so a zero booking that reset or recomputed a stored
// figure would show as a changed byte.
TEST_F(Books, ABookingOfZeroChangesNothing) {
  book_in_firm_and_group(firm, group, [](auto& books) {
    books.add_income(MONEY_INCOME, 100.0f);
    books.add_expense(MONEY_OTHER, 30.0f);
  });
  const auto firm_before = firm_image(), group_before = group_image();
  book_in_firm_and_group(firm, group, [](auto& books) {
    // The loop runs through the whole category table because categories do not all book alike: a
    // write-off, for one, skips the month's figure.
    for (int c = 0; c < MONEY_CATEGORIES; ++c) {
      books.add_income(c, 0.0f);
      books.add_expense(c, 0.0f);
    }
    books.add_to_balance(ACCOUNT_CASH, 0.0f);
    books.move_balance(ACCOUNT_ASSETS, ACCOUNT_CASH, 0.0f);
  });
  EXPECT_EQ(firm_image(), firm_before);
  EXPECT_EQ(group_image(), group_before);
  // (100 - 30 + 0 + 30) / 100: the other costs do not lower the ratio.
  EXPECT_FLOAT_EQ(firm->series_value(FIRM_SERIES_PROFIT_RATIO, 0), 1.0f);
}

// With no income the ratio has nothing to divide by, so the result has to be exactly 0, not
// infinity or a NaN.
TEST_F(Books, AMonthWithoutIncomeHasProfitRatioZero) {
  book_in_firm_and_group(firm, group, [](auto& books) { books.add_expense(MONEY_UPKEEP, 50.0f); });
  EXPECT_EQ(firm->series_value(FIRM_SERIES_PROFIT_RATIO, 0), 0.0f);
  EXPECT_EQ(group->series_value(FIRM_SERIES_PROFIT_RATIO, 0), 0.0f);
  EXPECT_FLOAT_EQ(group->cash(), -50.0f) << "a booking is never refused for lack of money";
  // The same expense of 50 takes the group's cash to -50 but leaves the firm's cash balance at 0:
  // only the group pays from cash.
  EXPECT_FLOAT_EQ(firm->balance(ACCOUNT_CASH), 0.0f) << "the firm's accounts only move";
}

// A write-off of 70 lowers cash, the year and the series like other expenses, but is left out of
// the month's figures. Code that adds up month values therefore misses it, while code that reads
// the series includes it.
TEST_F(Books, AWriteOffReachesTheYearAndTheSeriesButNotThisMonth) {
  book_in_firm_and_group(firm, group, [](auto& books) { books.add_expense(MONEY_WRITE_OFF, 70.0f); });
  EXPECT_EQ(firm->month_value(MONEY_WRITE_OFF), 0.0f);
  EXPECT_EQ(group->month_value(MONEY_WRITE_OFF), 0.0f);
  EXPECT_FLOAT_EQ(firm->year_value(MONEY_WRITE_OFF), 70.0f);
  EXPECT_FLOAT_EQ(group->year_value(MONEY_WRITE_OFF), 70.0f);
  // Money series lie one after another from FIRM_SERIES_MONEY, so the category is the offset. The
  // series_sum call below takes the bare category instead.
  EXPECT_FLOAT_EQ(firm->series_value(FIRM_SERIES_MONEY + int{MONEY_WRITE_OFF}, 0), 70.0f);
  EXPECT_FLOAT_EQ(group->expense_value(0), 70.0f);
  EXPECT_FLOAT_EQ(group->net_income_value(0), -70.0f);
  EXPECT_FLOAT_EQ(group->cash(), -70.0f);
  // Closing the month must not bring the write-off into last month's figure, yet a sum over one
  // closed month still finds the 70 in the series.
  next_month_at(0.0f);
  EXPECT_EQ(firm->last_month_value(MONEY_WRITE_OFF), 0.0f);
  EXPECT_FLOAT_EQ(firm->series_sum(MONEY_WRITE_OFF, 1), 70.0f);
}

TEST_F(Books, ASaleBooksItsPriceAndGoodsCostInFirmAndGroup) {
  Item* shop = add(1, 4, 4);
  ASSERT_NE(shop, nullptr);
  // At this share a sale at 4 books 3 as goods cost, so 4 - 3 = 1 is both the group's cash and the
  // firm's margin on the goods.
  unit_constants.visitor.bgoods_share = 0.25f;
  EXPECT_FLOAT_EQ(sale_array.add(shop->item_id, 1, 0)->sell(), 4.0f);
  EXPECT_FLOAT_EQ(firm->month_income(), 4.0f);
  EXPECT_FLOAT_EQ(firm->month_value(MONEY_GOODS_COST), 3.0f);
  EXPECT_FLOAT_EQ(group->month_income(), 4.0f);
  EXPECT_FLOAT_EQ(group->month_value(MONEY_GOODS_COST), 3.0f);
  EXPECT_FLOAT_EQ(group->cash(), 1.0f);
  EXPECT_EQ(firm->counts.goods_sold(1, 0), 1);
  EXPECT_FLOAT_EQ(firm->counts.goods_revenue(1, false), 4.0f);
  EXPECT_FLOAT_EQ(firm->counts.goods_margin(1, false), 1.0f);
  EXPECT_EQ(group->counts.goods_sold(1, 0), 1);
  // Goods beyond the table are not counted, whatever the caller passes.
  firm->count_goods_sale(3, 1.0f, 1.0f);
  firm->count_goods_sale(-1, 1.0f, 1.0f);
  EXPECT_EQ(firm->counts.goods_sold(3, 0), 0);
}

TEST_F(Books, SpeciesNumbersOutsideTheTablesAreRefused) {
  // The values are the number just below the table, the first one past its end, and 300, which
  // does not fit in a byte: cut to eight bits it would become 44. The reads must refuse these
  // numbers as well as the counts.
  for (const std::int16_t s : {std::int16_t(-1), std::int16_t(SPECIES_TABLE_SIZE), std::int16_t(300)}) {
    firm->counts.count_birth(s);
    firm->counts.count_animal_sale(s, false, 10.0f);
    group->counts.count_animal_sale(s, true, 10.0f);
    EXPECT_EQ(firm->counts.births(s), 0);
    EXPECT_EQ(group->counts.animals_sold(s, true), 0);
  }
  // A number inside the table still counts, so the zeros above come from the range check and not
  // from a counter that never moves.
  firm->counts.count_birth(41);
  EXPECT_EQ(firm->counts.births(41), 1);
}

// At a month end a level such as a rating or the cash is copied into the new month, while a flow
// such as income starts again at 0. The value just closed moves to offset -1 in both cases.
TEST_F(Books, TheMonthEndRollsLevelSeriesOnAndFlowSeriesFromZero) {
  firm->store_rating(FIRM_SERIES_HAPPINESS, 40.0f);
  book_in_firm_and_group(firm, group, [](auto& books) {
    books.add_income(MONEY_INCOME, 10.0f);
    books.add_to_balance(ACCOUNT_ASSETS, 25.0f);
  });
  // Three visitors at a fee of 5 give the 15 of admissions revenue expected below. The running
  // total of 3 visitors outlives the month end.
  firm->count_admissions(5.0f, 3);
  next_month_at(0.0f);
  // Offsets count back from this month, which is element 119: -1 is element 118 and -119 is
  // element 0.
  EXPECT_FLOAT_EQ(firm->series_value(FIRM_SERIES_HAPPINESS, -1), 40.0f) << "element 118 is last month";
  EXPECT_FLOAT_EQ(firm->series_value(FIRM_SERIES_HAPPINESS, 0), 40.0f) << "a level carries";
  EXPECT_FLOAT_EQ(group->series_value(FIRM_SERIES_HAPPINESS, 0), 40.0f) << "the group's average carries";
  // Net worth is 25 and not 35: the income of 10 goes to the group's cash and does not raise the
  // firm's balances.
  EXPECT_FLOAT_EQ(firm->series_value(FIRM_SERIES_NET_WORTH, 0), 25.0f);
  EXPECT_FLOAT_EQ(group->cash_value(0), 10.0f);
  EXPECT_FLOAT_EQ(firm->income_value(-1), 10.0f);
  EXPECT_EQ(firm->income_value(0), 0.0f) << "a flow starts at 0";
  EXPECT_EQ(firm->series_value(FIRM_SERIES_MONEY, 0), 0.0f);
  EXPECT_EQ(group->income_value(0), 0.0f);
  EXPECT_FLOAT_EQ(firm->last_month_income(), 10.0f);
  EXPECT_EQ(firm->month_income(), 0.0f);
  EXPECT_FLOAT_EQ(firm->counts.admissions_revenue(-1), 15.0f);
  EXPECT_FLOAT_EQ(firm->counts.visitors_admitted(-1), 3.0f);
  EXPECT_EQ(firm->counts.visitors_admitted(0), 0.0f);
  EXPECT_EQ(firm->counts.admitted_total(), 3);
}

// A history holds 120 months. After 119 month ends the first month sits in the oldest place,
// offset -119, and one more pushes it out.
TEST_F(Books, AfterAHundredAndTwentyMonthEndsTheFirstMonthIsGone) {
  firm->add_income(MONEY_INCOME, 5.0f);
  firm->count_goods_sale(2, 1.0f, 0.5f);
  for (int m = 0; m < 119; ++m) firm->end_of_month();
  EXPECT_FLOAT_EQ(firm->income_value(-119), 5.0f);
  EXPECT_EQ(firm->counts.goods_sold(2, -119), 1);
  firm->end_of_month();
  // Every offset is checked, because a history that wrapped round instead of shifting would bring
  // the old 5 back at another place.
  for (int k = -119; k <= 0; ++k) {
    EXPECT_EQ(firm->income_value(k), 0.0f) << k;
    EXPECT_EQ(firm->counts.goods_sold(2, k), 0) << k;
  }
}

TEST_F(Books, AdvertisingCountsInTheFirmsNewMonthAndTheGroupsClosingMonth) {
  set_cash(1000.0f);
  *firm->advertising_budget(1) = 24.0f;  // one a game hour
  // Each hour spends a twenty-fourth of the budget, 24 / 24 = 1, so three hours cost 3. The cash
  // set above matters: an hour the group cannot pay for spends nothing.
  for (int h = 0; h < 3; ++h) firm->hourly_update();
  EXPECT_FLOAT_EQ(firm->advertising_cost(), 3.0f);
  // The sum paid is booked only here. The firm shows it in its new month and the group in the
  // month just closed, so for this category the two books are one month apart. The running cost
  // then restarts at 0, or the next month end would book it again.
  next_month_at(0.0f);
  EXPECT_FLOAT_EQ(firm->month_value(MONEY_ADVERTISING), 3.0f);
  EXPECT_EQ(firm->last_month_value(MONEY_ADVERTISING), 0.0f);
  EXPECT_FLOAT_EQ(group->last_month_value(MONEY_ADVERTISING), 3.0f);
  EXPECT_EQ(group->month_value(MONEY_ADVERTISING), 0.0f);
  EXPECT_EQ(firm->advertising_cost(), 0.0f);
}

TEST_F(Books, ItemUpkeepCountsInTheClosingMonthOfBoth) {
  // The economy constants are global, so the whole set is kept and put back at the end of the
  // test.
  const EconomyConstants saved = economy;
  economy.item_upkeep = 0.05f;
  item_res.types[1].flags |= ITEM_TYPE_PLAYER_ADD;  // owes upkeep at its price
  ASSERT_NE(add(1, 2, 2), nullptr);
  ASSERT_NE(add(1, 6, 6), nullptr);
  EXPECT_FLOAT_EQ(firm->item_upkeep(), 2 * 100.0f * 0.05f);
  // The firm's month is ended before the group's. Unlike advertising, the upkeep of 10 has to
  // appear in the month that each of them has just closed.
  firm->end_of_month();
  group->end_of_month();
  EXPECT_FLOAT_EQ(firm->last_month_value(MONEY_UPKEEP), 10.0f);
  EXPECT_FLOAT_EQ(group->last_month_value(MONEY_UPKEEP), 10.0f);
  EXPECT_FLOAT_EQ(group->cash(), -10.0f);
  economy = saved;
}

// The year end moves the year's figures to last year and clears them, and leaves the monthly books
// alone. Firm and group are closed by separate calls, so ending one does not end the other.
TEST_F(Books, TheYearEndClosesTheYearByCategory) {
  book_in_firm_and_group(firm, group, [](auto& books) { books.add_expense(MONEY_SALARIES, 12.0f); });
  firm->end_of_year();
  group->end_of_year();
  EXPECT_FLOAT_EQ(firm->last_year_value(MONEY_SALARIES), 12.0f);
  EXPECT_FLOAT_EQ(group->last_year_expense_total(), 12.0f);
  EXPECT_EQ(firm->year_expense_total(), 0.0f);
  EXPECT_FLOAT_EQ(firm->month_value(MONEY_SALARIES), 12.0f) << "the months are not touched";
}

TEST_F(Books, BlendedValuesMoveFromLastMonthToThisMonth) {
  firm->add_income(MONEY_INCOME, 100.0f);
  // Minute 720 is half of the 1440 in a month, but in the first month there is no earlier one to
  // blend with, so the full 100 counts.
  calendar.minutes = 720.0f;
  EXPECT_FLOAT_EQ(firm->blended_month_income(), 100.0f) << "in the first month, this month's";
  next_month_at(0.0f);
  firm->add_income(MONEY_INCOME, 300.0f);
  EXPECT_FLOAT_EQ(firm->blended_month_income(), 100.0f) << "at minute 0, last month's";
  calendar.minutes = 720.0f;
  // Half of last month and half of this one: 100 x 0.5 + 300 x 0.5 = 200.
  EXPECT_FLOAT_EQ(firm->blended_month_income(), 200.0f);
  calendar.minutes = Calendar::MONTH_MINUTES;
  EXPECT_FLOAT_EQ(firm->blended_month_income(), 300.0f) << "at minute 1440, this month's";
  EXPECT_EQ(firm->series_sum(MONEY_INCOME, 0), 0.0f) << "a sum over no months";
  EXPECT_FLOAT_EQ(firm->series_sum(MONEY_INCOME, 1), 100.0f);
  // The income was added to the firm alone, not through the joint booking helper, so the group's
  // sum stays 0.
  EXPECT_FLOAT_EQ(group->series_sum(MONEY_INCOME, 12), 0.0f);
}

// The four expected categories give 1 + 2 + 4 + 8 = 15 and the advertising already run up adds 48
// / 24 = 2, which makes 17. Research of 100 is large enough to stand out if it were included.
TEST_F(Books, ExpectedCostsAddTheMonthsCostsAndWhatTheMonthEndWillBook) {
  book_in_firm_and_group(firm, group, [](auto& books) {
    books.add_expense(MONEY_GOODS_COST, 1.0f);
    books.add_expense(MONEY_TRAINING, 2.0f);
    books.add_expense(MONEY_BUILDING, 4.0f);
    books.add_expense(MONEY_OTHER, 8.0f);
    books.add_expense(MONEY_RESEARCH, 100.0f);  // not expected again
  });
  // Cash is set after the bookings because they have left it negative, and the hour's advertising
  // would then go unpaid and be missing from the expected costs.
  set_cash(1000.0f);
  *firm->advertising_budget(2) = 48.0f;
  firm->hourly_update();
  EXPECT_FLOAT_EQ(firm->expected_month_costs(), 1.0f + 2.0f + 4.0f + 8.0f + 2.0f);
  EXPECT_FLOAT_EQ(group->expected_month_costs(), firm->expected_month_costs());
}

}  // namespace
