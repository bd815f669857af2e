// The finance tab's sales page: every goods the zoo's shops sold in the
// period, grouped into food, drink and gifts, with units, price, cost and
// profit per unit and the total profit; a total row per group and the grand
// total of the profit.
#include <algorithm>
#include <string>

#include "engine/core/util.h"
#include "engine/ui/font2d.h"
#include "engine/ui/help_text.h"
#include "engine/ui/interface_layouts.h"
#include "engine/ui/text_tables.h"
#include "engine/ui/view2d.h"
#include "game/data/goods_res.h"
#include "game/flow/firm.h"
#include "game/screens/kit/list_bars.h"
#include "game/screens/report/report_report_panel.h"
#include "game/screens/report/report_tab.h"
#include "game/units/unit_constants.h"

namespace {

constexpr Color SALES_LABEL{232, 216, 78, 255};
constexpr std::int32_t THOUSANDS = 1;
constexpr std::int32_t ROW_X = 77, LIST_Y = 124, ROW_STEP = 20;

struct Column {
  std::int32_t from, to;
  const char* topic;
};
// Name, units, price, cost, profit per unit, total profit.
constexpr Column COLUMNS[6] = {{77, 241, "RSRName"},  {241, 302, "RSRQuan"}, {302, 363, "RSRPrice"},
                               {363, 423, "RSRCost"}, {423, 483, "RSRPro"},  {483, 576, "RSRTPro"}};
// These values index COLUMNS, so both must keep the same order.
enum { NAME, UNITS, PRICE, COST, PROFIT, TOTAL };

struct GroupLook {
  std::uint8_t kind;
  const char* heading;
  std::int16_t name;  // T_REPORT text 35 + name
};
// Indexed like sales_groups, by kind less one, so the order has to stay food, drink, gift.
constexpr GroupLook GROUPS[3] = {{GOODS_FOOD, "srepoFd", 2}, {GOODS_DRINK, "srepoDr", 3}, {GOODS_GIFT, "srepoGi", 4}};

// A figure centred in its column of the row at y.
void sales_cell(std::int32_t x, std::int32_t y, int column, const std::string& text) {
  font_verdana_10_bold.draw_text_centred(x + COLUMNS[column].from, y, x + COLUMNS[column].to, y + 19, text.c_str());
}

// Goods numbers start at 1 and the count itself is a valid number.
bool goods_known(std::int16_t g) { return g >= 1 && g <= goods_res.count(); }

}  // namespace

std::int32_t ReportReportPanel::period_quantity(const Firm& f, std::int16_t goods) const {
  const PeriodSlots slots = period_slots();
  std::int32_t sum = 0;
  // goods_sold takes the month as an offset from the running one, 0 or negative. This year seen in
  // May is slots 115 to 118, read as offsets -4 to -1. An empty range runs no step and gives 0.
  for (std::int32_t slot = std::max(0, slots.first); slot <= std::min(slots.last, 119); ++slot)
    sum += f.counts.goods_sold(goods, slot - 119);
  return sum;
}

void ReportReportPanel::rebuild_sales_lists() {
  for (SalesGroup& g : sales_groups) g.goods.clear();
  if (const Firm* f = firm())
    for (std::int16_t g = 1; g <= goods_res.count(); ++g) {
      // Goods without a sale in the period get no row, so the list changes length with the period.
      if (period_quantity(*f, g) == 0) continue;
      const std::uint8_t kind = goods_res.record(g).kind;
      // The kind less one picks the group, which needs the three kinds to be numbered 1 to 3.
      // Goods of other kinds are left out.
      if (kind >= GOODS_FOOD && kind <= GOODS_GIFT) sales_groups[kind - 1].goods.push_back(g);
    }
  std::int32_t row = 0;
  for (SalesGroup& g : sales_groups) {
    // An empty group takes no rows and keeps a stale first_row, which draw_sales_group never
    // reads. With three foods, no drinks and two gifts, food starts at row 0 and takes 5, gifts
    // start at 5 and take 4, and the list has 9 rows.
    if (g.goods.empty()) continue;
    g.first_row = static_cast<std::int16_t>(row);
    row += static_cast<std::int32_t>(g.goods.size()) + 2;  // heading, goods, total
  }
  sales_rows = row;
  sales_bar.set_max(list_bar_maximum(row, SALES_ROWS));
}

SalesLine ReportReportPanel::sales_line(const Firm& f, std::int16_t goods) const {
  SalesLine line;
  if (!goods_known(goods)) return line;
  // The share splits the price into profit and cost. With a share of 0.25 and a price of 4, the
  // cost is 3 and the profit 1, so 10 units total 10. Only units come from the firm's history; the
  // price is the one in the goods record, also for past months.
  const float share = unit_constants.visitor.bgoods_share;
  line.units = period_quantity(f, goods);
  line.price = goods_res.record(goods).price;
  line.cost = (1.0f - share) * line.price;
  line.profit = share * line.price;
  line.total = static_cast<float>(line.units) * line.profit;
  return line;
}

float ReportReportPanel::sales_grand_total(const Firm& f) const {
  float total = 0.0f;
  for (const SalesGroup& g : sales_groups)
    for (std::int16_t goods : g.goods) total += sales_line(f, goods).total;
  return total;
}

bool ReportReportPanel::sales_scroll_input() { return sales_bar.process_input() != 0; }

void ReportReportPanel::draw_sales() {
  font_verdana_12_bold.draw_text(x1 + 85, y1 + 88, t_report.text_48());
  view_2d.draw_frame(x1 + 84, y1 + 372, x1 + 581, y1 + 390, "TextBg", layout_reporepo);
  // process_derived disables the bar on the other pages, so it is enabled again whenever this page
  // draws.
  sales_bar.enable();
  sales_bar.draw();
  const Firm* f = firm();
  float grand_total = 0.0f;
  if (f) {
    for (int g = 0; g < 3; ++g) draw_sales_group(*f, g);
    grand_total = sales_grand_total(*f);
  }
  font_verdana_12_bold.draw_text(x1 + 94, y1 + 375, t_report.text_42(), SALES_LABEL);
  font_verdana_12_bold.draw_text_right(x1 + 571, y1 + 375, report_money_text(grand_total).c_str());
}

// The heading, the goods rows and the total row of a group, each only
// while it lies among the eleven rows shown.
void ReportReportPanel::draw_sales_group(const Firm& f, int group) {
  const SalesGroup& g = sales_groups[group];
  if (g.goods.empty()) return;
  // Turns a list row into a screen y and tells whether it is visible. With the bar at 4, row 6 is
  // the third line shown: k = 2 and y = y1 + 124 + 40. y is set even when the answer is false.
  const auto shown_y = [this](std::int32_t row, std::int32_t& y) {
    const std::int32_t k = row - sales_bar.value;
    y = y1 + LIST_Y + k * ROW_STEP;
    return k >= 0 && k < SALES_ROWS;
  };
  std::int32_t y = 0;
  if (shown_y(g.first_row, y)) {
    view_2d.draw_part(x1 + ROW_X, y, GROUPS[group].heading, layout_reporepo);
    font_verdana_10_bold.draw_text(x1 + 112, y + 4, t_report.text_35_plus(GROUPS[group].name), SALES_LABEL);
    for (const Column& c : COLUMNS) help_text.hover_topic(x1 + c.from, y, x1 + c.to, y + 19, c.topic);
  }
  const auto count = static_cast<std::int32_t>(g.goods.size());
  std::int32_t units = 0;
  float total = 0.0f;
  // Row backgrounds, the total row's included, are drawn before the figures that lie on them. The
  // shading restarts with dark in each group.
  for (std::int32_t j = 1; j <= count + 1; ++j)
    if (shown_y(g.first_row + j, y)) view_2d.draw_part(x1 + ROW_X, y, j % 2 ? "srepoDa" : "srepoLi", layout_reporepo);
  for (std::int32_t j = 1; j <= count; ++j)
    draw_sales_row(f, g.goods[static_cast<std::size_t>(j - 1)], g.first_row + j, units, total);
  // The total row follows the last goods row. Its sums are complete only after the loop above has
  // passed through the whole group.
  if (!shown_y(g.first_row + count + 1, y)) return;
  font_verdana_10_bold.draw_text(x1 + 85, y + 4, t_report.text_41());
  sales_cell(x1, y, UNITS, Util::format_int(units, THOUSANDS));
  sales_cell(x1, y, TOTAL, report_money_text(total));
}

void ReportReportPanel::draw_sales_row(const Firm& f, std::int16_t goods, std::int32_t row, std::int32_t& units,
                                       float& total) {
  if (!goods_known(goods)) return;
  const SalesLine line = sales_line(f, goods);
  // Added before the visibility check, so that the group's total also counts goods scrolled out of
  // view.
  units += line.units;
  total += line.total;
  const std::int32_t k = row - sales_bar.value;
  if (k < 0 || k >= SALES_ROWS) return;
  const std::int32_t y = y1 + LIST_Y + k * ROW_STEP;
  font_verdana_10_bold.draw_text(x1 + 85, y + 4, goods_res.record(goods).name, OPAQUE_WHITE_COLOUR, x1 + 235);
  sales_cell(x1, y, UNITS, Util::format_int(line.units, THOUSANDS));
  sales_cell(x1, y, PRICE, report_money_text(line.price));
  sales_cell(x1, y, COST, report_money_text(line.cost));
  sales_cell(x1, y, PROFIT, report_money_text(line.profit));
  sales_cell(x1, y, TOTAL, report_money_text(line.total));
}
