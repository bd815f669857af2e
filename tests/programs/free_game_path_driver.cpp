// A newcomer's free game in the real program, under SDL offscreen, played
// only by SDL mouse and key events at human speed: the setup pages, a path
// from the entrance, a fenced exhibit with a gate, an adopted animal in it, a
// hired keeper, a stall, the zoo opened, the mini map, a photo, a save, the
// main menu, the load back with all of it, and the month report crossed in
// the loaded zoo (its clock brought a few game minutes before the month's
// end, as a save made then would be). The driver reads the game's state
// to find where to point and to check what the player would see; it never
// acts through panels or zoo commands. A failure names its step; the seconds
// of every step are printed. Ends with 0 when every check holds.
#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/app.h"
#include "engine/app/input.h"
#include "engine/app/zoo_view_hooks.h"
#include "engine/ui/input_box.h"
#include "engine/ui/popup_box.h"
#include "game/flow/calendar.h"
#include "game/flow/game.h"
#include "game/flow/game_file_array.h"
#include "game/flow/game_start.h"
#include "game/objects/item.h"
#include "game/objects/item_res.h"
#include "game/people/unit_staff.h"
#include "game/screens/photo/photo_collection.h"
#include "game/screens/screens.h"
#include "game/units/unit.h"
#include "game/units/unit_array.h"
#include "game/view/zoo_view.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_cell.h"
#include "platform/app/quit_signals.h"
#include "tests/programs/program_frames.h"
#include "tests/programs/sdl_player.h"
#include "tests/programs/stage_script.h"
#include "tests/support/gl_driver_pin.h"

namespace {

using namespace program_frames;
using namespace stage_script;
using stage_script::Point;  // not the input layer's

// Compares only the first letters, as many as the listed name has, so a name with a suffix counts
// too: "FOODST2" is matched on its first six letters. A name shorter than the listed one fails at
// its end.
bool is_stall(const char* name) {
  for (const char* stall : {"FOODST", "DRINKST", "PIZZAST", "BANANAST"})
    if (std::strncmp(name, stall, std::strlen(stall)) == 0) return true;
  return false;
}

// Joins the two halves of the driver: the view, through which the game calls it each frame, and
// the script of steps. The steps are lambdas queued by build() and run many frames later, so
// whatever one step finds for another must live in a member, and the object must outlast the run.
class Checker : public ForwardingView, public StageScript {
 public:
  using ForwardingView::ForwardingView;

  // The game draws first, so the script judges the state that belongs to the frame just drawn. The
  // count goes up before it is used, which makes the first frame 1; the GL libraries are pinned on
  // that frame alone.
  void render() override {
    inner.render();
    ++frames;
    if (frames == 1) pin_gl_driver_libraries();
    run_stage(frames);
  }
  // The player is pumped ahead of the game's own detect, so input sent for this frame is there
  // when the game looks for it. The other order would leave it a frame late.
  void detect() override {
    player.pump(frames);
    inner.detect();
  }

  // Frames drawn so far. It is the clock handed to both the player and the script, so the two must
  // go on sharing it.
  int frames = 0;

  // Queues the whole script without playing any of it; main calls it once, before the run starts.
  void build();

 private:
  // What the view holds at a failure, for the person reading the log.
  void diagnose() const override {
    // Starts at -1, which is no cell of the pen, so a lookup that leaves these alone shows up in
    // the log.
    std::int16_t ax = -1, ay = -1, cx = -1, cy = -1;
    // Turns the pen's two screen points back into cells under the present view. If they differ
    // from pen_low and pen_high printed beside them, the view has moved since the drag or the
    // points never fitted.
    zoo_view.mouse_to_cell(static_cast<std::int16_t>(pen_a.x), static_cast<std::int16_t>(pen_a.y), ax, ay,
                           true, nullptr);
    zoo_view.mouse_to_cell(static_cast<std::int16_t>(pen_c.x), static_cast<std::int16_t>(pen_c.y), cx, cy,
                           true, nullptr);
    std::fprintf(
        stderr,
        "  mode %d, place type %d, pen (%d, %d)-(%d, %d) now under (%d, %d)-(%d, %d), mouse (%d, %d)\n",
        zoo_view.mode, zoo_view.place_type, pen_low.first, pen_low.second, pen_high.first, pen_high.second,
        ax, ay, cx, cy, input.mouse_x, input.mouse_y);
    // A failure in the menus can come before there is a zoo, and then only the line above is
    // printed.
    if (Zoo* z = zoo()) {
      int fences = 0;
      // Looks three cells beyond the pen on each side, so fences that landed a little off are
      // counted too. For a pen from (10, 20) to (16, 26) that is x 7 to 19 and y 17 to 29. The sum
      // counts cells with a fence in them.
      for (int y = pen_low.second - 3; y <= pen_high.second + 3; ++y)
        for (int x = pen_low.first - 3; x <= pen_high.first + 3; ++x)
          fences += z->fence_item_at(x, y) != nullptr;
      std::fprintf(stderr,
                   "  fences near the pen %d, doors %d, animals %d, staff %d, open %d, menu %d, loading %d\n",
                   fences, z->fence_door_count(), z->animal_count(), z->staff_count(), z->is_open(),
                   main_menu.is_open(), loading_screen.phase);
      // Goes through the units of the whole game, not the zoo's own list, so an animal that was
      // created but joined to another zoo still appears. Ids start at 1, and an id without a unit
      // is passed over.
      for (std::int32_t id = 1; id <= unit_array.size(); ++id)
        if (Unit* u = unit_array.get(id); u && u->as_animal())
          std::fprintf(stderr, "  animal unit %d in zoo %d (on show %d), at (%d, %d)\n", id, u->zoo_index,
                       z->id, u->tile_x, u->tile_z);
    }
    // Printed only while the catalogue is open. The item names, with the first visible row and the
    // page size, show whether a wanted tile was missing or merely off the page.
    if (add_item_visitor_panel.is_open()) {
      std::fprintf(stderr,
                   "  catalogue tab %d, first %d of %d, page %d:", add_item_visitor_panel.pressed_tab(),
                   add_item_visitor_panel.first_visible, add_item_visitor_panel.row_count(),
                   add_item_visitor_panel.page_size());
      for (std::int32_t n = 1; n <= add_item_visitor_panel.row_count(); ++n)
        std::fprintf(stderr, " %s", item_res[add_item_visitor_panel.row(n)->id].name);
      std::fprintf(stderr, "\n");
    }
  }

  void setup_pages();
  void path_from_entrance();
  void fenced_exhibit();
  void adopted_animal();
  void hired_keeper();
  void stall();
  void zoo_opened();
  void mini_map_and_photo();
  void save();
  void main_menu_and_load();
  void month_report();

  // The finders run inside a step's action, when the zoo and the view are as the player sees them.
  // They write their results to the members below; on false the action sends no input and returns
  // false itself.
  bool find_road_drag();
  bool find_pen();
  bool find_animal_ground();
  bool find_staff_ground();
  bool find_stall_ground();

  // What the steps found and counted.
  Point road_from, road_to, pen_a, pen_c, gate_at, animal_at, staff_at, stall_at;
  // Cells, unlike the screen points above: pen_low has the smaller x and y, pen_high the larger,
  // and both lie on the fence line.
  Cell road_end{}, pen_low{}, pen_high{};
  // Readings taken before a step changes the zoo, the photos or the saves. Checks compare against
  // reading + 1, and the check after the load uses animals, staff and doors again, so no later
  // step may overwrite those three.
  std::int32_t animals = 0, staff = 0, doors = 0, items = 0, photos = 0, saves = 0;
  std::int16_t stall_type = 0;
};

void Checker::setup_pages() {
  const char* step = "the setup pages";
  // The action does nothing and succeeds; the entry exists to wait for the menu before the first
  // click is sent.
  add(
      step, "the main menu shows", [](Player&) { return true; }, [] { return settled(main_menu); }, LONG_LOOK);
  add(step, "free opens the free-game setup", click(main_menu.buttons[MainMenu::FREE_GAME]),
      [] { return settled(free_game_panel) && free_game_panel.current_page == 1; });
  add(step, "Next turns to the second page", click(free_game_panel.next_button),
      [] { return settled(free_game_panel) && free_game_panel.current_page == 2; });
  add(
      step, "Play starts the free zoo", click(free_game_panel.play_button),
      [] {
        // The zoo alone is not enough: the bar must be up and the loading screen back at phase 0,
        // or the next step would send its key while the game is still loading.
        return !free_game_panel.is_open() && zoo() && game.kind == GAME_KIND_FREE && bot_menu_bar.is_open() &&
               loading_screen.phase == 0;
      },
      LONG_LOOK);
}

// Looks for a road cell with a straight run of free ground beside it and takes the first that
// fits. From a road at (20, 10) in direction (0, 1), cells (20, 11) to (20, 17) must be free and
// the drag ends at (20, 16).
bool Checker::find_road_drag() {
  Zoo* z = zoo();
  if (!z) return false;
  // Maps each cell in the given part of the screen to the point where the mouse meets it. A cell
  // missing from the map cannot be pointed at.
  const auto seen = cells_in_view(330, 80, 1000, 700, 6);
  constexpr int LENGTH = 6;
  const int dirs[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
  for (const auto& [cell, point] : seen) {
    if (z->road_type_at(cell.first, cell.second) == 0) continue;
    for (const auto& d : dirs) {
      bool clear = true;
      // Starts at 1 because the cell at 0 is the road itself, and goes one past the drag's end so
      // the new path does not run up against something.
      for (int k = 1; k <= LENGTH + 1 && clear; ++k)
        clear = free_cell(*z, cell.first + d[0] * k, cell.second + d[1] * k);
      const Cell end{cell.first + d[0] * LENGTH, cell.second + d[1] * LENGTH};
      // The button is let go over the end cell, so that cell needs a screen point as well.
      if (!clear || !seen.count(end)) continue;
      // The end is kept as a cell too, since the check asks the zoo for a road there after the
      // drag.
      road_from = point, road_to = seen.at(end), road_end = end;
      return true;
    }
  }
  return false;
}

// The catalogue stays open while the path is drawn, and closing it must bring the view back to
// select mode; otherwise the next step would start with a building tool in hand.
void Checker::path_from_entrance() {
  const char* step = "a path from the entrance";
  add(step, "V opens the facility catalogue on its paths", key(SDL_SCANCODE_V, 'v'), [] {
    return settled(add_item_visitor_panel) &&
           add_item_visitor_panel.pressed_tab() == AddItemVisitorPanel::PATH_TAB;
  });
  add(
      step, "a path tile starts road building",
      [](Player& p) {
        // Rows count from 1, so this is the second tile. It is looked up when the action runs,
        // because the rows depend on what the open catalogue lists.
        const CatalogueRow* tile = add_item_visitor_panel.row(2);
        if (!tile) return false;
        const Point c = centre(*tile);
        p.click(c.x, c.y);
        return true;
      },
      [] { return zoo_view.mode == ZOOVIEW_MODE_BUILD_ROAD; });
  add(
      step, "a drag from the entrance's road lays a path",
      [this](Player& p) {
        if (!find_road_drag()) return false;
        p.drag(road_from.x, road_from.y, road_to.x, road_to.y);
        return true;
      },
      [this] { return zoo() && zoo()->road_type_at(road_end.first, road_end.second) != 0; });
  add(step, "V closes the catalogue", key(SDL_SCANCODE_V, 'v'),
      [] { return !add_item_visitor_panel.is_open() && zoo_view.mode == ZOOVIEW_MODE_SELECT; });
}

// Looks for a free square whose opposite corners lie 6 cells apart, so 7 cells a side with the
// fence line, plus 2 free cells all round. From (10, 20) the far corner is (16, 26), the gate goes
// at (13, 20), and x 8 to 18 by y 18 to 28 must be free.
bool Checker::find_pen() {
  Zoo* z = zoo();
  if (!z) return false;
  const auto seen = cells_in_view(330, 80, 1000, 700, 6);
  constexpr int SIDE = 6, MARGIN = 2;
  for (const auto& [cell, point] : seen) {
    const Cell far{cell.first + SIDE, cell.second + SIDE};
    const Cell gate{cell.first + SIDE / 2, cell.second};
    // Both corners and the gate need a screen point. The corners must also be in the middle of the
    // view, as the drags start and end on them.
    if (!seen.count(far) || !seen.count(gate) || !in_middle(point) || !in_middle(seen.at(far))) continue;
    bool clear = true;
    for (int y = cell.second - MARGIN; y <= far.second + MARGIN && clear; ++y)
      for (int x = cell.first - MARGIN; x <= far.first + MARGIN && clear; ++x) clear = free_cell(*z, x, y);
    if (!clear) continue;
    // Points and cells are set together from one match, so the drags, the gate and the checks all
    // speak of the same pen.
    pen_a = point, pen_c = seen.at(far), gate_at = seen.at(gate);
    pen_low = cell, pen_high = far;
    return true;
  }
  return false;
}

void Checker::fenced_exhibit() {
  const char* step = "a fenced exhibit with a gate";
  add(step, "E opens the exhibit panel", key(SDL_SCANCODE_E, 'e'),
      [] { return settled(animal_enrichment_panel); });
  add(step, "the fence category lists fences",
      click(animal_enrichment_panel.category_buttons[AnimalEnrichmentPanel::FENCE]), [] {
        return animal_enrichment_panel.pressed_category() == AnimalEnrichmentPanel::FENCE &&
               animal_enrichment_panel.tile_count() > 0;
      });
  add(
      step, "a fence tile starts fence building",
      [](Player& p) {
        const CatalogueRow* tile = animal_enrichment_panel.tile(1);
        if (!tile) return false;
        const Point c = centre(*tile);
        p.click(c.x, c.y);
        return true;
      },
      [] { return zoo_view.mode == ZOOVIEW_MODE_ITEM_LINE; });
  // One drag between opposite corners lays two sides. The check looks at the corner between them,
  // (low x, high y): for a pen from (10, 20) to (16, 26) that is (10, 26), which the drag reaches
  // only by turning there.
  add(
      step, "a drag lays two sides of the pen",
      [this](Player& p) {
        if (!find_pen()) return false;
        p.drag(pen_a.x, pen_a.y, pen_c.x, pen_c.y);
        return true;
      },
      [this] { return zoo() && zoo()->fence_item_at(pen_low.first, pen_high.second) != nullptr; });
  add(
      step, "a drag back closes the pen",
      [this](Player& p) {
        p.drag(pen_c.x, pen_c.y, pen_a.x, pen_a.y);
        return true;
      },
      [this] {
        // The way back turns at the other corner, (16, 20) in the same example. A fence there does
        // not prove the ring is closed, so the middle cell, (13, 23), must also have been given an
        // area.
        Zoo* z = zoo();
        return z && z->fence_item_at(pen_high.first, pen_low.second) != nullptr &&
               z->cell((pen_low.first + pen_high.first) / 2, (pen_low.second + pen_high.second) / 2)
                       ->area_id() != 0;
      });
  add(
      step, "the door button starts placing a gate",
      [this](Player& p) {
        // Read before the button is pressed, so the next step can ask for exactly one door more.
        doors = zoo() ? zoo()->fence_door_count() : 0;
        const Point c = centre(animal_enrichment_panel.door_button);
        p.click(c.x, c.y);
        return true;
      },
      [] { return zoo_view.mode == ZOOVIEW_MODE_PLACE_ITEM; });
  add(
      step, "a click on the fence sets the gate in",
      [this](Player& p) {
        // The mouse comes to a point one pixel off and then moves onto the fence, so the game sees
        // a movement there before the press. tap() takes no position and acts where the mouse
        // stands.
        p.move(gate_at.x, gate_at.y + 1);
        p.move(gate_at.x, gate_at.y, 300);
        p.tap();
        return true;
      },
      [this] { return zoo() && zoo()->fence_door_count() == doors + 1; });
  add(step, "E closes the exhibit panel", key(SDL_SCANCODE_E, 'e'),
      [] { return !animal_enrichment_panel.is_open() && zoo_view.mode == ZOOVIEW_MODE_SELECT; });
}

// Asks the game's own placing rule about each cell inside the pen and takes the first it accepts.
// It needs an animal already in hand, so it runs only after the tick has started the placing.
bool Checker::find_animal_ground() {
  Zoo* z = zoo();
  if (!z) return false;
  const auto seen = cells_in_view(330, 80, 1000, 700, 6);
  // The rule reads the cell from the view, so the view's own values are lent out for the search
  // and must be put back.
  const std::int16_t saved_x = zoo_view.animal_x, saved_y = zoo_view.animal_y;
  bool found = false;
  // The bounds leave out the fence line: a pen from 10 to 16 is tried from 11 to 15.
  for (int y = pen_low.second + 1; y < pen_high.second && !found; ++y)
    for (int x = pen_low.first + 1; x < pen_high.first && !found; ++x) {
      if (!seen.count({x, y})) continue;
      zoo_view.animal_x = static_cast<std::int16_t>(x), zoo_view.animal_y = static_cast<std::int16_t>(y);
      // Ends the loops through found and not by returning, so the restore below is reached either
      // way.
      if (zoo_view.animal_place_ok(*z)) animal_at = seen.at({x, y}), found = true;
    }
  zoo_view.animal_x = saved_x, zoo_view.animal_y = saved_y;
  return found;
}

void Checker::adopted_animal() {
  const char* step = "an adopted animal";
  // Waits for an entry to be selected as well, because the next step presses the tick without
  // choosing an animal.
  add(step, "A opens the adoption catalogue", key(SDL_SCANCODE_A, 'a'), [] {
    return settled(adopt_animal_panel) && adopt_animal_panel.confirm.is_open() &&
           adopt_animal_panel.confirm.selected_entry >= 1;
  });
  add(step, "the tick starts placing the animal", click(adopt_animal_panel.confirm.tick_button), [this] {
    // Read in the check, not the action, so it is taken afresh at each look; the one that counts
    // is from the look that finds placing begun, before the click in the pen.
    animals = zoo() ? zoo()->animal_count() : 0;
    return zoo_view.mode == ZOOVIEW_MODE_PLACE_ANIMAL;
  });
  add(
      step, "a click in the pen adopts it",
      [this](Player& p) {
        if (!find_animal_ground()) return false;
        p.click(animal_at.x, animal_at.y);
        return true;
      },
      [this] { return zoo() && zoo()->animal_count() == animals + 1; });
  add(step, "A closes the adoption panel", key(SDL_SCANCODE_A, 'a'),
      [] { return !adopt_animal_panel.is_open(); });
}

// The shared search writes the point to staff_at and says whether it found one.
bool Checker::find_staff_ground() { return staff_ground_in_view(330, 80, 1000, 700, 6, staff_at); }

void Checker::hired_keeper() {
  const char* step = "a hired keeper";
  add(step, "H opens the hiring list", key(SDL_SCANCODE_H, 'h'),
      [] { return settled(hire_staff_panel) && hire_staff_panel.hire_list.is_open(); });
  add(
      step, "a keeper's row is chosen",
      [](Player& p) {
        ApplicantListRow* row = hire_staff_panel.hire_list.row(HUMAN_KEEPER, 1);
        if (!row) return false;
        const Point c = centre(row->button);
        p.click(c.x, c.y);
        return true;
      },
      [] { return hire_staff_panel.selection_complete() && hire_staff_panel.selected_kind == HUMAN_KEEPER; });
  // As with the animal, the staff count is taken as placing begins and compared after the click on
  // the ground.
  add(step, "the tick hands the keeper over", click(hire_staff_panel.hire_list.confirm_button), [this] {
    staff = zoo() ? zoo()->staff_count() : 0;
    return zoo_view.mode == ZOOVIEW_MODE_PLACE_STAFF;
  });
  add(
      step, "a click on free ground hires the keeper",
      [this](Player& p) {
        if (!find_staff_ground()) return false;
        p.click(staff_at.x, staff_at.y);
        return true;
      },
      [this] {
        // Staff are numbered from 1, so staff(count) is the last in the list, where the new hire
        // is expected. With none before, the count becomes 1 and staff(1) must be a keeper; a hire
        // of another kind fails the check.
        Zoo* z = zoo();
        if (!z || z->staff_count() != staff + 1) return false;
        UnitStaff* keeper = z->staff(z->staff_count());
        return keeper && keeper->human_type() == HUMAN_KEEPER;
      });
  add(step, "H closes the hiring panel", key(SDL_SCANCODE_H, 'h'),
      [] { return !hire_staff_panel.is_open(); });
}

// Needs an item in hand, hence the test of place_type. It takes the first cell with free ground
// from one cell before it to three after it both ways: for (30, 30), x and y from 29 to 33.
bool Checker::find_stall_ground() {
  Zoo* z = zoo();
  if (!z || zoo_view.place_type <= 0) return false;
  const auto seen = cells_in_view(330, 80, 1000, 700, 6);
  for (const auto& [cell, point] : seen) {
    bool clear = true;
    for (int dy = -1; dy <= 3 && clear; ++dy)
      for (int dx = -1; dx <= 3 && clear; ++dx) clear = free_cell(*z, cell.first + dx, cell.second + dy);
    // The catalogue is still open while the stall is placed, so points too near its left edge are
    // refused; a click there could land on the panel instead of the ground.
    if (!clear || point.x < AddItemVisitorPanel::X + 300) continue;
    stall_at = point;
    return true;
  }
  return false;
}

void Checker::stall() {
  const char* step = "a stall";
  add(step, "V opens the facility catalogue", key(SDL_SCANCODE_V, 'v'),
      [] { return settled(add_item_visitor_panel); });
  add(step, "the large buildings' tab lists a stall",
      click(add_item_visitor_panel.tabs[AddItemVisitorPanel::LARGE_TAB]), [] {
        return add_item_visitor_panel.pressed_tab() == AddItemVisitorPanel::LARGE_TAB &&
               add_item_visitor_panel.row_count() > 0;
      });
  add(
      step, "a stall's tile starts placing it",
      [this](Player& p) {
        // Tries only the rows on the page now shown, since others have no tile to click. With
        // first_visible 1 and a page of 8 that is rows 1 to 8; a first_visible of 0 ends the loop
        // at once.
        for (std::int32_t n = add_item_visitor_panel.first_visible;
             n >= 1 && n < add_item_visitor_panel.first_visible + add_item_visitor_panel.page_size(); ++n) {
          const CatalogueRow* tile = add_item_visitor_panel.row(n);
          if (!tile || !is_stall(item_res[tile->id].name)) continue;
          // The row's id is both the index into item_res and the item type, so it can be compared
          // with place_type now and with the built item's type later.
          stall_type = static_cast<std::int16_t>(tile->id);
          const Point c = centre(*tile);
          p.click(c.x, c.y);
          return true;
        }
        return false;
      },
      [this] { return zoo_view.mode == ZOOVIEW_MODE_PLACE_ITEM && zoo_view.place_type == stall_type; });
  add(
      step, "a click on free ground builds the stall",
      [this](Player& p) {
        if (!find_stall_ground()) return false;
        items = zoo() ? zoo()->item_count(true) : 0;
        p.move(stall_at.x, stall_at.y - 1);
        p.move(stall_at.x, stall_at.y, 300);
        p.tap();
        return true;
      },
      [this] {
        Zoo* z = zoo();
        if (!z) return false;
        // The same flag goes to item_count and item, so the numbers from 1 to the count fit the
        // list they are read from.
        for (std::int32_t n = 1; n <= z->item_count(true); ++n)
          if (z->item(n, true)->type == stall_type) return true;
        return false;
      });
  add(step, "V closes the catalogue", key(SDL_SCANCODE_V, 'v'),
      [] { return !add_item_visitor_panel.is_open() && zoo_view.mode == ZOOVIEW_MODE_SELECT; });
}

void Checker::zoo_opened() {
  const char* step = "the zoo opened";
  // Checks the zoo's state and the notice together: the notice has to be up for the next step to
  // press its Yes.
  add(step, "the bar's open button opens the zoo and says so", click(bot_menu_bar.open_zoo_button),
      [] { return zoo() && zoo()->is_open() && settled(zoo_open_panel); });
  add(step, "Yes closes the notice", click(zoo_open_panel.yes_button),
      [] { return !zoo_open_panel.is_open(); });
}

void Checker::mini_map_and_photo() {
  add("the mini map", "M opens the mini map with the zoo's picture", key(SDL_SCANCODE_M, 'm'),
      [] { return settled(mini_map) && mini_map.picture_built; });
  add("the mini map", "M closes it", key(SDL_SCANCODE_M, 'm'), [] { return !mini_map.is_open(); });
  add(
      "a photo", "P takes a photo",
      [this](Player& p) {
        // Counted before the key is sent; a count taken after it might already include the new
        // photo.
        photos = current_photo_collection.count();
        p.key(SDL_SCANCODE_P, 'p');
        return true;
      },
      [this] { return current_photo_collection.count() == photos + 1; });
}

void Checker::save() {
  const char* step = "a save";
  add(
      step, "S opens the save screen",
      [this](Player& p) {
        // The number of saves before this one; the last entry of this step expects one more.
        saves = game_file_array.count();
        p.key(SDL_SCANCODE_S, 's');
        return true;
      },
      [] { return settled(save_load_panel) && save_load_panel.mode == SaveLoadPanel::SAVE; });
  add(
      step, "the new save's row is chosen",
      [](Player& p) {
        const Button* row = save_load_panel.row(1);
        // Id 0 marks the row for a new save. If the first row carries another id it belongs to an
        // existing save, and the action gives up without choosing it.
        if (!row || row->id != 0) return false;
        const Point c = centre(*row);
        p.click(c.x, c.y);
        return true;
      },
      [] { return save_load_panel.selected_id() == 0; });
  add(step, "OK asks for the save's name", click(save_load_panel.ok_button),
      [] { return input_box.is_open(); });
  add(
      step, "a typed name and Enter save the game",
      [](Player& p) {
        // The load step finds the save by this exact text, so the two must be changed together.
        p.type("path");
        p.key(SDL_SCANCODE_RETURN);
        return true;
      },
      [this] {
        // The closed box and panel show that the dialogue is done, and the count that a new file
        // was listed and no old one replaced.
        return !input_box.is_open() && !save_load_panel.is_open() && game_file_array.count() == saves + 1;
      });
}

void Checker::main_menu_and_load() {
  add("the main menu", "Escape opens the system menu", key(SDL_SCANCODE_ESCAPE),
      [] { return settled(option_menu); });
  add("the main menu", "its main-menu entry asks first", click(option_menu.main_menu_button),
      [] { return popup_box.is_open(); });
  add(
      "the main menu", "going on without saving shows the main menu",
      [](Player& p) {
        // The popup's other button leaves without saving; the save to be loaded was already made
        // in the step before.
        const Point c = centre(popup_box.alt_button);
        p.click(c.x, c.y);
        return true;
      },
      [] { return settled(main_menu) && !option_menu.is_open(); }, LONG_LOOK);
  const char* step = "the load back";
  add(step, "Load opens the saves", click(main_menu.buttons[MainMenu::LOAD_GAME]),
      [] { return settled(save_load_panel) && save_load_panel.mode == SaveLoadPanel::LOAD; });
  add(
      step, "a click chooses the save",
      [](Player& p) {
        // Finds the save by its description and not by its place, as other saves may stand above
        // it. The search stops at the last visible row, because a row further down cannot be
        // clicked.
        for (std::int32_t n = 1; n <= save_load_panel.row_count() && n <= save_load_panel.last_visible_row();
             ++n) {
          const Button* row = save_load_panel.row(n);
          const GameFile* save = row ? game_file_array.entry(row->id) : nullptr;
          // The std::string makes this a comparison of text. A row without a file entry is passed
          // over.
          if (!save || save->header.description != std::string("path")) continue;
          const Point c = centre(*row);
          p.click(c.x, c.y);
          return true;
        }
        return false;
      },
      [] {
        const GameFile* save = save_load_panel.selected_save();
        return save && save->header.description == std::string("path");
      });
  add(
      step, "OK loads it", click(save_load_panel.ok_button),
      [this] {
        // Compares the loaded zoo with the readings taken before each change: with no animals
        // before the adoption, the loaded zoo must have 1. Staff and doors work the same way, and
        // the zoo must still be open.
        Zoo* z = zoo();
        return z && !main_menu.is_open() && bot_menu_bar.is_open() && game.kind == GAME_KIND_FREE &&
               z->animal_count() == animals + 1 && z->staff_count() == staff + 1 &&
               z->fence_door_count() == doors + 1 && z->is_open();
      },
      LONG_LOOK);
}

void Checker::month_report() {
  const char* step = "the month report after the load";
  add(
      step, "the fast speed light runs the clock to the month's end",
      [](Player& p) {
        // The loaded game stands in for a save made a few game minutes
        // before the month's end: a month at the fast speed is too long a run.
        calendar.minutes = Calendar::MONTH_MINUTES - 20.0f;
        // With 20 game minutes left the clock still has to cross the month's end by itself, so the
        // report comes up the way it does in play.
        const Point c = centre(bot_menu_bar.speed_lights[3]);
        p.click(c.x, c.y);
        return true;
      },
      [] { return settled(end_of_month_report); }, HALF_MONTH);
  // The click is worked out from the window's size: half of what W leaves beside 604, then 521 to
  // the button and 30 into it. Were W 1024, x would be 210 + 551 = 761. A change to the report's
  // layout must be followed here.
  add(
      step, "its OK closes it and the game runs on",
      [](Player& p) {
        // The OK button's place in the centred report window.
        p.click((W - 604) / 2 + 521 + 30, (H - 423) / 2 + 367 + 15);
        return true;
      },
      [] { return !end_of_month_report.is_open(); });
}

// The order is part of the script. The animal needs the pen, the save must hold all that the load
// check counts, and the month report runs in the loaded zoo. Most parts close their own panels, so
// the next can use its shortcut key.
void Checker::build() {
  setup_pages();
  path_from_entrance();
  fenced_exhibit();
  adopted_animal();
  hired_keeper();
  stall();
  zoo_opened();
  mini_map_and_photo();
  save();
  main_menu_and_load();
  month_report();
}

}  // namespace

// The hooks are registered before zoo_view_hooks() is asked for the view to wrap, and the script
// is queued before the run begins.
int main() {
  platform::hold_quit_signals();
  register_game_hooks();
  Checker checker(zoo_view_hooks());
  checker.build();
  const int result = run_checked(checker, 1);
  // A run can end before the script does, whatever its result says. Steps left over therefore give
  // 1 even if the result was 0, and the report names where it stopped.
  if (!checker.finished) {
    checker.report_unfinished();
    return 1;
  }
  return result;
}
