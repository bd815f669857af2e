// The mode's hint box as the player sees it, on the OpenGL device in an
// off-screen window: its frame and green gradient with the white text over
// the bottom menu bar, its top rising with the text's lines, its left edge
// beside an open left-hand panel, and the modes' own hints.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/app/config.h"
#include "engine/model/model_scene_hooks.h"
#include "engine/model/plane.h"
#include "engine/render/renderer.h"
#include "engine/render/scene_model_hooks.h"
#include "engine/render/screen_layout.h"
#include "engine/render/surface.h"
#include "engine/ui/font2d.h"
#include "engine/ui/text_tables.h"
#include "engine/ui/view2d.h"
#include "game/screens/screens.h"
#include "game/view/zoo_view.h"
#include "tests/support/box_recorder.h"
#include "tests/support/gl_pictures.h"
#include "tests/support/gl_test_renderer.h"
#include "tests/support/temp_root.h"
#include "tests/support/text_table_files.h"

namespace gfx = platform::gfx;

namespace {

constexpr int W = 800, H = 600;
constexpr int BAR_TOP = 540;  // the bottom menu bar's top edge

// The shift binds before the mask, so each helper takes one byte of a 0xRRGGBB pixel and ignores
// whatever lies above bit 23.
int red(std::uint32_t p) { return int(p >> 16 & 255); }
int green(std::uint32_t p) { return int(p >> 8 & 255); }
int blue(std::uint32_t p) { return int(p & 255); }

// Each test drives the global zoo_view and view_2d and then reads pixels back from the device.
// SetUp fixes the bar edges and closes the left-hand panels so that expected rows and columns can
// be worked out from constants. Since these are globals shared with other tests, what is changed
// here is saved first and put back in TearDown.
class HintBoxGl : public ::testing::Test {
 protected:
  void SetUp() override {
    write_interface_resources(root);
    // Taken before set_display_mode(0) below, so that TearDown restores the layout as it was
    // before this test.
    saved_layout = screen_layout;
    ASSERT_TRUE(gl.open("hint box", W, H)) << SDL_GetError();
    ASSERT_TRUE(gl.start()) << (boxes.boxes.empty() ? "" : boxes.boxes[0].text);
    back_buffer_surface.attach(renderer.back_buffer);
    depth_surface.attach(renderer.depth_surface);
    install_model_scene_hooks();
    set_display_mode(0);
    view_2d.init();
    saved_level = config.texture_level;
    config.texture_level = 1;
    init_fonts();
    zoo_view = ZooView{};
    saved_bar_top = bot_menu_bar.y1;
    saved_top_bar_bottom = top_menu_bar.y2;
    // The bars' edges are pinned so that the box's bottom row is known: it ends at BAR_TOP - 1,
    // row 539.
    bot_menu_bar.y1 = BAR_TOP;
    top_menu_bar.y2 = 30;
    // An open panel here would move the box's left edge away from column 0, where the tests look
    // for it. The states are pushed in left_panels() order, and TearDown relies on the same order
    // to match them by index.
    for (Panel* p : left_panels()) {
      open_before.push_back(p->is_open());
      p->hide();
    }
  }
  void TearDown() override {
    for (std::size_t i = 0; i < open_before.size(); ++i)
      open_before[i] ? left_panels()[i]->show() : left_panels()[i]->hide();
    bot_menu_bar.y1 = saved_bar_top;
    top_menu_bar.y2 = saved_top_bar_bottom;
    zoo_view = ZooView{};
    t_inter.free();
    release_fonts();
    config.texture_level = saved_level;
    view_2d.release();
    depth_surface.release();
    back_buffer_surface.release();
    set_scene_model_hooks(nullptr);
    gl.close();
    screen_layout = saved_layout;
  }
  // The hint box of the frame over a black screen.
  void draw(const char* hint) {
    // Black matters here: the frame is blended, so the colours frame_colour expects hold only over
    // a black ground.
    renderer.device->clear(gfx::CLEAR_TARGET | gfx::CLEAR_ZBUFFER, 0xFF000000u, 1.0f, 0);
    zoo_view.in_handler = 1;
    zoo_view.set_hint(hint);
    zoo_view.draw_mode_overlay();
    zoo_view.in_handler = 0;
    view_2d.render();
  }
  // The blend gives 221 * 204 / 255 = 176.8 for red and green and 102 * 204 / 255 = 81.6 for blue;
  // each channel may be off by up to 11.
  static bool frame_colour(std::uint32_t p) {
    // (221, 221, 102) at 204 of 255 over black.
    return std::abs(red(p) - 177) < 12 && std::abs(green(p) - 177) < 12 && std::abs(blue(p) - 82) < 12;
  }
  // The box's top row in a column: the first row of the frame's colour from above.
  static int top_in_column(int x) {
    // Gives BAR_TOP when the column holds no frame pixel, so a missing box reads as one of no
    // height.
    int y = 0;
    while (y < BAR_TOP && !frame_colour(back_buffer_rgb(x, y))) ++y;
    return y;
  }
  // Both corners are included. The frame's 177 stays under the threshold of 200, so frame pixels
  // are not counted as text.
  static int white_pixels(int x1, int y1, int x2, int y2) {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) {
        const std::uint32_t p = back_buffer_rgb(x, y);
        n += red(p) > 200 && green(p) > 200 && blue(p) > 200;
      }
    return n;
  }

  // The panels the box stands beside.
  static std::vector<Panel*> left_panels() {
    return {&terrain_editor, &hire_staff_panel, &adopt_animal_panel, &animal_enrichment_panel,
            &add_item_visitor_panel};
  }

  TempRoot root;
  BoxRecorder boxes;
  GlTestRenderer gl;
  std::vector<bool> open_before;
  std::int16_t saved_bar_top = 0, saved_top_bar_bottom = 0;
  std::int16_t saved_editor_x[2] = {};
  std::uint8_t saved_level = 0;
  ScreenLayout saved_layout;
};

TEST_F(HintBoxGl, TheBoxFramesAGreenGradientWithWhiteTextAboveTheBar) {
  draw("Click to place the object.");
  const int h = font_verdana_10.height;
  // A box is h + 2 rows for each line plus 10 for its borders, measured up from row 539. With a
  // font height of 14, one line gives 539 - 26 = 513.
  const int top = BAR_TOP - 1 - (h + 2 + 10);  // one line
  EXPECT_TRUE(frame_colour(back_buffer_rgb(400, top))) << std::hex << back_buffer_rgb(400, top);
  EXPECT_TRUE(frame_colour(back_buffer_rgb(0, 520)));
  EXPECT_TRUE(frame_colour(back_buffer_rgb(W - 1, 520)));
  EXPECT_TRUE(frame_colour(back_buffer_rgb(400, BAR_TOP - 1)));
  EXPECT_EQ(back_buffer_rgb(400, top - 1), 0u) << "nothing above the box";
  EXPECT_EQ(back_buffer_rgb(400, BAR_TOP), 0u) << "nothing over the bar";
  // The gradient: lighter green at the left, darker at the right; never red.
  const std::uint32_t left = back_buffer_rgb(3, BAR_TOP - 4), right = back_buffer_rgb(W - 4, BAR_TOP - 4);
  EXPECT_GT(green(left), red(left) + 40) << std::hex << left;
  EXPECT_GT(green(right), red(right) + 40) << std::hex << right;
  EXPECT_GT(green(left), green(right) + 15) << std::hex << left << " " << right;
  EXPECT_GT(white_pixels(6, top + 6, 300, BAR_TOP - 7), 20) << "the text in white";
  // Drawing the overlay uses the hint up, which is why each call of draw() has to set it again.
  EXPECT_EQ(zoo_view.hint[0], '\0') << "the hint lasts one frame";

  // Three lines' worth of text raises the top by two lines.
  std::string long_hint;
  // The only spaces are between the 90-letter words, so the text can break into one word a line.
  for (int i = 0; i < 3; ++i) long_hint += std::string(90, 'x') + " ";
  draw(long_hint.c_str());
  const int tall_top = top_in_column(400);
  // Two more lines raise the top by 2 * (h + 2), just past the 2 * h asked for; one more line
  // would not reach it. At a height of 14 the top goes from 513 to 481, which is above 485.
  EXPECT_LT(tall_top, top - 2 * h);
  // What remains after the 10 border rows must be whole lines: 539 - 481 - 10 = 48, three lines of
  // 16.
  EXPECT_EQ((BAR_TOP - 1 - tall_top - 10) % (h + 2), 0) << tall_top;
}

TEST_F(HintBoxGl, TheBoxStartsBesideAnOpenLeftHandPanel) {
  draw("Raise the land.");
  EXPECT_TRUE(frame_colour(back_buffer_rgb(0, 525)));
  saved_editor_x[0] = terrain_editor.x1, saved_editor_x[1] = terrain_editor.x2;
  terrain_editor.show();
  // Set after show(), so the columns checked below follow from these edges. With x2 at 199 the
  // frame starts at 209, ten columns on, and 200 to 208 stay black.
  terrain_editor.x1 = 0;
  terrain_editor.x2 = 199;
  draw("Raise the land.");
  EXPECT_EQ(back_buffer_rgb(205, 525), 0u);
  EXPECT_EQ(back_buffer_rgb(208, 525), 0u);
  EXPECT_TRUE(frame_colour(back_buffer_rgb(209, 525))) << std::hex << back_buffer_rgb(209, 525);
  // The checks above are EXPECTs, which do not leave the test on failure, so the edges are put
  // back either way. TearDown restores whether the panel is open.
  terrain_editor.x1 = saved_editor_x[0], terrain_editor.x2 = saved_editor_x[1];
}

TEST_F(HintBoxGl, WithNoHintAndNoDefaultNothingIsDrawn) {
  // The select mode's default_hint() is null, so with an empty hint there is no text left to draw
  // a box for.
  zoo_view.mode = ZOOVIEW_MODE_SELECT;
  draw("");
  EXPECT_EQ(view_2d.batch()->element_count, 0);
  EXPECT_EQ(back_buffer_rgb(400, 530), 0u);
  // A mode with a hint of its own shows it when its handlers said nothing.
  const std::string texts = "T_INTER\r\n1\r\n#\r\n70||0|Choose a path type first.\r\n";
  // Text 70 is the table's only entry, and it is the one the road mode names, as "#70", while
  // road_type is 0.
  ASSERT_TRUE(t_inter.load_memory("T_INTER", texts.data(), texts.size()));
  zoo_view.mode = ZOOVIEW_MODE_BUILD_ROAD;
  draw("");
  // The frame's bottom row stays at 539 however many lines the text takes, so this check does not
  // depend on wrapping.
  EXPECT_TRUE(frame_colour(back_buffer_rgb(400, BAR_TOP - 1)));
}

// The modes' own hints, by what the screens set for them.
TEST(DefaultHints, EachModeNamesItsOwnText) {
  struct Case {
    std::int8_t mode;
    // A plain function pointer, so the lambdas in the table cannot capture anything.
    void (*set)(ZooView&);
    int id;
  };
  // Some modes choose by their fields. When moving, a unit id outranks the kind: kind 2 alone
  // gives 93, but with unit 4 it gives 31, and an item id beside the unit gives 30.
  const Case cases[] = {
      {ZOOVIEW_MODE_BUILD_ROAD, [](ZooView& v) { v.road_type = 0; }, 70},
      {ZOOVIEW_MODE_BUILD_ROAD, [](ZooView& v) { v.road_type = 2; }, 53},
      {ZOOVIEW_MODE_MOVE_OBJECT, [](ZooView& v) { v.move_kind = 2; }, 93},
      {ZOOVIEW_MODE_MOVE_OBJECT, [](ZooView& v) { v.move_kind = 7; }, 29},
      {ZOOVIEW_MODE_MOVE_OBJECT, [](ZooView& v) { v.move_kind = 2, v.move_unit_id = 4; }, 31},
      {ZOOVIEW_MODE_MOVE_OBJECT, [](ZooView& v) { v.move_unit_id = 4, v.move_item_id = 3; }, 30},
      {ZOOVIEW_MODE_PLACE_ANIMAL, [](ZooView& v) { v.animal_from_profile = 1; }, 110},
      {ZOOVIEW_MODE_ADD_TRAIN_TRACK, [](ZooView& v) { v.track_link = 9; }, 20},
      {ZOOVIEW_MODE_ADD_TRAIN_TRACK, [](ZooView&) {}, 21},
      {ZOOVIEW_MODE_TERRAIN_RAISE_TYPE, [](ZooView&) {}, 55},
      {ZOOVIEW_MODE_REMOVE_ITEMS, [](ZooView&) {}, 22},
      {ZOOVIEW_MODE_REMOVE_ITEMS, [](ZooView& v) { v.remove_selector = 3; }, 23},
      {ZOOVIEW_MODE_REMOVE_BRIDGE, [](ZooView&) {}, 88},
  };
  for (const Case& c : cases) {
    // A fresh view for each case keeps the fields set by one from deciding the next.
    ZooView v;
    v.mode = c.mode;
    c.set(v);
    // An ASSERT, since building a std::string from a null pointer on the next line would be
    // undefined.
    ASSERT_NE(v.default_hint(), nullptr) << int(c.mode);
    EXPECT_EQ(std::string(v.default_hint()), "#" + std::to_string(c.id)) << int(c.mode);
  }
  // These modes must give null rather than an empty string.
  for (const std::int8_t none :
       {ZOOVIEW_MODE_SELECT, ZOOVIEW_MODE_STAMP_VARIANTS, ZOOVIEW_MODE_LIGHT_TEST,
        ZOOVIEW_MODE_DELETE_BOAT_TRACK, ZOOVIEW_MODE_RETURN_FROM_SHOW, ZOOVIEW_MODE_SWAP_TERRAIN_TEXTURE}) {
    ZooView v;
    v.mode = none;
    EXPECT_EQ(v.default_hint(), nullptr) << int(none);
  }
}

}  // namespace
