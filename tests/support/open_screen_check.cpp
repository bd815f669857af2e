// The menu screens are global: one left open by a test changes what every
// later test's zoo does (the main menu sets the visitor target, the set-up
// screens freeze the cursor). After each test any still open is named and
// closed, so a test never depends on what ran before it in its shard.
#include <gtest/gtest.h>

#include <cstdio>

#include "game/screens/setup/character_creation_panel.h"
#include "game/screens/setup/demo_screen.h"
#include "game/screens/setup/free_game_panel.h"
#include "game/screens/main_menu.h"
#include "game/screens/scenario_panel.h"

namespace {

class OpenScreenCheck : public testing::EmptyTestEventListener {
  void OnTestEnd(const testing::TestInfo& test) override {
    close(main_menu.is_open(), "main menu", test, [] { main_menu.hide(); });
    close(free_game_panel.is_open(), "free-game screen", test, [] { free_game_panel.hide(); });
    close(scenario_panel.is_open(), "scenario screen", test, [] { scenario_panel.hide(); });
    close(demo_screen.is_open(), "demo screen", test, [] { demo_screen.hide(); });
    close(character_creation_panel.is_open(), "character screen", test, [] { character_creation_panel.hide(); });
  }
  template <class F>
  static void close(bool open, const char* what, const testing::TestInfo& test, F hide) {
    if (!open) return;
    std::fprintf(stderr, "%s.%s left the %s open; closed\n", test.test_suite_name(), test.name(), what);
    hide();
  }
};

const bool registered = [] {
  testing::UnitTest::GetInstance()->listeners().Append(new OpenScreenCheck);
  return true;
}();

}  // namespace
