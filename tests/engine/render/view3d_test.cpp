// View3D: projection into viewport pixels, picking rays, the frustum tests,
// settings and clip planes, and the device calls of a render.
#include "engine/render/view3d.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/app/config.h"
#include "engine/render/matrix_math.h"
#include "engine/render/plane_math.h"
#include "engine/render/scene.h"
#include "engine/render/surface.h"
#include "engine/render/vector_math.h"
#include "tests/engine/render/global_fake_device.h"

namespace {

BoundingBox box(Vector min, Vector max) {
  BoundingBox b;
  b.min = min;
  b.max = max;
  return b;
}

// 640 x 480 pixels. The default camera sits 100 units behind the origin on
// -x and looks along +x: screen right is world -y, screen down is world -z.
class View3DTest : public ::testing::Test {
 protected:
  // The viewport's corners are inclusive, so 0..639 by 0..479 gives 640 x 480 pixels. The state
  // stays in the fixture so that a test can change one field and send the whole of it again.
  View3DTest() {
    view.init();
    view.set_viewport(nullptr, nullptr, 0, 0, 639, 479);
    state.distance = 100;
    view.set_camera_state(state);
  }
  // Sends the complete state, so a heading, pitch or focus that a test has put into it beforehand
  // takes effect together with the mode.
  void set_mode(std::int32_t mode) {
    state.mode = mode;
    view.set_camera_state(state);
  }
  CameraState state;
  View3D view;
};

TEST_F(View3DTest, ProjectReportsPixelsInsideTheViewportOnly) {
  set_mode(1);  // orthographic: one world unit per pixel
  struct Case {
    Vector point;
    std::int32_t x, y;
    bool visible;
  } cases[] = {
      {{0, 0, 0}, 320, 240, true},     {{0, 320, 0}, 0, 240, true},       {{0, -319.5f, 0}, 639, 240, true},
      {{0, -320, 0}, 640, 240, false}, {{0, 0, -239.5f}, 320, 479, true}, {{0, 0, -240}, 320, 480, false},
      {{0, 0, 240}, 320, 0, true},     {{16300, 0, 0}, 320, 240, false},  // at or past the far plane
  };
  // The coordinates are checked for the invisible points too: project fills them in even when it
  // returns false. Starting from -1 shows that they were really written.
  for (const Case& c : cases) {
    std::int32_t x = -1, y = -1;
    float depth = -1;
    EXPECT_EQ(view.project(c.point, x, y, &depth), c.visible) << c.point.y << " " << c.point.z;
    EXPECT_EQ(x, c.x);
    EXPECT_EQ(y, c.y);
  }
}

TEST_F(View3DTest, ProjectRefusesPointsBehindThePerspectiveEye) {
  std::int32_t x = 0, y = 0;
  EXPECT_TRUE(view.project(Vector{0, 0, 0}, x, y, nullptr));
  EXPECT_EQ(x, 320);
  EXPECT_EQ(y, 240);
  EXPECT_FALSE(view.project(Vector{-100, 0, 0}, x, y, nullptr));        // the eye itself
  EXPECT_FALSE(view.project(Vector{-300, 5, 2}, x, y, nullptr));        // behind it
  // This point is only 0.1 in front of the eye, so dividing 1e30 by its depth gives a position far
  // beyond a 32-bit integer. It has to be refused like the points behind.
  EXPECT_FALSE(view.project(Vector{-99.9f, 1e30f, 0}, x, y, nullptr));  // far off to the side
}

// The ray is taken through the exact middle of the viewport, with the camera turned and its focus
// moved, so an error in either the rotation or the translation shows up. It must hold for the
// perspective and the orthographic mode alike.
TEST_F(View3DTest, PickRayThroughTheCentreLiesOnTheViewAxis) {
  state.heading = 0.7f;
  state.pitch = 0.4f;
  state.roll = 0.0f;
  state.focus = Vector{10, 20, 30};
  for (std::int32_t mode : {0, 1}) {
    set_mode(mode);
    Segment ray;
    view.pick_ray(320, 240, ray);
    Vector axis, eye, to_near, to_far, cross;
    matrix_get_z_axis(axis, view.camera_matrix());
    matrix_get_translation(eye, view.camera_matrix());
    vector_subtract(to_near, ray.p0, eye);
    vector_subtract(to_far, ray.p1, eye);
    // The dot product with the view axis is the depth in front of the eye: the ray starts on the
    // near plane and ends on the far one. The far end gets a wider tolerance because rounding
    // grows with distance.
    EXPECT_NEAR(dot_product(to_near, axis), view.near, 1e-3f);
    EXPECT_NEAR(dot_product(to_far, axis), view.far, 0.5f);
    // For an axis of unit length, the length of the cross product is the point's distance from the
    // axis, so this bounds the sideways drift at the far end.
    cross_product(cross, to_far, axis);
    EXPECT_LT(length(cross), 0.05f) << mode;
    // The focus lies on the same line.
    Vector to_focus;
    vector_subtract(to_focus, state.focus, eye);
    cross_product(cross, to_focus, axis);
    EXPECT_LT(length(cross), 1e-3f) << mode;
  }
}

TEST_F(View3DTest, PickRayAndProjectAgree) {
  state.heading = -1.1f;
  state.pitch = 0.6f;
  view.set_camera_state(state);
  Segment ray;
  // The .5 aims at the middle of pixel 100, 50. A ray through the pixel's edge could land in the
  // neighbouring pixel after rounding, since project drops the fraction.
  view.pick_ray(100.5f, 50.5f, ray);
  Vector middle;
  // A point a little way along the ray lies past the near plane, so project accepts it.
  segment_point_at(middle, ray, 0.001f);
  std::int32_t x = 0, y = 0;
  ASSERT_TRUE(view.project(middle, x, y, nullptr));
  EXPECT_EQ(x, 100);
  EXPECT_EQ(y, 50);
}

TEST_F(View3DTest, BoxTouchingAFrustumPlaneFromInsideCountsAsInside) {
  set_mode(1);  // the right plane is world y = -320
  // The box's lowest y is exactly -320, on the plane, and still counts as inside; ten units
  // further it crosses, and with its highest y at -330 it is out.
  EXPECT_EQ(view.classify_box(box({0, -320, 0}, {10, -300, 10})), View3D::INSIDE);
  EXPECT_EQ(view.classify_box(box({0, -330, 0}, {10, -300, 10})), View3D::INTERSECTING);
  EXPECT_EQ(view.classify_box(box({0, -400, 0}, {10, -330, 10})), View3D::OUTSIDE);
  EXPECT_EQ(view.classify_box(box({-200, -10, -10}, {-150, 10, 10})), View3D::OUTSIDE);  // behind
  // The sphere reaches from -310 to exactly -320, so it is inside. With 1 as the second argument
  // it is judged as if its radius were 11, reaching -321. Centred at -331 its nearest point is
  // -321, so it is outside.
  Sphere s{{0, -310, 0}, 10};
  EXPECT_EQ(view.sphere_visible(s, 0), View3D::INSIDE);
  EXPECT_EQ(view.sphere_visible(s, 1), View3D::INTERSECTING);
  s.center.y = -331;
  EXPECT_EQ(view.sphere_visible(s, 0), View3D::OUTSIDE);
}

TEST_F(View3DTest, FrustumPlanesFaceInwardsInPerspective) {
  // This point is 150 units in front of the eye and close to the view axis, so it is within all
  // six planes and each distance must be positive.
  Vector inside{50, 3, -2};
  for (int i = 0; i < 6; ++i) {
    PlaneEquation plane;
    view.frustum_plane(i, plane);
    EXPECT_GT(plane_distance(plane, inside), 0) << i;
  }
  // The eye is 100 units from the origin and the near plane 1 unit in front of it, which leaves
  // 99.
  EXPECT_FLOAT_EQ(view.near_plane_distance(Vector{0, 0, 0}), 99.0f);
}

TEST_F(View3DTest, UserClipPlanesCullAndASeventhIsIgnored) {
  PlaneEquation keep_positive_y{0, 1, 0, 0};
  view.add_clip_plane(keep_positive_y);
  EXPECT_EQ(view.classify_box(box({0, -20, 0}, {10, -10, 10})), View3D::OUTSIDE);
  EXPECT_EQ(view.classify_box(box({0, -20, 0}, {10, 10, 10})), View3D::INTERSECTING);
  // One plane is already there, so those with d = 0 to 4 fill slots 1 to 5 and the one with d = 5
  // is dropped. Slot 5 therefore holds d = 4.
  for (int i = 0; i < 6; ++i) view.add_clip_plane(PlaneEquation{0, 0, 1, static_cast<float>(i)});
  EXPECT_EQ(view.clip_plane_count(), 6);
  PlaneEquation last;
  view.clip_plane(5, last);
  EXPECT_EQ(last.d, 4.0f);
  // Without the near plane and the frustum box, a box behind the eye is
  // judged by the other planes only.
  view.clear_clip_planes();
  // With the eye at x = -100 and the near plane at -99, this box covers depths 0.5 to 0.8, short
  // of the near plane but within the side planes. The user planes had to go first, as some of them
  // would cut it.
  const BoundingBox before_near = box({-99.5f, -0.1f, -0.1f}, {-99.2f, 0.1f, 0.1f});
  EXPECT_EQ(view.classify_box(before_near), View3D::OUTSIDE);
  EXPECT_EQ(view.classify_box_beyond_near(before_near), View3D::INSIDE);
}

TEST_F(View3DTest, SetProjectionTakesOnlyPositiveValues) {
  // A copy, so that the comparison below sets the old values against the new ones.
  Matrix before = view.projection_matrix();
  view.set_projection(0, 0, 0);
  view.set_projection(-5, -1, -1);
  EXPECT_EQ(view.near, View3D::DEFAULT_NEAR);
  EXPECT_EQ(view.far_perspective, View3D::DEFAULT_FAR_PERSPECTIVE);
  EXPECT_EQ(view.far_orthographic, View3D::DEFAULT_FAR_ORTHOGRAPHIC);
  Matrix after = view.projection_matrix();
  for (int i = 0; i < 16; ++i) EXPECT_EQ(before.m[i], after.m[i]);
  // Each value is judged on its own: the near and perspective distances are taken while the zero
  // leaves the orthographic one as it was.
  view.set_projection(2, 500, 0);
  EXPECT_EQ(view.near, 2.0f);
  EXPECT_EQ(view.far_perspective, 500.0f);
  EXPECT_EQ(view.far_orthographic, View3D::DEFAULT_FAR_ORTHOGRAPHIC);
}

TEST_F(View3DTest, UnknownCameraModeKeepsTheLastProjection) {
  set_mode(1);
  Matrix orthographic = view.projection_matrix();
  // Mode 5 selects no projection, so the matrix from the orthographic mode must remain, element
  // for element.
  set_mode(5);
  Matrix kept = view.projection_matrix();
  for (int i = 0; i < 16; ++i) EXPECT_EQ(orthographic.m[i], kept.m[i]);
}

TEST_F(View3DTest, FirstOfTwoCameraStatesBecomesThePreviousOne) {
  CameraState first, second;
  first.heading = 1;
  second.heading = 2;
  view.set_camera_state(first);
  view.set_camera_state(second);
  EXPECT_EQ(view.previous_camera_state.heading, 1.0f);
  CameraState out;
  view.get_camera_state(out);
  EXPECT_EQ(out.heading, 2.0f);
}

TEST_F(View3DTest, ScreenConversionsAndRangeMargins) {
  // Inclusive corners again: 100 columns and 200 rows. Surface column 109 is view column 99, the
  // last one, and 110 is already outside; likewise view column 100 has no place on the surface.
  view.set_viewport(nullptr, nullptr, 10, 20, 109, 219);
  std::int32_t a = 0, b = 0;
  EXPECT_TRUE(view.surface_to_view(109, 219, a, b));
  EXPECT_EQ(a, 99);
  EXPECT_FALSE(view.surface_to_view(110, 20, a, b));
  EXPECT_FALSE(view.view_to_surface(100, 0, a, b));
  EXPECT_TRUE(view.view_to_surface(99, 199, a, b));
  EXPECT_EQ(b, 219);

  Sphere s{{0, 0, 0}, 9};  // 99 from the near plane, reaching to 90
  EXPECT_FLOAT_EQ(view.sphere_range_margin(s, 2), view.far - 90.0f);
  EXPECT_EQ(view.sphere_range_margin(s, 3), 0.0f);
}

TEST_F(View3DTest, DetailDistanceScalesTheZooViewSetting) {
  // The setting is global, so it is put back at the end for other tests. EXPECT checks carry on
  // after a failure, so the restoring line is still reached.
  const std::int16_t saved = config.follow_distance;
  config.follow_distance = 1000;
  // Marks the matrices as out of date so that the update works out the distances again from the
  // changed setting: 1000 x 8192 x 0.001 = 8192, and 0.7 of that for the near one.
  view.invalidate();
  view.update_matrices();
  EXPECT_FLOAT_EQ(view.detail_distance, 1000 * (8193.0f - 1.0f) * 0.001f);
  EXPECT_FLOAT_EQ(view.near_detail_distance, 0.7f * view.detail_distance);
  config.follow_distance = saved;
}

TEST_F(View3DTest, ClampCameraState) {
  view.set_camera_bounds(-10, -10, 10, 10, 0, 5);
  CameraState s;
  s.focus = Vector{20, 0, 1};
  // The results are 0 for a state that is refused, 1 for one already within bounds and 2 for one
  // that was corrected. With false the focus is not corrected, which is why the next call still
  // finds it out of range.
  EXPECT_EQ(view.clamp_camera_state(s, false), 0);
  EXPECT_EQ(view.clamp_camera_state(s, true), 2);
  EXPECT_EQ(s.focus.x, 10.0f);
  EXPECT_EQ(view.clamp_camera_state(s, true), 1);
  // Just over a quarter turn (about 1.571). Unlike the focus this is refused even when correction
  // is allowed. The pitch is then reset so that the mode is the only cause of the last refusal.
  s.pitch = 1.6f;
  EXPECT_EQ(view.clamp_camera_state(s, true), 0);
  s.pitch = 0;
  s.mode = 2;
  EXPECT_EQ(view.clamp_camera_state(s, true), 0);
}

TEST_F(View3DTest, OccluderHidesWhatLiesBehindIt) {
  Scene scene;
  scene.reset();
  view.set_scene(&scene);
  // A wall across the view at x = 0, 100 x 100 units.
  Occluder& wall = *scene.get_occluder(scene.add_occluder());
  wall.points[0] = Vector{0, 50, 50};
  wall.points[1] = Vector{0, -50, 50};
  wall.points[2] = Vector{0, -50, -50};
  wall.points[3] = Vector{0, 50, -50};
  // The view queries below rely on this step, which needs the wall's corners filled in and the
  // camera set. If the wall were not active, nothing could be hidden, hence the ASSERT.
  scene.prepare_occluders(&view);
  ASSERT_EQ(scene.active_occluder_count(), 1);
  // Seen from the eye at x = -100, the wall is 100 units away and its shadow widens with distance:
  // at x = 100 it covers -100..100, which holds the first sphere but not the one at y = 200.
  EXPECT_TRUE(view.sphere_occluded(Sphere{{100, 0, 0}, 5}, 0));
  EXPECT_FALSE(view.sphere_occluded(Sphere{{-50, 0, 0}, 5}, 0));    // in front of it
  EXPECT_FALSE(view.sphere_occluded(Sphere{{100, 200, 0}, 5}, 0));  // beside it
  EXPECT_TRUE(view.box_occluded(box({50, -5, -5}, {60, 5, 5})));
  // Only one end of this box sticks out of the shadow, and that is enough for it to count as
  // visible.
  EXPECT_FALSE(view.box_occluded(box({50, -5, -5}, {60, 500, 5})));
  // The scene is local to the test while the view belongs to the fixture and outlives it, so the
  // pointer is dropped here.
  view.set_scene(nullptr);
}

TEST(SegmentDistance2d, PerpendicularOrNearestEnd) {
  // Height is ignored, so the 99 does not count and 3 squared is 9. Past the end, the distance
  // runs to (10, 0): 9 + 16 = 25. A segment of no length is treated as a point, which must not
  // lead to a division by zero.
  EXPECT_FLOAT_EQ(segment_distance_sq_2d({0, 0, 0}, {10, 0, 0}, {5, 3, 99}), 9.0f);
  EXPECT_FLOAT_EQ(segment_distance_sq_2d({0, 0, 0}, {10, 0, 0}, {13, 4, 0}), 25.0f);
  EXPECT_FLOAT_EQ(segment_distance_sq_2d({1, 1, 0}, {1, 1, 0}, {4, 5, 0}), 25.0f);
}

TEST(CameraStateMove, MovesTheFocusAcrossAndAlongTheHeading) {
  CameraState s;
  s.heading = 0;
  s.move(0, 2);  // along the view at heading 0 is -x in this convention
  EXPECT_NEAR(s.focus.x, -2.0f, 1e-6f);
  EXPECT_NEAR(s.focus.y, 0.0f, 1e-6f);
}

// --- device calls, on the recording fake ---

class View3DDeviceTest : public View3DTest {
 protected:
  // Constructed after the base fixture, whose calls on the view are therefore made before the fake
  // is in place, and destroyed before the view is.
  GlobalFakeDevice fake;
};

TEST_F(View3DDeviceTest, RenderSetsTransformsViewportClearsAndDrawsTheScene) {
  Scene scene;
  scene.reset();
  view.set_scene(&scene);
  view.set_clear(true, false, 0xFF102030u);
  fake.device->clear_log();
  view.render();
  // The whole log is compared, so an extra, missing or reordered call fails. Clearing only the
  // first of the two set_clear targets gives flags=1; with both on, as in the next test, it is 3.
  const std::vector<std::string> expected{"set_transform 1",
                                          "set_transform 2",
                                          "set_viewport 0 0 640 480",
                                          "clear flags=1 color=0xFF102030 z=1 stencil=0",
                                          "begin_scene",
                                          "set_render_state ClipPlaneEnable 0",  // the scene's clip planes on
                                          "set_render_state ClipPlaneEnable 0",  // and off again
                                          "set_material",
                                          "end_scene"};
  EXPECT_EQ(fake.device->log(), expected);
  EXPECT_EQ(view.rendering, 0);

  // The device view turns world up (+z) into screen up: positive y after
  // the projection.
  Vector above{0, 0, 10};
  point_transform(above, view.view_projection_matrix());
  EXPECT_GT(above.y, 0);
  Vector right{0, -10, 0};
  point_transform(right, view.view_projection_matrix());
  EXPECT_GT(right.x, 0);
  view.set_scene(nullptr);
}

TEST_F(View3DDeviceTest, WithoutASceneRenderStopsAfterTheClear) {
  fake.device->clear_log();
  view.render();
  // Stops the test on an empty log, where back() would be undefined.
  ASSERT_FALSE(fake.device->log().empty());
  EXPECT_EQ(fake.device->log().back(), "clear flags=3 color=0xFF000000 z=1 stencil=0");
}

TEST_F(View3DDeviceTest, DevicePlanesAreSentOnceAndSwitchedOff) {
  // Pair 1 sets bit 1 of the mask, hence 0x2. Pair 6 is ignored and must leave the mask unchanged.
  view.set_clip_plane_pair(1, true, PlaneEquation{0, 0, 1, -2}, PlaneEquation{1, 0, 0, 0});
  view.set_clip_plane_pair(6, true, PlaneEquation{}, PlaneEquation{});  // outside 0..5
  EXPECT_EQ(view.device_plane_mask, 0x2u);
  fake.device->clear_log();
  view.enable_clip_planes();
  view.reapply_clip_planes();
  // Two calls, yet each command appears once: the reapply sends nothing while the planes are
  // unchanged. The first plane of the pair is the one used here.
  const std::vector<std::string> expected{"set_clip_plane 1 0 0 1 -2", "set_render_state ClipPlaneEnable 2"};
  EXPECT_EQ(fake.device->log(), expected);
  view.disable_clip_planes();
  // The second switch-off finds the planes already off and sends nothing.
  view.disable_clip_planes();
  EXPECT_EQ(fake.calls("set_render_state ClipPlaneEnable 0").size(), 1u);
  view.set_clip_plane_pair(1, false, PlaneEquation{}, PlaneEquation{});
  EXPECT_EQ(view.device_plane_mask, 0u);
}

// Without another registration the view's hooks read the renderer: the
// feature flags its state cache applied gate the fog, a bound vertex shader
// selects the second plane set, and the surfaces give their sizes.
TEST_F(View3DDeviceTest, DefaultHooksReadTheRendererAndTheSurfaces) {
  namespace gfx = platform::gfx;
  const gfx::Caps saved_caps = renderer.caps;
  renderer.caps.raster_caps |= gfx::RASTERCAP_DITHER;  // device fog supported
  view.set_fog_enabled(true);
  view.set_fog_mode(2);
  for (std::int32_t flags : {0x00, 0x02}) {
    // The view's own fog switch is on in both rounds, so only this flag decides whether fog
    // reaches the device.
    renderer.applied_features = flags;
    fake.device->clear_log();
    view.apply_fog(-1);
    const std::string sent = flags ? "set_render_state FogEnable 1" : "set_render_state FogEnable 0";
    EXPECT_EQ(fake.calls("set_render_state FogEnable"), std::vector<std::string>{sent}) << flags;
  }

  renderer.vertex_shader_active = 1;
  view.set_clip_plane_pair(0, true, PlaneEquation{0, 0, 1, -2}, PlaneEquation{1, 0, 0, 0});
  fake.device->clear_log();
  view.enable_clip_planes();
  // Now the second plane of the pair is sent, where the first would have given 0 0 1 -2.
  EXPECT_EQ(fake.calls("set_clip_plane"), std::vector<std::string>{"set_clip_plane 0 1 0 0 0"});
  EXPECT_EQ(view.device_plane_state, 2);

  Scene scene;
  scene.reset();
  view.set_scene(&scene);
  Surface target, depth;
  EXPECT_FALSE(view.is_ready());  // no surfaces yet
  std::shared_ptr<gfx::DeviceSurface> colour_surface, depth_surface;
  renderer.device->create_offscreen_surface(640, 480, gfx::Format::A8R8G8B8, &colour_surface);
  renderer.device->create_offscreen_surface(640, 480, gfx::Format::D24S8, &depth_surface);
  target.attach(colour_surface);
  depth.attach(depth_surface);
  view.set_viewport(&target, &depth, 0, 0, 639, 479);
  EXPECT_TRUE(view.is_ready());
  // The right edge is inclusive, so 640 asks for 641 columns of a surface that has 640.
  view.set_viewport(nullptr, nullptr, 0, 0, 640, 479);  // one column past the target
  EXPECT_FALSE(view.is_ready());

  view.set_scene(nullptr);
  // The renderer is global, so the values changed above are put back for the tests that follow.
  renderer.applied_features = 0;
  renderer.vertex_shader_active = 0;
  renderer.caps = saved_caps;
}

}  // namespace
