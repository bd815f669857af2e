// A thought bubble as a player sees it, on the OpenGL device in an off-screen
// window: the kit's bubble picture on the picture's quad, turned to the
// camera by the bubble's drawing, its coloured disc in the middle and the
// clear texels around the cloud cut away.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/app/app.h"
#include "engine/app/config.h"
#include "engine/model/actor.h"
#include "engine/model/plane.h"
#include "engine/model/smo_model.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_manager.h"
#include "engine/render/view3d.h"
#include "game/data/thought_bubble.h"
#include "game/data/thought_bubble_res.h"
#include "tests/support/box_recorder.h"
#include "tests/support/gl_test_renderer.h"
#include "tests/support/table_image.h"
#include "tests/support/temp_root.h"
#include "tests/support/kit_generated.h"

namespace gfx = platform::gfx;

namespace {

constexpr std::uint32_t CLEAR = 0xFF102030u;
constexpr int W = 160, H = 120;

struct AdviceNamesType1 : BubbleHooks {
  std::uint8_t advice_bubble_type(std::int16_t) override { return 1; }
};

class ThoughtBubbleGlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(gl.open("bubbles", W, H)) << SDL_GetError();
    saved_level = config.texture_level;
    config.texture_level = 1;
    ASSERT_TRUE(gl.start()) << (boxes.boxes.empty() ? "" : boxes.boxes[0].text);
    view.init();
    view.set_viewport(nullptr, nullptr, 0, 0, W - 1, H - 1);
    view.set_clear(true, true, CLEAR);
    set_bubble_hooks(&advice);
  }
  void TearDown() override {
    set_bubble_hooks(nullptr);
    bubble_array.clear();
    thought_bubble_res.release();
    thought_bubble_settings = {};
    view.release();
    gl.close();
    config.texture_level = saved_level;
    app.game_time_ms = 0;
  }
  std::uint32_t seen(const Vector& point) {
    std::int32_t x = 0, y = 0;
    EXPECT_TRUE(view.project(point, x, y, nullptr));
    gfx::LockedRect rect;
    const gfx::Rect pixel{x, y, x + 1, y + 1};  // reads back just this pixel
    EXPECT_EQ(renderer.back_buffer->lock(&rect, &pixel, gfx::LOCK_READ_ONLY), gfx::Result::Ok);
    std::uint32_t p = 0;
    std::memcpy(&p, rect.bits, 4);
    renderer.back_buffer->unlock();
    return p | 0xFF000000u;
  }

  TempRoot root;
  BoxRecorder boxes;
  AdviceNamesType1 advice;
  GlTestRenderer gl;
  View3D view;
  std::uint8_t saved_level = 0;
};

void expect_near(std::uint32_t got, std::uint32_t want, int tolerance = 8) {
  for (int shift = 0; shift < 24; shift += 8)
    EXPECT_NEAR(int((got >> shift) & 255), int((want >> shift) & 255), tolerance)
        << std::hex << "got 0x" << got << ", want 0x" << want;
}

TEST_F(ThoughtBubbleGlTest, TheBubbleShowsItsPictureFacingTheCamera) {
  const auto& picture = kit_generated("bubble_picture", {"C0392B", "2", "64"});
  root.write("TEXTURE/TBAMEAT2.TGA", std::string(picture.begin(), picture.end()));
  thought_bubble_settings = {40.0f, 500, 3000, 500, 8000};
  TableImage table("TARGET:C:1,NAME:C:16,PICTURE:C:32,TEXT:C:8\nA,TB-A-HUNGRY-MEAT,TBAMEAT,MEAT\n");
  thought_bubble_res.load(table.table, 3);
  Plane* plane = thought_bubble_res.record(1).picture(2).model()->content->plane;

  // The bubble's drawing turns the quad (at the origin) toward a camera looking from an angle.
  Actor actor;
  actor.plane = plane;
  ThoughtBubble* bubble = bubble_array.create(1, 2, 1);
  bubble->actor = &actor;
  app.game_time_ms = bubble->start_time + 1000;  // full size
  for (const float heading : {0.0f, 2.0f}) {
    CameraState camera;
    camera.distance = 60;
    camera.heading = heading;
    view.set_camera_state(camera);
    bubble->draw(view);
    view.render();
    ASSERT_EQ(renderer.device->begin_scene(), gfx::Result::Ok);
    plane->render(view, 1);
    renderer.device->end_scene();
    expect_near(seen({0, 0, 4}), 0xFFC0392Bu);  // the disc, a little above the middle
    expect_near(seen({0, 0, -19}), CLEAR);      // below the cloud: clear texels are cut away
  }
  actor.plane = nullptr;
  bubble->actor = nullptr;  // the test's own actor, not the pool's: the bubble must not destroy it
}

}  // namespace
