// The mini map and the terrain editor in the real program, under SDL
// offscreen with scripted keys and clicks: free, Next and Play; M slides the
// mini map in at the top right (its layer button and the zoo's picture read
// back) and a click on the map starts the camera's move there; T opens the
// terrain editor at the left with its height tool pressed and the ground
// brush running (its tool button read back), which closes the map; T again
// closes it and ends the terrain mode. Ends with 0 when every check holds;
// with the argument "dump" it also writes each checked frame as MAPTERR<n>.PPM.
#include <SDL.h>

#include <cstdint>
#include <string>

#include "engine/app/app.h"
#include "engine/app/input.h"
#include "engine/app/zoo_view_hooks.h"
#include "game/flow/game.h"
#include "game/flow/game_start.h"
#include "game/screens/screens.h"
#include "game/view/camera_transition.h"
#include "game/view/zoo_view.h"
#include "game/zoo/zoo.h"
#include "platform/app/quit_signals.h"
#include "tests/engine/ui/scripted_input.h"
#include "tests/programs/program_frames.h"
#include "tests/support/gl_driver_pin.h"

namespace {

using namespace program_frames;

constexpr std::int32_t SCAN_M = 0x32, SCAN_T = 0x14;

struct Click {
  int frame;
  bool press;
  int x, y;
};
// Free on the menu, then Next and Play (in its place) on the free-game screen.
constexpr Click CLICKS[] = {{4, true, 402 + 92, 622 + 9}, {5, false, 402 + 92, 622 + 9},
                            {8, true, 872, 518},          {9, false, 872, 518},
                            {10, true, 872, 518},         {11, false, 872, 518}};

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
    if (frames == 40) check_map();
    // The frame after the click: a frame's time counts up to a second, so
    // the 1.5-second move is under way however slowly the frames come.
    if (frames == 44) check_move();
    if (frames == 70) check_editor();
    if (frames == 80) {
      expect(!terrain_editor.is_open() && zoo_view.mode == ZOOVIEW_MODE_SELECT, "T again closes the editor");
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
    if (done_frame != frames && (frames == 42 || frames == 43)) {
      done_frame = frames;
      const int x = mini_map.area_left() + 20, y = mini_map.area_top() + 30;
      frames == 42 ? scripted::press(x, y) : scripted::release(x, y);
      std::int32_t column = 0, row = 0;
      if (mini_map.cell_at(20, 30, column, row)) {
        want_x = float((zoo_view.current_zoo()->width - column) * 32);
        want_y = float(row * 32);
      }
    }
    if (key_frame != frames && (frames == 16 || frames == 50 || frames == 74)) {
      key_frame = frames;
      frames == 16 ? key(SCAN_M, 'm') : key(SCAN_T, 't');
    }
    inner.detect();
    scripted::idle();
  }

  bool dump_frames = false;
  int frames = 0;

 private:
  bool grab(Frame& f, int number) {
    if (!read_back(f)) return false;
    if (dump_frames) dump(f, "MAPTERR", number);
    return true;
  }
  void check_map() {
    expect(mini_map.is_open() && mini_map.picture_built, "M opens the mini map with the zoo's picture");
    Frame f;
    if (!grab(f, 1)) return;
    const int x = mini_map.x1, y = mini_map.y1;
    expect(near_colour(f.at(x + 8 + 3, y + 36 + 3), 0x375B2B), "the normal layer's button, pressed",
           f.at(x + 8 + 3, y + 36 + 3));
    // The game starts looking at the entrance: the compass lies over its red mark.
    int entrance = 0, paths = 0;
    for (int dy = 0; dy < mini_map.area_height(); ++dy)
      for (int dx = 0; dx < mini_map.area_width(); ++dx) {
        const std::uint32_t p = f.at(mini_map.area_left() + dx, mini_map.area_top() + dy);
        entrance += p == 0xFF0000u || near_colour(p, 0xFF4020u) ? 1 : 0;
        paths += p == 0xFFFF00u ? 1 : 0;
      }
    expect(entrance > 20, "the map marks the entrance in red, the compass over it");
    expect(paths > 0, "and shows the paths in yellow");
  }
  void check_move() {
    const CameraTransition* t = zoo_view.transition.get();
    expect(t && t->duration == MiniMap::CLICK_MOVE_MS, "a click on the map moves the camera in 1.5 seconds");
    expect(t && want_x >= 0.0f && t->target.focus.x == want_x && t->target.focus.y == want_y,
           "to the clicked cell's corner");
  }
  void check_editor() {
    expect(terrain_editor.is_open() && !mini_map.is_open(), "T opens the terrain editor and closes the map");
    expect(zoo_view.mode == ZOOVIEW_MODE_TERRAIN_RAISE_TYPE, "with the ground brush running");
    expect(terrain_editor.entry_count() >= 10, "its palette holds the offered terrains");
    Frame f;
    if (!grab(f, 2)) return;
    const int x = terrain_editor.x1, y = terrain_editor.y1;
    expect(near_colour(f.at(x + 225 + 3, y + 126 + 3), 0x674F1F), "the height tool, pressed",
           f.at(x + 225 + 3, y + 126 + 3));
  }

  int done_frame = -1, key_frame = -1;
  float want_x = -1.0f, want_y = -1.0f;
};

}  // namespace

int main(int argc, char** argv) {
  platform::hold_quit_signals();
  register_game_hooks();
  Checker checker(zoo_view_hooks());
  checker.dump_frames = argc > 1 && std::string(argv[1]) == "dump";
  return run_checked(checker, 80);
}
