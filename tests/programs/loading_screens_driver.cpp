// The loading screen through the real program, under SDL offscreen with
// scripted input, each of its frames read back before it is presented. The
// program starts behind the start-up picture with a filling bar; then, with
// the argument "play", the main menu's Free and the free-game screen's Next and Play
// start a game behind the "starting a game" screen; with "exit", Free,
// Escape back to the menu (its zoo running again) and Exit end the program
// behind the leaving screen, which has no bar. Ends with 0 when every check
// holds.
#include <SDL.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/app/app.h"
#include "engine/app/zoo_view_hooks.h"
#include "engine/ui/view2d.h"
#include "game/flow/game.h"
#include "game/flow/game_start.h"
#include "game/screens/screens.h"
#include "game/screens/setup/loading_screen.h"
#include "game/view/zoo_view.h"
#include "game/zoo/zoo.h"
#include "platform/app/quit_signals.h"
#include "tests/engine/ui/scripted_input.h"
#include "tests/programs/program_frames.h"
#include "tests/support/gl_driver_pin.h"

namespace {

using namespace program_frames;

// The kit's colours: the pictures' skies, the title plates' rim, the bar's fill.
constexpr std::uint32_t START_UP_SKY = 0x2A5C9A, LOADING_SKY = 0x1E6E7A, LEAVING_SKY = 0x6A3A6A;
constexpr std::uint32_t PLATE_RIM = 0x7FA860, FILL = 0x48C048;
constexpr int BAR_X = 807, BAR_LENGTH = 200, ROW = 740;

// What one loading frame showed.
struct Shown {
  int phase;
  int fill_right;  // the last fill pixel on the bar's row; 0 none
  std::uint32_t sky, title_rim;
};
std::vector<Shown> shown;

int title_x(int phase) {
  constexpr int WIDTHS[] = {0, 341, 338, 421, 338, 421, 374, 406};
  return (W - WIDTHS[phase]) / 2;
}

void watch(const LoadingScreen& screen) {
  view_2d.render();  // into the back buffer, to be read before the present
  // Kept between steps: a fresh 3 MB frame for each of the many loading
  // steps cost more than the drawing under the sanitizers.
  static Frame f;
  if (!read_back(f)) return;
  int right = 0;
  for (int x = BAR_X + 2; x <= BAR_X + BAR_LENGTH; ++x)
    if (near_colour(f.at(x, ROW), FILL)) right = x;
  shown.push_back({screen.phase, right, f.at(20, 20), f.at(title_x(screen.phase), ROW)});
}

std::vector<Shown> frames_of(int phase) {
  std::vector<Shown> out;
  for (const Shown& s : shown)
    if (s.phase == phase) out.push_back(s);
  return out;
}

// A phase's frames: its picture and title each time, and the bar from empty
// (or as far as it had come) growing to full in the two closing frames.
void check_phase(int phase, std::uint32_t sky, int at_least, bool starts_empty) {
  const std::vector<Shown> f = frames_of(phase);
  const std::string name = "phase " + std::to_string(phase);
  expect(static_cast<int>(f.size()) >= at_least, (name + " shows enough frames").c_str(), f.size());
  if (f.empty()) return;
  for (const Shown& s : f) {
    expect(near_colour(s.sky, sky), (name + ": its picture").c_str(), s.sky);
    expect(near_colour(s.title_rim, PLATE_RIM), (name + ": its centred title").c_str(), s.title_rim);
  }
  if (starts_empty) expect(f.front().fill_right == 0, (name + ": the bar starts empty").c_str(), f.front().fill_right);
  bool grows = true, part_way = false;
  for (std::size_t i = 1; i < f.size(); ++i) {
    grows = grows && f[i].fill_right >= f[i - 1].fill_right;
    part_way = part_way || (f[i].fill_right > 0 && f[i].fill_right < BAR_X + BAR_LENGTH);
  }
  expect(grows, (name + ": the bar only grows").c_str());
  if (starts_empty) expect(part_way, (name + ": the bar fills step by step").c_str());
  expect(f.back().fill_right == BAR_X + BAR_LENGTH, (name + ": the bar ends full").c_str(), f.back().fill_right);
}

// One scripted event in a given frame: a click's press or release, or a key.
struct Step {
  int frame;
  enum { PRESS, RELEASE, KEY, KEY_UP } kind;
  int x, y;
};
// Free (the menu at (366, 466), the button at + (36, 156)); Next, then Play in its place.
constexpr Step PLAY[] = {{4, Step::PRESS, 402 + 92, 622 + 9},
                         {5, Step::RELEASE, 402 + 92, 622 + 9},
                         {8, Step::PRESS, 872, 518},
                         {9, Step::RELEASE, 872, 518},
                         {10, Step::PRESS, 872, 518},
                         {11, Step::RELEASE, 872, 518}};
// Free; Escape; Exit (+ (36, 216)).
constexpr Step EXIT[] = {{4, Step::PRESS, 402 + 92, 622 + 9}, {5, Step::RELEASE, 402 + 92, 622 + 9},
                         {8, Step::KEY, 27, 0},               {9, Step::KEY_UP, 0, 0},
                         {12, Step::PRESS, 402 + 92, 682 + 9}, {13, Step::RELEASE, 402 + 92, 682 + 9}};

class Checker : public ForwardingView {
 public:
  Checker(ZooViewHooks& view, bool leaving) : ForwardingView(view), leaving(leaving) {}
  void render() override {
    inner.render();
    ++frames;
    if (frames == 1) pin_gl_driver_libraries();
    if (frames == 3) expect(main_menu.is_open(), "the main menu is open after start-up");
    if (leaving && frames == 11) {
      expect(main_menu.is_open() && !free_game_panel.is_open(), "Escape returns to the main menu");
      expect(app.game_speed > 0.0f, "the menu's zoo runs again");
    }
    if (!leaving && frames == 14) {
      const Zoo* zoo = zoo_view.current_zoo();
      expect(zoo && zoo->width == 100 && game.kind == GAME_KIND_FREE, "Play started the small free zoo");
      expect(loading_screen.phase == 0, "the starting screen ended with the start");
      SDL_Event quit{};
      quit.type = SDL_QUIT;
      SDL_PushEvent(&quit);
    }
  }
  void detect() override {
    for (const Step& s : leaving ? std::vector<Step>(std::begin(EXIT), std::end(EXIT))
                                 : std::vector<Step>(std::begin(PLAY), std::end(PLAY)))
      if (s.frame == frames && done_frame != frames) {
        done_frame = frames;
        if (s.kind == Step::PRESS) scripted::press(s.x, s.y);
        if (s.kind == Step::RELEASE) scripted::release(s.x, s.y);
        if (s.kind == Step::KEY) scripted::key_press(s.x);
        if (s.kind == Step::KEY_UP) scripted::key_release();
      }
    inner.detect();
    scripted::idle();
  }
  int frames = 0;

 private:
  bool leaving;
  int done_frame = -1;
};

}  // namespace

int main(int argc, char** argv) {
  const bool leaving = argc > 1 && std::string(argv[1]) == "exit";
  platform::hold_quit_signals();
  register_game_hooks();
  LoadingScreen::frame_watcher = watch;
  Checker checker(zoo_view_hooks(), leaving);
  const int result = run_checked(checker, leaving ? 13 : 14, true);
  check_phase(1, START_UP_SKY, 20, true);
  if (leaving) {
    const std::vector<Shown> f = frames_of(6);
    expect(!f.empty(), "exit shows the leaving screen");
    for (const Shown& s : f) {
      expect(near_colour(s.sky, LEAVING_SKY), "the leaving picture", s.sky);
      expect(near_colour(s.title_rim, PLATE_RIM), "the leaving title", s.title_rim);
      expect(s.fill_right == 0, "no bar while leaving", s.fill_right);
    }
  } else {
    check_phase(3, LOADING_SKY, 3, false);
  }
  if (failures == 0 && result == 0) return 0;
  std::fprintf(stderr, "FAIL: %d checks of the loading screen\n", failures);
  return 1;
}
