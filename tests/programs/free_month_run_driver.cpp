// The first month's end of a free game in the real program, under SDL
// offscreen with scripted clicks: Free, Next and Play on the main menu's free
// game screen, the clock at the fast speed and a month brought to its end;
// the month report opens and stays open over the paused game until its OK
// button closes it, and the game runs on. Ends with 0 when every check holds.
#include <SDL.h>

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
// The main menu's free button, then Next and Play in one place on the setup.
constexpr int FREE_X = 402 + 92, FREE_Y = 622 + 9, NEXT_X = 872, NEXT_Y = 518;
constexpr int OK_X = WINDOW_X + 521 + 30, OK_Y = WINDOW_Y + 367 + 15;
constexpr int STARTED = 14, SPEED_KEY = 16, MONTH_FORCED = 20, REPORT_CHECK = 34, STILL_OPEN = 70;
constexpr int OK_PRESS = 72, CLOSED_CHECK = 80, RUNS_ON = 96, LAST_FRAME = 98;

struct Step {
  int frame;
  bool press;
  int x, y;
};
constexpr Step STEPS[] = {{4, true, FREE_X, FREE_Y}, {5, false, FREE_X, FREE_Y}, {8, true, NEXT_X, NEXT_Y},
                          {9, false, NEXT_X, NEXT_Y}, {10, true, NEXT_X, NEXT_Y}, {11, false, NEXT_X, NEXT_Y},
                          {OK_PRESS, true, OK_X, OK_Y}, {OK_PRESS + 1, false, OK_X, OK_Y}};

class Checker : public ForwardingView {
 public:
  using ForwardingView::ForwardingView;

  void render() override {
    inner.render();
    ++frames;
    if (frames == 1) pin_gl_driver_libraries();
    if (frames == STARTED)
      expect(game.kind == GAME_KIND_FREE && zoo_view.current_zoo() != nullptr, "a free game is on show");
    if (frames == REPORT_CHECK) {
      expect(end_of_month_report.is_open(), "the month report opens at the first new month");
      minutes_at_report = calendar.minutes;
    }
    if (frames == STILL_OPEN) {
      expect(end_of_month_report.is_open(), "the month report stays open until the player closes it");
      expect(calendar.minutes == minutes_at_report, "the game waits while it is open");
    }
    if (frames == CLOSED_CHECK) {
      expect(!end_of_month_report.is_open(), "OK closes the month report");
      minutes_after_close = calendar.minutes;
    }
    if (frames == RUNS_ON) expect(calendar.minutes > minutes_after_close, "the game runs on after the report");
    if (frames == LAST_FRAME) request_quit();
  }
  void detect() override {
    if (input_frame != frames) {
      input_frame = frames;
      for (const Step& s : STEPS)
        if (s.frame == frames) s.press ? scripted::press(s.x, s.y) : scripted::release(s.x, s.y);
    }
    inner.detect();
    scripted::idle();
  }
  void process() override {
    // The clock goes as the bar's speed lights set it; the month's end is
    // brought near, as a save a few game minutes before it would.
    if (frames >= SPEED_KEY && !speed_set) {
      speed_set = true;
      if (app.game_speed == 0.0f) bot_menu_bar.set_speed(4, 0);
    }
    if (frames >= MONTH_FORCED && !month_forced) {
      month_forced = true;
      calendar.minutes = Calendar::MONTH_MINUTES - 0.01f;
    }
    inner.process();
  }

  int frames = 0;

 private:
  int input_frame = -1;
  bool speed_set = false, month_forced = false;
  float minutes_at_report = 0.0f, minutes_after_close = 0.0f;
};

}  // namespace

int main() {
  platform::hold_quit_signals();
  register_game_hooks();
  Checker checker(zoo_view_hooks());
  return run_checked(checker, LAST_FRAME);
}
