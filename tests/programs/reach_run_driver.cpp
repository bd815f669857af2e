// The screens behind a zoo's own items in the real program, under SDL
// offscreen with scripted keys and clicks. Free, Next and Play start a free
// game, into which the driver puts an animal theatre, a train station, a
// boat ride, a gift shop, an adult animal, a zoo keeper and a curator. Then
// as a player: F1 lists the staff, a row shows the keeper, whose page button
// turns the skill, salary, work order and exhibit pages, the list button and
// the curator's row her research page; F2 lists the animals, a row shows the
// new one, whose theatre button opens the theatre list beside the panel and
// a double click on its row sends the animal in; a double click on the
// theatre opens its detail panel, whose show button opens the show window,
// where a row click puts the animal in the preview; the station's and the
// boat ride's detail panels open the touring panel of each; the gift shop's
// goods list opens the toy window, where a row click shows the animal. Each
// screen is read back and its kit colours checked where they should show.
// With the argument "800" the game runs at 800 x 600; with "dump" it also
// writes each checked frame as REACH<n>.PPM.
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/app/app.h"
#include "engine/app/input.h"
#include "engine/app/zoo_view_hooks.h"
#include "engine/render/display_mode_file.h"
#include "engine/render/screen_layout.h"
#include "engine/render/view3d.h"
#include "game/animals/unit_animal.h"
#include "game/data/human_res.h"
#include "game/data/model_species_res.h"
#include "game/flow/animal_record.h"
#include "game/flow/calendar.h"
#include "game/flow/firm.h"
#include "game/flow/game.h"
#include "game/flow/game_start.h"
#include "game/objects/item.h"
#include "game/objects/item_animal_theater.h"
#include "game/objects/item_res.h"
#include "game/people/unit_staff.h"
#include "game/screens/animal/animal_panel.h"
#include "game/screens/animal/animal_show_panel.h"
#include "game/screens/facility/goods_panel.h"
#include "game/screens/facility/item_detail_panel.h"
#include "game/screens/facility/touring_facility_panel.h"
#include "game/screens/main_menu.h"
#include "game/screens/panel_registry.h"
#include "game/screens/people/staff_panel.h"
#include "game/screens/screens.h"
#include "game/screens/setup/free_game_panel.h"
#include "game/screens/setup/option_menu.h"
#include "game/units/unit_array.h"
#include "game/view/zoo_view.h"
#include "game/view/zoo_view_keys.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_cell.h"
#include "platform/app/quit_signals.h"
#include "tests/engine/ui/scripted_input.h"
#include "tests/programs/program_frames.h"
#include "tests/support/gl_driver_pin.h"
#include "tests/support/portrait_pixels.h"

namespace {

using namespace program_frames;

constexpr std::int32_t SCAN_F1 = 0x3B, SCAN_F2 = 0x3C, SCAN_ESCAPE = 0x01, ESCAPE = 27;
constexpr std::int16_t KIND_TRAIN_STATION = 88, KIND_BOAT_RIDE = 91;
// Each step waits at most this many frames for what it needs.
constexpr int STEP_FRAMES = 400, LAST_FRAME = 3000;

// The kit's colours: the staff list's group header and gauge, the skill
// bars, the salary box, the order list's box, a scroll bar's gold; the
// theatre row and the theatre list's OK and cancel; the list rows (chosen,
// light, dark) and the training bars; the train and boat model buttons, the
// fare entry, the pier's sky; the toy window's cross.
constexpr std::uint32_t HEADER_BROWN = 0x806020, GAUGE_GREEN = 0x40D040, SKILL_GREEN = 0x40C040,
                        SALARY_BLACK = 0x101810, ORDER_YELLOW = 0xE1B348, GOLD = 0xE0B040;
constexpr std::uint32_t THEATRE_ROW = 0x22402E, OK_GREEN = 0x2F6B3A, CANCEL_RED = 0x803020;
constexpr std::uint32_t CHOSEN_ROW = 0x806020, LIGHT_ROW = 0x2E5A44, DARK_ROW = 0x1E3A2C,
                        TRAINING_ORANGE = 0xE08020;
constexpr std::uint32_t TRAIN_RED = 0x8A3A30, BOAT_BLUE = 0x3A70B0, FARE_GREEN = 0x40A040,
                        PIER_SKY = 0xAFC7DF;
constexpr std::uint32_t CROSS_RED = 0xE04030;

struct Rect {
  int x1 = 0, y1 = 0, x2 = -1, y2 = -1;
};

// The share of the rectangle's pixels that differ between two frames.
double changed_share(const Frame& a, const Frame& b, const Rect& r) {
  int changed = 0, all = 0;
  for (int y = std::max(r.y1, 0); y <= std::min(r.y2, a.height - 1); ++y)
    for (int x = std::max(r.x1, 0); x <= std::min(r.x2, a.width - 1); ++x, ++all)
      changed += a.at(x, y) != b.at(x, y);
  return all ? double(changed) / all : 0.0;
}
Rect rect_of(const Panel& p) { return {p.x1, p.y1, p.x2, p.y2}; }
Rect rect_of(const PanelPreview& p) {
  return p.view ? Rect{p.view->x0, p.view->y0, p.view->x1, p.view->y1} : Rect{};
}

// A settled panel: open, not sliding.
bool settled(const Panel& p) { return p.is_open() && p.slide_state == 0; }

struct Step {
  const char* what;           // what did not happen when the step times out
  std::function<bool()> run;  // true when the step is done
};

class Checker : public ForwardingView {
 public:
  using ForwardingView::ForwardingView;

  void render() override {
    inner.render();
    ++frames;
    if (frames == 1) pin_gl_driver_libraries();
    if (at < steps.size() && frames - step_frame > STEP_FRAMES) {
      expect(false, steps[at].what);
      at = steps.size();
    }
    if (at >= steps.size() && done_frame == 0) done_frame = frames;
    if ((done_frame != 0 && frames > done_frame + 4) || frames >= LAST_FRAME) request_quit();
  }
  void detect() override {
    bool acted = false;
    if (act_frame != frames) {
      act_frame = frames;
      acted = act();
    }
    inner.detect();
    if (!acted && !holding) scripted::idle();
  }

  void build_steps();

  bool dump_frames = false;
  int frames = 0;

 private:
  bool act() {
    if (at >= steps.size()) return false;
    event_sent = false;
    if (steps[at].run()) {
      ++at;
      step_frame = frames;
    }
    return event_sent;
  }
  int waited() const { return frames - step_frame; }

  // --- events: one a frame ---
  // A left click at (x, y): pressed this frame, released the next; true once released.
  bool click(int x, int y, int clicks = 1) {
    event_sent = true;
    if (!holding) {
      scripted::press(x, y, 1, clicks);
      holding = true;
      return false;
    }
    scripted::release(x, y);
    holding = false;
    return true;
  }
  bool click(const Button& b) { return click((b.x1 + b.x2) / 2, (b.y1 + b.y2) / 2); }
  // Two clicks, the second a double click.
  bool double_click(int x, int y) {
    if (click(x, y, clicks_done + 1) && ++clicks_done == 2) {
      clicks_done = 0;
      return true;
    }
    return false;
  }
  bool key(std::int32_t character, std::int32_t scan) {
    event_sent = true;
    scripted::key_press(character);
    input.current.key = scan;
    return true;
  }

  // --- frames ---
  bool grab(Frame& f) {
    if (!read_back(f)) return false;
    if (!dump_frames) return true;
    dump(f, "REACH", ++dumped);
    std::printf("REACH%d: %s\n", dumped, steps[at].what);
    return true;
  }
  // The panel's rectangle no longer shows the zoo of `before`.
  void expect_covers(const Frame& f, const Rect& r, const char* what) {
    expect(changed_share(before, f, r) > 0.5, what);
  }
  // The kit's colour at (dx, dy) from the panel's corner.
  static void expect_colour(const Frame& f, const Panel& p, int dx, int dy, std::uint32_t colour,
                            const char* what) {
    const std::uint32_t got = f.at(p.x1 + dx, p.y1 + dy);
    expect(near_colour(got, colour), what, got);
  }
  // The kit's colour at the button's left side, half-way down, clear of its caption.
  static void expect_colour(const Frame& f, const Button& b, std::uint32_t colour, const char* what) {
    const std::uint32_t got = f.at(b.x1 + 3, (b.y1 + b.y2) / 2);
    expect(near_colour(got, colour), what, got);
  }

  // --- the zoo made ready ---
  void prepare();
  std::int32_t place_item(Zoo& zoo, std::int16_t type);
  bool free_cell_in_view(Zoo& zoo, std::int16_t& cx, std::int16_t& cy);
  // A screen point over the item, right of the panels; false when none.
  bool find_item(std::int32_t item_id, int& x, int& y);

  bool open_detail(std::int32_t item_id, int& x, int& y);
  bool close_all();
  bool click_staff_row(std::int16_t member);
  bool check_staff_page(StaffPanel::Page page, const char* what);

  // The most skin a member's portrait showed in its upper part, and in its lower third then.
  struct BestFace {
    int face = 0, low_skin = 0;
  };

  std::vector<Step> steps;
  std::size_t at = 0;
  BestFace keeper_face, curator_face;
  int step_frame = 0, done_frame = 0, act_frame = -1, dumped = 0, clicks_done = 0, clicked_frame = -100,
      escape_frame = 0;
  bool holding = false, event_sent = false;
  int item_x = 0, item_y = 0;
  Frame before, frame_only;
  std::int32_t theatre = 0, station = 0, boat_ride = 0, gift_shop = 0;
  std::int16_t animal = 0, keeper = 0, curator = 0;
};

// --- the zoo made ready ---

// The first item type of the kind with a model; 0 when the kit has none.
std::int16_t type_of_kind(std::int16_t kind) {
  for (int i = 1; i <= item_res.count(); ++i)
    if (item_res[i].kind == kind && item_res[i].preview_model()) return static_cast<std::int16_t>(i);
  return 0;
}

bool Checker::free_cell_in_view(Zoo& zoo, std::int16_t& cx, std::int16_t& cy) {
  for (int y = 200; y <= screen_layout.height() - 150; y += 10)
    for (int x = 360; x <= screen_layout.width() - 60; x += 10) {
      if (!zoo_view.mouse_to_cell(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), cx, cy, true,
                                  nullptr))
        continue;
      const ZooCell& c = *zoo.cell(cx, cy);
      if (!c.has(CELL_OUTSIDE) && c.human_passable() && c.road_piece_id() == 0 && c.area_id() == 0)
        return true;
    }
  return false;
}

// The item on the first cell in view where it may stand.
std::int32_t Checker::place_item(Zoo& zoo, std::int16_t type) {
  if (type == 0) return 0;
  const bool boat = item_res[type].kind == KIND_BOAT_RIDE;
  for (int y = 120; y <= screen_layout.height() - 120; y += 20)
    for (int x = 340; x <= screen_layout.width() - 60; x += 20) {
      std::int16_t cx = 0, cy = 0;
      if (!zoo_view.mouse_to_cell(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), cx, cy, true,
                                  nullptr))
        continue;
      if (boat ? !zoo.can_place_boat_ride(type, 0, cx, cy, false)
               : !zoo.can_place_in_area(type, 0, cx, cy, false, nullptr))
        continue;
      if (Item* item = zoo.add_item(type, 0, cx, cy, false, true)) return item->item_id;
    }
  return 0;
}

void Checker::prepare() {
  Zoo* zoo = zoo_view.current_zoo();
  if (!zoo) return;
  theatre = place_item(*zoo, type_of_kind(ItemAnimalTheater::KIND));
  station = place_item(*zoo, type_of_kind(KIND_TRAIN_STATION));
  boat_ride = place_item(*zoo, type_of_kind(KIND_BOAT_RIDE));
  gift_shop = place_item(*zoo, static_cast<std::int16_t>(item_res.find("GIFTSHOP")));
  expect(theatre && station && boat_ride && gift_shop,
         "the theatre, station, boat ride and gift shop stand in view");
  std::int16_t cx = 0, cy = 0;
  if (free_cell_in_view(*zoo, cx, cy)) {
    AnimalRecord record;
    record.init(model_species_res.find(1, 'M', 'A'), -1, calendar.date - 3 * 365, nullptr, nullptr);
    if (Unit* u = zoo->add_animal(cx, cy, record, false)) {
      UnitAnimal* a = u->as_animal();
      a->training_potential = 60.0f;
      a->health = UnitAnimal::HEALTH_EXCELLENT;
      animal = a->id;
    }
    // Hired as the hiring panel hires: the first applicant of each kind.
    for (const int kind : {PERSON_ZOO_KEEPER, PERSON_CURATOR})
      if (Unit* u = zoo->firm() ? zoo->firm()->hire(kind, cx, cy, 1) : nullptr)
        (kind == PERSON_ZOO_KEEPER ? keeper : curator) = u->id;
  }
  expect(animal && keeper && curator, "an adult animal, a keeper and a curator in the zoo");
}

bool Checker::find_item(std::int32_t item_id, int& x, int& y) {
  std::vector<std::pair<int, int>> hits;
  for (int sy = 60; sy <= screen_layout.height() - 90; sy += 8)
    for (int sx = 300; sx <= screen_layout.width() - 20; sx += 8) {
      const ZooView::ObjectPick hit =
          zoo_view.pick_object(static_cast<std::int16_t>(sx), static_cast<std::int16_t>(sy));
      if (hit.item && hit.item->item_id == item_id) hits.emplace_back(sx, sy);
    }
  if (hits.empty()) return false;
  std::tie(x, y) = hits[hits.size() / 2];
  return true;
}

// --- steps shared by several screens ---

// Double clicks the item (again after a while) until its detail panel stands open.
bool Checker::open_detail(std::int32_t item_id, int& x, int& y) {
  if (settled(item_detail_panel) && item_detail_panel.shown_item == item_id && !holding) return true;
  if (clicks_done == 0 && !holding) {
    if (frames - clicked_frame < 30 || !find_item(item_id, x, y)) return false;
  }
  if (double_click(x, y)) clicked_frame = frames;
  return false;
}

// Escape closes every panel; true once none is open or sliding. Escape over
// no panel would open the options, so it goes only to an open one.
bool Checker::close_all() {
  bool open = false, sliding = false;
  for (const Panel* p :
       std::initializer_list<const Panel*>{&item_detail_panel, &animal_show_panel, &touring_facility_panel,
                                           &goods_panel, &staff_panel, &animal_panel}) {
    open = open || p->is_open();
    sliding = sliding || p->slide_state != 0;
  }
  if (open && frames - escape_frame > 10) {
    escape_frame = frames;
    key(ESCAPE, SCAN_ESCAPE);
  }
  return !open && !sliding && !option_menu.is_open();
}

bool Checker::click_staff_row(std::int16_t member) {
  for (StaffListGroup& g : staff_panel.groups)
    for (auto& row : g.rows)
      if (row->member_id == member && row->button.visible) return click(row->button);
  return false;
}

bool Checker::check_staff_page(StaffPanel::Page page, const char* what) {
  if (staff_panel.page != page || waited() < 4) return false;
  Frame f;
  if (!grab(f)) return true;
  expect_covers(f, rect_of(staff_panel), what);
  // Each page's own picture: the skill bars, the salary box, the order
  // list's box, the exhibits' and research rows' scroll bar.
  struct PagePixel {
    int dx, dy;
    std::uint32_t colour;
  };
  constexpr PagePixel PAGE_PIXELS[StaffPanel::PAGE_COUNT] = {{66, 296, SKILL_GREEN},
                                                             {76, 317, SALARY_BLACK},
                                                             {200, 375, GOLD},
                                                             {96, 289, ORDER_YELLOW},
                                                             {200, 375, GOLD}};
  const PagePixel& p = PAGE_PIXELS[page];
  expect_colour(f, staff_panel, p.dx, p.dy, p.colour, what);
  // The portrait's face: the best of the member's pages is judged when the
  // staff panel closes, since the idle turns the head aside at times.
  const PortraitPixels portrait(
      staff_panel.x1 + StaffPanel::PORTRAIT_X1, staff_panel.y1 + StaffPanel::PORTRAIT_Y1,
      StaffPanel::PORTRAIT_X2 - StaffPanel::PORTRAIT_X1 + 1,
      StaffPanel::PORTRAIT_Y2 - StaffPanel::PORTRAIT_Y1 + 1, [&f](int x, int y) { return f.at(x, y); });
  const int h = portrait.height(), face = portrait.skin(0, h * 6 / 10);
  BestFace& best = staff_panel.shown_id == keeper ? keeper_face : curator_face;
  if (face > best.face) best = {face, portrait.skin(h * 2 / 3, h - 1)};
  return true;
}

void Checker::build_steps() {
  steps = {
      {"the main menu opens",
       [this] {
         return waited() > 3 && main_menu.is_open() && click(main_menu.buttons[MainMenu::FREE_GAME]);
       }},
      {"Free opens the free game's set-up",
       [this] { return waited() > 3 && free_game_panel.is_open() && click(free_game_panel.next_button); }},
      {"Next turns to the set-up's second page",
       [this] { return waited() > 3 && free_game_panel.is_open() && click(free_game_panel.play_button); }},
      {"Play starts a free game",
       [this] {
         if (!zoo_view.current_zoo() || game.kind != GAME_KIND_FREE || menu_screen_shown() || waited() < 10)
           return false;
         prepare();
         return true;
       }},
      {"the new items are drawn",
       [this] {
         if (waited() < 6) return false;
         grab(before);
         return true;
       }},

      // The staff pages.
      {"F1 opens the staff list", [this] { return key(function_key(1), SCAN_F1); }},
      {"the staff list shows the keeper's row",
       [this] {
         if (!settled(staff_panel) || waited() < 3) return false;
         if (!holding) {
           expect(staff_panel.view == StaffPanel::LIST_VIEW, "F1 shows the staff list");
           Frame f;
           if (grab(f)) {
             expect_covers(f, rect_of(staff_panel), "the staff list covers the zoo");
             expect_colour(f, staff_panel, 56, 93, HEADER_BROWN, "the keepers' group header");
             expect_colour(f, staff_panel, 174, 118, GAUGE_GREEN, "the keeper's gauge");
           }
         }
         return click_staff_row(keeper);
       }},
      {"the keeper's row shows her skills",
       [this] {
         if (staff_panel.view != StaffPanel::PERSON_VIEW || staff_panel.shown_id != keeper) return false;
         return check_staff_page(StaffPanel::SKILLS, "the keeper's skill page");
       }},
      {"the page button turns to the salary",
       [this] { return click(staff_panel.page_buttons[StaffPanel::SKILLS]); }},
      {"the salary page",
       [this] { return check_staff_page(StaffPanel::SALARY, "the keeper's salary page"); }},
      {"the page button turns to the work order",
       [this] { return click(staff_panel.page_buttons[StaffPanel::SALARY]); }},
      {"the work order page",
       [this] { return check_staff_page(StaffPanel::WORK, "the keeper's work order page"); }},
      {"the page button turns to the exhibits",
       [this] { return click(staff_panel.page_buttons[StaffPanel::WORK]); }},
      {"the exhibit page",
       [this] { return check_staff_page(StaffPanel::EXHIBITS, "the keeper's exhibit page"); }},
      {"the list button goes back to the list", [this] { return click(staff_panel.list_button); }},
      {"the curator's row",
       [this] {
         return staff_panel.view == StaffPanel::LIST_VIEW && waited() > 2 && click_staff_row(curator);
       }},
      {"the curator's skills",
       [this] {
         return staff_panel.shown_id == curator &&
                check_staff_page(StaffPanel::SKILLS, "the curator's skill page");
       }},
      {"the page button turns to her salary",
       [this] { return click(staff_panel.page_buttons[StaffPanel::SKILLS]); }},
      {"her salary page",
       [this] { return check_staff_page(StaffPanel::SALARY, "the curator's salary page"); }},
      {"the page button turns to research",
       [this] { return click(staff_panel.page_buttons[StaffPanel::SALARY]); }},
      {"the research page",
       [this] { return check_staff_page(StaffPanel::RESEARCH, "the curator's research page"); }},
      {"F1 closes the staff panel",
       [this] {
         // A face in the portrait's upper part and little skin low, as the
         // picture tests judge a portrait.
         for (const BestFace& best : {keeper_face, curator_face})
           expect(best.face > 80 && best.low_skin < best.face / 2,
                  "a staff portrait shows a face above the shoulders");
         return key(function_key(1), SCAN_F1);
       }},

      // Send-to-theatre.
      {"F2 opens the animal list",
       [this] {
         return !staff_panel.is_open() && staff_panel.slide_state == 0 && key(function_key(2), SCAN_F2);
       }},
      {"the new animal's row",
       [this] {
         if (!settled(animal_panel) || waited() < 3) return false;
         Zoo* zoo = zoo_view.current_zoo();
         for (auto& row : animal_panel.list_rows) {
           UnitAnimal* a = zoo && row->position >= 1 && row->position <= zoo->animal_count()
                               ? zoo->animal(row->position)
                               : nullptr;
           if (a && a->id == animal) return click(row->button);
         }
         return false;
       }},
      {"the animal's theatre button can be clicked",
       [this] {
         if (animal_panel.view != ANIMAL_VIEW || animal_panel.current_animal != animal || waited() < 3)
           return false;
         return animal_panel.theatre_button.enabled && click(animal_panel.theatre_button);
       }},
      {"the theatre button opens the theatre list",
       [this] {
         const AnimalTheatrePanel& list = animal_panel.theatre;
         if (!settled(list) || waited() < 3) return false;
         expect(list.row_count() == 1 && list.rows[0]->id == theatre, "one row: the new theatre");
         Frame f;
         if (!grab(f)) return true;
         expect_covers(f, rect_of(list), "the theatre list covers the zoo");
         if (list.row_count() == 1) {
           const Button& row = *list.rows[0];
           const std::uint32_t got = f.at(row.x1 + 4, (row.y1 + row.y2) / 2);
           expect(near_colour(got, THEATRE_ROW), "the theatre's row picture", got);
         }
         expect_colour(f, list.ok_button, OK_GREEN, "the list's OK button");
         expect_colour(f, list.cancel_button, CANCEL_RED, "the list's cancel button");
         return true;
       }},
      {"a double click on the theatre's row sends the animal in",
       [this] {
         const Button& row = *animal_panel.theatre.rows[0];
         return double_click((row.x1 + row.x2) / 2, (row.y1 + row.y2) / 2);
       }},
      {"the animal went into the theatre",
       [this] {
         Unit* a = unit_array.get(animal);
         if (!a || a->inside_item != theatre || waited() < 3) return false;
         expect(!animal_panel.theatre.is_open(), "the theatre list closes");
         return true;
       }},
      {"Escape closes the animal panel", [this] { return close_all(); }},

      // The show window.
      {"a double click on the theatre opens its detail panel",
       [this] { return open_detail(theatre, item_x, item_y); }},
      {"the detail panel's show button",
       [this] { return waited() > 3 && click(item_detail_panel.buttons[ItemDetailPanel::ANIMAL_SHOW]); }},
      {"the show button opens the show window",
       [this] {
         if (!settled(animal_show_panel) || waited() < 4) return false;
         expect(animal_show_panel.row_count == 1 && animal_show_panel.rows[0].id == animal,
                "the animal's row");
         if (grab(frame_only))
           expect_covers(frame_only, rect_of(animal_show_panel), "the show window covers the zoo");
         return true;
       }},
      {"the animal's row in the show window", [this] { return click(animal_show_panel.rows[0]); }},
      {"the row shows the animal in the preview",
       [this] {
         if (animal_show_panel.selected_unit != animal || waited() < 4) return false;
         Frame f;
         const AnimalShowPanel& p = animal_show_panel;
         if (!grab(f)) return true;
         expect(changed_share(frame_only, f, {p.x1 + 371, p.y1 + 76, p.x1 + 531, p.y1 + 169}) > 0.05,
                "the animal stands in the preview");
         expect_colour(f, p, 47 + 140, 133 + 10, CHOSEN_ROW, "the chosen row");
         expect_colour(f, p, 47 + 140, 153 + 10, LIGHT_ROW, "the second row's light stripe");
         expect_colour(f, p, 47 + 140, 173 + 10, DARK_ROW, "the third row's dark stripe");
         expect_colour(f, p, 386, 305, TRAINING_ORANGE, "the training potential's bar");
         expect_colour(f, p, 386, 347, TRAINING_ORANGE, "the training level's bar");
         return true;
       }},
      {"Escape closes the show window", [this] { return close_all(); }},

      // The touring panels.
      {"a double click on the station opens its detail panel",
       [this] { return open_detail(station, item_x, item_y); }},
      {"the detail panel's train list button",
       [this] { return waited() > 3 && click(item_detail_panel.buttons[ItemDetailPanel::TRAIN_LIST]); }},
      {"the train list button opens the touring panel",
       [this] {
         if (!settled(touring_facility_panel) || waited() < 4) return false;
         expect(touring_facility_panel.shown_item == station, "on the station");
         Frame f;
         if (!grab(f)) return true;
         expect_covers(f, rect_of(touring_facility_panel), "the station's touring panel covers the zoo");
         expect_colour(f, touring_facility_panel, 161, 236, TRAIN_RED, "the first train model's button");
         expect_colour(f, touring_facility_panel, 45, 305, FARE_GREEN, "the fare's entry");
         return true;
       }},
      {"Escape closes the station's panels", [this] { return close_all(); }},
      {"a double click on the boat ride opens its detail panel",
       [this] { return open_detail(boat_ride, item_x, item_y); }},
      {"the detail panel's boat list button",
       [this] { return waited() > 3 && click(item_detail_panel.buttons[ItemDetailPanel::BOAT_LIST]); }},
      {"the boat list button opens the touring panel",
       [this] {
         if (!settled(touring_facility_panel) || waited() < 4) return false;
         expect(touring_facility_panel.shown_item == boat_ride, "on the boat ride");
         Frame f;
         if (!grab(f)) return true;
         expect_covers(f, rect_of(touring_facility_panel), "the boat ride's touring panel covers the zoo");
         expect_colour(f, touring_facility_panel, 166, 238, BOAT_BLUE, "the first boat model's button");
         expect_colour(f, touring_facility_panel, 40, 70, PIER_SKY, "the pier's picture");
         expect_colour(f, touring_facility_panel, 45, 305, FARE_GREEN, "the fare's entry");
         return true;
       }},
      {"Escape closes the boat ride's panels", [this] { return close_all(); }},

      // The toy window.
      {"a double click on the gift shop opens its detail panel",
       [this] { return open_detail(gift_shop, item_x, item_y); }},
      {"the detail panel's goods button",
       [this] { return waited() > 3 && click(item_detail_panel.buttons[ItemDetailPanel::GOODS_LIST]); }},
      {"the goods list's toy button",
       [this] {
         return settled(goods_panel) && waited() > 3 && click(goods_panel.buttons[GoodsPanel::TOYS]);
       }},
      {"the toy button opens the toy window",
       [this] {
         const AnimalToyPanel& toys = goods_panel.toy_panel;
         if (!settled(toys) || waited() < 4) return false;
         expect(toys.entries.size() == 1, "the zoo's one animal is listed");
         if (grab(frame_only)) expect_covers(frame_only, rect_of(toys), "the toy window covers the zoo");
         return true;
       }},
      {"the animal's row in the toy window", [this] { return click(goods_panel.toy_panel.rows[0]); }},
      {"the row shows the animal",
       [this] {
         const AnimalToyPanel& toys = goods_panel.toy_panel;
         if (toys.selected != 1 || waited() < 4) return false;
         Frame f;
         if (!grab(f)) return true;
         expect(changed_share(frame_only, f, rect_of(toys.preview)) > 0.05,
                "the animal stands in the toy preview");
         expect_colour(f, toys, 100, 154, LIGHT_ROW, "the second row's light stripe");
         expect_colour(f, toys, 100, 174, DARK_ROW, "the third row's dark stripe");
         const Button& cross = toys.crosses[0];
         const std::uint32_t middle = f.at((cross.x1 + cross.x2) / 2, (cross.y1 + cross.y2) / 2);
         expect(near_colour(middle, CROSS_RED), "the cross: the animal's toy is not sold", middle);
         return true;
       }},
      {"Escape closes the gift shop's panels", [this] { return close_all(); }},
  };
}

}  // namespace

int main(int argc, char** argv) {
  platform::hold_quit_signals();
  register_game_hooks();
  Checker checker(zoo_view_hooks());
  bool small = false;
  for (int i = 1; i < argc; ++i) {
    checker.dump_frames = checker.dump_frames || std::string(argv[i]) == "dump";
    small = small || std::string(argv[i]) == "800";
  }
  if (small) {
    // The remembered display mode: the program starts at 800 x 600.
    DisplayModeRecord mode;
    mode.width = 800;
    mode.height = 600;
    const auto bytes = mode.to_bytes();
    FILE* out = std::fopen(DISPLAY_MODE_FILE, "wb");
    if (!out || std::fwrite(bytes.data(), 1, bytes.size(), out) != bytes.size()) return 1;
    std::fclose(out);
  }
  checker.build_steps();
  return run_checked(checker, 60);
}
