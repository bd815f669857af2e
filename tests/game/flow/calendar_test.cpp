// The calendar: marks fire once per update, the month rolls with its
// remainder, the year ends after the month, the loan rate stays in bounds.
#include "game/flow/calendar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/byte_order.h"
#include "engine/core/dates.h"
#include "engine/core/util.h"
#include "game/flow/game.h"
#include "game/flow/group_array.h"
#include "game/flow/scenario_res.h"
#include "game/flow/player_profile.h"
#include "game/messages/message_timer.h"
#include "game/screens/main_menu.h"
#include "game/screens/report/end_of_month_report.h"
#include "game/screens/scenario_panel.h"
#include "game/screens/photo/photo_collection.h"
#include "game/units/unit_array.h"
#include "tests/support/bare_unit.h"

namespace {

struct CountingUnit : BareUnit {
  int upkeep = 0, roles = 0, extras = 0;
  void update_upkeep() override { ++upkeep; }
  void process_role() override { ++roles; }
  void process_extra() override { ++extras; }
};

// Scenario 7's one goal asks the game's photos, which hold its subject: the
// goal check wins the game and opens the scenario screen on its splash.
int goal_wins() { return game.result == 1 && scenario_panel.is_open() && scenario_panel.page == ScenarioPanel::SPLASH; }

class CalendarTest : public ::testing::Test {
 protected:
  // The shared generator is left as it was found: other tests draw from it.
  void SetUp() override {
    saved_seed = util.get_seed();
    saved_info = info_constants;
    info_constants = {8.0f, 3.0f, 1.0f, 1};  // one game minute per game millisecond
    ASSERT_EQ(end_of_month_report.init(), 1);
    Photo elephant;
    elephant.subjects = 1;
    current_photo_collection.photos.add(&elephant);
    saved_results = player_profile.results;
    saved_finished = player_profile.finished_count;
    std::string error;
    scenario_res.release();
    scenario_res.add_script("SCENARIO7", "GOAL_STR g\nGOAL_IS_YES_OR_NO Y\nGOAL_VALUE has_photo(1)\nGOAL_TYPE MAIN\n",
                            error);
    game.kind = GAME_KIND_SCENARIO;
    game.scenario_number = 7;
    game.result = 0;
    game.time_limit_months = Game::NO_TIME_LIMIT;
    calendar.set_date(2004, 4, 1);
    calendar.loan_rate = 12.0f;
    message_timer = MessageTimer{};
    // A group with a loan shows the half hours (interest) and the month and
    // year ends (its rolls).
    group = group_array.get(group_array.create_group(0.0f));
    group->add_to_balance(ACCOUNT_LOAN, 1000.0f);
  }
  // Interest of one half hour at 12 % a year on 1000.
  static constexpr float HALF_HOUR_INTEREST = 1000.0f * 12.0f / 1200.0f / 48.0f;
  int half_hours() const {
    return static_cast<int>(std::lround(group->interest_accrued() / HALF_HOUR_INTEREST));
  }
  // Month ends since `mark` was booked as income: the months it moved back.
  int month_ends_since_mark() const {
    for (int k = 0; k >= -CURRENT_MONTH; --k)
      if (group->income_value(k) == 1.0f) return -k;
    return -1;
  }
  void TearDown() override {
    // Shut without its closing steps: no automatic save from these tests.
    end_of_month_report.Panel::hide();
    end_of_month_report.slide_state = 0;
    end_of_month_report.report_kind = 0;
    end_of_month_report.deinit();
    scenario_panel.hide();
    current_photo_collection.clear();
    player_profile.results = saved_results;
    player_profile.finished_count = saved_finished;
    scenario_res.release();
    game.kind = GAME_KIND_FREE;
    game.scenario_number = 0;
    game.result = 0;
    info_constants = saved_info;
    unit_array.release_all();
    group_array.release();
    util.set_seed(saved_seed);
  }
  std::int32_t saved_seed = 0;
  InfoConstants saved_info;
  std::vector<ScenarioResult> saved_results;
  std::int16_t saved_finished = 0;
  Group* group = nullptr;
};

TEST_F(CalendarTest, PausedNothingMovesOrFires) {
  calendar.minutes = 1435.0f;
  calendar.advance_by(0);
  EXPECT_EQ(calendar.minutes, 1435.0f);
  EXPECT_EQ(half_hours(), 0);
  EXPECT_EQ(goal_wins(), 0);
}

TEST_F(CalendarTest, CrossingTheMonthFiresEachMarkOnceThenTheMonthWithItsRemainder) {
  CountingUnit unit;
  unit_array.add(&unit);
  calendar.minutes = 1435.0f;
  group->add_income(MONEY_INCOME, 1.0f);
  calendar.advance_by(10);
  EXPECT_FLOAT_EQ(group->last_month_value(MONEY_OTHER), 0.0f);
  EXPECT_FLOAT_EQ(group->month_value(MONEY_OTHER), HALF_HOUR_INTEREST)
      << "one half hour's interest, booked after the roll";
  EXPECT_EQ(unit.upkeep, 1);
  EXPECT_EQ(unit.roles, 1);
  EXPECT_EQ(unit.extras, 1);
  EXPECT_EQ(goal_wins(), 0) << "no goal check in the update that rolls the month";
  EXPECT_EQ(month_ends_since_mark(), 1);
  EXPECT_FLOAT_EQ(calendar.minutes, 5.0f);
  EXPECT_EQ(calendar.month, 5);
  for (const int flag : {1, 2, 3, 4, 5, 8}) EXPECT_TRUE(message_timer.due(flag)) << flag;
  unit_array.remove(unit.id);
}

TEST_F(CalendarTest, ManyMarksInOneUpdateFireOnce) {
  CountingUnit unit;
  unit_array.add(&unit);
  calendar.minutes = 0.0f;
  calendar.advance_by(200);
  EXPECT_EQ(half_hours(), 1);
  EXPECT_EQ(unit.roles, 1);
  EXPECT_EQ(goal_wins(), 1);
  unit_array.remove(unit.id);
}

// One month change a tick: an update longer than a month carries the rest
// into the next ticks, each changing one month, and no time is lost.
TEST_F(CalendarTest, ALongUpdateChangesOneMonthATickAndCarriesTheRest) {
  calendar.minutes = 100.0f;
  group->add_income(MONEY_INCOME, 1.0f);
  calendar.advance_by(3 * 1440 + 50);
  EXPECT_EQ(month_ends_since_mark(), 1);
  EXPECT_FLOAT_EQ(calendar.minutes, 2 * 1440 + 150.0f);
  calendar.advance_by(1);
  calendar.advance_by(1);
  EXPECT_EQ(month_ends_since_mark(), 3);
  EXPECT_FLOAT_EQ(calendar.minutes, 152.0f);
  EXPECT_EQ(calendar.month, 7);
  calendar.advance_by(1);
  EXPECT_EQ(calendar.month, 7);
}

TEST_F(CalendarTest, DecemberRollsToJanuaryAndTheYearEndsAfterTheMonth) {
  calendar.set_current_date(2004, 12, 1);
  group->accrue_interest();
  calendar.next_month();
  EXPECT_EQ(calendar.year, 2005);
  EXPECT_EQ(calendar.month, 1);
  EXPECT_EQ(calendar.day, 1);
  EXPECT_EQ(calendar.season, 3) << "January is before spring: winter";
  // The month end booked December's interest into the year the year end closed.
  EXPECT_FLOAT_EQ(group->last_year_value(MONEY_OTHER), HALF_HOUR_INTEREST);
  EXPECT_FLOAT_EQ(group->year_value(MONEY_OTHER), 0.0f);
  EXPECT_TRUE(end_of_month_report.is_open());
  EXPECT_EQ(end_of_month_report.report_kind, 1) << "a scenario still undecided";
  EXPECT_EQ(end_of_month_report.report_month, 12) << "the month that ended";
  EXPECT_EQ(end_of_month_report.report_year, 2004);
}

// The date stops at the last month a saved game holds; the month's work
// still runs, and the record reads back.
TEST_F(CalendarTest, TheLastMonthIsNeverLeftAndItsRecordReadsBack) {
  calendar.set_current_date(Calendar::LAST_YEAR, 12, 31);
  calendar.next_month();
  EXPECT_EQ(calendar.year, Calendar::LAST_YEAR);
  EXPECT_EQ(calendar.month, 12);
  EXPECT_EQ(calendar.date, dates.date_to_day_number(Calendar::LAST_YEAR, 12, 31));
  EXPECT_TRUE(end_of_month_report.is_open());
  std::uint8_t bytes[Calendar::RECORD_SIZE];
  calendar.write(bytes);
  Calendar copy;
  EXPECT_TRUE(copy.read(bytes));
}

TEST_F(CalendarTest, NoReportWhileTheMainMenuIsOpen) {
  main_menu.show();
  calendar.next_month();
  main_menu.hide();
  EXPECT_FALSE(end_of_month_report.is_open());
}

TEST_F(CalendarTest, MinutesSinceWrapsLikeAClock) {
  calendar.minutes = 20.0f;
  EXPECT_FLOAT_EQ(calendar.minutes_since(1400.0f), 60.0f);
  EXPECT_FLOAT_EQ(calendar.minutes_since(10.0f), 10.0f);
}

TEST_F(CalendarTest, TheLoanRateStaysInBounds) {
  util.set_seed(12345);
  calendar.loan_rate = 8.0f;
  for (int month = 0; month < 1000; ++month) {
    calendar.drift_loan_rate();
    ASSERT_GE(calendar.loan_rate, 5.0f);
    ASSERT_LE(calendar.loan_rate, 11.0f);
  }
}

TEST_F(CalendarTest, TheRecordKeepsItsBytes) {
  calendar.minutes = 123.5f;
  calendar.loan_rate = 9.5f;  // within the drift's band, as a running game's
  calendar.play_seconds = 77;
  std::uint8_t bytes[Calendar::RECORD_SIZE];
  calendar.write(bytes);
  Calendar copy;
  ASSERT_TRUE(copy.read(bytes));
  std::uint8_t again[Calendar::RECORD_SIZE];
  copy.write(again);
  EXPECT_EQ(0, std::memcmp(bytes, again, sizeof bytes));
  EXPECT_EQ(copy.date, dates.date_to_day_number(2004, 4, 1));
  EXPECT_FLOAT_EQ(copy.minutes, 123.5f);
}

// A stored record no running game holds is refused and the calendar kept:
// a time outside the month (which ran the clock through months without end
// or stopped it), a date that is none, a start after it, a season, year
// base, play time or loan rate out of range.
TEST_F(CalendarTest, AStoredRecordOutOfRangeIsRefused) {
  calendar.set_date(2004, 4, 1);
  calendar.minutes = 600.0f;
  std::uint8_t good[Calendar::RECORD_SIZE];
  calendar.write(good);
  const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* what;
    int at;
    bool is_float;
    double value;
  };
  const Case cases[] = {
      {"minutes 1e30", 20, true, 1e30},
      {"minutes -1e30", 20, true, -1e30},
      {"minutes inf", 20, true, inf},
      {"minutes NaN", 20, true, nan},
      {"minutes 1440", 20, true, 1440},
      {"minutes -0.5", 20, true, -0.5},
      {"minutes 1e9", 20, true, 1e9},
      {"month 13", 32, false, 13},
      {"month -5", 32, false, -5},
      {"year INT_MIN", 36, false, INT32_MIN},
      {"year 10000", 36, false, 10000},
      {"day 31 of April", 28, false, 31},
      {"date of another day", 24, false, double(dates.date_to_day_number(2004, 4, 2))},
      {"start after the date", 12, false, double(dates.date_to_day_number(2004, 4, 2))},
      {"start year not the start's", 16, false, 2003},
      {"history start 0", 4, false, 0},
      {"year base INT_MIN", 0, false, INT32_MIN},
      {"season 4", 40, false, 4},
      {"season -1", 40, false, -1},
      {"play time -1", 48, false, -1},
      {"loan rate NaN", 52, true, nan},
      {"loan rate inf", 52, true, -inf},
      {"loan rate 1e30", 52, true, 1e30},
      {"loan rate above DefLoan% + MadLoan%", 52, true, 11.25},
      {"loan rate below DefLoan% - MadLoan%", 52, true, 4.75},
  };
  for (const Case& c : cases) {
    std::uint8_t bad[Calendar::RECORD_SIZE];
    std::memcpy(bad, good, sizeof bad);
    if (c.is_float)
      byte_order::put_f32(bad + c.at, static_cast<float>(c.value));
    else
      byte_order::put_i32(bad + c.at, static_cast<std::int32_t>(c.value));
    Calendar copy = calendar;
    EXPECT_FALSE(copy.read(bad)) << c.what;
    EXPECT_EQ(0, std::memcmp(&copy, &calendar, sizeof copy)) << c.what << ": the calendar kept";
  }
  Calendar copy;
  EXPECT_TRUE(copy.read(good));
  EXPECT_FLOAT_EQ(copy.minutes, 600.0f);
}

TEST_F(CalendarTest, TheDeadlineIsLostAtTheFirstMonthChangeOnOrAfterIt) {
  game.time_limit_months = 2;
  calendar.next_month();
  EXPECT_EQ(game.result, 0);
  calendar.next_month();
  EXPECT_EQ(game.result, -1) << "1 June 2004 is the deadline";
  game.result = 0;
  game.kind = GAME_KIND_FREE;
  game.scenario_number = 0;
  game.time_limit_months = Game::NO_TIME_LIMIT;
  calendar.next_month();
  EXPECT_EQ(game.result, 0);
}

}  // namespace
