// The finance tab's income statement: income, all expenses, eight expense
// rows and the net result of the period, read from the firm's accounts.
// "This month" shows the expense rows per day (the month's rates over 30
// days) beside the month's income and theft so far.
#include "engine/ui/font2d.h"
#include "engine/ui/interface_layouts.h"
#include "engine/ui/text_tables.h"
#include "engine/ui/view2d.h"
#include "game/flow/firm.h"
#include "game/flow/group_array.h"
#include "game/flow/monthly_series.h"
#include "game/screens/report/report_panel.h"
#include "game/screens/report/report_report_panel.h"
#include "game/screens/report/report_tab.h"

namespace {

constexpr Color INCOME_LABEL{232, 216, 78, 255};
constexpr float DAYS = 30.0f;
// Markers for the two rows that no single category feeds. They must be caught before a category is
// used to read the accounts: income_figure() does it for NET, period_figure() for ALL_EXPENSES.
constexpr int ALL_EXPENSES = -1, NET = -2;

// A row: the category it reads (or all expenses, or the net), where this
// month's figure comes from, whether the year leaves this month out, the
// label and whether it is white.
enum class ThisMonth { MONTH, DAILY_MONTH, ESTIMATE, SALARIES, ADVERTISING, UPKEEP };
struct IncomeRow {
  std::int32_t y;
  int category;
  ThisMonth this_month;
  bool year_without_month;
  const char* (*label)();
  bool white;
};

// Rows 0 and 1 must stay income and all expenses, since the net row is worked out from those two
// positions. Rows 2 to 9 lie on the eight stripes of draw_income_frame(), each text 3 pixels below
// its stripe's top (186 on 183, 206 on 203).
const IncomeRow ROWS[ReportReportPanel::INCOME_ROWS] = {
    {131, MONEY_INCOME, ThisMonth::MONTH, true, [] { return t_report.text_23(); }, false},
    {154, ALL_EXPENSES, ThisMonth::ESTIMATE, true, [] { return t_report.text_25(); }, false},
    {186, MONEY_GOODS_COST, ThisMonth::DAILY_MONTH, false, [] { return t_report.text_140(); }, false},
    {206, MONEY_SALARIES, ThisMonth::SALARIES, false, [] { return t_endmon.endmonth_7(); }, true},
    {226, MONEY_TRAINING, ThisMonth::DAILY_MONTH, true, [] { return t_endmon.endmonth_8(); }, false},
    {246, MONEY_RESEARCH, ThisMonth::DAILY_MONTH, true, [] { return t_endmon.endmonth_17(); }, true},
    {266, MONEY_ADVERTISING, ThisMonth::ADVERTISING, false, [] { return t_endmon.endmonth_9(); }, false},
    {286, MONEY_UPKEEP, ThisMonth::UPKEEP, false, [] { return t_report.text_26(); }, true},
    {306, MONEY_BUILDING, ThisMonth::DAILY_MONTH, true, [] { return t_endmon.endmonth_16(); }, false},
    {326, MONEY_OTHER, ThisMonth::MONTH, true, [] { return t_report.text_28(); }, true},
    {374, NET, ThisMonth::MONTH, false, [] { return t_report.text_29(); }, false},
};

float this_month_figure(const Firm& f, const IncomeRow& row) {
  // The divided cases give a daily figure: a month's rate of 900 appears as 30. Salaries,
  // advertising and upkeep take the firm's present rates instead of what the month's account holds
  // so far.
  switch (row.this_month) {
    case ThisMonth::MONTH:
      return f.month_value(row.category);
    case ThisMonth::DAILY_MONTH:
      return f.month_value(row.category) / DAYS;
    case ThisMonth::ESTIMATE:
      return f.expected_month_costs() / DAYS;
    case ThisMonth::SALARIES:
      return f.staff_salaries() / DAYS;
    case ThisMonth::ADVERTISING:
      return f.advertising_cost() / DAYS;
    case ThisMonth::UPKEEP:
      return f.item_upkeep() / DAYS;
  }
  // Reached only by a value outside the enum, as each of its names returns above.
  return 0.0f;
}

// A category's figure (all expenses for ALL_EXPENSES) in the other periods.
float period_figure(const Firm& f, const IncomeRow& row, std::int16_t period, std::int32_t months) {
  // Chooses the totals throughout, so the marker -1 is never passed on as a category.
  const bool all = row.category == ALL_EXPENSES;
  const int c = row.category;
  switch (period) {
    case ReportReportPanel::PERIOD_LAST_MONTH:
      return all ? f.last_month_expense_total() : f.last_month_value(c);
    case ReportReportPanel::PERIOD_YEAR: {
      const float year = all ? f.year_expense_total() : f.year_value(c);
      const float month = all ? f.month_expense_total() : f.month_value(c);
      // With 1200 booked for the year and 100 of it this month, a row with the flag shows 1100; a
      // row without it, such as salaries, shows 1200.
      return row.year_without_month ? year - month : year;
    }
    case ReportReportPanel::PERIOD_LAST_YEAR:
      return all ? f.last_year_expense_total() : f.last_year_value(c);
    // Serves the whole game, summing as many months as the caller passes; the current month's
    // period never gets here, because income_figure() handles it first.
    default:
      return all ? f.expense_series_sum(months) : f.series_sum(c, months);
  }
}

}  // namespace

float ReportReportPanel::income_figure(int r) const {
  const Firm* f = firm();
  // Without a firm, or for a row outside the table, the figure is 0.
  if (!f || r < 0 || r >= INCOME_ROWS) return 0.0f;
  const IncomeRow& row = ROWS[r];
  // Comes before the choice of period, so the net follows whichever period is set. Expenses are
  // subtracted as positive amounts: a last month with 500 in and 320 out gives 180. The recursion
  // ends at once, since rows 0 and 1 are not net rows.
  if (row.category == NET) return income_figure(0) - income_figure(1);
  if (period == PERIOD_MONTH) return this_month_figure(*f, row);
  return period_figure(*f, row, period, months_since_start);
}

void ReportReportPanel::draw_income_frame() {
  const InterfaceLayout& l = layout_reporepo;
  view_2d.draw_frame(x1 + 84, y1 + 129, x1 + 581, y1 + 147, "TextBg", l);
  view_2d.draw_frame(x1 + 84, y1 + 152, x1 + 581, y1 + 170, "TextBg", l);
  // One stripe for each expense row, 19 pixels high at a step of 20: the first spans 183 to 202,
  // the eighth 323 to 342.
  for (int i = 0; i < 8; ++i)
    view_2d.draw_frame(x1 + 84, y1 + 183 + 20 * i, x1 + 581, y1 + 202 + 20 * i, i % 2 ? "inStLi" : "inStDa", l);
  view_2d.draw_frame(x1 + 84, y1 + 372, x1 + 581, y1 + 390, "TextBg", l);
}

void ReportReportPanel::draw_income_texts() {
  font_verdana_12_bold.draw_text(x1 + 85, y1 + 88, t_report.text_9());
  for (int r = 0; r < INCOME_ROWS; ++r) {
    const IncomeRow& row = ROWS[r];
    const Font2D& font = row.category == NET ? font_verdana_12_bold : font_verdana_10_bold;
    font.draw_text(x1 + 92, y1 + row.y, row.label(), row.white ? OPAQUE_WHITE_COLOUR : INCOME_LABEL);
  }
  // The labels are drawn in any case; the amounts need a first group to exist.
  if (group_array.get(1)) draw_income_values();
}

void ReportReportPanel::draw_income_values() {
  // show() stores 0 when no zoo is on view; the amounts then stay blank and are not written as
  // zeros.
  if (report_panel.zoo_index == 0) return;
  for (int r = 0; r < INCOME_ROWS; ++r) {
    // The same choice of font as for the labels, so that a label and its amount match in size.
    const Font2D& font = ROWS[r].category == NET ? font_verdana_12_bold : font_verdana_10_bold;
    font.draw_text_right(x1 + 571, y1 + ROWS[r].y, report_money_text(income_figure(r)).c_str());
  }
}
