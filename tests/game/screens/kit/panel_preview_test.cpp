// The screen kit's preview geometry and bars: the ground patch under a model
// in quads of at most 32 cells, the flat fence ring of a family whose names
// do not hold, the list bar's thumb kept inside its track, the value bar cut
// to its value with the value as its tooltip, and the list bar's range.
#include "game/screens/kit/panel_preview.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "engine/app/input.h"
#include "engine/model/model_scene_hooks.h"
#include "engine/model/plane.h"
#include "engine/render/screen_layout.h"
#include "engine/render/vertex_records.h"
#include "engine/ui/help_text.h"
#include "engine/ui/interface_layouts.h"
#include "engine/ui/scroll_bar.h"
#include "engine/ui/view2d.h"
#include "game/objects/item_res.h"
#include "game/screens/kit/fence_pen.h"
#include "game/screens/kit/list_bars.h"
#include "tests/engine/render/fake_render_device.h"
#include "tests/engine/ui/batch_rects.h"
#include "tests/engine/ui/font_test_picture.h"
#include "tests/game/screens/animal/catalogue_fixture.h"
#include "tests/support/zoo_edit_fixture.h"

namespace {

const Vertex1* vertices(Plane& plane) {
  std::uint32_t size = 0;
  return reinterpret_cast<const Vertex1*>(plane.get_vertices(&size));
}

TEST(PanelPreviewGround, ATinySphereStillGetsOneQuadOfTwoByTwoCells) {
  PanelPreview preview;
  Sphere sphere;
  sphere.center = {10, 20, 5};
  sphere.radius = 1;
  preview.add_ground(sphere);
  Plane* plane = preview.scene.terrain_plane();
  ASSERT_NE(plane, nullptr);
  EXPECT_EQ(plane->vertex_count, 4);
  EXPECT_EQ(plane->element_count, 2);
  const Vertex1* v = vertices(*plane);
  // Centred under the model, whose centre is shown at the origin.
  EXPECT_FLOAT_EQ(v[0].position.x, -10 - 1.4f);
  EXPECT_FLOAT_EQ(v[3].position.x, -10 + 1.4f);
  EXPECT_FLOAT_EQ(v[3].position.y, -20 + 1.4f);
  EXPECT_FLOAT_EQ(v[0].position.z, -5);
  EXPECT_FLOAT_EQ(v[3].tex.u, 2.0f) << "two cells of texture along y";
  preview.clear_models();
  EXPECT_EQ(preview.scene.terrain_plane(), nullptr) << "the ground goes with the models";
}

TEST(PanelPreviewGround, AWidePatchIsCutIntoBlocksOf32CellsWithoutGaps) {
  PanelPreview preview;
  Sphere sphere;
  sphere.radius = 800;  // 2 x 1.4 x 800 = 2240 units: 70 cells of 32
  preview.add_ground(sphere);
  Plane& plane = *preview.scene.terrain_plane();
  ASSERT_EQ(plane.vertex_count, 9 * 4);
  const Vertex1* v = vertices(plane);
  std::set<float> starts, ends;
  for (int q = 0; q < 9; ++q) {
    starts.insert(v[4 * q].position.x);
    ends.insert(v[4 * q + 3].position.x);
  }
  const float left = -1120;
  EXPECT_EQ(starts, (std::set<float>{left, left + 32 * 32, left + 64 * 32}));
  EXPECT_EQ(ends, (std::set<float>{left + 32 * 32, left + 64 * 32, left + 70 * 32}));
}

TEST(FenceFamilies, NamesWithoutAnUnderscoreFindNothingAndTheRingStaysBare) {
  fill_item_rows({{"PLAIN", 5, 42, 0, 0, 2, 1, 10.0f},
                  {"WOOD_1", 5, 42, 0, 0, 1, 1, 10.0f},
                  {"WOOD_P", 5, 43, 0, 0, 1, 1, 10.0f},
                  {"WOOD_D", 5, 44, 0, 0, 3, 1, 10.0f},
                  {"WOOD_2", 5, 42, 0, 0, 2, 1, 10.0f}});
  EXPECT_EQ(fence_door_type(1), 0);
  EXPECT_EQ(fence_post_type(1), 0);
  EXPECT_EQ(fence_segment_type(1, 2), 0);
  EXPECT_EQ(fence_door_type(2), 4);
  EXPECT_EQ(fence_post_type(2), 3);
  EXPECT_EQ(fence_segment_type(2, 2), 5);
  std::string picture;
  EXPECT_FALSE(fence_panel_picture(1, 0, picture));
  ASSERT_TRUE(fence_panel_picture(2, 0, picture));
  EXPECT_EQ(picture, "WOOD_I");
  // The post's faces name the ring's pictures; a face too short to hold the
  // mark where the family's name has it gives none (and no write past it).
  item_res[3].add_face("WOOD_PMOSS");
  item_res[3].add_face("WO");
  ASSERT_TRUE(fence_panel_picture(2, 1, picture));
  EXPECT_EQ(picture, "WOOD_IMOSS");
  EXPECT_FALSE(fence_panel_picture(2, 2, picture));
  EXPECT_FALSE(fence_panel_picture(2, 3, picture)) << "past the post's faces";
  PanelPreview preview;
  preview.add_fence_ring(1, 2);
  Plane& plane = *preview.scene.terrain_plane();
  EXPECT_EQ(plane.vertex_count, 5 * 4) << "the ring still stands, untextured";
  EXPECT_EQ(plane.materials[0].textures[0], nullptr);
  // Open on +x between (b, -a) and (b, a): a = 16 (n + 1), b = 48 (n + 1) for n = 2.
  const Vertex1* v = vertices(plane);
  EXPECT_FLOAT_EQ(v[0].position.x, 144);
  EXPECT_FLOAT_EQ(v[0].position.y, -48);
  EXPECT_FLOAT_EQ(v[19].position.y, 48);
  item_res.release();
}

TEST(ListBars, TheMaximumLeavesTheLastPageFull) {
  struct Case {
    std::int32_t rows, shown, maximum;
  };
  for (const Case c : {Case{0, 5, 0}, Case{5, 5, 0}, Case{6, 5, 2}, Case{12, 5, 8}})
    EXPECT_EQ(list_bar_maximum(c.rows, c.shown), c.maximum) << c.rows;
}

// The bars drawn on the recording device, read back from the 2-D batch.
class ListBarDrawing : public ::testing::Test {
 protected:
  using Drawn = BatchRect;
  void SetUp() override {
    saved_layout = screen_layout;
    set_display_mode(0);
    install_model_scene_hooks();
    view_2d.init();
    for (const char* name : {"COMMONIN", "ANIMALIN"}) pictures.push_back(FontTestPicture::make(name));
    load_kit_layout(layout_common, "commonin");
    load_kit_layout(layout_animalin, "animalin");
    input.mouse_x = input.mouse_y = -100;
  }
  void TearDown() override {
    for (Texture* t : pictures) texture_manager.release(t);
    layout_common.free();
    layout_animalin.free();
    view_2d.release();
    set_scene_model_hooks(nullptr);
    screen_layout = saved_layout;
    help_text.hovered_title[0] = 0;
  }
  std::vector<Drawn> drawn() { return batch_rects(); }

  FakeRenderDevice fake;
  ScreenLayout saved_layout;
  std::vector<Texture*> pictures;
};

TEST_F(ListBarDrawing, AShortThumbIsTwoPiecesKeptEightPixelsInsideTheTrack) {
  VScrollBar bar;
  bar.create_list(100, 50, 110, 149, 2, draw_list_scrollbar, 0, 1, 1);
  bar.set_range(0, 1000, 0);  // a thumb of a pixel or two
  struct Case {
    std::int32_t value, top;
  };
  // At the top the thumb's middle is held at y1 + 8, at the bottom at y2 - 8.
  for (const Case c : {Case{0, 50}, Case{999, 149 - 16}}) {
    bar.set_value(c.value);
    view_2d.clear_batch();
    ASSERT_TRUE(draw_list_scrollbar(bar));
    const std::vector<Drawn> d = drawn();
    ASSERT_EQ(d.size(), 5u) << "three track pieces, then the thumb's two ends";
    EXPECT_EQ(d[1].y1, 58);
    EXPECT_EQ(d[1].y2, 149 - 9) << "the track's middle stretched between its ends";
    EXPECT_EQ(d[3].y1, c.top) << c.value;
    EXPECT_EQ(d[4].y1, c.top + 8) << c.value;
    EXPECT_EQ(d[4].y2, c.top + 15) << c.value;
  }
  bar.release();
}

TEST_F(ListBarDrawing, TheValueBarShowsItsValueCutToWidthAndAsTooltip) {
  HScrollBar bar = VScrollBar{};
  bar.create_list(20, 30, 90, 42, 2, draw_power_bar, 0, 1, 1);
  bar.set_range(0, 101, 50);
  input.mouse_x = 40;
  input.mouse_y = 35;
  view_2d.clear_batch();
  ASSERT_TRUE(draw_power_bar(bar));
  const std::vector<Drawn> d = drawn();
  ASSERT_EQ(d.size(), 1u);
  EXPECT_EQ(d[0].x1, 21);
  EXPECT_EQ(d[0].y1, 31);
  EXPECT_EQ(d[0].x2, 20 + 35) << "69 x 0.5 + 1 past the bar's left";
  EXPECT_EQ(d[0].y2, 30 + 11);
  EXPECT_STREQ(help_text.hovered_title, "50");
  bar.release();
}

}  // namespace
