// The terrain brush as the player sees it on the OpenGL device: a held raise
// stroke lifts the ground round the brush and nowhere far from it, and the
// round brush is outlined blue with a cyan border ring, magenta when the
// cash cannot pay.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "engine/app/app.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/app/config.h"
#include "engine/app/input.h"
#include "engine/model/model_scene_hooks.h"
#include "engine/model/plane.h"
#include "engine/render/light.h"
#include "engine/render/renderer.h"
#include "engine/render/scene.h"
#include "engine/render/view3d.h"
#include "engine/ui/interface_layouts.h"
#include "game/data/economy_constants.h"
#include "game/data/terrain_res.h"
#include "game/flow/firm_array.h"
#include "game/flow/group.h"
#include "game/flow/group_array.h"
#include "game/screens/screens.h"
#include "game/view/zoo_view.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_array.h"
#include "tests/engine/ui/scripted_input.h"
#include "tests/support/gl_test_renderer.h"
#include "tests/support/temp_root.h"
#include "tests/support/terrain_tables.h"
#include "tests/support/zoo_picture.h"

namespace {

// Draws a small zoo of flat sand and judges the terrain brush by the pixels read back. The fixture
// starts the renderer, builds the zoo, aims a view at it and points the global zoo_view at both.
// One test sends a scripted stroke through detect_terrain_brush and compares the pictures before
// and after it. The other sets the brush position by hand, calls render_terrain_brush and looks
// for the outline colours where known points project.
constexpr int W = 256, H = 192;
constexpr int BRUSH = 8;  // the brush's cell
// Both count cells of 32 units. The border is added on each side, so the whole brush spans 4 + 2 *
// 2 = 8 cells.
constexpr std::int16_t SIZE = 4, BORDER = 2;

class TerrainBrushGl : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(gl.open("terrain brush", W, H)) << SDL_GetError();
    saved_config = config;
    config.texture_level = 1;
    ASSERT_TRUE(gl.start());
    install_model_scene_hooks();
    write_kit_texture(root, "T_SAND", "ground_texture", {"D8C080", "2", "64"});
    load_test_terrains({"T_SAND"}, 4, 4);
    group = group_array.get(group_array.create_group(1e6f));
    zoo = zoo_array.add_zoo(nullptr, group->id(), 16, 16, false);
    ASSERT_NE(zoo, nullptr);
    zoo->rebuild_planes(0);
    zoo->environment.release();  // the test lights the ground itself
    light_zoo_scene(*zoo->scene, 90);
    aim_zoo_view(view, zoo->scene, W, H, {256, 256, 0}, 1.2f, 900);
    zoo_view = ZooView{};
    zoo_view.view = &view;
    zoo_view.zoo_id = zoo->id;
    zoo_view.in_handler = 1;
    // The price only has to be above zero: the group's 1e6 covers it, and a group without cash is
    // refused.
    economy.edit_terrain = 0.01f;
    scripted::reset();
  }
  void TearDown() override {
    scripted::reset();
    // The global zoo_view holds a pointer to this fixture's view, so it is reset before the view
    // and the zoo go.
    zoo_view = ZooView{};
    economy = EconomyConstants{};
    // The view lets go of the scene before zoo_array releases the zoo it belongs to.
    view.set_scene(nullptr);
    view.release();
    zoo_array.release_all();
    firm_array.release();
    group_array.release();
    clear_ambient_lights();
    set_scene_model_hooks(nullptr);
    terrain_res.release();
    free_interface_layouts();
    gl.close();
    config = saved_config;
  }
  std::vector<std::uint32_t> picture() {
    view.render();
    namespace gfx = platform::gfx;
    gfx::LockedRect rect;
    EXPECT_EQ(renderer.back_buffer->lock(&rect, nullptr, gfx::LOCK_READ_ONLY), gfx::Result::Ok);
    std::vector<std::uint32_t> pixels(std::size_t(W) * H);
    // Rows lie rect.pitch bytes apart, which may be more than W * 4, so each row is copied on its
    // own.
    for (int y = 0; y < H; ++y)
      std::memcpy(pixels.data() + std::size_t(y) * W, static_cast<const std::uint8_t*>(rect.bits) + y * rect.pitch,
                  std::size_t(W) * 4);
    renderer.back_buffer->unlock();
    return pixels;
  }
  // Whether some pixel within 3 of where the point lands passes the test.
  template <class Test>
  bool seen_near(const std::vector<std::uint32_t>& pixels, const Vector& point, Test test) {
    std::int32_t cx = 0, cy = 0;
    EXPECT_TRUE(view.project(point, cx, cy, nullptr));
    for (int dy = -3; dy <= 3; ++dy)
      for (int dx = -3; dx <= 3; ++dx) {
        const int x = cx + dx, y = cy + dy;
        // The bounds are tested first, so a point near the edge of the picture never indexes
        // outside the pixels.
        if (x >= 0 && y >= 0 && x < W && y < H && test(pixels[std::size_t(y) * W + x])) return true;
      }
    return false;
  }
  // Hands the position back through its arguments because ASSERT_TRUE needs a function that
  // returns void.
  void screen_of(const Vector& p, std::int32_t& sx, std::int32_t& sy) {
    ASSERT_TRUE(view.project(p, sx, sy, nullptr));
  }

  TempRoot root;
  GlTestRenderer gl;
  Config saved_config;
  View3D view;
  Group* group = nullptr;
  Zoo* zoo = nullptr;
};

// r, g and b are wishes, not levels: nonzero wants a channel above 200, zero wants it below 70,
// and anything between fails either way. With 0, 1, 1 the pixel 0x10F0E0 passes as cyan.
bool colour(std::uint32_t p, int r, int g, int b) {
  auto near = [](int have, int want) { return want ? have > 200 : have < 70; };
  return near(channel(p, 16), r) && near(channel(p, 8), g) && near(channel(p, 0), b);
}

// A visible change: shading rounds differently from frame to frame by a few steps.
bool differs(std::uint32_t a, std::uint32_t b) {
  // One channel more than 24 steps apart is enough; a difference of exactly 24 still counts as the
  // same.
  for (int shift : {0, 8, 16})
    if (std::abs(channel(a, shift) - channel(b, shift)) > 24) return true;
  return false;
}

TEST_F(TerrainBrushGl, AHeldRaiseStrokeLiftsTheGroundRoundTheBrushOnly) {
  zoo->rebuild_planes(0);  // built as the stroke's ground will be
  picture();
  const std::vector<std::uint32_t> before = picture();
  std::int32_t sx = 0, sy = 0;
  screen_of({BRUSH * 32 + 16.0f, BRUSH * 32 + 16.0f, 0}, sx, sy);
  zoo_view.set_mode(ZOOVIEW_MODE_TERRAIN_RAISE_TYPE, false);
  const std::uint32_t saved_frame_ms = app.frame_elapsed_ms;
  app.frame_elapsed_ms = 33;  // frames of the 30 a second
  scripted::press(sx, sy);
  zoo_view.detect_terrain_brush(TerrainEditor::SQUARE, SIZE, BORDER, 1);
  // The press frame lifts nothing and each held frame of 33 ms lifts 10, so ten frames give the
  // 100 asserted below.
  for (int frame = 0; frame < 10; ++frame) {
    scripted::idle();
    zoo_view.detect_terrain_brush(TerrainEditor::SQUARE, SIZE, BORDER, 1);
  }
  // Put back before the assert, which would leave the test early on a failure.
  app.frame_elapsed_ms = saved_frame_ms;
  // (Still held: the booking's recalculations need settings this picture does without.)
  ASSERT_FLOAT_EQ(zoo->corner(BRUSH, BRUSH)->z, 100.0f);
  zoo->rebuild_planes(0);
  const std::vector<std::uint32_t> after = picture();

  // The lifted area: the brush and its border band, seen from ground to top.
  std::int32_t x1 = W, y1 = H, x2 = -1, y2 = -1;
  // Size 4 round cell 8 covers cells 7 to 10, so corners 7 to 11 rise fully and the border reaches
  // corners 5 to 13. The ground slopes down one cell further, to corners 4 and 14, which gives 128
  // and 448.
  const float lo = (BRUSH - 1 - BORDER - 1) * 32.0f, hi = (BRUSH + 3 + BORDER + 1) * 32.0f;
  // Projects the eight corners of the box round the lifted ground and keeps their screen bounds.
  // The bounds start inside out, so the first corner sets all four.
  for (float x : {lo, hi})
    for (float y : {lo, hi})
      for (float z : {0.0f, 100.0f}) {
        std::int32_t px = 0, py = 0;
        screen_of({x, y, z}, px, py);
        x1 = std::min(x1, px), y1 = std::min(y1, py), x2 = std::max(x2, px), y2 = std::max(y2, py);
      }
  int changed = 0, changed_far = 0;
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      if (!differs(before[std::size_t(y) * W + x], after[std::size_t(y) * W + x])) continue;
      ++changed;
      // Two pixels of slack allow for rounding at the edge of the bounds.
      if (x < x1 - 2 || x > x2 + 2 || y < y1 - 2 || y > y2 + 2) ++changed_far;
    }
  // Without this check a stroke that changed nothing on screen would pass the next one.
  EXPECT_GT(changed, 50);
  EXPECT_EQ(changed_far, 0) << "lifted area on screen " << x1 << "," << y1 << " to " << x2 << "," << y2;
}

TEST_F(TerrainBrushGl, TheRoundBrushIsBlueWithACyanRingAndMagentaWhenRefused) {
  zoo_view.set_mode(ZOOVIEW_MODE_TERRAIN_RAISE_TYPE, false);
  const float cx = BRUSH * 32.0f, cy = BRUSH * 32.0f;
  zoo_view.brush_pick = true;
  zoo_view.brush_pick_x = cx, zoo_view.brush_pick_y = cy;
  // Fall-off 1 is the slider's step for a border of 2, in line with BORDER.
  terrain_editor.falloff_slider.value = 1;
  zoo_view.render_terrain_brush(TerrainEditor::CIRCLE, SIZE, BORDER, 1);
  std::vector<std::uint32_t> shown = picture();
  // The radii are 4 * 32 / 2 = 64 and 8 * 32 / 2 = 128, so from the centre at y 256 the outlines
  // are looked for at y 192 and 128.
  const float inner = SIZE * 32.0f / 2.0f, outer = (SIZE + 2 * BORDER) * 32.0f / 2.0f;
  EXPECT_TRUE(seen_near(shown, {cx, cy - inner, 1}, [](std::uint32_t p) { return colour(p, 0, 0, 1); }));
  EXPECT_TRUE(seen_near(shown, {cx, cy - outer, 1}, [](std::uint32_t p) { return colour(p, 0, 1, 1); }));
  EXPECT_NE(zoo_view.cursor_flags & ZooView::BRUSH_ON_MAP, 0);

  // Takes away exactly what the group has, leaving no cash for the same brush at the same place.
  group->add_to_balance(0, -group->cash());
  zoo->scene->terrain_plane()->clear();  // the overlay is drawn anew each frame
  zoo_view.render_terrain_brush(TerrainEditor::CIRCLE, SIZE, BORDER, 1);
  shown = picture();
  EXPECT_TRUE(seen_near(shown, {cx, cy - inner, 1}, [](std::uint32_t p) { return colour(p, 1, 0, 1); }));
  EXPECT_TRUE(seen_near(shown, {cx, cy - outer, 1}, [](std::uint32_t p) { return colour(p, 1, 0, 1); }));
  // A refused brush is still drawn, but it no longer counts as on the map.
  EXPECT_EQ(zoo_view.cursor_flags & ZooView::BRUSH_ON_MAP, 0);
  // TearDown does not touch terrain_editor, so the slider is set back here.
  terrain_editor.falloff_slider.value = 2;
}

}  // namespace
