// Flocks and their boids: groups against MAXFLOCK, boxes over the map, show
// and hide, terrain changes, the members' looks; and the steering of one boid
// (perception, cruising, walls, turns, heading).
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "engine/app/config.h"
#include "engine/core/byte_angle.h"
#include "engine/core/util.h"
#include "engine/model/actor.h"
#include "engine/model/actor_pool.h"
#include "engine/model/model.h"
#include "engine/model/plane.h"
#include "engine/render/main_scene.h"
#include "engine/render/scene.h"
#include "engine/render/sector.h"
#include "engine/render/texture_manager.h"
#include "game/data/game_play_res.h"
#include "game/data/model_res.h"
#include "game/flow/firm_array.h"
#include "game/objects/game_object.h"
#include "game/zoo/boid.h"
#include "game/zoo/flock_array.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_array.h"
#include "tests/engine/render/fake_render_device.h"
#include "tests/support/box_recorder.h"
#include "tests/support/temp_root.h"
#include "tools/datakit/lib/archive_writer.h"
#include "tools/datakit/lib/picture_files.h"

namespace {

constexpr const char* SETTINGS =
    "{FLOCK}\r\n[MAXFLOCK]3\r\n"
    "{BUTTERFL}\r\n[MAXSPEED]2.0\r\n[MAXURGEN]0.5\r\n[KEEPAWAY]10.0\r\n[SEPARATE]50.0\r\n[DEFRANGE]100.0\r\n"
    "[USETRUTH]n\r\n[REACTENE]Yes\r\n"
    "{BIRD}\r\n[MAXSPEED]4.0\r\n[MAXURGEN]0.2\r\n[KEEPAWAY]30.0\r\n[SEPARATE]40.0\r\n[DEFRANGE]200.0\r\n"
    "[USETRUTH]N\r\n[REACTENE]N\r\n";

std::vector<std::uint8_t> bytes(const std::string& s) { return {s.begin(), s.end()}; }

class FlockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    register_game_object_hooks();
    saved_level = config.texture_level;
    config.texture_level = 1;  // TEXTURE\ is searched
    ASSERT_TRUE(game_play_res.parse(SETTINGS, std::strlen(SETTINGS))) << game_play_res.error();
    datakit::ArchiveWriter writer(LONG_NAME_ARCHIVE);
    writer.add("FLUTTER", bytes("// over a tree\r\nTYPE BUTTERFLY\r\nWIDTH 4\r\nHEIGHT 2\r\nNUMFLOCK 0\r\nNUMENTITY 3\r\n"));
    writer.add("Birds", bytes("TYPE BIRD\r\nNUMFLOCK 1\r\nNUMENTITY 3\r\n# unused\r\n"));
    const auto archive = writer.build();
    root.write("RESOURCE/FLOCK.RES", std::string(archive.begin(), archive.end()));
    zoo = zoo_array.add_zoo(nullptr, 1, 64, 64, false);
    ASSERT_NE(zoo, nullptr);
    scene.reset();
  }
  void TearDown() override {
    flock_array.clear_all();
    actor_pool.clear();
    scene.release();
    model_res.release();
    zoo_array.release_all();
    firm_array.release();
    game_play_res.release();
    config.texture_level = saved_level;
  }
  Flock& make(const char* script, int x1, int y1, int x2, int y2, float height) {
    return *flock_array.get(flock_array.create(zoo->id, x1, y1, x2, y2, height, script, &scene));
  }
  // The two flock models, each a quad whose one material shows `texture`.
  void add_models(const char* texture) {
    for (const char* name : {"butterfly", "zoobird"}) model_res.add("MODEL\\", name, 0);
    model_res.sort_entries();
    for (ModelEntry& e : model_res.entries) {
      auto* plane = new Plane(1, false);
      plane->create(3, 1, 1, 1);
      plane->set_triangle(0, 0, 0, 1, 2);
      Texture* t = texture_manager.load(texture, TextureManager::LOAD_2D);
      plane->materials[0].set_texture(0, t);
      texture_manager.release(t);
      e.loaded_model = std::make_unique<Model>();
      const Sphere bounds{{0, 0, 0}, 1};
      e.loaded_model->create_from_plane(plane, &bounds);
    }
  }

  // The textures outlive the actors and models that hold them (TearDown).
  FakeRenderDevice device;
  TempRoot root;
  BoxRecorder boxes;
  Zoo* zoo = nullptr;
  Scene scene;
  std::uint8_t saved_level = 0;
};

TEST_F(FlockTest, GroupsBeyondMaxFlockAreCountedAndRemovalsBalance) {
  Flock& f = make("flutter", 10, 10, 10, 10, 40);
  for (int i = 0; i < 5; ++i) f.add_group(2);
  EXPECT_EQ(f.group_count(), 3);
  EXPECT_EQ(f.group_requests, 5);
  EXPECT_EQ(f.member_count(), 6);
  f.remove_group(1);  // 4 requests are not below 3
  f.remove_group(1);  // nor 3
  EXPECT_EQ(f.group_count(), 3);
  f.remove_group(1);
  ASSERT_EQ(f.group_count(), 2);
  EXPECT_EQ(f.member_count(), 4);
  // The groups left move up with their members; a new group never shares an index.
  f.add_group(2);
  ASSERT_EQ(f.group_count(), 3);
  for (int g = 1; g <= 3; ++g) {
    EXPECT_EQ(f.group(g)->index, g);
    EXPECT_EQ(f.group(g)->member_count, 2);
    for (Boid* b = f.group(g)->first_member; b; b = b->next()) EXPECT_EQ(b->group, g);
  }
  for (int i = 1; i <= f.member_count(); ++i) EXPECT_EQ(f.member(i)->member_index, i);
}

TEST_F(FlockTest, ButterflyBoxesSitOverTheirCellsCutAtTheMapEdge) {
  for (int y = 0; y <= 64; ++y)
    for (int x = 0; x <= 64; ++x) zoo->corner(x, y)->z = 5.0f;
  struct Case {
    int x1, y1, x2, y2;
    Vector min, max;
  } cases[] = {
      {10, 20, 10, 20, {256, 608, 5}, {384, 672, 25}},  // 128 x 64 round (320, 640)
      {0, 0, 0, 0, {0, 0, 5}, {64, 32, 25}},
      {63, 63, 70, 70, {1952, 1984, 5}, {2016, 2016, 25}},  // the rectangle is clamped first
  };
  for (const Case& c : cases) {
    Flock& f = make("FLUTTER", c.x1, c.y1, c.x2, c.y2, 40);
    SCOPED_TRACE(testing::Message() << c.x1 << "," << c.y1);
    EXPECT_EQ(f.kind, Flock::BUTTERFLIES);
    EXPECT_EQ(f.width, 4);
    EXPECT_EQ(f.height, 2);
    EXPECT_FLOAT_EQ(f.box_min.x, c.min.x);
    EXPECT_FLOAT_EQ(f.box_min.y, c.min.y);
    EXPECT_FLOAT_EQ(f.box_min.z, c.min.z);
    EXPECT_FLOAT_EQ(f.box_max.x, c.max.x);
    EXPECT_FLOAT_EQ(f.box_max.y, c.max.y);
    EXPECT_FLOAT_EQ(f.box_max.z, c.max.z);
  }
  // The settings of the kind's section, USETRUTH "n" off and REACTENE "Yes" on.
  const Flock& f = *flock_array.get(1);
  EXPECT_FLOAT_EQ(f.max_change, 1.0f);
  EXPECT_FLOAT_EQ(f.desired_speed, 1.0f);
  EXPECT_EQ(f.use_truth, 0);
  EXPECT_EQ(f.react_to_enemies, 1);
}

TEST_F(FlockTest, HidingAndShowingABirdFlockKeepsItsBoxHeights) {
  add_models("feather");
  zoo->corner(5, 5)->z = 30.0f;  // the highest ground
  Flock& f = make("BIRDS", 0, 0, 63, 63, 100);
  ASSERT_EQ(f.kind, Flock::BIRDS);
  EXPECT_FLOAT_EQ(f.box_min.z, 30.0f);
  EXPECT_FLOAT_EQ(f.box_max.z, 80.0f);
  EXPECT_FLOAT_EQ(f.box_max.x, 63 * 32.0f);
  f.set_mode(1);
  f.update();
  ASSERT_NE(f.sector, nullptr);
  for (int i = 1; i <= f.member_count(); ++i) EXPECT_EQ(f.member(i)->actor->sector, f.sector);
  EXPECT_FLOAT_EQ(f.box_min.z, 350.0f);
  EXPECT_FLOAT_EQ(f.box_max.z, 510.0f);

  f.set_mode(0);
  EXPECT_EQ(f.sector, nullptr);
  EXPECT_EQ(scene.sector_count(), 0);  // the birds' sector went with them
  for (int i = 1; i <= f.member_count(); ++i) EXPECT_EQ(f.member(i)->actor, nullptr);
  EXPECT_FLOAT_EQ(f.box_min.z, 30.0f);
  EXPECT_FLOAT_EQ(f.box_max.z, 30.0f);
  f.update();  // hidden: nothing is made
  EXPECT_EQ(f.member(1)->actor, nullptr);

  f.set_mode(1);
  f.update();
  EXPECT_FLOAT_EQ(f.box_min.z, 350.0f);
  EXPECT_FLOAT_EQ(f.box_max.z, 510.0f);
  // Raising the ground lifts the sector with it; a change outside the box does nothing.
  zoo->corner(5, 5)->z = 70.0f;
  f.on_terrain_changed(5, 5, 5, 5);
  EXPECT_FLOAT_EQ(f.box_min.z, 390.0f);
  EXPECT_FLOAT_EQ(f.sector->box.max.z, 550.0f);
  f.on_terrain_changed(100, 100, 120, 120);
  EXPECT_FLOAT_EQ(f.box_min.z, 390.0f);
}

TEST_F(FlockTest, ButterfliesTakeTheGroundsHeightAndTheTexturesNumberedLooks) {
  const auto picture = datakit::test_picture("tga32", 8, 8);
  for (const char* name : {"wing", "wing2"}) root.write(std::string("TEXTURE/") + name + ".TGA", {picture.begin(), picture.end()});
  add_models("wing");
  Flock& f = make("FLUTTER", 20, 20, 20, 20, 40);
  for (int i = 0; i < 3; ++i) f.add_group(10);
  f.set_mode(1);
  f.update();
  // Draw 1 keeps the model's look, 2 takes "wing2", 3 finds no "wing3" and keeps it.
  std::set<std::string> looks;
  ASSERT_NE(zoo->terrain_sector(20, 20), nullptr);
  for (int i = 1; i <= f.member_count(); ++i) {
    Actor* a = f.member(i)->actor;
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->sector, zoo->terrain_sector(20, 20));  // the ground block they flutter over
    EXPECT_EQ(a->kind, Actor::KIND_BOID);
    looks.insert(a->plane->materials[0].textures[0]->name());
  }
  EXPECT_EQ(looks, (std::set<std::string>{"wing", "wing2"}));

  const float span = f.box_max.z - f.box_min.z;
  for (int y = 18; y <= 23; ++y)
    for (int x = 18; x <= 23; ++x) zoo->corner(x, y)->z = 12.0f;
  f.on_terrain_changed(19, 19, 19, 19);
  EXPECT_FLOAT_EQ(f.box_min.z, 12.0f);
  EXPECT_FLOAT_EQ(f.box_max.z - f.box_min.z, span);
}

TEST_F(FlockTest, OnlyFlocksInTheCamerasViewFly) {
  add_models("feather");
  Flock* f = zoo->add_flock(20, 20, 20, 20, 40, "FLUTTER");
  ASSERT_NE(f, nullptr);
  f->add_group(3);
  f->set_mode(1);
  main_view.init();
  main_view.set_viewport(nullptr, nullptr, 0, 0, 255, 191);
  CameraState camera;
  camera.pitch = 0.8f;
  camera.distance = 300.0f;
  camera.focus = {5000.0f, 5000.0f, 0.0f};  // far from the flock
  main_view.set_camera_state(camera);
  zoo->update_flocks();
  EXPECT_EQ(f->member(1)->actor, nullptr) << "out of view: it waits";
  camera.focus = {20 * 32.0f + 16.0f, 20 * 32.0f + 16.0f, 0.0f};
  main_view.set_camera_state(camera);
  zoo->update_flocks();
  EXPECT_NE(f->member(1)->actor, nullptr) << "in view: it flies";
  main_view.release();
}

TEST_F(FlockTest, AMissingModelSkipsTheActorsWithOneWarning) {
  Flock& f = make("FLUTTER", 20, 20, 20, 20, 40);
  f.add_group(3);
  f.set_mode(1);
  f.update();
  f.update();
  for (int i = 1; i <= f.member_count(); ++i) EXPECT_EQ(f.member(i)->actor, nullptr);
  // One warning per model over the whole run (an earlier test may have given it).
  EXPECT_LE(boxes.boxes.size(), 1u);
}

TEST_F(FlockTest, AMissingScriptIsFatal) {
  EXPECT_EXIT(flock_array.create(zoo->id, 1, 1, 1, 1, 40, "FLUTTERBY", &scene), ::testing::ExitedWithCode(254),
              "Missing flock system script:\n\nFLUTTERBY");
}

TEST(ItemClassHasFlock, ListedKindsBringNoBirds) {
  for (int k : {2, 9, 10, 11, 12, 24, 27, 31}) EXPECT_FALSE(item_class_has_flock(k)) << k;
  for (int k : {1, 3, 8, 13, 23, 32, 52}) EXPECT_TRUE(item_class_has_flock(k)) << k;
}

// --- boids ---

class BoidTest : public FlockTest {
 protected:
  // A flock of the given group sizes in a 640 x 640 x 200 box, steering
  // settings as given, boids placed by the test.
  Flock& flock_of_groups(std::initializer_list<int> sizes, bool truth, float range) {
    Flock& f = make("FLUTTER", 0, 0, 0, 0, 0);
    f.box_min = Vector{0, 0, 0};
    f.box_max = Vector{640, 640, 200};
    f.use_truth = truth ? 1 : 0;
    f.perception_range = range;
    for (int n : sizes) f.add_group(n);
    for (Boid* b : f.members) {
      b->range = range;
      b->position_ = Vector{320, 320, 100};
      b->velocity = Vector{1, 0, 0};
      b->speed = 1;
    }
    return f;
  }
};

TEST_F(BoidTest, UseTruthSeesTheWholeGroupButListsFifteen) {
  Flock& f = flock_of_groups({20}, true, 0.0f);
  for (int i = 1; i <= 20; ++i) f.member(i)->position_ = Vector{10.0f * static_cast<float>(i), 300, 100};
  Boid* me = f.member(1);
  me->see_group(f.group(1)->first_member);
  EXPECT_EQ(me->neighbour_count, Boid::MAX_NEIGHBOURS);
  EXPECT_EQ(me->nearest_mate, f.member(2));
  EXPECT_FLOAT_EQ(me->nearest_mate_distance, 10.0f);
  // Without it the range decides.
  f.use_truth = 0;
  me->range = 25.0f;
  me->see_group(f.group(1)->first_member);
  EXPECT_EQ(me->neighbour_count, 2);
}

TEST_F(BoidTest, KeepAwayWeighsTheGapToTheSeparationWithinTheUrgencies) {
  Flock& f = flock_of_groups({2}, false, 100.0f);
  Boid* me = f.member(1);
  f.member(2)->position_ = Vector{340, 320, 100};  // 20 away, separation 50
  me->see_group(f.group(1)->first_member);
  Vector v = me->keep_away();
  EXPECT_FLOAT_EQ(v.x, -0.5f);  // 0.4 raised to the urgency 0.5, away from the mate
  f.member(2)->position_ = Vector{410, 320, 100};  // 90 away: 1.8 cut to 0.5, towards it
  me->see_group(f.group(1)->first_member);
  v = me->keep_away();
  EXPECT_FLOAT_EQ(v.x, 0.5f);
}

TEST_F(BoidTest, ALoneBoidOnlyCruises) {
  // The same seed gives the same step whether or not an unseen mate exists.
  Flock& alone = flock_of_groups({1, 1}, false, 30.0f);
  alone.react_to_enemies = 0;
  Flock& pair = flock_of_groups({2}, false, 30.0f);
  pair.member(2)->position_ = Vector{500, 500, 100};  // out of range
  Flock& close = flock_of_groups({2}, false, 30.0f);
  close.member(2)->position_ = Vector{330, 330, 100};
  Vector steps[3];
  Flock* flocks[3] = {&alone, &pair, &close};
  for (int i = 0; i < 3; ++i) {
    util.set_seed(77);
    Boid* b = flocks[i]->member(1);
    b->update(1, flocks[i]->group(1)->first_member);
    steps[i] = b->velocity;
    EXPECT_EQ(b->nearest_mate != nullptr, i == 2);
  }
  EXPECT_FLOAT_EQ(steps[0].x, steps[1].x);
  EXPECT_FLOAT_EQ(steps[0].y, steps[1].y);
  EXPECT_NE(steps[0].x, steps[2].x);
}

TEST_F(BoidTest, WallsWrapOneAxisAStepAndTurnTheBoidInTwentyOneSteps) {
  Flock& f = flock_of_groups({1}, false, 0.0f);
  Boid* b = f.member(1);
  b->position_ = Vector{320, 320, 250};  // above max z, x and y inside
  b->wall_ahead();
  EXPECT_FLOAT_EQ(b->position_.z, 0.0f);
  b->position_ = Vector{700, 320, 250};  // outside in x and z
  b->wall_ahead();
  EXPECT_FLOAT_EQ(b->position_.x, 0.0f);
  EXPECT_FLOAT_EQ(b->position_.z, 250.0f);

  // Heading for the +x wall from 10 units away: a turn starts at once.
  b->position_ = Vector{628, 320, 100};
  b->velocity = Vector{2, 0, 0};
  b->speed = 2;
  f.react_to_enemies = 0;
  b->update(1, f.group(1)->first_member);
  ASSERT_EQ(b->turning, 1);
  int steps = 1;
  while (b->turning && steps < 100) {
    b->update(1, f.group(1)->first_member);
    ++steps;
  }
  EXPECT_EQ(steps, 21);
  EXPECT_LT(b->velocity.x, 0.0f);  // now towards the centre
}

TEST_F(BoidTest, TheActorTurnsInSteps256ToTheTurn) {
  Flock& f = flock_of_groups({3}, false, 100.0f);
  Actor actor;
  Boid* b = f.member(1);
  b->actor = &actor;
  for (int step = 0; step < 30; ++step) {
    b->update(1, f.group(1)->first_member);
    const float units = actor.first_angle() * 256.0f / (2.0f * 3.14159265f);
    EXPECT_NEAR(units, std::round(units), 1e-3f) << step;
    EXPECT_FLOAT_EQ(actor.get_position().x, b->position().x);
  }
  b->actor = nullptr;
}

}  // namespace
