// The catalogues' turning previews on the OpenGL device in an off-screen
// window, from the data kit's whole tree: a tree stands on its ground in the
// preview's rectangle and has turned a second later; the road board shows
// the road's warm paving in its ring, with its price's sum in the highlight
// colour; the exhibit fence's pen shows its posts.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/app/app.h"
#include "engine/app/config.h"
#include "engine/core/resource_sets.h"
#include "engine/model/model_scene_hooks.h"
#include "engine/render/light.h"
#include "engine/render/renderer.h"
#include "engine/render/scene.h"
#include "engine/render/scene_model_hooks.h"
#include "engine/render/screen_layout.h"
#include "engine/render/surface.h"
#include "engine/render/texture_manager.h"
#include "engine/render/view3d.h"
#include "engine/ui/font2d.h"
#include "engine/ui/text_tables.h"
#include "engine/ui/view2d.h"
#include "game/flow/game_resources.h"
#include "game/flow/group_array.h"
#include "game/flow/firm_array.h"
#include "game/objects/item_res.h"
#include "game/screens/screens.h"
#include "game/screens/kit/fence_pen.h"
#include "game/view/zoo_view.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_array.h"
#include "tests/support/data_tree_gl_fixture.h"
#include "tests/support/game_data_tree.h"
#include "tests/support/gl_pictures.h"
#include "tests/support/gl_test_renderer.h"
#include "tests/support/temp_root.h"

namespace {

constexpr std::uint32_t CATALOGUE_PREVIEW_CLEAR = DATA_TREE_CLEAR;
// The preview's rectangle on the screen: (41, 87)-(197, 186) of the panel at (4, 25).
constexpr int CATALOGUE_PREVIEW_PX1 = 45, CATALOGUE_PREVIEW_PY1 = 112, CATALOGUE_PREVIEW_PX2 = 201,
              CATALOGUE_PREVIEW_PY2 = 211;

class CataloguePreviewGlTest : public DataTreeGlFixture {
 protected:
  void TearDown() override {
    add_item_visitor_panel.hide();
    animal_enrichment_panel.hide();
    DataTreeGlFixture::TearDown();
  }
  // The screen cleared, then the preview drawn over it.
  template <class P>
  void frame(P& panel) {
    texture_manager.finish_loads();
    main.render();
    panel.render_preview();
  }
  std::vector<std::uint32_t> preview_pixels() {
    std::vector<std::uint32_t> out;
    for (int y = CATALOGUE_PREVIEW_PY1; y <= CATALOGUE_PREVIEW_PY2; ++y)
      for (int x = CATALOGUE_PREVIEW_PX1; x <= CATALOGUE_PREVIEW_PX2; ++x)
        out.push_back(back_buffer_rgb(x, y));
    return out;
  }
  static int count(const std::vector<std::uint32_t>& pixels, bool (*test)(std::uint32_t)) {
    int n = 0;
    for (std::uint32_t p : pixels) n += test(p) ? 1 : 0;
    return n;
  }
};

TEST_F(CataloguePreviewGlTest, ATreeStandsOnItsGroundAndTurns) {
  AddItemVisitorPanel& panel = add_item_visitor_panel;
  panel.show();
  panel.slide_state = 0;
  for (int t = 0; t < AddItemVisitorPanel::TAB_COUNT; ++t) panel.tabs[t].set_pressed(t == AddItemVisitorPanel::FLORA_TAB);
  const int tree = item_res.find("TREE-1");
  ASSERT_NE(tree, 0);
  panel.fill_list(static_cast<std::int16_t>(tree));
  ASSERT_GT(panel.preview.count, 0) << "the tree's model";
  frame(panel);
  const std::vector<std::uint32_t> before = preview_pixels();
  const int drawn = count(before, [](std::uint32_t p) { return p != CATALOGUE_PREVIEW_CLEAR; });
  EXPECT_GT(drawn, int(before.size()) / 4) << "ground and tree fill much of the preview";
  EXPECT_EQ(back_buffer_rgb(CATALOGUE_PREVIEW_PX1 - 3, CATALOGUE_PREVIEW_PY1 + 40), CATALOGUE_PREVIEW_CLEAR)
      << "nothing outside the preview's rectangle";
  EXPECT_EQ(back_buffer_rgb(CATALOGUE_PREVIEW_PX2 + 3, CATALOGUE_PREVIEW_PY1 + 40), CATALOGUE_PREVIEW_CLEAR);
  app.frame_elapsed_ms = 1000;
  panel.process_derived();
  app.frame_elapsed_ms = 0;
  frame(panel);
  const std::vector<std::uint32_t> after = preview_pixels();
  int changed = 0;
  for (std::size_t i = 0; i < before.size(); ++i) changed += before[i] != after[i] ? 1 : 0;
  EXPECT_GT(changed, int(before.size()) / 20) << "turned by 0.3 radians";
}

TEST_F(CataloguePreviewGlTest, TheRoadBoardShowsItsPavingInTheRing) {
  AddItemVisitorPanel& panel = add_item_visitor_panel;
  panel.show();
  panel.slide_state = 0;
  // The first road after the path remover: the plain path, warm sand.
  panel.selected = 2;
  panel.row(1)->clear_pressed();
  panel.build_preview();
  frame(panel);
  const std::vector<std::uint32_t> pixels = preview_pixels();
  const auto warm = [](std::uint32_t p) {
    const int r = int(p >> 16 & 255), b = int(p & 255);
    return r > 60 && r * 4 > b * 5;
  };
  EXPECT_GT(count(pixels, warm), 200) << "the paving";
  EXPECT_GT(count(pixels, [](std::uint32_t p) { return p != CATALOGUE_PREVIEW_CLEAR; }),
            int(pixels.size()) / 2);
}

// The price line ("Cost: _$25_ per stroke") shows its sum in the highlight
// colour and no underscores: the line is drawn with its markers read.
TEST_F(CataloguePreviewGlTest, TheRoadBoardsPriceShowsItsSumHighlightedWithoutUnderscores) {
  view_2d.init();
  init_fonts();
  load_text_tables();
  AddItemVisitorPanel& panel = add_item_visitor_panel;
  panel.show();
  panel.slide_state = 0;
  panel.selected = 2;
  panel.row(1)->clear_pressed();
  texture_manager.finish_loads();
  main.render();
  panel.draw();
  view_2d.render();
  view_2d.clear_batch();
  // The line's pixels: the sum in yellow, the words in white.
  int yellow = 0, white = 0;
  for (int y = panel.y1 + 188; y <= panel.y1 + 206; ++y)
    for (int x = panel.x1 + 35; x <= panel.x1 + 190; ++x) {
      const std::uint32_t p = back_buffer_rgb(x, y);
      const int r = int(p >> 16 & 255), g = int(p >> 8 & 255), b = int(p & 255);
      yellow += r > 200 && g > 150 && g < 230 && b < 60 ? 1 : 0;
      white += r > 220 && g > 220 && b > 220 ? 1 : 0;
    }
  free_text_tables();
  release_fonts();
  view_2d.release();
  EXPECT_GT(yellow, 10) << "the sum in the highlight colour";
  EXPECT_GT(white, 20) << "the words around it";
}

TEST_F(CataloguePreviewGlTest, TheExhibitFencesPenShowsItsPosts) {
  AnimalEnrichmentPanel& panel = animal_enrichment_panel;
  const int fence = item_res.find("WOOD_1");
  ASSERT_NE(fence, 0);
  panel.show_item_type(fence);
  panel.slide_state = 0;
  ASSERT_EQ(panel.pressed_category(), AnimalEnrichmentPanel::FENCE);
  EXPECT_EQ(panel.preview.count, 24) << "door, twelve posts and eleven modelled pieces";
  frame(panel);
  // Around a post at the pen's near corner, and over the whole preview,
  // against the same view of the bare ground.
  const float b = fence_pen_sizes(3).far;
  std::int32_t vx = 0, vy = 0, x = 0, y = 0;
  ASSERT_TRUE(panel.preview.view->project({-b, -b, 20}, vx, vy, nullptr));
  ASSERT_TRUE(panel.preview.view->view_to_surface(vx, vy, x, y));
  EXPECT_TRUE(x >= CATALOGUE_PREVIEW_PX1 && x <= CATALOGUE_PREVIEW_PX2 && y >= CATALOGUE_PREVIEW_PY1 &&
              y <= CATALOGUE_PREVIEW_PY2)
      << x << "," << y;
  const auto near_post = [&] {
    std::vector<std::uint32_t> out;
    for (int dy = -6; dy <= 6; ++dy)
      for (int dx = -6; dx <= 6; ++dx) out.push_back(back_buffer_rgb(x + dx, y + dy));
    return out;
  };
  const std::vector<std::uint32_t> pen = preview_pixels(), post = near_post();
  panel.preview.clear_models();
  Sphere ground;
  ground.radius = panel.preview.camera().distance / 2.7f;
  panel.preview.add_ground(ground);
  frame(panel);
  const std::vector<std::uint32_t> bare = preview_pixels(), bare_post = near_post();
  int changed = 0, post_changed = 0;
  for (std::size_t i = 0; i < pen.size(); ++i) changed += pen[i] != bare[i] ? 1 : 0;
  for (std::size_t i = 0; i < post.size(); ++i) post_changed += post[i] != bare_post[i] ? 1 : 0;
  EXPECT_GT(changed, 300) << "the pen stands on the ground";
  EXPECT_GT(post_changed, 0) << "the post shows where it stands";
}

}  // namespace
