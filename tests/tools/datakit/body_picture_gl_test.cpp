// One model of each animal kind, posed at IDLE by its own animation set and
// drawn on the OpenGL device in an off-screen window: each covers a sensible
// share of the frame and no two show the same silhouette.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine/app/config.h"
#include "engine/model/animation_set.h"
#include "engine/model/model.h"
#include "engine/model/plane.h"
#include "engine/model/smo_model.h"
#include "engine/render/camera_state.h"
#include "engine/render/renderer.h"
#include "engine/render/software_skin.h"
#include "engine/render/texture_manager.h"
#include "engine/render/view3d.h"
#include "tests/support/box_recorder.h"
#include "tests/support/game_data_tree.h"
#include "tests/support/gl_test_renderer.h"
#include "tests/support/temp_root.h"

namespace gfx = platform::gfx;

namespace {

constexpr int W = 96, H = 72;
// The alpha byte is FF because silhouette() forces alpha to FF on each pixel before comparing it
// with this colour.
constexpr std::uint32_t CLEAR = 0xFF204080u;

// SetUp copies the data tree and opens the device and the view once. silhouette() can then be
// called repeatedly, since each call loads, draws, reads back and releases its own model and
// animation set.
class BodyPictureGlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    copy_game_data_tree(root.path());
    ASSERT_TRUE(gl.open("bodies", W, H)) << SDL_GetError();
    saved_level = config.texture_level;
    config.texture_level = 1;
    ASSERT_TRUE(gl.start()) << (boxes.boxes.empty() ? "" : boxes.boxes[0].text);
    view.init();
    // The far corner is passed as 95 and 71, the last column and row, not as the width and height.
    view.set_viewport(nullptr, nullptr, 0, 0, W - 1, H - 1);
    view.set_clear(true, true, CLEAR);
  }
  void TearDown() override {
    // The view is released while the renderer it was set up on is still open. The texture level is
    // a global setting, so it is put back for later tests in the same process.
    view.release();
    gl.close();
    config.texture_level = saved_level;
  }

  // The model posed at the start of IDLE, seen from its left side and a
  // little above, framed by its bounding sphere: true where it covers a pixel.
  std::vector<bool> silhouette(const char* name, const char* set_name) {
    AnimationSet set;
    set.load("ANIM\\", set_name);
    Model model;
    model.load("MODEL\\ANIMAL\\", name, 0, true, &set);
    Plane& plane = *model.content->plane;
    // A model with an empty bone map passes null here instead of a pointer into an empty vector.
    set.sample(plane, set.find_action("IDLE"), 0.0f, true, model.bone_map.empty() ? nullptr : model.bone_map.data(),
               {}, 0.0f);
    // The skin follows the pose just sampled into the plane, so this step belongs between sampling
    // and drawing.
    model.content->skin->deform(plane);
    const Sphere& s = model.content->bounds;
    CameraState camera;
    camera.focus = {s.center.x, s.center.y, s.center.z};
    camera.heading = 0.0f;
    camera.pitch = 0.25f;
    // The distance grows with the model, so large and small kinds fill similar shares of the
    // frame: a radius of 10 puts the camera 24 units away.
    camera.distance = s.radius * 2.4f;
    view.set_camera_state(camera);
    view.render();
    // EXPECT is used because ASSERT returns without a value and does not compile in a function
    // that returns one.
    EXPECT_EQ(renderer.device->begin_scene(), gfx::Result::Ok);
    plane.render(view, 1);
    renderer.device->end_scene();
    std::vector<bool> out(W * H);
    gfx::LockedRect rect;
    EXPECT_EQ(renderer.back_buffer->lock(&rect, nullptr, gfx::LOCK_READ_ONLY), gfx::Result::Ok);
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) {
        std::uint32_t p = 0;
        // Rows are stepped by the pitch, which may exceed the 384 bytes that 96 pixels take.
        std::memcpy(&p, static_cast<const std::uint8_t*>(rect.bits) + y * rect.pitch + x * 4, 4);
        // Forcing alpha makes only the colour count: 0x00204080 becomes 0xFF204080 and is
        // background.
        out[static_cast<std::size_t>(y * W + x)] = (p | 0xFF000000u) != CLEAR;
      }
    renderer.back_buffer->unlock();
    // The model was loaded with a pointer to the set, so it is released before the set.
    model.release();
    set.release();
    return out;
  }

  // Members are destroyed in reverse order, so the temporary folder outlives the view, the
  // renderer and the box recorder.
  TempRoot root;
  BoxRecorder boxes;
  GlTestRenderer gl;
  View3D view;
  std::uint8_t saved_level = 0;
};

TEST_F(BodyPictureGlTest, EachKindHasASilhouetteOfItsOwn) {
  // Each pair holds the model's name and the animation set that poses it; the two often differ, as
  // with bear_grizzly and BEAR.
  const std::pair<const char*, const char*> kinds[] = {
      {"anteater", "ANTEATER"}, {"bear_grizzly", "BEAR"}, {"camel_drom", "CAMEL"}, {"cheetah", "CHEETAH"},
      {"croco_nile", "CROCO"},  {"deer_red", "DEER"},     {"elephant_afr", "ELEPHANT"}, {"giraffe", "GIRAFFE"},
      {"gorilla", "GORILLA"},   {"hippo", "HIPPO"},       {"jaguar", "JAGUAR"},   {"kangaroo", "KANGAROO"},
      {"koala", "KOALA"},       {"leopard", "LEOPARD"},   {"lion_afr", "LION"},    {"komodo", "KOMODO"},
      {"mandrill", "MANDRILL"}, {"ostrich", "OSTRICH"},   {"panda", "PANDA"},      {"panther", "PANTHER"},
      {"penguin", "PENGUIN"},   {"puma", "PUMA"},         {"rhino", "RHINO"},      {"tiger", "TIGER"},
      {"tortoise_gal", "TORTOISE"}, {"zebra", "ZEBRA"}};
  std::vector<std::vector<bool>> shapes;
  for (const auto& [name, set] : kinds) {
    shapes.push_back(silhouette(name, set));
    const auto covered = std::count(shapes.back().begin(), shapes.back().end(), true);
    // Of 6912 pixels, more than 230 and fewer than 5184 must be covered, which catches both an
    // empty picture and a camera inside the model.
    EXPECT_GT(covered, W * H / 30) << name;  // a crocodile is long and flat
    EXPECT_LT(covered, W * H * 3 / 4) << name;
  }
  EXPECT_TRUE(boxes.boxes.empty());
  for (std::size_t i = 0; i < shapes.size(); ++i)
    for (std::size_t j = i + 1; j < shapes.size(); ++j) {
      // Pixels are compared place by place, so a shift counts as a difference too. More than 138
      // must differ, about two percent of the frame.
      int differ = 0;
      for (std::size_t p = 0; p < shapes[i].size(); ++p) differ += shapes[i][p] != shapes[j][p];
      EXPECT_GT(differ, W * H / 50) << kinds[i].first << " and " << kinds[j].first;
    }
}

}  // namespace
