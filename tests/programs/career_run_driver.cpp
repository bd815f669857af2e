// A newcomer's first career in the real program, under SDL offscreen with
// scripted clicks: New on the main menu opens the scenario screen on the
// character creation over its backdrop (read back), the tick drawn disabled,
// its head panel showing the man's head above his shoulders (read back
// without the figure and with it); Female shows the woman's the same way; a
// drag across the head turns it; two pips spend the five points and the
// tick lights up; the tick opens the
// campaign map between the wooden bands with nothing chosen (the tick
// greyed again); Enter closes the map's legend, a click on scenario 1's node
// walks the figure there and opens its preview; the tick starts scenario 1
// behind the starting screen (phase 5), which opens tutorial 1's window
// over the zoo (read back); its Skip ends the tutorial and the game goes on
// in the tutorial's zoo; C opens the career panel, whose portrait shows the
// character's head above the shoulders (read back without the portrait
// and with it). Each step waits for the one before it, up to a time-out. Ends with 0 when every check holds; with the
// argument "dump" it also writes each checked frame as CAREER<n>.PPM.
#include <SDL.h>

#include <cmath>
#include <string>

#include "engine/app/app.h"
#include "engine/app/input.h"
#include "engine/app/zoo_view_hooks.h"
#include "engine/render/view3d.h"
#include "game/flow/game.h"
#include "game/flow/game_start.h"
#include "game/flow/player_profile.h"
#include "game/flow/scenario_res.h"
#include "game/flow/tutorial_state.h"
#include "game/screens/screens.h"
#include "game/screens/setup/career_panel.h"
#include "game/screens/setup/loading_screen.h"
#include "game/view/zoo_view.h"
#include "platform/app/quit_signals.h"
#include "tests/engine/ui/scripted_input.h"
#include "tests/programs/program_frames.h"
#include "tests/support/portrait_pixels.h"
#include "tests/support/gl_driver_pin.h"

namespace {

using namespace program_frames;

// The main menu's New, the creation's pips (skill 1's fifth, skill 2's
// second: all five points spent), the scenario screen's tick.
constexpr int NEW_X = 402 + 92, NEW_Y = 602 + 9;
// The creation's Female button, and a drag across its head panel.
constexpr int FEMALE_X = 68 + 140 + 60, FEMALE_Y = 184 + 74 + 10;
constexpr int HEAD_X = 485 + 265, HEAD_Y = 140 + 250, TURN_BY = 100;
constexpr int PIP_1_5_X = 68 + 78 + 24 * 4 + 11, PIP_1_5_Y = 184 + 166 + 11;
constexpr int PIP_2_2_X = 68 + 78 + 24 + 11, PIP_2_2_Y = 184 + 166 + 36 + 11;
constexpr int TICK_X = 899, TICK_Y = 716;
// The campaign map's cells: 32 pixels from (144, 156).
constexpr int MAP_X = 144, MAP_Y = 156, CELL = 32;
constexpr std::int32_t SCAN_ENTER = 0x1C, ENTER = 13, SCAN_C = 0x2E;
// Each step waits at most this many frames for the one before it.
constexpr int STEP_FRAMES = 600, LAST_FRAME = 4000;

constexpr std::uint32_t FRAME_GOLD = 0xE0B040, SKY = 0x9AC0E0, GREY = 0x808080, GO_GREEN = 0x2F8A3A, WOOD = 0x56422D;

int starting_frames = 0;  // frames the starting screen drew in phase 5

enum Step {
  MENU,
  CREATION,
  HEAD,
  FEMALE,
  FEMALE_HEAD,
  TURN,
  PIP_ONE,
  PIP_TWO,
  TICK_LIT,
  MAP,
  LEGEND,
  NODE,
  PREVIEW,
  STARTING,
  TUTORIAL,
  SKIPPED,
  CAREER,
  PORTRAIT,
  DONE,
};

class Checker : public ForwardingView {
 public:
  using ForwardingView::ForwardingView;

  void render() override {
    inner.render();
    ++frames;
    if (frames == 1) pin_gl_driver_libraries();
    if (step != DONE && frames - step_frame > STEP_FRAMES) {
      expect(false, STEP_NAMES[step]);
      step = DONE;
    }
    if (step == DONE && done_frame == 0) done_frame = frames;
    if ((done_frame != 0 && frames > done_frame + 4) || frames >= LAST_FRAME) request_quit();
  }
  void detect() override {
    if (act_frame != frames) {
      act_frame = frames;
      act();
    }
    inner.detect();
    scripted::idle();
  }

  bool dump_frames = false;
  int frames = 0;

 private:
  // What did not happen when a step waits too long.
  static constexpr const char* STEP_NAMES[] = {
      "the main menu opens",
      "the main menu's New opens the character creation",
      "the head panel draws the man's head",
      "Female chooses the woman",
      "the head panel draws the woman's head",
      "a drag across the head turns it",
      "a pip takes four points",
      "a second pip the fifth",
      "the tick can be clicked",
      "the tick opens the campaign map",
      "Enter closes the legend",
      "scenario 1's node can be clicked",
      "scenario 1's node walks the figure there and opens the preview (needs the path screen)",
      "the preview's tick starts scenario 1 behind the starting screen (needs the preview)",
      "scenario 1 opens tutorial 1's window",
      "Skip ends the tutorial",
      "C opens the career panel",
      "the career panel's portrait draws"};

  void next(Step s) {
    step = s;
    step_frame = frames;
  }
  // A left click at (x, y) over this frame and the next; true once released.
  bool click(int x, int y) {
    if (click_frame == 0) {
      click_frame = frames;
      scripted::press(x, y);
      return false;
    }
    if (frames == click_frame) return false;
    scripted::release(x, y);
    click_frame = 0;
    return true;
  }
  bool grab(Frame& f, int number) {
    if (!read_back(f)) return false;
    if (dump_frames) dump(f, "CAREER", number);
    return true;
  }

  void act() {
    switch (step) {
      case MENU:
        if (frames >= 4 && main_menu.is_open() && click(NEW_X, NEW_Y)) next(CREATION);
        break;
      case CREATION:
        if (!scenario_panel.is_open() || !character_creation_panel.is_open() || frames - step_frame < 4) break;
        expect(scenario_panel.page == ScenarioPanel::CREATION, "the scenario screen opens on the creation");
        check_creation();
        next(HEAD);
        break;
      case HEAD:
        if (check_head("the man's head", 7)) next(FEMALE);
        break;
      case FEMALE:
        if (click_frame != 0 || player_profile.gender != 'F') {
          click(FEMALE_X, FEMALE_Y);
          break;
        }
        if (frames - step_frame >= 4) next(FEMALE_HEAD);
        break;
      case FEMALE_HEAD:
        if (check_head("the woman's head", 9)) next(TURN);
        break;
      case TURN:
        if (turn_head()) next(PIP_ONE);
        break;
      case PIP_ONE:
        if (click(PIP_1_5_X, PIP_1_5_Y)) next(PIP_TWO);
        break;
      case PIP_TWO:
        if (click(PIP_2_2_X, PIP_2_2_Y)) next(TICK_LIT);
        break;
      case TICK_LIT:
        if (frames - step_frame < 3) break;
        if (click_frame == 0) check_lit_tick();
        if (click(TICK_X + 10, TICK_Y + 10)) next(MAP);
        break;
      case MAP:
        if (scenario_panel.page != ScenarioPanel::PATH || !scenario_path_panel.is_open() || frames - step_frame < 4) break;
        check_map();
        next(LEGEND);
        break;
      case LEGEND:
        if (!scenario_path_panel.legend.is_open()) {
          next(NODE);
        } else if (scenario_path_panel.legend.slide_state == 0 && frames - step_frame > 10 && frames % 20 == 0) {
          scripted::key_press(ENTER);
          input.current.key = SCAN_ENTER;
        }
        break;
      case NODE: {
        const Scenario* first = scenario_res.find_number(1);
        if (!first) break;
        if (click(MAP_X + CELL * first->map_x + CELL / 2, MAP_Y + CELL * first->map_y + CELL / 2)) next(PREVIEW);
        break;
      }
      case PREVIEW:
        if (!scenario_path_panel.preview.is_open() || scenario_path_panel.preview.slide_state != 0) break;
        // The starting screen is checked: its every frame is drawn, however
        // quickly the scenario loads.
        LoadingScreen::frame_gap_ms = 0;
        if (click(TICK_X + 10, TICK_Y + 10)) next(STARTING);
        break;
      case STARTING:
        if (game.kind != GAME_KIND_SCENARIO || game.scenario_number != 1 || !zoo_view.current_zoo()) break;
        expect(!scenario_panel.is_open(), "the scenario screen closed for the game");
        expect(starting_frames >= 2, "the starting screen showed while the scenario loaded");
        next(TUTORIAL);
        break;
      case TUTORIAL: {
        if (!tutorial_panel.is_open() || tutorial_state.tutorial_number() != 1 || frames - step_frame < 6) break;
        if (click_frame == 0) check_tutorial();
        const Button& skip = tutorial_panel.skip_button;
        if (click((skip.x1 + skip.x2) / 2, (skip.y1 + skip.y2) / 2)) next(SKIPPED);
        break;
      }
      case SKIPPED:
        if (tutorial_panel.is_open() || tutorial_state.tutorial_number() != 0) break;
        expect(game.scenario_number == 1 && zoo_view.current_zoo() != nullptr, "the game goes on in the tutorial's zoo");
        next(CAREER);
        break;
      case CAREER:
        if (frames - step_frame == 4) {
          scripted::key_press('c');
          input.current.key = SCAN_C;
        }
        if (!career_panel.is_open() || career_panel.slide_state != 0 || frames - step_frame < 10) break;
        // The panel as drawn without its portrait, the reference for what the portrait adds.
        career_panel.portrait.hide();
        next(PORTRAIT);
        break;
      case PORTRAIT:
        if (frames - step_frame == 2) {
          grab_portrait(without_portrait, 5);
          career_panel.portrait.show();
        }
        if (frames - step_frame < 8) break;
        check_portrait();
        next(DONE);
        break;
      case DONE:
        break;
    }
  }

  void check_creation() {
    Frame f;
    if (!grab(f, 1)) return;
    expect(near_colour(f.at(20, 80), SKY), "the creation's backdrop", f.at(20, 80));
    expect(near_colour(f.at(TICK_X + 5, TICK_Y + 5), GREY), "the tick, greyed", f.at(TICK_X + 5, TICK_Y + 5));
  }
  // The head panel read back without its figure, then with it (shown again
  // as the page shows it); true once checked.
  bool check_head(const char* whose, int number) {
    PlayerPortraitPanel& p = character_creation_panel.portrait;
    const int at = frames - step_frame;
    if (at == 2) p.hide();
    if (at == 4) {
      grab_head(without_head, number);
      character_creation_panel.show();
    }
    if (at < 10) return false;
    Frame with;
    if (without_head.pixels.empty() || !grab_head(with, number + 1)) return true;
    const auto rect = [&](const Frame& f) {
      return PortraitPixels(head_x, head_y, head_w, head_h, [&f](int x, int y) { return f.at(x, y); });
    };
    for (const std::string& fault : head_above_shoulders_faults(rect(with), rect(without_head)))
      expect(false, (std::string("the creation page, ") + whose + ": " + fault).c_str());
    return true;
  }
  bool grab_head(Frame& f, int number) {
    if (!grab(f, number)) return false;
    const PlayerPortraitPanel& p = character_creation_panel.portrait;
    head_x = p.x1, head_y = p.y1, head_w = p.x2 - p.x1 + 1, head_h = p.y2 - p.y1 + 1;
    return true;
  }
  // Pressed on the head, held a few frames to the left of the press, released: the head has turned.
  bool turn_head() {
    const int at = frames - step_frame;
    View3D* view = character_creation_panel.portrait.preview.view;
    if (!view) return false;
    CameraState camera;
    view->get_camera_state(camera);
    if (at == 1) {
      aimed_heading = camera.heading;
      scripted::press(HEAD_X, HEAD_Y);
    } else if (at > 1 && at < 6) {
      scripted::move(HEAD_X - TURN_BY, HEAD_Y);
      input.held[0] = 1;
    } else if (at == 6) {
      scripted::release(HEAD_X - TURN_BY, HEAD_Y);
    } else if (at > 8) {
      expect(std::abs(camera.heading - aimed_heading) > 0.5f, "the drag turned the head");
      return true;
    }
    return false;
  }
  void check_lit_tick() {
    expect(scenario_panel.tick_button.enabled == 1, "every point spent: the tick is enabled");
    Frame f;
    if (!grab(f, 2)) return;
    expect(near_colour(f.at(TICK_X + 5, TICK_Y + 5), GO_GREEN), "the tick, lit", f.at(TICK_X + 5, TICK_Y + 5));
  }
  void check_tutorial() {
    Frame f;
    if (!grab(f, 4)) return;
    const std::uint32_t edge = f.at(tutorial_panel.x1, tutorial_panel.y1 + 40);
    expect(near_colour(edge, FRAME_GOLD), "the tutorial window's gold frame over the zoo", edge);
  }
  // The portrait's rectangle of the frame.
  bool grab_portrait(Frame& f, int number) {
    if (!grab(f, number)) return false;
    const PlayerPortraitPanel& p = career_panel.portrait;
    portrait_x = p.x1, portrait_y = p.y1, portrait_w = p.x2 - p.x1 + 1, portrait_h = p.y2 - p.y1 + 1;
    return true;
  }
  void check_portrait() {
    Frame with;
    if (without_portrait.pixels.empty() || !grab_portrait(with, 6)) return;
    const auto rect = [&](const Frame& f) {
      return PortraitPixels(portrait_x, portrait_y, portrait_w, portrait_h,
                            [&f](int x, int y) { return f.at(x, y); });
    };
    for (const std::string& fault : head_above_shoulders_faults(rect(with), rect(without_portrait)))
      expect(false, ("the career portrait: " + fault).c_str());
  }
  void check_map() {
    Frame f;
    if (!grab(f, 3)) return;
    expect(near_colour(f.at(10, 700), WOOD), "the wooden band at the foot", f.at(10, 700));
    expect(near_colour(f.at(TICK_X + 5, TICK_Y + 5), GREY), "nothing chosen: the tick greyed",
           f.at(TICK_X + 5, TICK_Y + 5));
  }

  Frame without_portrait, without_head;
  int head_x = 0, head_y = 0, head_w = 0, head_h = 0;
  float aimed_heading = 0.0f;
  int portrait_x = 0, portrait_y = 0, portrait_w = 0, portrait_h = 0;
  Step step = MENU;
  int step_frame = 0, act_frame = -1, click_frame = 0, done_frame = 0;
};

void watch_starting_screen(const LoadingScreen& screen) {
  if (screen.phase == 5) ++starting_frames;
}

}  // namespace

int main(int argc, char** argv) {
  platform::hold_quit_signals();
  register_game_hooks();
  LoadingScreen::frame_watcher = watch_starting_screen;
  Checker checker(zoo_view_hooks());
  checker.dump_frames = argc > 1 && std::string(argv[1]) == "dump";
  return run_checked(checker, 8);
}
