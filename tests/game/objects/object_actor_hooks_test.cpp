// What actors and the scene's drawing learn from the game: the display
// options hide items and decorations by their kinds, far classes of items are
// drawn to the far distance, units are told apart, some item classes keep
// their shadow, the sky takes its zoo's scattering, thought bubbles follow
// the options' levels and the attendant figure turns its head.
#include "game/objects/object_actor_hooks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <utility>

#include "engine/app/app.h"
#include "engine/app/config.h"
#include "engine/model/actor.h"
#include "engine/render/renderer.h"
#include "engine/render/scene.h"
#include "engine/render/shader.h"
#include "engine/render/view3d.h"
#include "game/animals/species/unit_koala.h"
#include "game/animals/unit_animal.h"
#include "game/data/model_species_res.h"
#include "game/data/species_res.h"
#include "game/data/thought_bubble.h"
#include "game/flow/firm_array.h"
#include "game/objects/decor.h"
#include "game/objects/decor_res.h"
#include "game/objects/item_standard_server.h"
#include "game/people/unit_visitor.h"
#include "game/units/unit_array.h"
#include "game/view/zoo_view.h"
#include "game/view/zoo_view_scene_hooks.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_array.h"
#include "tests/engine/model/actor_fixture.h"
#include "tests/support/bare_unit.h"
#include "tests/support/plane_items.h"
#include "tests/support/table_image.h"

namespace {

// The tests share a small set of item types and decoration records in the global tables, and the
// object hooks are installed so that the engine's Actor can ask the game about its object.
// TearDown takes out the hooks, empties both tables and restores the configuration, so nothing
// reaches the next test.
class ObjectActorHooksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_config = config;
    item_res.kinds.resize(100);
    item_res.types.resize(6);
    // The last two numbers are the type's kind and its class. Some rules go by the kind and others
    // by the class, so the values are chosen to tell the two apart: the plaque and the lamp share
    // class 20 but differ in kind.
    define_item_type(1, "Plaque", 52, 20);
    define_item_type(2, "Sign", 53, 20);
    define_item_type(3, "Tree", 30, 37);
    define_item_type(4, "Lamp", 92, 20);
    define_item_type(5, "Bench", 20, 12);
    // Records are indexed from 0, but a decoration's kind counts from 1: kind 1 is records[0], the
    // wave, and kind 2 is records[1], the road.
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
    // The actor holds a plain pointer to an object that is a local of the test, so the object must
    // outlive the actor.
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
  // With every option on nothing is hidden. The options then go off one at a time and stay off,
  // and each step also checks an object that the option must leave alone.
  config.show_kind_52 = config.show_kinds_53_54 = config.show_decor_cat1 = 1;
  EXPECT_FALSE(hidden(Actor::KIND_ITEM, plaque));
  EXPECT_FALSE(hidden(Actor::KIND_ITEM, sign));
  EXPECT_FALSE(hidden(Actor::KIND_DECORATION, wave));
  config.show_kind_52 = 0;
  EXPECT_TRUE(hidden(Actor::KIND_ITEM, plaque));
  EXPECT_FALSE(hidden(Actor::KIND_ITEM, sign));
  config.show_kinds_53_54 = 0;
  EXPECT_TRUE(hidden(Actor::KIND_ITEM, sign));
  // The tree's kind, 30, falls under neither item option, so it stays visible with both off.
  EXPECT_FALSE(hidden(Actor::KIND_ITEM, tree));
  config.show_decor_cat1 = 0;
  EXPECT_TRUE(hidden(Actor::KIND_DECORATION, wave));
  EXPECT_FALSE(hidden(Actor::KIND_DECORATION, road));
}

// Class 2 is the far distance and 1 the ordinary one. An item gets there by its class (37 or 12)
// or by its kind (92); a decoration by the class in its record.
TEST_F(ObjectActorHooksTest, TreesBenchesFencesLampsAndRoadDecorationsAreSeenFromAfar) {
  Item plaque, tree, lamp, bench;
  plaque.type = 1, tree.type = 3, lamp.type = 4, bench.type = 5;
  Item fence;
  fence.type = 6;  // outside the table: no type
  Decor wave, road;
  wave.kind = 1, road.kind = 2;
  EXPECT_EQ(actor_of(Actor::KIND_ITEM, tree)->distance_class(), 2);   // class 37
  EXPECT_EQ(actor_of(Actor::KIND_ITEM, bench)->distance_class(), 2);  // class 12
  // The lamp's class is 20, the same as the plaque's, so it is the kind alone that puts it in the
  // far class.
  EXPECT_EQ(actor_of(Actor::KIND_ITEM, lamp)->distance_class(), 2);   // kind 92
  EXPECT_EQ(actor_of(Actor::KIND_ITEM, plaque)->distance_class(), 1);
  EXPECT_EQ(actor_of(Actor::KIND_ITEM, fence)->distance_class(), 1);
  EXPECT_EQ(actor_of(Actor::KIND_DECORATION, road)->distance_class(), 2);
  EXPECT_EQ(actor_of(Actor::KIND_DECORATION, wave)->distance_class(), 1);
}

// The hook takes any game object, so an item is a valid argument and gets an answer of its own
// instead of being taken for a unit.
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
  // The answer follows the baby_rider field and not the C++ type: the same UnitAnimal gives false
  // before this line and true after it.
  animal.baby_rider = UnitAnimal::RIDER_ANTEATER;
  EXPECT_TRUE(object_actor_hooks.is_anteater(&animal));
  UnitKoala koala;
  EXPECT_FALSE(object_actor_hooks.koala_flag(&koala));
  koala.waiting_for_baby = 1;
  EXPECT_TRUE(object_actor_hooks.koala_flag(&koala));
}

// The options' bubble levels: 0 none, 1 and 2 only bubbles of a higher
// importance (the level of the advice condition shown), 3 all; animals and
// visitors each by their own option, anyone else's bubble always.
TEST_F(ObjectActorHooksTest, BubbleLevelsChooseByTheUnitsKindAndTheBubblesImportance) {
  Model quad;
  make_quad_model(quad);
  UnitAnimal animal;
  UnitVisitor visitor;
  BareUnit keeper;
  // A bubble knows its unit by id, so the units must be in the global array for bubble_unit to
  // find them.
  for (Unit* u : std::initializer_list<Unit*>{&animal, &visitor, &keeper}) unit_array.add(u);
  // Each row sets both options, though only the one for the unit's own kind may count. At level 1
  // importance 1 is hidden and 2 shown; at level 2 importance 2 is hidden and 3 shown. Level 3
  // shows even importance 1, so it is not one more step of the same comparison. In the visitor's
  // first row the animal level is 3 and the bubble is still hidden.
  struct Case {
    Unit* unit;
    std::uint8_t animal_level, visitor_level, importance;
    bool shown;
  } cases[] = {
      {&animal, 0, 3, 3, false}, {&animal, 1, 0, 1, false}, {&animal, 1, 0, 2, true},
      {&animal, 2, 0, 2, false}, {&animal, 2, 0, 3, true},  {&animal, 3, 0, 1, true},
      {&visitor, 3, 0, 3, false}, {&visitor, 0, 1, 2, true}, {&visitor, 0, 3, 1, true},
      {&keeper, 0, 0, 1, true},
  };
  for (const Case& c : cases) {
    config.animal_bubble_level = c.animal_level;
    config.visitor_bubble_level = c.visitor_level;
    ThoughtBubble* bubble = bubble_array.create(1, c.importance, c.unit->id);
    Actor actor;
    actor.model = &quad;
    actor.set_model(false);
    actor.kind = Actor::KIND_BUBBLE;
    actor.object = bubble;
    EXPECT_EQ(object_actor_hooks.bubble_unit(bubble), c.unit);
    EXPECT_EQ(actor.passes_display_filters(), c.shown)
        << c.unit->id << " levels " << int(c.animal_level) << "/" << int(c.visitor_level) << " importance "
        << int(c.importance);
    // Each case ends with its bubble removed, so the next one starts with none left over.
    bubble_array.remove(bubble->id);
  }
  // The bubble outlives its unit here. Because it holds an id and not a pointer, the lookup finds
  // nothing and gives null instead of a dangling unit.
  ThoughtBubble* orphan = bubble_array.create(1, 1, keeper.id);
  unit_array.remove(keeper.id);
  EXPECT_EQ(object_actor_hooks.bubble_unit(orphan), nullptr) << "its unit is gone";
  bubble_array.clear();
  // The units are locals of this test, so the global array must let go of them before they go out
  // of scope. The keeper was already taken out above.
  unit_array.remove(animal.id);
  unit_array.remove(visitor.id);
}

// The attendant figure's head turns by its current angles once its actor
// is posed; at rest the animation's pose stands.
TEST_F(ObjectActorHooksTest, TheFiguresHeadTurnsWhenItsActorIsPosed) {
  Model model;
  make_quad_model(model);
  // The skeleton has a single node, so bones[0] is the one bone whose matrix the checks below
  // read.
  auto* skeleton = new Skeleton;
  skeleton->create(1);
  skeleton->node(0).name_id = 1;
  model.content->skeleton = skeleton;
  AnimationSet set;
  make_sliding_set(set, {"IDLE"});
  ItemStandardServer figure;
  Actor actor;
  actor.model = &model;
  actor.set_model(false);
  actor.kind = Actor::KIND_ITEM_PART;
  actor.object = &figure;
  View3D view;
  // The game clock is global and this test moves it forward, so it is put back at the end.
  const std::uint32_t saved_clock = app.game_time_ms;
  // The action starts at the current clock value, so its pose depends only on the time added
  // afterwards.
  actor.play_action(&set, "IDLE", app.game_time_ms, true, false, 0);
  app.game_time_ms += 500;
  actor.prepare_planes(view, 1);
  EXPECT_FLOAT_EQ(actor.plane->bones[0].local.m[0], 1.0f) << "all angles 0: no turn";
  // Only the figure's angle changes. It must reach the bone through the actor's object when the
  // actor is posed again.
  figure.current[0] = 0.5f;
  app.game_time_ms += 100;
  actor.prepare_planes(view, 1);
  // A turn by 0.5 radians scales the first matrix element from 1 to cos 0.5, about 0.878.
  EXPECT_NEAR(actor.plane->bones[0].local.m[0], std::cos(0.5f), 1e-5f);
  // By now 500 + 100 = 600 ms have passed and the sliding animation has carried the bone to 60.
  // The turn applies to the translation as well as the axes, so the expected value is 60 * 0.878,
  // about 52.7.
  EXPECT_NEAR(actor.plane->bones[0].local.m[12], 60.0f * std::cos(0.5f), 1e-3f);
  app.game_time_ms = saved_clock;
}

// The hook answers true when no shadow is to be cast, so true is the special case: classes 37 and
// 12, but not the plaque's class 20.
TEST_F(ObjectActorHooksTest, TreesAndBenchesKeepTheirShadowsToThemselves) {
  Item plaque, tree, bench;
  plaque.type = 1, tree.type = 3, bench.type = 5;
  EXPECT_TRUE(zoo_view_scene_hooks.actor_casts_no_shadow(*actor_of(Actor::KIND_ITEM, tree)));
  EXPECT_TRUE(zoo_view_scene_hooks.actor_casts_no_shadow(*actor_of(Actor::KIND_ITEM, bench)));
  EXPECT_FALSE(zoo_view_scene_hooks.actor_casts_no_shadow(*actor_of(Actor::KIND_ITEM, plaque)));
  // The same tree under a decoration actor gives false, so the actor's kind is considered and not
  // just the object it points to.
  EXPECT_FALSE(zoo_view_scene_hooks.actor_casts_no_shadow(*actor_of(Actor::KIND_DECORATION, tree)));
}

TEST_F(ObjectActorHooksTest, AnAnimalsModelOffsetIsItsModelSpeciesPoint) {
  // The tables build on one another by code and are loaded in that order: the type CAT, the
  // species LION in it, its subspecies AFRLION, and then the model row that names AFRLION.
  TableImage types("CODE:C:8,NAME:C:32\nCAT,Cats\n");
  species_res.load_types(types.table);
  TableImage species("TYPE:C:8,CODE:C:8,NAME:C:32\nCAT,LION,Lion\n");
  species_res.load_species(species.table);
  TableImage subspecies("SPECIES:C:8,CODE:C:8,NAME:C:32,DESC:C:128,RARE:C:1,REST:C:250,MORE:C:25\n"
                        "LION,AFRLION,,,,,\n");
  species_res.load_subspecies(subspecies.table, nullptr, nullptr, SpeciesSettings{});
  TableImage models(
      "SUBSPEC:C:8,GENDER:C:1,AGE:C:1,FOOTW:N:1,FOOTL:N:1,VALUE:N:4,MODEL:C:32,PX:N:6.1,PY:N:6.1,PZ:N:6.1,"
      "SWIM:C:1,FACTOR:N:7.2\nAFRLION,M,A,1,1,0,lion,1.5,-2,3,N,1\n");
  model_species_res.load(models.table);
  UnitAnimal lion;
  // Model ids count from 1. The table has one row, so 1 finds it, with the point 1.5, -2, 3 from
  // its PX, PY and PZ columns, and 2 further down finds nothing.
  lion.model_id = 1;
  Vector offset;
  ASSERT_TRUE(object_actor_hooks.animal_model_offset(&lion, offset));
  EXPECT_FLOAT_EQ(offset.x, 1.5f);
  EXPECT_FLOAT_EQ(offset.y, -2.0f);
  EXPECT_FLOAT_EQ(offset.z, 3.0f);
  lion.model_id = 2;
  EXPECT_FALSE(object_actor_hooks.animal_model_offset(&lion, offset)) << "no such record";
  // A visitor has no model-species record, so the hook returns false for it though the table is
  // still loaded.
  UnitVisitor visitor;
  EXPECT_FALSE(object_actor_hooks.animal_model_offset(&visitor, offset));
  model_species_res.release();
  species_res.release();
}

// An animal up a tree (sleeping on it, climbing up or down) casts no shadow;
// a person in the same pose does.
TEST_F(ObjectActorHooksTest, AnAnimalUpATreeCastsNoShadow) {
  // Animal and visitor get the same action code in each round, so any difference comes from the
  // type of unit. Codes 9 to 11 are the shadowless ones; 8 and 12 are tried to fix both ends of
  // that range.
  UnitAnimal animal;
  UnitVisitor visitor;
  for (const auto& [action, shadowless] : {std::pair{0, false}, std::pair{8, false}, std::pair{9, true},
                                           std::pair{10, true}, std::pair{11, true}, std::pair{12, false}}) {
    animal.action.code = static_cast<std::int16_t>(action);
    visitor.action.code = static_cast<std::int16_t>(action);
    EXPECT_EQ(zoo_view_scene_hooks.actor_casts_no_shadow(*actor_of(Actor::KIND_UNIT, animal)), shadowless) << action;
    // The 8 here is an actor kind, unrelated to action code 8. An animal shown by that kind of
    // actor follows the same rule.
    EXPECT_EQ(zoo_view_scene_hooks.actor_casts_no_shadow(*actor_of(8, animal)), shadowless) << action;
    EXPECT_FALSE(zoo_view_scene_hooks.actor_casts_no_shadow(*actor_of(Actor::KIND_UNIT, visitor))) << action;
  }
}

// An animal's prebuilt shadow is placed off the point of its model-species record.
TEST_F(ObjectActorHooksTest, TheSkyTakesItsZoosScatteringOrTheTunedOne) {
  // Three sources get different values, 7 and 9 for the two zoos and 3 for the view, so the number
  // that arrives in the shader tells which source was used.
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
  // The hook writes into the renderer's shader. A fresh one stands in for the length of the test,
  // and the renderer's own is moved back at the end.
  auto saved_shader = std::move(renderer.shader);
  renderer.shader = std::make_unique<Shader>();

  zoo_view_scene_hooks.load_sky_scattering(scene);
  EXPECT_FLOAT_EQ(renderer.shader->scattering.rayleigh_multiplier, 7.0f);
  zoo_view_scene_hooks.load_sky_scattering(other);
  EXPECT_FLOAT_EQ(renderer.shader->scattering.rayleigh_multiplier, 9.0f);
  // In this mode the view's own constants win, even for a scene that belongs to a zoo.
  zoo_view.mode = ZOOVIEW_MODE_SKY_TUNER;
  zoo_view_scene_hooks.load_sky_scattering(scene);
  EXPECT_FLOAT_EQ(renderer.shader->scattering.rayleigh_multiplier, 3.0f);
  // The mode must be reset before the next check, or the view's 3 would be loaded whatever the
  // scene.
  zoo_view.mode = 0;
  Scene stranger;
  // The preset 1 matches none of the three sources, so any write by the hook would show.
  renderer.shader->scattering.rayleigh_multiplier = 1.0f;
  zoo_view_scene_hooks.load_sky_scattering(stranger);  // no zoo's scene: left as it was
  EXPECT_FLOAT_EQ(renderer.shader->scattering.rayleigh_multiplier, 1.0f);

  renderer.shader = std::move(saved_shader);
  zoo_view.scattering = ScatteringConstants{};
  zoo_array.release_all();
  firm_array.release();
}

}  // namespace
