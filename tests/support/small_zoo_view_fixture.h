#pragma once
// The kit's small zoo, run headless, as the zoo view's current zoo inside
// its input handler: for tests that drive the view's modes on a real zoo.
// One simulation serves the suite; each test starts the zoo afresh, and the
// view goes back to the select mode with no undo step after it.
#include <gtest/gtest.h>

#include "game/view/zoo_view.h"
#include "game/zoo/zoo.h"
#include "tests/support/suite_sim.h"

class SmallZooViewTest : public SuiteSimTest {
 protected:
  void SetUp() override {
    sim.set_tracing(false);
    sim.start(HEADLESS_SMALL_ZOO, 7);
    zoo = sim.zoo();
    ASSERT_NE(zoo, nullptr);
    zoo_view.zoo_id = zoo->id;
    zoo_view.in_handler = 1;
  }
  void TearDown() override {
    zoo_view.set_mode(ZOOVIEW_MODE_SELECT, true);
    zoo_view.last_action_undo.reset();
    zoo_view.view = nullptr;
    zoo_view.in_handler = 0;
  }

  Zoo* zoo = nullptr;
};
