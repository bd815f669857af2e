#pragma once
// The month-end report the calendar opens at each new game month: the money
// of the month just ended for the zoo on view (income, all expenses, eight
// expense categories and the profit), each as a daily average and as the
// month's total. The game clock stands still while it is open; closing it
// starts the clock again, writes the automatic save and, in a scenario still
// undecided, hands over to the scenario window. 50 seconds without mouse or
// keyboard close it. Slides in from the left edge.
#include <array>
#include <cstdint>
#include <string>

#include "engine/ui/button.h"
#include "game/screens/screen_panel.h"

class EndOfMonthReport : public ScreenPanel {
 public:
  static constexpr std::int16_t WIDTH = 604, HEIGHT = 423;
  static constexpr std::uint32_t IDLE_LIMIT_MS = 50000;
  static constexpr int FIGURE_ROWS = 11;
  // The kind a running, undecided scenario passes.
  static constexpr std::uint8_t KIND_SCENARIO = 1;

  // One row of the money table as drawn.
  struct FigureRow {
    std::string daily, total;
  };
  using Figures = std::array<FigureRow, FIGURE_ROWS>;

  int init_derived() override;
  int deinit_derived() override;
  int process_input_derived(bool handled) override;
  int draw_derived() override;
  void process_derived() override;
  void relayout() override;

  // Opens, pausing a running game; nothing while the main menu is open.
  void show(std::uint8_t kind);
  // Closes an open report: the clock runs again, the scenario window follows
  // a scenario's report, the automatic save is written.
  void hide();
  // Open, or closed and still sliding off the screen.
  bool on_screen() const;
  void draw_figures();

  // The table's texts for the firm of the zoo on view; false when there is none.
  bool figure_texts(Figures& out) const;
  // Days of the reported month, 29 for a leap February.
  std::int32_t report_days() const;

  Button close_button;
  Button okay_button;
  std::int32_t report_month = 0, report_year = 0;
  std::uint8_t report_kind = 0;
  std::int16_t last_mouse_x = 0, last_mouse_y = 0;
  std::uint32_t idle_since = 0;  // real clock of the opening or the last input
  std::uint8_t paused_game = 0;  // the opening stopped a running game

 private:
  void follow_calendar();
  bool idle_too_long();
  void draw_background();
  void draw_table();
  void draw_labels();
};

extern EndOfMonthReport end_of_month_report;

// The month-end windows' frame at (x, y), 604 x 423: the five strips and the
// inner frame of the report and of the scenario's monthly goal window.
void draw_month_report_frame(std::int32_t x, std::int32_t y);
