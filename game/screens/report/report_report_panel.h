#pragma once
// The report's finance and sales tab: five pages over the zoo on view (its
// rating with the weights of its factors, the goods its shops sold, its
// income statement, monthly graphs and what its visitors say), the period
// the sales, income and graph pages report on with its drop-down list, and
// the upkeep that rebuilds the sales and comments lists every tick while the
// tab is open. It reads the zoo's firm and changes nothing of the game.
// One file per page: report_report_{rating,sales,income,graph,comments}.cpp.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/color.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_bar.h"
#include "game/screens/screen_panel.h"

class Firm;

// The goods of one kind sold in the period, by goods number, and the row of
// the scrolled sales list its heading takes.
struct SalesGroup {
  std::int16_t first_row = 0;
  std::vector<std::int16_t> goods;
};

// Equal opinions of the firm's visitors merged into one line.
struct CommentEntry {
  std::int16_t opinion = 0;      // record number in opinion_array
  std::int16_t count = 0;        // opinions merged
  std::int16_t seriousness = 0;  // 10..100
  std::int16_t criticism = 0;    // 0..100, kept but not shown
};

// First and last month slot (0..119, 119 the running month) of a period;
// empty when first > last.
struct PeriodSlots {
  std::int32_t first = 0, last = -1;
  bool empty() const { return first > last; }
};

// One goods row of the sales page, before truncation.
struct SalesLine {
  std::int32_t units = 0;
  float price = 0.0f, cost = 0.0f, profit = 0.0f, total = 0.0f;
};

// A date label of the graph: month and year, or none.
struct GraphDate {
  bool shown = false;
  std::int32_t month = 0, year = 0;
};

class ReportReportPanel : public ScreenPanel {
 public:
  enum : std::int16_t { PAGE_RATING = 0, PAGE_SALES = 1, PAGE_INCOME = 3, PAGE_GRAPH = 4, PAGE_COMMENTS = 5 };
  enum : std::int16_t {
    PERIOD_MONTH = 0,
    PERIOD_LAST_MONTH = 1,
    PERIOD_YEAR = 2,
    PERIOD_LAST_YEAR = 3,
    PERIOD_ALL = 4,
    PERIOD_COUNT = 5
  };
  // Icon kinds of draw_icon_row.
  enum : int { ICON_STARS = 1, ICON_CRITICS = 3, ICON_PLUS = 4 };
  static constexpr int TAB_BUTTONS = 5, SERIES_BOXES = 6, INCOME_ROWS = 11;
  static constexpr std::int32_t SALES_ROWS = 11, COMMENT_ROWS = 10, MAX_MONTHS = 119;

  int init_derived() override;
  int deinit_derived() override;
  int process_input_derived(bool handled) override;
  int draw_derived() override;
  void process_derived() override;
  void relayout() override;

  // Opens the tab (at once inside an open report, else sliding in with it)
  // with the period list closed; an open tab stays as it is.
  void show();
  void hide();
  // The period list over the report and all its tabs, drawn after them.
  void draw_overlay();

  // The page rules the tab buttons and the zoo view's F8 to F12 share; the
  // graph keeps a period of its own (2 to 4), the sales and income pages
  // another; comments start at period 0.
  void select_page(std::int16_t new_page);
  void previous_period();
  void next_period();
  // The period a drawn row of the list stands for: the periods in order
  // with the current one (and, on the graph, 0 and 1) left out.
  std::int16_t period_of_row(int row) const;
  int period_rows() const { return page == PAGE_GRAPH ? 2 : 4; }

  // Whole months from the calendar's start month to now, at most 119.
  static std::int16_t count_months_since_start();
  // The month slots of the current period as the sales page sums them, and
  // as the graph plots them (last year is empty in the first year).
  PeriodSlots period_slots() const;
  PeriodSlots period_range() const;
  // The firm of the zoo the report names; null for none.
  Firm* firm() const;

  // --- rating page (report_report_rating.cpp) ---
  void draw_rating_bars();
  void draw_rating_texts();
  // count icons of the kind from x (0: the kind's default), `half` adding a
  // half icon; the kind's tooltip over the row and one icon more.
  void draw_icon_row(std::int32_t y, int kind, float count, bool half, std::int32_t x);

  // --- sales page (report_report_sales.cpp) ---
  void rebuild_sales_lists();
  void draw_sales();
  std::int32_t period_quantity(const Firm& f, std::int16_t goods) const;
  SalesLine sales_line(const Firm& f, std::int16_t goods) const;
  // The profit of every goods row of the three groups, scrolled away or not.
  float sales_grand_total(const Firm& f) const;
  // Rows of the sales list: headings, goods and total rows of the groups.
  std::int32_t sales_row_count() const { return sales_rows; }
  bool sales_scroll_input();

  // --- income statement (report_report_income.cpp) ---
  void draw_income_frame();
  void draw_income_texts();
  void draw_income_values();
  // The figure of row r (0 income .. 10 net) for the current period; 0
  // without a firm.
  float income_figure(int row) const;

  // --- graph page (report_report_graph.cpp) ---
  void draw_graph_frame();
  void plot_graph();
  void draw_graph_texts();
  bool graph_checkbox_input();
  bool only_series_checked(int box) const;
  bool series_checked(int box) const { return box >= 1 && box <= SERIES_BOXES && series_boxes[box - 1].pressed; }
  // The checked lines share one scale, so the value labels are drawn.
  bool graph_shares_scale() const;
  // The 120 months of series box (1..6) as whole numbers.
  static void read_series(const Firm& f, int box, std::int32_t (&out)[120]);
  GraphDate graph_start_date() const;
  GraphDate graph_end_date() const;

  // --- comments page (report_report_comments.cpp) ---
  void rebuild_comments();
  std::int16_t count_opinions() const;
  void collect_opinions(const Firm& f);
  static bool compare_comments(const CommentEntry& a, const CommentEntry& b);
  // Entry i from 1; null outside.
  const CommentEntry* comment_entry(std::int32_t i) const;
  void draw_comment_rows();
  void draw_comment_texts();
  bool comments_scroll_input();

  Button period_buttons[2];  // previous, next
  Button tab_buttons[TAB_BUTTONS];
  VScrollBar sales_bar, comments_bar;
  std::int16_t page = PAGE_RATING;
  std::int16_t period = PERIOD_MONTH;
  std::int16_t other_period = PERIOD_MONTH;  // kept for the other pages while the graph shows
  std::int16_t graph_period = PERIOD_ALL;    // kept for the graph while another page shows
  std::uint8_t period_list_open = 0;
  std::int16_t months_since_start = 0;
  std::int16_t opinion_total = 0;
  Button series_boxes[SERIES_BOXES];
  SalesGroup sales_groups[3];  // food, drink, gift
  std::vector<CommentEntry> comments;
  // The last plotted range and the screen y of its zero line (0: none drawn).
  std::int32_t graph_max = 0, graph_min = 0, graph_zero_y = 0;
  // Bit b - 1 set for each series box b whose line the last plot drew.
  std::uint8_t graph_drawn = 0;

 private:
  void place_widgets();
  void create_widgets();
  bool period_shown() const { return page == PAGE_SALES || page == PAGE_INCOME || page == PAGE_GRAPH; }
  bool process_tab_buttons();
  bool process_period_buttons();
  bool open_period_list();
  bool close_period_list();
  bool pick_period();
  void draw_period_list();
  void draw_period_box();
  void draw_period_name();
  void draw_page_first();
  void draw_page_second();
  void draw_sales_group(const Firm& f, int group);
  void draw_sales_row(const Firm& f, std::int16_t goods, std::int32_t row, std::int32_t& units, float& total);
  void draw_graph_labels();
  void draw_comment_row(const CommentEntry& e, std::int32_t d);

  std::int32_t sales_rows = 0;
};

extern ReportReportPanel report_report_panel;
