// Thought bubbles: their life and size on the game clock, their place above
// the unit, the bubble array, the bubble types with the user's pictures, and
// the quad drawn for a view.
#include "game/data/thought_bubble.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/app/app.h"
#include "engine/model/actor.h"
#include "engine/model/plane.h"
#include "engine/model/smo_model.h"
#include "engine/render/matrix_math.h"
#include "engine/render/view3d.h"
#include "game/data/thought_bubble_res.h"
#include "tests/support/table_image.h"
#include "tests/support/temp_root.h"

namespace {

struct FakeUnits : BubbleHooks {
  struct Unit {
    Unit(std::int16_t i, float ux, float uz, float uh) : id(i), x(ux), z(uz), height(uh) {}
    std::int16_t id;
    float x, z, height;
    bool has_actor = false;
    Vector bone;
    float top = 0;
    bool in_item = false;
    ItemPlace item;
  };
  Unit* find(std::int16_t id) {
    for (Unit& u : units)
      if (u.id == id) return &u;
    return nullptr;
  }
  bool unit_place(std::int16_t id, float& x, float& z, float& height) override {
    const Unit* u = find(id);
    if (!u) return false;
    x = u->x, z = u->z, height = u->height;
    return true;
  }
  bool actor_anchor(std::int16_t id, Vector& bone, float& top) override {
    const Unit* u = find(id);
    if (!u || !u->has_actor) return false;
    bone = u->bone, top = u->top;
    return true;
  }
  bool item_place(std::int16_t id, ItemPlace& place) override {
    const Unit* u = find(id);
    if (!u || !u->in_item) return false;
    place = u->item;
    return true;
  }
  // Units remember their bubble and remove it themselves, as the unit's bubble removal does.
  void remove_unit_bubble(std::int16_t id) override {
    removed_for.push_back(id);
    for (auto& [unit, bubble] : bubbles)
      if (unit == id && bubble != 0) {
        bubble_array.remove(bubble);
        bubble = 0;
      }
  }
  std::uint8_t advice_bubble_type(std::int16_t advice) override { return static_cast<std::uint8_t>(advice); }

  std::vector<Unit> units;
  std::vector<std::pair<std::int16_t, std::int32_t>> bubbles;
  std::vector<std::int16_t> removed_for;
};

class ThoughtBubbleTest : public ::testing::Test {
 protected:
  ThoughtBubbleTest() {
    thought_bubble_settings = {40.0f, 500, 3000, 500, 8000};
    set_bubble_hooks(&units);
    app.game_time_ms = 1000;
  }
  ~ThoughtBubbleTest() override {
    bubble_array.clear();
    thought_bubble_res.release();
    set_bubble_hooks(nullptr);
    thought_bubble_settings = {};
    app.game_time_ms = 0;
  }
  FakeUnits units;
};

TEST_F(ThoughtBubbleTest, SizeFollowsTheFadeToTheFifthPower) {
  const struct {
    std::uint32_t t;
    float size;
  } cases[] = {{0, 0.0f},     {250, 1.25f},   {500, 40.0f}, {2000, 40.0f},
               {3500, 40.0f}, {3750, 1.25f},  {4000, 0.0f}};
  for (const auto& c : cases) EXPECT_FLOAT_EQ(ThoughtBubble::size_at(c.t), c.size) << c.t;
  EXPECT_LT(ThoughtBubble::size_at(4100), 0.0f);  // past its life, before the removing tick

  // No fade time is an instant fade: full size from the start, gone once the stay is over.
  thought_bubble_settings.fade_in = 0;
  thought_bubble_settings.fade_out = 0;
  EXPECT_FLOAT_EQ(ThoughtBubble::size_at(0), 40.0f);
  EXPECT_FLOAT_EQ(ThoughtBubble::size_at(3000), 40.0f);
  EXPECT_FLOAT_EQ(ThoughtBubble::size_at(3001), 0.0f);
}

TEST_F(ThoughtBubbleTest, PlaceAboveTheUnitWithItsJitter) {
  EXPECT_NEAR(ThoughtBubble::jitter_x(0x35), 8.0f / 3.0f, 1e-5f);
  EXPECT_FLOAT_EQ(ThoughtBubble::jitter_z(0x35), 1.6f);
  const float dx = ThoughtBubble::jitter_x(0x35), dz = ThoughtBubble::jitter_z(0x35);

  FakeUnits::Unit u{0x35, 100, 200, 10};
  units.units = {u};
  ThoughtBubble b;
  b.unit = 0x35;
  b.start_time = app.game_time_ms;
  EXPECT_FALSE(b.update());
  EXPECT_FLOAT_EQ(b.x, 100 + dx);
  EXPECT_FLOAT_EQ(b.z, 200 + dz);
  EXPECT_FLOAT_EQ(b.height, 10 + 128);

  units.units[0].in_item = true;  // inside a building: above the middle of its footprint
  units.units[0].item = {2, 3, 4, 3, 5.0f, 70.0f};
  b.update();
  EXPECT_FLOAT_EQ(b.x, 7 * 16 + dx);
  EXPECT_FLOAT_EQ(b.z, 7 * 16 + dz);
  EXPECT_FLOAT_EQ(b.height, 70 + 5 + 60);

  units.units[0].has_actor = true;  // an actor comes first: above its head bone and its top
  units.units[0].bone = {111, 222, 33};
  units.units[0].top = 90;
  b.update();
  EXPECT_FLOAT_EQ(b.x, 111 + dx);
  EXPECT_FLOAT_EQ(b.z, 222 + dz);
  EXPECT_FLOAT_EQ(b.height, 90 + 60);

  // Over at the end of fade-in, stay and fade-out; a missing unit leaves the place.
  units.units.clear();
  app.game_time_ms = b.start_time + 3999;
  EXPECT_FALSE(b.update());
  app.game_time_ms += 1;
  EXPECT_TRUE(b.update());
  EXPECT_FLOAT_EQ(b.x, 111 + dx);
}

TEST_F(ThoughtBubbleTest, UpdateAllRemovesBubblesOverTheirLifeThroughTheirUnit) {
  units.units = {{1, 0, 0, 0}, {2, 0, 0, 0}};
  ThoughtBubble* first = bubble_array.create(4, 2, 1);
  EXPECT_EQ(first->id, 1);
  EXPECT_EQ(first->advice, 4);
  EXPECT_EQ(first->picture, 2);
  EXPECT_EQ(first->start_time, 1000u);
  units.bubbles.push_back({1, first->id});
  ThoughtBubble* orphan = bubble_array.create(5, 1, 9);  // its unit is gone
  app.game_time_ms += 2000;
  ThoughtBubble* young = bubble_array.create(6, 1, 2);
  units.bubbles.push_back({2, young->id});

  app.game_time_ms = 1000 + 4000;
  bubble_array.update_all();
  EXPECT_TRUE(bubble_array.is_free(1));
  EXPECT_TRUE(bubble_array.is_free(2));
  EXPECT_EQ(bubble_array.get(3), young);
  EXPECT_EQ(units.removed_for, (std::vector<std::int16_t>{9, 1}));  // last slot first
  EXPECT_EQ(units.bubbles[0].second, 0);
  (void)orphan;

  // Ids stay: the next bubble takes a freed slot, the young one keeps its own.
  ThoughtBubble* next = bubble_array.create(7, 3, 1);
  EXPECT_TRUE(next->id == 1 || next->id == 2);
  EXPECT_EQ(bubble_array.get(next->id), next);
  const std::int32_t id = next->id;
  bubble_array.remove(id);
  bubble_array.remove(id);  // a second removal of a free slot is ignored
  bubble_array.remove(99);
  EXPECT_EQ(bubble_array.get(3), young);
  bubble_array.clear();
  EXPECT_EQ(bubble_array.count(), 0);
}

TEST_F(ThoughtBubbleTest, TypesTheirPicturesAndTheUsersPictures) {
  TableImage table(
      "TARGET:C:1,NAME:C:16,PICTURE:C:32,TEXT:C:8\nA,TB-A-HUNGRY-MEAT,TBAMEAT,MEAT\nV,TB-V-TIRED,TBVTIRED,\n"
      "X,TB-X,TBX,\n");
  thought_bubble_res.load(table.table, 3);
  ASSERT_EQ(thought_bubble_res.type_count, 3);
  BubbleType& meat = thought_bubble_res.record(1);
  EXPECT_STREQ(meat.name, "TB-A-HUNGRY-MEAT");
  ASSERT_EQ(meat.picture_count, 3);
  EXPECT_STREQ(meat.picture(1).name, "TBAMEAT1");
  EXPECT_STREQ(meat.picture(3).name, "TBAMEAT3");
  EXPECT_STREQ(meat.picture(2).column4, "MEAT");
  EXPECT_EQ(meat.picture(2).target, 2);
  EXPECT_EQ(meat.picture(2).type_number, 1);
  EXPECT_EQ(meat.picture(2).picture_number, 2);
  EXPECT_EQ(thought_bubble_res.record(2).picture(1).target, 1);
  EXPECT_EQ(thought_bubble_res.record(3).picture(1).target, 0);
  EXPECT_EQ(thought_bubble_res.find("tb-v-tired"), 2);
  EXPECT_EQ(thought_bubble_res.find("TB-NOTHING"), 0);

  // A user's file replaces the first picture its name begins with; a later one replaces it again.
  EXPECT_TRUE(thought_bubble_res.apply_user_picture("tbvtired2_blue"));
  EXPECT_STREQ(thought_bubble_res.record(2).picture(2).name, "tbvtired2_blue");
  EXPECT_STREQ(thought_bubble_res.record(2).picture(1).name, "TBVTIRED1");
  EXPECT_TRUE(thought_bubble_res.apply_user_picture("TBVTIRED2_BLUE_MORE"));
  EXPECT_STREQ(thought_bubble_res.record(2).picture(2).name, "TBVTIRED2_BLUE_MORE");
  EXPECT_FALSE(thought_bubble_res.apply_user_picture("OTHER"));
  EXPECT_FALSE(thought_bubble_res.apply_user_picture(std::string(33, 'T').c_str()));
  EXPECT_FALSE(thought_bubble_res.apply_user_picture("TBAMEAT1\\..\\..\\X"));

  // The listing of USERDATA\TBUBBLE is applied from its last file to its first.
  TempRoot root;
  root.write("USERDATA/TBUBBLE/TBAMEAT1mine.tga", "x");
  root.write("USERDATA/TBUBBLE/README.txt", "x");
  thought_bubble_res.add_user_pictures();
  EXPECT_STREQ(meat.picture(1).name, "TBAMEAT1mine");
}

TEST_F(ThoughtBubbleTest, DrawSizesTheQuadAndPushesItTowardTheCamera) {
  TempRoot root;  // no texture files: the quads stay untextured
  TableImage table("TARGET:C:1,NAME:C:16,PICTURE:C:32,TEXT:C:8\nA,TB-A-SICK,TBASICK,\n");
  thought_bubble_res.load(table.table, 3);
  Model* model = thought_bubble_res.record(1).picture(2).model();
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(thought_bubble_res.record(1).picture(2).model(), model);  // made once
  ASSERT_NE(model->content, nullptr);
  Plane* plane = model->content->plane;
  ASSERT_NE(plane, nullptr);
  EXPECT_EQ(thought_bubble_res.record(1).picture(2).billboard->plane, nullptr);  // the model owns it
  EXPECT_NEAR(model->content->bounds.radius, 40.0f * std::sqrt(2.0f) / 2, 1e-4f);

  View3D view;
  view.init();
  view.set_viewport(nullptr, nullptr, 0, 0, 639, 479);
  Actor actor;
  actor.plane = plane;
  ThoughtBubble* b = bubble_array.create(1, 2, 7);  // advice 1 names type 1 here
  b->actor = &actor;
  b->x = 300, b->z = 400, b->height = 50;
  app.game_time_ms = b->start_time + 250;
  const Matrix& m = plane->get_transform()->local;
  for (const float heading : {0.0f, 1.2f, -2.5f}) {
    CameraState camera;
    camera.distance = 100;
    camera.heading = heading;
    camera.focus = {300, 400, 50};
    view.set_camera_state(camera);
    b->draw(view);
    EXPECT_NEAR(std::hypot(m.m[4], m.m[5], m.m[6]), 1.25f, 1e-4f);  // the width at t = 250
    // 30 units closer to the camera, level with the bubble.
    const Vector p = actor.get_position();
    Vector eye;
    matrix_get_translation(eye, view.get_camera()->world_matrix());
    EXPECT_NEAR(std::hypot(p.x - 300, p.y - 400), 30.0f, 1e-3f) << heading;
    EXPECT_NEAR(std::hypot(eye.x - p.x, eye.y - p.y), std::hypot(eye.x - 300, eye.y - 400) - 30.0f, 1e-3f)
        << heading;
    EXPECT_FLOAT_EQ(p.z, 50.0f);
  }

  // Past its life the quad is empty, never mirrored.
  app.game_time_ms = b->start_time + 4100;
  b->draw(view);
  EXPECT_FLOAT_EQ(std::hypot(m.m[4], m.m[5], m.m[6]), 0.0f);
  actor.plane = nullptr;
  b->actor = nullptr;  // the test's own actor, not the pool's: the bubble must not destroy it
}

}  // namespace
