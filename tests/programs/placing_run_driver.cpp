// A free zoo laid out by a person's single clicks in the real program, under
// SDL offscreen, with mouse and keys through SDL's event queue at a person's
// pace (tests/programs/player_hand.h). The setup pages, the most cash by a
// right click on its raise; the report, the system menu and its question
// open in turn while the pointer rests on the zoo beside them: no help box
// covers them. A pen fenced by two L-drags let go as the pointer already
// leaves, whose fence stands on its outline alone; ten gates set into its
// fence; ten sika deer adopted into it, and twice a right click out of the
// placing followed by the adoption's tick; a path from the entrance and ten
// stalls beside it, and twice a right click out of the placing followed by
// the bar's ADOPT. Each placement is one click held 60 to 180 ms, its press
// coming with the pointer's last step, where the game's own test allows it,
// and must show within a few drawn frames. The driver reads the game's state
// to find where to point and what came of it; it never acts through panels
// or zoo commands. A failure names its step; each step's seconds are
// printed. Ends with 0 when every check holds; with the argument "dump" it
// also writes the frames of the rests beside the screens as HELPREST<n>.PPM,
// the frame a failed step ended on as PLACEFAIL1.PPM, or the last one as
// PLACED1.PPM.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/app/app.h"
#include "engine/app/input.h"
#include "engine/app/zoo_view_hooks.h"
#include "engine/core/util.h"
#include "engine/render/view3d.h"
#include "engine/ui/help_text.h"
#include "engine/ui/popup_box.h"
#include "game/animals/unit_animal.h"
#include "game/data/model_species_res.h"
#include "game/data/species_res.h"
#include "game/flow/game.h"
#include "game/flow/game_start.h"
#include "game/objects/item.h"
#include "game/objects/item_res.h"
#include "game/screens/screens.h"
#include "game/screens/setup/loading_screen.h"
#include "game/units/unit.h"
#include "game/view/zoo_view.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_cell.h"
#include "platform/app/quit_signals.h"
#include "tests/programs/ceiling_watch.h"
#include "tests/programs/player_hand.h"
#include "tests/programs/pointer_events.h"
#include "tests/programs/program_frames.h"
#include "tests/programs/stage_script.h"
#include "tests/support/gl_driver_pin.h"

namespace {

using namespace program_frames;
using stage_script::Cell;
using stage_script::cells_in_view;
using stage_script::free_cell;
using stage_script::zoo;

PlayerHand hand;
bool script_done = false;  // set by the player before its last wait
bool dump_frames = false;  // the argument "dump"

constexpr int PLACEMENTS = 10;
// Drawn frames a click's result may take to show: the press and the release
// each wait for a frame of their own, and a frame or two more to be safe.
constexpr int RESULT_FRAMES = 12;
// The holds of the placing clicks, in turn: all under the 200 ms of a click.
constexpr int HOLDS[] = {60, 90, 120, 150, 180};
// The pointer rests this long where it came before the press.
constexpr int REST_MS = 60;

bool still(const Panel& p) { return p.is_open() && p.slide_state == 0; }

// ---- The step log ----

using StepClock = std::chrono::steady_clock;
std::vector<std::pair<std::string, double>> step_seconds;
StepClock::time_point step_start = StepClock::now();

void step_done(const std::string& name) {
  const auto now = StepClock::now();
  step_seconds.emplace_back(name, std::chrono::duration<double>(now - step_start).count());
  step_start = now;
}

// ---- What the player looks at, read on the program's thread ----

std::map<Cell, Spot> seen_cells;

// The screen point of each cell in view right of the left panels.
void look_at_the_ground() {
  seen_cells.clear();
  for (const auto& [cell, point] : cells_in_view(330, 80, 1000, 690, 6))
    seen_cells[cell] = {point.x, point.y};
}

bool seen(const Cell& c) { return seen_cells.count(c) != 0; }

// Waits until `ready` holds after a drawn frame; fails the step (and stops
// the player) when `frames` drawn frames pass without it.
bool step_failed = false;
void within(const char* step, int frames, std::function<bool()> ready) {
  int looked = 0;
  bool ok = false;
  hand.wait(step, [&] {
    if ((ok = ready())) return true;
    if (++looked <= frames) return false;
    expect(false, step);
    step_failed = true;
    return true;
  });
  if (!ok) throw PlayerStopped{};
}

// A quick hand on a slow frame: the pointer glides to near the place, then
// its last step and the press go at once, so the game may see both in one
// frame; the button is held `hold` ms and let go there.
program_frames::PointerEvents quick_pointer;
// Answers how long the button was held by the events' time stamps.
std::uint32_t quick_click(Spot at, int hold, int button = SDL_BUTTON_LEFT) {
  hand.move_to(at.x + 24, at.y - 18);
  hand.pause(REST_MS);
  SDL_Event e = quick_pointer.move(at.x, at.y);
  SDL_PushEvent(&e);
  e = quick_pointer.button(true, button);
  const std::uint32_t pressed = SDL_GetTicks();
  SDL_PushEvent(&e);
  std::this_thread::sleep_for(std::chrono::milliseconds(hold));
  e = quick_pointer.button(false, button);
  const std::uint32_t held = SDL_GetTicks() - pressed;
  SDL_PushEvent(&e);
  return held;
}

// A quick hand's drag: pressed at the start, moved in steps that each reach
// a drawn frame, and let go at the end as the pointer already leaves for
// `away` (the release and the next move in one go, so the game may take both
// in one frame).
void quick_drag(Spot from, Spot to, Spot away) {
  hand.move_to(from.x, from.y);
  hand.pause(REST_MS);
  const auto push = [](SDL_Event e) { SDL_PushEvent(&e); };
  push(quick_pointer.move(from.x, from.y));
  push(quick_pointer.button(true, SDL_BUTTON_LEFT));
  hand.look();
  constexpr int STEPS = 8;
  for (int i = 1; i <= STEPS; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(70));
    push(quick_pointer.move(from.x + (to.x - from.x) * i / STEPS, from.y + (to.y - from.y) * i / STEPS));
    hand.look();
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(70));
  push(quick_pointer.button(false, SDL_BUTTON_LEFT));
  push(quick_pointer.move(away.x, away.y));
}

// One click held `hold` ms, then the result within a few drawn frames.
// A busy machine may oversleep the hold past the 200 ms of a click: that
// hold was no click, and the hand clicks again.
void place_by_one_click(const char* step, Spot at, int hold, std::function<bool()> placed) {
  for (int tries = 0; tries < 3; ++tries)
    if (quick_click(at, hold) <= CLICK_TIME) break;
  within(step, RESULT_FRAMES, std::move(placed));
}

// ---- The setup pages ----

void setup_pages() {
  hand.wait("the main menu shows", [] { return still(main_menu); });
  hand.click_button("Free opens the free-game setup", main_menu.buttons[MainMenu::FREE_GAME]);
  hand.wait("the free-game setup's first page",
            [] { return still(free_game_panel) && free_game_panel.current_page == 1; });
  Spot raise;
  hand.wait("the cash's raise button shows", [&] {
    if (!free_game_panel.increase_cash_button.is_visible()) return false;
    raise = middle_of(free_game_panel.increase_cash_button);
    return true;
  });
  hand.click(raise.x, raise.y, SDL_BUTTON_RIGHT);
  hand.wait("a right click on the cash's raise gives the most",
            [] { return free_game_panel.settings.funds == FreeGamePanel::MAX_CASH; });
  hand.click_button("Next turns to the second page", free_game_panel.next_button);
  hand.wait("the second page", [] { return still(free_game_panel) && free_game_panel.current_page == 2; });
  hand.click_button("Play starts the free zoo", free_game_panel.play_button);
  hand.wait("the free zoo runs", [] {
    return !free_game_panel.is_open() && zoo() && game.kind == GAME_KIND_FREE && bot_menu_bar.is_open() &&
           loading_screen.phase == 0;
  });
  step_done("the setup pages");
}

// ---- No help box over an open screen ----

struct Rect {
  int x1 = 0, y1 = 0, x2 = -1, y2 = -1;
};

template <class Shown>
Rect rect_of(const Shown& p) {
  return {p.x1, p.y1, p.x2, p.y2};
}

bool overlap(const Rect& a, const Rect& b) {
  return a.x1 <= b.x2 && b.x1 <= a.x2 && a.y1 <= b.y2 && b.y1 <= a.y2;
}

// A point on the 3-D view beside the rectangle, halfway down it: right of
// it, else left of it, else below it.
bool beside(const Rect& r, Spot& at) {
  const View3D* v = zoo_view.view;
  if (!v) return false;
  const int top = v->y0 + 60, bottom = v->y1 - 60;
  const int mid_y = std::clamp((r.y1 + r.y2) / 2, top, bottom);
  if (r.x2 + 60 < v->x1 - 20) return at = {r.x2 + 60, mid_y}, true;
  if (r.x1 - 60 > v->x0 + 20) return at = {r.x1 - 60, mid_y}, true;
  if (r.y2 + 40 < bottom) return at = {(r.x1 + r.x2) / 2, r.y2 + 40}, true;
  return false;
}

// The pointer rests on the view beside the open screen well past the help
// text's delay (its own clock): no box is drawn over the screen.
void rest_beside(const char* step, std::function<Rect()> screen) {
  Spot at;
  hand.wait(step, [&] { return beside(screen(), at); });
  hand.move_to(at.x, at.y);
  hand.wait(step, [&] {
    return help_text.rest_x == at.x && help_text.rest_y == at.y &&
           Util::time_ms() - help_text.rest_time >= HelpText::TEXT_DELAY_MS + 400;
  });
  hand.wait(step, [&] {
    static int rests = 0;
    if (Frame f; dump_frames && read_back(f)) dump(f, "HELPREST", ++rests);
    const Rect box{help_text.box_left, help_text.box_top, help_text.box_right, help_text.box_bottom};
    if (box.x2 >= box.x1 && overlap(box, screen())) {
      std::fprintf(
          stderr, "  a help box (%d, %d)-(%d, %d) over the screen (%d, %d)-(%d, %d), pointer at (%d, %d)\n",
          box.x1, box.y1, box.x2, box.y2, screen().x1, screen().y1, screen().x2, screen().y2, at.x, at.y);
      expect(false, step);
    }
    return true;
  });
}

void help_boxes_beside_screens() {
  hand.key(SDL_SCANCODE_F4, SDLK_F4);
  hand.wait("F4 opens the report", [] { return still(report_panel); });
  rest_beside("no help box over the report", [] { return rect_of(report_panel); });
  hand.key(SDL_SCANCODE_F4, SDLK_F4);
  hand.wait("F4 closes the report", [] { return !report_panel.is_open(); });
  hand.key(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE);
  hand.wait("Escape opens the system menu", [] { return still(option_menu); });
  rest_beside("no help box over the system menu", [] { return rect_of(option_menu); });
  hand.click_button("the system menu's main-menu entry", option_menu.main_menu_button);
  hand.wait("it asks first", [] { return popup_box.is_open(); });
  rest_beside("no help box over the question", [] { return rect_of(popup_box); });
  hand.click_button("the question's cancel", popup_box.cancel_button);
  hand.wait("cancel closes the question", [] { return !popup_box.is_open(); });
  hand.key(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE);
  hand.wait("Escape closes the system menu", [] { return !option_menu.is_open(); });
  step_done("no help box beside the screens");
}

// ---- A path and ten stalls beside it ----

Cell road_end;

// A drag from the entrance's road out over free ground, `length` cells.
bool find_road_drag(int length, Spot& from, Spot& to) {
  Zoo* z = zoo();
  if (!z) return false;
  look_at_the_ground();
  const int dirs[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
  for (const auto& [cell, point] : seen_cells) {
    if (z->road_type_at(cell.first, cell.second) == 0) continue;
    for (const auto& d : dirs) {
      // Room for a stall on either side of the path's four cells, past its first block.
      bool clear = true;
      for (int k = 4; k <= length + 3 && clear; ++k)
        for (int side = -3; side <= 6 && clear; ++side)
          clear = free_cell(*z, cell.first + d[0] * k + d[1] * side, cell.second + d[1] * k + d[0] * side);
      const Cell end{cell.first + d[0] * length, cell.second + d[1] * length};
      if (!clear || !seen(end)) continue;
      from = point, to = seen_cells.at(end), road_end = end;
      return true;
    }
  }
  return false;
}

bool is_food_stall(const char* name) { return std::strncmp(name, "FOODST", 6) == 0; }

// Ground beside the path where the game's own test takes the stall now.
bool find_stall_ground(Spot& at) {
  Zoo* z = zoo();
  if (!z || zoo_view.place_type <= 0) return false;
  const ItemType& type = item_res[zoo_view.place_type];
  const int w = type.width_for(zoo_view.place_facing), d = type.depth_for(zoo_view.place_facing);
  for (const auto& [cell, point] : seen_cells) {
    if (point.x < AddItemVisitorPanel::X + AddItemVisitorPanel::WIDTH + 40) continue;
    bool by_road = false;
    for (int y = cell.second - 1; y <= cell.second + d && !by_road; ++y)
      for (int x = cell.first - 1; x <= cell.first + w && !by_road; ++x)
        by_road = z->in_map(x, y) && z->road_type_at(x, y) != 0;
    if (!by_road) continue;
    if (!z->can_place_in_area(zoo_view.place_type, zoo_view.place_facing, cell.first, cell.second, true,
                              nullptr))
      continue;
    at = point;
    return true;
  }
  return false;
}

std::int32_t stalls() {
  Zoo* z = zoo();
  std::int32_t n = 0;
  if (z)
    for (std::int32_t i = 1; i <= z->item_count(true); ++i)
      if (const Item* item = z->item(i, true); item && is_food_stall(item_res[item->type].name)) ++n;
  return n;
}

// In the open catalogue: the large buildings' tab, then the food stall's tile.
void choose_food_stall() {
  hand.click_button("the large buildings' tab", add_item_visitor_panel.tabs[AddItemVisitorPanel::LARGE_TAB]);
  Spot tile;
  hand.wait("it lists the food stall", [&] {
    if (add_item_visitor_panel.pressed_tab() != AddItemVisitorPanel::LARGE_TAB) return false;
    for (std::int32_t n = add_item_visitor_panel.first_visible;
         n >= 1 && n < add_item_visitor_panel.first_visible + add_item_visitor_panel.page_size(); ++n)
      if (const CatalogueRow* row = add_item_visitor_panel.row(n);
          row && is_food_stall(item_res[row->id].name))
        return tile = middle_of(*row), true;
    return false;
  });
  hand.click(tile.x, tile.y);
  hand.wait("its tile starts placing it", [] {
    return zoo_view.mode == ZOOVIEW_MODE_PLACE_ITEM && is_food_stall(item_res[zoo_view.place_type].name);
  });
}

void path_and_stalls() {
  hand.key(SDL_SCANCODE_V, SDLK_v);
  hand.wait("V opens the catalogue on its paths", [] {
    return still(add_item_visitor_panel) &&
           add_item_visitor_panel.pressed_tab() == AddItemVisitorPanel::PATH_TAB;
  });
  Spot tile;
  hand.wait("a path tile", [&] {
    const CatalogueRow* row = add_item_visitor_panel.row(2);
    return row && (tile = middle_of(*row), true);
  });
  hand.click(tile.x, tile.y);
  hand.wait("the tile starts road building", [] { return zoo_view.mode == ZOOVIEW_MODE_BUILD_ROAD; });
  Spot from, to;
  hand.wait("free ground out from the entrance's road", [&] { return find_road_drag(16, from, to); });
  hand.drag(from.x, from.y, to.x, to.y, SDL_BUTTON_LEFT, 8, 70);
  hand.wait("the drag lays the path",
            [] { return zoo() && zoo()->road_type_at(road_end.first, road_end.second) != 0; });
  choose_food_stall();
  step_done("a path from the entrance");
  for (int k = 0; k < PLACEMENTS; ++k) {
    Spot at;
    std::int32_t before = 0;
    hand.wait("free ground beside the path takes a stall", [&] {
      before = stalls();
      return find_stall_ground(at);
    });
    const std::string step = "stall " + std::to_string(k + 1) + " by one click";
    place_by_one_click(step.c_str(), at, HOLDS[k % 5], [&] { return stalls() == before + 1; });
  }
  step_done("ten stalls by ten clicks");
  // Out of the placing by a right click, then straight to the bar's ADOPT.
  for (int round = 1; round <= 2; ++round) {
    Spot ground;
    hand.wait("free ground beside the path", [&] { return find_stall_ground(ground); });
    quick_click(ground, HOLDS[round], SDL_BUTTON_RIGHT);
    within("a right click leaves the placing", RESULT_FRAMES,
           [] { return zoo_view.mode == ZOOVIEW_MODE_SELECT; });
    Spot adopt;
    hand.wait("the bar's ADOPT", [&] {
      return bot_menu_bar.adopt_button.is_visible() && (adopt = middle_of(bot_menu_bar.adopt_button), true);
    });
    quick_click(adopt, HOLDS[round + 2]);
    const std::string step =
        "ADOPT's first click after right click " + std::to_string(round) + " opens the adoption";
    within(step.c_str(), RESULT_FRAMES, [] { return adopt_animal_panel.is_open(); });
    hand.key(SDL_SCANCODE_A, SDLK_a);
    hand.wait("A closes the adoption panel", [] { return !adopt_animal_panel.is_open(); });
    if (round == 2) break;
    hand.key(SDL_SCANCODE_V, SDLK_v);
    hand.wait("V opens the catalogue again", [] { return still(add_item_visitor_panel); });
    choose_food_stall();
  }
  step_done("ADOPT after a right click, twice");
}

// ---- A pen with ten gates, ten animals in it ----

constexpr int SIDE = 13;
// Along each side, the gates' first cells: a gate is three cells between two posts.
constexpr int GATE_AT[3] = {2, 6, 10};
Cell pen_low, pen_high;
Spot pen_a, pen_c;

bool in_reach(const Spot& p) { return p.x >= 420 && p.x <= 990 && p.y >= 100 && p.y <= 660; }

bool find_pen() {
  Zoo* z = zoo();
  if (!z) return false;
  look_at_the_ground();
  constexpr int MARGIN = 3;
  for (const auto& [cell, point] : seen_cells) {
    const Cell far{cell.first + SIDE, cell.second + SIDE};
    if (!seen(far) || !in_reach(point) || !in_reach(seen_cells.at(far))) continue;
    bool clear = true;
    for (int y = cell.second - MARGIN; y <= far.second + MARGIN && clear; ++y)
      for (int x = cell.first - MARGIN; x <= far.first + MARGIN && clear; ++x) clear = free_cell(*z, x, y);
    for (int i = 0; i <= SIDE && clear; ++i)
      for (const Cell& c : {Cell{cell.first + i, cell.second}, Cell{cell.first, cell.second + i},
                            Cell{cell.first + i, far.second}, Cell{far.first, cell.second + i}})
        clear = clear && seen(c) && in_reach(seen_cells.at(c));
    if (!clear) continue;
    pen_a = point, pen_c = seen_cells.at(far);
    pen_low = cell, pen_high = far;
    return true;
  }
  return false;
}

std::vector<Cell> gate_cells() {
  std::vector<Cell> cells;
  for (int i : GATE_AT) {
    cells.push_back({pen_low.first + i, pen_low.second});
    cells.push_back({pen_high.first, pen_low.second + i});
    cells.push_back({pen_low.first + i, pen_high.second});
    cells.push_back({pen_low.first, pen_low.second + i});
  }
  cells.resize(PLACEMENTS);
  return cells;
}

bool pen_closed() {
  Zoo* z = zoo();
  return z && z->fence_item_at(pen_high.first, pen_low.second) != nullptr &&
         z->cell((pen_low.first + pen_high.first) / 2, (pen_low.second + pen_high.second) / 2)->area_id() !=
             0;
}

void pen_and_gates() {
  hand.key(SDL_SCANCODE_E, SDLK_e);
  hand.wait("E opens the exhibit panel", [] { return still(animal_enrichment_panel); });
  hand.click_button("the fence category",
                    animal_enrichment_panel.category_buttons[AnimalEnrichmentPanel::FENCE]);
  Spot tile;
  hand.wait("it lists fences", [&] {
    if (animal_enrichment_panel.pressed_category() != AnimalEnrichmentPanel::FENCE) return false;
    const CatalogueRow* row = animal_enrichment_panel.tile(1);
    return row && (tile = middle_of(*row), true);
  });
  hand.click(tile.x, tile.y);
  hand.wait("a fence tile starts fence building", [] { return zoo_view.mode == ZOOVIEW_MODE_ITEM_LINE; });
  hand.wait("free ground for the pen", [] { return find_pen(); });
  const Spot away{(pen_a.x + pen_c.x) / 2, (pen_a.y + pen_c.y) / 2};
  quick_drag(pen_a, pen_c, away);
  hand.wait("a drag lays two sides",
            [] { return zoo() && zoo()->fence_item_at(pen_low.first, pen_high.second); });
  quick_drag(pen_c, pen_a, away);
  hand.wait("a drag back closes the pen", [] { return pen_closed(); });
  hand.wait("the fence stands on the pen's outline alone", [] {
    Zoo* z = zoo();
    for (int y = pen_low.second - 2; y <= pen_high.second + 2; ++y)
      for (int x = pen_low.first - 2; x <= pen_high.first + 2; ++x) {
        const bool inside =
            x >= pen_low.first && x <= pen_high.first && y >= pen_low.second && y <= pen_high.second;
        const bool outline = inside && (x == pen_low.first || x == pen_high.first || y == pen_low.second ||
                                        y == pen_high.second);
        if ((z->fence_item_at(x, y) != nullptr) != outline) {
          std::fprintf(stderr, "  a fence %s on (%d, %d)\n", outline ? "missing" : "stray", x, y);
          expect(false, "the fence stands on the pen's outline alone");
          return true;
        }
      }
    return true;
  });
  step_done("a fenced pen");
  hand.click_button("the door button", animal_enrichment_panel.door_button);
  hand.wait("it starts placing a gate", [] { return zoo_view.mode == ZOOVIEW_MODE_PLACE_ITEM; });
  const std::vector<Cell> gates = gate_cells();
  for (int k = 0; k < PLACEMENTS; ++k) {
    Spot at;
    std::int32_t before = 0;
    hand.wait("the gate's cell in view", [&] {
      before = zoo() ? zoo()->fence_door_count() : 0;
      return seen(gates[k]) && (at = seen_cells.at(gates[k]), true);
    });
    const std::string step = "gate " + std::to_string(k + 1) + " by one click on the fence";
    place_by_one_click(step.c_str(), at, HOLDS[k % 5],
                       [&] { return zoo() && zoo()->fence_door_count() == before + 1; });
  }
  step_done("ten gates by ten clicks");
  hand.key(SDL_SCANCODE_E, SDLK_e);
  hand.wait("E closes the exhibit panel", [] { return !animal_enrichment_panel.is_open(); });
}

// A cell inside the pen where the game's own test takes the animal now.
bool find_animal_ground(Spot& at) {
  Zoo* z = zoo();
  if (!z) return false;
  const std::int16_t saved_x = zoo_view.animal_x, saved_y = zoo_view.animal_y;
  const int size = ZooView::animal_model_size(zoo_view.animal_model);
  bool found = false;
  for (int y = pen_low.second + 1; y <= pen_high.second - size && !found; ++y)
    for (int x = pen_low.first + 1; x <= pen_high.first - size && !found; ++x) {
      if (!seen({x, y})) continue;
      zoo_view.animal_x = static_cast<std::int16_t>(x), zoo_view.animal_y = static_cast<std::int16_t>(y);
      if (zoo_view.animal_place_ok(*z)) at = seen_cells.at({x, y}), found = true;
    }
  zoo_view.animal_x = saved_x, zoo_view.animal_y = saved_y;
  return found;
}

void adopt_one(int k) {
  Spot at;
  std::int32_t before = 0;
  hand.wait("ground in the pen takes the animal", [&] {
    before = zoo() ? zoo()->animal_count() : 0;
    return find_animal_ground(at);
  });
  const std::string step = "animal " + std::to_string(k + 1) + " by one click in the pen";
  place_by_one_click(step.c_str(), at, HOLDS[k % 5],
                     [&] { return zoo() && zoo()->animal_count() == before + 1; });
}

void animals_in_the_pen() {
  // The zoo paused, so that no animal walks into the ground chosen for the next.
  hand.key(SDL_SCANCODE_0, SDLK_0);
  hand.wait("0 pauses the zoo", [] { return app.game_speed == 0.0f; });
  hand.key(SDL_SCANCODE_A, SDLK_a);
  hand.wait("A opens the adoption catalogue", [] {
    return still(adopt_animal_panel) && adopt_animal_panel.confirm.is_open() &&
           adopt_animal_panel.confirm.selected_entry >= 1;
  });
  // Sika deer, which a pen once refused: "]" steps the list to them.
  const auto chosen_subspecies = [] {
    const AdoptionEntry* e = adopt_animal_panel.confirm.entry(adopt_animal_panel.confirm.selected_entry);
    return e ? model_species_res.record(e->record).subspecies : std::int16_t{0};
  };
  const std::int16_t sika = species_res.find_subspecies("SIKADEER");
  // A key struck again within 300 ms counts as struck twice: the hand waits between.
  for (int steps = 0; steps < 80 && hand.ask([&] { return chosen_subspecies() != sika; }); ++steps) {
    hand.key(SDL_SCANCODE_RIGHTBRACKET, SDLK_RIGHTBRACKET);
    hand.pause(250);
  }
  hand.wait("the list stops at the sika deer", [&] { return sika > 0 && chosen_subspecies() == sika; });
  hand.click_button("the tick starts placing the animal", adopt_animal_panel.confirm.tick_button);
  hand.wait("placing the animal", [] { return zoo_view.mode == ZOOVIEW_MODE_PLACE_ANIMAL; });
  for (int k = 0; k < PLACEMENTS; ++k) adopt_one(k);
  step_done("ten animals by ten clicks");
  for (int round = 1; round <= 2; ++round) {
    Spot view_spot;
    hand.wait("a spot on the zoo", [&] { return find_animal_ground(view_spot); });
    quick_click(view_spot, HOLDS[round], SDL_BUTTON_RIGHT);
    within("a right click leaves the placing", RESULT_FRAMES,
           [] { return zoo_view.mode == ZOOVIEW_MODE_SELECT && adopt_animal_panel.confirm.is_open(); });
    Spot tick;
    hand.wait("the adoption's tick shows", [&] {
      const Button& b = adopt_animal_panel.confirm.tick_button;
      return still(adopt_animal_panel.confirm) && b.is_visible() && (tick = middle_of(b), true);
    });
    quick_click(tick, HOLDS[round + 2]);
    const std::string step =
        "the tick's first click after right click " + std::to_string(round) + " places again";
    within(step.c_str(), RESULT_FRAMES, [] { return zoo_view.mode == ZOOVIEW_MODE_PLACE_ANIMAL; });
  }
  adopt_one(PLACEMENTS);
  step_done("the tick again after a right click, twice");
  hand.key(SDL_SCANCODE_A, SDLK_a);
  hand.wait("A closes the adoption panel", [] { return !adopt_animal_panel.is_open(); });
  hand.key(SDL_SCANCODE_1, SDLK_1);
  hand.wait("1 runs the zoo again", [] { return app.game_speed > 0.0f; });
}

// The wheel turned towards the person draws the camera back over more ground.
void zoom_out() {
  hand.move_to(700, 400);
  hand.wheel(-12);
  int steady = 0;
  hand.wait("the camera settles", [&] {
    steady = zoo_view.transition && !zoo_view.transition->is_running() ? steady + 1 : 0;
    return steady >= 3;
  });
}

void play() {
  try {
    setup_pages();
    help_boxes_beside_screens();
    zoom_out();
    pen_and_gates();
    animals_in_the_pen();
    path_and_stalls();
    hand.wait("the path's end", [] { return script_done = true; });
  } catch (const PlayerStopped&) {
  }
}

class Checker : public ForwardingView {
 public:
  using ForwardingView::ForwardingView;

  void render() override {
    inner.render();
    ++frames;
    if (frames == 1) pin_gl_driver_libraries();
    hand.on_frame();
    if ((hand.stopped() || step_failed) && frames_after_end == 0) {
      diagnose();
      if (Frame f; dump_frames && read_back(f)) dump(f, "PLACEFAIL", 1);
    }
    if (script_done && frames_after_end == 0)
      if (Frame f; dump_frames && read_back(f)) dump(f, "PLACED", 1);
    if ((script_done || hand.stopped() || step_failed) && ++frames_after_end == 4) request_quit();
  }

  // The player stops before SDL shuts down.
  void ended() override { hand.end(); }

  int frames = 0;

 private:
  // What the view holds at a failure, for the person reading the log.
  static void diagnose() {
    std::fprintf(stderr, "  mode %d, item type %d at (%d, %d) facing %d, ok %d, animal at (%d, %d)\n",
                 zoo_view.mode, zoo_view.place_type, zoo_view.place_x, zoo_view.place_y,
                 zoo_view.place_facing, zoo_view.cursor_flags & (ZooView::PLACE_OK | ZooView::PLACE_UNIT_OK),
                 zoo_view.animal_x, zoo_view.animal_y);
    const auto sx = static_cast<std::int16_t>(input.mouse_x), sy = static_cast<std::int16_t>(input.mouse_y);
    const PickResult hit = zoo_view.pick_terrain(sx, sy, true);
    std::int16_t cx = -1, cy = -1;
    zoo_view.mouse_to_cell(sx, sy, cx, cy, true, nullptr);
    std::fprintf(
        stderr,
        "  pointer (%d, %d) on cell (%d, %d), the pick hit %s at (%.0f, %.0f); pen (%d, %d)-(%d, %d)\n", sx,
        sy, cx, cy,
        !hit.hit()  ? "nothing"
        : hit.actor ? "an actor"
                    : "a plane",
        hit.point.x, hit.point.y, pen_low.first, pen_low.second, pen_high.first, pen_high.second);
    Zoo* z = zoo();
    if (!z) return;
    for (std::int32_t n = 1; n <= z->animal_count(); ++n)
      if (const Unit* u = z->animal(n))
        std::fprintf(stderr, "  animal %d on (%d, %d), size %d\n", n, u->tile_x, u->tile_z, u->size);
    if (const Item* f = z->fence_item_at(cx, cy))
      std::fprintf(stderr, "  under the pointer: %s over (%d..%d, %d..%d), facing %d\n",
                   item_res[f->type].name, f->x1, f->x2, f->z1, f->z2, f->direction);
  }
  int frames_after_end = 0;
};

}  // namespace

int main(int argc, char** argv) {
  dump_frames = argc > 1 && std::string(argv[1]) == "dump";
  platform::hold_quit_signals();
  register_game_hooks();
  Checker checker(zoo_view_hooks());
  CeilingGuard ceiling([] { return hand.waiting_on(); });
  std::thread player(play);
  int result = run_checked(checker, 8);
  hand.end();
  player.join();
  ceiling.program_ended();
  for (const auto& [name, seconds] : step_seconds) std::printf("step %-40s %6.1f s\n", name.c_str(), seconds);
  if (!script_done) {
    std::fprintf(stderr, "FAIL: the player did not reach the path's end\n");
    result = 1;
  }
  return result;
}
