// The report screens in the real program, under SDL offscreen with scripted
// keys and clicks: free, Next and Play, F4 sliding the report in on its management
// tab (its frame and pressed tab read back, the tab on its policy page) and F4 closing it; then a game
// month ends, the month report opens over the paused game (its window read
// back), Escape closes it and the game runs on with its automatic save
// written; F7 slides the report in on its research tab (its tab pressed) and
// the tab's add button opens the research centre (its background read back). Ends with 0 when every check holds; with the argument "dump" it
// also writes each checked frame as REPORT<n>.PPM for a person to look at.
#include <SDL.h>

#include <string>

#include "engine/app/app.h"
#include "engine/app/input.h"
#include "engine/app/zoo_view_hooks.h"
#include "game/flow/calendar.h"
#include "game/flow/game.h"
#include "game/flow/game_file_array.h"
#include "game/flow/game_saving.h"
#include "game/flow/game_start.h"
#include "game/screens/screens.h"
#include "game/view/zoo_view.h"
#include "game/view/zoo_view_keys.h"
#include "platform/app/quit_signals.h"
#include "tests/engine/ui/scripted_input.h"
#include "tests/programs/program_frames.h"
#include "tests/support/gl_driver_pin.h"

namespace {

using namespace program_frames;

constexpr int REPORT_X = (W - 631) / 2, REPORT_Y = (H - 407) / 2;
constexpr int MONTH_X = (W - 604) / 2, MONTH_Y = (H - 423) / 2;
constexpr std::int32_t SCAN_ESCAPE = 0x01, ESCAPE = 27;

struct Click {
  int frame;
  bool press;
  int x, y;
};
constexpr int CENTRE_X = (W - 660) / 2, CENTRE_Y = (H - 455) / 2;
// The research tab's add button, from the report's origin.
constexpr int ADD_X = REPORT_X + 242 + 20, ADD_Y = REPORT_Y + 345 + 10;
// Free on the menu, then Next and Play (in its place) on the free-game screen;
// late on, the research tab's add button.
constexpr Click CLICKS[] = {{4, true, 402 + 92, 622 + 9}, {5, false, 402 + 92, 622 + 9}, {8, true, 872, 518},
                            {9, false, 872, 518},          {10, true, 872, 518},          {11, false, 872, 518},
                            {78, true, ADD_X, ADD_Y},      {79, false, ADD_X, ADD_Y}};

void key(std::int32_t scan, std::int32_t character) {
  scripted::key_press(character);
  input.current.key = scan;
}

class Checker : public ForwardingView {
 public:
  using ForwardingView::ForwardingView;

  void render() override {
    inner.render();
    ++frames;
    if (frames == 1) pin_gl_driver_libraries();
    if (frames == 13) expect(zoo_view.current_zoo() && game.kind == GAME_KIND_FREE, "a free game is on show");
    if (frames == 30) check_report();
    if (frames == 34) expect(!report_panel.is_open() && !report_management_panel.is_open(), "F4 again closes it");
    if (frames == 50) check_month_report();
    if (frames == 58) check_closed();
    if (frames == 75) {
      expect(calendar.minutes > minutes_after_close, "the game runs on after the month report");
      check_research_tab();
    }
    if (frames == 82) check_research_centre();
    if (frames == 84) {
      SDL_Event quit{};
      quit.type = SDL_QUIT;
      SDL_PushEvent(&quit);
    }
  }
  void detect() override {
    for (const Click& c : CLICKS)
      if (c.frame == frames && done_frame != frames) {
        done_frame = frames;
        c.press ? scripted::press(c.x, c.y) : scripted::release(c.x, c.y);
      }
    if ((frames == 16 || frames == 32) && key_frame != frames) {
      key_frame = frames;
      key(0x3E, function_key(4));
    }
    if (frames == 52 && key_frame != frames) {
      key_frame = frames;
      key(SCAN_ESCAPE, ESCAPE);
    }
    if (frames == 60 && key_frame != frames) {
      key_frame = frames;
      key(0x41, function_key(7));
    }
    inner.detect();
    scripted::idle();
  }
  void process() override {
    // The month ends at the next update tick.
    if (frames >= 36 && !month_forced) {
      month_forced = true;
      month_before = calendar.month;
      calendar.minutes = Calendar::MONTH_MINUTES - 0.01f;
    }
    inner.process();
  }

  bool dump_frames = false;
  int frames = 0;

 private:
  bool grab(Frame& f, int number) {
    if (!read_back(f)) return false;
    if (dump_frames) dump(f, "REPORT", number);
    return true;
  }
  void check_report() {
    expect(report_panel.is_open() && report_panel.current_tab == ReportPanel::TAB_MANAGEMENT,
           "F4 opens the report on management");
    expect(report_management_panel.is_open(), "with its management tab");
    Frame f;
    if (!grab(f, 1)) return;
    expect(near_colour(f.at(REPORT_X, REPORT_Y + 200), 0x7FA860), "the report's rim, slid to the centre",
           f.at(REPORT_X, REPORT_Y + 200));
    expect(near_colour(f.at(REPORT_X + 4, REPORT_Y + 106), 0x2B4F67), "the management tab, pressed",
           f.at(REPORT_X + 4, REPORT_Y + 106));
    expect(near_colour(f.at(REPORT_X + 4, REPORT_Y + 250), 0x808080), "the goals tab, greyed",
           f.at(REPORT_X + 4, REPORT_Y + 250));
    // The management tab opens on its policy page: its page button pressed,
    // the admission fee's picture drawn.
    expect(near_colour(f.at(REPORT_X + 76 + 4, REPORT_Y + 43 + 4), 0x2B4F67), "the policy page's button, pressed",
           f.at(REPORT_X + 76 + 4, REPORT_Y + 43 + 4));
    expect(near_colour(f.at(REPORT_X + 88 + 4, REPORT_Y + 259 + 4), 0x8A6A2A), "the policy page's fee picture",
           f.at(REPORT_X + 88 + 4, REPORT_Y + 259 + 4));
  }
  void check_month_report() {
    expect(calendar.month != month_before, "a new month began");
    expect(end_of_month_report.is_open(), "the month report opens at the new month");
    expect(app.game_speed == 0.0f, "the game waits while it is open");
    Frame f;
    if (!grab(f, 2)) return;
    expect(near_colour(f.at(MONTH_X + 521 + 4, MONTH_Y + 367 + 4), 0x2F8A3A), "the okay button",
           f.at(MONTH_X + 521 + 4, MONTH_Y + 367 + 4));
    expect(near_colour(f.at(MONTH_X + 272, MONTH_Y + 101 + 3), 0x3C6A50), "the income row's cell",
           f.at(MONTH_X + 272, MONTH_Y + 101 + 3));
  }
  void check_closed() {
    expect(!end_of_month_report.is_open(), "Escape closes the month report");
    expect(app.game_speed > 0.0f, "the game runs again");
    expect(game_file_array.find(AUTO_SAVE_PATH) != nullptr, "the automatic save is written");
    minutes_after_close = calendar.minutes;
  }

  void check_research_tab() {
    expect(report_panel.is_open() && report_panel.current_tab == ReportPanel::TAB_RESEARCH,
           "F7 opens the report on research");
    expect(report_research_panel.is_open(), "with its research tab");
    Frame f;
    if (!grab(f, 3)) return;
    expect(near_colour(f.at(REPORT_X + 4, REPORT_Y + 302), 0x2B4F67), "the research tab, pressed",
           f.at(REPORT_X + 4, REPORT_Y + 302));
    expect(near_colour(f.at(REPORT_X + 242 + 4, REPORT_Y + 345 + 15), 0x2F8A3A), "the add button",
           f.at(REPORT_X + 242 + 4, REPORT_Y + 345 + 15));
  }
  void check_research_centre() {
    expect(research_panel.is_open(), "the add button opens the research centre");
    Frame f;
    if (!grab(f, 4)) return;
    expect(near_colour(f.at(CENTRE_X + 500, CENTRE_Y + 20), 0x284A3C), "the centre's background",
           f.at(CENTRE_X + 500, CENTRE_Y + 20));
  }

  int done_frame = -1, key_frame = -1;
  bool month_forced = false;
  std::int32_t month_before = 0;
  float minutes_after_close = 0.0f;
};

}  // namespace

int main(int argc, char** argv) {
  platform::hold_quit_signals();
  register_game_hooks();
  Checker checker(zoo_view_hooks());
  checker.dump_frames = argc > 1 && std::string(argv[1]) == "dump";
  return run_checked(checker, 84);
}
