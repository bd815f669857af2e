// The management tab's loan page: the company's loan, interest, credit
// limit and rate, the amounts to borrow and to repay in steps of 5,000, and
// a graph of the loan over the current year.
#include <algorithm>
#include <cmath>

#include "engine/core/dates.h"
#include "engine/core/util.h"
#include "engine/ui/font2d.h"
#include "engine/ui/interface_layouts.h"
#include "engine/ui/text_tables.h"
#include "engine/ui/view2d.h"
#include "game/flow/calendar.h"
#include "game/flow/group.h"
#include "game/flow/group_array.h"
#include "game/flow/monthly_series.h"
#include "game/screens/report/report_management_panel.h"
#include "game/screens/report/report_panel.h"
#include "game/screens/report/report_tab.h"

namespace {

// Draws the loan page for one fixed company and lets the player prepare an amount to borrow or
// repay. The plus and minus buttons change only borrow_amount and repay_amount, which the panel
// holds; the company's loan is touched when a confirm button passes the amount on, after which the
// amount returns to 0. The graph reads the company's monthly loan series and shows the months of
// the current year. With no company the page still draws, without its figures and graph.
constexpr Color LOAN_WHITE{255, 255, 255, 255};
constexpr std::int16_t PLAYER_COMPANY = 1;
constexpr std::int32_t LAST_SLOT = 119;

Group* company() { return group_array.get(PLAYER_COMPANY); }

std::int32_t whole(float v) {
  // 2147483520 is the largest float below 2^31. 2147483647 would round up to 2^31 as a float and
  // overflow the conversion. Values that are not finite give 0, others lose their fraction.
  return std::isfinite(v) ? static_cast<std::int32_t>(std::clamp(v, -2147483520.0f, 2147483520.0f)) : 0;
}

// A step button's report: 1 left, 2 right (held: -1, -2); 0 none.
int loan_step(Button& b) { return b.process_input(0, 0, -1, 1, 0, 1); }

}  // namespace

void ReportManagementPanel::draw_loan_page() {
  for (const std::int32_t y : {125, 167, 209, 251})
    view_2d.draw_frame(x1 + 81, y1 + y, x1 + 329, y1 + y + 18, "TextBg", layout_repomana);
  for (const std::int32_t y : {293, 335})
    view_2d.draw_frame(x1 + 81, y1 + y, x1 + 296, y1 + y + 18, "TextBg", layout_repomana);
  view_2d.draw_frame(x1 + 349, y1 + 120, x1 + 586, y1 + 280, "PreBg", layout_common);
  view_2d.draw_frame(x1 + 360, y1 + 127, x1 + 581, y1 + 271, "InBg", layout_common);
  for (Button* b : {&borrow_plus, &borrow_minus, &borrow_confirm, &repay_plus, &repay_minus, &repay_confirm})
    b->draw();
  // Drawn last so that the line lies over the frames.
  draw_loan_graph();
}

void ReportManagementPanel::draw_loan_texts() {
  font_verdana_12_bold.draw_text(x1 + 85, y1 + 88, t_report.text(80), LOAN_WHITE);
  const std::int32_t label_y[] = {128, 170, 212, 254};
  for (int k = 0; k < 4; ++k)
    font_verdana_10_bold.draw_text(x1 + 89, y1 + label_y[k], t_report.text(81 + k), LOAN_WHITE);
  font_verdana_10_bold.draw_text(x1 + 104, y1 + 296, t_report.text(85), LOAN_WHITE);
  font_verdana_10_bold.draw_text(x1 + 104, y1 + 338, t_report.text(86), LOAN_WHITE);
  font_verdana_10_bold.draw_text_centred(x1 + 360, y1 + 104, x1 + 581, y1 + 126, t_report.text(87),
                                         LOAN_WHITE);
  // Loan, interest and limit need a company. The rate comes from the calendar and the two amounts
  // from the panel, so they are drawn regardless.
  if (Group* g = company()) {
    font_verdana_10_bold.draw_text_right(x1 + 319, y1 + 128, report_money_text(g->loan()).c_str(),
                                         LOAN_WHITE);
    font_verdana_10_bold.draw_text_right(x1 + 319, y1 + 170, Util::format_money(g->monthly_interest(), 2),
                                         LOAN_WHITE);
    font_verdana_10_bold.draw_text_right(x1 + 319, y1 + 212, report_money_text(g->credit_limit()).c_str(),
                                         LOAN_WHITE);
  }
  font_verdana_10_bold.draw_text_right(x1 + 319, y1 + 254, Util::format_money(calendar.loan_rate, 3),
                                       LOAN_WHITE);
  font_verdana_10_bold.draw_text_right(x1 + 271, y1 + 296, report_money_text(borrow_amount).c_str(),
                                       LOAN_WHITE);
  font_verdana_10_bold.draw_text_right(x1 + 271, y1 + 338, report_money_text(repay_amount).c_str(),
                                       LOAN_WHITE);
}

// Gives the first and last slot to draw, both included. The current month is the last slot, and
// earlier months lie before it.
void ReportManagementPanel::loan_graph_range(std::int32_t& first, std::int32_t& last) const {
  last = LAST_SLOT;
  if (calendar.year == calendar.start_year)
    first = LAST_SLOT - (calendar.month - dates.day_number_to_date(calendar.start_day, 'M'));
  else
    first = 120 - calendar.month;
  // Both ends index the values array, so first is kept inside it.
  first = std::clamp(first, 0, LAST_SLOT);
}

void ReportManagementPanel::draw_loan_graph() {
  Group* g = company();
  if (!g) return;
  std::int32_t values[SERIES_MONTHS];
  // Starting both at 0 keeps the zero line in the scale, so a steady loan of 5,000 gives a range
  // of 0 to 5,000 and not an empty one.
  std::int32_t top = 0, bottom = 0;
  for (int k = 0; k < SERIES_MONTHS; ++k) {
    // The series is asked by distance from the current month: slot CURRENT_MONTH is 0, and slots
    // before it are negative.
    values[k] = whole(g->series_value(GROUP_SERIES_LOAN, k - CURRENT_MONTH));  // slot k
    top = std::max(top, values[k]);
    bottom = std::min(bottom, values[k]);
  }
  std::int32_t first = 0, last = 0;
  loan_graph_range(first, last);
  // top and bottom can be equal only if every value is 0. first equals last in month 1 and in the
  // starting month, when a single point makes no line.
  if (top == bottom || first == last) return;
  ReportPanel::draw_line_graph(x1 + 365, y1 + 132, x1 + 576, y1 + 266, values, first, last, top, bottom,
                               LOAN_WHITE);
}

bool ReportManagementPanel::process_loan_input() {
  if (page != PAGE_LOAN) return false;
  Group* g = company();
  if (borrow_confirm.process_input() > 0) {
    if (g) g->borrow(borrow_amount);
    // Cleared on confirming, so a second press does not borrow the same amount again.
    borrow_amount = 0.0f;
    return true;
  }
  if (repay_confirm.process_input() > 0) {
    if (g) g->repay(repay_amount);
    repay_amount = 0.0f;
    return true;
  }
  // Without a company the limit is 0, so plus cannot raise the amount.
  const float limit = g ? g->credit_limit() : 0.0f;
  if (const int r = loan_step(borrow_plus)) {
    // The last step is cut short: with a limit of 12,000 the amount goes 5,000, 10,000, 12,000.
    borrow_amount = r == 2 || r == -2 ? limit : std::min(borrow_amount + LOAN_STEP, limit);
    return true;
  }
  if (const int r = loan_step(borrow_minus)) {
    // Minus steps from the amount as it stands, so 12,000 goes to 7,000, 2,000 and then 0.
    borrow_amount = r == 2 || r == -2 ? 0.0f : std::max(borrow_amount - LOAN_STEP, 0.0f);
    return true;
  }
  if (const int r = loan_step(repay_plus)) {
    // Repaying is limited by the debt and by the cash at hand: a loan of 20,000 with 8,000 in cash
    // gives 8,000. Negative cash would make the cap negative, so it is raised to 0.
    const float cap = g ? std::max(0.0f, std::min(g->loan(), g->cash())) : 0.0f;
    repay_amount = r == 2 || r == -2 ? cap : std::min(repay_amount + LOAN_STEP, cap);
    return true;
  }
  if (const int r = loan_step(repay_minus)) {
    repay_amount = r == 2 || r == -2 ? 0.0f : std::max(repay_amount - LOAN_STEP, 0.0f);
    return true;
  }
  return false;
}
