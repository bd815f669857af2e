// The newcomer's career in the real program, under SDL offscreen, played
// by a person's mouse and keys through SDL's event queue (tests/programs/
// player_hand.h), one part a session: the argument N (1 to 5) plays
// tutorial N from its start to its win and the next scenario begun from the
// campaign map, then quits through the system menu. Part 1 begins with the
// main menu's New, the character creation, the map and scenario 1's node;
// each later part goes on from the game folder the part before left
// (tests/programs/career_run.sh): the main menu's Load, the automatic save
// written as the tutorial began, the system menu's career entry and the map
// showing the tutorials passed, the tutorial's node and its tick. Every
// page of the tutorial is passed by the action its text asks, up to
// Complete; the game then runs on at the fastest speed to the goals' win,
// its splash, result forms and questions, and the map with the tutorial
// passed and the next node open (after tutorial 1 checked in its picture,
// kept as CAREERMAP1.PPM; after tutorial 5 the campaign's introduction read
// first).
// Tutorial 3: the road and the enclosure brought into view with
// the arrow keys, a keeper, three workers and five managers hired from the
// applicant list, the staff list read, an office placed, a research funding
// raised, an exhibit sign placed, double-clicked and renamed, the keeper
// given the exhibit. Tutorial 2: the fence row that closes an enclosure
// drawn, a fence door set in it, a male and two female giraffes adopted into
// it, the terrain editor's animal grid, a hill raised and the snap tool's
// ridge closing the second field, its door, the people grid, an exhibit
// design saved from the system menu, an elephant pair adopted, up to
// Complete. Tutorial 4: the kangaroo's pages, its preference
// note dragged aside, the arrow keys bringing its enclosure into view, trees,
// rock scrub and a shelter placed in it, hills raised, the consultant's note,
// up to Complete. Tutorial 5: the path strip laid,
// the zoo opened, a visitor's pages, a train station with a closed loop of
// track and its line set up and opened, a boat ride with its loop set up
// and opened, an animal theater with the bear sent to its show, the
// report and the career, up to Complete. Each page is checked as the player
// sees it: its number, the start of its text and the window's gold frame
// read back. A step that does not come fails with its name. Each page's
// and each lesson's seconds are printed. Ends with 0 when every check
// holds; with the argument "dump" it also writes each page's frame as
// TUTPATH<n>.PPM.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <cstdio>
#include <vector>
#include <string>
#include <thread>

#include "engine/app/app.h"
#include "engine/app/input.h"
#include "engine/app/zoo_view_hooks.h"
#include "engine/model/actor.h"
#include "engine/render/view3d.h"
#include "game/data/human_res.h"
#include "game/flow/game.h"
#include "game/flow/game_start.h"
#include "game/flow/group.h"
#include "game/flow/group_array.h"
#include "game/flow/scenario_res.h"
#include "game/flow/tutorial_state.h"
#include "game/objects/game_object.h"
#include "game/objects/item.h"
#include "game/objects/item_boat_ride.h"
#include "game/objects/item_res.h"
#include "game/objects/item_train_station.h"
#include "game/screens/photo/photo_collection.h"
#include "game/screens/screens.h"
#include "game/screens/setup/loading_screen.h"
#include "game/screens/tutorial/lesson5_rules.h"
#include "game/screens/kit/catalogue_tiles.h"
#include "engine/ui/input_box.h"
#include "game/data/model_species_res.h"
#include "game/animals/unit_animal.h"
#include "game/screens/tutorial/lesson_screens.h"
#include "game/units/unit_array.h"
#include "game/view/camera_transition.h"
#include "game/view/zoo_view.h"
#include "game/zoo/cage.h"
#include "game/zoo/id_list.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_cell.h"
#include "platform/app/quit_signals.h"
#include "tests/programs/career_screens.h"
#include "tests/programs/ceiling_watch.h"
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
void resume_career(int number);
void lesson_one();
void lesson_two();
void lesson_three();
void lesson_four();
void lesson_five();
void tutorial_won();
void result_forms();
void map_after(int number);
void start_from_map(int number);
void quit_from_system_menu();
bool over_a_window(int x, int y);
bool middle_cell(float& x, float& y);
void probe(SDL_Scancode scan, SDL_Keycode sym, float& dx, float& dy);
std::vector<Spot> enclosure_spots();

// The career's part this run plays (the program's argument, 1 to 5).
int part = 1;

// Each step's seconds, printed as it ends.
std::uint32_t step_since_ms = 0;
void step_seconds(const char* step) {
  const std::uint32_t now = SDL_GetTicks();
  std::printf("step %-48s %6.1f s\n", step, (now - step_since_ms) / 1000.0);
  std::fflush(stdout);
  step_since_ms = now;
}

void play() {
  try {
    step_since_ms = SDL_GetTicks();
    if (part == 1)
      career_to_tutorial_one();
    else
      resume_career(part);
    step_seconds(part == 1 ? "a new career to tutorial 1" : "the saved career to the tutorial");
    void (*const lessons[])() = {lesson_one, lesson_two, lesson_three, lesson_four, lesson_five};
    lessons[part - 1]();
    step_seconds("the tutorial's pages to Complete");
    tutorial_won();
    step_seconds("the game run on to the win");
    result_forms();
    map_after(part);
    step_seconds("the result forms and the map");
    start_from_map(part + 1);
    step_seconds("the next scenario begun from the map");
    hand.wait("the path's end", [] { return script_done = true; });
    quit_from_system_menu();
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

// The page last seen and since when: each page's seconds are printed when
// the next one shows, or the lesson ends.
int seen_lesson = 0, seen_step = -1;
std::uint32_t seen_since_ms = 0;

void page_seconds() {
  if (seen_step >= 0)
    std::printf("lesson %d page %2d: %5.1f s\n", seen_lesson, seen_step + 1, (SDL_GetTicks() - seen_since_ms) / 1000.0);
  std::fflush(stdout);
  seen_step = -1;
}

// Waits for page `step` of tutorial `number` whose text starts with
// `opening`, then checks the window's frame on the screen.
void page(int number, int step, const char* opening) {
  wait_steady(opening, [=] {
    return tutorial_state.tutorial_number() == number && tutorial_state.step() == step && tutorial_panel.is_open() &&
           tutorial_panel.is_expanded() && tutorial_state.current_page().text.rfind(opening, 0) == 0;
  }, 2);
  page_seconds();
  seen_lesson = number, seen_step = step, seen_since_ms = SDL_GetTicks();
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
  page_seconds();
  std::printf("lesson %d: %.1f s\n", number, (SDL_GetTicks() - lesson_start_ms) / 1000.0);
  std::fflush(stdout);
}

// Where the zoo view looks, in world units.
platform::Vector view_focus() {
  CameraState state;
  if (zoo_view.view) zoo_view.view->get_camera_state(state);
  return state.focus;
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
  until_page_turns(3, 4, [] { hand.hold_key(SDL_SCANCODE_RIGHT, SDLK_RIGHT, 1500); });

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
  // The click aims a third of the way into the map; the view glides there.
  platform::Vector before;
  hand.ask([&] { return before = view_focus(), true; });
  hand.click(on_map.x, on_map.y);
  hand.wait("a click on the mini map moves the view there", [&] {
    const platform::Vector now = view_focus();
    return std::hypot(now.x - before.x, now.y - before.y) > 10 * 32.0f &&
           !(zoo_view.transition && zoo_view.transition->is_running());
  });
  next_page("the map page offers Next");

  page(1, 15, "The _system menu_ button");
  next_page("the system menu's page offers Next");
  page(1, 16, "The next tutorials");
  next_page("the next tutorials' page offers Next");
  page(1, 17, "Well done!");
  lesson_completed(1);
}

// ---- Places on the screen ----

// A cell's middle on the screen, on its ground, between the bars; false
// when it lies outside the view.
bool project_cell(float cx, float cy, Spot& at) {
  bool found = false;
  hand.wait("a cell's place on the screen", [&] {
    Zoo* zoo = zoo_view.current_zoo();
    View3D* view = zoo_view.view;
    found = false;
    if (!zoo || !view) return true;
    const float wx = (cx + 0.5f) * 32.0f, wy = (cy + 0.5f) * 32.0f;
    std::int32_t vx = 0, vy = 0, sx = 0, sy = 0;
    if (!view->project({wx, wy, zoo->ground_height(wx, wy)}, vx, vy, nullptr) ||
        !view->view_to_surface(vx, vy, sx, sy))
      return true;
    at = {sx, sy};
    found = sy > 40 && sy < 700 && sx > 10 && sx < 1014;
    return true;
  });
  return found;
}

// An arrow key held a quarter second, and the view let settle.
void arrow(SDL_Scancode scan, SDL_Keycode sym) {
  hand.hold_key(scan, sym, 250);
  hand.pause(300);
}

// The view scrolled with the arrow keys until the cell shows near `goal` on
// the screen. While it is out of view, each time the key whose last move
// went most its way (at the map's edge a key may move the view only along
// it); once in view, the key that moves it on the screen towards the goal.
void scroll_to_cell(float tx, float ty, Spot goal) {
  struct Arrow {
    SDL_Scancode scan;
    SDL_Keycode sym;
    float dx = 0, dy = 0;
  };
  Arrow arrows[4] = {{SDL_SCANCODE_RIGHT, SDLK_RIGHT}, {SDL_SCANCODE_LEFT, SDLK_LEFT}, {SDL_SCANCODE_DOWN, SDLK_DOWN},
                     {SDL_SCANCODE_UP, SDLK_UP}};
  for (Arrow& a : arrows) probe(a.scan, a.sym, a.dx, a.dy);
  for (int tries = 0; tries < 40; ++tries) {
    Spot at;
    if (project_cell(tx, ty, at)) {
      const int dx = at.x - goal.x, dy = at.y - goal.y;
      if (std::abs(dx) <= 120 && std::abs(dy) <= 90) return;
      if (std::abs(dx) * 3 >= std::abs(dy) * 4)
        dx > 0 ? arrow(SDL_SCANCODE_RIGHT, SDLK_RIGHT) : arrow(SDL_SCANCODE_LEFT, SDLK_LEFT);
      else
        dy > 0 ? arrow(SDL_SCANCODE_DOWN, SDLK_DOWN) : arrow(SDL_SCANCODE_UP, SDLK_UP);
      continue;
    }
    float x = 0, y = 0;
    if (!middle_cell(x, y)) x = y = 0;
    const float wx = tx - x, wy = ty - y;
    Arrow* best = &arrows[0];
    float best_gain = -1e9f;
    for (Arrow& a : arrows) {
      const float gain = (wx * a.dx + wy * a.dy) / std::max(1.0f, std::hypot(a.dx, a.dy));
      if (gain > best_gain) best_gain = gain, best = &a;
    }
    probe(best->scan, best->sym, best->dx, best->dy);
  }
  hand.give_up("the arrow keys bring the place into view");
}

// ---- Lesson 3 ----

// A screen point over ground where the hired person may start, found as
// the player looks for free ground near the paths.
bool staff_ground(Spot& at, int skip) {
  bool found = false;
  hand.wait("free ground for the new person", [&] {
    Zoo* zoo = zoo_view.current_zoo();
    if (!zoo) return true;
    const std::int16_t saved_x = zoo_view.staff_x, saved_y = zoo_view.staff_y;
    int skipped = 0;
    // A path first, as the page asks; else free ground.
    for (const bool on_path : {true, false})
      found = found || find_screen_point(
                           [&](int x, int y) {
                             std::int16_t cx = 0, cy = 0;
                             if (over_a_window(x, y) || (hire_staff_panel.is_open() && x <= hire_staff_panel.x2 + 10))
                               return false;
                             if (!zoo_view.mouse_to_cell(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), cx,
                                                         cy, true, nullptr) ||
                                 !zoo->in_map(cx, cy))
                               return false;
                             zoo_view.staff_x = cx, zoo_view.staff_y = cy;
                             const ZooCell& cell = *zoo->cell(cx, cy);
                             return cell.area_id() == 0 && (!on_path || cell.road_piece_id() != 0) &&
                                    zoo_view.staff_place_ok(*zoo) && skipped++ >= skip;
                           },
                           at.x, at.y);
    zoo_view.staff_x = saved_x, zoo_view.staff_y = saved_y;
    return true;
  });
  return found;
}

// Hires the first applicant of a kind from the open list: the wheel over
// the list until the row shows, the row, the list's tick and a click on
// free ground.
void hire(int kind, const char* step) {
  wait_steady("the applicant list shows", [] {
    return panel_still(hire_staff_panel) && hire_staff_panel.hire_list.is_open();
  });
  Spot rows;
  hand.wait("the list's rows", [&] {
    rows = {hire_staff_panel.hire_list.x1 + 200, hire_staff_panel.hire_list.y1 + HireListPanel::LIST_TOP + 60};
    return true;
  });
  Spot at;
  // The list may still be moving from the last wheel turn: the row is looked for again after a click that missed.
  for (int clicks = 0; clicks < 4; ++clicks) {
    hand.move_to(rows.x, rows.y);
    for (int tries = 0; tries < 60; ++tries) {
      bool up = false;
      hand.pause(200);
      const bool shown = hand.ask([&] {
        const HireListPanel& list = hire_staff_panel.hire_list;
        ApplicantListRow* row = hire_staff_panel.hire_list.row(kind, 1);
        if (!row) return false;
        const int top = list.y1 + HireListPanel::LIST_TOP;
        at = middle_of(row->button);
        // The row's line against the first line shown tells the way to scroll.
        up = list.groups[static_cast<std::size_t>(kind)].header_line + 1 < list.list_bar.value;
        return row->button.is_visible() && at.y > top &&
               at.y < top + HireListPanel::SHOWN_LINES * HireListPanel::LINE_HEIGHT;
      });
      if (shown) break;
      hand.wheel(up ? 1 : -1);
    }
    hand.click(at.x, at.y);
    if (hand.ask([kind] { return hire_staff_panel.selected_kind == kind; })) break;
  }
  hand.wait("a click on the applicant's row chooses them", [kind] { return hire_staff_panel.selected_kind == kind; });
  hand.click_button("the list's tick", hire_staff_panel.hire_list.confirm_button);
  hand.wait("the tick starts placing the applicant", [] { return zoo_view.mode == ZOOVIEW_MODE_PLACE_STAFF; });
  int before = 0;
  hand.wait("the staff count", [&] { return before = zoo_view.current_zoo()->staff_count(), true; });
  // Someone walking may have stepped onto the spot: the next one is tried.
  for (int tries = 0; tries < 4; ++tries) {
    Spot ground;
    if (!staff_ground(ground, tries)) hand.give_up("free ground is in view");
    hand.click(ground.x, ground.y);
    hand.pause(200);
    if (hand.ask([&] { return zoo_view.current_zoo()->staff_count() == before + 1; })) break;
  }
  hand.wait(step, [&] { return zoo_view.current_zoo()->staff_count() == before + 1; });
}

void lesson_three() {
  wait_steady("scenario 3 opens tutorial 3's window", [] {
    return game.scenario_number == 3 && zoo_view.current_zoo() && tutorial_panel.is_open() &&
           tutorial_state.tutorial_number() == 3;
  });
  lesson_started();
  page(3, 0, "A zoo runs on its staff.");
  // The zoo opens on its entrance; the road in runs north from it.
  scroll_to_cell(49, 74, {700, 250});
  hand.click_button("the bottom bar's hire button", bot_menu_bar.hire_button);
  hire(PERSON_ZOO_KEEPER, "a zoo keeper is hired");
  page(3, 1, "Keepers look after the animals");
  hire(PERSON_MAINTENANCE, "a maintenance worker is hired");
  hire(PERSON_GROUNDS_KEEPER, "a grounds keeper is hired");
  hire(PERSON_TOUR_GUIDE, "a tour guide is hired");
  page(3, 2, "Keepers feed the animals");
  next_page("the workers' page offers Next");
  page(3, 3, "Open the _staff_ panel");
  hand.click_button("the bottom bar's staff button", bot_menu_bar.staff_button);
  Spot name;
  wait_steady("the staff list shows the keeper", [&] {
    StaffListRow* row = panel_still(staff_panel) ? staff_panel.list_row(StaffPanel::ZOO_KEEPER, 1) : nullptr;
    if (!row || !row->button.is_visible()) return false;
    name = middle_of(row->button);
    return true;
  });
  hand.click(name.x, name.y);
  hand.wait("a name shows that person", [] { return staff_panel.view != StaffPanel::LIST_VIEW; });
  next_page("the staff page offers Next");
  page(3, 4, "Managers run the zoo's business");
  hand.click_button("the bottom bar's hire button", bot_menu_bar.hire_button);
  for (const int kind : {PERSON_CURATOR, PERSON_VETERINARIAN, PERSON_SERVICE_MANAGER, PERSON_EDUCATION_DIRECTOR,
                         PERSON_FACILITY_MANAGER})
    hire(kind, "a manager is hired");
  page(3, 5, "Managers need a place to work.");
  hand.click_button("the bottom bar's facilities button", bot_menu_bar.add_item_button);
  wait_steady("the facilities panel opens", [] { return panel_still(add_item_visitor_panel); });
  hand.click_button("the large structures tab", add_item_visitor_panel.tabs[AddItemVisitorPanel::LARGE_TAB]);
  Spot tile;
  wait_steady("the office's tile", [&] {
    const CatalogueView view = add_item_catalogue();
    const std::int32_t n = first_tile_of_kind(view.tile, 1, view.count, 50);
    if (n <= 0 || !view.shown(n)) return false;
    tile = middle_of(*view.tile(n));
    return add_item_visitor_panel.tabs[AddItemVisitorPanel::LARGE_TAB].pressed != 0;
  });
  hand.click(tile.x, tile.y);
  hand.wait("the tile starts placing the office", [] { return zoo_view.mode == ZOOVIEW_MODE_PLACE_ITEM; });
  for (const Spot& at : {Spot{560, 280}, Spot{700, 250}, Spot{620, 200}, Spot{820, 330}, Spot{480, 150},
                         Spot{900, 200}}) {
    hand.move_to(at.x, at.y);
    hand.pause(300);
    hand.click(at.x, at.y);
    hand.pause(300);
    if (hand.ask([] { return tutorial_state.step() != 5; })) break;
  }
  page(3, 6, "Now your managers can research.");
  hand.click_button("the INFO button", bot_menu_bar.report_button);
  wait_steady("INFO opens the reports", [] { return panel_still(report_panel); });
  hand.click_button("the research tab", report_panel.tab_buttons[ReportPanel::TAB_RESEARCH]);
  wait_steady("the research tab opens", [] { return report_research_panel.is_open(); });
  if (hand.ask([] { return report_research_panel.rows.empty(); })) {
    hand.click_button("the research tab's add button", report_research_panel.add_button);
    Spot subject;
    wait_steady("the research centre lists subjects", [&] {
      if (!panel_still(research_panel) || research_panel.rows.empty()) return false;
      subject = {research_panel.x1 + 140, research_panel.y1 + 110};  // the first subject's row
      return true;
    });
    hand.click(subject.x, subject.y);
    hand.click_button("the research centre's OK", research_panel.ok_button);
  }
  Spot plus;
  wait_steady("a research row's plus button", [&] {
    if (report_research_panel.rows.empty() || research_panel.is_open()) return false;
    plus = middle_of(report_research_panel.rows.front()->raise_button);
    return report_research_panel.rows.front()->raise_button.is_visible();
  });
  hand.click(plus.x, plus.y);
  page(3, 7, "An exhibit sign turns");
  scroll_to_cell(30, 32, {620, 250});
  hand.click_button("the bottom bar's exhibit button", bot_menu_bar.enrichment_button);
  wait_steady("the exhibit panel opens", [] { return panel_still(animal_enrichment_panel); });
  hand.click_button("the enrichment tab", animal_enrichment_panel.category_buttons[AnimalEnrichmentPanel::ENRICHMENT]);
  wait_steady("the exhibit sign's tile", [&] {
    const CatalogueView view = exhibit_catalogue();
    const std::int32_t n = first_tile_of_kind(view.tile, 1, view.count, 51);
    if (n <= 0 || !view.shown(n)) return false;
    tile = middle_of(*view.tile(n));
    return animal_enrichment_panel.category_buttons[AnimalEnrichmentPanel::ENRICHMENT].pressed != 0;
  });
  hand.click(tile.x, tile.y);
  hand.wait("the tile starts placing the sign", [] { return zoo_view.mode == ZOOVIEW_MODE_PLACE_ITEM; });
  const std::vector<Spot> inside = enclosure_spots();
  Spot sign;
  for (std::size_t i = 0; i < inside.size() && i < 40; i += 4) {
    sign = inside[i];
    hand.click(sign.x, sign.y);
    hand.pause(200);
    if (hand.ask([] { return tutorial_state.step() != 7; })) break;
  }
  page(3, 8, "Double-click the exhibit sign you placed");
  if (hand.ask([] { return zoo_view.mode != ZOOVIEW_MODE_SELECT; })) hand.click(sign.x, sign.y, SDL_BUTTON_RIGHT);
  hand.wait("the view is back to choosing", [] { return zoo_view.mode == ZOOVIEW_MODE_SELECT; });
  // The newest sign's place; it stands on its post: the click goes a little above its foot.
  float sign_x = 0, sign_y = 0;
  hand.wait("the sign placed", [&] {
    const Zoo* zoo = zoo_view.current_zoo();
    for (std::int32_t n = 1; n <= zoo->item_count(true); ++n)
      if (const Item* item = zoo->item(n, true); item && item->item_type().kind == 51)
        sign_x = (item->x1 + item->x2) / 2.0f, sign_y = (item->z1 + item->z2) / 2.0f;
    return sign_x > 0;
  });
  if (!project_cell(sign_x, sign_y, sign)) hand.give_up("the sign is in view");
  for (const int up : {8, 16, 24, 0, 32}) {
    if (hand.ask([] { return item_detail_panel.is_open(); })) break;
    hand.double_click(sign.x, sign.y - up);
    hand.pause(200);
  }
  wait_steady("a click on the sign opens its details", [] { return panel_still(item_detail_panel); });
  hand.click_button("the sign's rename button", item_detail_panel.buttons[ItemDetailPanel::RENAME]);
  wait_steady("the rename panel opens", [] { return panel_still(rename_panel); });
  Spot field;
  hand.wait("the name field", [&] { return field = {rename_panel.name_field.x1 + 60, rename_panel.name_field.y1 + 6}, true; });
  hand.click(field.x, field.y);
  for (const auto& k : {std::pair{SDL_SCANCODE_R, SDLK_r}, std::pair{SDL_SCANCODE_O, SDLK_o},
                        std::pair{SDL_SCANCODE_O, SDLK_o}, std::pair{SDL_SCANCODE_S, SDLK_s}})
    hand.key(k.first, k.second, 70);
  // The name field takes the keys; Enter is the tick's key (the page's window lies over the tick).
  hand.key(SDL_SCANCODE_RETURN, SDLK_RETURN);
  page(3, 9, "Keepers care best");
  hand.click_button("the bottom bar's staff button", bot_menu_bar.staff_button);
  wait_steady("the staff list shows the keeper", [&] {
    StaffListRow* row = panel_still(staff_panel) && staff_panel.view == StaffPanel::LIST_VIEW
                            ? staff_panel.list_row(StaffPanel::ZOO_KEEPER, 1)
                            : nullptr;
    if (!row || !row->button.is_visible()) return false;
    name = middle_of(row->button);
    return true;
  });
  hand.click(name.x, name.y);
  for (int turns = 0; turns < 6; ++turns) {
    Spot turn;
    const bool there = hand.ask([&] {
      if (staff_panel.page >= StaffPanel::PAGE_COUNT) return false;
      turn = middle_of(staff_panel.page_buttons[staff_panel.page]);
      return staff_panel.view != StaffPanel::LIST_VIEW && staff_panel.page == StaffPanel::EXHIBITS;
    });
    if (there) break;
    hand.click(turn.x, turn.y);
  }
  Spot assign;
  wait_steady("the keeper's exhibits page lists the exhibit", [&] {
    if (staff_panel.page != StaffPanel::EXHIBITS || staff_panel.exhibit_rows.empty()) return false;
    assign = middle_of(staff_panel.exhibit_rows.front()->assign_button);
    return staff_panel.exhibit_rows.front()->assign_button.is_visible();
  });
  hand.click(assign.x, assign.y);
  page(3, 10, "Well done! Your zoo has workers");
  next_page("the tenth page offers Next");
  page(3, 11, "That is the end of the third tutorial");
  lesson_completed(3);
}

// ---- Lesson 4 ----

// The lesson animal's enclosure under a screen point; with `dry`, only its
// ground clear of the pond in the middle and of the fence at its edge.
bool in_lesson_enclosure(int x, int y, bool dry) {
  Zoo* zoo = zoo_view.current_zoo();
  Unit* unit = tutorial_panel.lesson_animal > 0 ? unit_array.get(tutorial_panel.lesson_animal) : nullptr;
  const Cage* cage = unit ? unit->cage() : nullptr;
  // Without a lesson animal: the fenced square of the tutorials' zoos.
  const int area = cage ? cage->area_id : zoo && zoo->width > 40 ? zoo->cell(30, 37)->area_id() : 0;
  std::int16_t cx = 0, cy = 0;
  if (!zoo || area <= 0 ||
      !zoo_view.mouse_to_cell(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), cx, cy, true, nullptr))
    return false;
  if (cx < 0 || cy < 0 || cx >= zoo->width || cy >= zoo->height) return false;
  if (zoo->cell(cx, cy)->area_id() != area) return false;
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
  hand.hold_key(scan, sym, 400);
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
      r > 0 ? hand.hold_key(SDL_SCANCODE_RIGHT, SDLK_RIGHT, 300) : hand.hold_key(SDL_SCANCODE_LEFT, SDLK_LEFT, 300);
    else
      d > 0 ? hand.hold_key(SDL_SCANCODE_DOWN, SDLK_DOWN, 300) : hand.hold_key(SDL_SCANCODE_UP, SDLK_UP, 300);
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
  page(4, 18, "That is the end of the fourth tutorial");
  lesson_completed(4);
}

// ---- Lesson 5 ----

// Windows that may stand over the zoo while lessons 2 and 5 play.
bool over_an_open_window(int x, int y) {
  for (const Panel* p : {static_cast<const Panel*>(&tutorial_panel), static_cast<const Panel*>(&add_item_visitor_panel),
                         static_cast<const Panel*>(&item_detail_panel),
                         static_cast<const Panel*>(&touring_facility_panel), static_cast<const Panel*>(&visitor_panel),
                         static_cast<const Panel*>(&animal_panel), static_cast<const Panel*>(&animal_show_panel),
                         static_cast<const Panel*>(&report_panel), static_cast<const Panel*>(&career_panel),
                         static_cast<const Panel*>(&animal_enrichment_panel),
                         static_cast<const Panel*>(&adopt_animal_panel),
                         static_cast<const Panel*>(&adopt_animal_panel.confirm),
                         static_cast<const Panel*>(&terrain_editor), static_cast<const Panel*>(&option_menu),
                         static_cast<const Panel*>(&save_load_exhibit_panel)})
    if (p->is_open() && x >= p->x1 - 8 && x <= p->x2 + 8 && y >= p->y1 - 8 && y <= p->y2 + 8) return true;
  return false;
}

// Where the middle of a cell shows, clear of the bars and the windows; the
// program's own picking must find the cell there.
bool cell_spot(int cx, int cy, Spot& at, bool central = false) {
  Zoo* zoo = zoo_view.current_zoo();
  if (!zoo || !zoo_view.view || !zoo->in_map(cx, cy)) return false;
  const float h = zoo->average_corner_z(cx, cy, cx, cy);
  std::int32_t sx = 0, sy = 0;
  if (!zoo_view.view->project({cx * 32.0f + 16.0f, cy * 32.0f + 16.0f, h}, sx, sy, nullptr)) return false;
  if (sx < 20 || sx > W - 20 || sy < 70 || sy > H - 110 || over_an_open_window(sx, sy)) return false;
  if (central && (sx < 420 || sx > 900 || sy < 260 || sy > 560)) return false;
  std::int16_t px = 0, py = 0;
  if (!zoo_view.mouse_to_cell(static_cast<std::int16_t>(sx), static_cast<std::int16_t>(sy), px, py, true, nullptr) ||
      px != cx || py != cy)
    return false;
  at = {sx, sy};
  return true;
}

// The arrow keys and how far the last press of each moved the middle of
// the view, in cells.
struct ArrowKey {
  SDL_Scancode scan;
  SDL_Keycode sym;
  float dx = 0, dy = 0;
  int hold_ms = 250;
};
ArrowKey arrow_keys[] = {{SDL_SCANCODE_RIGHT, SDLK_RIGHT}, {SDL_SCANCODE_LEFT, SDLK_LEFT},
                         {SDL_SCANCODE_DOWN, SDLK_DOWN}, {SDL_SCANCODE_UP, SDLK_UP}};
bool arrows_measured = false;

void press_arrow(ArrowKey& key, int hold_ms = 250) {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  const bool from = middle_cell(x0, y0);
  const int held = hand.hold_key(key.scan, key.sym, hold_ms);
  hand.pause(300);
  if (from && middle_cell(x1, y1)) key.dx = x1 - x0, key.dy = y1 - y0, key.hold_ms = held;
}

// The cell's middle shows where the player looks for it, clear of the
// windows, but the ground in front of it is what the pointer finds there (a
// ridge raised between it and the camera).
bool hidden_by_ground(int cx, int cy, bool central) {
  Zoo* zoo = zoo_view.current_zoo();
  if (!zoo || !zoo_view.view || !zoo->in_map(cx, cy)) return false;
  std::int32_t sx = 0, sy = 0;
  if (!zoo_view.view->project({cx * 32.0f + 16.0f, cy * 32.0f + 16.0f, zoo->average_corner_z(cx, cy, cx, cy)}, sx, sy,
                              nullptr))
    return false;
  const bool looked_at = central ? sx >= 420 && sx <= 900 && sy >= 260 && sy <= 560
                                 : sx >= 20 && sx <= W - 20 && sy >= 70 && sy <= H - 110;
  std::int16_t px = 0, py = 0;
  return looked_at && !over_an_open_window(sx, sy) &&
         zoo_view.mouse_to_cell(static_cast<std::int16_t>(sx), static_cast<std::int16_t>(sy), px, py, true, nullptr) &&
         (px != cx || py != cy);
}

// The view tilted to look down more steeply (a right-button drag upward, as
// tutorial 1 teaches), or turned once it looks down as far as it can; the
// arrow keys then move the view another way, so they are measured again.
void look_over_the_ground() {
  float pitch = 0;
  hand.ask([&] { return pitch = zoo_view.view->camera_state.pitch, true; });
  hand.drag(ZOO_X, ZOO_Y, ZOO_X, ZOO_Y - 120, SDL_BUTTON_RIGHT, 40, 25);
  hand.pause(600);  // the camera's glide ends
  if (hand.ask([=] { return std::fabs(zoo_view.view->camera_state.pitch - pitch) < 0.02f; })) {
    hand.drag(ZOO_X, ZOO_Y, ZOO_X + 150, ZOO_Y, SDL_BUTTON_RIGHT, 40, 25);
    hand.pause(600);
  }
  arrows_measured = false;
}

// Waits until the camera has come to rest (a page's turn or a scroll glides
// it): a place read from a moving view is stale by the time the hand is there.
void camera_at_rest() {
  CameraState before{};
  wait_steady("the camera comes to rest", [&] {
    if (!zoo_view.view) return true;
    const bool still = camera_state_equal(before, zoo_view.view->camera_state);
    before = zoo_view.view->camera_state;
    return still;
  }, 2);
}

// Scrolls with the arrow keys until the cell shows clear of the windows:
// each time the key whose last move went most toward it.
Spot see_cell(int cx, int cy, const char* step, bool central = false) {
  Spot at;
  for (int tries = 0; tries < 40; ++tries) {
    camera_at_rest();
    bool seen = false;
    hand.wait(step, [&] { return seen = cell_spot(cx, cy, at, central), true; });
    if (seen) return at;
    if (hand.ask([=] { return hidden_by_ground(cx, cy, central); })) {
      look_over_the_ground();
      continue;
    }
    if (!arrows_measured) {
      hand.pause(1500);  // a camera move of the page's turn ends
      for (ArrowKey& key : arrow_keys) press_arrow(key);
      arrows_measured = true;
      continue;
    }
    float x = 0, y = 0;
    if (!middle_cell(x, y)) x = y = 0;
    ArrowKey* best = &arrow_keys[0];
    float best_gain = -1e9f;
    for (ArrowKey& key : arrow_keys) {
      const float gain = ((cx - x) * key.dx + (cy - y) * key.dy) / std::max(1.0f, std::hypot(key.dx, key.dy));
      if (gain > best_gain) best_gain = gain, best = &key;
    }
    // Held about as long as the last press's pace takes it there.
    const float pace = std::hypot(best->dx, best->dy) / static_cast<float>(best->hold_ms);
    press_arrow(*best, pace > 0.0f ? static_cast<int>(std::clamp(best_gain / pace, 30.0f, 1500.0f)) : 250);
  }
  // For the reader of the log: where the view stands and how the keys last moved it.
  float x = 0, y = 0;
  middle_cell(x, y);
  std::fprintf(stderr, "cell %d,%d not in view; the middle of the view at %.0f,%.0f; arrows moved it", cx, cy, x, y);
  for (const ArrowKey& key : arrow_keys) std::fprintf(stderr, " %+.0f,%+.0f in %d ms", key.dx, key.dy, key.hold_ms);
  std::fprintf(stderr, "\n");
  hand.give_up(step);
  return at;
}

// The cell under the pointer is the one the game reads: true when it is (cx, cy).
bool pointer_on_cell(int cx, int cy) {
  std::int16_t px = 0, py = 0;
  return zoo_view.mouse_to_cell(static_cast<std::int16_t>(input.mouse_x), static_cast<std::int16_t>(input.mouse_y), px,
                                py, true, nullptr) &&
         px == cx && py == cy;
}

// A click on the cell once the view has come to rest with the pointer on it.
void click_cell(int cx, int cy, const char* step) {
  for (int tries = 0; tries < 6; ++tries) {
    const Spot at = see_cell(cx, cy, step);
    hand.move_to(at.x, at.y);
    hand.pause(250);
    if (!hand.ask([=] { return pointer_on_cell(cx, cy); })) continue;
    hand.tap();
    return;
  }
  hand.give_up(step);
}

// A drag from one cell to another, both seen at once.
bool drag_cells(int x1, int y1, int x2, int y2, const char* step) {
  see_cell((x1 + x2) / 2, (y1 + y2) / 2, step, true);
  Spot a, b;
  if (!hand.ask([&] { return cell_spot(x1, y1, a) && cell_spot(x2, y2, b); })) return false;
  hand.drag(a.x, a.y, b.x, b.y, SDL_BUTTON_LEFT, 12, 40);
  return true;
}

// Clicks the building menu's tab, then the tile of the item kind.
void pick_building(int kind) {
  if (!hand.ask([] { return panel_still(add_item_visitor_panel); })) {
    hand.click_button("the bottom bar's building button", bot_menu_bar.add_item_button);
    wait_steady("the building menu opens", [] { return panel_still(add_item_visitor_panel); });
  }
  if (!hand.ask([] { return add_item_visitor_panel.tabs[AddItemVisitorPanel::LARGE_TAB].pressed != 0; }))
    hand.click_button("the large structures tab", add_item_visitor_panel.tabs[AddItemVisitorPanel::LARGE_TAB]);
  Spot at;
  wait_steady("the building's tile shows", [&] {
    const std::int32_t n = lesson5_kind_entry(static_cast<std::int16_t>(kind));
    if (n <= 0 || !lesson5_entry_shown(n)) return false;
    at = middle_of(*add_item_visitor_panel.row(n));
    return true;
  });
  hand.click(at.x, at.y);
  hand.wait("the tile starts placing the building", [] { return zoo_view.mode == ZOOVIEW_MODE_PLACE_ITEM; });
}

// The newest item of the zoo the test takes; null for none.
template <class Test>
Item* newest_item(Test test) {
  Zoo* zoo = zoo_view.current_zoo();
  for (std::int32_t n = zoo ? zoo->item_count(true) : 0; n >= 1; --n)
    if (Item* item = zoo->item(n, true); item && test(*item)) return item;
  return nullptr;
}

// A screen point near the world point where the game's picking finds the
// thing `is` accepts, clear of the windows.
template <class Is>
bool picked_spot(float x, float y, float z, Is is, Spot& at) {
  std::int32_t sx = 0, sy = 0;
  if (!zoo_view.view->project({x, y, z}, sx, sy, nullptr)) return false;
  for (int r = 0; r <= 60; r += 6)
    for (int dy = -r; dy <= r; dy += 6)
      for (int dx = -r; dx <= r; dx += 6) {
        const int px = sx + dx, py = sy + dy;
        if (px < 20 || px > W - 20 || py < 70 || py > H - 110 || over_an_open_window(px, py)) continue;
        const PickResult hit = zoo_view.pick_terrain(static_cast<std::int16_t>(px), static_cast<std::int16_t>(py), true);
        if (hit.actor && hit.actor->object && is(*hit.actor->object)) return at = {px, py}, true;
      }
  return false;
}

bool item_spot(Item* item, Spot& at) {
  Zoo* zoo = zoo_view.current_zoo();
  if (!item || !zoo) return false;
  const float h = zoo->average_corner_z(item->x1, item->z1, item->x2, item->z2);
  return picked_spot((item->x1 + item->x2 + 1) * 16.0f, (item->z1 + item->z2 + 1) * 16.0f, h + 16.0f,
                     [item](GameObject& o) { return o.as_item() == item; }, at);
}

// The map opens a panel on a double click.
void double_click(Spot at) { hand.double_click(at.x, at.y); }

// Double-clicks the item on the map until the detail panel shows it.
void open_item(Item* (*find)(), const char* step) {
  int cx = 0, cy = 0;
  hand.wait(step, [&] {
    Item* item = find();
    if (item) cx = (item->x1 + item->x2) / 2, cy = (item->z1 + item->z2) / 2;
    return item != nullptr;
  });
  for (int tries = 0; tries < 4; ++tries) {
    see_cell(cx, cy, step, true);
    hand.pause(400);
    Spot at;
    if (!hand.ask([&] { return item_spot(find(), at); })) continue;
    double_click(at);
    if (hand.ask([find] { return item_detail_panel.is_open() && item_detail_panel.shown() == find(); })) return;
  }
  wait_steady(step, [find] { return item_detail_panel.is_open() && item_detail_panel.shown() == find(); });
}

Item* the_station() { return newest_item([](Item& i) { return i.as_train_station() != nullptr; }); }
Item* the_ride() { return newest_item([](Item& i) { return i.as_boat_ride() != nullptr; }); }
Item* the_theater() { return newest_item([](Item& i) { return i.as_animal_theater() != nullptr; }); }

// Drags a slider's thumb (a fare, a brush size) until it stands at `position`.
void set_slider(HScrollBar& bar, int position) {
  for (int tries = 0; tries < 6; ++tries) {
    Spot thumb;
    int target = 0;
    hand.wait("the slider", [&] {
      const int middle = (bar.thumb_start() + bar.thumb_end()) / 2;
      const int travel = std::max(1, bar.x2 - bar.x1 - bar.thumb_length);
      const int span = std::max(1, bar.maximum - bar.minimum);
      thumb = {middle, (bar.y1 + bar.y2) / 2};
      target = middle + (position - bar.value) * travel / span;
      return bar.visible != 0;
    });
    if (hand.ask([&] { return bar.value == position; })) return;
    hand.drag(thumb.x, thumb.y, target, thumb.y, SDL_BUTTON_LEFT, 6, 40);
  }
  hand.wait("the slider reaches its place", [&] { return bar.value == position; });
}

// Clicks the button until `done` holds, at most `tries` times.
void click_until(const char* step, const Button& b, int tries, std::function<bool()> done) {
  for (int i = 0; i < tries && !hand.ask(done); ++i) hand.click_button(step, b);
  hand.wait(step, done);
}

// The lesson's path strip, rows 80-87 from column 52 to 147, along one row
// of each band of path blocks: a run whose ends do not show at once goes in
// halves.
bool row_has_path(int x1, int x2, int row) {
  return hand.ask([=] {
    Zoo* zoo = zoo_view.current_zoo();
    for (int cx = x1; cx <= x2; ++cx)
      if (!zoo || zoo->cell(cx, row)->road_piece_id() == 0) return false;
    return true;
  });
}

void lay_path_run(int x1, int x2, int row) {
  if (row_has_path(x1, x2, row)) return;
  if (drag_cells(x1, row, x2, row, "a stretch of the path strip shows") || x2 - x1 < 4) return;
  lay_path_run(x1, (x1 + x2) / 2, row);
  lay_path_run((x1 + x2) / 2 + 1, x2, row);
}

// East along one band, back west along the other.
void lay_path_strip() {
  for (int x = 52; x <= 147; x += 32) lay_path_run(x, std::min(147, x + 31), 81);
  for (int x = 147; x >= 52; x -= 32) lay_path_run(std::max(52, x - 31), x, 85);
  hand.wait("the path covers the strip", [] { return tutorial_state.step() != 1; });
}

// The game minutes the bear may take to walk from its paddock into the theater.
constexpr double BEAR_WALK_MINUTES = 480.0;

// The station at (156, 82) in its first facing, and the three track pieces
// after it that close its loop with every curve within the track's limits.
constexpr int STATION_X = 156, STATION_Y = 82;
struct CellAt {
  int x, y;
};
constexpr CellAt TRACK_PIECES[] = {{152, 84}, {163, 82}, {166, 81}};

// The boat ride's pier at (136, 216) on the east side of the ring of track
// squares (8 cells) the lesson allows; its loop from the start square north
// of the pier round the ring to the end square south of it, leg by leg.
constexpr int RIDE_X = 136, RIDE_Y = 216;
struct TrackLeg {
  int x1, y1, x2, y2;
};
constexpr TrackLeg RING[] = {{136, 208, 136, 184}, {136, 176, 136, 152}, {128, 152, 104, 152}, {96, 152, 72, 152},
                             {64, 152, 40, 152},   {32, 152, 32, 176},   {32, 184, 32, 208},   {32, 216, 32, 240},
                             {32, 248, 32, 272},   {40, 272, 64, 272},   {72, 272, 96, 272},   {104, 272, 128, 272},
                             {136, 272, 136, 248}, {136, 240, 136, 224}};

bool leg_laid(int x1, int y1, int x2, int y2) {
  return hand.ask([=] {
    const ItemBoatRide* ride = the_ride() ? the_ride()->as_boat_ride() : nullptr;
    if (!ride) return false;
    for (int x = std::min(x1, x2); x <= std::max(x1, x2); x += 8)
      for (int y = std::min(y1, y2); y <= std::max(y1, y2); y += 8)
        if (!ride->piece_at(x, y)) return false;
    return true;
  });
}

// A straight leg of squares dragged from the middle of its first square to
// the middle of its last; one whose ends do not show at once goes in halves.
void lay_track_leg(int x1, int y1, int x2, int y2) {
  if (leg_laid(x1, y1, x2, y2)) return;
  if (drag_cells(x1 + 4, y1 + 4, x2 + 4, y2 + 4, "a leg of the ring shows")) return;
  const int squares = std::max(std::abs(x2 - x1), std::abs(y2 - y1)) / 8;
  if (squares < 1) return;
  const int half = squares / 2, sx = x2 > x1 ? 8 : x2 < x1 ? -8 : 0, sy = y2 > y1 ? 8 : y2 < y1 ? -8 : 0;
  lay_track_leg(x1, y1, x1 + sx * half, y1 + sy * half);
  lay_track_leg(x1 + sx * (half + 1), y1 + sy * (half + 1), x2, y2);
}

void lesson_five() {
  wait_steady("scenario 5 opens tutorial 5's window", [] {
    return game.scenario_number == 5 && zoo_view.current_zoo() && tutorial_panel.is_open() &&
           tutorial_state.tutorial_number() == 5;
  });
  lesson_started();
  page(5, 0, "Welcome to your last tutorial!");
  hand.click_button("the bottom bar's building button", bot_menu_bar.add_item_button);

  page(5, 1, "Visitors only walk on paths.");
  wait_steady("the building menu opens on its path tab", [] { return panel_still(add_item_visitor_panel); });
  Spot path;
  hand.wait("the first path tile", [&] {
    for (std::int32_t n = 1; n <= add_item_visitor_panel.row_count(); ++n)
      if (add_item_visitor_panel.row(n)->id != 0) return path = middle_of(*add_item_visitor_panel.row(n)), true;
    return false;
  });
  hand.click(path.x, path.y);
  hand.wait("the path tile starts laying paths", [] { return zoo_view.mode == ZOOVIEW_MODE_BUILD_ROAD; });
  // The wheel turned toward the player shows more of the zoo at once.
  hand.move_to(ZOO_X, ZOO_Y);
  hand.wheel(-16);
  lay_path_strip();

  page(5, 2, "Well done! The path tab");
  next_page("the path page offers Next");
  page(5, 3, "The first entry of the list");
  next_page("the remover page offers Next");

  page(5, 4, "Your zoo is closed for now.");
  hand.click_button("the open zoo button", bot_menu_bar.open_zoo_button);
  wait_steady("the opening question", [] { return panel_still(zoo_open_panel); });
  hand.click_button("the question's YES", zoo_open_panel.yes_button);

  page(5, 5, "The gates are open");
  hand.wait("the clock runs", [] { return app.running != 0; });
  hand.click_button("the bottom bar's visitor button", bot_menu_bar.visitor_button);

  page(5, 6, "Every visitor of the zoo is listed here.");
  Spot row;
  wait_steady("the first visitors come in", [&] {
    if (!panel_still(visitor_panel) || visitor_panel.rows.empty()) return false;
    const auto first = static_cast<std::size_t>(std::max(visitor_panel.list_bar.value, 0));
    if (first >= visitor_panel.rows.size() || !visitor_panel.rows[first]->button.is_visible()) return false;
    row = middle_of(visitor_panel.rows[first]->button);
    return true;
  });
  hand.click(row.x, row.y);

  page(5, 7, "This visitor's profile");
  for (const int shown : {VisitorPanel::ACTIVITY, VisitorPanel::COMPLAINTS}) {
    Spot turn;
    hand.wait("the visitor's page button", [&] {
      if (visitor_panel.page >= VisitorPanel::PAGE_COUNT) return false;
      const Button& b = visitor_panel.page_buttons[visitor_panel.page];
      turn = middle_of(b);
      return b.is_visible();
    });
    hand.click(turn.x, turn.y);
    if (shown == VisitorPanel::ACTIVITY)
      hand.wait("the page button turns to the activity log", [] { return visitor_panel.page == VisitorPanel::ACTIVITY; });
  }

  page(5, 8, "Complaints tell you what to improve.");
  hand.click_button("the visitor's list button", visitor_panel.list_button);

  page(5, 9, "Visitors love rides.");
  hand.click_button("the bottom bar's building button", bot_menu_bar.add_item_button);
  page(5, 10, "Rides, stalls and other large buildings");
  wait_steady("the building menu opens", [] { return panel_still(add_item_visitor_panel); });
  next_page("the tabs' page offers Next");

  page(5, 11, "Open the _LARGE_ tab");
  pick_building(88);
  click_cell(STATION_X, STATION_Y, "the station's place shows");
  wait_steady("the station stands", [] { return the_station() != nullptr && zoo_view.mode == ZOOVIEW_MODE_SELECT; });
  hand.wait("the station stands where it was put, in its first facing", [] {
    const Item* s = the_station();
    return s->x1 == STATION_X && s->z1 == STATION_Y && s->direction == 0;
  });
  open_item(the_station, "a double click on the station opens its details");

  page(5, 12, "The station needs a track.");
  hand.click_button("the add track button", item_detail_panel.buttons[ItemDetailPanel::ADD_TRACK]);
  hand.wait("add track starts laying track", [] { return zoo_view.mode == ZOOVIEW_MODE_ADD_TRAIN_TRACK; });
  click_cell(STATION_X + 2, STATION_Y + 1, "the station shows");
  for (const CellAt& piece : TRACK_PIECES) {
    int before = 0;
    hand.wait("the station's pieces", [&] { return before = the_station()->as_train_station()->piece_count(), true; });
    for (int tries = 0; tries < 3; ++tries) {
      click_cell(piece.x, piece.y, "the track piece's place shows");
      if (hand.ask([before] { return the_station()->as_train_station()->piece_count() > before; })) break;
    }
    hand.wait("a click lays a piece of track", [before] {
      return the_station()->as_train_station()->piece_count() > before;
    });
  }
  wait_steady("the last piece closes the line", [] {
    return lesson5_line_closed(*the_station()->as_train_station()) && zoo_view.mode == ZOOVIEW_MODE_SELECT;
  });
  next_page("the track page offers Next");

  page(5, 13, "Finish the track with the track tools");
  hand.click_button("the train list button", item_detail_panel.buttons[ItemDetailPanel::TRAIN_LIST]);

  page(5, 14, "Set up the line:");
  wait_steady("the line's set-up opens", [] { return panel_still(touring_facility_panel); });
  TouringFacilityPanel& touring = touring_facility_panel;
  const auto station = [] { return touring_facility_panel.station(); };
  click_until("the reverse button", touring.train_buttons[TouringFacilityPanel::TRAIN_REVERSE], 3,
              [station] { return station() && (station()->flags & ItemTrainStation::FLAG_REVERSE) != 0; });
  click_until("the fewer trains button", touring.train_buttons[TouringFacilityPanel::FEWER_TRAINS], 12,
              [station] { return station() && station()->car_count == train_track_settings.min_cars; });
  set_slider(touring.train_fare, 8);
  hand.wait("the fare reads 13.50", [station] { return station() && station()->admission == 13.5f; });
  hand.click_button("the open button", touring.train_buttons[TouringFacilityPanel::OPEN_LINE]);

  page(5, 15, "Now a boat ride.");
  pick_building(91);
  click_cell(RIDE_X, RIDE_Y, "the pier's place shows");
  wait_steady("the boat ride stands", [] { return the_ride() != nullptr && zoo_view.mode == ZOOVIEW_MODE_SELECT; });
  open_item(the_ride, "a double click on the boat ride opens its details");

  page(5, 16, "Lay the boat track");
  hand.click_button("the add boat track button", item_detail_panel.buttons[ItemDetailPanel::ADD_BOAT_TRACK]);
  hand.wait("add track starts laying channel", [] { return zoo_view.mode == ZOOVIEW_MODE_ADD_BOAT_TRACK; });
  hand.move_to(ZOO_X, ZOO_Y);
  hand.wheel(-8);
  for (const TrackLeg& leg : RING) lay_track_leg(leg.x1, leg.y1, leg.x2, leg.y2);
  wait_steady("the loop closes", [] { return the_ride()->as_boat_ride()->closed != 0; });
  hand.click_button("the boat list button", item_detail_panel.buttons[ItemDetailPanel::BOAT_LIST]);

  page(5, 17, "Set up the boat ride:");
  wait_steady("the ride's set-up opens", [] { return panel_still(touring_facility_panel); });
  const auto ride = [] { return touring_facility_panel.ride(); };
  click_until("the reverse button", touring.boat_buttons[TouringFacilityPanel::BOAT_REVERSE], 3,
              [ride] { return ride() && ride()->runs_backwards(); });
  click_until("the more small boats button", touring.boat_buttons[TouringFacilityPanel::MORE_SMALL], 12,
              [ride] { return ride() && ride()->small_boats >= 5; });
  click_until("the more large boats button", touring.boat_buttons[TouringFacilityPanel::MORE_LARGE], 12,
              [ride] { return ride() && ride()->big_boats >= 5; });
  set_slider(touring.boat_fare, 8);
  hand.wait("five and five boats at 8.50", [ride] {
    return ride() && ride()->small_boats == 5 && ride()->big_boats == 5 && ride()->admission == 8.5f;
  });
  hand.click_button("the open button", touring.boat_buttons[TouringFacilityPanel::OPEN_RIDE]);

  page(5, 18, "Animals can perform too.");
  pick_building(90);
  click_cell(100, 195, "the theater's place shows");
  page(5, 19, "Double-click the _bear_");
  for (int tries = 0; tries < 8 && !hand.ask([] { return panel_still(animal_panel); }); ++tries) {
    Unit* bear = nullptr;
    hand.wait("the bear", [&] {
      const DynArray& animals = zoo_view.current_zoo()->list(ZOO_LIST_ANIMALS);
      for (std::int32_t n = 1; n <= animals.count() && !bear; ++n)
        if (Unit* unit = unit_array.get(id_at(animals, n)); unit && unit->as_bear()) bear = unit;
      return bear != nullptr;
    });
    int bx = 0, by = 0;
    hand.wait("the bear's cell", [&] { return bx = bear->tile_x, by = bear->tile_z, true; });
    see_cell(bx, by, "the bear's paddock shows", true);
    hand.pause(400);
    Spot at;
    if (!hand.ask([&] {
          return picked_spot(bear->x, bear->z, bear->y + 20.0f, [bear](GameObject& o) { return o.as_unit() == bear; },
                             at);
        }))
      continue;
    double_click(at);
  }
  wait_steady("a double click on the bear opens its panel", [] { return panel_still(animal_panel); });
  hand.click_button("the send to theater button", animal_panel.theatre_button);

  page(5, 20, "Choose the theater in the list");
  Spot theater_row;
  wait_steady("the theater list", [&] {
    if (!animal_panel.theatre.is_open() || animal_panel.theatre.rows.empty()) return false;
    theater_row = middle_of(*animal_panel.theatre.rows.front());
    return animal_panel.theatre.rows.front()->is_visible();
  });
  hand.click(theater_row.x, theater_row.y);
  hand.click_button("the theater list's OK", animal_panel.theatre.ok_button);
  // The show window lists the animals inside as it opens, so the player
  // waits for the bear to walk in first (its walk is the game's, in game
  // minutes), and opens the window again should it list no one.
  const auto bear_listed = [] { return panel_still(animal_show_panel) && animal_show_panel.row_count > 0; };
  for (int tries = 0; tries < 4 && !hand.ask(bear_listed); ++tries) {
    if (hand.ask([] { return animal_show_panel.is_open(); }))
      hand.click_button("the show window's close button", animal_show_panel.close_button);
    hand.wait("the bear walks into the theater", [] {
      const Item* t = the_theater();
      return t && t->units_inside() > 0;
    }, game_minutes(BEAR_WALK_MINUTES, 20000));
    if (!hand.ask([] { return panel_still(item_detail_panel) && item_detail_panel.shown() == the_theater(); }))
      open_item(the_theater, "a double click on the theater opens its details");
    hand.click_button("the animal show button", item_detail_panel.buttons[ItemDetailPanel::ANIMAL_SHOW]);
    if (hand.within(300, bear_listed)) break;
    hand.ask([] {
      const Item* t = the_theater();
      std::fprintf(stderr, "the show window: open %d, rows %d; the theater's animals inside %d; its details open %d\n",
                   animal_show_panel.is_open(), animal_show_panel.row_count, t ? t->units_inside() : -1,
                   item_detail_panel.is_open());
      return true;
    });
  }
  wait_steady("the show list lists the bear", bear_listed);
  hand.click_button("the show list's bear", animal_show_panel.rows[0]);
  hand.wait("the bear is in the show", [] { return animal_show_panel.selected_animal() != nullptr; });
  next_page("the show page offers Next");

  page(5, 21, "The _report_ tells you");
  hand.click_button("the bottom bar's report button", bot_menu_bar.report_button);
  wait_steady("the report opens", [] { return panel_still(report_panel); });
  hand.click_button("the report's finance tab", report_panel.tab_buttons[ReportPanel::TAB_FINANCE]);
  hand.click_button("the career button", bot_menu_bar.career_button);

  page(5, 22, "The career panel shows your progress");
  hand.click_button("the skills button", career_panel.skills_switch);
  next_page("the career page offers Next");
  page(5, 23, "Your skills grow");
  next_page("the skills page offers Next");
  page(5, 24, "Congratulations");
  lesson_completed(5);
}

// ---- Lesson 2 ----

// The subspecies the adoption pages ask for.
constexpr std::int16_t GIRAFFE = 14, ELEPHANT = 12;

// Opens the exhibit panel on its fences from the bottom bar, as the pages
// lead: the bar's exhibit button, then the panel's Fence button.
void exhibit_fences() {
  if (!hand.ask([] { return panel_still(animal_enrichment_panel); })) {
    hand.click_button("the bottom bar's exhibit button", bot_menu_bar.enrichment_button);
    wait_steady("the exhibit panel opens", [] { return panel_still(animal_enrichment_panel); });
  }
  if (!hand.ask([] { return animal_enrichment_panel.pressed_category() == AnimalEnrichmentPanel::FENCE; }))
    hand.click_button("the Fence button",
                      animal_enrichment_panel.category_buttons[AnimalEnrichmentPanel::FENCE]);
  wait_steady("the Fence button is pressed", [] {
    return animal_enrichment_panel.pressed_category() == AnimalEnrichmentPanel::FENCE;
  });
}

// The fence door button, then clicks on the cells of the fence in turn
// until the page turns.
void place_fence_door(int step, std::initializer_list<CellAt> fence) {
  exhibit_fences();
  for (int round = 0; round < 3; ++round)
    for (const CellAt& cell : fence) {
      if (!hand.ask([] { return zoo_view.mode == ZOOVIEW_MODE_PLACE_ITEM; })) {
        hand.click_button("the fence door button", animal_enrichment_panel.door_button);
        hand.wait("the door button starts placing a door", [] { return zoo_view.mode == ZOOVIEW_MODE_PLACE_ITEM; });
      }
      click_cell(cell.x, cell.y, "the fence shows");
      hand.pause(300);
      if (hand.ask([=] { return tutorial_state.step() != step; })) return;
    }
  hand.wait("a door in the fence turns the page", [=] { return tutorial_state.step() != step; });
}

// A cell of the enclosure `area` that shows clear of the windows, tried
// from `skip` on: the middle cells of the enclosure first.
bool enclosure_cell(std::uint16_t area, int skip, Spot& at) {
  Zoo* zoo = zoo_view.current_zoo();
  if (!zoo || area == 0) return false;
  int skipped = 0;
  for (int y = 0; y < zoo->height; ++y)
    for (int x = 0; x < zoo->width; ++x) {
      if (zoo->cell(x, y)->area_id() != area) continue;
      // Away from the fence: all eight neighbours in the enclosure too.
      bool inner = true;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) inner = inner && zoo->in_map(x + dx, y + dy) &&
                                                 zoo->cell(x + dx, y + dy)->area_id() == area;
      if (inner && cell_spot(x, y, at, true) && skipped++ >= skip) return true;
    }
  return false;
}

int species_count(std::int16_t subspecies) {
  Zoo* zoo = zoo_view.current_zoo();
  int n = 0;
  for (std::int32_t i = 1; zoo && i <= zoo->animal_count(); ++i)
    if (UnitAnimal* a = zoo->animal(i))
      n += (subspecies == GIRAFFE ? a->as_giraffe() != nullptr : a->as_elephant() != nullptr) ? 1 : 0;
  return n;
}

// The adoption list's tile of the subspecies when it shows; null when not.
const AdoptionEntry* shown_tile(std::int16_t subspecies) {
  const AdoptConfirmPanel& list = adopt_animal_panel.confirm;
  const std::int32_t last = std::min<std::int32_t>(list.top_entry + AdoptConfirmPanel::VISIBLE - 1, list.count());
  for (std::int32_t n = std::max<std::int32_t>(list.top_entry, 1); n <= last; ++n)
    if (const AdoptionEntry* e = list.entry(n);
        e && model_species_res.record(e->record).subspecies == subspecies && e->is_visible())
      return e;
  return nullptr;
}

// Adopts animals of the subspecies into the enclosure `area`: for each
// sex its button, a double click on the animal's tile (the wheel over the
// list until it shows), then clicks inside the enclosure, one an animal.
void adopt(std::int16_t subspecies, int males, int females, std::uint16_t area) {
  if (!hand.ask([] { return panel_still(adopt_animal_panel); })) {
    hand.click_button("the bottom bar's adopt button", bot_menu_bar.adopt_button);
    wait_steady("the adopt panel opens with its list", [] {
      return panel_still(adopt_animal_panel) && adopt_animal_panel.confirm.is_open();
    });
  }
  AdoptConfirmPanel& list = adopt_animal_panel.confirm;
  for (const auto& [sex, wanted] : {std::pair{AdoptConfirmPanel::MALE, males}, std::pair{AdoptConfirmPanel::FEMALE, females}}) {
    hand.click_button("the sex button", sex == AdoptConfirmPanel::MALE ? list.male_button : list.female_button);
    wait_steady("the sex button is pressed", [sex = sex] { return adopt_animal_panel.confirm.is_open() && adopt_animal_panel.confirm.sex == sex; });
    for (int placed = 0; placed < wanted; ++placed) {
      int before = 0;
      hand.wait("the animals of the kind", [&] { return before = species_count(subspecies), true; });
      for (int tries = 0; tries < 6 && !hand.ask([&] { return species_count(subspecies) > before; }); ++tries) {
        if (!hand.ask([] { return zoo_view.mode == ZOOVIEW_MODE_PLACE_ANIMAL; })) {
          Spot tile, over_list;
          for (int turns = 0; turns < 30; ++turns) {
            bool up = false;
            const bool shown = hand.ask([&] {
              const AdoptionEntry* e = shown_tile(subspecies);
              if (e) tile = middle_of(*e);
              over_list = {(list.list_bar.x1 + AdoptConfirmPanel::X + 40) / 2, (list.list_bar.y1 + list.list_bar.y2) / 2};
              std::int32_t first = 0;
              for (std::int32_t n = 1; n <= list.count() && first == 0; ++n)
                if (model_species_res.record(list.entry(n)->record).subspecies == subspecies) first = n;
              up = first > 0 && first < list.top_entry;
              return e != nullptr;
            });
            if (shown) break;
            hand.move_to(over_list.x, over_list.y);
            hand.wheel(up ? 1 : -1);
            hand.pause(200);
          }
          hand.wait("the animal's tile shows clear of the tutorial window", [&] {
            return tile.x < tutorial_panel.x1 - 8 || tile.x > tutorial_panel.x2 + 8 || tile.y < tutorial_panel.y1 - 8 ||
                   tile.y > tutorial_panel.y2 + 8;
          });
          double_click(tile);
          hand.wait("a double click on the animal's tile starts placing it",
                    [] { return zoo_view.mode == ZOOVIEW_MODE_PLACE_ANIMAL; });
        }
        Spot inside;
        if (!hand.ask([&] { return enclosure_cell(area, tries * 3, inside); }))
          hand.give_up("the enclosure shows clear of the windows");
        hand.click(inside.x, inside.y);
        hand.pause(300);
      }
      hand.wait("a click inside the enclosure places the animal", [&] { return species_count(subspecies) > before; });
    }
  }
}

// Clicks the terrain editor's grid-on tick when the grid is off, then the grid button.
void terrain_grid(Button& grid) {
  if (!hand.ask([] { return panel_still(terrain_editor); })) {
    hand.click_button("the bottom bar's terrain button", bot_menu_bar.terrain_button);
    wait_steady("the terrain editor opens", [] { return panel_still(terrain_editor); });
  }
  if (hand.ask([] {
        return terrain_editor.grid_on_button.is_visible() && (zoo_view.view_options & ZooView::LAND_GRID) == 0;
      })) {
    hand.click_button("the grid-on tick", terrain_editor.grid_on_button);
    hand.wait("the tick shows the grid", [] { return (zoo_view.view_options & ZooView::LAND_GRID) != 0; });
  }
  hand.click_button("the grid button", grid);
  hand.wait("the grid button is pressed", [&grid] { return grid.pressed != 0; });
}

// The left button held on the cell for `ms`.
void hold_on_cell(int cx, int cy, int ms) {
  for (int tries = 0; tries < 6; ++tries) {
    const Spot at = see_cell(cx, cy, "the band shows", true);
    hand.move_to(at.x, at.y);
    hand.pause(250);
    if (!hand.ask([=] { return pointer_on_cell(cx, cy); })) continue;
    hand.hold_button(ms);
    return;
  }
  hand.give_up("the pointer rests on the band");
}

// A screen point where the program's picking finds the cell, near where its
// middle shows: on raised ground the middle may lie inside the slope.
bool picked_cell(int cx, int cy, Spot& at) {
  Zoo* zoo = zoo_view.current_zoo();
  if (!zoo || !zoo_view.view || !zoo->in_map(cx, cy)) return false;
  const float h = zoo->average_corner_z(cx, cy, cx, cy);
  std::int32_t sx = 0, sy = 0;
  if (!zoo_view.view->project({cx * 32.0f + 16.0f, cy * 32.0f + 16.0f, h}, sx, sy, nullptr)) return false;
  for (int r = 0; r <= 48; r += 4)
    for (int dy = -r; dy <= r; dy += 4)
      for (int dx = -r; dx <= r; dx += 4) {
        const int px = sx + dx, py = sy + dy;
        if (px < 20 || px > W - 20 || py < 70 || py > H - 110 || over_an_open_window(px, py)) continue;
        std::int16_t mx = 0, my = 0;
        if (zoo_view.mouse_to_cell(static_cast<std::int16_t>(px), static_cast<std::int16_t>(py), mx, my, true,
                                   nullptr) &&
            mx == cx && my == cy)
          return at = {px, py}, true;
      }
  return false;
}

// A press on one cell dragged slowly to another: the snap tool levels the
// ground it passes to the height where the press began. False when the two
// do not show at once.
bool level_drag(int x1, int y1, int x2, int y2) {
  Spot a, b;
  if (!hand.ask([&] { return picked_cell(x1, y1, a) && picked_cell(x2, y2, b); })) return false;
  hand.drag(a.x, a.y, b.x, b.y, SDL_BUTTON_LEFT, 12, 60);
  return true;
}

constexpr int BAND_Y1 = 110, BAND_Y2 = 115;

// A cell of the band the snap tool has brought up to the ridge's top.
bool on_ridge(int x, int y, float top) {
  Zoo* zoo = zoo_view.current_zoo();
  return zoo && zoo->in_map(x, y) && zoo->min_corner_z(x, y, x, y) >= top;
}

// The band as the game holds it, for a ridge that did not close the field:
// '#' a cell at the ridge's top, '/' a cell animals cannot walk, '.' others.
void print_band(float top) {
  hand.ask([=] {
    Zoo* zoo = zoo_view.current_zoo();
    for (int y = BAND_Y1 - 2; y <= BAND_Y2 + 2; ++y) {
      std::string line;
      for (int x = 80; x <= 114; ++x)
        line += on_ridge(x, y, top) ? '#' : !zoo->cell(x, y)->has(CELL_ANIMAL) ? '/' : '.';
      std::fprintf(stderr, "%3d %s\n", y, line.c_str());
    }
    return true;
  });
}

// The farthest column from `from` towards `to` the ridge reaches without a
// gap, and a row of the band where it stands there.
std::pair<int, int> ridge_end(int from, int to, int row, float top) {
  std::pair<int, int> end{from, row};
  for (int x = from;; x += to > from ? 1 : -1) {
    int found = -1;
    for (int d = 0; d <= 1 && found < 0; ++d)  // touching the last column's ridge cell
      for (const int y : {end.second - d, end.second + d})
        if (y >= BAND_Y1 && y <= BAND_Y2 && on_ridge(x, y, top)) {
          found = y;
          break;
        }
    if (found < 0) return end;
    end = {x, found};
    if (x == to) return end;
  }
}

// One stretch from the ridge's end to a low cell of the band beyond it, the
// nearest that shows in the ridge's row or the rows beside it.
bool ridge_stretch(std::pair<int, int> end, int to, int dir) {
  // Pressed on the end, or the ridge's cell behind it when the end does not show.
  for (const int back : {0, 1})
    for (const int length : {5, 3, 2, 1})
      for (int d = 0; d <= 3; ++d)
        for (const int y : {end.second - d, end.second + d}) {
          const int x = dir > 0 ? std::min(end.first + length, to) : std::max(end.first - length, to);
          if (y >= BAND_Y1 && y <= BAND_Y2 && level_drag(end.first - back * dir, end.second, x, y)) return true;
        }
  return false;
}

// The ridge levelled from the hill at column `from` towards column `to`:
// each stretch is pressed on the ridge's end, where its top shows, and
// dragged to a low cell of the band beyond it that the picking finds, in
// the row the ridge runs or the nearest one when the ridge hides it.
void level_ridge(int from, int to, int row, float top, int step) {
  const int dir = to > from ? 1 : -1;
  // Near the fences the brush meets locked corners and the ridge stops growing.
  for (int stalls = 0; stalls < 3 && !hand.ask([=] { return tutorial_state.step() != step; });) {
    std::pair<int, int> end;
    hand.ask([&] { return end = ridge_end(from, to, row, top), true; });
    if (end.first == to) return;
    bool moved = false;
    // Centred on the ridge's end, then a little ahead of it when the ridge hides the band beyond.
    for (const int ahead : {0, 3}) {
      const int cx = dir > 0 ? std::min(end.first + ahead, to) : std::max(end.first - ahead, to);
      see_cell(cx, end.second, "the ridge's end shows");
      if ((moved = ridge_stretch(end, to, dir))) break;
    }
    if (!moved) std::fprintf(stderr, "the ridge ends at cell %d,%d\n", end.first, end.second);
    std::pair<int, int> after;
    hand.ask([&] { return after = ridge_end(from, to, row, top), true; });
    stalls = after.first == end.first ? stalls + 1 : 0;
    if (!moved) hand.give_up("the ridge's next stretch shows");
  }
}

// The ground the lesson leaves free for the ridge: the band from the
// field's side (north) to the zoo's.
constexpr int FREE_X1 = 83, FREE_X2 = 111, FREE_Y1 = 109, FREE_Y2 = 116;

// A way animals can still walk across the free ground from its north row to
// its south one: the cell where it crosses `row`, the ridge's. False when
// the ridge closes the band.
bool band_gap(int row, std::pair<int, int>& gap) {
  Zoo* zoo = zoo_view.current_zoo();
  if (!zoo) return false;
  const auto walkable = [zoo](int x, int y) { return zoo->cell(x, y)->has(CELL_ANIMAL); };
  std::map<std::pair<int, int>, std::pair<int, int>> came_from;
  std::vector<std::pair<int, int>> queue;
  for (int x = FREE_X1; x <= FREE_X2; ++x)
    if (walkable(x, FREE_Y1)) queue.push_back({x, FREE_Y1}), came_from[{x, FREE_Y1}] = {x, FREE_Y1};
  for (std::size_t i = 0; i < queue.size(); ++i) {
    const auto [x, y] = queue[i];
    if (y == FREE_Y2) {
      // Back along the way to where it crosses the ridge's row.
      std::pair<int, int> at{x, y};
      while (at.second != row && came_from[at] != at) at = came_from[at];
      gap = at;
      return true;
    }
    for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}}) {
      const std::pair<int, int> next{x + dx, y + dy};
      if (next.first < FREE_X1 || next.first > FREE_X2 || next.second < FREE_Y1 || next.second > FREE_Y2 ||
          came_from.count(next) || !walkable(next.first, next.second))
        continue;
      came_from[next] = {x, y};
      queue.push_back(next);
    }
  }
  return false;
}

// What the planned stretches left open, closed as a player does who looks
// at where animals could still walk through: the snap tool pressed on the
// ridge beside the gap and dragged across it.
void close_band_gaps(int row, float top, int step) {
  for (int tries = 0; tries < 12 && !hand.ask([=] { return tutorial_state.step() != step; }); ++tries) {
    std::pair<int, int> gap, ridge{-1, -1};
    bool open = false;
    hand.ask([&] {
      if (!(open = band_gap(row, gap))) return true;
      for (int d = 1; d <= 8 && ridge.first < 0; ++d)
        for (const int x : {gap.first - d, gap.first + d})
          for (int y = gap.second - 1; y <= gap.second + 1 && ridge.first < 0; ++y)
            if (x >= FREE_X1 && x <= FREE_X2 && on_ridge(x, y, top)) ridge = {x, y};
      return true;
    });
    // Closed as the picking sees it: the game's own enclosure comes with its next look at the ground.
    if (!open) {
      hand.within(300, [=] { return tutorial_state.step() != step; });
      continue;
    }
    if (ridge.first < 0) break;
    std::fprintf(stderr, "the band is open at cell %d,%d: levelled from the ridge at %d,%d\n", gap.first, gap.second,
                 ridge.first, ridge.second);
    see_cell(gap.first, gap.second, "the gap in the ridge shows");
    const int dir = gap.first > ridge.first ? 1 : -1;
    const int beyond = std::clamp(gap.first + dir, FREE_X1, FREE_X2);
    if (!level_drag(ridge.first, ridge.second, beyond, gap.second))
      level_drag(ridge.first, ridge.second, gap.first, gap.second);
  }
}

std::uint16_t area_at(int x, int y) {
  std::uint16_t area = 0;
  hand.wait("the cell's enclosure", [&] {
    Zoo* zoo = zoo_view.current_zoo();
    area = zoo && zoo->in_map(x, y) ? zoo->cell(x, y)->area_id() : 0;
    return true;
  });
  return area;
}

// The lesson's cash at its start, for the share the ridge costs.
float lesson_two_cash = 1.0f;

float player_cash() {
  const Group* player = group_array.get(1);
  return player ? player->cash() : 0.0f;
}

// Page 8's ridge: a hill raised well above the animals' slope limit, then
// the snap tool dragged from its top along the band in stretches, each from
// the ridge's end as the game shows it.
void lesson_two() {
  wait_steady("scenario 2 opens tutorial 2's window", [] {
    return game.scenario_number == 2 && zoo_view.current_zoo() && tutorial_panel.is_open() &&
           tutorial_state.tutorial_number() == 2;
  });
  hand.ask([] { return lesson_two_cash = player_cash(), true; });
  lesson_started();
  page(2, 0, "Animals live in exhibits");
  exhibit_fences();

  page(2, 1, "The blue row on the ground");
  Spot tile;
  wait_steady("the first fence of the list", [&] {
    const CatalogueRow* first = animal_enrichment_panel.tile(1);
    if (!first || !first->is_visible()) return false;
    tile = middle_of(*first);
    return true;
  });
  hand.click(tile.x, tile.y);
  hand.wait("the fence starts a fence line", [] { return zoo_view.mode == ZOOVIEW_MODE_ITEM_LINE; });
  for (int tries = 0; tries < 3 && !hand.ask([] { return tutorial_state.step() != 1; }); ++tries)
    if (!drag_cells(41, 111, 48, 111, "the blue row shows")) hand.pause(500);
  hand.wait("the fence closes the enclosure", [] { return tutorial_state.step() != 1; });

  page(2, 2, "Keepers need a way in.");
  place_fence_door(2, {{44, 111}, {45, 111}, {43, 111}, {46, 111}});

  page(2, 3, "Now the animals.");
  adopt(GIRAFFE, 1, 2, area_at(45, 115));

  page(2, 4, "The ground itself can close");
  terrain_grid(terrain_editor.grid_view_buttons[0]);

  page(2, 5, "Press the _height_ tool");
  hand.click_button("the height tool", terrain_editor.height_button);
  if (!hand.ask([] { return tutorial_state.step() != 5; })) {
    Spot brush;
    wait_steady("the brush list's entry", [&] {
      const Button* e = terrain_editor.entry(std::max<std::int32_t>(terrain_editor.selected_entry, 1));
      if (!e || !e->is_visible()) return false;
      brush = middle_of(*e);
      return true;
    });
    hand.click(brush.x, brush.y);
  }

  page(2, 6, "The blue band is the open side");
  // The ridge's two pages cost what the page says: less than a tenth of the cash.
  float cash_before_ridge = 0.0f;
  hand.ask([&] { return cash_before_ridge = player_cash(), true; });
  // A hill raised in the band's middle, for the snap tool's ridge: the brush
  // works while the button is held, so it is held until the hill stands
  // well above the steepest slope animals climb.
  hand.pause(1500);  // the camera's glide to the band
  // With the brushes the page names, the hill is narrow and steep-sided, its
  // top flat for the snap tool's press: a soft edge leaves gentle slopes
  // beside the ridge that animals climb onto its top, and on the smallest
  // brush's hill the snap tool's press found no flat top.
  set_slider(terrain_editor.size_slider, 2);
  set_slider(terrain_editor.falloff_slider, 0);
  for (int holds = 0; holds < 8 && hand.ask([] { return zoo_view.current_zoo()->corner(97, 112)->z < 80.0f; });
       ++holds)
    hold_on_cell(97, 112, 250);
  next_page("the band's page offers Next");

  page(2, 7, "Press the _snap_ tool");
  hand.click_button("the snap tool", terrain_editor.snap_button);
  hand.wait("the snap tool levels", [] { return zoo_view.mode == ZOOVIEW_MODE_TERRAIN_LEVEL; });
  // A small brush, as the page says: two cells across, it levels up to the fences' own cells.
  set_slider(terrain_editor.size_slider, 2);
  // A fully levelled cell stands well above the band's ground.
  float top = 0.0f;
  hand.ask([&] { return top = zoo_view.current_zoo()->average_corner_z(85, 112, 85, 112) + 55.0f, true; });
  // The view drawn back until the whole band shows at once: the arrow keys
  // scroll by the frames' time, which on a busy machine hops the view over
  // what it looks for, while the wheel zooms by its notches alone.
  hand.move_to(ZOO_X, ZOO_Y);
  hand.wheel(-8);
  hand.pause(600);
  level_ridge(97, 83, 112, top, 7);
  level_ridge(97, 111, 112, top, 7);
  // The smallest brush takes the ridge closer to the fences' locked corners.
  if (!hand.ask([] { return tutorial_state.step() != 7; })) {
    set_slider(terrain_editor.size_slider, 1);
    level_ridge(97, 83, 112, top, 7);
    level_ridge(97, 111, 112, top, 7);
  }
  close_band_gaps(112, top, 7);
  if (!hand.ask([] { return tutorial_state.step() != 7; })) print_band(top);
  hand.wait("the ridge closes the field", [] { return tutorial_state.step() != 7; });
  hand.ask([&] {
    const float spent = cash_before_ridge - player_cash(), share = spent / lesson_two_cash;
    std::printf("the ridge's pages cost %.0f, %.1f %% of the lesson's cash\n", spent, 100.0f * share);
    expect(share < 0.1f, "the ridge costs less than a tenth of the cash, as its page says", 0);
    return true;
  });

  page(2, 8, "The new exhibit needs a door");
  place_fence_door(8, {{114, 101}, {114, 102}, {114, 100}, {114, 103}});

  page(2, 9, "Keepers cannot climb");
  terrain_grid(terrain_editor.grid_view_buttons[2]);
  next_page("the people grid's page offers Next");

  page(2, 10, "The ground behind the new door");
  next_page("the door step's page offers Next");

  page(2, 11, "A good exhibit can be saved");
  hand.click_button("the system menu button", bot_menu_bar.system_menu_button);
  wait_steady("the system menu opens", [] { return panel_still(option_menu); });
  hand.click_button("the system menu's Save exhibit", option_menu.save_exhibit_button);
  Spot design;
  wait_steady("the exhibit designs list their new entry", [&] {
    const Button* row = save_load_exhibit_panel.is_open() ? save_load_exhibit_panel.row(1) : nullptr;
    if (!row || !row->is_visible()) return false;
    design = middle_of(*row);
    return true;
  });
  double_click(design);
  hand.wait("a double click on the entry asks for an exhibit", [] { return zoo_view.mode == ZOOVIEW_MODE_PICK_EXHIBIT; });
  Spot exhibit;
  // The area is read on the player's side: a test runs on the game's thread.
  const std::uint16_t second_area = area_at(103, 94);
  if (!hand.ask([&] { return enclosure_cell(second_area, 0, exhibit); })) see_cell(103, 94, "the exhibit shows", true);
  if (!hand.ask([&] { return enclosure_cell(second_area, 0, exhibit); }))
    hand.give_up("the exhibit shows");
  hand.click(exhibit.x, exhibit.y);
  Spot field;
  wait_steady("a click on the exhibit asks for the design's name", [&] {
    field = {(input_box.x1 + input_box.x2) / 2, (input_box.y1 + input_box.y2) / 2};
    return input_box.is_open();
  });
  hand.move_to(field.x, field.y);
  for (const auto& k : {std::pair{SDL_SCANCODE_P, SDLK_p}, std::pair{SDL_SCANCODE_E, SDLK_e},
                        std::pair{SDL_SCANCODE_N, SDLK_n}})
    hand.key(k.first, k.second, 70);
  hand.key(SDL_SCANCODE_RETURN, SDLK_RETURN);

  page(2, 12, "The second exhibit is waiting");
  if (hand.ask([] { return save_load_exhibit_panel.is_open(); }))
    hand.click_button("the designs' close button", save_load_exhibit_panel.close_button);
  adopt(ELEPHANT, 1, 1, area_at(103, 94));

  page(2, 13, "The terrain editor can also reshape");
  next_page("the reshaping page offers Next");
  page(2, 14, "Try the other brushes");
  next_page("the brushes' page offers Next");
  page(2, 15, "Well done! Your two exhibits");
  lesson_completed(2);
}

// ---- The career around the lessons ----

// A returning player's session: the main menu's Load, the automatic save
// the game wrote as the tutorial began in the session before, and from its
// zoo the system menu's career entry, which shows the campaign map with the
// career so far; the tutorial starts afresh from its node.
void resume_career(int number) {
  wait_steady("the main menu opens", [] { return panel_still(main_menu); });
  hand.click_button("the main menu's Load", main_menu.buttons[MainMenu::LOAD_GAME]);
  Spot row;
  wait_steady("the load screen lists the automatic save of the tutorial begun", [&] {
    const Button* r = panel_still(save_load_panel) ? career_screens::autosave_row(number) : nullptr;
    if (r) row = middle_of(*r);
    return r != nullptr;
  });
  hand.click(row.x, row.y);
  hand.wait("a click chooses the save",
            [number] { return save_load_panel.selected_save() == career_screens::autosave_of(number); });
  hand.click_button("the load screen's OK", save_load_panel.ok_button);
  wait_steady("the save's zoo loads, without its tutorial", [number] {
    return game.scenario_number == number && zoo_view.current_zoo() && !main_menu.is_open() &&
           bot_menu_bar.is_open() && tutorial_state.tutorial_number() == 0;
  });
  hand.key(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE);
  wait_steady("Escape opens the system menu", [] { return panel_still(option_menu); });
  hand.click_button("the system menu's career entry", option_menu.career_button);
  wait_steady("the career entry asks first", [] { return popup_box.is_open(); });
  hand.click_button("going on without saving", popup_box.alt_button);
  wait_steady("the map shows the tutorials passed and this one open", [number] {
    return scenario_panel.page == ScenarioPanel::PATH && panel_still(scenario_path_panel) &&
           career_screens::map_opens_next(static_cast<std::int16_t>(number - 1));
  });
  start_from_map(number);
}

bool win_shown() {
  return game.result == 1 && scenario_panel.is_open() && scenario_panel.page == ScenarioPanel::SPLASH;
}

// The goals met once the tutorial is over: at once when the lesson built
// them, else by the game running on at the fastest speed a player picks.
void tutorial_won() {
  Spot fastest;
  bool won = false;
  hand.wait("the fastest speed light", [&] {
    fastest = middle_of(bot_menu_bar.speed_lights[3]);
    won = win_shown();
    return won || bot_menu_bar.speed_lights[3].is_visible();
  });
  if (!won) {
    hand.click(fastest.x, fastest.y);
    hand.wait("the fastest speed light runs the game fast",
              [] { return (app.in_fast_run() && app.game_speed == 4.0f) || game.result == 1; });
  }
  hand.wait("the goals met show the win's splash", [] { return game.result == 1 && scenario_panel.is_open(); },
            game_minutes(Calendar::MONTH_MINUTES / 2, 20000));
}

// A click on the splash, then each form's next button and each question's
// No, up to the campaign map.
void result_forms() {
  // The splash goes on to the forms by a click (one on the speed light as the win came counts too).
  if (hand.ask(win_shown)) hand.click(W / 2, H / 2);
  wait_steady("a click on the splash shows the goals' form",
              [] { return scenario_panel.page == ScenarioPanel::GOALS && panel_still(scenario_panel.result_forms[0]); });
  // The page, and a question's notice, the player is at.
  const auto at = [] {
    const CarryOverPanel* q = scenario_panel.question_of(scenario_panel.page);
    return scenario_panel.page * 100 + (q ? q->notice_index + 1 : 0);
  };
  for (int pages = 0; pages < 20; ++pages) {
    Spot next;
    bool on_map = false;
    int before = 0;
    wait_steady("the next form or question, or the map", [&] {
      on_map = scenario_panel.page == ScenarioPanel::PATH && panel_still(scenario_path_panel);
      const Button* b = career_screens::leading_on();
      if (b) next = middle_of(*b);
      before = at();
      return on_map || b != nullptr;
    });
    if (on_map) return;
    hand.click(next.x, next.y);
    hand.wait("the button leads on", [&] { return at() != before; });
  }
  hand.wait("the forms lead to the map", [] { return false; });
}

// The map after tutorial 1, as the player sees it: tutorial 1's node passed
// (gold, its flag flying), tutorial 2's open (green), tutorial 3's locked
// (grey). The frame is kept as CAREERMAP1.PPM.
void map_picture() {
  struct Look {
    std::int16_t node;
    int x, y;  // in the node's picture
    std::uint32_t colour;
    const char* what;
  };
  static constexpr Look LOOKS[] = {{1, 7, 16, 0xE0B040, "tutorial 1's node shows passed"},
                                   {1, 27, 4, 0xFFFFFF, "tutorial 1's node flies its flag"},
                                   {2, 9, 16, 0x40D040, "tutorial 2's node shows open"},
                                   {3, 23, 16, 0x808080, "tutorial 3's node shows locked"}};
  hand.wait("the map's picture", [] {
    Frame f;
    if (!read_back(f)) return true;
    dump(f, "CAREERMAP", 1);
    for (const Look& look : LOOKS) {
      const ScenarioPathPanel::Cell node = ScenarioPathPanel::node_point(look.node);
      const std::uint32_t got = f.at(node.x + look.x, node.y + look.y);
      expect(near_colour(got, look.colour), look.what, got);
    }
    return true;
  });
}

// The map the win leads to: the tutorial passed and the next node open;
// after the last tutorial the figure walks on to the campaign's
// introduction, read page by page.
void map_after(int number) {
  wait_steady("the map shows the tutorial passed and the next node open", [number] {
    return scenario_panel.page == ScenarioPanel::PATH && panel_still(scenario_path_panel) &&
           career_screens::map_opens_next(static_cast<std::int16_t>(number)) && !scenario_path_panel.walking;
  });
  if (number == 1) map_picture();
  if (number != 5) return;
  CareerIntroPanel& intro = scenario_path_panel.introduction;
  wait_steady("the figure's walk ends at the campaign's introduction", [&] { return panel_still(intro); });
  for (int page = 0; page < CareerIntroPanel::LAST_PAGE; ++page) {
    hand.click_button("the introduction's next button", intro.next_button);
    hand.wait("the introduction turns its page", [&, page] { return intro.page == page + 1; });
  }
  hand.click_button("the introduction's last button", intro.finish_button);
  wait_steady("the introduction closes", [&] { return !intro.is_open(); });
}

// The scenario's node walks the figure there and opens its preview; the
// tick starts it behind the starting screen, and the game saves it.
void start_from_map(int number) {
  Spot node;
  hand.wait("the scenario's node", [&] {
    const ScenarioPathPanel::Cell c = ScenarioPathPanel::node_point(static_cast<std::int16_t>(number));
    node = {c.x + ScenarioPathPanel::CELL / 2, c.y + ScenarioPathPanel::CELL / 2};
    return !scenario_path_panel.walking;
  });
  hand.click(node.x, node.y);
  wait_steady("the node opens the scenario's preview", [number] {
    return panel_still(scenario_path_panel.preview) && scenario_path_panel.selected == number &&
           !scenario_path_panel.walking;
  });
  hand.click_button("the scenario screen's tick", scenario_panel.tick_button);
  wait_steady("the scenario begins and the game saves it", [number] {
    return game.scenario_number == number && zoo_view.current_zoo() && !scenario_panel.is_open() &&
           loading_screen.phase == 0 && career_screens::autosave_of(static_cast<std::int16_t>(number)) != nullptr;
  });
  // The land grid tutorial 2 switches on belongs to the game it was switched on in.
  hand.ask([] {
    expect((zoo_view.view_options & ZooView::LAND_GRID) == 0, "the new scenario starts with the land grid off");
    return true;
  });
}

// The session ends as a player ends it: the system menu's quit entry and
// its question's answer that leaves without saving.
void quit_from_system_menu() {
  hand.key(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE);
  wait_steady("Escape opens the system menu", [] { return panel_still(option_menu); });
  hand.click_button("the system menu's quit entry", option_menu.quit_button);
  Spot answer;
  wait_steady("quitting asks first", [&] {
    const Button& b = popup_box.alt_button.is_visible() ? popup_box.alt_button : popup_box.ok_button;
    answer = middle_of(b);
    return popup_box.is_open() && b.is_visible();
  });
  hand.expect_end();
  hand.click(answer.x, answer.y);
  hand.wait("the answer ends the program", [] { return false; });
}

class Checker : public ForwardingView {
 public:
  using ForwardingView::ForwardingView;

  void render() override {
    inner.render();
    ++frames;
    if (frames == 1) pin_gl_driver_libraries();
    hand.on_frame();
    // With "dump", the frame a failed step ended on.
    if (hand.stopped() && frames_after_end == 0) diagnose();
    if (dump_frames && hand.stopped() && frames_after_end == 0)
      if (Frame f; read_back(f)) dump(f, "TUTFAIL", 1);
    // The player ends the program through the system menu; a failed step ends it here.
    if (hand.stopped() && ++frames_after_end == 4) request_quit();
  }

  // The player stops before SDL shuts down.
  void ended() override { hand.end(); }

  int frames = 0;

 private:
  int frames_after_end = 0;

  // What the game shows at a failure, for the person reading the log.
  static void diagnose() {
    std::fprintf(stderr,
                 "  scenario %d result %d, tutorial %d page %d, scenario screen %d page %d, main menu %d, "
                 "loading phase %d, speed %.0f running %d, mode %d, mouse (%d, %d)\n",
                 game.scenario_number, game.result, tutorial_state.tutorial_number(), tutorial_state.step(),
                 scenario_panel.is_open(), scenario_panel.page, main_menu.is_open(), loading_screen.phase,
                 app.game_speed, app.running, zoo_view.mode, input.mouse_x, input.mouse_y);
    // Where the animals stand (enclosure 0 is the public land): a goal on
    // exhibits or animals that does not come shows here.
    Zoo* z = zoo_view.current_zoo();
    if (!z) return;
    std::fprintf(stderr, "  animals (enclosure):");
    const DynArray& animals = z->list(ZOO_LIST_ANIMALS);
    for (std::int32_t n = 1; n <= animals.count(); ++n)
      if (const Unit* u = unit_array.get(id_at(animals, n)))
        std::fprintf(stderr, " %d at (%d, %d) (%d)", u->id, u->tile_x, u->tile_z,
                     z->cell(u->tile_x, u->tile_z)->area_id());
    std::fprintf(stderr, "\n");
  }
};

}  // namespace

int main(int argc, char** argv) {
  platform::hold_quit_signals();
  register_game_hooks();
  Checker checker(zoo_view_hooks());
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "dump") dump_frames = true;
    if (argument.size() == 1 && argument[0] >= '1' && argument[0] <= '5') part = argument[0] - '0';
  }
  CeilingGuard ceiling([] { return hand.waiting_on(); });
  std::thread player(play);
  int result = run_checked(checker, 8);
  hand.end();
  player.join();
  ceiling.program_ended();
  if (!script_done) {
    std::fprintf(stderr, "FAIL: the player did not reach the path's end\n");
    result = 1;
  }
  return result;
}
