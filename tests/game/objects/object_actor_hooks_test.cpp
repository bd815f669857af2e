// What actors and the scene's drawing learn from the game: the display
// options hide items and decorations by their kinds, far classes of items are
// drawn to the far distance, units are told apart, some item classes keep
// their shadow, and the sky takes its zoo's scattering.
#include "game/objects/object_actor_hooks.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "engine/app/config.h"
#include "engine/model/actor.h"
#include "engine/render/renderer.h"
#include "engine/render/scene.h"
#include "engine/render/shader.h"
#include "game/animals/species/unit_koala.h"
#include "game/animals/unit_animal.h"
#include "game/flow/firm_array.h"
#include "game/objects/decor.h"
#include "game/objects/decor_res.h"
#include "game/people/unit_visitor.h"
#include "game/view/zoo_view.h"
#include "game/view/zoo_view_scene_hooks.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_array.h"
#include "tests/support/bare_unit.h"
#include "tests/support/plane_items.h"

namespace {

class ObjectActorHooksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_config = config;
    item_res.kinds.resize(100);
    item_res.types.resize(6);
    define_item_type(1, "Plaque", 52, 20);
    define_item_type(2, "Sign", 53, 20);
    define_item_type(3, "Tree", 30, 37);
    define_item_type(4, "Lamp", 92, 20);
    define_item_type(5, "Bench", 20, 12);
    decor_res.records.resize(2);
    decor_res.records[0].decor_class = DECOR_CLASS_WATER_WAVE;
    decor_res.records[1].decor_class = DECOR_CLASS_ROAD;
    decor_res.count = 2;
    set_actor_game_hooks(&object_actor_hooks);
  }
  void TearDown() override {
    set_actor_game_hooks(nullptr);
    item_res.release();
    decor_res.release();
    config = saved_config;
  }
  // An actor of `kind` showing `object`.
  static std::unique_ptr<Actor> actor_of(std::int32_t kind, GameObject& object) {
    auto actor = std::make_unique<Actor>();
    actor->kind = kind;
    actor->object = &object;
    return actor;
  }

  Config saved_config;
};

TEST_F(ObjectActorHooksTest, DisplayOptionsHideItemsAndDecorationsByTheirKinds) {
  Item plaque, sign, tree;
  plaque.type = 1, sign.type = 2, tree.type = 3;
  Decor wave, road;
  wave.kind = 1, road.kind = 2;
  const auto hidden = [&](std::int32_t kind, GameObject& object) {
    return actor_of(kind, object)->hidden_by_display_options();
  };
  config.show_kind_52 = config.show_kinds_53_54 = config.show_decor_cat1 = 1;
  EXPECT_FALSE(hidden(Actor::KIND_ITEM, plaque));
  EXPECT_FALSE(hidden(Actor::KIND_ITEM, sign));
  EXPECT_FALSE(hidden(Actor::KIND_DECORATION, wave));
  config.show_kind_52 = 0;
  EXPECT_TRUE(hidden(Actor::KIND_ITEM, plaque));
  EXPECT_FALSE(hidden(Actor::KIND_ITEM, sign));
  config.show_kinds_53_54 = 0;
  EXPECT_TRUE(hidden(Actor::KIND_ITEM, sign));
  EXPECT_FALSE(hidden(Actor::KIND_ITEM, tree));
  config.show_decor_cat1 = 0;
  EXPECT_TRUE(hidden(Actor::KIND_DECORATION, wave));
  EXPECT_FALSE(hidden(Actor::KIND_DECORATION, road));
}

TEST_F(ObjectActorHooksTest, TreesBenchesFencesLampsAndRoadDecorationsAreSeenFromAfar) {
  Item plaque, tree, lamp, bench;
  plaque.type = 1, tree.type = 3, lamp.type = 4, bench.type = 5;
  Item fence;
  fence.type = 6;  // outside the table: no type
  Decor wave, road;
  wave.kind = 1, road.kind = 2;
  EXPECT_EQ(actor_of(Actor::KIND_ITEM, tree)->distance_class(), 2);   // class 37
  EXPECT_EQ(actor_of(Actor::KIND_ITEM, bench)->distance_class(), 2);  // class 12
  EXPECT_EQ(actor_of(Actor::KIND_ITEM, lamp)->distance_class(), 2);   // kind 92
  EXPECT_EQ(actor_of(Actor::KIND_ITEM, plaque)->distance_class(), 1);
  EXPECT_EQ(actor_of(Actor::KIND_ITEM, fence)->distance_class(), 1);
  EXPECT_EQ(actor_of(Actor::KIND_DECORATION, road)->distance_class(), 2);
  EXPECT_EQ(actor_of(Actor::KIND_DECORATION, wave)->distance_class(), 1);
}

TEST_F(ObjectActorHooksTest, UnitsAreToldApart) {
  UnitAnimal animal;
  UnitVisitor visitor;
  BareUnit keeper;
  Item bench;
  EXPECT_EQ(object_actor_hooks.unit_kind(&animal), ActorGameHooks::ANIMAL);
  EXPECT_EQ(object_actor_hooks.unit_kind(&visitor), ActorGameHooks::VISITOR);
  EXPECT_EQ(object_actor_hooks.unit_kind(&keeper), ActorGameHooks::OTHER_UNIT);
  EXPECT_EQ(object_actor_hooks.unit_kind(&bench), ActorGameHooks::NOT_A_UNIT);
  EXPECT_FALSE(object_actor_hooks.is_anteater(&animal));
  animal.baby_rider = UnitAnimal::RIDER_ANTEATER;
  EXPECT_TRUE(object_actor_hooks.is_anteater(&animal));
  UnitKoala koala;
  EXPECT_FALSE(object_actor_hooks.koala_flag(&koala));
  koala.waiting_for_baby = 1;
  EXPECT_TRUE(object_actor_hooks.koala_flag(&koala));
}

TEST_F(ObjectActorHooksTest, TreesAndBenchesKeepTheirShadowsToThemselves) {
  Item plaque, tree, bench;
  plaque.type = 1, tree.type = 3, bench.type = 5;
  EXPECT_TRUE(zoo_view_scene_hooks.actor_casts_no_shadow(*actor_of(Actor::KIND_ITEM, tree)));
  EXPECT_TRUE(zoo_view_scene_hooks.actor_casts_no_shadow(*actor_of(Actor::KIND_ITEM, bench)));
  EXPECT_FALSE(zoo_view_scene_hooks.actor_casts_no_shadow(*actor_of(Actor::KIND_ITEM, plaque)));
  EXPECT_FALSE(zoo_view_scene_hooks.actor_casts_no_shadow(*actor_of(Actor::KIND_DECORATION, tree)));
}

TEST_F(ObjectActorHooksTest, TheSkyTakesItsZoosScatteringOrTheTunedOne) {
  Zoo* first = zoo_array.add_zoo(nullptr, 1, 40, 40, false);
  Zoo* second = zoo_array.add_zoo(nullptr, 1, 40, 40, false);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  ASSERT_NE(first->scene, nullptr);
  ASSERT_NE(second->scene, nullptr);
  Scene& scene = *first->scene;
  Scene& other = *second->scene;
  first->environment.scattering.rayleigh_multiplier = 7.0f;
  second->environment.scattering.rayleigh_multiplier = 9.0f;
  zoo_view.scattering.rayleigh_multiplier = 3.0f;
  auto saved_shader = std::move(renderer.shader);
  renderer.shader = std::make_unique<Shader>();

  zoo_view_scene_hooks.load_sky_scattering(scene);
  EXPECT_FLOAT_EQ(renderer.shader->scattering.rayleigh_multiplier, 7.0f);
  zoo_view_scene_hooks.load_sky_scattering(other);
  EXPECT_FLOAT_EQ(renderer.shader->scattering.rayleigh_multiplier, 9.0f);
  zoo_view.mode = ZOOVIEW_MODE_SKY_TUNER;
  zoo_view_scene_hooks.load_sky_scattering(scene);
  EXPECT_FLOAT_EQ(renderer.shader->scattering.rayleigh_multiplier, 3.0f);
  zoo_view.mode = 0;
  Scene stranger;
  renderer.shader->scattering.rayleigh_multiplier = 1.0f;
  zoo_view_scene_hooks.load_sky_scattering(stranger);  // no zoo's scene: left as it was
  EXPECT_FLOAT_EQ(renderer.shader->scattering.rayleigh_multiplier, 1.0f);

  renderer.shader = std::move(saved_shader);
  zoo_view.scattering = ScatteringConstants{};
  zoo_array.release_all();
  firm_array.release();
}

}  // namespace
