// The month-end report with scripted input and a fake real clock: the month
// it reports and its length, the money table as drawn (daily averages and
// totals, a loss in parentheses), the
// pause it makes and the resume, save and scenario window its closing
// brings, the 50-second idle limit and its closing by Esc and okay.
#include "game/screens/report/end_of_month_report.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/app/app.h"
#include "engine/core/util.h"
#include "engine/render/screen_layout.h"
#include "engine/ui/interface_layouts.h"
#include "game/flow/calendar.h"
#include "game/flow/firm.h"
#include "game/flow/game.h"
#include "game/flow/game_file_array.h"
#include "game/flow/monthly_series.h"
#include "game/screens/main_menu.h"
#include "game/screens/win_lose_screen.h"
#include "game/view/zoo_view.h"
#include "tests/engine/ui/scripted_input.h"
#include "tests/game/screens/animal/catalogue_fixture.h"
#include "tests/support/box_recorder.h"
#include "tests/support/temp_root.h"
#include "tests/support/zoo_edit_fixture.h"

namespace {

// The character code of the Esc key.
constexpr int ESCAPE = 27;

// The report set up at 1024 x 768 from the kit's layouts, with the
// application's clocks and speed, the calendar and the game's save flag kept
// and given back.
class MonthReportScope {
 public:
  // The old values are copied before set_display_mode and the init calls run, so that nothing they
  // change gets into the copies the destructor puts back.
  MonthReportScope() : calendar_(calendar), app_speed_(app.game_speed), saved_speed_(app.saved_game_speed) {
    layout_ = screen_layout;
    mode_ = app.mode;
    running_ = app.running;
    clock_ = app.real_time_ms;
    set_display_mode(1);
    scripted::reset();
    load_kit_layout(layout_common, "commonin");
    load_kit_layout(layout_monthrpt, "monthrpt");
    end_of_month_report.init();
    game_file_array.init();
  }
  // Panel::hide is called by its qualified name to get past the report's own hide, which would
  // write a pending save and could open the scenario window during clean-up. The report is shut
  // down before the layouts it was set up from are freed.
  ~MonthReportScope() {
    end_of_month_report.Panel::hide();
    end_of_month_report.slide_state = 0;
    end_of_month_report.report_kind = 0;
    end_of_month_report.deinit();
    layout_common.free();
    layout_monthrpt.free();
    game_file_array.clear();
    calendar = calendar_;
    app.game_speed = app_speed_;
    app.saved_game_speed = saved_speed_;
    app.mode = mode_;
    app.running = running_;
    app.real_time_ms = clock_;
    game.auto_save_pending = 0;
    scripted::reset();
    screen_layout = layout_;
  }

 private:
  Calendar calendar_;
  float app_speed_, saved_speed_;
  ScreenLayout layout_;
  std::int8_t mode_ = 0;
  std::uint8_t running_ = 0;
  std::uint32_t clock_ = 0;
};

class MonthReport : public ::testing::Test {
 protected:
  // Setting slide_state to 0 ends the opening slide at once, so a test can use the panel without
  // running ticks for it. The frame then makes the buttons clickable.
  void open(std::uint8_t kind) {
    end_of_month_report.show(kind);
    end_of_month_report.slide_state = 0;
    frame();
  }
  // The buttons are marked as drawn by hand after each draw, since a click on a button counts only
  // when it was drawn and there is no device here to show the pictures.
  void frame() {
    end_of_month_report.draw();
    end_of_month_report.close_button.drawn = end_of_month_report.okay_button.drawn = 1;
  }
  // One tick at real time `ms`.
  void tick_at(std::uint32_t ms) {
    app.real_time_ms = ms;
    end_of_month_report.process();
  }
  void pass() { end_of_month_report.process_input(false); }

  TempRoot root;  // the automatic saves land here
  BoxRecorder boxes;
  // Declared last and so destroyed first: the report is closed and the globals are put back while
  // the scratch root still exists.
  MonthReportScope scope;
};

TEST_F(MonthReport, ItReportsTheMonthThatEndedWithItsLength) {
  struct Case {
    std::int32_t year, month, reported_month, reported_year, days;
  };
  // January goes back to December of the year before. The February cases cover the leap year rule:
  // 2004 divides by 4 and has 29 days, 1900 divides by 100 and has 28, 2000 divides by 400 and has
  // 29 again.
  for (const Case c : {Case{2005, 1, 12, 2004, 31}, Case{2004, 3, 2, 2004, 29}, Case{2005, 3, 2, 2005, 28},
                       Case{2000, 3, 2, 2000, 29}, Case{1900, 3, 2, 1900, 28}, Case{2004, 7, 6, 2004, 30}}) {
    calendar.month = c.month;
    calendar.year = c.year;
    end_of_month_report.process();  // closed, it still follows the calendar
    EXPECT_EQ(end_of_month_report.report_month, c.reported_month) << c.year << "-" << c.month;
    EXPECT_EQ(end_of_month_report.report_year, c.reported_year) << c.year << "-" << c.month;
    EXPECT_EQ(end_of_month_report.report_days(), c.days) << c.year << "-" << c.month;
  }
}

TEST_F(MonthReport, OpeningPausesOnlyARunningGameAndClosingResumesSavesAndHandsOverToTheScenario) {
  app.mode = 1;  // zoo mode
  app.running = 1;
  app.game_speed = 2.0f;
  open(0);
  ASSERT_TRUE(end_of_month_report.is_open());
  EXPECT_EQ(app.game_speed, 0.0f) << "a running game stops";
  // Set only once the report is open, so the cleared flag further down can only come from the
  // closing.
  game.auto_save_pending = 1;
  end_of_month_report.hide();
  EXPECT_FALSE(end_of_month_report.is_open());
  EXPECT_EQ(app.game_speed, 2.0f) << "and runs on";
  EXPECT_EQ(game.auto_save_pending, 0) << "the automatic save was written";
  EXPECT_FALSE(win_lose_screen.is_open()) << "a free game's report hands over to nothing";

  // The report has to remember whether it was the one that paused. If closing always brought back
  // the earlier speed, this game would start running against the player's wish.
  app.set_speed(0, false);  // the player's own pause
  open(EndOfMonthReport::KIND_SCENARIO);
  game.auto_save_pending = 1;
  end_of_month_report.hide();
  EXPECT_EQ(app.game_speed, 0.0f) << "a game the report did not pause stays paused";
  EXPECT_EQ(game.auto_save_pending, 0);
  ASSERT_TRUE(win_lose_screen.is_open()) << "the scenario's monthly goal window follows";
  EXPECT_EQ(win_lose_screen.result, 0);
  EXPECT_EQ(win_lose_screen.mode, WinLoseScreen::MODE_MONTHLY);
  EXPECT_EQ(win_lose_screen.use_last_month, 1);
  EXPECT_EQ(end_of_month_report.report_kind, 0);
  // The goal window is closed here so that the check after the next hide can tell whether a second
  // close opens it again.
  win_lose_screen.Panel::hide();

  game.auto_save_pending = 1;
  end_of_month_report.hide();
  EXPECT_EQ(game.auto_save_pending, 1) << "closing a closed report saves nothing";
  EXPECT_FALSE(win_lose_screen.is_open());

  main_menu.show();
  end_of_month_report.show(0);
  // The menu goes away before the check, which shows that the request to open was dropped and not
  // held back until the menu closed.
  main_menu.hide();
  EXPECT_FALSE(end_of_month_report.is_open()) << "not over the main menu";
}

TEST_F(MonthReport, FiftySecondsWithoutInputCloseItAndAOnePixelMoveRestartsTheCount) {
  // The pointer is placed before the report opens, so the first tick does not take its position
  // for a move.
  scripted::move(500, 400);
  app.real_time_ms = 1000;
  open(0);
  tick_at(30000);
  scripted::move(501, 400);
  tick_at(31000);
  // This is 50.001 s after the opening but only 20.001 s after the tick that saw the move, so
  // without the restart the report would be closed by now. Counting from 31000, 81000 is exactly
  // 50 s and still open, and 81001 is the first millisecond past the limit.
  tick_at(51001);
  EXPECT_TRUE(end_of_month_report.is_open()) << "the move at 31 s restarted the count";
  tick_at(81000);
  EXPECT_TRUE(end_of_month_report.is_open()) << "exactly 50 seconds still";
  game.auto_save_pending = 1;
  tick_at(81001);
  EXPECT_FALSE(end_of_month_report.is_open());
  EXPECT_EQ(game.auto_save_pending, 0) << "an idle close saves like any other";
}

TEST_F(MonthReport, EscapeAndOkayCloseIt) {
  app.real_time_ms = 1000;
  open(0);
  scripted::key_press(ESCAPE);
  pass();
  scripted::key_release();
  pass();
  EXPECT_FALSE(end_of_month_report.is_open());
  // Drops what is left of the closing slide before the report is opened again.
  end_of_month_report.slide_state = 0;
  open(0);
  click_panel_button(end_of_month_report, end_of_month_report.okay_button, [this] { frame(); });
  EXPECT_FALSE(end_of_month_report.is_open());
  // The panel is 604 wide and centred on 1024, so its left edge is at 210. That puts okay at 210 +
  // 521 = 731 and the close button at 210 + 604 - 1 - 23 = 790.
  EXPECT_EQ(end_of_month_report.okay_button.x1, (1024 - 604) / 2 + 521);
  EXPECT_EQ(end_of_month_report.close_button.x1, (1024 - 604) / 2 + 604 - 1 - 23);
}

// The table of the zoo on view.
class MonthFigures : public ZooEditFixture {
 protected:
  // The figures are those of the zoo that zoo_view points at, and the reported month is worked out
  // in process, so both are set before any figures are asked for. The report itself need not be
  // open.
  void SetUp() override {
    make_zoo(8, {});
    zoo_view.zoo_id = zoo->id;
    calendar.month = 3;
    calendar.year = 2004;  // February 2004 is reported: 29 days
    end_of_month_report.process();
  }
  EndOfMonthReport::Figures figures() {
    EndOfMonthReport::Figures f;
    EXPECT_TRUE(end_of_month_report.figure_texts(f));
    return f;
  }
  // Expected texts go through the formatter too, so the tests compare amounts without fixing how
  // money is written. The parentheses of a loss therefore need a check of their own.
  static std::string money(std::int32_t v) { return Util::format_int(v, 2); }

  MonthReportScope scope;
};

TEST_F(MonthFigures, EachRowIsADailyAverageAndATotalWithALossInParentheses) {
  Firm& firm = *zoo->firm();
  for (const auto& row : figures()) {
    EXPECT_EQ(row.daily, money(0));
    EXPECT_EQ(row.total, money(0));
  }
  firm.add_income(MONEY_INCOME, 2900.0f);
  firm.add_expense(MONEY_SALARIES, 5800.0f);
  firm.add_expense(MONEY_OTHER, 100.0f);
  // Bookings go to the current month. Closing it makes them the month that ended, which is the one
  // the report shows.
  firm.end_of_month();
  const EndOfMonthReport::Figures f = figures();
  EXPECT_EQ(f[0].daily, money(100));
  EXPECT_EQ(f[0].total, money(2900));
  EXPECT_EQ(f[1].total, money(5900)) << "all expenses";
  EXPECT_EQ(f[1].daily, money(203)) << "5900 / 29, truncated";
  EXPECT_EQ(f[3].total, money(5800)) << "salaries";
  EXPECT_EQ(f[9].daily, money(3)) << "theft: 100 / 29";
  // The rows that nothing was booked to must stay at zero, so an amount landing in the wrong row
  // is noticed.
  for (int r : {2, 4, 5, 6, 7, 8}) EXPECT_EQ(f[static_cast<std::size_t>(r)].total, money(0)) << r;
  // The last row is income less expenses, 2900 - 5900 = -3000. Its daily value is -103.4 before
  // rounding, and rounding down instead of toward zero would give -104.
  EXPECT_EQ(f[10].total, money(-3000));
  EXPECT_EQ(f[10].daily, money(-103)) << "-3000 / 29 truncated toward zero";
  EXPECT_EQ(f[10].total.front(), '(') << f[10].total;

  zoo_view.zoo_id = 0;
  EndOfMonthReport::Figures none;
  EXPECT_FALSE(end_of_month_report.figure_texts(none)) << "no zoo on view: no figures";
}

}  // namespace
