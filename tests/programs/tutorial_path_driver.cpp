// The newcomer's tutorials in the real program, under SDL offscreen, played
// by a person's mouse and keys through SDL's event queue (tests/programs/
// player_hand.h): the main menu's New, the character creation, the campaign
// map and scenario 1's node start tutorial 1, whose every page is passed by
// the action its text asks, up to Complete. Each page is checked as the
// player sees it: its number, the start of its text and the window's gold
// frame read back. A step that does not come fails with its name. Each
// lesson's seconds are printed. Ends with 0 when every check holds; with the
// argument "dump" it also writes each page's frame as TUTPATH<n>.PPM.
#include <SDL.h>

#include <cstdio>
#include <string>
#include <thread>

#include "engine/app/app.h"
#include "engine/app/zoo_view_hooks.h"
#include "game/flow/game.h"
#include "game/flow/game_start.h"
#include "game/flow/scenario_res.h"
#include "game/flow/tutorial_state.h"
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

void play() {
  try {
    career_to_tutorial_one();
    lesson_one();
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
    const std::uint32_t edge = f.at(tutorial_panel.x1, tutorial_panel.y1 + 40);
    expect(near_colour(edge, FRAME_GOLD), "the tutorial window shows its page in its gold frame", edge);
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

class Checker : public ForwardingView {
 public:
  using ForwardingView::ForwardingView;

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
