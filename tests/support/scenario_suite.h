#pragma once
// A suite of scenario games on the shared headless game (suite_sim.h): each
// test starts with an empty career profile and no result, and leaves the
// game as the other suites expect it: no menu, no scenario panel, no
// scenario, no result.
#include <cstdint>

#include "engine/core/util.h"
#include "game/flow/game.h"
#include "game/flow/player_profile.h"
#include "game/screens/main_menu.h"
#include "game/screens/scenario_panel.h"
#include "tests/support/suite_sim.h"

class ScenarioSuiteTest : public SuiteSimTest {
 protected:
  void SetUp() override {
    sim.set_tracing(false);
    game.result = 0;
    player_profile.init();
  }
  void TearDown() override {
    main_menu.hide();  // a scenario that cannot start opens it
    scenario_panel.hide();
    game.end_game();
    game.result = 0;
    game.kind = GAME_KIND_FREE;
    game.scenario_number = 0;
  }
  // The scenario started afresh from the seed, as its preview's start does,
  // its introduction closed; the career profile is the caller's.
  static void start_scenario(std::int16_t scenario, std::int32_t seed) {
    util.set_seed(seed);
    game.end_game();
    game.result = 0;
    game.start_game({GAME_KIND_SCENARIO, scenario, 0, 0, nullptr});
    scenario_panel.hide();
  }
};
