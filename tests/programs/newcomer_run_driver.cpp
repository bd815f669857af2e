// A newcomer's first steps in the real program, under SDL offscreen with
// scripted mouse events: the main menu over its zoo (its free button's
// picture read back), free and then Play, the small free zoo with the bottom
// bar, the bar's add-item button opening the facility catalogue (its path
// tiles read back) and a road tile putting the view into road building.
// Ends with 0 when every check holds; with the argument "dump" it also writes
// each checked frame as NEWCOMER<n>.PPM for a person to look at.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "engine/app/app.h"
#include "engine/app/input.h"
#include "engine/app/zoo_view_hooks.h"
#include "game/flow/game.h"
#include "game/flow/game_start.h"
#include "game/data/economy_constants.h"
#include "game/flow/firm.h"
#include "game/flow/group.h"
#include "game/objects/item_res.h"
#include "game/screens/screens.h"
#include "game/view/zoo_view.h"
#include "game/zoo/zoo.h"
#include "platform/app/quit_signals.h"
#include "tests/engine/ui/scripted_input.h"
#include "tests/programs/program_frames.h"
#include "tests/support/gl_driver_pin.h"

namespace {

using namespace program_frames;

// One scripted mouse event: pressed or released at a point, in a given frame.
struct Step {
  int frame;
  bool press;
  int x, y;
};

// Free (the menu at (366, 466), the button at + (36, 156)); Next, then Play
// in its place; the bar's add-item button (866, 730); the catalogue's second
// path tile.
constexpr Step STEPS[] = {{4, true, 402 + 92, 622 + 9},  {5, false, 402 + 92, 622 + 9}, {8, true, 872, 518},
                          {9, false, 872, 518},          {10, true, 872, 518},          {11, false, 872, 518},
                          {14, true, 866 + 20, 748},     {15, false, 866 + 20, 748},
                          {20, true, 106 + 35, 392 + 35}, {21, false, 106 + 35, 392 + 35}};

class Checker : public ForwardingView {
 public:
  explicit Checker(ZooViewHooks& view) : ForwardingView(view) {}
  void render() override {
    inner.render();
    // The script waits while a screen slides in or out: a panel takes no
    // click until it stands, and with the driver's shaders cached a frame
    // can be quicker than the slide.
    if (settling()) return;
    ++frames;
    if (frames == 1) pin_gl_driver_libraries();
    if (frames == 3) check_menu();
    if (frames == 7) expect(free_game_panel.is_open() && !main_menu.is_open(), "free opens the free-game screen");
    if (frames == 13) check_free_game();
    if (frames == 19) check_catalogue();
    if (frames == 23) {
      check_road_mode();
      plan_drags();
    }
    if (frames == 30) check_road_built();
    if (frames == 35) check_road_undone();
    if (frames == 42) check_line_placed();
    if (frames == 47) {
      check_line_undone();
      SDL_Event quit{};
      quit.type = SDL_QUIT;
      SDL_PushEvent(&quit);
    }
  }
  void detect() override {
    for (const Step& s : STEPS)
      if (s.frame == frames && done_frame != frames) {
        done_frame = frames;
        if (s.press)
          scripted::press(s.x, s.y);
        else
          scripted::release(s.x, s.y);
      }
    for (const Step& s : drags)
      if (s.frame == frames && drag_frame != frames) {
        drag_frame = frames;
        if (s.press)
          scripted::press(s.x, s.y);
        else
          scripted::release(s.x, s.y);
        note_drag_cells();
      }
    inner.detect();
    scripted::idle();
  }

  bool dump_frames = false;
  int frames = 0;

  static bool settling() {
    return main_menu.slide_state != 0 || free_game_panel.slide_state != 0 || add_item_visitor_panel.slide_state != 0;
  }

 private:
  bool grab(Frame& f, int number) {
    if (!read_back(f)) return false;
    if (dump_frames) dump(f, "NEWCOMER", number);
    return true;
  }

  void check_menu() {
    expect(main_menu.is_open(), "the main menu is open after start-up");
    Frame f;
    if (!grab(f, 1)) return;
    expect(near_colour(f.at(402 + 4, 622 + 9), 0x2F6B3A), "the free button's face", f.at(402 + 4, 622 + 9));
    expect(near_colour(f.at(402 + 4, 682 + 9), 0x2F6B3A), "the exit button's face", f.at(402 + 4, 682 + 9));
  }

  void check_free_game() {
    expect(!free_game_panel.is_open() && !main_menu.is_open(), "Play closes the setup");
    const Zoo* zoo = zoo_view.current_zoo();
    expect(zoo && zoo->width == 100, "the small free zoo is on show");
    expect(game.kind == GAME_KIND_FREE && zoo_view.mode == ZOOVIEW_MODE_SELECT, "a free game in selection");
    expect(bot_menu_bar.is_open(), "the bottom bar is open");
    Frame f;
    if (!grab(f, 2)) return;
    expect(near_colour(f.at(866 + 4, 730 + 4), 0x3A70B0), "the add-item button", f.at(866 + 4, 730 + 4));
    const std::uint32_t strip = f.at(300, 760);
    expect((strip >> 16 & 255) > (strip & 255) + 20, "the bar's wooden strip", strip);
  }

  void check_catalogue() {
    expect(add_item_visitor_panel.is_open(), "the add-item button opens the catalogue");
    Frame f;
    if (!grab(f, 3)) return;
    // The panel has slid in by now: its grid of 66-pixel tiles from (35, 392),
    // the remover first. Each tile is the kit's picture of a path's sample
    // board, the remover's crossed out in red.
    expect(red_cross_in(f, 35, 392), "the path remover's tile crossed out in red");
    expect(colours_in(f, 106, 392) >= 24, "a path's tile a picture of its board, not a flat box");
  }
  static constexpr int TILE = 66;
  static bool red_cross_in(const Frame& f, int x0, int y0) {
    int red = 0;
    for (int i = 8; i < TILE - 8; ++i) {
      const std::uint32_t p = f.at(x0 + i, y0 + i);
      if ((p >> 16 & 255) > 170 && (p >> 8 & 255) < 90 && (p & 255) < 90) ++red;
    }
    return red >= (TILE - 16) / 2;
  }
  static std::size_t colours_in(const Frame& f, int x0, int y0) {
    std::set<std::uint32_t> seen;
    for (int y = y0 + 4; y < y0 + TILE - 4; y += 2)
      for (int x = x0 + 4; x < x0 + TILE - 4; x += 2) seen.insert(f.at(x, y) & 0xF8F8F8u);
    return seen.size();
  }

  void check_road_mode() {
    expect(zoo_view.mode == ZOOVIEW_MODE_BUILD_ROAD, "a road tile starts road building");
    expect(zoo_view.road_type == 1, "with the tile's road type");
    expect(add_item_visitor_panel.is_open(), "the catalogue stays open");
  }

  // The drags go right of the catalogue: a road from P to Q, then the undo
  // button; a fence line from Q to R in mode 12, then the undo button.
  static constexpr int PX = 560, PY = 300, QX = 680, QY = 340, RX = 760, RY = 330;
  static constexpr int UNDO_AT_X = 940 + 20, UNDO_AT_Y = 748;

  void plan_drags() {
    std::int16_t cx = 0, cy = 0;
    expect(zoo_view.mouse_to_cell(PX, PY, cx, cy, true, nullptr), "the road's start is over the map");
    expect(zoo_view.mouse_to_cell(QX, QY, road_x, road_y, true, nullptr), "the road's end is over the map");
    expect(zoo_view.mouse_to_cell(RX, RY, line_x, line_y, true, nullptr), "the line's end is over the map");
    old_road = zoo_view.current_zoo() ? zoo_view.current_zoo()->road_type_at(road_x, road_y) : 0;
    building_before = building_expense();
    grab(before_road, 4);
    drags = {{25, true, PX, PY}, {27, false, QX, QY}, {31, true, UNDO_AT_X, UNDO_AT_Y},
             {32, false, UNDO_AT_X, UNDO_AT_Y}, {37, true, QX, QY}, {39, false, RX, RY},
             {43, true, UNDO_AT_X, UNDO_AT_Y}, {44, false, UNDO_AT_X, UNDO_AT_Y}};
  }
  // The cells under the drags as the view sees them in the frame of the
  // event: the camera may still be settling after the start.
  void note_drag_cells() {
    if (frames == 27 && zoo_view.mouse_to_cell(QX, QY, road_x, road_y, true, nullptr) && zoo_view.current_zoo())
      old_road = zoo_view.current_zoo()->road_type_at(road_x, road_y);
    if (frames == 37) zoo_view.mouse_to_cell(QX, QY, line_start_x, line_start_y, true, nullptr);
    if (frames == 39) zoo_view.mouse_to_cell(RX, RY, line_x, line_y, true, nullptr);
  }
  static float building_expense() {
    const Zoo* zoo = zoo_view.current_zoo();
    const Firm* firm = zoo ? zoo->firm() : nullptr;
    const Group* group = firm ? firm->group() : nullptr;
    return group ? group->month_value(8) : 0.0f;
  }
  void check_road_built() {
    const Zoo* zoo = zoo_view.current_zoo();
    expect(zoo && zoo->road_type_at(road_x, road_y) == 1, "the dragged road lies under its end");
    const float booked = building_expense() - building_before;
    const float cells = std::abs(booked) / economy.add_path;
    expect(cells >= 16 && std::fmod(cells, 16.0f) == 0.0f, "the road is booked by its cells");
    expect(zoo_view.last_action_undo && zoo_view.last_action_undo->tag == 8, "the road is the undo step");
    expect(zoo_view.mode == ZOOVIEW_MODE_BUILD_ROAD, "the mode stays for the next road");
    // The frame is kept for a person to look at ("dump"); its pixels are not
    // checked: the view opens on the entrance, whose paths look like the new road.
    Frame f;
    grab(f, 5);
  }
  void check_road_undone() {
    const Zoo* zoo = zoo_view.current_zoo();
    expect(zoo && zoo->road_type_at(road_x, road_y) == old_road, "the undo puts the old road back");
    expect(building_expense() == building_before, "the undo refunds the road");
    expect(!zoo_view.last_action_undo, "nothing is left to undo");
    // The catalogue's fence tab hands a post type over the same way.
    for (int t = 1; t <= item_res.count(); ++t)
      if (item_res[t].kind == ITEM_KIND_FENCE_POST) {
        zoo_view.place_type = static_cast<std::int16_t>(t);
        break;
      }
    expect(zoo_view.place_type > 0, "the item table has a fence post");
    zoo_view.set_mode(ZOOVIEW_MODE_ITEM_LINE, false);
  }
  void check_line_placed() {
    Zoo* zoo = zoo_view.current_zoo();
    expect(zoo_view.last_action_undo && zoo_view.last_action_undo->tag == 2, "the line is the undo step");
    expect(fences_on_line(zoo) > 0, "fences stand along the line");
    expect(building_expense() != building_before, "the line is booked");
  }
  // The cells of the line: the column of its start, then the row of its end.
  int fences_on_line(const Zoo* zoo) const {
    if (!zoo) return 0;
    int n = 0;
    for (int y = std::min(line_start_y, line_y); y <= std::max(line_start_y, line_y); ++y)
      n += zoo->fence_item_at(line_start_x, y) != nullptr;
    for (int x = std::min(line_start_x, line_x); x <= std::max(line_start_x, line_x); ++x)
      n += zoo->fence_item_at(x, line_y) != nullptr;
    return n;
  }
  void check_line_undone() {
    Zoo* zoo = zoo_view.current_zoo();
    expect(fences_on_line(zoo) == 0, "the undo takes the fences away");
    expect(std::abs(building_expense() - building_before) < 0.01f, "the undo refunds the line");
  }

  int done_frame = -1;
  int drag_frame = -1;
  std::vector<Step> drags;
  Frame before_road;
  std::int16_t line_start_x = 0, line_start_y = 0;
  std::int16_t road_x = 0, road_y = 0, line_x = 0, line_y = 0;
  std::uint16_t old_road = 0;
  float building_before = 0.0f;
};

}  // namespace

int main(int argc, char** argv) {
  platform::hold_quit_signals();
  register_game_hooks();
  Checker checker(zoo_view_hooks());
  checker.dump_frames = argc > 1 && std::string(argv[1]) == "dump";
  return run_checked(checker, 47);
}
