// The visitor panel in the real program, under SDL offscreen with scripted
// keys and clicks: free, Next and Play, three visitors come into the zoo,
// F3 slides the visitor list in (a row's stripe and its full time gauge read
// back), a click on the second row shows that visitor (the portrait's ground
// read back) and F3 closes the panel. Ends with 0 when every check holds;
// with the argument "dump" it also writes each checked frame as VISITOR<n>.PPM
// for a person to look at.
#include <SDL.h>

#include <string>
#include <vector>

#include "engine/app/app.h"
#include "engine/app/input.h"
#include "engine/app/zoo_view_hooks.h"
#include "game/flow/game.h"
#include "game/flow/game_start.h"
#include "game/people/unit_visitor.h"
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

constexpr int PANEL_X = 4, PANEL_Y = 25, ROWS_TOP = PANEL_Y + 96, ROW = 17;
constexpr std::int32_t SCAN_F3 = 0x3D;

struct Click {
  int frame;
  bool press;
  int x, y;
};
// Free on the menu, then Next and Play (in its place) on the free-game
// screen; later the list's second row.
constexpr Click CLICKS[] = {{4, true, 402 + 92, 622 + 9}, {5, false, 402 + 92, 622 + 9}, {8, true, 872, 518},
                            {9, false, 872, 518},          {10, true, 872, 518},          {11, false, 872, 518},
                            {30, true, PANEL_X + 100, ROWS_TOP + ROW + 8},
                            {31, false, PANEL_X + 100, ROWS_TOP + ROW + 8}};

class Checker : public ForwardingView {
 public:
  using ForwardingView::ForwardingView;

  void render() override {
    inner.render();
    ++frames;
    if (frames == 1) pin_gl_driver_libraries();
    if (frames == 13) expect(zoo_view.current_zoo() && game.kind == GAME_KIND_FREE, "a free game is on show");
    if (frames == 28) check_list();
    if (frames == 38) check_visitor();
    if (frames == 46) {
      expect(!visitor_panel.is_open(), "F3 again closes the visitor panel");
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
    if ((frames == 18 || frames == 40) && key_frame != frames) {
      key_frame = frames;
      scripted::key_press(function_key(3));
      input.current.key = SCAN_F3;
    }
    inner.detect();
    scripted::idle();
  }
  void process() override {
    // Three visitors come in before the list opens.
    if (frames >= 14 && !visitors_added) {
      visitors_added = true;
      if (Zoo* zoo = zoo_view.current_zoo())
        for (int i = 0; i < 3; ++i)
          if (Unit* u = zoo->add_visitor(zoo->width / 2 + i, zoo->height / 2, 0, nullptr, nullptr))
            arrived.push_back(u->id);
    }
    inner.process();
  }

  bool dump_frames = false;
  int frames = 0;

 private:
  bool grab(Frame& f, int number) {
    if (!read_back(f)) return false;
    if (dump_frames) dump(f, "VISITOR", number);
    return true;
  }
  void check_list() {
    expect(arrived.size() == 3, "three visitors came in");
    expect(visitor_panel.is_open() && visitor_panel.view == VisitorPanel::LIST_VIEW, "F3 opens the visitor list");
    expect(visitor_panel.rows.size() >= 3, "the list has a row for each visitor");
    Frame f;
    if (!grab(f, 1)) return;
    expect(near_colour(f.at(PANEL_X + 33, ROWS_TOP + 8), 0x24402E), "the first row's dark stripe",
           f.at(PANEL_X + 33, ROWS_TOP + 8));
    expect(near_colour(f.at(PANEL_X + 33, ROWS_TOP + ROW + 8), 0x44704E), "the second row's light stripe",
           f.at(PANEL_X + 33, ROWS_TOP + ROW + 8));
    expect(near_colour(f.at(PANEL_X + 191, ROWS_TOP + 9), 0x50E050), "a newcomer's full time gauge",
           f.at(PANEL_X + 191, ROWS_TOP + 9));
  }
  void check_visitor() {
    expect(visitor_panel.view == VisitorPanel::VISITOR_VIEW, "a row click shows its visitor");
    expect(arrived.size() == 3 && visitor_panel.shown_id == arrived[1], "the second visitor");
    Frame f;
    if (!grab(f, 2)) return;
    expect(near_colour(f.at(PANEL_X + 40, PANEL_Y + 210), 0x6A90B0), "the portrait's ground",
           f.at(PANEL_X + 40, PANEL_Y + 210));
  }

  int done_frame = -1, key_frame = -1;
  bool visitors_added = false;
  std::vector<std::int16_t> arrived;
};

}  // namespace

int main(int argc, char** argv) {
  platform::hold_quit_signals();
  register_game_hooks();
  Checker checker(zoo_view_hooks());
  checker.dump_frames = argc > 1 && std::string(argv[1]) == "dump";
  return run_checked(checker, 46);
}
