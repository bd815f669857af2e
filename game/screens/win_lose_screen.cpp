/*
 * Runs the scenario goal window: creates and places its controls, pauses the game while it is
 * open, takes its input and closes it after a spell without any. init_derived builds the controls
 * once; show() then sets the mode, fills goal_rows and calls relayout, which depends on the mode's
 * content_offset. Collapsing a section builds the rows again, and the drawing reads those rows and
 * the two goal counts. The date arithmetic at the end serves the dates box and the time bar.
 */
#include "game/screens/win_lose_screen.h"

#include <algorithm>

#include "engine/app/app.h"
#include "engine/app/input.h"
#include "engine/render/screen_layout.h"
#include "engine/render/texture_manager.h"
#include "engine/ui/interface_layouts.h"
#include "engine/ui/text_tables.h"
#include "game/flow/calendar.h"
#include "game/flow/scenario_res.h"
#include "game/screens/control/bot_menu_bar.h"
#include "game/screens/control/top_menu_bar.h"
#include "game/screens/kit/goal_table.h"
#include "game/screens/kit/list_bars.h"
#include "game/screens/kit/panel_rect.h"
#include "game/screens/report/end_of_month_report.h"
#include "game/screens/scenario_panel.h"
#include "game/screens/setup/sub_panel_release.h"

WinLoseScreen win_lose_screen;

namespace {

constexpr std::uint32_t SLIDE_FROM_LEFT = 1;
constexpr std::int16_t CLOSE_FROM_RIGHT = 23, CLOSE_Y = 4, OK_X = 521, OK_Y = 367;
constexpr std::int16_t BAR_X1 = 550, BAR_X2 = 559, BAR_Y1 = 105, BAR_Y2 = 254;
constexpr std::int16_t WHEEL_X1 = 48, WHEEL_Y1 = 80, WHEEL_X2 = 560, WHEEL_Y2 = 256;

std::int16_t win_lose_screen_s16(std::int32_t v) { return static_cast<std::int16_t>(v); }

}  // namespace

int WinLoseScreen::init() {
  const auto& v = screen_layout.values;
  return Panel::init(win_lose_screen_s16(v[16]), win_lose_screen_s16(v[17]), win_lose_screen_s16(v[20]),
                     win_lose_screen_s16(v[21]), 0, 1, 0, 0, 1, 0);
}

int WinLoseScreen::init_derived() {
  // Centres the window: what the screen has beyond WIDTH and HEIGHT is split evenly between the
  // two sides.
  set_home_rect(*this, win_lose_screen_s16((screen_layout.width() - WIDTH) / 2),
                win_lose_screen_s16((screen_layout.height() - HEIGHT) / 2), WIDTH, HEIGHT);
  slide_mode = SLIDE_FROM_LEFT;
  layout = &layout_monthrpt;
  // Created at 0, 0 here and in the lines below; relayout() at the end gives the close and OK
  // buttons their places, so it has to come after their creation.
  close_button().create(0, 0, &layout_common, "closeU", "CloseD", "closeO", "closeDi", 1, 0, 0, 1, 1);
  close_button().tooltip_kind = 0;
  ok_button.create(0, 0, &layout_monthrpt, "okayU", "okayD", "okayO", nullptr, 1, 0, 0, 1, 1);
  ok_button.set_tooltip("WinLosOK");
  for (Button* arrow : {&main_arrow(), &side_arrow()}) {
    // Enabled only where the table places them.
    arrow->create_custom(0, 0, 8, 8, draw_section_arrow, 0, 0, 0, 0, 1);
    arrow->tooltip_kind = 0;  // the arrow registers its own
  }
  goal_bar().create_list(win_lose_screen_s16(x1 + BAR_X1), win_lose_screen_s16(y1 + BAR_Y1),
                         win_lose_screen_s16(x1 + BAR_X2), win_lose_screen_s16(y1 + BAR_Y2), visible_rows,
                         draw_list_scrollbar, 0, 1, 1);
  // Rows count from 1. The range stays at this single row until build_goal_rows sets the real
  // maximum.
  goal_bar().set_range(1, 1, 1);
  goal_bar().enable_wheel(1);
  goal_bar().set_bounds(win_lose_screen_s16(x1 + WHEEL_X1), win_lose_screen_s16(y1 + WHEEL_Y1),
                        win_lose_screen_s16(x1 + WHEEL_X2), win_lose_screen_s16(y1 + WHEEL_Y2));
  goal_rows.clear();
  relayout();
  return 1;
}

int WinLoseScreen::deinit_derived() {
  set_flag(OPEN, false);
  goal_rows.clear();
  goal_rows.shrink_to_fit();
  ok_button.release();
  release_in_reverse(bars);
  release_in_reverse(buttons);
  layout = nullptr;
  if (texture) texture_manager.release(texture);
  // Cleared so that the next show() or draw loads the texture again instead of using the released
  // one.
  texture = nullptr;
  return 1;
}

void WinLoseScreen::relayout() {
  close_button().move(win_lose_screen_s16(x2 - CLOSE_FROM_RIGHT), win_lose_screen_s16(y1 + CLOSE_Y), -1, -1,
                      false);
  ok_button.move(win_lose_screen_s16(x1 + OK_X), win_lose_screen_s16(y1 + OK_Y), -1, -1, false);
  // The bar moves with the goal table, so relayout has to run again whenever content_offset
  // changes.
  goal_bar().move(win_lose_screen_s16(x1 + BAR_X1), win_lose_screen_s16(y1 + content_offset + BAR_Y1),
                  win_lose_screen_s16(x1 + BAR_X2), win_lose_screen_s16(y1 + content_offset + BAR_Y2));
  goal_bar().set_bounds(win_lose_screen_s16(x1 + WHEEL_X1), win_lose_screen_s16(y1 + WHEEL_Y1),
                        win_lose_screen_s16(x1 + WHEEL_X2), win_lose_screen_s16(y1 + WHEEL_Y2));
}

// ---- opening and closing ----

void WinLoseScreen::show(std::int16_t new_result, std::int16_t new_mode, std::uint8_t last_month) {
  // A second call while open would find the game already paused and store 0 in paused_game, and
  // hide() would then not resume it.
  if (is_open()) return;
  // Remembers whether this window did the pausing; a game that already stood still must stay so
  // after closing.
  paused_game = app.game_speed != 0.0f ? 1 : 0;
  if (paused_game) app.pause();
  if (!texture) texture = texture_manager.load("MONTHRPT", TextureManager::LOAD_2D);
  result = new_result;
  mode = new_mode;
  use_last_month = last_month;
  content_offset = mode == MODE_RESULT ? RESULT_OFFSET : 0;
  build_goal_rows();
  // The idle time counts from the opening, and the pointer's present place is stored so that only
  // a later move restarts it.
  idle_since = app.real_time_ms;
  last_mouse_x = win_lose_screen_s16(input.mouse_x);
  last_mouse_y = win_lose_screen_s16(input.mouse_y);
  Panel::show();
  relayout();
}

void WinLoseScreen::hide() {
  if (!is_open()) return;
  top_menu_bar.open();
  bot_menu_bar.show();
  // Resumes only a game this window paused, and not while the scenario panel is open. The flag is
  // cleared either way, so that this window does not resume the game later.
  if (paused_game && !scenario_panel.is_open()) app.resume();
  paused_game = 0;
  Panel::hide();
}

void WinLoseScreen::build_goal_rows() {
  // The leading :: picks the goal table's free function; the plain name would find this method. An
  // arrow's pressed state tells whether its section is collapsed.
  GoalRows built = ::build_goal_rows(running_scenario(), main_arrow().pressed != 0, side_arrow().pressed != 0);
  goal_rows = std::move(built.rows);
  main_goal_count = built.main_count;
  side_goal_count = built.side_count;
  // Keeps the scroll range in step with the rows, whose number changes when a section is collapsed
  // or opened.
  goal_bar().set_max(static_cast<std::int32_t>(goal_rows.size()));
}

// ---- input and the idle close ----

int WinLoseScreen::process_input_derived(bool handled) {
  if (handled || !is_open() || end_of_month_report.on_screen()) return 0;
  if (mode == MODE_MONTHLY && (close_button().process_input() > 0 || ok_button.process_input() > 0)) {
    hide();
    return 1;
  }
  return handle_list_input() ? 1 : 0;
}

bool WinLoseScreen::handle_list_input() {
  // The arrow toggles itself: pressed is collapsed.
  if (main_arrow().process_input() > 0 || side_arrow().process_input() > 0) {
    // The rows depend on the arrows' pressed state, which has just changed.
    build_goal_rows();
    return true;
  }
  return goal_bar().process_input() != 0;
}

void WinLoseScreen::process_derived() {
  if (!is_open()) return;
  // The window comes in once the month report has gone, not over it.
  if (slide_state == 1 && end_of_month_report.on_screen()) slide_start = app.real_time_ms;
  const std::uint32_t now = app.real_time_ms;
  if (input.mouse_x != last_mouse_x || input.mouse_y != last_mouse_y || input.current.kind == EVENT_KEY_PRESS) {
    idle_since = now;
    last_mouse_x = win_lose_screen_s16(input.mouse_x);
    last_mouse_y = win_lose_screen_s16(input.mouse_y);
  }
  // While the scenario panel is open the window stays, but idle_since runs on unless the mouse
  // moves or a key is pressed.
  if (!scenario_panel.is_open() && now - idle_since > IDLE_CLOSE_MS) hide();
}

// ---- the dates' arithmetic ----

std::int32_t WinLoseScreen::months_left(std::int32_t month, std::int32_t year, std::int32_t deadline_month,
                                        std::int32_t deadline_year) {
  if (deadline_year == year) return deadline_month - month;
  // Whole years between, then the rest of this year, then the deadline's months: from October 2001
  // to March 2004 it is 24 + 2 + 3 = 29. A deadline already past gives a negative number, such as
  // -1 in January for the December before.
  return (deadline_year - year - 1) * 12 + (12 - month) + deadline_month;
}

std::string WinLoseScreen::months_left_text(std::int32_t months) {
  switch (months) {
    case 1:
      return t_winlos.winlosin_1();
    case 2:
      return t_winlos.winlosin_2();
    case 3:
      return t_winlos.winlosin_3();
    // Zero and negative counts come here too, with the number put into the text.
    default:
      return t_winlos.winlosin_4(months);
  }
}

float WinLoseScreen::time_gone(std::int32_t start, std::int32_t today, std::int32_t deadline) {
  // With no time span between start and deadline the bar counts as full, and the fraction is not
  // worked out from a zero or negative length.
  if (deadline <= start) return 1.0f;
  return std::clamp(goal_time_fraction(start, today, deadline), 0.0f, 1.0f);
}

std::int32_t WinLoseScreen::played_seconds() {
  // While the scenario panel is open, the time it was shown stands in for the present, so the
  // played time does not grow.
  const std::int32_t now = scenario_panel.is_open() ? static_cast<std::int32_t>(scenario_panel.shown_at) : real_seconds();
  // Adds the time since play_clock to the seconds already saved: 1000 - 940 + 300 gives 360.
  // Unsigned arithmetic wraps around where signed overflow would be undefined.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(now) - static_cast<std::uint32_t>(calendar.play_clock) +
                                   static_cast<std::uint32_t>(calendar.play_seconds));
}
