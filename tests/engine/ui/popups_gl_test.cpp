// The popup box, the input box and a popup menu as the player sees them, on
// the OpenGL device in an off-screen window, drawn from the kit's POPUPBOX
// pictures and fonts: each button set's frame, strip, bottom row and buttons
// with the centred message; the input box's cursor only in the second half
// of its blink; the menu's column of entries.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/app/config.h"
#include "engine/model/model_scene_hooks.h"
#include "engine/render/renderer.h"
#include "engine/render/scene_model_hooks.h"
#include "engine/render/screen_layout.h"
#include "engine/render/surface.h"
#include "engine/render/texture_manager.h"
#include "engine/ui/font2d.h"
#include "engine/ui/input_box.h"
#include "engine/ui/interface_layouts.h"
#include "engine/ui/popup_box.h"
#include "engine/ui/popup_menu.h"
#include "engine/ui/text_tables.h"
#include "engine/ui/view2d.h"
#include "platform/clock/clock.h"
#include "tests/engine/ui/kit_popup_layout.h"
#include "tests/engine/ui/scripted_input.h"
#include "tests/support/box_recorder.h"
#include "tests/support/gl_pictures.h"
#include "tests/support/gl_test_renderer.h"
#include "tests/support/table_image.h"
#include "tests/support/temp_root.h"
#include "tests/support/text_table_files.h"
#include "tests/support/kit_generated.h"

namespace gfx = platform::gfx;

namespace {

constexpr std::uint32_t CLEAR = 0xFF102030u;
// The kit's popupbox picture: panel, light edge, button plate, tick and cross.
constexpr std::uint32_t PANEL = 0x284A3Cu, EDGE = 0x7FA860u, PLATE = 0x1A3024u, TICK = 0x40C040u,
                        CROSS = 0xD04040u;

std::uint32_t now_ms = 100000;
std::uint32_t fake_now() { return now_ms; }

bool near(std::uint32_t got, std::uint32_t want, int tolerance = 16) {
  for (int shift = 0; shift < 24; shift += 8)
    if (std::abs(int((got >> shift) & 255) - int((want >> shift) & 255)) > tolerance) return false;
  return true;
}

class PopupsGlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_layout = screen_layout;
    saved_level = config.texture_level;
    config.texture_level = 1;  // the pictures lie in TEXTURE\, the normal level's folder
    ASSERT_TRUE(gl.open("popups", 800, 600)) << SDL_GetError();
    ASSERT_TRUE(gl.start()) << (boxes.boxes.empty() ? "" : boxes.boxes[0].text);
    set_display_mode(0);
    back_buffer_surface.attach(renderer.back_buffer);
    depth_surface.attach(renderer.depth_surface);
    install_model_scene_hooks();
    view_2d.init();
    platform::set_clock_source(fake_now);
    scripted::reset();
    scripted::move(5, 5);

    const auto& picture = kit_generated("popup_box_atlas", {});
    root.write("TEXTURE/popupbox.TGA", std::string(picture.begin(), picture.end()));
    write_interface_resources(root);
    init_fonts();
    constexpr char TEXTS[] = "T_BASIC\r\n2\r\n#\r\n0|POPUPBOX|1|OK\r\n0|POPUPBOX|2|Cancel\r\n";
    ASSERT_TRUE(t_basic.load_memory("T_BASIC", TEXTS, sizeof TEXTS - 1));
    ASSERT_TRUE(layout_popupbox.read_table(layout_table.table));
    layout_popupbox.loaded = 1;
    held = texture_manager.load("popupbox", TextureManager::LOAD_2D);
    ASSERT_NE(held, nullptr);
    texture_manager.finish_loads();
    ASSERT_EQ(popup_box.init(), 1);
    ASSERT_EQ(input_box.init(), 1);
    clear();
  }
  void TearDown() override {
    popup_box.close();
    popup_box.deinit();
    input_box.close();
    input_box.deinit();
    if (held) texture_manager.release(held);
    layout_popupbox.free();
    t_basic.free();
    release_fonts();
    view_2d.release();
    depth_surface.release();
    back_buffer_surface.release();
    set_scene_model_hooks(nullptr);
    gl.close();
    platform::set_clock_source(nullptr);
    scripted::reset();
    config.texture_level = saved_level;
    screen_layout = saved_layout;
  }
  void clear() { renderer.device->clear(gfx::CLEAR_TARGET | gfx::CLEAR_ZBUFFER, CLEAR, 1.0f, 0); }
  void show(Panel& panel) {
    clear();
    ASSERT_EQ(panel.draw(), 1);
    view_2d.render();
    view_2d.clear_batch();
  }
  std::uint32_t seen(int x, int y) { return back_buffer_rgb(x, y); }
  // Pixels of (x1, y1)-(x2, y2) brighter than light grey.
  int white_in(int x1, int y1, int x2, int y2) {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) {
        const std::uint32_t p = seen(x, y);
        n += (p >> 16 & 255) > 200 && (p >> 8 & 255) > 200 && (p & 255) > 200;
      }
    return n;
  }
  int near_in(int x1, int y1, int x2, int y2, std::uint32_t colour) {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) n += near(seen(x, y), colour, 24);
    return n;
  }

  TempRoot root;
  BoxRecorder boxes;
  GlTestRenderer gl;
  TableImage layout_table{kit_source("sets/interfac/popupbox.csv")};
  Texture* held = nullptr;
  ScreenLayout saved_layout;
  std::uint8_t saved_level = 0;
};

TEST_F(PopupsGlTest, SetOneFramesTheCentredMessageWithTheTickBottomRight) {
  popup_box.open(&font_verdana_10, "Your zoo has a new lion.", nullptr, 1, 0, 0, OPAQUE_WHITE_COLOUR);
  show(popup_box);
  const PopupBox& b = popup_box;
  ASSERT_EQ(b.x1, 250);
  ASSERT_EQ(b.y1, 225);
  EXPECT_TRUE(near(seen(b.x1 - 3, b.y1 + 50), CLEAR)) << "outside";
  EXPECT_TRUE(near(seen(b.x1, b.y1 + 50), EDGE)) << "the frame's left edge";
  EXPECT_TRUE(near(seen(b.x1 + 12, b.y1 + 60), PANEL)) << "the frame's inside";
  EXPECT_TRUE(near(seen(b.x1 + 150, b.y2), EDGE)) << "the bottom row's lower edge";
  EXPECT_TRUE(near(seen(b.x1 + 150, b.y2 - 20), PANEL)) << "the bottom row";
  // The tick at (x2 - 53, y2 - 33) on its plate; no cross to its left.
  EXPECT_TRUE(near(seen(b.x2 - 53 + 4, b.y2 - 33 + 8), TICK)) << std::hex << seen(b.x2 - 49, b.y2 - 25);
  EXPECT_TRUE(near(seen(b.x2 - 53, b.y2 - 33), PLATE));
  EXPECT_EQ(near_in(b.x1 + 36, b.y2 - 36, b.x2, b.y2, CROSS), 0);
  // The message in glyphs, centred: ink on both sides of the middle, none near the edges.
  const int mid = (b.x1 + b.x2) / 2;
  EXPECT_GT(white_in(mid - 80, b.y1 + 30, mid, b.y2 - 40), 20);
  EXPECT_GT(white_in(mid, b.y1 + 30, mid + 80, b.y2 - 40), 20);
  EXPECT_EQ(white_in(b.x1 + 2, b.y1 + 30, b.x1 + 29, b.y2 - 40), 0);
}

TEST_F(PopupsGlTest, SetTwoShowsTickAndCrossAndSetThreeItsCaptionsStripAndCloseCross) {
  popup_box.open(&font_verdana_10, "Sell it?", nullptr, 2, 0, 0, OPAQUE_WHITE_COLOUR);
  show(popup_box);
  const PopupBox& b = popup_box;
  EXPECT_TRUE(near(seen(b.x2 - 75 + 4, b.y2 - 33 + 8), TICK));
  EXPECT_TRUE(near(seen(b.x2 - 53 + 7, b.y2 - 33 + 7), CROSS));

  popup_box.open(&font_verdana_10, "Sell it?", nullptr, 3, 0, 0, OPAQUE_WHITE_COLOUR);
  show(popup_box);
  ASSERT_EQ(b.height, 170);
  EXPECT_TRUE(near(seen(b.x1 + 100, b.y1 - 1), CLEAR)) << "170 high, centred";
  EXPECT_TRUE(near(seen(b.x1 + 100, b.y1), EDGE));
  // The strip between the frame and the bottom row ends in its light row.
  EXPECT_TRUE(near(seen(b.x1 + 10, b.y2 - 37), EDGE));
  EXPECT_TRUE(near(seen(b.x1 + 10, b.y2 - 45), PANEL));
  // Two captioned buttons at g, and the close cross in the top-right corner.
  const int g = b.ok_button.x1;
  EXPECT_TRUE(near(seen(g + 4, b.y2 - 53 + 8), TICK));
  EXPECT_TRUE(near(seen(g + 7, b.y2 - 33 + 7), CROSS));
  EXPECT_TRUE(near(seen(b.x2 - 23 + 7, b.y1 + 3 + 7), CROSS));
  EXPECT_GT(white_in(g + 22, b.y2 - 53, b.x2 - 20, b.y2 - 39), 10) << "OK";
  EXPECT_GT(white_in(g + 22, b.y2 - 33, b.x2 - 20, b.y2 - 19), 10) << "Cancel";
}

TEST_F(PopupsGlTest, TheInputBoxCursorShowsOnlyInTheSecondHalfOfItsBlink) {
  input_box.open(&font_verdana_12_bold, "Name your zoo", nullptr, &font_verdana_12_bold, "Lion", 2, 300, 30,
                 OPAQUE_WHITE_COLOUR, 0, OPAQUE_WHITE_COLOUR);
  TextField& field = input_box.text_field;
  field.anchor = field.cursor_pos;  // no selection line under the text
  const int cx = field.cursor_x(field.cursor_pos);
  int column[2] = {};
  for (const std::uint32_t into_blink : {100u, 300u}) {
    text_cursor_blink_start = now_ms - into_blink;
    show(input_box);
    column[into_blink > 200] = white_in(cx - 1, field.y1, cx + 1, field.y2);
  }
  EXPECT_GE(column[1] - column[0], (field.y2 - field.y1) / 2);
  // The text itself, in glyphs left of the cursor, and the prompt above.
  EXPECT_GT(white_in(cx - 40, field.y1, cx - 2, field.y2), 20);
  EXPECT_GT(white_in(input_box.x1 + 30, input_box.y1 + 30, input_box.x2 - 30, input_box.y1 + 60), 20);
  EXPECT_TRUE(near(seen(input_box.x2 - 75 + 4, input_box.y2 - 33 + 8), TICK));
  EXPECT_TRUE(near(seen(input_box.x2 - 53 + 7, input_box.y2 - 33 + 7), CROSS));
}

TEST_F(PopupsGlTest, AMenuShowsItsRootsChildrenInAColumnFrom20And40) {
  PopupMenuHolder holder;
  holder.set_root(new PopupMenu("", "", "", 0, nullptr, nullptr,
                                {new PopupMenu("Zebra", "", "", 1, nullptr, nullptr),
                                 new PopupMenu("Lion", "", "", 2, nullptr, nullptr),
                                 new PopupMenu("Hippo", "", "", 3, nullptr, nullptr)}));
  scripted::move(60, 80);  // over the second entry
  clear();
  holder.draw();
  view_2d.render();
  view_2d.clear_batch();
  EXPECT_TRUE(near(seen(20, 40), 0, 8)) << "black frame";
  EXPECT_TRUE(near(seen(104, 120), 0, 8));
  EXPECT_TRUE(near(seen(10, 50), CLEAR)) << "the hidden root";
  EXPECT_TRUE(near(seen(110, 50), CLEAR));
  EXPECT_TRUE(near(seen(20, 121), CLEAR));
  EXPECT_TRUE(near(seen(24, 44), 0x44BB33u, 2) == false) << "the first entry rests";
  EXPECT_TRUE(near(seen(24, 71), 0x44BB33u, 2)) << "the mouse lights the second";
  EXPECT_GT(white_in(21, 41, 103, 65), 10) << "a caption";
}

}  // namespace
