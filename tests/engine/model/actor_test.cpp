// Actors: placement and the pose it forces, timed fades and translucency,
// action blending, the clocks of the kinds, bounding spheres of units.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/render/view3d.h"
#include "tests/engine/model/actor_fixture.h"

namespace {

// Real time starts at 5000 ms and game time at 1000 ms, so an actor that reads the wrong clock
// gives a wrong number. Both stand still until a test moves them, which makes the elapsed times
// below exact. Actors are locals of the tests and so are destroyed before the model and set they
// point to.
class ActorTest : public ::testing::Test {
 protected:
  ActorTest() {
    make_quad_model(model);
    make_sliding_set(set, {"A0", "A1", "A2", "A3", "A4", "A5", "A6", "A7", "A8", "A9", "A10", "A11", "A12"});
    app.real_time_ms = 5000;
    app.game_time_ms = 1000;
  }
  ~ActorTest() override {
    app.real_time_ms = 0;
    app.game_time_ms = 0;
  }
  // The model pointer is set before set_model, which is not handed a model and takes it from the
  // actor. The kind comes last, so set_model runs while the actor still has its default kind.
  Actor& made(Actor& a, std::int32_t kind) {
    a.model = &model;
    a.set_model(false);
    a.kind = kind;
    return a;
  }
  // Element 12 is the x translation. The set slides bone 0 by 0.1 units a ms, so x tells the age
  // of the action at the last pose: 25 means 250 ms.
  float bone_x(Actor& a) { return a.plane->bones[0].local.m[12]; }

  FakeActorHooks hooks;
  Model model;
  AnimationSet set;
  View3D view;
};

TEST_F(ActorTest, SetModelCopiesThePlaneAndHangsItsBonesBelowTheActor) {
  Actor a;
  made(a, Actor::KIND_ITEM);
  ASSERT_NE(a.plane, nullptr);
  EXPECT_NE(a.plane, model.content->plane);
  EXPECT_EQ(a.plane->kind, Plane::KIND_ACTOR);
  EXPECT_EQ(a.plane->owner, &a);
  EXPECT_EQ(a.plane->changed, 0);
  EXPECT_EQ(a.plane->bones[0].parent, &a.transform);
  EXPECT_EQ(a.blend_keys.size(), 1u);
  EXPECT_EQ(a.action, 1);
  EXPECT_TRUE(a.casts_shadow());
  EXPECT_EQ(a.opaque, 1);
  a.set_position(5, 6, 7);
  a.plane->bones[0].update();
  EXPECT_FLOAT_EQ(a.plane->bones[0].world.m[12], 5.0f);
  EXPECT_TRUE(a.morphs.empty()) << "a model without a name has no table entry";

  // The model table's morphs of a named model are copied into the actor.
  MorphData smile, frown;
  std::snprintf(smile.name, sizeof smile.name, "Smile");
  std::snprintf(frown.name, sizeof frown.name, "Frown");
  std::snprintf(model.content->name, sizeof model.content->name, "FACE");
  hooks.morphs_of = "FACE";
  hooks.morphs = {&smile, &frown};
  Actor b;
  made(b, Actor::KIND_UNIT);
  ASSERT_EQ(b.morphs.size(), 2u);
  EXPECT_NE(b.morphs[0], &smile) << "a copy of its own";
  EXPECT_EQ(b.find_morph("FROWN"), b.morphs[1]);
  EXPECT_EQ(b.find_morph("grin"), nullptr);
}

TEST_F(ActorTest, OrientationInvalidatesOnlyWhenItChangesAndAMoveForcesANewPose) {
  Actor a;
  made(a, Actor::KIND_ITEM);
  a.set_heading(2);
  EXPECT_FLOAT_EQ(a.heading(), std::numbers::pi_v<float> / 2);
  // 77 is a mark that neither clock holds in this test. It survives while the setters leave the
  // pose valid; 0 in its place means that no pose counts as current.
  a.last_pose_clock = a.last_shadow_pose_clock = 77;
  a.set_orientation(a.heading(), 0, 0);
  EXPECT_EQ(a.last_pose_clock, 77u) << "the same angles again";
  a.set_position(0, 0, 0);
  EXPECT_EQ(a.last_pose_clock, 77u) << "the same position again";
  a.set_position(1, 0, 0);
  EXPECT_EQ(a.last_pose_clock, 0u);
  EXPECT_EQ(a.last_shadow_pose_clock, 0u);
  EXPECT_EQ(a.get_position().x, 1.0f);
  // Scale multiplies the rotation, not the position.
  a.scale = 2;
  // Assigning scale alone leaves the matrix as it was; setting the orientation rebuilds the
  // rotation part with it. With all angles 0 the first element is the bare scale, 2, while the x
  // of 1 from the move stays.
  a.set_orientation(0, 0, 0);
  EXPECT_FLOAT_EQ(a.transform.local.m[0], 2.0f);
  EXPECT_FLOAT_EQ(a.transform.local.m[12], 1.0f);
}

TEST_F(ActorTest, TimedFadeRunsOnRealTimeAndEndsOpaque) {
  Actor a;
  made(a, Actor::KIND_ITEM);
  // The fade starts at real time 5000 and ends at 6500. At 5750 it is half done: 255 * 750 / 1500
  // = 127.5, cut to 127. The game clock stays at 1000, so a fade bound to it would stay at 0.
  a.fade(0, 255, 1500);
  EXPECT_EQ(a.alpha, 0);
  app.real_time_ms = 5750;
  a.update_fade();
  EXPECT_EQ(a.alpha, 127);
  EXPECT_EQ(a.opaque, 0);
  EXPECT_EQ(a.translucent, 1);
  EXPECT_EQ(a.plane->get_color().a, 127);
  EXPECT_EQ(a.plane->materials[0].alpha_mode, 2u);
  app.real_time_ms = 6500;
  a.update_fade();
  EXPECT_EQ(a.alpha, 255);
  EXPECT_EQ(a.opaque, 1);
  EXPECT_EQ(a.translucent, 0);
  EXPECT_EQ(a.plane->materials[0].alpha_mode, 1u) << "the model's modes are back";
  EXPECT_EQ(a.plane->changed, 0) << "materials equal the model's again";

  a.fade(255, 255, 0);
  EXPECT_EQ(a.alpha, 255);
  a.fade(255, 0, 0);
  EXPECT_EQ(a.alpha, 0) << "no duration: at once";

  Actor bare;
  bare.set_translucent(true);
  EXPECT_EQ(bare.translucent, 0) << "an actor without a plane ignores it";
}

TEST_F(ActorTest, TenActionChangesInsideOneBlendKeepBlendingAndTheEleventhCancelsIt) {
  Actor a;
  made(a, Actor::KIND_UNIT);
  // A blend starts from the pose last shown, so the test claims one at the present clock value
  // instead of drawing the actor first.
  a.posed = 1;
  a.pose_time = 1000;
  a.play_action(&set, "A0", 1000, true, true, 200);
  EXPECT_EQ(a.blend_count, 1);
  EXPECT_FLOAT_EQ(a.blend_time, 200.0f);
  a.play_action(&set, "A0", 1000, true, true, 200);
  EXPECT_EQ(a.blend_count, 1) << "the same request changes nothing";
  // The game clock stays at 1000, so each change falls inside the 200 ms of the blend before it.
  // A0 counted 1, so A1 to A10 bring the count to 11, and A11 resets it to 0.
  for (int i = 1; i <= 10; ++i) {
    a.play_action(&set, set.actions[std::size_t(i)].name, 1000, true, true, 200);
    EXPECT_EQ(a.blend_count, i + 1);
  }
  a.play_action(&set, "A11", 1000, true, true, 200);
  EXPECT_EQ(a.blend_count, 0);
  EXPECT_EQ(a.action, set.find_action("A11"));
}

TEST_F(ActorTest, BlendNeedsARecentPoseAndRestartsOnceTheLastIsOver) {
  Actor a;
  made(a, Actor::KIND_UNIT);
  a.posed = 1;
  a.pose_time = 700;  // not above 1000 - 200
  a.play_action(&set, "A0", 1000, true, true, 200);
  EXPECT_EQ(a.blend_count, 0);
  a.pose_time = 1000;
  a.play_action(&set, "A1", 1000, true, true, 5000);
  EXPECT_EQ(a.blend_count, 1);
  EXPECT_FLOAT_EQ(a.blend_time, 1000.0f) << "no longer than the action";
  a.play_action(&set, "A1", 1000, true, false, 200);
  EXPECT_EQ(a.blend_count, 0) << "no blend asked";
  // Only the start differs, and the last blend is over by now.
  a.play_action(&set, "A2", 1000, true, true, 200);
  app.game_time_ms = 1500;
  // At 1500 a pose must be later than 1500 - 200 = 1300 to count as recent, and 1450 is. The blend
  // begun at 1000 ran out at 1200, so the count starts again at 1 instead of rising to 2.
  a.pose_time = 1450;
  // A mark that the capture must overwrite: a request taken as unchanged would leave -1 here.
  a.blend_keys[0].time = -1;
  a.play_action(&set, "A2", 1400, true, true, 200);
  EXPECT_EQ(a.blend_count, 1);
  EXPECT_EQ(a.blend_keys[0].time, 0.0f) << "the pose was captured again";
}

TEST_F(ActorTest, PreviewsAnimateWhileThePausedGameFreezesUnitsAndRemains) {
  Actor unit, portrait, remains;
  made(unit, Actor::KIND_UNIT);
  made(portrait, Actor::KIND_PORTRAIT);
  made(remains, Actor::KIND_UNIT);
  unit.play_action(&set, "A0", app.game_time_ms, true, false, 0);
  portrait.play_action(&set, "A0", app.real_time_ms, true, false, 0);
  remains.play_action(&set, "A0", app.game_time_ms, true, false, 0);
  app.game_time_ms += 250;
  for (Actor* a : {&unit, &portrait, &remains}) a->prepare_planes(view, 1);
  // The kind changes only after a first pose at game time 1250, so there is a pose to keep at x =
  // 25. From here the portrait alone moves on, as it follows real time: 500 ms give x = 50.
  remains.kind = Actor::KIND_REMAINS;
  app.real_time_ms += 500;  // the game stays paused
  for (Actor* a : {&unit, &portrait, &remains}) a->prepare_planes(view, 1);
  EXPECT_FLOAT_EQ(bone_x(unit), 25.0f);
  EXPECT_FLOAT_EQ(bone_x(portrait), 50.0f);
  EXPECT_FLOAT_EQ(bone_x(remains), 25.0f) << "remains keep their last pose";
  EXPECT_EQ(unit.drawn_plane, unit.plane);
  Actor never;
  never.kind = Actor::KIND_NEVER_SHOWN;
  EXPECT_EQ(never.clock(), 0u);
}

TEST_F(ActorTest, UnitBoneBoxAndHeadTurnFollowThePose) {
  Actor a;
  made(a, Actor::KIND_UNIT);
  FakeObject animal;
  animal.unit = ActorGameHooks::ANIMAL;
  a.object = as_game_object(animal);
  a.set_position(0, 10, 0);
  a.play_action(&set, "A0", app.game_time_ms, true, false, 0);
  app.game_time_ms += 500;
  a.prepare_planes(view, 1);
  EXPECT_FLOAT_EQ(a.bone_box_max.x, 50.0f);
  EXPECT_FLOAT_EQ(a.bone_box_min.y, 10.0f);
  EXPECT_EQ(a.posed, 1);
  EXPECT_EQ(a.pose_time, app.game_time_ms);
  EXPECT_FLOAT_EQ(a.plane->bones[0].local.m[0], 1.0f) << "no skeleton, no head to turn";
  // A person who is not a visitor keeps no bone box; the head (name id 1) turns.
  auto* skeleton = new Skeleton;
  skeleton->create(1);
  skeleton->node(0).name_id = 1;
  // The actor was made before the skeleton existed and still turns its head below, so posing finds
  // the skeleton through the model and not in something copied by set_model.
  model.content->skeleton = skeleton;
  animal.unit = ActorGameHooks::OTHER_UNIT;
  animal.head = Vector{0.5f, 0, 0};
  a.bone_box_max = Vector{};
  app.game_time_ms += 100;
  a.prepare_planes(view, 1);
  EXPECT_EQ(a.bone_box_max.x, 0.0f);
  EXPECT_NEAR(a.plane->bones[0].local.m[0], std::cos(0.5f), 1e-5f);
  // At 600 ms the slide gives x = 60. The turn comes after the slide and rotates that offset too,
  // to about 60 * 0.878 = 52.7; a turn put before it would leave 60.
  EXPECT_NEAR(a.plane->bones[0].local.m[12], 60.0f * std::cos(0.5f), 1e-3f) << "local times the rotation";
  app.game_time_ms += 100;
  animal.head = Vector{};
  a.prepare_planes(view, 1);
  EXPECT_FLOAT_EQ(a.plane->bones[0].local.m[0], 1.0f) << "all angles 0: no turn";
}

TEST_F(ActorTest, TheShadowMeshIsPosedOncePerClockValue) {
  Actor bare;
  made(bare, Actor::KIND_UNIT);
  EXPECT_EQ(bare.pose_shadow().plane, nullptr) << "no shadow mesh";
  auto* shadow = new Plane;
  shadow->create(3, 1, 1, 1);
  model.content->plane->set_shadow_mesh(shadow);
  Actor a;
  made(a, Actor::KIND_UNIT);
  Plane* mesh = a.plane->get_shadow_mesh();
  ASSERT_NE(mesh, nullptr);
  Actor::PosedPlane posed = a.pose_shadow();
  EXPECT_EQ(posed.plane, mesh);
  EXPECT_EQ(posed.transform, &a.transform) << "unanimated: placed by the actor";
  a.play_action(&set, "A0", app.game_time_ms, true, false, 0);
  app.game_time_ms += 250;
  posed = a.pose_shadow();
  EXPECT_EQ(posed.plane, mesh);
  // Once animated, the bones hang below the actor's transform and bring the placement with them,
  // so handing out the transform as well would apply it twice.
  EXPECT_EQ(posed.transform, nullptr);
  EXPECT_FLOAT_EQ(mesh->bones[0].local.m[12], 25.0f);
  EXPECT_EQ(a.last_shadow_pose_clock, app.game_time_ms);
  mesh->bones[0].local.m[12] = -1;
  a.pose_shadow();
  EXPECT_FLOAT_EQ(mesh->bones[0].local.m[12], -1.0f) << "the same clock value: not posed again";
}

// The shadow mesh shares the body's bones: after the body's pose of this
// clock the shadow pass samples nothing again and turns the head once in
// all (the batched draw samples without turning it; the shadow then turns it).
TEST_F(ActorTest, TheShadowPoseAfterTheBodysTurnsTheHeadOnce) {
  auto* shadow = new Plane;
  shadow->create(3, 1, 1, 1);
  model.content->plane->set_shadow_mesh(shadow);
  auto* skeleton = new Skeleton;
  skeleton->create(1);
  skeleton->node(0).name_id = 1;
  model.content->skeleton = skeleton;
  Actor a;
  made(a, Actor::KIND_UNIT);
  FakeObject person;
  person.unit = ActorGameHooks::OTHER_UNIT;
  person.head = Vector{0.5f, 0, 0};
  a.object = as_game_object(person);
  a.play_action(&set, "A0", app.game_time_ms, true, false, 0);
  ASSERT_EQ(a.plane->get_shadow_mesh()->bones, a.plane->bones);
  app.game_time_ms += 250;
  a.prepare_planes(view, 1);
  a.pose_shadow();
  // A second turn would give cos(1.0), about 0.540, instead of 0.878.
  EXPECT_NEAR(a.plane->bones[0].local.m[0], std::cos(0.5f), 1e-5f) << "turned once, not twice";
  EXPECT_NEAR(a.plane->bones[0].local.m[12], 25.0f * std::cos(0.5f), 1e-3f) << "the pose of this clock";
  app.game_time_ms += 100;
  a.sample_pose(*a.plane, a.clock());  // as the batched draw poses: no turn
  // The stamp says that the bones hold this clock's samples, but not that the head was turned.
  // Were it read as both, the element checked below would stay 1.
  a.last_pose_clock = a.clock();
  a.pose_shadow();
  EXPECT_NEAR(a.plane->bones[0].local.m[0], std::cos(0.5f), 1e-5f);
  EXPECT_NEAR(a.plane->bones[0].local.m[12], 35.0f * std::cos(0.5f), 1e-3f);
}

TEST_F(ActorTest, UnitSpheresTakeTheTableRowTheKoalaFlagAndThePlacement) {
  FakeObject unit;
  unit.group = 5;
  unit.action = 20;
  unit.condition = 3;
  Actor a;
  made(a, Actor::KIND_UNIT);
  a.object = as_game_object(unit);
  struct Row {
    std::int16_t condition_of_row;
    bool koala;
    Vector centre;
    float radius;
  };
  for (const Row& row : {Row{3, false, {1, 2, 4}, 4.0f}, Row{0, false, {1, 2, 4}, 4.0f},
                         Row{9, false, {0, 0, 1}, 2.0f}, Row{9, true, {70, 30, 126}, 2.4f}}) {
    // Each round leaves a single row in the table, so an earlier row cannot answer for this one.
    // The unit asks with condition 3: a row for 3 matches, one for 0 serves as fallback, and one
    // for 9 is passed over, which leaves the model's own sphere.
    hooks.spheres.clear();
    hooks.spheres[{5, 20, row.condition_of_row}] = {Vector{1, 2, 3}, 2.0f};
    unit.koala = row.koala;
    Sphere s;
    a.get_bounding_sphere(s, false);
    EXPECT_FLOAT_EQ(s.center.x, row.centre.x) << row.condition_of_row;
    EXPECT_FLOAT_EQ(s.center.z, row.centre.z) << row.condition_of_row;
    EXPECT_FLOAT_EQ(s.radius, row.radius) << row.condition_of_row;
  }
  unit.koala = false;
  a.kind = Actor::KIND_ITEM;  // no table for items
  a.scale = 3;
  // The scale enters the matrix here. The model's sphere, z = 1 and radius 2, becomes z = 3 and
  // radius 6, and the position then adds 10 to x unscaled.
  a.set_orientation(0, 0, 0);
  a.set_position(10, 0, 0);
  Sphere s;
  a.get_bounding_sphere(s, true);
  EXPECT_FLOAT_EQ(s.center.x, 10.0f);
  EXPECT_FLOAT_EQ(s.center.z, 3.0f);
  EXPECT_FLOAT_EQ(s.radius, 6.0f);
}

}  // namespace
