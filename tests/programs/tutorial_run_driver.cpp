// The first tutorial in the real program, under SDL offscreen with scripted
// clicks: scenario 1 starts its tutorial (until the career's path screens
// come, the driver starts the scenario the way the path's start does, behind
// the loading screen); the window shows its first page framed over the zoo;
// Next twice reaches the clock page, where the Next button is gone and the
// arrows point at the play button (read back); Play advances and pauses the
// game again; Skip ends the tutorial and the game runs on in the tutorial's
// zoo. Ends with 0 when every check holds; with the argument "dump" it also
// writes each checked frame as TUTORIAL<n>.PPM for a person to look at.
#include <SDL.h>

#include <cstdio>
#include <string>

#include "engine/app/app.h"
#include "engine/app/input.h"
#include "engine/app/zoo_view_hooks.h"
#include "game/flow/game.h"
#include "game/flow/game_start.h"
#include "game/flow/tutorial_state.h"
#include "game/screens/screens.h"
#include "game/screens/setup/loading_screen.h"
#include "game/screens/tutorial/tutorial_panel.h"
#include "game/view/zoo_view.h"
#include "platform/app/quit_signals.h"
#include "tests/engine/ui/scripted_input.h"
#include "tests/programs/program_frames.h"
#include "tests/support/gl_driver_pin.h"

namespace {

using namespace program_frames;

constexpr int START_FRAME = 4, FIRST_PAGE = 12, SECOND_PAGE = 20, CLOCK_PAGE = 28, SCROLL_PAGE = 36,
              ENDED = 44, LAST_FRAME = 48;
constexpr int SCENARIO_PHASE = 5;
constexpr std::uint32_t FRAME_GOLD = 0xE0B040, ARROW_YELLOW = 0xFFD020;

// The middle of a button, where the driver clicks it.
int middle_x(const Button& b) { return (b.x1 + b.x2) / 2; }
int middle_y(const Button& b) { return (b.y1 + b.y2) / 2; }

class Checker : public ForwardingView {
 public:
  explicit Checker(ZooViewHooks& view) : ForwardingView(view) {}
  void render() override {
    inner.render();
    ++frames;
    if (frames == 1) pin_gl_driver_libraries();
    if (frames == 3) expect(main_menu.is_open(), "the main menu is open after start-up");
    if (frames == FIRST_PAGE) check_first_page();
    if (frames == SECOND_PAGE) check_step(1, "Next turns the first page");
    if (frames == CLOCK_PAGE) check_clock_page();
    if (frames == SCROLL_PAGE) {
      check_step(3, "Play turns the clock page");
      expect(app.running == 0, "and the game is paused again");
    }
    if (frames == ENDED) check_ended();
    if (frames == LAST_FRAME) request_quit();
  }
  void detect() override {
    if (frames == START_FRAME && !started) {
      started = true;
      start_scenario_one();
    }
    // A click: the press two frames before the release, each kept for two
    // frames so that the update tick, which tests the Next button, sees it.
    const auto click_at = [this](int frame, const Button& b) {
      if (frames == frame) scripted::press(middle_x(b), middle_y(b)), held_until = frames + 1;
      if (frames == frame + 2) scripted::release(middle_x(b), middle_y(b)), held_until = frames + 1;
    };
    click_at(FIRST_PAGE + 1, tutorial_panel.next_button);
    click_at(SECOND_PAGE + 1, tutorial_panel.next_button);
    click_at(CLOCK_PAGE + 1, bot_menu_bar.play_button.is_visible() ? bot_menu_bar.play_button : bot_menu_bar.stop_button);
    click_at(SCROLL_PAGE + 1, tutorial_panel.skip_button);
    if (frames > held_until) scripted::idle();
    inner.detect();
  }

  bool dump_frames = false;
  int frames = 0;

 private:
  bool grab(Frame& f, int number) {
    if (!read_back(f)) return false;
    if (dump_frames) dump(f, "TUTORIAL", number);
    return true;
  }
  static void start_scenario_one() {
    main_menu.hide();  // as the career's screens leave the menu
    loading_screen.set_phase(SCENARIO_PHASE);
    loading_screen.step("");
    loading_screen.step("");
    GameStartRequest request;
    request.kind = GAME_KIND_SCENARIO;
    request.scenario_number = 1;
    game.start_game(request);
  }
  static void check_step(int step, const char* what) {
    expect(tutorial_state.tutorial_number() == 1 && tutorial_state.step() == step, what,
           static_cast<std::uint32_t>(tutorial_state.step()));
  }
  void check_first_page() {
    expect(game.scenario_number == 1, "scenario 1 runs");
    expect(tutorial_panel.is_open(), "scenario 1 opens the tutorial window");
    check_step(0, "on its first page");
    expect(tutorial_state.page_count() == 18, "tutorial 1 has its 18 pages",
           static_cast<std::uint32_t>(tutorial_state.page_count()));
    expect(tutorial_panel.next_button.is_visible(), "the first page offers Next");
    Frame f;
    if (!grab(f, 1)) return;
    const std::uint32_t edge = f.at(tutorial_panel.x1, tutorial_panel.y1 + 40);
    expect(near_colour(edge, FRAME_GOLD), "the window's gold frame", edge);
  }
  void check_clock_page() {
    check_step(2, "Next turns the second page");
    expect(!tutorial_panel.next_button.is_visible(), "the clock page waits for Play, not Next");
    Frame f;
    if (!grab(f, 2)) return;
    // The arrow at the play button's top-left corner, somewhere on its diagonal.
    const Button& play = bot_menu_bar.stop_button;
    bool seen = false;
    for (int k = 1; k <= 36 && !seen; ++k) seen = near_colour(f.at(play.x1 - k, play.y1 - k), ARROW_YELLOW);
    expect(seen, "an arrow points at the play button");
  }
  void check_ended() {
    expect(!tutorial_panel.is_open(), "Skip closes the window");
    expect(tutorial_state.tutorial_number() == 0, "and ends the tutorial");
    expect(app.running != 0, "the game runs on");
    expect(game.scenario_number == 1 && zoo_view.current_zoo() != nullptr, "in the tutorial's zoo");
    Frame f;
    grab(f, 3);
  }

  bool started = false;
  int held_until = 0;
};

}  // namespace

int main(int argc, char** argv) {
  platform::hold_quit_signals();
  register_game_hooks();
  Checker checker(zoo_view_hooks());
  checker.dump_frames = argc > 1 && std::string(argv[1]) == "dump";
  return run_checked(checker, LAST_FRAME);
}
