// Actors in the drawing passes on the recording fake device: visibility with
// the view-distance limit, the display filters of the options record, the
// distance fade, and grouped drawing through the model's batch planes.
#include <gtest/gtest.h>

#include <memory>

#include "engine/app/config.h"
#include "engine/effects/particle_emitter.h"
#include "engine/model/actor_display_options.h"
#include "engine/model/model_scene_hooks.h"
#include "engine/render/camera_state.h"
#include "engine/render/view3d.h"
#include "tests/engine/model/actor_fixture.h"
#include "tests/engine/render/fake_render_device.h"

namespace {

class ActorRenderTest : public ::testing::Test {
 protected:
  // The global config is copied before the defaults overwrite it, and the destructor puts the copy
  // back. The fake device is a member, so it already exists when the renderer calls below need a
  // device.
  ActorRenderTest() : saved(config) {
    config.set_defaults();
    config.follow_distance = 500;
    config.texture_level = 1;
    renderer.prime_state_cache();
    renderer.create_dynamic_buffers();
    make_quad_model(model);
    view.init();
    view.set_viewport(nullptr, nullptr, 0, 0, 255, 191);
    CameraState camera;
    camera.distance = 100;  // the eye at x = -100, looking along +x
    view.set_camera_state(camera);
    // These tests never call view.render(), so the matrices are brought up to date by hand after
    // the camera is set.
    view.update_matrices();
  }
  ~ActorRenderTest() override {
    // The view and the buffers are released in the destructor's body, while the fake device member
    // is still alive.
    view.release();
    renderer.release_dynamic_buffers();
    config = saved;
  }
  // Sets up an actor without the pool. The object's link back to the actor is not written, so a
  // test that needs it, as for a carrier, sets it itself.
  Actor& made(Actor& a, std::int32_t kind, FakeObject* object = nullptr) {
    a.model = &model;
    a.set_model(false);
    a.kind = kind;
    if (object) a.object = as_game_object(*object);
    return a;
  }
  // Counts since the device was made; tests compare against an earlier count.
  std::size_t draws() { return fake.device->calls("draw_indexed_primitive").size(); }

  Config saved;
  FakeRenderDevice fake;
  FakeActorHooks hooks;
  Model model;
  View3D view;
};

TEST_F(ActorRenderTest, DistanceLimitHidesAtTheLimitAndFadesOverTheLast64Units) {
  Actor a;
  made(a, Actor::KIND_ITEM);
  view.detail_culling = 1;
  const float limit = view.detail_distance;
  ASSERT_GT(limit, 100.0f);
  // The sphere (radius 2) reaching exactly to the class-1 limit.
  const float at_limit = limit + 2.0f - 100.0f + view.near;
  // The camera distance here is limit + 2, and taking off the radius of 2 leaves a margin of
  // exactly 0, which already counts as hidden. The z of -1 cancels the model's bounds centre at z
  // = 1.
  a.set_position(at_limit, 0, -1);
  EXPECT_FALSE(a.is_visible(view, 1));
  a.set_position(at_limit - 200, 0, -1);
  EXPECT_TRUE(a.is_visible(view, 1));
  // Moving 200 units nearer raises the margin from 0 to 200. The camera distance below is measured
  // to the sphere's centre, without the radius.
  EXPECT_NEAR(a.distance_margin, 200.0f, 0.01f);
  EXPECT_NEAR(a.camera_distance, at_limit - 200 + 100 - view.near, 0.01f);
  EXPECT_TRUE(a.is_visible(view, 2));
  // Hiding the actor between the passes shows that pass 2 returns the stored answer of pass 1,
  // while a new pass 1 notices the change.
  a.shown = 0;
  EXPECT_TRUE(a.is_visible(view, 2)) << "pass 2 repeats pass 1";
  EXPECT_FALSE(a.is_visible(view, 1));

  a.shown = 1;
  a.distance_margin = 10;
  a.update_distance_fade(view);
  // A margin of 10 in the 64-unit band gives 10 / 64 * 255 = 39.8, cut down to 39.
  EXPECT_EQ(a.plane->get_color().a, 39);
  EXPECT_EQ(a.translucent, 1);
  a.distance_margin = 100;
  a.update_distance_fade(view);
  EXPECT_EQ(a.translucent, 0) << "back to opaque inside the limit";

  // During a timed fade the distance fade keeps out.
  a.fade(0, 255, 1500);
  a.update_fade();
  // A margin of 10 would give alpha 39 again, so an unchanged value shows that the timed fade has
  // priority.
  const std::uint8_t timed = a.plane->get_color().a;
  a.distance_margin = 10;
  a.update_distance_fade(view);
  EXPECT_EQ(a.plane->get_color().a, timed);
}

TEST_F(ActorRenderTest, CarriedObjectsGoWithTheirCarrierAndUnitsHaveTheNearLimit) {
  FakeObject carrier, carried;
  carrier.unit = ActorGameHooks::ANIMAL;
  carried.carrier = &carrier;
  Actor carrier_actor, carried_actor;
  made(carrier_actor, Actor::KIND_UNIT, &carrier);
  made(carried_actor, Actor::KIND_ITEM, &carried);
  // Linked by hand because no pool is involved; the carrier's actor is found through its object.
  carrier.actor = &carrier_actor;
  EXPECT_EQ(carrier_actor.distance_class(), 0);
  EXPECT_EQ(carried_actor.distance_class(), 0) << "an item a unit carries";
  view.detail_culling = 1;
  carrier_actor.set_position(view.near_detail_distance + 10, 0, 0);  // beyond the near limit
  EXPECT_FALSE(carried_actor.is_visible(view, 1)) << "it stays at the origin, its carrier is far";

  FakeObject item;
  Actor plain;
  made(plain, Actor::KIND_ITEM, &item);
  // The first three rows each set a single field, showing that either the item class or the item
  // kind alone can put an item in class 2. The last row is an ordinary item in class 1.
  for (const auto& [item_class, item_kind, expected] :
       {std::tuple{37, 0, 2}, std::tuple{5, 0, 2}, std::tuple{0, 92, 2}, std::tuple{1, 1, 1}}) {
    item.item_class = item_class;
    item.item_kind = item_kind;
    EXPECT_EQ(plain.distance_class(), expected) << item_class << " " << item_kind;
  }
}

TEST_F(ActorRenderTest, DisplayFiltersReadTheOptionsRecord) {
  FakeObject animal, visitor, keeper, bubble;
  animal.unit = ActorGameHooks::ANIMAL;
  visitor.unit = ActorGameHooks::VISITOR;
  keeper.unit = ActorGameHooks::OTHER_UNIT;
  Actor a;
  made(a, Actor::KIND_BUBBLE, &bubble);
  // Levels: 0 none, 1 and 2 only above the level, 3 all.
  for (std::uint8_t level = 0; level <= 3; ++level)
    for (std::int8_t importance = 1; importance <= 3; ++importance) {
      config.animal_bubble_level = level;
      bubble.bubble_unit = &animal;
      bubble.importance = importance;
      // Level 1 shows importance 2 and 3, level 2 shows only 3. Levels 0 and 3 ignore the
      // importance.
      const bool expected = level == 3 || (level != 0 && importance > level);
      EXPECT_EQ(a.passes_display_filters(), expected) << int(level) << " " << int(importance);
    }
  config.animal_bubble_level = 3;
  // Animals stay at 3 while visitors go to 0, so the result tells which option is read for the
  // bubble's unit. The keeper's bubble passes next, although the visitor level is still 0.
  config.visitor_bubble_level = 0;
  bubble.bubble_unit = &visitor;
  EXPECT_FALSE(a.passes_display_filters());
  bubble.bubble_unit = &keeper;
  EXPECT_TRUE(a.passes_display_filters());
  // The keeper's bubble has just passed, so the open menu alone hides it.
  hooks.menu_open = true;
  EXPECT_FALSE(a.passes_display_filters());
  hooks.menu_open = false;

  // Effect carriers: with option 83 off only the mood and weather icons stay.
  ParticleEmitter emitter;
  FakeObject effect_owner;
  effect_owner.emitter = &emitter;
  Actor carrier;
  made(carrier, Actor::KIND_PARTICLE_MODEL, &effect_owner);
  config.show_particles = 0;
  // The quotation marks and blanks are part of the emitter's name, and the filter has to recognise
  // it with them.
  std::snprintf(emitter.name, sizeof emitter.name, "%s", "\" rain \"");
  EXPECT_TRUE(carrier.passes_display_filters());
  std::snprintf(emitter.name, sizeof emitter.name, "%s", "\" Sprinkler \"");
  EXPECT_FALSE(carrier.passes_display_filters());
  config.show_particles = 1;
  EXPECT_TRUE(carrier.passes_display_filters());

  // Each case names an option through a member pointer and says whether the actor survives
  // switching it off. Rows with true are counterchecks: the option belongs to another kind or
  // category and must not matter.
  struct Case {
    std::int32_t kind, item_kind, category;
    std::uint8_t Config::*option;
    bool shown_when_off;
  };
  for (const Case& c : {Case{Actor::KIND_ITEM, 53, 0, &Config::show_kinds_53_54, false},
                        Case{Actor::KIND_ITEM, 54, 0, &Config::show_kinds_53_54, false},
                        Case{Actor::KIND_ITEM, 52, 0, &Config::show_kind_52, false},
                        Case{Actor::KIND_ITEM, 52, 0, &Config::show_kinds_53_54, true},
                        Case{Actor::KIND_DECORATION, 0, 1, &Config::show_decor_cat1, false},
                        Case{Actor::KIND_DECORATION, 0, 4, &Config::show_decor_cat1, true}}) {
    FakeObject o;
    o.item_kind = c.item_kind;
    o.decoration_category = c.category;
    Actor x;
    made(x, c.kind, &o);
    config.*c.option = 1;
    EXPECT_TRUE(x.passes_display_filters()) << c.kind << " " << c.item_kind;
    config.*c.option = 0;
    EXPECT_EQ(x.passes_display_filters(), c.shown_when_off) << c.kind << " " << c.item_kind;
    // Switched on again so that the next case starts with this option on.
    config.*c.option = 1;
  }
  Actor never;
  made(never, Actor::KIND_NEVER_SHOWN);
  EXPECT_FALSE(never.passes_display_filters());
  // Its model is never set, so it has no plane although its kind could be shown.
  Actor empty;
  empty.kind = Actor::KIND_ITEM;
  EXPECT_FALSE(empty.passes_display_filters()) << "no plane, nothing to show";
}

TEST(ActorDisplayOptions, EveryOptionReadsOnUntilSwitchedOff) {
  EXPECT_EQ(actor_display_option(-5), 1);
  set_actor_display_option(-5, false);
  EXPECT_EQ(actor_display_option(-5), 0);
  EXPECT_EQ(actor_display_option(5), 1);
  // The option table is global and outlives the test, so the entry is switched back on.
  set_actor_display_option(-5, true);
  EXPECT_EQ(actor_display_option(-5), 1);
}

TEST_F(ActorRenderTest, TwentyStaticActorsDrawAsSixteenThenFourAtTheSectorsEnd) {
  std::unique_ptr<Actor> actors[20];
  ActorGroupList list;
  ModelSceneHooks hooks_of_models;
  // Everything below is measured against this count.
  const std::size_t before = draws();
  for (int i = 0; i < 20; ++i) {
    actors[i] = std::make_unique<Actor>();
    made(*actors[i], Actor::KIND_ITEM).set_position(float(i), 0, 0);
    // True means the model has taken the actor into its batch, not that it has been drawn. Fifteen
    // actors wait without a draw, the sixteenth sets off all 16, and the last four wait for the
    // flush.
    ASSERT_TRUE(hooks_of_models.actor_render_grouped(*actors[i], view, 1, list));
    if (i == 14) {
      EXPECT_EQ(draws() - before, 0u);
    }
    if (i == 15) {
      EXPECT_EQ(draws() - before, 16u) << "a full batch is drawn at once";
    }
  }
  // The list still holds the model because four actors are pending; the flush draws them and takes
  // the model off the list.
  EXPECT_EQ(list.first, &model);
  hooks_of_models.flush_groups(list, view, 1);
  EXPECT_EQ(draws() - before, 20u);
  EXPECT_EQ(list.first, nullptr);
  EXPECT_EQ(model.batch_count[0], 0);
  // After the flush the batch is empty and its plane unclassified, so nothing of this group
  // carries over into the next.
  EXPECT_EQ(model.batch_planes[0]->kind, Plane::KIND_UNCLASSIFIED);

  // Translucent actors and planes with changes of their own draw alone.
  actors[0]->set_translucent(true);
  // False tells the caller that the actor was not taken and has to be drawn separately. The call
  // draws nothing itself, which is why the total stays at 20 below.
  EXPECT_FALSE(model.render_grouped(*actors[0], view, 1, list));
  actors[1]->plane->mark_changed(Plane::CHANGED_MATERIALS);
  EXPECT_FALSE(model.render_grouped(*actors[1], view, 1, list));
  // True without a draw: in pass 2 the actor counts as dealt with, so the caller need not draw it
  // either.
  EXPECT_TRUE(model.render_grouped(*actors[2], view, 2, list)) << "no transparent material: nothing to draw";
  EXPECT_EQ(draws() - before, 20u);
}

}  // namespace
