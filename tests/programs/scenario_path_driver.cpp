// The first career zoo played to a win in the real program, under SDL
// offscreen, only by SDL mouse and key events at human speed, in two
// sessions that go on from the game folder the session before left
// (tests/programs/career_run.sh). Part 6: the main menu's Load and the
// automatic save the game wrote as scenario 6 began from the campaign map
// (the career's part 5); two fenced exhibits with gates, a pair of zebras
// and a pair of deer adopted into them, a keeper hired; the system menu's
// Save under a typed name, and the window closed. Part 7: that
// save loaded, the open zoo run at the fastest speed a player picks while
// the visitors come through the gate, every adopted animal alive a game
// month on (each month report and goal window closed by its OK); the win,
// its result forms and questions, and the campaign map with scenario 6
// passed and scenario 7's node open. The driver reads the game's state to
// find where to point and to check what the player sees; it never acts
// through panels or zoo commands.
//
// A decision for CI's time: a game month at the fastest speed takes six real
// minutes, and the goals ask for 190 visitors (about two and a half months).
// After the first month the zoo stands in for a save made later: the
// visitors counted so far are brought a few short of the goal, and the rest
// walk in through the gate. (The clock is left alone: the animals' needs
// grow with it.) With the arguments "7 whole" the run plays the months
// through instead. A failure names its step; each step's seconds are
// printed. Ends with 0 when every check holds.
#include <SDL.h>

#include <cmath>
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
#include "engine/render/view3d.h"
#include "engine/ui/input_box.h"
#include "engine/ui/popup_box.h"
#include "game/animals/unit_animal.h"
#include "game/data/model_species_res.h"
#include "game/data/species_res.h"
#include "game/flow/calendar.h"
#include "game/flow/game.h"
#include "game/flow/game_start.h"
#include "game/flow/group.h"
#include "game/flow/group_array.h"
#include "game/flow/scenario_res.h"
#include "game/objects/item.h"
#include "game/objects/item_res.h"
#include "game/people/unit_staff.h"
#include "game/screens/screens.h"
#include "game/screens/tutorial/lesson_screens.h"
#include "game/units/unit.h"
#include "game/units/unit_array.h"
#include "game/view/zoo_view.h"
#include "game/zoo/id_list.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_cell.h"
#include "platform/app/quit_signals.h"
#include "tests/programs/career_screens.h"
#include "tests/programs/program_frames.h"
#include "tests/programs/sdl_player.h"
#include "tests/programs/stage_script.h"
#include "tests/support/gl_driver_pin.h"

namespace {

using namespace program_frames;
using namespace stage_script;
using stage_script::Point;  // not the input layer's

constexpr std::int16_t SCENARIO = 6;
// The main goal's visitors; the stand-in leaves this many to come in.
constexpr std::int32_t VISITOR_GOAL = 190, LAST_VISITORS = 2;
// The animals the exhibits take, and the name the first session saves under.
constexpr std::int32_t ANIMALS = 4;
constexpr const char* SAVE_NAME = "career";
// The OK button of the centred month report.
constexpr int WINDOW_OK_X = (W - 604) / 2 + 521 + 30, WINDOW_OK_Y = (H - 423) / 2 + 367 + 15;

// The session this run plays (the program's argument, 6 or 7).
int part = 6;
bool whole_run = false;

Group* company() { return group_array.get(1); }

// The save of that description; null when there is none.
const GameFile* named_save(const char* description) {
  for (int i = 1; i <= game_file_array.count(); ++i)
    if (const GameFile* save = game_file_array.entry(i);
        save && save->header.description == std::string(description))
      return save;
  return nullptr;
}

// Where the player looks for ground: the view right of the exhibit panel and
// above the bottom bar, sampled every 10 pixels.
constexpr int LOOK_LEFT = 440, LOOK_TOP = 170, LOOK_RIGHT = 960, LOOK_BOTTOM = 630, LOOK_STEP = 10;
std::map<Cell, Point> cells_in_look() {
  return cells_in_view(LOOK_LEFT, LOOK_TOP, LOOK_RIGHT, LOOK_BOTTOM, LOOK_STEP);
}

// Under the adoption catalogue, which stays open while an animal is placed.
bool under_catalogue(const Point& p) {
  return p.x < AdoptConfirmPanel::X + AdoptConfirmPanel::WIDTH && p.y < AdoptConfirmPanel::Y + AdoptConfirmPanel::HEIGHT;
}

std::int32_t visitors_so_far() { return company() ? company()->counts.admitted_total() : 0; }

// An exhibit: its pen's corners, the gate's place and the animals' subspecies.
struct Exhibit {
  const char* subspecies;
  Cell low{}, high{};
  Point a, c, gate;
  int drags = 0, fences_before = 0;  // the first side's drags, and the zoo's fences before them
};

int fences_in_zoo() {
  Zoo* z = zoo();
  int n = 0;
  if (z)
    for (int y = 0; y < z->height; ++y)
      for (int x = 0; x < z->width; ++x) n += z->fence_item_at(x, y) != nullptr;
  return n;
}

class Checker : public ForwardingView, public StageScript {
 public:
  using ForwardingView::ForwardingView;

  void render() override {
    inner.render();
    ++frames;
    if (frames == 1) pin_gl_driver_libraries();
    run_stage(frames);
  }
  void detect() override {
    player.pump(frames);
    inner.detect();
  }

  int frames = 0;

  void build();

 private:
  // What the game shows at a failure, for the person reading the log, and
  // its frame as SCENPATH1.PPM in the game folder.
  void diagnose() const override {
    Frame f;
    if (read_back(f)) dump(f, "SCENPATH", 1);
    for (const Exhibit& e : exhibits) {
      int fences = 0;
      if (Zoo* z = zoo())
        for (int y = e.low.second - 1; y <= e.high.second + 1; ++y)
          for (int x = e.low.first - 1; x <= e.high.first + 1; ++x) fences += z->fence_item_at(x, y) != nullptr;
      std::fprintf(stderr, "  pen (%d, %d)-(%d, %d) at (%d, %d)-(%d, %d): %d fences\n", e.low.first, e.low.second,
                   e.high.first, e.high.second, e.a.x, e.a.y, e.c.x, e.c.y, fences);
    }
    if (zoo_view.view) {
      const CameraState& c = zoo_view.view->camera_state;
      std::fprintf(stderr, "  the camera looks at (%.0f, %.0f) from %.0f, heading %.2f pitch %.2f\n", c.focus.x, c.focus.y,
                   c.distance, c.heading, c.pitch);
    }
    if (Item* gate = zoo() ? zoo()->entrance() : nullptr)
      std::fprintf(stderr, "  the gate on cells (%d, %d)-(%d, %d)\n", gate->x1, gate->z1, gate->x2, gate->z2);
    std::fprintf(stderr, "  scenario %d result %d, page %d (open %d), speed %.0f running %d, mode %d, mouse (%d, %d)\n",
                 game.scenario_number, game.result, scenario_panel.page, scenario_panel.is_open(), app.game_speed,
                 app.running, zoo_view.mode, input.mouse_x, input.mouse_y);
    if (Zoo* z = zoo())
      std::fprintf(stderr, "  animals %d, staff %d, doors %d, open %d, visitors so far %d, month %d minutes %.0f\n",
                   z->animal_count(), z->staff_count(), z->fence_door_count(), z->is_open(), visitors_so_far(),
                   calendar.month, calendar.minutes);
    if (adopt_animal_panel.confirm.is_open()) {
      std::fprintf(stderr, "  adoption: sex %d, top %d, entries:", adopt_animal_panel.confirm.sex,
                   adopt_animal_panel.confirm.top_entry);
      for (std::int32_t n = 1; n <= adopt_animal_panel.confirm.count(); ++n) {
        const ModelSpeciesRecord& r = model_species_res.record(adopt_animal_panel.confirm.entry(n)->record);
        std::fprintf(stderr, " %s/%c%c", species_res.subspecies(r.subspecies).code, r.gender, r.age_group);
      }
      std::fprintf(stderr, "\n");
    }
  }

  void load_save(const char* step, const char* what, std::function<bool(const GameFile&)> is,
                 std::function<bool()> loaded);
  void scenario_start();
  void save_game();
  void first_month();
  void exhibit(int n);
  void adopt(int n, char sex);
  void keeper();
  void visitors();
  void win();
  void play_on();
  void result_forms();

  void water_trough(const char* step, const Exhibit& e);
  bool find_pen(Exhibit& e);
  bool find_animal_ground(const Exhibit& e, Point& at);
  bool find_staff_ground(Point& at);
  static AdoptionEntry* adoption_tile(const char* subspecies, char sex);

  Exhibit exhibits[2] = {{"PLNZEBRA", {}, {}, {}, {}, {}}, {"SIKADEER", {}, {}, {}, {}, {}}};
  std::int32_t animals = 0, staff = 0, doors = 0, visitors_before = 0;
  std::vector<std::int32_t> adopted;  // the animals' unit ids when the month began
  std::map<std::int32_t, std::string> last_seen;  // each adopted animal's state at the last frame
  double month_from = 0.0;
  // The cell under the middle of the view, the frames it has stayed there.
  Cell middle_cell{};
  int steady = 0;
  bool pen_found = false, looked = false, next_pen_ready = false;
  int gate_try = 0, trough_try = 0;
  std::map<Cell, Point> view;  // the cells in view when the pen was found

  // The view has not moved for ten frames.
  bool view_at_rest() {
    std::int16_t cx = 0, cy = 0;
    zoo_view.mouse_to_cell(W / 2 + 100, H / 2, cx, cy, true, nullptr);
    const Cell now{cx, cy};
    steady = now == middle_cell ? steady + 1 : 0;
    middle_cell = now;
    return steady >= 10;
  }
  Point ground;
};

// ---- A session's start ----

// The main menu's Load and the save `is` takes, left by the session before.
void Checker::load_save(const char* step, const char* what, std::function<bool(const GameFile&)> is,
                        std::function<bool()> loaded) {
  add(
      step, "the main menu shows", look(), [] { return settled(main_menu); }, LONG_LOOK);
  add(step, "Load opens the saves", click(main_menu.buttons[MainMenu::LOAD_GAME]),
      [] { return settled(save_load_panel) && save_load_panel.mode == SaveLoadPanel::LOAD; });
  add(
      step, what,
      [is](Player& p) {
        const Button* row = career_screens::shown_save_row(is);
        if (!row) return false;
        const Point c = centre(*row);
        p.click(c.x, c.y);
        return true;
      },
      [is] {
        const GameFile* save = save_load_panel.selected_save();
        return save && is(*save);
      });
  add(step, "OK loads its zoo", click(save_load_panel.ok_button), std::move(loaded), LONG_LOOK);
}

// The camera over the new zoo's entrance, as its start shows it, not left
// where the menu's turning zoo had it: the look-at point on the map, within
// a few cells of the gate.
bool looks_at_entrance() {
  Zoo* z = zoo();
  Item* gate = z ? z->entrance() : nullptr;
  if (!gate || !zoo_view.view) return false;
  const platform::Vector& at = zoo_view.view->camera_state.focus;
  const float x = static_cast<float>(gate->x1 + gate->x2 + 1) * 16.0f, y = static_cast<float>(gate->z1 + gate->z2 + 1) * 16.0f;
  constexpr float NEAR = 8 * 32.0f;
  return at.x >= 0.0f && at.y >= 0.0f && at.x <= z->width * 32.0f && at.y <= z->height * 32.0f &&
         std::fabs(at.x - x) < NEAR && std::fabs(at.y - y) < NEAR;
}

void Checker::scenario_start() {
  load_save(
      "the saved career", "a click chooses the automatic save of scenario 6",
      [](const GameFile& save) { return &save == career_screens::autosave_of(SCENARIO); },
      [] {
        Zoo* z = zoo();
        return z && game.scenario_number == SCENARIO && !main_menu.is_open() && bot_menu_bar.is_open() &&
               z->is_open() && z->animal_count() == 0 && game.result == 0;
      });
  add("the saved career", "the camera looks at the zoo's entrance", look(), looks_at_entrance);
}

// ---- Two fenced exhibits ----

// A pen on free ground in the middle of the view.
bool Checker::find_pen(Exhibit& e) {
  Zoo* z = zoo();
  if (!z) return false;
  view = cells_in_look();
  const auto& seen = view;
  constexpr int SIDE = 6, MARGIN = 2;
  auto fits = [&](const Cell& low) {
    const Cell far{low.first + SIDE, low.second + SIDE};
    const Cell gate{low.first + SIDE / 2, low.second};
    const Cell middle{low.first + SIDE / 2, low.second + SIDE / 2};
    if (!seen.count(far) || !seen.count(gate) || !seen.count(middle) || !in_middle(seen.at(low)) ||
        !in_middle(seen.at(far)) || under_catalogue(seen.at(middle)))
      return false;
    for (int y = low.second - MARGIN; y <= far.second + MARGIN; ++y)
      for (int x = low.first - MARGIN; x <= far.first + MARGIN; ++x)
        if (!free_cell(*z, x, y)) return false;
    return true;
  };
  // The first place that fits; for the first pen, the second pen's place
  // too when one lies apart from it in the same view.
  auto take = [&](const Cell& low, Exhibit& into) {
    into.low = low;
    into.high = {low.first + SIDE, low.second + SIDE};
    into.a = seen.at(into.low), into.c = seen.at(into.high), into.gate = seen.at({low.first + SIDE / 2, low.second});
  };
  auto apart = [](const Cell& p, const Cell& q) {
    return p.first - q.first >= SIDE + 3 || q.first - p.first >= SIDE + 3 || p.second - q.second >= SIDE + 3 ||
           q.second - p.second >= SIDE + 3;
  };
  std::vector<Cell> places;
  for (const auto& entry : seen)
    if (fits(entry.first)) places.push_back(entry.first);
  if (places.empty()) return false;
  next_pen_ready = false;
  for (const Cell& first : places)
    for (const Cell& second : places)
      if (&e == &exhibits[0] && apart(first, second)) {
        take(first, e);
        take(second, exhibits[1]);
        next_pen_ready = true;
        return true;
      }
  take(places.front(), e);
  return true;
}

void Checker::exhibit(int n) {
  const char* step = n == 0 ? "the first exhibit built" : "the second exhibit built";
  Exhibit& e = exhibits[n];
  add(step, "E opens the exhibit panel", key(SDL_SCANCODE_E, 'e'), [] { return settled(animal_enrichment_panel); });
  add(step, "the fence category lists fences",
      click(animal_enrichment_panel.category_buttons[AnimalEnrichmentPanel::FENCE]), [] {
        return animal_enrichment_panel.pressed_category() == AnimalEnrichmentPanel::FENCE &&
               animal_enrichment_panel.tile_count() > 0;
      });
  add(
      step, "the wooden fence's tile starts fence building",
      [](Player& p) {
        const CatalogueRow* tile = animal_enrichment_panel.tile(1);
        for (std::int32_t t = 1; t <= animal_enrichment_panel.last_visible(); ++t)
          if (const CatalogueRow* row = animal_enrichment_panel.tile(t); row && !std::strcmp(item_res[row->id].name, "FNC_P"))
            tile = row;
        if (!tile) return false;
        const Point c = centre(*tile);
        p.click(c.x, c.y);
        return true;
      },
      [] { return zoo_view.mode == ZOOVIEW_MODE_ITEM_LINE; });
  // Scrolls the view with the arrow keys until free ground for a pen shows.
  add(
      step, "free ground for a pen in view",
      [this](Player& p) {
        if (looked && !pen_found) p.hold_key(SDL_SCANCODE_DOWN);
        looked = false;
        return true;
      },
      [this, &e, n] {
        // The second pen's place seen with the first one, the view unmoved.
        if (n == 1 && next_pen_ready) return true;
        // One look over the view once it has come to rest.
        if (!view_at_rest()) return false;
        if (!looked) looked = true, pen_found = find_pen(e);
        return pen_found;
      },
      LONG_LOOK, 30);
  // A drag that missed its corner (the ground under the pointer was not
  // where the look had found it) is undone with Ctrl+Z, and the player looks
  // at the pen's corners again before the next.
  add(
      step, "a drag lays two sides of the pen",
      [this, &e](Player& p) {
        if (e.drags++ == 0) {
          e.fences_before = fences_in_zoo();
        } else {
          std::fprintf(stderr, "  the drag missed the pen's corner: again\n");
          if (fences_in_zoo() > e.fences_before) p.ctrl_key(SDL_SCANCODE_Z);
          view = cells_in_look();
          if (!view.count(e.low) || !view.count(e.high)) return false;
          e.a = view.at(e.low), e.c = view.at(e.high);
        }
        p.drag(e.a.x, e.a.y, e.c.x, e.c.y);
        return true;
      },
      [&e] { return zoo() && zoo()->fence_item_at(e.low.first, e.high.second) != nullptr; }, SCREEN, 90);
  add(
      step, "a drag back closes the pen",
      [&e](Player& p) {
        p.drag(e.c.x, e.c.y, e.a.x, e.a.y);
        return true;
      },
      [&e] {
        Zoo* z = zoo();
        return z && z->fence_item_at(e.high.first, e.low.second) != nullptr &&
               z->cell((e.low.first + e.high.first) / 2, (e.low.second + e.high.second) / 2)->area_id() != 0;
      });
  add(
      step, "the door button starts placing a gate",
      [this](Player& p) {
        doors = zoo() ? zoo()->fence_door_count() : 0;
        const Point c = centre(animal_enrichment_panel.door_button);
        p.click(c.x, c.y);
        return true;
      },
      [] { return zoo_view.mode == ZOOVIEW_MODE_PLACE_ITEM; });
  // The middle of the pen's first side; another cell of its sides when the
  // gate will not go in there.
  add(
      step, "a click on the fence sets the gate in",
      [this, &e](Player& p) {
        const int half = (e.high.first - e.low.first) / 2;
        const Cell tries[] = {{e.low.first + half, e.low.second},     {e.low.first + half - 1, e.low.second},
                              {e.low.first + half, e.high.second},    {e.low.first, e.low.second + half},
                              {e.high.first, e.low.second + half},    {e.low.first + half + 1, e.low.second}};
        // The view stands where the pen was found.
        const auto& seen = view;
        for (int n = 0; n < 6; ++n) {
          const Cell at = tries[gate_try++ % 6];
          if (!seen.count(at)) continue;
          const Point g = seen.at(at);
          p.move(g.x, g.y + 1);
          p.move(g.x, g.y, 300);
          p.tap();
          return true;
        }
        return false;
      },
      [this] { return zoo() && zoo()->fence_door_count() == doors + 1; }, SCREEN, 60);
  water_trough(step, e);
  add(step, "E closes the exhibit panel", key(SDL_SCANCODE_E, 'e'),
      [] { return !animal_enrichment_panel.is_open() && zoo_view.mode == ZOOVIEW_MODE_SELECT; });
}

// The exhibit panel's water trough tile; null while it does not show.
const CatalogueRow* trough_tile() {
  for (std::int32_t t = 1; t <= animal_enrichment_panel.last_visible(); ++t)
    if (const CatalogueRow* row = animal_enrichment_panel.tile(t);
        row && row->is_visible() && !std::strcmp(item_res[row->id].name, "TROUGH"))
      return row;
  return nullptr;
}

std::int32_t troughs_in(const Exhibit& e) {
  Zoo* z = zoo();
  const int middle_x = (e.low.first + e.high.first) / 2, middle_y = (e.low.second + e.high.second) / 2;
  return z ? count_items_of_kind(item_res.find_kind("TROUGH"), z->cell(middle_x, middle_y)->area_id()) : 0;
}

// Water, as the tutorial's last page teaches: a trough from the exhibit
// panel's enrichment objects, set in the middle of the pen, where the
// animals reach it from every side.
void Checker::water_trough(const char* step, const Exhibit& e) {
  add(step, "the enrichment category lists the water trough",
      click(animal_enrichment_panel.category_buttons[AnimalEnrichmentPanel::ENRICHMENT]), [] {
        return animal_enrichment_panel.pressed_category() == AnimalEnrichmentPanel::ENRICHMENT &&
               trough_tile() != nullptr;
      });
  add(
      step, "the water trough's tile starts placing it",
      [](Player& p) {
        const CatalogueRow* tile = trough_tile();
        if (!tile) return false;
        const Point c = centre(*tile);
        p.click(c.x, c.y);
        return true;
      },
      [] { return zoo_view.mode == ZOOVIEW_MODE_PLACE_ITEM; });
  add(
      step, "a click in the pen sets the trough down",
      [this, &e](Player& p) {
        const int mx = (e.low.first + e.high.first) / 2, my = (e.low.second + e.high.second) / 2;
        const Cell tries[] = {{mx, my}, {mx + 1, my}, {mx, my + 1}, {mx - 1, my}};
        for (int n = 0; n < 4; ++n) {
          const Cell at = tries[trough_try++ % 4];
          if (!view.count(at)) continue;
          p.click(view.at(at).x, view.at(at).y);
          return true;
        }
        return false;
      },
      [&e] { return troughs_in(e) >= 1; }, SCREEN, 60);
}

// ---- The animals ----

AdoptionEntry* Checker::adoption_tile(const char* subspecies, char sex) {
  const AdoptConfirmPanel& list = adopt_animal_panel.confirm;
  const std::int16_t wanted = species_res.find_subspecies(subspecies);
  for (std::int32_t n = 1; n <= list.count(); ++n) {
    AdoptionEntry* tile = list.entry(n);
    const ModelSpeciesRecord& r = model_species_res.record(tile->record);
    if (r.subspecies == wanted && r.gender == sex && r.age_group == 'A') return tile;
  }
  return nullptr;
}

bool Checker::find_animal_ground(const Exhibit& e, Point& at) {
  Zoo* z = zoo();
  if (!z) return false;
  const auto seen = cells_in_look();
  const std::int16_t saved_x = zoo_view.animal_x, saved_y = zoo_view.animal_y;
  bool found = false;
  for (int y = e.low.second + 2; y < e.high.second && !found; ++y)
    for (int x = e.low.first + 1; x < e.high.first && !found; ++x) {
      if (!seen.count({x, y}) || under_catalogue(seen.at({x, y}))) continue;
      zoo_view.animal_x = static_cast<std::int16_t>(x), zoo_view.animal_y = static_cast<std::int16_t>(y);
      if (zoo_view.animal_place_ok(*z)) at = seen.at({x, y}), found = true;
    }
  zoo_view.animal_x = saved_x, zoo_view.animal_y = saved_y;
  return found;
}

void Checker::adopt(int n, char sex) {
  const Exhibit& e = exhibits[n];
  const char* step = n == 0 ? "the zebras adopted" : "the deer adopted";
  add(step, "A opens the adoption catalogue", key(SDL_SCANCODE_A, 'a'),
      [] { return settled(adopt_animal_panel) && adopt_animal_panel.confirm.is_open(); });
  const std::uint8_t wanted = sex == 'M' ? AdoptConfirmPanel::MALE : AdoptConfirmPanel::FEMALE;
  add(step, "the sex button lists the animals of that sex",
      click(sex == 'M' ? adopt_animal_panel.confirm.male_button : adopt_animal_panel.confirm.female_button),
      // A click the panel did not take (a player sees the list unchanged) is given again.
      [wanted] { return adopt_animal_panel.confirm.sex == wanted && adopt_animal_panel.confirm.count() > 0; },
      SCREEN, 45);
  add(
      step, "the animal's tile is chosen",
      [&e, sex](Player& p) {
        const AdoptionEntry* tile = adoption_tile(e.subspecies, sex);
        if (!tile) return false;
        const Point c = centre(*tile);
        p.click(c.x, c.y);
        return true;
      },
      [&e, sex] {
        const AdoptConfirmPanel& list = adopt_animal_panel.confirm;
        return list.selected_entry >= 1 && list.entry(list.selected_entry) == adoption_tile(e.subspecies, sex);
      });
  add(step, "the tick starts placing the animal", click(adopt_animal_panel.confirm.tick_button), [this] {
    animals = zoo() ? zoo()->animal_count() : 0;
    return zoo_view.mode == ZOOVIEW_MODE_PLACE_ANIMAL;
  });
  add(
      step, "a click in the pen adopts it",
      [this, &e](Player& p) {
        Point at;
        if (!find_animal_ground(e, at)) return false;
        p.click(at.x, at.y);
        return true;
      },
      // A click that missed the thin pen on screen (or its cell taken by a
      // walking animal) is tried again on another free cell.
      [this] { return zoo() && zoo()->animal_count() >= animals + 1; }, SCREEN, 75);
  add(step, "A closes the adoption panel", key(SDL_SCANCODE_A, 'a'), [] { return !adopt_animal_panel.is_open(); });
}

// ---- The keeper ----

bool Checker::find_staff_ground(Point& at) {
  return staff_ground_in_view(LOOK_LEFT, LOOK_TOP, LOOK_RIGHT, LOOK_BOTTOM, LOOK_STEP, at);
}

void Checker::keeper() {
  const char* step = "a keeper hired";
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
  add(step, "the tick hands the keeper over", click(hire_staff_panel.hire_list.confirm_button), [this] {
    staff = zoo() ? zoo()->staff_count() : 0;
    return zoo_view.mode == ZOOVIEW_MODE_PLACE_STAFF;
  });
  add(
      step, "a click on free ground hires the keeper",
      [this](Player& p) {
        if (!find_staff_ground(ground)) return false;
        p.click(ground.x, ground.y);
        return true;
      },
      [this] {
        Zoo* z = zoo();
        if (!z || z->staff_count() != staff + 1) return false;
        UnitStaff* keeper = z->staff(z->staff_count());
        return keeper && keeper->human_type() == HUMAN_KEEPER;
      });
  add(step, "H closes the hiring panel", key(SDL_SCANCODE_H, 'h'), [] { return !hire_staff_panel.is_open(); });
}

// ---- The visitors and the win ----

void Checker::visitors() {
  const char* step = "visitors through the gate";
  add(
      step, "the fastest speed light runs the game fast",
      [this](Player& p) {
        visitors_before = visitors_so_far();
        const Point c = centre(bot_menu_bar.speed_lights[3]);
        p.click(c.x, c.y);
        return true;
      },
      [] { return app.in_fast_run() && app.game_speed == 4.0f; });
  add(
      step, "visitors come in through the gate", look(),
      [this] { return visitors_so_far() >= visitors_before + LAST_VISITORS; }, HALF_MONTH);
}

void Checker::win() {
  add(
      "the win", "the visitors so far a few short of the goal",
      [](Player&) {
        // The stand-in for a save made later: the visitors a few short of the goal.
        if (Group* g = company(); g && g->counts.admitted_total() < VISITOR_GOAL - LAST_VISITORS)
          g->count_admissions(0.0f, VISITOR_GOAL - LAST_VISITORS - g->counts.admitted_total());
        return true;
      },
      [] { return visitors_so_far() >= VISITOR_GOAL - LAST_VISITORS; });
  add(
      "the win", "the last visitors meet the goals and the win's splash shows", look(),
      [] {
        return game.result == 1 && scenario_panel.is_open() && scenario_panel.page == ScenarioPanel::SPLASH;
      },
      HALF_MONTH);
}

// The game kept running as a player keeps it: each month report and goal
// window closed by its OK as it comes, the fastest speed picked again after.
bool keep_playing(Player& p) {
  if (settled(end_of_month_report)) {
    std::printf("month report at %d/%d, visitors so far %d\n", calendar.month, calendar.year,
                visitors_so_far());
    p.click(WINDOW_OK_X, WINDOW_OK_Y);
  } else if (settled(win_lose_screen) && win_lose_screen.mode == WinLoseScreen::MODE_MONTHLY) {
    const Point c = centre(win_lose_screen.ok_button);
    p.click(c.x, c.y);
  } else if (!app.in_fast_run() && app.running != 0 && !win_lose_screen.is_open()) {
    const Point c = centre(bot_menu_bar.speed_lights[3]);
    p.click(c.x, c.y);
  }
  return true;
}

// What an animal's death in the month would come from: its health and
// illness, needs, injury, and the hygiene and terrain comfort its sickness
// checks weigh.
std::string animal_state(const UnitAnimal& a) {
  char text[200];
  std::snprintf(text, sizeof text,
                "minute %.0f of the month, health %d, disease %d, hungry %.0f, thirsty %.0f, injured %.0f, "
                "hygiene %.0f, terrain %.0f",
                calendar.minutes, a.health, a.disease, a.hungry_level, a.thirsty_level, a.injured_level,
                a.comfort_factor[UnitAnimal::FACTOR_E], a.comfort_factor[UnitAnimal::FACTOR_B]);
  return text;
}

// A game month from the save made just after the adoptions, every adopted
// animal still in the zoo at every frame of it.
void Checker::first_month() {
  const char* step = "the animals' first month";
  add(
      step, "every adopted animal alive a game month on",
      [this](Player& p) {
        if (adopted.empty()) {
          month_from = calendar.running_minutes();
          const DynArray& list = zoo()->list(ZOO_LIST_ANIMALS);
          for (std::int32_t n = 1; n <= list.count(); ++n) adopted.push_back(id_at(list, n));
        }
        return keep_playing(p);
      },
      [this] {
        const DynArray& list = zoo()->list(ZOO_LIST_ANIMALS);
        for (const std::int32_t id : adopted) {
          if (find_last_id(list, id) == 0) {
            std::printf("  the animal %d when last seen: %s\n", id, last_seen[id].c_str());
            expect(false, "an adopted animal died in its first month");
            return true;
          }
          if (Unit* u = unit_array.get(id); u && u->as_animal())
            last_seen[id] = animal_state(*u->as_animal());
        }
        return calendar.running_minutes() >= month_from + Calendar::MONTH_MINUTES;
      },
      game_minutes(1.25 * Calendar::MONTH_MINUTES, 100000), 45);
}

// The whole run: the months played through to the win.
void Checker::play_on() {
  add(
      "the months played to the win", "the goals met and the win's splash shown", keep_playing,
      [] {
        return game.result == 1 && scenario_panel.is_open() && scenario_panel.page == ScenarioPanel::SPLASH;
      },
      game_minutes(6 * Calendar::MONTH_MINUTES, 100000), 45);
}

void Checker::result_forms() {
  const char* step = "the result forms";
  add(
      step, "a click on the splash shows the goals' form",
      [](Player& p) {
        p.click(W / 2, H / 2);
        return true;
      },
      [] { return scenario_panel.page == ScenarioPanel::GOALS && settled(scenario_panel.result_forms[0]); });
  // Each form's next button, each question's No and each notice's OK, up to the map.
  add(
      step, "the forms and questions lead back to the campaign map",
      [](Player& p) {
        if (const Button* b = career_screens::leading_on()) {
          const Point c = centre(*b);
          p.click(c.x, c.y);
        }
        return true;
      },
      [] { return scenario_panel.page == ScenarioPanel::PATH && settled(scenario_path_panel); }, LONG_LOOK,
      30);
  add(step, "the map shows the career's scenarios passed and scenario 7's node open", look(),
      [] { return game.result == 1 && career_screens::map_opens_next(SCENARIO); });
}

// The session's end: the system menu's Save under a typed name; the
// player then closes the window.
void Checker::save_game() {
  const char* step = "the game saved";
  add(step, "Escape opens the system menu", key(SDL_SCANCODE_ESCAPE), [] { return settled(option_menu); });
  add(step, "its Save entry opens the save screen", click(option_menu.save_button),
      [] { return settled(save_load_panel) && save_load_panel.mode == SaveLoadPanel::SAVE; });
  add(
      step, "the new save's row is chosen",
      [](Player& p) {
        const Button* row = save_load_panel.row(1);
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
        p.type(SAVE_NAME);
        p.key(SDL_SCANCODE_RETURN);
        return true;
      },
      [] { return named_save(SAVE_NAME) != nullptr && !save_load_panel.is_open() && !input_box.is_open(); },
      LONG_LOOK);
}

void Checker::build() {
  if (part == 6) {
    scenario_start();
    // Each exhibit's animals go in while it is in view.
    exhibit(0);
    adopt(0, 'M');
    adopt(0, 'F');
    exhibit(1);
    adopt(1, 'M');
    adopt(1, 'F');
    keeper();
    save_game();
    return;
  }
  load_save(
      "the saved zoo", "a click chooses the save the session before made",
      [](const GameFile& save) { return &save == named_save(SAVE_NAME); },
      [] {
        Zoo* z = zoo();
        return z && game.scenario_number == SCENARIO && !main_menu.is_open() && bot_menu_bar.is_open() &&
               z->animal_count() == ANIMALS && z->staff_count() >= 1 && game.result == 0;
      });
  visitors();
  first_month();
  if (whole_run) {
    play_on();
  } else {
    win();
  }
  result_forms();
}

}  // namespace

int main(int argc, char** argv) {
  platform::hold_quit_signals();
  register_game_hooks();
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "whole") whole_run = true;
    if (argument == "7") part = 7;
  }
  Checker checker(zoo_view_hooks());
  checker.build();
  const int result = run_checked(checker, 1);
  if (!checker.finished) {
    checker.report_unfinished();
    return 1;
  }
  return result;
}
