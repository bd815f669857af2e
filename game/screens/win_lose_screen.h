#pragma once
// The scenario's goal window: every main and side goal of the running
// scenario with its target, its value now and whether it is met, under two
// collapsible section headers with counts, the scenario's dates, the game and
// real time spent and, once decided, a "congrats" or "failed" picture.
// Mode 1 is drawn inside the scenario result form (no frame, no buttons, the
// top and bottom bars hidden while drawn); mode 2 is the monthly progress
// window the month-end report hands over to, framed, with close and OK, and
// closing by itself after 50 seconds without input. The game clock stands
// still while it is open.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/scroll_bar.h"
#include "game/screens/screen_panel.h"

class WinLoseScreen : public ScreenPanel {
 public:
  static constexpr std::int16_t WIDTH = 604, HEIGHT = 423;
  static constexpr std::int16_t MODE_RESULT = 1, MODE_MONTHLY = 2;
  static constexpr std::int16_t RESULT_MET = 1, RESULT_RUNNING = 0, RESULT_LATE = -1;
  static constexpr std::int16_t RESULT_OFFSET = 15;  // content offset of mode 1
  static constexpr std::int32_t ROW_HEIGHT = 30;
  static constexpr std::uint32_t IDLE_CLOSE_MS = 50000;
  static constexpr int BUTTON_COUNT = 8, BAR_COUNT = 2;

  // The win and lose area of the current screen layout; init_derived then
  // centres the window.
  int init();
  int init_derived() override;
  int deinit_derived() override;
  int process_input_derived(bool handled) override;
  int draw_derived() override;
  void process_derived() override;
  void relayout() override;

  // Opens in one mode with one result (nothing while open): pauses a running
  // game, builds the rows and starts the idle count.
  void show(std::int16_t result, std::int16_t mode, std::uint8_t use_last_month);
  // Closes: both bars open again and a game the opening stopped runs on,
  // unless the scenario selection screen is open (it keeps the game paused);
  // a game the player had stopped stays stopped.
  void hide();

  // The table's rows from the running scenario and the sections' collapse states.
  void build_goal_rows();
  void draw_backdrop();
  void draw_dates();
  void draw_goal_table();
  // Clicks on the section arrows, then the scroll bar; true when one acted.
  bool handle_list_input();
  // Custom draw of both section arrows (pressed = collapsed).
  static int draw_section_arrow(Button& b);

  // Whole months from the current month to the deadline's.
  static std::int32_t months_left(std::int32_t month, std::int32_t year, std::int32_t deadline_month,
                                  std::int32_t deadline_year);
  // Its line: texts of their own for 1, 2 and 3, else the count in a sentence.
  static std::string months_left_text(std::int32_t months);
  // The share of the scenario's time gone, 0 to 1; a deadline not after the
  // start counts as all of it.
  static float time_gone(std::int32_t start, std::int32_t today, std::int32_t deadline);
  // Real seconds played in this scenario so far.
  static std::int32_t played_seconds();

  Button& close_button() { return buttons[0]; }
  Button& main_arrow() { return buttons[1]; }
  Button& side_arrow() { return buttons[2]; }
  VScrollBar& goal_bar() { return bars[0]; }
  // A t(s): the top of row slot s (0 to 4) on the screen.
  std::int32_t slot_top(int s) const { return y1 + content_offset + 105 + ROW_HEIGHT * s; }

  // The close button first, then the main and side goals' arrows; the goal
  // list's bar first. The others are the screen's spare widgets.
  Button buttons[BUTTON_COUNT];
  VScrollBar bars[BAR_COUNT];
  Button ok_button;

  std::int16_t result = 0;
  std::int16_t mode = 0;
  std::uint8_t use_last_month = 0;
  std::int16_t main_goal_count = 0, side_goal_count = 0;
  std::vector<std::int16_t> goal_rows;  // -1 a section header, else a goal index from 0
  std::int16_t content_offset = 0;
  std::int16_t visible_rows = 5;
  std::int16_t last_mouse_x = 0, last_mouse_y = 0;
  std::uint32_t idle_since = 0;
  std::uint8_t paused_game = 0;  // the opening stopped a running game

 private:
  void draw_goal_row(int slot, const std::int16_t (&met)[2]);
  void draw_header_row(int slot, std::int32_t row, const std::int16_t (&met)[2]);
};

extern WinLoseScreen win_lose_screen;
