// A newcomer's tour of the report screens in the real program, under SDL
// offscreen with scripted keys and clicks: free, Next and Play, F4 sliding
// the report in on its management tab (its frame and pressed tab read back,
// the tab on its policy page) and F4 closing it; F4 again and each tab button
// its tab (the goals tab greyed in a free game); F8 to F12 the finance
// pages and Escape closing the report; the space bar sliding the message
// window in with the unread message's red light read back and Escape
// closing it; then a game month ends, the month report opens over the paused
// game (its window read back), Escape closes it and the game runs on with
// its automatic save written; F7 slides the report in on its research tab
// (its tab pressed) and the tab's add button opens the research centre (its
// background read back). Ends with 0 when every check holds; with the
// argument "dump" it also writes each checked frame as REPORT<n>.PPM for a
// person to look at.
#include <SDL.h>

#include <string>

#include "engine/app/app.h"
#include "engine/app/input.h"
#include "engine/app/zoo_view_hooks.h"
#include "game/flow/calendar.h"
#include "game/flow/firm.h"
#include "game/flow/game.h"
#include "game/flow/game_file_array.h"
#include "game/flow/game_saving.h"
#include "game/flow/game_start.h"
#include "game/screens/screens.h"
#include "game/view/zoo_view.h"
#include "game/view/zoo_view_keys.h"
#include "game/zoo/zoo.h"
#include "platform/app/quit_signals.h"
#include "tests/engine/ui/scripted_input.h"
#include "tests/programs/program_frames.h"
#include "tests/support/gl_driver_pin.h"

namespace {

using namespace program_frames;

constexpr int REPORT_X = (W - 631) / 2, REPORT_Y = (H - 407) / 2;
constexpr int MONTH_X = (W - 604) / 2, MONTH_Y = (H - 423) / 2;
constexpr std::int32_t SCAN_ESCAPE = 0x01, ESCAPE = 27, SCAN_SPACE = 0x39, SPACE = 32;
constexpr int MESSAGE_X = W - 363, MESSAGE_Y = 28;

// The tab buttons' middles, top to bottom: management, list, finance, goals, research.
constexpr int TAB_BUTTON_Y[] = {103, 151, 199, 247, 299};
// The tour after the first F4 closed the report: F4 at 36, then a tab button
// pressed and released every four frames (list, finance, research, the greyed
// goals, management).
constexpr int TOUR_TABS[] = {ReportPanel::TAB_LIST, ReportPanel::TAB_FINANCE, ReportPanel::TAB_RESEARCH,
                             ReportPanel::TAB_GOALS, ReportPanel::TAB_MANAGEMENT};
constexpr int TAB_TOUR_START = 52, TAB_TOUR_END = TAB_TOUR_START + 4 * 5;
// F8 .. F12 every four frames from 76, with the finance page each shows.
constexpr int FINANCE_KEYS_START = 76;
constexpr std::int16_t FINANCE_PAGES[] = {ReportReportPanel::PAGE_RATING, ReportReportPanel::PAGE_SALES,
                                          ReportReportPanel::PAGE_INCOME, ReportReportPanel::PAGE_GRAPH,
                                          ReportReportPanel::PAGE_COMMENTS};
constexpr int REPORT_ESCAPE = 96, SPACE_FRAME = 100, MESSAGE_CHECK = 116, MESSAGE_ESCAPE = 118;
constexpr int MONTH_FORCED = 122, MONTH_CHECK = 136, MONTH_ESCAPE = 138, MONTH_CLOSED = 144, RUNS_ON = 161;
// F7, the research tab read back, its add button, the research centre read back.
constexpr int RESEARCH_KEY = 162, RESEARCH_CHECK = 177, ADD_PRESS = 178, CENTRE_CHECK = 182, LAST_FRAME = 184;
constexpr int CENTRE_X = (W - 660) / 2, CENTRE_Y = (H - 455) / 2;
// The research tab's add button, from the report's origin.
constexpr int ADD_X = REPORT_X + 242 + 20, ADD_Y = REPORT_Y + 345 + 10;

struct Click {
  int frame;
  bool press;
  int x, y;
};
// Free on the menu, then Next and Play (in its place) on the free-game screen.
constexpr Click CLICKS[] = {{4, true, 402 + 92, 622 + 9}, {5, false, 402 + 92, 622 + 9}, {8, true, 872, 518},
                            {9, false, 872, 518},          {10, true, 872, 518},          {11, false, 872, 518}};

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
    if (frames >= TAB_TOUR_START && frames < TAB_TOUR_END && (frames - TAB_TOUR_START) % 4 == 3)
      check_tab(TOUR_TABS[(frames - TAB_TOUR_START) / 4]);
    if (frames >= FINANCE_KEYS_START && frames < REPORT_ESCAPE && (frames - FINANCE_KEYS_START) % 4 == 2)
      check_finance_page(FINANCE_PAGES[(frames - FINANCE_KEYS_START) / 4]);
    if (frames == REPORT_ESCAPE + 2) expect(!report_panel.is_open(), "Escape closes the report");
    if (frames == MESSAGE_CHECK) check_messages();
    if (frames == MESSAGE_ESCAPE + 2) expect(!message_panel.is_open(), "Escape closes the message window");
    if (frames == MONTH_CHECK) check_month_report();
    if (frames == MONTH_CLOSED) check_closed();
    if (frames == RUNS_ON) expect(calendar.minutes > minutes_after_close, "the game runs on after the month report");
    if (frames == RESEARCH_CHECK) check_research_tab();
    if (frames == CENTRE_CHECK) check_research_centre();
    if (frames == LAST_FRAME) request_quit();
  }
  void detect() override {
    for (const Click& c : CLICKS)
      if (c.frame == frames && done_frame != frames) {
        done_frame = frames;
        c.press ? scripted::press(c.x, c.y) : scripted::release(c.x, c.y);
      }
    if (key_frame != frames) {
      key_frame = frames;
      scripted_step();
    }
    inner.detect();
    scripted::idle();
  }
  void process() override {
    // A message for the message window, unread.
    if (frames >= SPACE_FRAME - 4 && !message_posted) {
      message_posted = true;
      if (Zoo* zoo = zoo_view.current_zoo())
        if (Firm* firm = zoo->firm()) posted = firm->post_message(1, 0, "A message for the newcomer.");
    }
    // The month ends at the next update tick.
    if (frames >= MONTH_FORCED && !month_forced) {
      month_forced = true;
      month_before = calendar.month;
      calendar.minutes = Calendar::MONTH_MINUTES - 0.01f;
    }
    inner.process();
  }

  bool dump_frames = false;
  int frames = 0;

 private:
  // The keys and tab clicks of this frame.
  void scripted_step() {
    if (frames == 16 || frames == 32 || frames == 36) return key(0x3E, function_key(4));
    if (frames >= TAB_TOUR_START && frames < TAB_TOUR_END) {
      const int step = frames - TAB_TOUR_START, tab = TOUR_TABS[step / 4];
      const int x = REPORT_X + 1 + 15, y = REPORT_Y + TAB_BUTTON_Y[tab] + 23;
      if (step % 4 == 0) scripted::press(x, y);
      if (step % 4 == 1) scripted::release(x, y);
      return;
    }
    if (frames >= FINANCE_KEYS_START && frames < REPORT_ESCAPE && (frames - FINANCE_KEYS_START) % 4 == 0) {
      constexpr std::int32_t SCANS[] = {0x42, 0x43, 0x44, 0x57, 0x58};
      const int k = (frames - FINANCE_KEYS_START) / 4;
      return key(SCANS[k], function_key(8 + k));
    }
    if (frames == REPORT_ESCAPE || frames == MESSAGE_ESCAPE || frames == MONTH_ESCAPE)
      return key(SCAN_ESCAPE, ESCAPE);
    if (frames == SPACE_FRAME) return key(SCAN_SPACE, SPACE);
    if (frames == RESEARCH_KEY) return key(0x41, function_key(7));
    if (frames == ADD_PRESS) return scripted::press(ADD_X, ADD_Y);
    if (frames == ADD_PRESS + 1) scripted::release(ADD_X, ADD_Y);
  }
  void check_research_tab() {
    expect(report_panel.is_open() && report_panel.current_tab == ReportPanel::TAB_RESEARCH,
           "F7 opens the report on research");
    expect(report_research_panel.is_open(), "with its research tab");
    Frame f;
    if (!grab(f, 6)) return;
    expect(near_colour(f.at(REPORT_X + 4, REPORT_Y + 302), 0x2B4F67), "the research tab, pressed",
           f.at(REPORT_X + 4, REPORT_Y + 302));
    expect(near_colour(f.at(REPORT_X + 242 + 4, REPORT_Y + 345 + 15), 0x2F8A3A), "the add button",
           f.at(REPORT_X + 242 + 4, REPORT_Y + 345 + 15));
  }
  void check_research_centre() {
    expect(research_panel.is_open(), "the add button opens the research centre");
    Frame f;
    if (!grab(f, 7)) return;
    expect(near_colour(f.at(CENTRE_X + 500, CENTRE_Y + 20), 0x284A3C), "the centre's background",
           f.at(CENTRE_X + 500, CENTRE_Y + 20));
  }
  void check_tab(int tab) {
    if (tab == ReportPanel::TAB_GOALS) {
      expect(report_panel.current_tab == ReportPanel::TAB_RESEARCH && !report_goal_panel.is_open(),
             "the greyed goals tab keeps the research tab");
      return;
    }
    expect(report_panel.is_open() && report_panel.current_tab == tab, "a tab button opens its tab");
    const Panel* panels[] = {&report_management_panel, &report_list_panel, &report_report_panel,
                             &report_goal_panel, &report_research_panel};
    expect(panels[tab]->is_open(), "the tab's panel is open");
  }
  void check_finance_page(std::int16_t page) {
    expect(report_panel.is_open() && report_panel.current_tab == ReportPanel::TAB_FINANCE,
           "F8 to F12 open the finance tab");
    expect(report_report_panel.is_open() && report_report_panel.page == page, "each on its page");
  }
  void check_messages() {
    expect(message_panel.is_open(), "the space bar opens the message window");
    const Firm* firm = message_panel.firm();
    expect(posted != 0 && firm && message_panel.current_message_id() == firm->message(firm->message_count()),
           "the newest message first");
    Frame f;
    if (!grab(f, 3)) return;
    const int light_x = MESSAGE_X + 301 + 5, light_y = MESSAGE_Y + 118 + 9 + 5;
    expect(near_colour(f.at(light_x, light_y), 0xE03020), "the unread message's red light",
           f.at(light_x, light_y));
    expect(near_colour(f.at(MESSAGE_X + 250, MESSAGE_Y + 118 + 33), 0x3A6048) ||
               near_colour(f.at(MESSAGE_X + 250, MESSAGE_Y + 118 + 33), 0x24402E),
           "its row's stripe", f.at(MESSAGE_X + 250, MESSAGE_Y + 118 + 33));
  }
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

  int done_frame = -1, key_frame = -1;
  bool month_forced = false, message_posted = false;
  std::int16_t posted = 0;
  std::int32_t month_before = 0;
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
