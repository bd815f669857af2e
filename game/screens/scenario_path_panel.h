#pragma once
// The campaign map: every scenario a node on a map of paths, showing from
// the career profile whether it is open, passed (main or all goals), failed
// or locked; a figure of the player walks along the links to a clicked
// scenario and opens its preview there. The left side carries the career
// card, the right the player character in 3-D. The scenario screen frames it
// (back, legend, start) and starts the selected scenario; the map owns the
// preview, the campaign introduction and the legend windows.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/ui/button.h"
#include "game/screens/animal/player_portrait_panel.h"
#include "game/screens/screen_panel.h"
#include "game/screens/setup/career_intro_panel.h"
#include "game/screens/setup/path_legend_panel.h"
#include "game/screens/setup/scenario_preview_panel.h"

class Scenario;
struct ScenarioLink;

// A frame counter running 1, 2, 3, 2, 1, 2 ... one step whenever more than
// `period` ms of the real-time clock have passed since its last step.
struct PingPongFrame {
  std::uint8_t frame = 1;
  std::int8_t direction = 1;
  std::uint32_t last_ms = 0;

  std::uint8_t step(std::uint32_t now, std::uint32_t period);
};

class ScenarioPathPanel : public ScreenPanel {
 public:
  static constexpr std::int16_t CELL = 32;
  static constexpr float STEP_PER_MS = 0.15f, MAX_STEP = 128.0f;  // 32 x 4.0
  static constexpr std::uint32_t PULSE_MS = 100, WALK_FRAME_MS = 200;
  static constexpr std::uint8_t OPEN_SHADOW_LEVEL = 3;
  static constexpr float CAMERA_HEADING = 3.3161f, CAMERA_PITCH = 0.17453f, CAMERA_DISTANCE = 130.0f;
  // Node states (the node button's id).
  static constexpr std::int32_t NODE_NEW = 1, NODE_PASSED_MAIN = 2, NODE_PASSED_ALL = 3, NODE_FAILED = 4,
                                NODE_LOCKED = 5;
  // The scenario after which the figure walks the fixed route, and the
  // detour pairs (18 and 20, 19 and 21).
  static constexpr std::int16_t ROUTE_SCENARIO = 5;
  // A walk takes at most this many legs per scenario (a guard against link
  // tables that loop).
  static constexpr int LEGS_PER_SCENARIO = 4;

  struct Cell {
    std::int16_t x, y;
  };
  static constexpr Cell START_CELL{11, 13}, HUB_CELL{9, 9};
  static constexpr std::array<Cell, 3> ROUTE_CELLS{{{10, 8}, {11, 8}, {12, 8}}};

  ~ScenarioPathPanel() override { deinit(); }

  int init_derived() override;
  int deinit_derived() override;
  int process_input_derived(bool handled) override;
  int draw_derived() override;
  void process_derived() override;

  void show();
  void hide();
  // The 3-D character, drawn after the panels; left out while one of the
  // member windows is open so the figure never covers it.
  void render_preview();

  void create_node_buttons();
  void update_node_states();
  static int draw_node(Button& button);
  void build_predecessors();
  void place_walker();
  void draw_walker();
  void draw_profile_card();
  bool handle_node_click();
  void start_leg(bool forward_leg);
  void walk();

  // --- the map's rules, on their own so they can be checked ---
  // The target of the link of s to take toward destination d; 0 when s has none.
  std::int16_t next_link_target(std::int16_t s, std::int16_t d) const;
  // The predecessor of s to walk back to toward destination d; 0 for none.
  std::int16_t predecessor_toward(std::int16_t s, std::int16_t d) const;
  // The node state of scenario n (1-based); 0 without its button.
  std::int32_t node_state(std::int16_t n) const;
  // The screen position of a map cell, of a scenario's node, of the start point.
  static Cell cell_point(std::int32_t cx, std::int32_t cy);
  static Cell node_point(std::int16_t scenario);
  bool on_hub() const;
  // The picture name of the walking figure ("" for a gender it has none for).
  void walker_picture(char (&name)[4]);

  // walker and target: screen positions (top-left) of the figure and of the point it walks to.
  float walker_x = 0.0f, walker_y = 0.0f;
  float target_x = 0.0f, target_y = 0.0f;
  std::uint8_t walking = 0;
  std::uint8_t forward = 0;
  std::uint8_t on_route = 0;
  std::int16_t selected = 0;  // the destination scenario; 0 none
  std::int16_t link = 0;      // the walked link's index among its scenario's links
  std::int16_t point = 0;     // the next path point of that link
  std::int16_t from = 0, to = 0;
  std::int16_t at = 0;  // scenario under the standing figure; 0 the start point
  std::uint8_t via_hub = 0;
  std::int16_t pending = 0;  // the final destination (20 or 21) of a detour
  std::vector<std::unique_ptr<Button>> node_buttons;
  std::vector<std::array<std::int16_t, 2>> predecessors;
  std::int16_t predecessor_count = 0;
  std::uint8_t saved_shadow_level = 0;
  PlayerPortraitPanel portrait;  // the character view
  ScenarioPreviewPanel preview;
  CareerIntroPanel introduction;
  PathLegendPanel legend;
  std::uint8_t all_unlocked = 0;
  PingPongFrame pulse, stride;
  int legs_left = 0;

 private:
  void release_node_buttons();
  void set_target(Cell c);
  void stop_walking();
  void arrive_on_link();
  void arrive_on_route();
  void arrive_from_start();
  void walk_back_from(std::int16_t d);
  void walk_forward_to(std::int16_t d);
  void finish_at_selected();
  void continue_forward();
  void open_links(const Scenario& scenario, std::uint8_t result);
  const ScenarioLink* link_of(std::int16_t s, std::int16_t target, std::int16_t& index) const;
};

extern ScenarioPathPanel scenario_path_panel;
