// The lawn sprinkler's particle script run for a few seconds of game time
// and drawn on the OpenGL device in an off-screen window: its drops lie on
// the screen above and around the emitter, and nowhere far from it. The drops
// wear the data kit's WATERDROP texture.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstring>

#include "engine/app/app.h"
#include "engine/app/config.h"
#include "engine/core/res_archive.h"
#include "engine/core/util.h"
#include "engine/effects/lens_flare.h"
#include "engine/effects/particle_emitter.h"
#include "engine/model/plane.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_manager.h"
#include "engine/render/view3d.h"
#include "platform/gfx/gl/gl_adapter.h"
#include "platform/window/choice_box.h"
#include "tests/support/box_recorder.h"
#include "tests/support/game_data_tree.h"
#include "tests/support/gl_driver_pin.h"
#include "tests/support/gl_test_window.h"
#include "tests/support/temp_root.h"

namespace gfx = platform::gfx;

namespace {

std::unique_ptr<gfx::Adapter> gl_adapter() { return std::make_unique<gfx::GlAdapter>(); }
int no_box(const platform::ChoiceBoxRequest&) { return platform::CHOICE_BOX_FAILED; }

constexpr std::uint32_t CLEAR = 0xFF000000u;
constexpr int W = 512, H = 384;

class ParticleGlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window = open_gl_test_window("particles", W, H);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    platform::set_choice_box_hook(&no_box);
    renderer.set_adapter_factory(&gl_adapter);
    renderer.window = window;
    copy_game_data_tree(root.path());
    saved_texture_level = config.texture_level;
    config.texture_level = 1;  // normal detail: TEXTURE\ and below
  }
  void TearDown() override {
    emitter.release();
    view.release();
    texture_manager.release_all();
    renderer.release();
    renderer.set_adapter_factory(nullptr);
    renderer.window = nullptr;
    platform::set_choice_box_hook(nullptr);
    if (window) SDL_DestroyWindow(window);
    config.texture_level = saved_texture_level;
  }
  std::uint32_t pixel(const gfx::LockedRect& rect, int x, int y) {
    std::uint32_t p = 0;
    std::memcpy(&p, static_cast<const std::uint8_t*>(rect.bits) + y * rect.pitch + x * 4, 4);
    return p | 0xFF000000u;
  }

  TempRoot root;
  BoxRecorder boxes;
  SDL_Window* window = nullptr;
  View3D view;
  ParticleEmitter emitter;
  std::uint8_t saved_texture_level = 0;
};

TEST_F(ParticleGlTest, SprinklerDropsLandAroundAndAboveTheEmitter) {
  ASSERT_TRUE(renderer.create_adapter());
  ASSERT_TRUE(renderer.create_device()) << (boxes.boxes.empty() ? "" : boxes.boxes[0].text);
  pin_gl_driver_libraries();
  texture_manager.init();

  ResFile scripts("RESOURCE\\PSCRIPT.RES", true);
  ASSERT_TRUE(scripts.opened());
  const auto* text = reinterpret_cast<const char*>(scripts.get("SPRINKLERSYSTEM"));
  ASSERT_NE(text, nullptr);
  util.set_seed(2024);
  emitter.init();
  ASSERT_TRUE(emitter.compile(text)) << ParticleEmitter::result_text();
  emitter.attach_mode = ParticleEmitter::ATTACH_WORLD;  // as a sprinkler item attaches it
  emitter.enable();
  emitter.set_position(emitter.position);  // the effect offset, the item at the origin
  emitter.set_position(emitter.position);

  // 60 units behind the sprinkler on -x, looking along +x at the origin.
  view.init();
  view.set_viewport(nullptr, nullptr, 0, 0, W - 1, H - 1);
  CameraState camera;
  camera.distance = 60;
  view.set_camera_state(camera);
  view.set_clear(true, true, CLEAR);

  app.game_time_ms = 0;
  for (int frame = 0; frame < 90; ++frame) {  // three seconds of game time
    app.game_time_ms += 33;
    emitter.update(0.033f, &view);
  }
  ASSERT_GT(emitter.particle_count(), 40);
  ASSERT_GT(emitter.get_plane()->element_count, 0);
  EXPECT_NE(texture_manager.find("WATERDROP"), nullptr) << "the drops' texture is loaded";

  view.render();
  ASSERT_EQ(renderer.device->begin_scene(), gfx::Result::Ok);
  emitter.get_plane()->render(view, 2);
  renderer.device->end_scene();

  std::int32_t ox = 0, oy = 0;  // the emitter's own pixel
  ASSERT_TRUE(view.project(Vector{0, 0, 0}, ox, oy, nullptr));
  gfx::LockedRect rect;
  ASSERT_EQ(renderer.back_buffer->lock(&rect, nullptr, gfx::LOCK_READ_ONLY), gfx::Result::Ok);
  int lit = 0, lit_above = 0, lit_far = 0;
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      const std::uint32_t p = pixel(rect, x, y);
      if (p == CLEAR) continue;
      ++lit;
      if (y < oy) ++lit_above;
      // The spray rises about 19 units and spreads about 20 sideways; drops
      // end their lives a few units below the emitter at most.
      if (std::abs(x - ox) > 200 || y > oy + 40) ++lit_far;
      EXPECT_GE(p & 0xFFu, (p >> 16) & 0xFFu) << "drops are bluish where they do not saturate";
    }
  renderer.back_buffer->unlock();
  EXPECT_GT(lit, 200) << lit_above << " above, " << lit_far << " far";
  EXPECT_GT(lit_above, lit / 2);
  EXPECT_EQ(lit_far, 0);
}

}  // namespace
