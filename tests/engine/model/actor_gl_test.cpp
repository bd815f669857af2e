// Three actors of the data kit's quad playing the kit rig's turn, made by the
// actor pool in a scene's sector and drawn on the OpenGL device in an
// off-screen window, seen from above: each is drawn, and each has turned
// between two frames half a second of game time apart.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstring>

#include "engine/app/app.h"
#include "engine/app/config.h"
#include "engine/model/actor_pool.h"
#include "engine/model/animation_set.h"
#include "engine/model/model.h"
#include "engine/model/model_scene_hooks.h"
#include "engine/model/plane.h"
#include "engine/render/light.h"
#include "engine/render/renderer.h"
#include "engine/render/scene.h"
#include "engine/render/sector.h"
#include "engine/render/texture_manager.h"
#include "engine/render/view3d.h"
#include "tests/support/box_recorder.h"
#include "tests/support/game_data_tree.h"
#include "tests/support/gl_test_renderer.h"
#include "tests/support/temp_root.h"

namespace gfx = platform::gfx;

namespace {

constexpr int W = 320, H = 240;
constexpr std::uint32_t CLEAR = 0xFF203040u;

class ActorGlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(gl.open("actors", W, H)) << SDL_GetError();
    copy_game_data_tree(root.path());
    saved_level = config.texture_level;
    config.texture_level = 1;
    ASSERT_TRUE(gl.start()) << (boxes.boxes.empty() ? "" : boxes.boxes[0].text);
    install_model_scene_hooks();
  }
  void TearDown() override {
    actor_pool.clear();
    view.set_scene(nullptr);
    scene.release();
    clear_ambient_lights();
    set_scene_model_hooks(nullptr);
    view.release();
    quad.release();
    rig.release();
    gl.close();
    config.texture_level = saved_level;
    app.game_time_ms = 0;
  }
  std::uint32_t seen(const gfx::LockedRect& rect, const Vector& point) {
    std::int32_t x = 0, y = 0;
    EXPECT_TRUE(view.project(point, x, y, nullptr));
    std::uint32_t p = 0;
    std::memcpy(&p, static_cast<const std::uint8_t*>(rect.bits) + y * rect.pitch + x * 4, 4);
    return p | 0xFF000000u;
  }

  TempRoot root;
  BoxRecorder boxes;
  GlTestRenderer gl;
  std::uint8_t saved_level = 0;
  Model quad;
  AnimationSet rig;
  Scene scene;
  View3D view;
};

TEST_F(ActorGlTest, ThreeTurningActorsAreDrawnAndMoveBetweenFrames) {
  quad.load("MODEL\\", "KITQUAD", 1, false, nullptr);
  rig.load("ANIM\\", "KITRIG");
  ASSERT_TRUE(quad.loaded);
  ASSERT_EQ(rig.state, AnimationSet::LOADED);

  scene.reset();
  Light* light = scene.add_light();
  light->set_type(Light::AMBIENT);
  light->colour.set_rgb(255, 255, 255);
  Sector* sector = scene.add_sector();
  BoundingBox box;
  box.set_point({-10, -20, -5});
  box.add_point({10, 20, 30});
  sector->init(box, 0);

  // The rig's root lifts the quad 20 units and turns it a quarter about z
  // over the action's second.
  app.game_time_ms = 1000;
  const float ys[3] = {-5, 0, 5};
  Actor* actors[3];
  for (int i = 0; i < 3; ++i) {
    ActorDesc d;
    d.clear();
    d.sector = sector;
    d.model = &quad;
    d.kind = Actor::KIND_ITEM;
    d.hardware_skinning = 1;
    actors[i] = actor_pool.create_actor(d);
    ASSERT_NE(actors[i], nullptr);
    actors[i]->set_position(0, ys[i], 0);
    for (std::int32_t m = 0; m < actors[i]->plane->material_count; ++m)
      actors[i]->plane->materials[std::size_t(m)].side_mode = 2;  // seen from either side
    actors[i]->play_action(&rig, "TURN_LEFT", app.game_time_ms, true, false, 0);
  }

  view.init();
  view.set_viewport(nullptr, nullptr, 0, 0, W - 1, H - 1);
  CameraState camera;
  camera.focus = Vector{0, 0, 20};
  camera.pitch = 1.55f;  // looking down
  camera.distance = 16;
  view.set_camera_state(camera);
  view.set_clear(true, true, CLEAR);
  view.set_scene(&scene);

  // Near a corner of each square: inside it unturned, outside it at 45 degrees.
  auto corner_colours = [&](std::uint32_t (&out)[3], std::uint32_t (&centre)[3]) {
    const std::uint32_t calls = renderer.this_frame.draw_calls;
    view.render();
    EXPECT_EQ(renderer.this_frame.draw_calls, calls + 3) << "one draw per actor";
    gfx::LockedRect rect;
    ASSERT_EQ(renderer.back_buffer->lock(&rect, nullptr, gfx::LOCK_READ_ONLY), gfx::Result::Ok);
    for (int i = 0; i < 3; ++i) {
      out[i] = seen(rect, Vector{0.85f, ys[i] + 0.85f, 20});
      centre[i] = seen(rect, Vector{0, ys[i], 20});
    }
    renderer.back_buffer->unlock();
  };
  std::uint32_t before[3], after[3], centre_before[3], centre_after[3];
  corner_colours(before, centre_before);
  app.game_time_ms += 500;
  corner_colours(after, centre_after);
  for (int i = 0; i < 3; ++i) {
    EXPECT_NE(centre_before[i], CLEAR) << i;
    EXPECT_EQ(centre_after[i], centre_before[i]) << i;
    EXPECT_NE(before[i], CLEAR) << i << ": the corner is covered before the turn";
    EXPECT_EQ(after[i], CLEAR) << i << ": and free after it";
  }
  EXPECT_EQ(actors[1]->last_pose_clock, app.game_time_ms);
}

}  // namespace
