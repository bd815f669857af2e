// The newcomer's tutorials in the real program, under SDL offscreen, played
// by a person's mouse and keys through SDL's event queue (tests/programs/
// player_hand.h): the main menu's New, the character creation, the campaign
// map and scenario 1's node start tutorial 1, whose every page is passed by
// the action its text asks, up to Complete; then tutorial 4 from its own
// zoo (started as a saved game is): the kangaroo's pages, its preference
// note dragged aside, the arrow keys bringing its enclosure into view, trees,
// rock scrub and a shelter placed in it, hills raised, the consultant's note,
// up to Complete. Each page is checked as the player sees it: its number,
// the start of its text and the window's gold frame read back. A step that
// does not come fails with its name. Each lesson's seconds are printed. Ends
// with 0 when every check holds; with the argument "dump" it also writes
// each page's frame as TUTPATH<n>.PPM.
#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <vector>
#include <string>
#include <atomic>
#include <thread>

#include "engine/app/app.h"
#include "engine/app/zoo_view_hooks.h"
#include "game/flow/game.h"
#include "game/flow/game_start.h"
#include "game/flow/scenario_res.h"
#include "game/flow/tutorial_state.h"
#include "game/objects/item_res.h"
#include "game/screens/setup/loading_screen.h"
#include "game/screens/tutorial/lesson_screens.h"
#include "game/units/unit_array.h"
#include "game/zoo/cage.h"
#include "game/zoo/zoo.h"
#include "game/screens/photo/photo_collection.h"
#include "game/screens/screens.h"
#include "game/view/camera_transition.h"
#include "game/view/zoo_view.h"
#include "platform/app/quit_signals.h"
#include "tests/programs/player_hand.h"
#include "tests/programs/program_frames.h"
#include "tests/support/gl_driver_pin.h"

namespace {

using namespace program_frames;

// The main menu's New, the creation's pips (skill 1's fifth, skill 2's
// second: all five points spent), the scenario screen's tick.
constexpr int NEW_X = 402 + 92, NEW_Y = 602 + 9;
constexpr int PIP_1_5_X = 68 + 78 + 24 * 4 + 11, PIP_1_5_Y = 184 + 166 + 11;
constexpr int PIP_2_2_X = 68 + 78 + 24 + 11, PIP_2_2_Y = 184 + 166 + 36 + 11;
constexpr int TICK_X = 909, TICK_Y = 726;
// The campaign map's cells: 32 pixels from (144, 156).
constexpr int MAP_X = 144, MAP_Y = 156, CELL = 32;
// A spot in the zoo clear of the bars and the tutorial window.
constexpr int ZOO_X = 640, ZOO_Y = 420;
constexpr std::uint32_t FRAME_GOLD = 0xE0B040;

PlayerHand hand;
bool dump_frames = false;
int dumped = 0;
bool script_done = false;  // set by the player before its last wait

// Every step of the script the player follows.
void career_to_tutorial_one();
void lesson_one();
void lesson_four();

// A tutorial's own zoo started as a saved state is, behind the starting
// screen: set by the player, done by the program's thread.
std::atomic<int> scenario_to_start{0};

void play() {
  try {
    career_to_tutorial_one();
    lesson_one();
    lesson_four();
    hand.wait("the path's end", [] { return script_done = true; });
  } catch (const PlayerStopped&) {
  }
}

// Waits until `ready` has held on `frames` drawn frames in a row.
void wait_steady(const char* step, std::function<bool()> ready, int frames = 3) {
  int held = 0;
  hand.wait(step, [&] {
    held = ready() ? held + 1 : 0;
    return held >= frames;
  });
}

bool panel_still(const Panel& p) { return p.is_open() && p.slide_state == 0; }

// ---- The career's screens ----

void career_to_tutorial_one() {
  wait_steady("the main menu opens", [] { return main_menu.is_open(); });
  hand.click(NEW_X, NEW_Y);
  wait_steady("the main menu's New opens the character creation", [] {
    return scenario_panel.is_open() && character_creation_panel.is_open() &&
           scenario_panel.page == ScenarioPanel::CREATION;
  });
  hand.click(PIP_1_5_X, PIP_1_5_Y);
  hand.click(PIP_2_2_X, PIP_2_2_Y);
  wait_steady("every point spent lights the tick", [] { return scenario_panel.tick_button.enabled == 1; });
  hand.click(TICK_X, TICK_Y);
  wait_steady("the tick opens the campaign map with its legend", [] {
    return scenario_panel.page == ScenarioPanel::PATH && scenario_path_panel.is_open() &&
           panel_still(scenario_path_panel.legend);
  });
  for (int tries = 0; tries < 5; ++tries) {
    hand.key(SDL_SCANCODE_RETURN, SDLK_RETURN);
    if (hand.ask([] { return !scenario_path_panel.legend.is_open(); })) break;
  }
  Spot node;
  hand.wait("Enter closes the legend", [&] {
    const Scenario* first = scenario_res.find_number(1);
    if (scenario_path_panel.legend.is_open() || !first) return false;
    node = {MAP_X + CELL * first->map_x + CELL / 2, MAP_Y + CELL * first->map_y + CELL / 2};
    return true;
  });
  hand.click(node.x, node.y);
  wait_steady("scenario 1's node opens its preview", [] { return panel_still(scenario_path_panel.preview); });
  hand.click(TICK_X, TICK_Y);
}

// ---- Tutorial pages ----

// Waits for page `step` of tutorial `number` whose text starts with
// `opening`, then checks the window's frame on the screen.
void page(int number, int step, const char* opening) {
  wait_steady(opening, [=] {
    return tutorial_state.tutorial_number() == number && tutorial_state.step() == step && tutorial_panel.is_open() &&
           tutorial_panel.is_expanded() && tutorial_state.current_page().text.rfind(opening, 0) == 0;
  }, 2);
  hand.wait(opening, [] {
    Frame f;
    if (!read_back(f)) return true;
    if (dump_frames) dump(f, "TUTPATH", ++dumped);
    // The frame's left edge at three heights; a tooltip may cover one.
    int gold = 0;
    std::uint32_t edge = 0;
    for (const int y : {tutorial_panel.y1 + 40, tutorial_panel.y1 + 70, tutorial_panel.y2 - 20}) {
      edge = f.at(tutorial_panel.x1, y);
      gold += near_colour(edge, FRAME_GOLD) ? 1 : 0;
    }
    expect(gold >= 2, "the tutorial window shows its page in its gold frame", edge);
    return true;
  });
}

void next_page(const char* step) { hand.click_button(step, tutorial_panel.next_button); }

// Repeats `act` until the page is no longer `step`, at most `tries` times.
template <class Act>
void until_page_turns(int step, int tries, Act act) {
  for (int i = 0; i < tries; ++i) {
    act();
    if (hand.ask([=] { return tutorial_state.step() != step; })) return;
  }
}

std::uint32_t lesson_start_ms = 0;

void lesson_started() { lesson_start_ms = SDL_GetTicks(); }

void lesson_completed(int number) {
  hand.click_button("the last page offers Complete", tutorial_panel.complete_button);
  wait_steady("Complete ends the tutorial", [] {
    return !tutorial_panel.is_open() && tutorial_state.tutorial_number() == 0 && app.running != 0;
  });
  std::printf("lesson %d: %.1f s\n", number, (SDL_GetTicks() - lesson_start_ms) / 1000.0);
  std::fflush(stdout);
}

void lesson_one() {
  wait_steady("scenario 1 opens tutorial 1's window", [] {
    return game.scenario_number == 1 && zoo_view.current_zoo() && tutorial_panel.is_open() &&
           tutorial_state.tutorial_number() == 1;
  });
  lesson_started();
  page(1, 0, "Welcome to your zoo!");
  // The window moves by a drag on its text.
  Spot text;
  int left = 0;
  hand.wait("the window's text", [&] {
    text = {tutorial_panel.x1 + 60, tutorial_panel.y1 + 60};
    left = tutorial_panel.x1;
    return true;
  });
  hand.drag(text.x, text.y, text.x + 60, text.y + 20, SDL_BUTTON_LEFT, 6, 30);
  hand.wait("a drag on the text moves the window", [&] { return tutorial_panel.x1 == left + 60; });
  next_page("the first page offers Next");

  page(1, 1, "The button at the top right");
  hand.click_button("the window's fold button", tutorial_panel.minimise_button);
  hand.wait("the fold button folds the window into a bar", [] { return tutorial_panel.is_minimised(); });
  hand.click_button("the bar brings the window back", tutorial_panel.restore_button);
  hand.wait("the bar restores the window", [] { return tutorial_panel.is_expanded(); });
  next_page("the fold page offers Next");

  page(1, 2, "Time stands still");
  hand.wait("the game stands still", [] { return app.running == 0; });
  Spot play;
  hand.wait("the Play button shows", [&] {
    const Button& b = bot_menu_bar.play_button.is_visible() ? bot_menu_bar.play_button : bot_menu_bar.stop_button;
    play = middle_of(b);
    return b.is_visible();
  });
  hand.click(play.x, play.y);

  page(1, 3, "Now look around the zoo.");
  until_page_turns(3, 4, [] { hand.key(SDL_SCANCODE_RIGHT, SDLK_RIGHT, 1500); });

  page(1, 4, "You can turn the view");
  until_page_turns(4, 4, [] { hand.drag(ZOO_X, ZOO_Y, ZOO_X + 150, ZOO_Y, SDL_BUTTON_RIGHT, 40, 25); });

  page(1, 5, "You can also look down");
  until_page_turns(5, 4, [] { hand.drag(ZOO_X, ZOO_Y, ZOO_X, ZOO_Y - 120, SDL_BUTTON_RIGHT, 40, 25); });
  until_page_turns(5, 4, [] { hand.drag(ZOO_X, ZOO_Y, ZOO_X, ZOO_Y + 120, SDL_BUTTON_RIGHT, 40, 25); });

  page(1, 6, "Turn the _mouse wheel_");
  hand.move_to(ZOO_X, ZOO_Y);
  until_page_turns(6, 3, [] { hand.wheel(-8); });
  until_page_turns(6, 3, [] { hand.wheel(8); });

  page(1, 7, "The bar at the _top_");
  // Resting on a few buttons of the two bars shows their tooltips.
  for (const Button* b : {&top_menu_bar.camera_button, &bot_menu_bar.report_button}) {
    Spot at;
    hand.wait("a bar's button", [&] { return at = middle_of(*b), true; });
    hand.move_to(at.x, at.y);
    hand.pause(900);
  }
  next_page("the bars' page offers Next");

  page(1, 8, "Every zoo has goals.");
  hand.click_button("the INFO button", bot_menu_bar.report_button);
  wait_steady("INFO opens the reports", [] { return panel_still(report_panel); });
  hand.click_button("the reports' goals tab", report_panel.tab_buttons[ReportPanel::TAB_GOALS]);

  page(1, 9, "This page lists the goals");
  Spot top, bottom;
  hand.wait("the goals list's scroll bar", [&] {
    const VScrollBar& bar = report_goal_panel.goal_bar;
    top = {(bar.x1 + bar.x2) / 2, bar.y1 + 20};
    bottom = {top.x, bar.y2 - 20};
    return report_goal_panel.is_open();
  });
  hand.drag(top.x, top.y, bottom.x, bottom.y, SDL_BUTTON_LEFT, 8, 30);
  next_page("the goals page offers Next");

  page(1, 10, "Close the report");
  hand.click_button("the report's close button", report_panel.close_button);

  page(1, 11, "You can take photos");
  for (int photo = 1; photo <= 2; ++photo) {
    int before = 0;
    hand.wait("the photo count", [&] { return before = current_photo_collection.count(), true; });
    hand.click_button("the camera button", top_menu_bar.camera_button);
    hand.wait("the camera button takes a photo", [&] { return current_photo_collection.count() == before + 1; });
  }
  hand.click_button("the album button", top_menu_bar.album_button);

  page(1, 12, "The album shows the photos");
  wait_steady("the album opens", [] { return panel_still(photo_album); });
  hand.click_button("the album's arrow", photo_album.next_button);
  for (int sent = 1; sent <= 2; ++sent) {
    int before = 0;
    hand.wait("the collection's count", [&] { return before = photo_collection.count(), true; });
    hand.click_button("the album's SEND button", photo_album.send_button);
    hand.wait("SEND moves the photo into the collection", [&] { return photo_collection.count() == before + 1; });
  }

  page(1, 13, "The _map_ button");
  hand.click_button("the map button", top_menu_bar.map_button);

  page(1, 14, "Click anywhere on the _mini map_");
  Spot on_map;
  wait_steady("the mini map opens", [&] {
    on_map = {mini_map.area_left() + mini_map.area_width() / 3, mini_map.area_top() + mini_map.area_height() / 3};
    return panel_still(mini_map);
  });
  hand.click(on_map.x, on_map.y);
  hand.wait("a click on the map moves the view", [] { return zoo_view.transition && zoo_view.transition->duration > 0; });
  next_page("the map page offers Next");

  page(1, 15, "The _system menu_ button");
  next_page("the system menu's page offers Next");
  page(1, 16, "The next tutorials");
  next_page("the next tutorials' page offers Next");
  page(1, 17, "Well done!");
  lesson_completed(1);
}

// ---- Lesson 4 ----

// The lesson animal's enclosure under a screen point; with `dry`, only its
// ground clear of the pond in the middle and of the fence at its edge.
bool in_lesson_enclosure(int x, int y, bool dry) {
  Zoo* zoo = zoo_view.current_zoo();
  Unit* unit = tutorial_panel.lesson_animal > 0 ? unit_array.get(tutorial_panel.lesson_animal) : nullptr;
  const Cage* cage = unit ? unit->cage() : nullptr;
  std::int16_t cx = 0, cy = 0;
  if (!zoo || !cage ||
      !zoo_view.mouse_to_cell(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), cx, cy, true, nullptr))
    return false;
  if (cx < 0 || cy < 0 || cx >= zoo->width || cy >= zoo->height) return false;
  if (zoo->cell(cx, cy)->area_id() != cage->area_id) return false;
  const bool pond = cx >= 25 && cx <= 35 && cy >= 25 && cy <= 35;
  return !dry || (!pond && cx > 21 && cx < 39 && cy > 21 && cy < 39);
}

bool over_a_window(int x, int y) {
  for (const Panel* p : {static_cast<const Panel*>(&animal_enrichment_panel),
                         static_cast<const Panel*>(&note_preference_panel), static_cast<const Panel*>(&tutorial_panel),
                         static_cast<const Panel*>(&animal_panel), static_cast<const Panel*>(&terrain_editor)})
    if (p->is_open() && x >= p->x1 - 10 && x <= p->x2 + 10 && y >= p->y1 - 10 && y <= p->y2 + 10) return true;
  return false;
}

// Screen points over the enclosure's dry ground, every 25 pixels.
std::vector<Spot> enclosure_spots() {
  std::vector<Spot> spots;
  hand.wait("the enclosure on the screen", [&] {
    spots.clear();
    for (int y = 140; y <= 620; y += 25)
      for (int x = 420; x <= 980; x += 25)
        if (!over_a_window(x, y) && in_lesson_enclosure(x, y, true)) spots.push_back({x, y});
    return true;
  });
  return spots;
}

// The cell in the middle of the view.
bool middle_cell(float& x, float& y) {
  bool found = false;
  hand.wait("the cell in the middle of the view", [&] {
    std::int16_t cx = 0, cy = 0;
    found = zoo_view.mouse_to_cell(ZOO_X, ZOO_Y, cx, cy, true, nullptr);
    x = cx, y = cy;
    return true;
  });
  return found;
}

// How far an arrow key held 400 ms moves the middle cell.
void probe(SDL_Scancode scan, SDL_Keycode sym, float& dx, float& dy) {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  middle_cell(x0, y0);
  hand.key(scan, sym, 400);
  hand.pause(500);
  middle_cell(x1, y1);
  dx = x1 - x0, dy = y1 - y0;
}

// The view scrolled by the arrow keys, the way that brings the lesson's
// enclosure (cells 20 to 40) nearest, until its ground fills the view.
void look_at_enclosure() {
  float right_x = 0, right_y = 0, down_x = 0, down_y = 0;
  probe(SDL_SCANCODE_RIGHT, SDLK_RIGHT, right_x, right_y);
  probe(SDL_SCANCODE_DOWN, SDLK_DOWN, down_x, down_y);
  for (int tries = 0; tries < 40 && enclosure_spots().size() < 40; ++tries) {
    float x = 0, y = 0;
    if (!middle_cell(x, y)) x = y = 0;
    const float dx = 30.0f - x, dy = 32.0f - y;
    const float r = (dx * right_x + dy * right_y) / std::max(1.0f, std::hypot(right_x, right_y));
    const float d = (dx * down_x + dy * down_y) / std::max(1.0f, std::hypot(down_x, down_y));
    if (std::fabs(r) >= std::fabs(d))
      r > 0 ? hand.key(SDL_SCANCODE_RIGHT, SDLK_RIGHT, 300) : hand.key(SDL_SCANCODE_LEFT, SDLK_LEFT, 300);
    else
      d > 0 ? hand.key(SDL_SCANCODE_DOWN, SDLK_DOWN, 300) : hand.key(SDL_SCANCODE_UP, SDLK_UP, 300);
    hand.pause(400);
  }
}

// Picks the catalogue's tile of the item kind on the exhibit panel's tab.
void pick_exhibit_item(int category, const char* kind_name) {
  if (!hand.ask([] { return panel_still(animal_enrichment_panel); })) {
    hand.click_button("the bottom bar's exhibit button", bot_menu_bar.enrichment_button);
    wait_steady("the exhibit panel opens", [] { return panel_still(animal_enrichment_panel); });
  }
  hand.click_button("the exhibit panel's tab", animal_enrichment_panel.category_buttons[category]);
  Spot at;
  wait_steady(kind_name, [&] {
    const CatalogueView view = exhibit_catalogue();
    const std::int32_t n = first_tile_of_kind(view.tile, 1, view.count, item_res.find_kind(kind_name));
    if (n <= 0 || !view.shown(n)) return false;
    at = middle_of(*view.tile(n));
    return animal_enrichment_panel.category_buttons[category].pressed != 0;
  });
  hand.click(at.x, at.y);
  hand.wait("the tile starts placing the item", [] { return zoo_view.mode == ZOOVIEW_MODE_PLACE_ITEM; });
}

// Places items on the enclosure's dry ground until `count` more of the
// kind stand in it.
void place_in_enclosure(const char* kind_name, int count) {
  const int kind = item_res.find_kind(kind_name);
  auto in_enclosure = [kind] {
    Unit* unit = unit_array.get(tutorial_panel.lesson_animal);
    const Cage* cage = unit ? unit->cage() : nullptr;
    return cage ? count_items_of_kind(kind, cage->area_id) : 0;
  };
  int before = 0, now = 0;
  hand.wait("the items in the enclosure", [&] { return before = in_enclosure(), true; });
  const std::vector<Spot> spots = enclosure_spots();
  // Each item on ground of its own: the spots go on from where the last placing stopped.
  static std::size_t next_spot = 0;
  for (int tries = 0; tries < 12 && !spots.empty() && now - before < count; ++tries) {
    const std::size_t i = next_spot % spots.size();
    next_spot += 4;
    hand.click(spots[i].x, spots[i].y);
    hand.pause(150);
    hand.wait("the items in the enclosure", [&] { return now = in_enclosure(), true; });
  }
  hand.wait(kind_name, [&] { return in_enclosure() - before >= count; });
}

void lesson_four() {
  scenario_to_start = 4;
  wait_steady("scenario 4 opens tutorial 4's window", [] {
    return game.scenario_number == 4 && zoo_view.current_zoo() && tutorial_panel.is_open() &&
           tutorial_state.tutorial_number() == 4;
  });
  lesson_started();
  page(4, 0, "Happy animals live longer");
  hand.click_button("the bottom bar's animal button", bot_menu_bar.animal_button);
  Spot row;
  wait_steady("the animal list shows the kangaroo", [&] {
    if (!panel_still(animal_panel) || animal_panel.view != ANIMAL_LIST_VIEW || animal_panel.list_rows.empty())
      return false;
    const Button& b = animal_panel.list_rows.front()->button;
    row = middle_of(b);
    return b.is_visible();
  });
  hand.click(row.x, row.y);

  page(4, 1, "This is the kangaroo's own page.");
  hand.click_button("the attributes button", animal_panel.page_buttons[0]);
  page(4, 2, "The attributes show");
  hand.wait("the page button shows", [] { return animal_panel.page < 3; });
  Spot turn;
  hand.wait("the preferences button", [&] { return turn = middle_of(animal_panel.page_buttons[animal_panel.page]), true; });
  hand.click(turn.x, turn.y);
  page(4, 3, "The preferences list");
  next_page("the preferences page offers Next");
  page(4, 4, "The more of its wishes");
  next_page("the wishes page offers Next");
  page(4, 5, "Animals also want room");
  next_page("the needs page offers Next");
  page(4, 6, "Pin the kangaroo's wishes");
  hand.click_button("the note button", animal_panel.note_button);

  page(4, 7, "Kangaroos love eucalyptus.");
  // The note opens over the exhibit panel's tabs: it goes to the top right.
  Spot title;
  int note_left = 0, note_top = 0;
  wait_steady("the preference note opens", [&] {
    title = {note_preference_panel.x1 + 90, note_preference_panel.y1 + 14};
    note_left = note_preference_panel.x1, note_top = note_preference_panel.y1;
    return panel_still(note_preference_panel);
  });
  hand.drag(title.x, title.y, title.x + 800 - note_left, title.y + 40 - note_top, SDL_BUTTON_LEFT, 10, 30);
  hand.wait("a drag moves the note", [] { return note_preference_panel.x1 > 600; });
  look_at_enclosure();
  pick_exhibit_item(AnimalEnrichmentPanel::FLORA, "FLR_EUCA");
  place_in_enclosure("FLR_EUCA", 2);
  page(4, 8, "Place two more _eucalyptus trees_");
  if (!hand.ask([] { return zoo_view.mode == ZOOVIEW_MODE_PLACE_ITEM; }))
    pick_exhibit_item(AnimalEnrichmentPanel::FLORA, "FLR_EUCA");
  place_in_enclosure("FLR_EUCA", 2);
  page(4, 9, "Kangaroos like rocky ground");
  pick_exhibit_item(AnimalEnrichmentPanel::ROCK, "RKSCRUB");
  place_in_enclosure("RKSCRUB", 2);
  page(4, 10, "Placed something in the wrong spot?");
  next_page("the undo page offers Next");
  page(4, 11, "Give the kangaroo some shade");
  pick_exhibit_item(AnimalEnrichmentPanel::SHELTER, "WOODSHEL");
  place_in_enclosure("WOODSHEL", 1);
  next_page("the shelter page offers Next");
  page(4, 12, "Hold _Shift_ and click an item");
  next_page("the moving page offers Next");
  page(4, 13, "The shape of the ground matters too.");
  hand.click_button("the bottom bar's terrain button", bot_menu_bar.terrain_button);
  wait_steady("the terrain editor opens", [] { return panel_still(terrain_editor); });
  hand.click_button("the height tool", terrain_editor.height_button);
  std::vector<Spot> ground = enclosure_spots();
  for (std::size_t i = 0; i < ground.size() && i < 12; i += 6) hand.click(ground[i].x, ground[i].y);
  next_page("the terrain page offers Next");
  page(4, 14, "Look at the note");
  next_page("the note page offers Next");
  page(4, 15, "When you are unsure");
  if (!hand.ask([] { return panel_still(animal_panel); })) {
    hand.click_button("the bottom bar's animal button", bot_menu_bar.animal_button);
    wait_steady("the animal panel opens", [] { return panel_still(animal_panel); });
  }
  if (hand.ask([] { return animal_panel.view == ANIMAL_LIST_VIEW; })) {
    wait_steady("the animal list shows the kangaroo", [&] {
      if (animal_panel.list_rows.empty()) return false;
      row = middle_of(animal_panel.list_rows.front()->button);
      return animal_panel.list_rows.front()->button.is_visible();
    });
    hand.click(row.x, row.y);
  }
  hand.click_button("the consultant button", animal_panel.consult_button);
  page(4, 16, "The consultant tells you");
  // The advice drawer slides out and carries the note button with it.
  wait_steady("the consultant's advice slides out", [] {
    return panel_still(animal_panel.consult_window) && animal_panel.consult_window.drawer_state == 0;
  });
  hand.click_button("the consultant's note button", animal_panel.consult_window.note_button);
  page(4, 17, "The consultant's note stays open");
  next_page("the consultant's page offers Next");
  page(4, 18, "That is the end of the fourth tutorial.");
  lesson_completed(4);
}

class Checker : public ForwardingView {
 public:
  using ForwardingView::ForwardingView;

  void detect() override {
    if (const int number = scenario_to_start.exchange(0)) start_scenario(number);
    inner.detect();
  }
  void render() override {
    inner.render();
    ++frames;
    if (frames == 1) pin_gl_driver_libraries();
    hand.on_frame();
    if ((script_done || hand.stopped()) && ++frames_after_end == 4) request_quit();
  }

  int frames = 0;

 private:
  int frames_after_end = 0;

  static void start_scenario(int number) {
    loading_screen.set_phase(5);
    loading_screen.step("");
    loading_screen.step("");
    GameStartRequest request;
    request.kind = GAME_KIND_SCENARIO;
    request.scenario_number = number;
    game.start_game(request);
  }
};

}  // namespace

int main(int argc, char** argv) {
  platform::hold_quit_signals();
  register_game_hooks();
  Checker checker(zoo_view_hooks());
  dump_frames = argc > 1 && std::string(argv[1]) == "dump";
  std::thread player(play);
  int result = run_checked(checker, 8);
  hand.end();
  player.join();
  if (!script_done) {
    std::fprintf(stderr, "FAIL: the player did not reach the path's end\n");
    result = 1;
  }
  return result;
}
