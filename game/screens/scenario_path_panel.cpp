/*
 * Sets up, opens, draws and closes the campaign map. Opening puts the figure on the running
 * scenario, swaps in the map's own shadow level and builds one button per scenario. A button's id
 * is its node's state, worked out from the profile's results and the links of passed scenarios;
 * both the drawing and the click handling go by it. Each tick moves a walking figure through
 * walk(), and each frame paints the card, the map, the nodes, the figure and then the member
 * windows. The predecessor table is built at the first opening and kept until release, because
 * walks back need it.
 */
#include "game/screens/scenario_path_panel.h"

#include <algorithm>
#include <cstdio>

#include "engine/app/app.h"
#include "engine/app/config.h"
#include "engine/app/input.h"
#include "engine/core/util.h"
#include "engine/render/screen_layout.h"
#include "engine/render/texture_manager.h"
#include "engine/render/view3d.h"
#include "engine/ui/font2d.h"
#include "engine/ui/help_text.h"
#include "engine/ui/interface_layouts.h"
#include "engine/ui/text_tables.h"
#include "engine/ui/view2d.h"
#include "game/flow/game.h"
#include "game/flow/player_profile.h"
#include "game/flow/scenario_res.h"
#include "game/screens/kit/list_bars.h"

ScenarioPathPanel scenario_path_panel;

namespace {

constexpr Color PATH_WHITE{255, 255, 255, 255}, PATH_LABEL{232, 216, 78, 255};
constexpr std::int32_t POWER_WIDTH = 69, POWER_HEIGHT = 11;
// Map cells stay within this many cells of the origin, however far a script puts them.
constexpr std::int32_t CELL_LIMIT = 100;

// Placement by screen mode: 0 for 800 x 600, 1 for 1024 x 768.
struct PathPlaces {
  std::int16_t width, height;
  std::int16_t origin_x, origin_y;  // the map's cell (0, 0)
  std::int16_t map_x, map_y;        // the picture "path"
  std::int16_t view_x, view_y, view_w, view_h;
  std::int16_t card_dy;  // the career card's rows sit this much lower on the larger screen
};
constexpr PathPlaces PATH_PLACES[2] = {{800, 600, 32, 72, 184, 64, 600, 80, 200, 455, 0},
                                       {1024, 768, 144, 156, 296, 148, 700, 90, 324, 590, 4}};

// Any mode other than 1 falls back to the 800 x 600 row.
const PathPlaces& path_places() { return PATH_PLACES[screen_layout.mode() == 1 ? 1 : 0]; }

// A career card row's y on this screen, from its y on 800 x 600.
std::int32_t card_y(std::int32_t y) { return y + path_places().card_dy; }

// NODE_NEW never gets here, since draw_node animates it first; a state outside the cases shows as
// locked.
const char* node_picture(std::int32_t state) {
  switch (state) {
    case ScenarioPathPanel::NODE_PASSED_MAIN:
      return "passMain";
    case ScenarioPathPanel::NODE_PASSED_ALL:
      return "passAll";
    case ScenarioPathPanel::NODE_FAILED:
      return "fail";
    default:
      return "locked";
  }
}

// Scenario numbers start at 1; 0 stands for no scenario and is refused here.
bool valid_number(std::int32_t n) { return n >= 1 && n <= scenario_res.count(); }

}  // namespace

// The direction turns before the step is added, which keeps the frame within 1 to 3: at 3 it
// becomes -1 and the next frame is 2, at 1 it becomes 1 and the next is 2 again. A long gap still
// gives a single step, and the unsigned difference survives a wrap of the clock.
std::uint8_t PingPongFrame::step(std::uint32_t now, std::uint32_t period) {
  if (now - last_ms <= period) return frame;
  last_ms = now;
  if (frame >= 3) direction = -1;
  if (frame <= 1) direction = 1;
  frame = static_cast<std::uint8_t>(frame + direction);
  return frame;
}

// ---- start-up and release ----

int ScenarioPathPanel::init_derived() {
  const PathPlaces& p = path_places();
  x1 = y1 = 0;
  width = p.width;
  height = p.height;
  x2 = static_cast<std::int16_t>(width - 1);
  y2 = static_cast<std::int16_t>(height - 1);
  slide_mode = 0;
  layout = &layout_scenpath;
  // Buttons carry positions of the screen mode they were made in; show() creates them anew from
  // the places now in force.
  release_node_buttons();
  // The results are joined with &=, so every member is initialised even after one has failed, and
  // a single 0 makes the whole result 0.
  int ok = portrait.init_at(p.view_x, p.view_y, p.view_w, p.view_h);
  // No place yet: their own operations place them when they open.
  for (Panel* member :
       {static_cast<Panel*>(&preview), static_cast<Panel*>(&introduction), static_cast<Panel*>(&legend)})
    ok &= member->init(-1, -1, 0, 0, 0, 1, 0, 0, 1, 0);
  return ok;
}

int ScenarioPathPanel::deinit_derived() {
  portrait.release_scene();
  legend.deinit();
  introduction.deinit();
  preview.deinit();
  portrait.deinit();
  release_node_buttons();
  // An empty table is what makes the next show() build it again.
  predecessors.clear();
  predecessor_count = 0;
  return 1;
}

void ScenarioPathPanel::release_node_buttons() {
  // Each button is released explicitly before clearing the vector destroys it.
  for (const std::unique_ptr<Button>& b : node_buttons) b->release();
  node_buttons.clear();
}

// ---- opening and closing ----

void ScenarioPathPanel::show() {
  // Forgets the last walk; place_walker then sets `at` again when a scenario is running.
  at = from = to = 0;
  place_walker();
  // Read before Panel::show so that it tells a first opening from a repeated one. Read afterwards,
  // it could let the map's own level overwrite the saved one.
  const bool was_open = is_open();
  Panel::show();
  // With no scenario running the map opens with its legend.
  if (game.scenario_number == 0) legend.show(0);
  portrait.appearance = PlayerPortraitPanel::PLAYER_APPEARANCE;
  portrait.gender = player_profile.gender;
  portrait.show();
  // Shown again while open, the player's own level stays kept.
  if (!was_open) saved_shadow_level = config.shadow_level;
  config.shadow_level = OPEN_SHADOW_LEVEL;
  // The camera is read, changed and written back, so its other settings are kept; without a view
  // the step is left out.
  if (View3D* view = portrait.preview.view) {
    CameraState camera;
    view->get_camera_state(camera);
    camera.heading = CAMERA_HEADING;
    camera.pitch = CAMERA_PITCH;
    camera.distance = CAMERA_DISTANCE;
    view->set_camera_state(camera);
  }
  if (predecessors.empty()) build_predecessors();
  const int passed = player_profile.find_scenario(ROUTE_SCENARIO);
  // After scenario 5 is passed, with all goals or only the main ones, the figure sets off along
  // the fixed route by itself. Selected 0 marks a walk without a destination, which
  // arrive_on_route ends by opening the introduction.
  if (game.scenario_number == ROUTE_SCENARIO && passed != 0 &&
      player_profile.results[static_cast<std::size_t>(passed - 1)].result != RESULT_TIME_RAN_OUT) {
    on_route = 1;
    selected = 0;
    legs_left = LEGS_PER_SCENARIO;
    start_leg(true);
  }
  // Made anew at each opening, so the states take in results added to the profile since the last
  // one.
  create_node_buttons();
}

void ScenarioPathPanel::hide() {
  portrait.hide();
  preview.hide();
  introduction.hide();
  legend.hide();
  if (is_open()) config.shadow_level = saved_shadow_level;  // a closed map gives nothing back
  // Comes after the shadow level is restored, because that step still has to see the panel open.
  Panel::hide();
}

void ScenarioPathPanel::render_preview() {
  if (!is_open() || preview.is_open() || introduction.is_open() || legend.is_open()) return;
  portrait.render_preview();
}

// ---- the nodes ----

ScenarioPathPanel::Cell ScenarioPathPanel::cell_point(std::int32_t cx, std::int32_t cy) {
  const PathPlaces& p = path_places();
  // The clamp also keeps the sums within 16 bits. On the larger screen START_CELL (11, 13) gives x
  // = 144 + 32 * 11 = 496 and y = 156 + 32 * 13 = 572.
  cx = std::clamp(cx, -CELL_LIMIT, CELL_LIMIT);
  cy = std::clamp(cy, -CELL_LIMIT, CELL_LIMIT);
  return {static_cast<std::int16_t>(p.origin_x + CELL * cx),
          static_cast<std::int16_t>(p.origin_y + CELL * cy)};
}

ScenarioPathPanel::Cell ScenarioPathPanel::node_point(std::int16_t scenario) {
  // A number outside the table gives the start point, so callers get a usable position in any
  // case.
  if (!valid_number(scenario)) return cell_point(START_CELL.x, START_CELL.y);
  const Scenario& s = scenario_res.scenario(scenario);
  return cell_point(s.map_x, s.map_y);
}

void ScenarioPathPanel::create_node_buttons() {
  release_node_buttons();
  for (int i = 1; i <= scenario_res.count(); ++i) {
    const Cell c = node_point(static_cast<std::int16_t>(i));
    auto b = std::make_unique<Button>();
    // The far corner is inclusive: a node at x 496 ends at 527, 32 pixels wide.
    b->create_custom(c.x, c.y, static_cast<std::int16_t>(c.x + CELL - 1),
                     static_cast<std::int16_t>(c.y + CELL - 1), &ScenarioPathPanel::draw_node, 1, 0, 0, 1, 1);
    // The button holds a bare pointer into scenario_res, which must outlive it; update_node_states
    // and handle_node_click cast it back. Buttons are pushed in number order, so scenario n is at
    // index n - 1.
    b->set_user_data(&scenario_res.scenario(i));
    node_buttons.push_back(std::move(b));
  }
  update_node_states();
}

void ScenarioPathPanel::update_node_states() {
  // Id 0 means not decided yet. The pass below relies on it to tell untouched nodes from those a
  // link has already opened.
  for (const std::unique_ptr<Button>& b : node_buttons) b->set_id(0);
  // The outcome does not hang on the order of nodes. If 5 is passed and links to 6, node 6 is
  // first set locked and then opened when 5 is reached; a target with a lower number is opened
  // first, and its nonzero id then keeps it from being locked.
  for (std::size_t i = node_buttons.size(); i-- > 0;) {
    const Scenario& s = *static_cast<const Scenario*>(node_buttons[i]->user_data);
    const int found = player_profile.find_scenario(s.number);
    if (found != 0) {
      // find_scenario gives a position counted from 1, with 0 for no result, hence the - 1.
      const std::uint8_t result = player_profile.results[static_cast<std::size_t>(found - 1)].result;
      // A scenario that ran out of time opens no links, but its node can be clicked for another
      // try.
      if (result == RESULT_TIME_RAN_OUT) {
        node_buttons[i]->set_id(NODE_FAILED);
        continue;
      }
      node_buttons[i]->set_id(result == RESULT_WON ? NODE_PASSED_ALL : NODE_PASSED_MAIN);
      open_links(s, result);
    } else if (node_buttons[i]->id == 0) {
      // Scenario 1 needs no predecessor, and all_unlocked opens every node that has no result yet.
      node_buttons[i]->set_id(s.number == 1 || all_unlocked ? NODE_NEW : NODE_LOCKED);
    }
  }
}

void ScenarioPathPanel::open_links(const Scenario& scenario, std::uint8_t result) {
  for (const ScenarioLink& l : scenario.links) {
    // A link outside the table leads nowhere.
    if (l.target < 1 || static_cast<std::size_t>(l.target) > node_buttons.size()) continue;
    // A target with a result of its own keeps the state that result gives it.
    if (player_profile.find_scenario(l.target) != 0) continue;
    // Links of kind 0 open after any pass, those of kind 1 only when all goals were met; other
    // kinds open nothing.
    if (l.kind == 0 || (l.kind == 1 && result == RESULT_WON))
      node_buttons[static_cast<std::size_t>(l.target - 1)]->set_id(NODE_NEW);
  }
}

std::int32_t ScenarioPathPanel::node_state(std::int16_t n) const {
  if (n < 1 || static_cast<std::size_t>(n) > node_buttons.size()) return 0;
  return node_buttons[static_cast<std::size_t>(n - 1)]->id;
}

int ScenarioPathPanel::draw_node(Button& button) {
  if (button.id == NODE_NEW) {
    char name[8];
    // All new nodes share one counter and so pulse together: once the first has stepped it, the
    // others in that frame see no time passed and get the same picture.
    std::snprintf(name, sizeof name, "new%d", scenario_path_panel.pulse.step(app.real_time_ms, PULSE_MS));
    view_2d.draw_part(button.x1, button.y1, name, layout_scenpath, PATH_WHITE);
    return 1;
  }
  view_2d.draw_part(button.x1, button.y1, node_picture(button.id), layout_scenpath, PATH_WHITE);
  if (button.id == NODE_PASSED_MAIN || button.id == NODE_PASSED_ALL)
    view_2d.draw_part(button.x1, button.y1, "flag", layout_scenpath, PATH_WHITE);
  return 1;
}

void ScenarioPathPanel::build_predecessors() {
  const int n = scenario_res.count();
  // A pair of zeros means that no scenario leads here.
  predecessors.assign(static_cast<std::size_t>(n), {0, 0});
  predecessor_count = static_cast<std::int16_t>(n);
  for (int i = 1; i <= n; ++i)
    for (const ScenarioLink& l : scenario_res.scenario(i).links) {
      // Links outside the table, and a scenario's link to itself (a retry), lead back nowhere.
      if (l.target < 1 || l.target > n || l.target == i) continue;
      std::array<std::int16_t, 2>& p = predecessors[static_cast<std::size_t>(l.target - 1)];
      // Scenarios are read in rising order, so slot 0 holds the lowest-numbered predecessor, which
      // predecessor_toward falls back on; a later one goes into slot 1.
      p[p[0] == 0 ? 0 : 1] = static_cast<std::int16_t>(i);
    }
}

// ---- the figure ----

void ScenarioPathPanel::place_walker() {
  const std::int16_t running = game.scenario_number;
  const Cell c = valid_number(running) ? node_point(running) : cell_point(START_CELL.x, START_CELL.y);
  at = valid_number(running) ? running : 0;
  // With the target equal to the position, the figure has nowhere to go until a leg sets a new
  // one.
  walker_x = target_x = c.x;
  walker_y = target_y = c.y;
}

// The name is a gender letter and 1 when standing, such as M1, or gender, facing and step when
// walking, such as MR2; three characters and the end mark fill the buffer exactly.
void ScenarioPathPanel::walker_picture(char (&name)[4]) {
  name[0] = '\0';
  const char gender = player_profile.gender;
  if (gender != 'M' && gender != 'F') return;
  if (!walking) {
    std::snprintf(name, sizeof name, "%c1", gender);
    return;
  }
  char facing = 'F';
  // Sideways movement wins over vertical, so a slanting path shows L or R. Screen y grows
  // downward, so B is for walking up, and F remains for walking down.
  if (target_x > walker_x)
    facing = 'R';
  else if (target_x < walker_x)
    facing = 'L';
  else if (target_y < walker_y)
    facing = 'B';
  // The step picture is 1 to 3: one digit.
  const int step = std::clamp<int>(stride.step(app.real_time_ms, WALK_FRAME_MS), 1, 3);
  std::snprintf(name, sizeof name, "%c%c%c", gender, facing, static_cast<char>('0' + step));
}

void ScenarioPathPanel::draw_walker() {
  char name[4];
  walker_picture(name);
  if (name[0] == '\0') return;
  // The 3 pixels are taken off for drawing only; walker_y must stay exact, as clicks and the hub
  // test compare it with map positions.
  view_2d.draw_part(static_cast<std::int32_t>(walker_x), static_cast<std::int32_t>(walker_y - 3.0f), name,
                    layout_scenpath, PATH_WHITE);
}

void ScenarioPathPanel::draw_profile_card() {
  const Font2D& font = font_verdana_12_bold;
  view_2d.draw_part(8, card_y(88), "panel", layout_scenpath, PATH_WHITE);
  font.draw_text(12, card_y(93), t_scenar.text_60(), PATH_LABEL);
  const int level = player_profile.reputation_level();
  // Levels 1 to 5 take career texts 11 to 15; any other level leaves the line blank.
  if (level >= 1 && level <= 5)
    font.draw_text_wrapped(16, card_y(112), 186, card_y(144),
                           t_career.text(static_cast<std::int16_t>(10 + level)), PATH_WHITE);
  font.draw_text(12, card_y(154), t_scenar.text_61(), PATH_LABEL);
  const float percentage = player_profile.career_percentage();
  view_2d.draw_frame(12, card_y(172), 86, card_y(185), "powerBg", layout_scenpath, PATH_WHITE);
  draw_value_part(13, card_y(173), "Power", layout_scenpath, POWER_WIDTH, POWER_HEIGHT, percentage);
  // The fraction is cut off, not rounded: 47.9 reads as 47 in the help text and on the card, while
  // the bar gets the full value.
  const auto whole = static_cast<std::int32_t>(percentage);
  help_text.hover_text(12, card_y(172), 86, card_y(185), Util::format_int(whole, 1), "");
  font.draw_text_centred(101, card_y(172), 181, card_y(182), Util::format_int(whole, 3), PATH_WHITE);
  font.draw_text(12, card_y(198), t_scenar.text_62(), PATH_LABEL);
  font.draw_text(16, card_y(216), Util::format_int(static_cast<std::int32_t>(player_profile.money), 2),
                 PATH_WHITE);
  font.draw_text(12, card_y(242), t_scenar.text_63(), PATH_LABEL);
  font.draw_text(16, card_y(260), Util::format_int(static_cast<std::int32_t>(player_profile.score()), 1),
                 PATH_WHITE);
  font.draw_text(12, card_y(286), t_scenar.text_64(), PATH_LABEL);
  font.draw_text(16, card_y(304), Util::format_short(player_profile.finished_count, 1), PATH_WHITE);
}

// ---- the frame ----

int ScenarioPathPanel::draw_derived() {
  if (!texture) texture = texture_manager.load("SCENPATH", TextureManager::LOAD_2D);
  help_text.hover_text(x1, y1, x2, y2, "", "");
  draw_profile_card();
  const PathPlaces& p = path_places();
  view_2d.draw_part(p.map_x, p.map_y, "path", layout_scenpath, PATH_WHITE);
  // Nodes go over the map picture, the figure over the nodes, and the member windows come last so
  // that they cover both.
  for (const std::unique_ptr<Button>& b : node_buttons) b->draw();
  draw_walker();
  portrait.flags |= OPEN;
  portrait.draw();
  preview.draw();
  introduction.draw();
  legend.draw();
  return 1;
}

int ScenarioPathPanel::process_input_derived(bool handled) {
  if (!is_open() || handled) return 0;
  // A press or release of button 1 counts as used even where it hits nothing on the map.
  const int used = input.pressed(1) || input.released(1) ? 1 : 0;
  // Nodes may be asked first because handle_node_click refuses while a member window is open,
  // which leaves the click to that window.
  if (handle_node_click()) return 1;
  if (preview.process_input(false) || introduction.process_input(false) || legend.process_input(false))
    return 1;
  return used;
}

void ScenarioPathPanel::process_derived() {
  preview.process();  // also once both are closed: it gives its pictures back 10 s later
  if (!is_open()) return;
  if (walking) walk();
  portrait.process();
}
