// Portals: corners kept in a consistent winding, the side test with the
// open flags, narrowing the clip planes, and the scene's walk through them.
#include "engine/model/portal.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/plane_math.h"
#include "engine/render/scene.h"
#include "engine/render/sector.h"
#include "engine/render/view3d.h"

namespace {

BoundingBox box(Vector min, Vector max) {
  BoundingBox b;
  b.min = min;
  b.max = max;
  return b;
}

// Two rooms along x, split by a doorway in the plane x = 0; the camera in
// room A looks along +x through the doorway.
class PortalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scene.reset();
    a = scene.add_sector();
    a->init(box({-100, -50, -50}, {0, 50, 50}), 0);
    b = scene.add_sector();
    b->init(box({0, -50, -50}, {100, 50, 50}), 0);
    portal = new Portal;
    portal->set_corners({0, -10, -10}, {0, 10, -10}, {0, 10, 10}, {0, -10, 10});
    view.init();
    view.set_viewport(nullptr, nullptr, 0, 0, 199, 149);
    look_from(-50);
  }
  // From a point on the x axis, looking toward the doorway.
  void look_from(float x) {
    CameraState state;
    state.focus = {x, 0, 0};
    state.heading = x > 0 ? 3.14159265f : 0.0f;
    view.set_camera_state(state);
    view.update_matrices();
  }
  Scene scene;
  Sector* a = nullptr;
  Sector* b = nullptr;
  Portal* portal = nullptr;  // owned by the sectors once connected
  View3D view;
};

TEST_F(PortalTest, BowTieCornersAreReordered) {
  const Vector a{0, -10, -10}, b{0, 10, -10}, c{0, 10, 10}, d{0, -10, 10};  // a square in order
  const Vector orders[][4] = {{a, b, c, d}, {a, c, b, d}, {a, b, d, c}, {b, a, c, d}};
  for (const auto& o : orders) {
    Portal p;
    p.set_corners(o[0], o[1], o[2], o[3]);
    // Consistently wound: every turn bends the same way as the plane's normal.
    for (int k = 0; k < 4; ++k) {
      const Vector& p0 = p.corners[k];
      const Vector& p1 = p.corners[(k + 1) % 4];
      const Vector& p2 = p.corners[(k + 2) % 4];
      Vector turn;
      cross_product(turn, Vector{p1.x - p0.x, p1.y - p0.y, p1.z - p0.z}, Vector{p2.x - p1.x, p2.y - p1.y, p2.z - p1.z});
      EXPECT_GT(turn.x * p.plane.a, 0.0f) << k;
    }
    EXPECT_NEAR(std::fabs(p.plane.a), 1.0f, 1e-6f);
    EXPECT_EQ(p.box.min.y, -10.0f);
    EXPECT_EQ(p.box.max.z, 10.0f);
  }
  delete portal;
}

TEST_F(PortalTest, VisibilityFollowsTheSideAndTheOpenFlags) {
  ASSERT_TRUE(portal->connect(a, true, b, true));
  // The plane's normal points into A here, so A is in front.
  ASSERT_EQ(portal->front, plane_distance(portal->plane, {-50, 0, 0}) >= 0 ? a : b);
  EXPECT_EQ(portal->other_side(a), b);
  EXPECT_EQ(portal->other_side(b), a);
  EXPECT_EQ(portal->other_side(nullptr), nullptr);
  struct Case {
    float eye_x;
    Sector* from;
    bool a_open, b_open, visible;
  } cases[] = {
      {-50, a, true, true, true},  {-50, a, true, false, false},  // B closed to A's side
      {-50, b, true, true, false},                               // from B with the eye on A's side
      {50, b, true, true, true},   {50, b, false, true, false},  // A closed to B's side
  };
  for (const Case& c : cases) {
    portal->front_open = portal->front == a ? c.a_open : c.b_open;
    portal->back_open = portal->back == a ? c.a_open : c.b_open;
    look_from(c.eye_x);
    EXPECT_EQ(portal->is_visible(c.from, view), c.visible) << c.eye_x << " " << (c.from == a ? "a" : "b");
  }
  EXPECT_FALSE(portal->connect(a, true, nullptr, true));
}

TEST_F(PortalTest, ClipViewNarrowsToTheOpening) {
  ASSERT_TRUE(portal->connect(a, true, b, true));
  PlaneEquation out[6];
  std::int32_t n = -1;
  ASSERT_TRUE(portal->clip_view(a, view, nullptr, 0, out, n));
  EXPECT_EQ(n, 4);
  // The opening lies on the positive side of every edge plane, its outside not.
  for (int i = 0; i < n; ++i) {
    EXPECT_GT(plane_distance(out[i], {10, 0, 0}), 0.0f);
  }
  EXPECT_LT(plane_distance(out[0], {10, 0, -40}) * plane_distance(out[2], {10, 0, -40}), 0.0f);

  // All corners behind current plane 2: it is kept, no edge plane added.
  const PlaneEquation current[3] = {{1, 0, 0, 1000}, {0, 0, 1, 1000}, {-1, 0, 0, -5}};
  ASSERT_TRUE(portal->clip_view(a, view, current, 3, out, n));
  ASSERT_EQ(n, 1);
  EXPECT_EQ(out[0].d, -5.0f);
  EXPECT_FALSE(portal->inside_planes(current, 3));

  // An orthographic camera keeps only the current planes.
  CameraState state = view.camera_state;
  state.mode = 1;
  view.set_camera_state(state);
  ASSERT_TRUE(portal->clip_view(a, view, current, 3, out, n));
  EXPECT_EQ(n, 1);
  n = 7;
  EXPECT_FALSE(portal->clip_view(b, view, nullptr, 0, out, n));
  EXPECT_EQ(n, 7);
}

TEST_F(PortalTest, SceneWalkReachesOnlyThroughOpenPortals) {
  ASSERT_TRUE(portal->connect(a, true, b, true));
  Sector* c = scene.add_sector();  // a third room that no portal leads to
  c->init(box({-100, 60, -50}, {100, 100, 50}), 0);
  view.portal_mode = 1;
  view.set_scene(&scene);
  scene.render(&view);
  EXPECT_EQ(view.camera_sector, a);
  ASSERT_EQ(scene.visible_count, 2);
  EXPECT_EQ(scene.visible[0], a);
  EXPECT_EQ(scene.visible[1], b);

  // Closed toward B: only the camera's room.
  if (portal->front == b)
    portal->front_open = 0;
  else
    portal->back_open = 0;
  scene.render(&view);
  ASSERT_EQ(scene.visible_count, 1);
  EXPECT_EQ(scene.visible[0], a);

  // The focus in no room: the tree walk sees every room in the frustum.
  look_from(-500);
  scene.render(&view);
  EXPECT_EQ(view.camera_sector, nullptr);
  EXPECT_GE(scene.visible_count, 2);
}

}  // namespace
