// The mini map and the terrain editor on the OpenGL device in an off-screen
// 1024 x 768 window, from the data kit's whole tree. The map of a small zoo
// in the normal layer: a path on the zoo's west edge yellow at the picture's
// right, the entrance's rectangle red, the compass where the camera looks,
// and a bench placed while the map is open showing only from the next fifth
// tick; a zoo of 600 cells a side gets no picture. The editor with the
// height tool pressed, the palette's first entry pressed and framed, and
// the brush preview of size 4 with its falloff.
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/app/app.h"
#include "engine/render/texture_manager.h"
#include "engine/ui/text_tables.h"
#include "engine/ui/view2d.h"
#include "game/objects/item_res.h"
#include "game/screens/control/mini_map.h"
#include "game/screens/control/terrain_editor.h"
#include "game/view/zoo_view.h"
#include "game/zoo/zoo_array.h"
#include "tests/engine/ui/scripted_input.h"
#include "tests/support/data_tree_gl_fixture.h"
#include "tests/support/gl_pictures.h"
#include "tests/support/road_blocks.h"

namespace {

bool near_rgb(std::uint32_t got, std::uint32_t want, int tolerance) {
  for (int shift = 0; shift < 24; shift += 8)
    if (std::abs(int(got >> shift & 255) - int(want >> shift & 255)) > tolerance) return false;
  return true;
}

class MiniMapTerrainGlTest : public DataTreeGlFixture {
 protected:
  void SetUp() override {
    DataTreeGlFixture::SetUp();
    if (HasFatalFailure()) return;
    view_2d.init();
    load_text_tables();
    scripted::reset();
    saved_ticks = app.tick_count;
  }
  void TearDown() override {
    for (Panel* p : std::initializer_list<Panel*>{&mini_map, &terrain_editor}) {
      p->Panel::hide();
      p->slide_state = 0;
    }
    zoo_view.set_mode(ZOOVIEW_MODE_SELECT, true);
    app.tick_count = saved_ticks;
    scripted::reset();
    free_text_tables();
    view_2d.release();
    DataTreeGlFixture::TearDown();
  }
  void frame(Panel& panel) {
    texture_manager.finish_loads();
    main.render();
    panel.draw();
    texture_manager.finish_loads();
    main.render();
    panel.draw();
    view_2d.render();
  }
  // Pixels of the rectangle that pass the test.
  template <class Test>
  int count(int x1, int y1, int x2, int y2, Test test) {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) n += test(back_buffer_rgb(x, y)) ? 1 : 0;
    return n;
  }
  static int entrance_type() {
    for (int i = 1; i <= item_res.count(); ++i)
      if (item_res[i].kind == 55) return i;
    return 0;
  }
  static int solid_type() {
    for (int i = 1; i <= item_res.count(); ++i)
      if (item_res[i].kind != 55 && item_res[i].width == 1 && item_res[i].depth == 1 &&
          (item_res.kind_info(item_res[i].kind).flags & 1))
        return i;
    return 0;
  }
  std::int32_t saved_ticks = 0;
};

TEST_F(MiniMapTerrainGlTest, TheNormalLayerShowsThePathMirroredTheEntranceTheCompassAndLaterTheBench) {
  lay_block(*zoo, 0, 0);  // cells 0..3 x 0..3: the zoo's west edge
  const int entrance = entrance_type();
  ASSERT_NE(entrance, 0);
  Item* gate = zoo->add_item(static_cast<std::int16_t>(entrance), 0, 14, 20, false, false);
  ASSERT_NE(gate, nullptr);
  // The zoo view's camera (the game's start-up gave it the engine's view).
  CameraState camera, kept;
  zoo_view.view->get_camera_state(camera);
  kept = camera;
  camera.focus.x = 26 * 32.0f + 16.0f;
  camera.focus.y = 8 * 32.0f + 16.0f;
  zoo_view.view->set_camera_state(camera);
  mini_map.show();
  mini_map.slide_state = 0;
  ASSERT_TRUE(mini_map.picture_built);
  frame(mini_map);
  const int left = mini_map.area_left(), top = mini_map.area_top();
  ASSERT_EQ(mini_map.area_width(), 32);
  const std::uint32_t YELLOW = 0xFFFF00u, RED = 0xFF0000u;
  EXPECT_TRUE(near_rgb(back_buffer_rgb(left + 30, top + 1), YELLOW, 8))
      << "cell (1, 1) of the path, at the right";
  EXPECT_FALSE(near_rgb(back_buffer_rgb(left + 1, top + 1), YELLOW, 40)) << "nothing of it at the left";
  const int gate_x = 31 - gate->x2, gate_y = gate->z1;
  EXPECT_TRUE(near_rgb(back_buffer_rgb(left + gate_x, top + gate_y), RED, 8)) << "the entrance's rectangle";
  // The compass: the camera's cell (26, 8) mirrored to column 5, drawn in its part's orange.
  const auto orange = [](std::uint32_t p) { return near_rgb(p, 0xFF4020u, 40); };
  EXPECT_GT(count(left + 5 - 6, top + 8 - 6, left + 5 + 6, top + 8 + 6, orange), 20);
  EXPECT_EQ(count(left + 20, top + 20, left + 31, top + 31, orange), 0);

  // A bench placed while the map is open shows from the next fifth tick on.
  const int bench = solid_type();
  ASSERT_NE(bench, 0);
  ASSERT_NE(zoo->add_item(static_cast<std::int16_t>(bench), 0, 20, 28, false, false), nullptr);
  const auto blocked = [&] { return near_rgb(back_buffer_rgb(left + 31 - 20, top + 28), 0x800000u, 8); };
  app.tick_count = 11;
  mini_map.process_derived();
  frame(mini_map);
  EXPECT_FALSE(blocked()) << "tick 11 rebuilds nothing";
  app.tick_count = 15;
  mini_map.process_derived();
  frame(mini_map);
  EXPECT_TRUE(blocked()) << "tick 15 does";
  zoo_view.view->set_camera_state(kept);
}

// Zoos stop at 480 cells a side; the map's own guard still holds should a
// side pass 512: no texture is made and nothing is read or written.
TEST_F(MiniMapTerrainGlTest, ASideOver512CellsGetsNoPicture) {
  Zoo wide;
  ASSERT_TRUE(wide.init(nullptr, group->id(), 8, 8));
  const std::int16_t real_width = wide.width;
  wide.width = 600;
  mini_map.current_zoo = &wide;
  mini_map.picture_built = false;
  mini_map.build_picture();
  EXPECT_EQ(mini_map.map_texture, nullptr);
  EXPECT_FALSE(mini_map.picture_built);
  wide.width = real_width;
  mini_map.current_zoo = nullptr;
}

TEST_F(MiniMapTerrainGlTest, TheEditorShowsTheHeightToolThePressedEntryAndASizeFourBrush) {
  TerrainEditor& e = terrain_editor;
  e.height_button.set_pressed();
  e.paint_button.clear_pressed();
  e.size_slider.set_value(4);
  e.falloff_slider.set_value(2);
  e.show(-1);
  e.slide_state = 0;
  e.x1 = TerrainEditor::X, e.x2 = static_cast<std::int16_t>(TerrainEditor::X + TerrainEditor::WIDTH - 1);
  e.relayout();
  ASSERT_EQ(e.selected_entry, 1);
  ASSERT_GE(e.entry_count(), 10);
  frame(e);
  const int x = e.x1, y = e.y1;
  EXPECT_TRUE(near_rgb(back_buffer_rgb(x + 225 + 3, y + 126 + 3), 0x674F1Fu, 10))
      << "the height tool, pressed";
  EXPECT_TRUE(near_rgb(back_buffer_rgb(x + 225 + 3, y + 92 + 3), 0x3A8A3Au, 10)) << "the paint tool, up";
  const TerrainPaletteEntry& first = *e.entry(1);
  EXPECT_TRUE(near_rgb(back_buffer_rgb(first.x1, first.y1 + 30), 0xE04040u, 10)) << "pressed: the red frame";
  EXPECT_TRUE(near_rgb(back_buffer_rgb(first.x1 + 20, first.y1 + 30), 0x6A5A3Au, 28)) << "its picture";
  const TerrainPaletteEntry& second = *e.entry(2);
  EXPECT_TRUE(near_rgb(back_buffer_rgb(second.x1, second.y1 + 30), 0xE0B040u, 10))
      << "not pressed: the gold frame";
  // The preview: 9 lines each way over 40 pixels; the core's 5 white over 20 in the middle.
  const int left = x + (76 - 40) / 2 + 40, top = y + (82 - 40) / 2 + 62;
  const auto white = [](std::uint32_t p) { return near_rgb(p, 0xFFFFFFu, 30); };
  const auto yellow = [](std::uint32_t p) { return near_rgb(p, 0xBCB445u, 50); };
  EXPECT_GT(count(left + 9, top + 9, left + 31, top + 31, white), 150);
  EXPECT_EQ(count(left - 2, top - 2, left + 7, top + 42, white), 0) << "the falloff's lines are not white";
  EXPECT_GT(count(left - 2, top - 2, left + 7, top + 42, yellow), 40);
}

}  // namespace
