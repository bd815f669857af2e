// A month's end in a career scenario in the real program, under SDL
// offscreen with scripted keys and clicks: from the main menu the first
// career zoo starts (as its preview's start does); a game month ends, the
// month report opens and Escape closes it; the scenario's goal window follows
// in its monthly form over the paused game (its frame, goal rows and time bar
// read back); its OK button closes it, both bars are there and the game runs
// on. Ends with 0 when every check holds; with the argument "dump" it also
// writes each checked frame as GOALS<n>.PPM for a person to look at.
#include <SDL.h>

#include <string>

#include "engine/app/app.h"
#include "engine/app/input.h"
#include "engine/app/zoo_view_hooks.h"
#include "game/flow/calendar.h"
#include "game/flow/game.h"
#include "game/flow/game_start.h"
#include "game/screens/screens.h"
#include "game/view/zoo_view.h"
#include "platform/app/quit_signals.h"
#include "tests/engine/ui/scripted_input.h"
#include "tests/programs/program_frames.h"
#include "tests/support/gl_driver_pin.h"

namespace {

using namespace program_frames;

constexpr int WINDOW_X = (W - 604) / 2, WINDOW_Y = (H - 423) / 2;
constexpr std::int32_t SCAN_ESCAPE = 0x01, ESCAPE = 27;
constexpr std::int16_t FIRST_CAREER_ZOO = 6;
constexpr int START = 6, STARTED = 14, MONTH_FORCED = 20, REPORT_CHECK = 34, REPORT_ESCAPE = 36;
constexpr int GOALS_CHECK = 52, OK_PRESS = 54, CLOSED_CHECK = 60, RUNS_ON = 76, LAST_FRAME = 78;
// The OK button's middle.
constexpr int OK_X = WINDOW_X + 521 + 30, OK_Y = WINDOW_Y + 367 + 15;
// The kit's colours: the goal plates, the time bar's fill and its track.
constexpr std::uint32_t PLATE_LIGHT = 0x3C6A48u, PLATE_DARK = 0x284A34u, TIME_FILL = 0x48C048u;

class Checker : public ForwardingView {
 public:
  using ForwardingView::ForwardingView;

  void render() override {
    inner.render();
    ++frames;
    if (frames == 1) pin_gl_driver_libraries();
    if (frames == STARTED)
      expect(game.kind == GAME_KIND_SCENARIO && game.scenario_number == FIRST_CAREER_ZOO && zoo_view.current_zoo(),
             "the first career zoo is on show");
    if (frames == REPORT_CHECK) expect(end_of_month_report.is_open(), "the month report opens at the new month");
    if (frames == REPORT_ESCAPE + 2) expect(!end_of_month_report.is_open(), "Escape closes the month report");
    if (frames == GOALS_CHECK) check_goals();
    if (frames == CLOSED_CHECK) check_closed();
    if (frames == RUNS_ON) expect(calendar.minutes > minutes_after_close, "the game runs on after the goal window");
    if (frames == LAST_FRAME) request_quit();
  }
  void detect() override {
    if (input_frame != frames) {
      input_frame = frames;
      scripted_step();
    }
    inner.detect();
    scripted::idle();
  }
  void process() override {
    if (frames >= MONTH_FORCED && !month_forced) {
      month_forced = true;
      calendar.minutes = Calendar::MONTH_MINUTES - 0.01f;
    }
    inner.process();
  }

  bool dump_frames = false;
  int frames = 0;

 private:
  void scripted_step() {
    if (frames == START) {
      // What the scenario preview's start does once the player has chosen.
      main_menu.hide();
      GameStartRequest request;
      request.kind = GAME_KIND_SCENARIO;
      request.scenario_number = FIRST_CAREER_ZOO;
      game.start_game(request);
      return;
    }
    if (frames == REPORT_ESCAPE) {
      scripted::key_press(ESCAPE);
      input.current.key = SCAN_ESCAPE;
      return;
    }
    if (frames == OK_PRESS) return scripted::press(OK_X, OK_Y);
    if (frames == OK_PRESS + 1) scripted::release(OK_X, OK_Y);
  }
  bool grab(Frame& f, int number) {
    if (!read_back(f)) return false;
    if (dump_frames) dump(f, "GOALS", number);
    return true;
  }
  void check_goals() {
    const WinLoseScreen& w = win_lose_screen;
    expect(w.is_open() && w.mode == WinLoseScreen::MODE_MONTHLY && w.result == 0,
           "the monthly goal window follows the month report");
    expect(w.use_last_month == 1, "it reads the month just ended");
    expect(app.game_speed == 0.0f, "the game waits while it is open");
    expect(w.goal_rows.size() == 6, "three main goals and a side goal under their headers");
    Frame f;
    if (!grab(f, 1)) return;
    const std::uint32_t plate = f.at(WINDOW_X + 300, w.slot_top(1) + 3);
    expect(near_colour(plate, PLATE_LIGHT) || near_colour(plate, PLATE_DARK), "a goal row's plate", plate);
    expect(near_colour(f.at(WINDOW_X + 70, WINDOW_Y + 270), TIME_FILL), "the time bar's fill",
           f.at(WINDOW_X + 70, WINDOW_Y + 270));
    expect(near_colour(f.at(WINDOW_X + 521 + 4, WINDOW_Y + 367 + 4), 0x2F8A3A), "the OK button",
           f.at(WINDOW_X + 521 + 4, WINDOW_Y + 367 + 4));
  }
  void check_closed() {
    expect(!win_lose_screen.is_open(), "OK closes the goal window");
    expect(app.game_speed > 0.0f, "the game runs again");
    expect(top_menu_bar.is_open() && bot_menu_bar.is_open(), "with both bars");
    minutes_after_close = calendar.minutes;
  }

  int input_frame = -1;
  bool month_forced = false;
  float minutes_after_close = 0.0f;
};

}  // namespace

int main(int argc, char** argv) {
  platform::hold_quit_signals();
  register_game_hooks();
  Checker checker(zoo_view_hooks());
  checker.dump_frames = argc > 1 && std::string(argv[1]) == "dump";
  return run_checked(checker, LAST_FRAME);
}
