// The player's portrait: the blink's timing and where it runs, the head
// that follows the mouse only on the scenario path screen (a zero divisor
// gives no turn), the quick turn's blink, the shadow floor's hosts and
// states, and a build while closed that only frees the character.
#include "game/screens/animal/player_portrait_panel.h"

#include <gtest/gtest.h>

#include "engine/app/app.h"
#include "engine/core/util.h"
#include "engine/render/screen_layout.h"
#include "game/objects/game_object.h"
#include "game/objects/object_actor_hooks.h"
#include "game/screens/setup/character_creation_panel.h"
#include "game/screens/scenario_panel.h"
#include "game/screens/scenario_path_panel.h"

namespace {

// Checks the portrait's blink clock, head turn, shadow floor and character cleanup by calling its
// steps directly with chosen times and mouse positions. Most tests use a portrait of their own,
// but the head turn hook reads the one inside the global scenario path panel. Which host screens
// count as open decides several results, so their open bits and the scenario page are cleared both
// before and after each test. The random seed is fixed for the run and put back afterwards.
class PlayerPortraitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_seed = util.get_seed();
    util.set_seed(12345);
    saved_layout = screen_layout;
    set_display_mode(1);
    for (Panel* host : {static_cast<Panel*>(&scenario_panel), static_cast<Panel*>(&scenario_path_panel),
                        static_cast<Panel*>(&character_creation_panel)})
      host->flags &= static_cast<std::uint8_t>(~Panel::OPEN);
    scenario_panel.page = 0;
  }
  void TearDown() override {
    for (Panel* host : {static_cast<Panel*>(&scenario_panel), static_cast<Panel*>(&scenario_path_panel),
                        static_cast<Panel*>(&character_creation_panel)})
      host->flags &= static_cast<std::uint8_t>(~Panel::OPEN);
    scenario_panel.page = 0;
    // The hook test writes these angles into a global panel, so they would otherwise carry over
    // into later tests.
    scenario_path_panel.portrait.look_a = scenario_path_panel.portrait.look_b = 0.0f;
    util.set_seed(saved_seed);
    screen_layout = saved_layout;
  }
  // Sets only the open bit; none of the screen's own opening work runs.
  static void open(Panel& host) { host.flags |= Panel::OPEN; }

  std::int32_t saved_seed = 0;
  ScreenLayout saved_layout;
};

TEST_F(PlayerPortraitTest, EyesCloseFiftyToThreeHundredMillisecondsAndOpenThreeToSevenSeconds) {
  PlayerPortraitPanel portrait;
  std::uint32_t now = 1;
  for (int change = 0; change < 40; ++change) {
    portrait.step_blink(now);
    // eyes_closed already holds the new state here, so this wait is how long that state will last.
    const std::uint32_t wait = portrait.next_blink - now;
    if (portrait.eyes_closed) {
      EXPECT_GE(wait, 50u);
      EXPECT_LE(wait, 300u);
    } else {
      EXPECT_GE(wait, 3000u);
      EXPECT_LE(wait, 7000u);
    }
    const std::uint32_t before = portrait.next_blink;
    portrait.step_blink(before);  // not past it yet: no change
    EXPECT_EQ(portrait.next_blink, before);
    // One millisecond past the due time is the earliest moment that changes the eyes, so every
    // pass of the loop makes exactly one change.
    now = before + 1;
  }
}

TEST_F(PlayerPortraitTest, TheHeadFollowsTheMouseOnlyOnTheScenarioPathScreen) {
  PlayerPortraitPanel& portrait = scenario_path_panel.portrait;
  portrait.look_a = 0.2f;
  portrait.look_b = -0.1f;
  Vector turn{};
  EXPECT_FALSE(object_actor_hooks.portrait_head_angles(turn)) << "closed: no turn";
  open(scenario_path_panel);
  ASSERT_TRUE(object_actor_hooks.portrait_head_angles(turn));
  // look_b becomes the turn about x and look_a the one about z, while y stays 0.
  EXPECT_FLOAT_EQ(turn.x, -0.1f);
  EXPECT_FLOAT_EQ(turn.y, 0.0f);
  EXPECT_FLOAT_EQ(turn.z, 0.2f);

  // Both start at 1 so that the zeros below must have been written by the call.
  float a = 1.0f, b = 1.0f;
  // The arguments are mouse, head and screen size. The head's y of 384 is half of 768, the case
  // with no divisor, and both angles come out 0 although the mouse is off the head.
  PlayerPortraitPanel::head_angles(700, 300, 512, 384, 1024, 768, a, b);
  EXPECT_FLOAT_EQ(a, 0.0f) << "the head stands at the screen's middle height: no divisor";
  EXPECT_FLOAT_EQ(b, 0.0f);
  // The mouse is 200 to the left of the head and 100 below it, giving a negative a and a positive
  // b.
  PlayerPortraitPanel::head_angles(600, 300, 800, 200, 1024, 768, a, b);
  EXPECT_LT(a, 0.0f) << "the mouse left of the head turns it left";
  EXPECT_GT(b, 0.0f);
}

TEST_F(PlayerPortraitTest, AQuickHeadTurnBlinksAtOnce) {
  PlayerPortraitPanel portrait;
  portrait.x2 = 900;
  portrait.y1 = 100;
  portrait.next_blink = 5000;
  // With x2 at 900 and y1 at 100, this point is 140 left of the right edge and 167 below the top.
  portrait.step_head_look(760, 267, 33);  // the mouse on the head: no turn
  EXPECT_EQ(portrait.eyes_closed, 0);
  portrait.step_head_look(100, 700, 33);  // a sweep across the screen in one frame
  EXPECT_EQ(portrait.eyes_closed, 1);
  // The pending time of 5000 is dropped to 0, so the next step_blink at a later time is already
  // past it and sets a fresh wait.
  EXPECT_EQ(portrait.next_blink, 0u);
}

TEST_F(PlayerPortraitTest, TheShadowFloorBelongsToCreationPathAndTwoScenarioStates) {
  EXPECT_FALSE(PlayerPortraitPanel::wants_shadow_floor()) << "the career screen";
  open(scenario_panel);
  EXPECT_FALSE(PlayerPortraitPanel::wants_shadow_floor());
  for (std::int16_t state : {5, 14}) {
    scenario_panel.page = state;
    EXPECT_TRUE(PlayerPortraitPanel::wants_shadow_floor()) << state;
  }
  scenario_panel.page = 6;
  EXPECT_FALSE(PlayerPortraitPanel::wants_shadow_floor());
  // The scenario panel is still open on page 6, which gives no floor, so the creation panel alone
  // brings it.
  open(character_creation_panel);
  EXPECT_TRUE(PlayerPortraitPanel::wants_shadow_floor());
}

TEST_F(PlayerPortraitTest, BuildingWhileClosedOnlyFreesTheCharacter) {
  PlayerPortraitPanel portrait;
  // build takes over freeing this object, so the test does not delete it. No host is open, so no
  // new character replaces it.
  portrait.preview.model = new GameObject;
  portrait.preview.model->init();
  portrait.build();
  EXPECT_EQ(portrait.preview.model, nullptr);
  EXPECT_FALSE(portrait.has_shadow_floor());
}

}  // namespace
