// Thought bubbles under the game's own answers: the update tick ends a
// bubble at the end of its life through its unit, and a live one floats
// over its unit's head bone, above the top of the actor's bone box.
#include "game/units/unit_bubble_hooks.h"

#include <gtest/gtest.h>

#include "engine/app/app.h"
#include "engine/app/game_hooks.h"
#include "engine/model/actor.h"
#include "engine/model/skeleton.h"
#include "game/data/thought_bubble_res.h"
#include "game/people/unit_visitor.h"
#include "game/units/unit_array.h"
#include "tests/engine/model/actor_fixture.h"
#include "tests/support/game_hooks_scope.h"

namespace {

// A visitor filed in the unit array; the actor, when given, is the test's.
struct Filed : UnitVisitor {
  Filed() { unit_array.add(this); }
  ~Filed() override {
    remove_bubble();
    actor = nullptr;
    unit_array.remove(id);
  }
};

TEST(GameBubbles, TheTickEndsABubbleAtItsLifeAndALiveOneFollowsItsUnitsHead) {
  const GameHooksScope hooks;
  const ThoughtBubbleSettings saved_settings = thought_bubble_settings;
  const std::uint32_t saved_clock = app.game_time_ms;
  thought_bubble_settings = {40.0f, 500, 3000, 500, 8000};

  Model model;
  make_quad_model(model);
  auto* skeleton = new Skeleton;
  skeleton->create(1);
  skeleton->node(0).name_id = 1;  // the head
  model.content->skeleton = skeleton;
  Actor shown;
  shown.model = &model;
  shown.set_model(false);
  shown.kind = Actor::KIND_UNIT;
  shown.set_position(100.0f, 200.0f, 10.0f);
  shown.bone_box_max = Vector{0.0f, 0.0f, 50.0f};

  Filed gone, watched;
  watched.x = 5.0f, watched.z = 6.0f, watched.y = 0.0f;
  watched.actor = &shown;
  app.game_time_ms = 1000;
  gone.show_bubble(1, 1);
  app.game_time_ms = 4999;
  watched.show_bubble(1, 1);
  const std::int16_t live = watched.bubble_id;

  game_hooks().update_thought_bubbles();
  EXPECT_NE(gone.bubble_id, 0) << "a millisecond short of its life";
  app.game_time_ms = 5000;
  game_hooks().update_thought_bubbles();
  EXPECT_EQ(gone.bubble_id, 0) << "removed through its unit";
  ASSERT_NE(bubble_array.get(live), nullptr);
  const ThoughtBubble& bubble = *bubble_array.get(live);
  EXPECT_FLOAT_EQ(bubble.x, 100.0f + ThoughtBubble::jitter_x(watched.id));
  EXPECT_FLOAT_EQ(bubble.z, 200.0f + ThoughtBubble::jitter_z(watched.id));
  EXPECT_FLOAT_EQ(bubble.height, 110.0f) << "60 above the bone box";

  shown.set_position(300.0f, 200.0f, 10.0f);
  game_hooks().update_thought_bubbles();
  EXPECT_FLOAT_EQ(bubble.x, 300.0f + ThoughtBubble::jitter_x(watched.id)) << "the head moved";

  app.game_time_ms = saved_clock;
  thought_bubble_settings = saved_settings;
}

}  // namespace
