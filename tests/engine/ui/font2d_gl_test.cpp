// Interface text as the player sees it, on the OpenGL device in an
// off-screen window, with the data kit's ten font pictures: each font's
// "Ag1" inks only inside its glyph rectangles, a cut text ends in three dots,
// and a tooltip resting near the bottom edge opens above the mouse.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/app/config.h"
#include "engine/app/cursor.h"
#include "engine/app/input.h"
#include "engine/core/util.h"
#include "engine/model/model_scene_hooks.h"
#include "engine/render/renderer.h"
#include "engine/render/scene_model_hooks.h"
#include "engine/render/screen_layout.h"
#include "engine/render/surface.h"
#include "engine/ui/font2d.h"
#include "engine/ui/help_text.h"
#include "engine/ui/view2d.h"
#include "platform/clock/clock.h"
#include "tests/support/box_recorder.h"
#include "tests/support/gl_test_renderer.h"
#include "tests/support/temp_root.h"
#include "tests/support/text_table_files.h"

namespace gfx = platform::gfx;

namespace {

// The background of every test. A pixel whose low 24 bits differ from it counts as ink.
constexpr std::uint32_t CLEAR = 0xFF102030u;
std::uint32_t now_ms = 0;
std::uint32_t fake_now() { return now_ms; }

struct Rect {
  std::int32_t x1, y1, x2, y2;
  // Both corners are inclusive, matching the width - 1 and height - 1 in glyph_rects.
  bool contains(std::int32_t x, std::int32_t y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
};

class FontGlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The font pictures must be on disk before init_fonts loads them.
    write_interface_resources(root);
    saved_layout = screen_layout;
    ASSERT_TRUE(gl.open("fonts", 800, 600)) << SDL_GetError();
    ASSERT_TRUE(gl.start()) << (boxes.boxes.empty() ? "" : boxes.boxes[0].text);
    back_buffer_surface.attach(renderer.back_buffer);
    depth_surface.attach(renderer.depth_surface);
    install_model_scene_hooks();
    set_display_mode(0);  // 800 x 600, the window's size
    ASSERT_EQ(view_2d.screen_height(), 600);
    view_2d.init();
    // The texture level decides which folder the pictures come from, so it is changed before
    // init_fonts and restored after release_fonts.
    saved_level = config.texture_level;
    config.texture_level = 1;  // the pictures lie in TEXTURE\, the normal level's folder
    init_fonts();
    // Each test starts from a uniform screen, so that whatever differs later was drawn by the
    // test.
    renderer.device->clear(gfx::CLEAR_TARGET | gfx::CLEAR_ZBUFFER, CLEAR, 1.0f, 0);
  }
  void TearDown() override {
    // Undoes SetUp from the fonts back to the window: everything that was created on the device
    // goes before gl.close.
    release_fonts();
    config.texture_level = saved_level;
    view_2d.release();
    depth_surface.release();
    back_buffer_surface.release();
    set_scene_model_hooks(nullptr);
    gl.close();
    screen_layout = saved_layout;
  }
  // The whole screen, 0xRRGGBB per pixel.
  std::vector<std::uint32_t> screen() {
    std::vector<std::uint32_t> out(800 * 600);
    gfx::LockedRect rect;
    EXPECT_EQ(renderer.back_buffer->lock(&rect, nullptr, gfx::LOCK_READ_ONLY), gfx::Result::Ok);
    for (int y = 0; y < 600; ++y)
      for (int x = 0; x < 800; ++x) {
        std::uint32_t p = 0;
        // Rows are stepped by the surface's pitch, which may exceed 800 * 4 bytes. The mask below
        // drops alpha, so comparisons use the colour alone.
        std::memcpy(&p, static_cast<const std::uint8_t*>(rect.bits) + y * rect.pitch + x * 4, 4);
        out[static_cast<std::size_t>(y * 800 + x)] = p & 0xFFFFFFu;
      }
    renderer.back_buffer->unlock();
    return out;
  }
  // Where draw_text puts each glyph of the text at (x, y).
  static std::vector<Rect> glyph_rects(const Font2D& font, std::int32_t x, std::int32_t y, const char* text) {
    // Repeats the advance rule of draw_text: glyph width plus spacing, or the space width for a
    // character without a glyph, which adds no rectangle. With widths 6, 5 and 4, spacing 1 and x
    // = 20, the rectangles start at 20, 27 and 33.
    std::vector<Rect> rects;
    for (const char* p = text; *p; ++p) {
      const FontGlyph* g = font.glyph(static_cast<unsigned char>(*p));
      if (g) rects.push_back({x, y + g->top, x + g->width - 1, y + g->top + g->height - 1});
      x += (g ? g->width : font.space_width) + font.spacing;
    }
    return rects;
  }

  TempRoot root;
  BoxRecorder boxes;
  GlTestRenderer gl;
  std::uint8_t saved_level = 0;
  ScreenLayout saved_layout;
};

TEST_F(FontGlTest, EachFontInksOnlyInsideItsGlyphRectangles) {
  std::vector<std::vector<Rect>> expected;
  std::int32_t y = 10;
  // One line per font, 40 pixels apart from y = 10, all drawn into a single batch and rendered
  // once.
  for (const FontSpec& f : FONT_TABLE) {
    ASSERT_EQ(f.font->loaded, 1) << f.name;
    f.font->draw_text(20, y, "Ag1");
    expected.push_back(glyph_rects(*f.font, 20, y, "Ag1"));
    y += 40;
  }
  view_2d.render();
  const auto pixels = screen();
  y = 10;
  for (int i = 0; i < FONT_COUNT; ++i, y += 40) {
    const auto& rects = expected[static_cast<std::size_t>(i)];
    // A font that does not reach code 255 has only one of the three characters, so a single
    // rectangle is expected.
    ASSERT_EQ(rects.size(), FONT_TABLE[i].last == 255 ? 3u : 1u) << FONT_TABLE[i].name;
    std::vector<int> inked(rects.size(), 0);
    // Scans 40 rows per font, from 5 above its y to 34 below. The bands adjoin, 5 to 44 and then
    // 45 to 84, so stray ink between two lines is also caught.
    for (std::int32_t py = y - 5; py < y + 35; ++py)
      for (std::int32_t px = 10; px < 120; ++px) {
        if (pixels[static_cast<std::size_t>(py * 800 + px)] == (CLEAR & 0xFFFFFFu)) continue;
        bool inside = false;
        for (std::size_t r = 0; r < rects.size(); ++r)
          if (rects[r].contains(px, py)) inside = true, ++inked[r];
        EXPECT_TRUE(inside) << FONT_TABLE[i].name << " inks (" << px << ", " << py << ")";
      }
    // Without this, a glyph that drew nothing at all would pass the check above.
    for (std::size_t r = 0; r < rects.size(); ++r)
      EXPECT_GT(inked[r], 0) << FONT_TABLE[i].name << " glyph " << r;
  }
}

TEST_F(FontGlTest, ACutTextEndsInThreeDots) {
  const Font2D& font = font_verdana_10;
  // Sixty W are far wider than the 180 pixels between x = 20 and the right limit, which forces the
  // cut.
  const std::string text(60, 'W');
  const std::int32_t right = 200, y = 50;
  const std::int32_t end = font.draw_text(20, y, text.c_str(), OPAQUE_WHITE_COLOUR, right);
  view_2d.render();
  const auto pixels = screen();
  const FontGlyph* dot = font.glyph('.');
  ASSERT_NE(dot, nullptr);
  // draw_text returns one less than the x where the next glyph would start, and for a cut text
  // that is where the dots begin.
  std::int32_t x = end + 1;
  for (int k = 0; k < 3; ++k, x += dot->width + font.spacing) {
    // ink counts pixels in the dot's own rectangle, above those between the line's top and the
    // dot. A letter in this place would colour the upper part too.
    int ink = 0, above = 0;
    for (std::int32_t px = x; px < x + dot->width; ++px) {
      for (std::int32_t py = y + dot->top; py < y + dot->top + dot->height; ++py)
        ink += pixels[static_cast<std::size_t>(py * 800 + px)] != (CLEAR & 0xFFFFFFu);
      for (std::int32_t py = y; py < y + dot->top; ++py)
        above += pixels[static_cast<std::size_t>(py * 800 + px)] != (CLEAR & 0xFFFFFFu);
    }
    EXPECT_GT(ink, 0) << "dot " << k;
    EXPECT_EQ(above, 0) << "dot " << k;  // a dot, not a letter
  }
  // Nothing past the dots.
  for (std::int32_t px = x; px < 300; ++px)
    for (std::int32_t py = y; py < y + 14; ++py)
      EXPECT_EQ(pixels[static_cast<std::size_t>(py * 800 + px)], CLEAR & 0xFFFFFFu) << px << ", " << py;
}

TEST_F(FontGlTest, ARestingMouseNearTheBottomShowsTheTitleBoxAboveIt) {
  // The tooltip depends on how long the mouse has rested, so time is moved by hand.
  platform::set_clock_source(fake_now);
  const std::uint8_t saved_mode = config.help_mode;
  config.help_mode = 1;
  HelpText& help = help_text;
  // The single topic here carries the name that hover_topic passes below.
  const std::string file = "TickD\r\nOK\r\nAccept.~\r\n";
  help.parse_bytes(file.data(), file.size(), "HELP.RES");
  input.mouse_x = 400, input.mouse_y = 590;
  now_ms = 5000;
  // Two frames 200 ms apart with the mouse in one place, so the second sees a mouse that has
  // rested. Each frame empties the batch first, leaving only the last frame's drawing to render.
  for (int i = 0; i < 2; ++i) {
    view_2d.clear_batch();
    help.hover_topic(390, 580, 410, 599, "TickD");
    help.update_tooltip();
    now_ms += 200;
  }
  view_2d.render();
  const auto pixels = screen();
  // The box is the font's height plus 9 and ends at the mouse's y. With a height of 10 it would be
  // 19 high and start at 571.
  const std::int32_t box_h = font_test.height + 9, top = 590 - box_h;
  // (102, 102, 102) at alpha 204 over the clear colour.
  const auto over = [](int box, int clear) { return (box * 204 + clear * 51) / 255; };
  const std::uint32_t want =
      static_cast<std::uint32_t>(over(102, 0x10) << 16 | over(102, 0x20) << 8 | over(102, 0x30));
  const std::uint32_t got = pixels[static_cast<std::size_t>((top + 1) * 800 + 401)];
  // Each channel is compared alone with a tolerance of 2, since the device may round the blend
  // differently.
  for (int shift = 0; shift < 24; shift += 8)
    EXPECT_NEAR(int(got >> shift & 255), int(want >> shift & 255), 2);
  // The row just above the box is still background, which pins down its top edge.
  EXPECT_EQ(pixels[static_cast<std::size_t>((top - 1) * 800 + 401)], CLEAR & 0xFFFFFFu);
  EXPECT_EQ(pixels[static_cast<std::size_t>(595 * 800 + 401)], CLEAR & 0xFFFFFFu);  // nothing below the mouse
  // help_text and the clock are globals that TearDown does not reset. The checks above are all
  // EXPECTs, which do not leave the test, so this part runs even after a failure.
  help.entries.clear();
  help.first_topic = help.end_topic = 0;
  config.help_mode = saved_mode;
  platform::set_clock_source(nullptr);
}

}  // namespace
