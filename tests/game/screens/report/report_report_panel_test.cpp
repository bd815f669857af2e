// The report's finance and sales tab on a zoo whose firm has known monthly
// figures, with scripted input: the period slots of each period across the
// years, page changes and what they keep of the periods, the period list's
// rows, the rating's stars and weights, the sales rows and their scrolling,
// the income statement's rows, what the graph plots and labels, and the
// visitor comments merged, scored, ordered and counted.
#include "game/screens/report/report_report_panel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/util.h"
#include "engine/ui/help_text.h"
#include "engine/ui/interface_layouts.h"
#include "game/data/goods_res.h"
#include "game/flow/calendar.h"
#include "game/flow/firm.h"
#include "game/flow/firm_constants.h"
#include "game/flow/game.h"
#include "game/people/unit_zoo_keeper.h"
#include "game/people/visitor_opinion.h"
#include "game/screens/report/report_panel.h"
#include "game/screens/report/report_tab.h"
#include "game/units/unit_constants.h"
#include "tests/game/screens/animal/catalogue_fixture.h"
#include "tests/support/opinion_table.h"
#include "tests/support/table_image.h"

namespace {

constexpr int REPORT_REPORT_TAB_X = (1024 - 631) / 2,
              REPORT_REPORT_TAB_Y = (768 - 407) / 2;  // the tab at 1024 x 768

// Five food, four drinks, three gifts.
constexpr const char* GOODS_TABLE =
    "ITEM:C:8,KIND:C:5,CODE:C:8,NAME:C:48,DESC:C:160,LEVEL:N:2,RATING:N:3,PRICE:N:10.2,VAL:N:3,RS:N:10.2,"
    "RMIN:N:10.2,RMAX:N:10.2\n"
    ",food,HOTDOG,Hot Dog,,1,50,2.5,10,0,0,0\n,food,BURGER,Burger,,1,50,4,10,0,0,0\n"
    ",food,FRIES,Fries,,1,50,2,10,0,0,0\n,food,PIZZA,Pizza,,1,50,3,10,0,0,0\n"
    ",food,CANDY,Candy,,1,50,1,10,0,0,0\n,drink,SODA,Soda,,1,50,1.5,10,0,0,0\n"
    ",drink,WATER,Water,,1,50,1,10,0,0,0\n,drink,COFFEE,Coffee,,1,50,2,10,0,0,0\n"
    ",drink,TEA,Tea,,1,50,2,10,0,0,0\n,gift,TOY,Toy,,1,50,12,10,0,0,0\n"
    ",gift,SHIRT,Shirt,,1,50,15,10,0,0,0\n,gift,CARD,Card,,1,50,1,10,0,0,0\n";
enum : std::int16_t { HOTDOG = 1, BURGER, FRIES, PIZZA, CANDY, SODA, WATER, COFFEE, TEA, TOY };

class FinanceTab : public ZooEditFixture {
 protected:
  void SetUp() override {
    saved_layout = screen_layout;
    saved_share = unit_constants.visitor.bgoods_share;
    saved_firm = firm_constants;
    firm_constants = FirmConstants{};  // no weights: the zoo rating stays 0 unless a test sets it
    set_display_mode(1);
    scripted::reset();
    load_kit_layout(layout_reporepo, "reporepo");
    load_kit_layout(layout_common, "commonin");
    TableImage goods(GOODS_TABLE);
    goods_res.load(goods.table);
    calendar.set_date(2004, 4, 1);
    make_zoo(8, {});
    firm = zoo->firm();
    ASSERT_NE(firm, nullptr);
    report_panel.zoo_index = firm->id();
    unit_constants.visitor.bgoods_share = 0.4f;
    ASSERT_EQ(tab.init(), 1);
  }
  void TearDown() override {
    tab.Panel::hide();
    tab.slide_state = 0;
    tab.deinit();
    report_panel.zoo_index = 0;
    ZooEditFixture::TearDown();
    goods_res.release();
    layout_reporepo.free();
    layout_common.free();
    calendar.set_date(2004, 4, 1);
    unit_constants.visitor.bgoods_share = saved_share;
    firm_constants = saved_firm;
    scripted::reset();
    screen_layout = saved_layout;
  }
  // The calendar on the first of a month of a game started in April 2004,
  // and a tick of the tab.
  void now(std::int32_t year, std::int32_t month) {
    calendar.set_current_date(year, month, 1);
    tab.process();
  }
  // A month of the firm ends (its series roll) and the calendar follows.
  void end_month() {
    firm->end_of_month();
    const std::int32_t m = calendar.month == 12 ? 1 : calendar.month + 1;
    calendar.set_current_date(m == 1 ? calendar.year + 1 : calendar.year, m, 1);
  }
  void sell(std::int16_t goods, int units) {
    for (int i = 0; i < units; ++i) firm->count_goods_sale(goods, goods_res.record(goods).price, 0.4f);
  }
  void open() {
    tab.show();
    tab.slide_state = 0;
    tab.process();
    frame();
  }
  // Drawn without a device: the widgets are marked drawn by hand.
  void frame() {
    tab.draw();
    for (Button& b : tab.tab_buttons) b.drawn = 1;
    for (Button& b : tab.period_buttons) b.drawn = 1;
  }
  // A press and release at a place of the tab; whether the tab's own input took the press.
  int press(int x, int y) {
    scripted::press(REPORT_REPORT_TAB_X + x, REPORT_REPORT_TAB_Y + y);
    const int used = tab.process_input_derived(false);
    scripted::release(REPORT_REPORT_TAB_X + x, REPORT_REPORT_TAB_Y + y);
    tab.process_input_derived(false);
    frame();
    return used;
  }

  ReportReportPanel& tab = report_report_panel;
  Firm* firm = nullptr;
  ScreenLayout saved_layout;
  float saved_share = 0.0f;
  FirmConstants saved_firm;
};

TEST_F(FinanceTab, EachPeriodCoversItsMonthSlotsInEveryYearOfAGame) {
  struct Case {
    std::int32_t year, month;
    std::int16_t period;
    PeriodSlots slots;
  };
  const Case cases[] = {
      // The first year, September 2004 (started April): five months done.
      {2004, 9, 0, {119, 119}},
      {2004, 9, 1, {118, 118}},
      {2004, 9, 2, {114, 118}},  // April to August
      {2004, 9, 3, {99, 110}},   // the twelve months before this year, before the start
      {2004, 9, 4, {114, 118}},
      // The second year, March 2005: last year runs from the start month.
      {2005, 3, 2, {117, 118}},
      {2005, 3, 3, {108, 116}},  // April to December 2004
      {2005, 3, 4, {108, 118}},
      // A later year, February 2007.
      {2007, 2, 2, {118, 118}},
      {2007, 2, 3, {106, 117}},
      {2007, 2, 4, {85, 118}},
      // More than ten years on: every figure stops at 119 months.
      {2015, 1, 4, {0, 118}},
  };
  for (const Case& c : cases) {
    now(c.year, c.month);
    tab.period = c.period;
    const PeriodSlots s = tab.period_slots();
    EXPECT_EQ(s.first, c.slots.first) << c.year << "-" << c.month << " period " << c.period;
    EXPECT_EQ(s.last, c.slots.last) << c.year << "-" << c.month << " period " << c.period;
  }
  EXPECT_EQ(tab.months_since_start, 119);

  // Last year in the first year: the graph has nothing to plot, the sales
  // page still sums the months before the start.
  calendar.set_date(2004, 4, 1);
  sell(HOTDOG, 3);
  end_month();
  end_month();  // June 2004
  tab.process();
  tab.period = ReportReportPanel::PERIOD_LAST_YEAR;
  EXPECT_TRUE(tab.period_range().empty());
  EXPECT_FALSE(tab.period_slots().empty());
  EXPECT_EQ(tab.period_quantity(*firm, HOTDOG), 0) << "April 2004 is this year's";
  while (calendar.year < 2005 || calendar.month < 2) end_month();
  tab.process();
  EXPECT_EQ(tab.period_quantity(*firm, HOTDOG), 3) << "the second year's last year holds April 2004";
}

TEST_F(FinanceTab, PagesKeepTheirPeriodsAndTheListMapsRowsPastTheCurrentPeriod) {
  open();
  EXPECT_EQ(tab.page, ReportReportPanel::PAGE_RATING);
  EXPECT_EQ(tab.graph_period, ReportReportPanel::PERIOD_ALL) << "the graph starts on all months";
  const auto tab_button = [this](int k) { return press(76 + 50 * k + 5, 43 + 5); };

  tab_button(1);  // sales
  ASSERT_EQ(tab.page, ReportReportPanel::PAGE_SALES);
  tab.period = 2;
  tab_button(3);  // graph: its own period
  EXPECT_EQ(tab.page, ReportReportPanel::PAGE_GRAPH);
  EXPECT_EQ(tab.period, 4);
  tab_button(3);  // chosen again: nothing changes
  EXPECT_EQ(tab.period, 4);
  EXPECT_EQ(tab.other_period, 2);
  // Previous cycles 4, 3, 2 on the graph; next runs back up.
  std::vector<std::int16_t> stepped;
  for (int i = 0; i < 4; ++i) {
    tab.previous_period();
    stepped.push_back(tab.period);
  }
  EXPECT_EQ(stepped, (std::vector<std::int16_t>{3, 2, 4, 3}));
  tab_button(1);  // back to sales: its period again
  EXPECT_EQ(tab.period, 2);
  tab_button(3);
  EXPECT_EQ(tab.period, 3) << "the graph's own period kept";
  // Graph, then rating, then sales: the graph's period stays.
  tab_button(0);
  tab_button(1);
  EXPECT_EQ(tab.period, 3);
  // Elsewhere the steps run through all five periods.
  tab.period = 0;
  tab.previous_period();
  EXPECT_EQ(tab.period, 4);
  tab.next_period();
  EXPECT_EQ(tab.period, 0);

  // The list on the sales page, period 2: rows stand for 0, 1, 3 and 4.
  tab.period = 2;
  EXPECT_EQ(press(450, 105), 1) << "a press on the period box opens the list";
  ASSERT_TRUE(tab.period_list_open);
  EXPECT_EQ(press(450, 118 + 21 * 2 + 10), 1);
  EXPECT_EQ(tab.period, 3) << "row 2 lies past the current period";
  EXPECT_FALSE(tab.period_list_open);
  tab.period = 3;
  std::vector<std::int16_t> rows;
  for (int k = 0; k < tab.period_rows(); ++k) rows.push_back(tab.period_of_row(k));
  EXPECT_EQ(rows, (std::vector<std::int16_t>{0, 1, 2, 4}));

  // On the graph two rows, periods 2 to 4 without the current one.
  tab_button(3);
  tab.period = 3;
  press(450, 105);
  ASSERT_TRUE(tab.period_list_open);
  EXPECT_EQ(tab.period_rows(), 2);
  EXPECT_EQ(tab.period_of_row(0), 2);
  EXPECT_EQ(tab.period_of_row(1), 4);
  EXPECT_EQ(press(450, 118 + 21 * 2 + 10), 1) << "where a third row would be: outside, the list closes";
  EXPECT_FALSE(tab.period_list_open);
  EXPECT_EQ(tab.period, 3);

  // Comments start at period 0 with the selector gone.
  tab.period_list_open = 1;
  tab_button(4);
  EXPECT_EQ(tab.page, ReportReportPanel::PAGE_COMMENTS);
  EXPECT_EQ(tab.period, 0);
  EXPECT_FALSE(tab.period_list_open);
  EXPECT_FALSE(tab.period_buttons[0].enabled);
  EXPECT_EQ(press(450, 105), 0) << "no period box to open";
  EXPECT_FALSE(tab.period_list_open);
}

TEST_F(FinanceTab, StarsGoByHalvesAndWeightsShowWholePlusSigns) {
  struct Case {
    float score;
    float stars;
    bool half;
  };
  for (const Case& c : {Case{55.0f, 2.5f, true}, Case{59.9f, 2.5f, true}, Case{60.0f, 3.0f, false},
                        Case{100.0f, 5.0f, false}, Case{10.0f, 0.5f, true}, Case{19.9f, 0.5f, true}}) {
    std::uint8_t half = 0;
    EXPECT_FLOAT_EQ(Game::score_to_stars(c.score, half), c.stars) << c.score;
    EXPECT_EQ(half != 0, c.half) << c.score;
  }
  open();
  // The hover area of a row spans its whole icons and one more.
  const auto hover_right = [this](int kind, float count, std::int32_t x_from_tab) {
    help_text.area = {};
    scripted::move(REPORT_REPORT_TAB_X + x_from_tab + 2, REPORT_REPORT_TAB_Y + 196 + 8);
    tab.draw_icon_row(196, kind, count, false, 0);
    return help_text.area[2] - REPORT_REPORT_TAB_X;
  };
  EXPECT_EQ(hover_right(ReportReportPanel::ICON_STARS, 0.0f, 336), 336 + 14) << "one icon wide without stars";
  EXPECT_EQ(hover_right(ReportReportPanel::ICON_STARS, 2.5f, 336), 336 + 3 * 14);
  EXPECT_EQ(hover_right(ReportReportPanel::ICON_STARS, 5.0f, 336), 336 + 6 * 14);
  EXPECT_STREQ(help_text.hovered_topic, "ZRRate");
  EXPECT_EQ(hover_right(ReportReportPanel::ICON_PLUS, 2.7f, 488), 488 + 3 * 12) << "2.7 is two plus signs";
  EXPECT_STREQ(help_text.hovered_topic, "ZRWeig");
  EXPECT_LE(hover_right(ReportReportPanel::ICON_PLUS, 80.0f, 488), 631) << "a huge weight stops at the tab's edge";
}

TEST_F(FinanceTab, SalesRowsSplitThePriceAndGroupTheGoodsByKind) {
  sell(HOTDOG, 10);
  tab.period = 0;
  tab.process();
  const SalesLine hotdog = tab.sales_line(*firm, HOTDOG);
  EXPECT_EQ(hotdog.units, 10);
  EXPECT_EQ(report_money_text(hotdog.price), "$2");
  EXPECT_EQ(report_money_text(hotdog.cost), "$1");
  EXPECT_EQ(report_money_text(hotdog.profit), "$1");
  EXPECT_EQ(report_money_text(hotdog.total), "$10") << "ten times 1.0, truncated after";

  open();
  sell(BURGER, 1);
  sell(FRIES, 2);
  tab.process();
  EXPECT_EQ(tab.sales_row_count(), 5) << "a heading, three goods and a total";
  EXPECT_EQ(tab.sales_bar.max_value(), 0) << "five rows do not scroll";
  EXPECT_TRUE(tab.sales_groups[1].goods.empty()) << "no drinks sold, no drink rows";

  // Food and drinks of four goods each: twelve rows scroll by one.
  sell(PIZZA, 1);
  for (std::int16_t g : {SODA, WATER, COFFEE, TEA}) sell(g, 2);
  tab.process();
  EXPECT_EQ(tab.sales_row_count(), 12);
  EXPECT_EQ(tab.sales_groups[1].first_row, 6);
  EXPECT_EQ(tab.sales_bar.max_value(), 1);
  const float all = tab.sales_grand_total(*firm);
  EXPECT_NEAR(all, 0.4f * (10 * 2.5f + 4 + 2 * 2 + 3 + 2 * (1.5f + 1 + 2 + 2)), 1e-4f);
  tab.sales_bar.set_value(1);
  frame();
  EXPECT_FLOAT_EQ(tab.sales_grand_total(*firm), all) << "rows scrolled away still count";

  // Last month had none of these sales.
  tab.period = 1;
  tab.process();
  EXPECT_EQ(tab.sales_row_count(), 0);
}

TEST_F(FinanceTab, TheIncomeStatementReadsEachPeriodOfTheAccounts) {
  enum { INCOME, EXPENSES, GOODS_COST, SALARIES, TRAINING, RESEARCH, ADVERTISING, UPKEEP, BUILDING, THEFT, NET };
  add_unit<UnitZooKeeper>(2, 2, ZOO_LIST_STAFF)->salary = 3000.0f;
  firm->add_income(MONEY_INCOME, 900.0f);
  firm->add_expense(MONEY_GOODS_COST, 120.0f);
  firm->add_expense(MONEY_OTHER, 45.0f);
  tab.process();
  tab.period = ReportReportPanel::PERIOD_MONTH;
  EXPECT_FLOAT_EQ(tab.income_figure(SALARIES), 100.0f) << "a bill of 3,000 a month is 100 a day";
  EXPECT_FLOAT_EQ(tab.income_figure(INCOME), 900.0f) << "the month's income so far";
  EXPECT_FLOAT_EQ(tab.income_figure(THEFT), 45.0f);
  EXPECT_FLOAT_EQ(tab.income_figure(GOODS_COST), 4.0f);
  EXPECT_FLOAT_EQ(tab.income_figure(EXPENSES), (120.0f + 3000.0f + 45.0f) / 30.0f);
  tab.period = ReportReportPanel::PERIOD_YEAR;
  EXPECT_EQ(tab.income_figure(INCOME), 0.0f) << "the first month: this year leaves the running month out";
  EXPECT_FLOAT_EQ(tab.income_figure(GOODS_COST), 120.0f) << "but not the cost of goods sold";
  EXPECT_EQ(tab.income_figure(THEFT), 0.0f);
  tab.period = ReportReportPanel::PERIOD_ALL;
  for (int r = INCOME; r <= NET; ++r) EXPECT_EQ(tab.income_figure(r), 0.0f) << "no month done yet, row " << r;

  // A month later the last month lost 1,250.
  firm->add_expense(MONEY_BUILDING, 2085.0f);
  firm->add_income(MONEY_INCOME, 100.0f);
  end_month();
  tab.process();
  tab.period = ReportReportPanel::PERIOD_LAST_MONTH;
  EXPECT_FLOAT_EQ(tab.income_figure(NET), 1000.0f - (120.0f + 45.0f + 2085.0f));
  EXPECT_EQ(report_money_text(tab.income_figure(NET)), "($1,250)");
  tab.period = ReportReportPanel::PERIOD_ALL;
  EXPECT_FLOAT_EQ(tab.income_figure(BUILDING), 2085.0f);
  EXPECT_FLOAT_EQ(tab.income_figure(SALARIES), 0.0f) << "no pay was booked in the month done";

  report_panel.zoo_index = 99;  // a zoo without a firm: zeros
  EXPECT_EQ(tab.income_figure(NET), 0.0f);
}

TEST_F(FinanceTab, TheGraphPlotsLinesWithARangeAndLabelsThemWhenTheyShareIt) {
  open();
  tab.select_page(ReportReportPanel::PAGE_GRAPH);
  now(2006, 1);
  tab.period = ReportReportPanel::PERIOD_ALL;
  tab.plot_graph();
  EXPECT_EQ(tab.graph_drawn, 0) << "series that are 0 in every month are not drawn";

  // Income 1,000 and expenses 400 a month, one month of 2,000 income.
  for (int m = 0; m < 3; ++m) {
    firm->add_income(MONEY_INCOME, m == 0 ? 2000.0f : 1000.0f);
    firm->add_expense(MONEY_GOODS_COST, 400.0f);
    firm->end_of_month();
  }
  firm->store_rating(FIRM_SERIES_VISITOR_SATISFACTION, 70.0f);
  firm->store_rating(FIRM_SERIES_ZOO_RATING, 40.0f);
  struct Case {
    std::vector<int> boxes;
    std::uint8_t drawn;
    bool labels;
    std::int32_t max, min;
  };
  const Case cases[] = {
      {{1, 2}, 0b000011, true, 2000, 0},  // profit on its own range, income on the joint one
      {{1}, 0b000001, true, 1600, 0},
      {{4, 6}, 0b101000, false, 40, 0},  // each on its own range: no labels
      {{4}, 0b001000, true, 70, 0},
      {{6}, 0b100000, true, 40, 0},
      {{3, 5}, 0b000100, false, 0, 0},  // no visitors admitted: the line is not drawn
  };
  for (const Case& c : cases) {
    for (int b = 1; b <= ReportReportPanel::SERIES_BOXES; ++b) tab.series_boxes[b - 1].set_pressed(0);
    for (int b : c.boxes) tab.series_boxes[b - 1].set_pressed(1);
    tab.plot_graph();
    EXPECT_EQ(tab.graph_drawn, c.drawn) << c.boxes.size() << " boxes from " << c.boxes[0];
    EXPECT_EQ(tab.graph_shares_scale(), c.labels) << c.boxes.size() << " boxes from " << c.boxes[0];
    EXPECT_EQ(tab.graph_max, c.max) << c.boxes.size() << " boxes from " << c.boxes[0];
    EXPECT_EQ(tab.graph_min, c.min) << c.boxes.size() << " boxes from " << c.boxes[0];
  }
  EXPECT_STREQ(tab.series_boxes[4].tooltip_topic, "GCUc");
  EXPECT_STREQ(tab.series_boxes[0].tooltip_topic, "GCc");
  // Clicking a box checks it.
  frame();
  const Button& first = tab.series_boxes[0];
  scripted::press(first.x1 + 3, first.y1 + 3);
  EXPECT_EQ(tab.process_input(false), 1);
  EXPECT_TRUE(tab.series_checked(1));

  // With last = first nothing is plotted.
  calendar.set_date(2004, 4, 1);
  now(2004, 5);
  tab.period = ReportReportPanel::PERIOD_ALL;
  tab.plot_graph();
  EXPECT_EQ(tab.graph_drawn, 0);
}

TEST_F(FinanceTab, TheGraphsDatesFollowTheCalendar) {
  struct Case {
    std::int32_t year, month;
    std::int16_t period;
    GraphDate start, end;
  };
  const Case cases[] = {
      {2004, 4, 2, {true, 4, 2004}, {true, 4, 2004}},   // the start month itself
      {2004, 9, 2, {true, 4, 2004}, {true, 8, 2004}},
      {2006, 1, 2, {true, 1, 2006}, {true, 1, 2006}},
      {2004, 9, 3, {}, {}},                             // no last year yet
      {2005, 3, 3, {true, 4, 2004}, {true, 12, 2004}},
      {2007, 6, 3, {true, 1, 2006}, {true, 12, 2006}},
      {2006, 1, 4, {true, 4, 2004}, {true, 12, 2005}},  // January: December of last year
      {2006, 7, 4, {true, 4, 2004}, {true, 6, 2006}},
  };
  for (const Case& c : cases) {
    now(c.year, c.month);
    tab.period = c.period;
    const GraphDate start = tab.graph_start_date(), end = tab.graph_end_date();
    EXPECT_EQ(start.shown, c.start.shown) << c.year << "-" << c.month << " period " << c.period;
    EXPECT_EQ(start.month * 10000 + start.year, c.start.month * 10000 + c.start.year) << c.year << "-" << c.month;
    EXPECT_EQ(end.shown, c.end.shown) << c.year << "-" << c.month << " period " << c.period;
    EXPECT_EQ(end.month * 10000 + end.year, c.end.month * 10000 + c.end.year) << c.year << "-" << c.month;
  }
}

class FinanceComments : public FinanceTab {
 protected:
  // An opinion of the firm's visitors: its code, level and own words.
  std::int16_t voice(std::int16_t code, std::uint8_t level, const char* own = nullptr) {
    auto* o = new VisitorOpinion;
    o->code = code;
    o->level = level;
    o->firm = firm->id();
    if (own) o->own_text = std::string(own);
    opinion_array.add(o);
    firm->add_opinion(o->id);
    return o->id;
  }
  std::vector<std::int16_t> counts() const {
    std::vector<std::int16_t> out;
    for (const CommentEntry& e : tab.comments) out.push_back(e.count);
    return out;
  }
  std::vector<std::int16_t> scores() const {
    std::vector<std::int16_t> out;
    for (const CommentEntry& e : tab.comments) out.push_back(e.seriousness);
    return out;
  }
};

TEST_F(FinanceComments, EqualOpinionsMergeScoreAndSortAndTheFooterCountsThemAll) {
  OpinionTable table{{"NOFOOD", opinion_text(1, {{40, 30, "1"}})},
                     {"NODRINK", opinion_text(1, {{0, 0, "1"}, {10, 50, "1"}})},
                     {"NORESTRM", opinion_text(1, {{20, 10, "1"}})}};
  for (int i = 0; i < 3; ++i) voice(OPINION_NOFOOD, 1);
  voice(OPINION_NOFOOD, 1, "I want chips!");
  voice(OPINION_NODRINK, 1);
  tab.rebuild_comments();
  ASSERT_EQ(tab.comments.size(), 3u);
  EXPECT_EQ(counts(), (std::vector<std::int16_t>{3, 1, 1}));
  EXPECT_EQ(scores(), (std::vector<std::int16_t>{100, 40, 10})) << "40 x 3 held at 100, SERIOUS 0 still 10";
  EXPECT_EQ(tab.comments[0].criticism, 90);
  EXPECT_STREQ(opinion_array.get(tab.comments[1].opinion)->text(), "I want chips!");
  for (const auto& [score, stars, half] : {std::tuple{100, 5.0f, false}, {40, 2.0f, false}, {10, 0.5f, true}}) {
    std::uint8_t h = 0;
    EXPECT_FLOAT_EQ(Game::score_to_stars(static_cast<float>(score), h), stars) << score;
    EXPECT_EQ(h != 0, half) << score;
  }
  EXPECT_EQ(tab.opinion_total, 5) << "the footer counts opinions, not lines";

  // Equal seriousness: the larger count first.
  voice(OPINION_NODRINK, 2);     // 10 x 2 = 20
  voice(OPINION_NODRINK, 2);
  voice(7, 1);                   // NORESTRM: 20 x 1 = 20
  firm->add_opinion(999);        // a record that is gone: no line, still counted
  tab.rebuild_comments();
  ASSERT_EQ(tab.comments.size(), 5u);
  EXPECT_EQ(scores(), (std::vector<std::int16_t>{100, 40, 20, 20, 10}));
  EXPECT_EQ(counts(), (std::vector<std::int16_t>{3, 1, 2, 1, 1}));
  EXPECT_EQ(tab.opinion_total, 9);
  EXPECT_EQ(tab.comment_entry(6), nullptr);
  EXPECT_EQ(tab.comments_bar.max_value(), 0);
}

TEST_F(FinanceComments, ElevenLinesScrollByOneAndTheCommentsKeyRebuildsThem) {
  OpinionTable table{{"NOFOOD", opinion_text(1, {{10, 10, "1"}})}};
  for (int i = 0; i < 10; ++i) voice(OPINION_NOFOOD, 1, ("words " + std::to_string(i)).c_str());
  tab.rebuild_comments();
  EXPECT_EQ(tab.comments.size(), 10u);
  EXPECT_EQ(tab.comments_bar.max_value(), 0) << "ten lines fit";
  voice(OPINION_NOFOOD, 1, "the eleventh");
  tab.select_page(ReportReportPanel::PAGE_COMMENTS);  // what the key and the tab do
  EXPECT_EQ(tab.comments.size(), 11u);
  EXPECT_EQ(tab.comments_bar.max_value(), 1);
}

}  // namespace
