// Bitmap fonts on the recording fake device: the glyph scan of a picture
// made in code, measuring, drawing a line (cutting, dots, highlight) and the
// wrapped layouts, read back from the 2-D overlay's batch.
#include "engine/ui/font2d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/app/input.h"
#include "engine/model/model_scene_hooks.h"
#include "engine/model/plane.h"
#include "engine/render/scene_model_hooks.h"
#include "engine/render/screen_layout.h"
#include "engine/render/vertex_records.h"
#include "engine/ui/help_text.h"
#include "engine/ui/text_fit_probe.h"
#include "engine/ui/view2d.h"
#include "tests/engine/render/fake_render_device.h"
#include "tests/engine/ui/batch_rects.h"
#include "tests/engine/ui/font_test_picture.h"
#include "tests/support/box_recorder.h"

namespace {

using P = FontTestPicture;
// The highlight colour, different from white so that a switch shows in the vertex colours.
constexpr Color ALT{255, 204, 0, 255};

using Drawn = BatchRect;

// Gives each test one font scanned from a generated picture. Text goes into the overlay's batch
// and is read back through drawn(), so nothing has to be rendered.
class FontTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_layout = screen_layout;
    set_display_mode(0);  // 800 x 600
    install_model_scene_hooks();
    view_2d.init();
    // The picture must exist under this name before the font's init looks it up.
    picture = P::make("GLYPHS");
    ASSERT_NE(picture, nullptr);
    ASSERT_EQ(P::init(font, "GLYPHS"), 1);
    // Keeps the mouse off every text, so that nothing registers as hovered unless a test moves it.
    input.mouse_x = input.mouse_y = -100;
  }
  void TearDown() override {
    // The font goes before the picture it was scanned from, and both before the overlay.
    font.release();
    texture_manager.release(picture);
    view_2d.release();
    set_scene_model_hooks(nullptr);
    screen_layout = saved_layout;
    help_text.hovered_title[0] = 0;
  }
  // The rectangles of the batch in screen pixels.
  std::vector<Drawn> drawn() { return batch_rects(); }
  // Only for characters that have a glyph. A space or a code outside the font gives a null
  // pointer, which is dereferenced here.
  std::int32_t w(int code) const { return font.glyph(static_cast<std::uint32_t>(code))->width; }

  // Declared first and therefore destroyed last, after the font.
  FakeRenderDevice fake;
  ScreenLayout saved_layout;
  Texture* picture = nullptr;
  Font2D font;
};

TEST_F(FontTest, TheScanFindsEachGlyphsInkedRectangleAndItsTop) {
  EXPECT_EQ(font.loaded, 1);
  EXPECT_EQ(font.glyph_count, P::LAST - P::FIRST + 1);
  // The highest inked row of the font, counted within a cell. Glyph tops are measured from it, so
  // a glyph whose ink starts at cell row 4 has a top of 2.
  const std::int32_t lowest_top = 2;
  for (int c : {'!', 'A', 'g', '1', 'z'}) {
    const FontGlyph* g = font.glyph(static_cast<std::uint32_t>(c));
    ASSERT_NE(g, nullptr) << c;
    // Ink starts one column inside the cell, and both ends are inclusive: a glyph 3 wide covers
    // columns 1 to 3.
    EXPECT_EQ(g->src_x1, P::cell_x(c) + 1) << c;
    EXPECT_EQ(g->src_x2, P::cell_x(c) + P::width(c)) << c;
    EXPECT_EQ(g->src_y1, P::cell_y(c) + P::top(c)) << c;
    EXPECT_EQ(g->src_y2, P::cell_y(c) + 7) << c;
    EXPECT_EQ(g->width, P::width(c)) << c;
    EXPECT_EQ(g->top, P::top(c) - lowest_top) << c;
    EXPECT_EQ(g->code, static_cast<std::uint32_t>(c));
  }
  // The empty cell: its bottom-right pixel.
  const FontGlyph* hash = font.glyph('#');
  ASSERT_NE(hash, nullptr);
  EXPECT_EQ(hash->src_x1, P::cell_x('#') + P::CELL_W - 1);
  EXPECT_EQ(hash->src_y1, P::cell_y('#') + P::CELL_H - 1);
  EXPECT_EQ(hash->width, 1);
  EXPECT_EQ(hash->height, 1);
  // Cell rows 2 to 7 make 6.
  EXPECT_EQ(font.height, 6);
  EXPECT_EQ(font.line_span, P::CELL_H - 1 - lowest_top + 1);  // the empty cell's bottom counts
  // The space has no glyph of its own; its width is taken from the digit 1.
  EXPECT_EQ(font.space_width, P::width('1'));
  EXPECT_EQ(font.glyph(' '), nullptr);
  EXPECT_EQ(font.glyph(P::LAST + 1), nullptr);
}

TEST_F(FontTest, APictureTooSmallForItsCellsOrAFontWithoutTheDigitOneIsFatalNamingTheFont) {
  // The bottom gap and one pixel row of the last cells missing.
  Texture* shorter = P::make("SHORTPIC", 2);
  // EXPECT_EXIT runs the block in a child process, so the fatal exit with code 254 leaves the test
  // running. The pattern is matched against what the child wrote to stderr.
  EXPECT_EXIT(
      {
        BoxRecorder boxes;
        Font2D f;
        P::init(f, "SHORTPIC");
      },
      ::testing::ExitedWithCode(254), "SHORTPIC.*too small");
  // Codes 50 to 60 leave out 49, the digit 1, without which there is no space width.
  EXPECT_EXIT(
      {
        BoxRecorder boxes;
        Font2D f;
        f.init("GLYPHS", P::CELL_W, P::CELL_H, P::PER_ROW, 50, 60, P::GAP, 1, 0);
      },
      ::testing::ExitedWithCode(254), "GLYPHS.*code 49");
  EXPECT_EXIT(
      {
        BoxRecorder boxes;
        Font2D f;
        P::init(f, "NOSUCHFONT");
      },
      ::testing::ExitedWithCode(254), "Cannot initialize font \"NOSUCHFONT\"");
  texture_manager.release(shorter);
}

TEST_F(FontTest, WidthsAreAdvancesPlusSpacingsAndLinesCountAtLineFeeds) {
  const std::int32_t ab = w('A') + w('B');
  // Spacing stands only between glyphs, so two letters have one.
  EXPECT_EQ(font.text_width("AB"), ab + 1);
  EXPECT_EQ(font_line_count, 1);
  EXPECT_EQ(font.text_width("AB\n"), ab + 2);  // one spacing more, still one line
  EXPECT_EQ(font_line_count, 1);
  // The widest line counts. The first line includes the spacing before its line feed, and a
  // character after the feed opens the second line.
  EXPECT_EQ(font.text_width("AB\nA"), ab + 2);
  EXPECT_EQ(font_line_count, 2);
  // Three lines of height 6 give 2 * 6 + 3 = 15.
  EXPECT_EQ(font.text_height(3, 1.0f), 2 * font.height + 3);
  EXPECT_EQ(font.text_width("A B"), w('A') + font.space_width + w('B') + 2);
  // The second argument limits how many characters are measured.
  EXPECT_EQ(font.text_width("AB", 1), w('A'));
  EXPECT_EQ(font.text_width("ab", -1, 0, 1), ab + 1);  // upper-cased
  // A scale of 2 doubles the spacing as well as the glyphs.
  EXPECT_EQ(font.text_width("AB", -1, 0, 0, 2.0f), 2 * ab + 2);
  Font2D unloaded;
  EXPECT_EQ(unloaded.text_width("AB"), 0);
  // An unloaded font draws nothing and returns the x it was given.
  EXPECT_EQ(unloaded.draw_text(7, 0, "AB"), 7);
}

TEST_F(FontTest, ACutTextEndsInDotsAndRegistersItselfAsAHoverText) {
  const std::string text(40, 'A');
  // The mouse lies on the text, because a cut text registers its full wording only while hovered.
  input.mouse_x = 12, input.mouse_y = 12;
  // Room for three dots with their spacings is kept free before the right limit. A dot 1 pixel
  // wide would take 2, moving the limit for letters from 60 to 54.
  const std::int32_t right = 60, dot = w('.') + 1, limit = right - 3 * dot;
  font.draw_text(10, 10, text.c_str(), OPAQUE_WHITE_COLOUR, right);
  const auto d = drawn();
  ASSERT_GT(d.size(), 3u);
  const std::size_t letters = d.size() - 3;
  for (std::size_t i = 0; i < letters; ++i) EXPECT_LE(d[i].x2, limit) << i;
  // The next letter would start after one pixel of spacing and end at x2 + 1 + w('A'). Being past
  // the limit shows that the text was not cut too early.
  EXPECT_GT(d[letters - 1].x2 + 1 + w('A') + 1 - 1, limit);  // the next letter would pass it
  for (std::size_t i = letters; i < d.size(); ++i) EXPECT_EQ(d[i].x2 - d[i].x1 + 1, w('.'));
  EXPECT_EQ(std::string(help_text.hovered_title), text);

  // Without the dots it stops at the last letter that fits and registers nothing.
  view_2d.clear_batch();
  help_text.hovered_title[0] = 0;
  // The final 1 turns the dots off, so letters may run up to the right limit itself.
  font.draw_text(10, 10, text.c_str(), OPAQUE_WHITE_COLOUR, right, 0, 1, 2, 0, 1.0f, 1.0f, -1, 1);
  const auto e = drawn();
  EXPECT_LE(e.back().x2, right);
  EXPECT_GT(e.back().x2 + 1 + 1 + w('A') - 1, right);
  EXPECT_EQ(help_text.hovered_title[0], 0);

  // A right limit of -1 cuts nothing.
  view_2d.clear_batch();
  font.draw_text(10, 10, text.c_str(), OPAQUE_WHITE_COLOUR, -1);
  EXPECT_EQ(drawn().size(), text.size());
}

TEST_F(FontTest, UnderscoresSwitchColourAndTakeNoRoom) {
  const std::int32_t end =
      font.draw_text(10, 10, "A_B_A", OPAQUE_WHITE_COLOUR, -1, 0, 1, 2, 0, 1.0f, 1.0f, -1, 0, 1, ALT);
  const auto d = drawn();
  ASSERT_EQ(d.size(), 3u);
  EXPECT_EQ(d[0].colour, 0xFFFFFFFFu);
  EXPECT_EQ(d[1].colour, ALT.to_argb());
  EXPECT_EQ(d[2].colour, 0xFFFFFFFFu);
  EXPECT_EQ(d[1].x1, 10 + w('A') + 1);
  EXPECT_EQ(d[2].x1, d[1].x1 + w('B') + 1);
  EXPECT_EQ(end, d[2].x2 + 1);  // the x after the last glyph and its spacing, minus 1
  EXPECT_EQ(d[0].y1, 10 + font.glyph('A')->top);
}

TEST_F(FontTest, ACharacterOutsideTheFontAdvancesASpace) {
  Font2D digits;
  // This font ends at '9', so 'A' has no glyph: two rectangles are drawn, with one space width and
  // its spacing between them.
  ASSERT_EQ(P::init(digits, "GLYPHS", '9'), 1);
  digits.draw_text(10, 10, "1A1");
  const auto d = drawn();
  ASSERT_EQ(d.size(), 2u);
  EXPECT_EQ(d[1].x1, 10 + w('1') + 1 + digits.space_width + 1);
  digits.release();
}

TEST_F(FontTest, CentredAndRightAlignedTextsLandWhereTheirWidthSays) {
  const std::int32_t width = font.text_width("AB");
  // The right edge is inclusive, and the x where the text starts is returned. A width of 9 would
  // cover 92 to 100.
  EXPECT_EQ(font.draw_text_right(100, 10, "AB"), 100 - width + 1);
  EXPECT_EQ(drawn()[0].x1, 100 - width + 1);
  view_2d.clear_batch();
  font.draw_text_centred(0, 0, 99, 19, "AB");
  EXPECT_EQ(drawn()[0].x1, (99 - width + 1) / 2);
  // The box is 20 high and the font 6, so the line starts at (19 - 6 + 1) / 2 = 7, plus the top of
  // the glyph.
  EXPECT_EQ(drawn()[0].y1, (19 - font.height + 1) / 2 + font.glyph('A')->top);
}

// --- wrapped layouts ---

TEST_F(FontTest, FirstLineScrollsAndRevealCountsGlyphs) {
  ASSERT_EQ(font.draw_text_wrapped(10, 20, 200, 200, "A\nB\nC", OPAQUE_WHITE_COLOUR, 0, 3), 1);
  auto d = drawn();
  ASSERT_EQ(d.size(), 1u);
  EXPECT_EQ(d[0].x2 - d[0].x1 + 1, w('C'));
  EXPECT_EQ(d[0].y1, 20 + font.glyph('C')->top);
  EXPECT_EQ(wrap_line_count, 3);

  view_2d.clear_batch();
  // The final 5 is the number of glyphs to reveal. The space does not use any of it up, so A to E
  // appear.
  font.draw_text_wrapped(10, 20, 200, 200, "ABCD EFGH", OPAQUE_WHITE_COLOUR, 0, 1, 1, 1, 2, 0, 1.0f, 1.0f, 0,
                         5);
  EXPECT_EQ(drawn().size(), 5u);
}

TEST_F(FontTest, AWordWiderThanTheBoxBreaksAtTheFirstCharacterThatDoesNotFit) {
  // Room for three "A" and their spacings.
  const std::int32_t a = w('A') + 1, x2 = 10 + 3 * a - 1;
  // Seven letters at three per line make lines of 3, 3 and 1, so indices 3 and 6 start new lines.
  ASSERT_EQ(font.draw_text_wrapped(10, 20, x2, 200, "AAAAAAA"), 1);
  const auto d = drawn();
  ASSERT_EQ(d.size(), 7u);
  const std::int32_t step = font.height;
  EXPECT_EQ(d[2].y1, d[0].y1);
  EXPECT_EQ(d[3].y1, d[0].y1 + step);
  EXPECT_EQ(d[3].x1, 10);
  EXPECT_EQ(d[6].y1, d[0].y1 + 2 * step);
  EXPECT_EQ(wrap_line_count, 3);
}

TEST_F(FontTest, WordsMoveToTheNextLineAndPagesAreCounted) {
  const std::int32_t x2 = 10 + 4 * (w('A') + 1) + font.space_width;
  // Both start at -1, so that the zeros expected further down must have been written by the call.
  std::int32_t first = -1, total = -1;
  // Each word on its own line; a page of two lines.
  font.measure_wrapped(10, 0, x2, 2 * font.height - 1, "AAA AAA AAA AAA AAA", 0, first, total);
  // The box covers rows 0 to 11, exactly two lines of 6: two lines fit a page, out of five in all.
  EXPECT_EQ(first, 2);
  EXPECT_EQ(total, 5);
  // A box lower than one line gives 0 and 0 (and returns).
  font.measure_wrapped(10, 0, x2, font.height - 2, "AAA AAA", 0, first, total);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(total, 0);
  // Drawing into a box lower than one line reports 0 as well.
  EXPECT_EQ(font.draw_text_wrapped(10, 0, x2, font.height - 2, "AAA"), 0);
}

TEST_F(FontTest, ABoxCentresATextEndingInALineFeedAsWithout) {
  font.draw_text_box(0, 0, 199, 99, "AB CD", OPAQUE_WHITE_COLOUR, 2, 0, 1, 2, 0, 1.0f, 1.0f, 2);
  const auto plain = drawn();
  view_2d.clear_batch();
  font.draw_text_box(0, 0, 199, 99, "AB CD\n", OPAQUE_WHITE_COLOUR, 2, 0, 1, 2, 0, 1.0f, 1.0f, 2);
  const auto with_feed = drawn();
  // Five characters but four rectangles, as the space draws none.
  ASSERT_EQ(plain.size(), 4u);
  ASSERT_EQ(with_feed.size(), 4u);
  for (std::size_t i = 0; i < plain.size(); ++i) {
    EXPECT_EQ(plain[i].x1, with_feed[i].x1) << i;
    EXPECT_EQ(plain[i].y1, with_feed[i].y1) << i;
  }
  // The text counts as a single line of line_span height, centred in the 100 rows. Had the line
  // feed opened a second line, the text would sit higher.
  EXPECT_EQ(plain[0].y1, (99 + 1 - font.line_span) / 2 + font.glyph('A')->top);
}

TEST_F(FontTest, ABoxBreaksLinesAtSpacesAndAlignsThem) {
  const std::int32_t x2 = 10 + 5 * (w('A') + 1);  // "AA AA" does not fit, "AA" does
  // The last argument picks the alignment: 3 puts each line against the right edge, and 4 is not a
  // known value, so nothing is drawn.
  font.draw_text_box(10, 0, x2, 99, "AA AA", OPAQUE_WHITE_COLOUR, 0, 0, 1, 2, 0, 1.0f, 1.0f, 3);
  const auto d = drawn();
  ASSERT_EQ(d.size(), 4u);
  EXPECT_EQ(d[2].y1, d[0].y1 + font.height);
  EXPECT_EQ(d[1].x2, x2);  // right-aligned
  EXPECT_EQ(d[3].x2, x2);
  view_2d.clear_batch();
  font.draw_text_box(10, 0, x2, 99, "AA AA", OPAQUE_WHITE_COLOUR, 0, 0, 1, 2, 0, 1.0f, 1.0f, 4);
  EXPECT_TRUE(drawn().empty());  // no such alignment
}

TEST_F(FontTest, ABoxLineLongerThanItsBufferIsDrawnInPieces) {
  // One-pixel letters without spacing: a line of the box holds 799 of them.
  Font2D tight;
  // Spacing 0 makes each letter advance by exactly one pixel, so the line buffer fills up before
  // the width of the box does.
  ASSERT_EQ(P::init(tight, "GLYPHS", P::LAST, 0), 1);
  ASSERT_EQ(tight.glyph('A')->width, 1);
  const std::string text(2000, 'A');
  tight.draw_text_box(0, 0, 799, 599, text.c_str(), OPAQUE_WHITE_COLOUR, 0, 0, 1, 2, 0, 1.0f, 1.0f, 1);
  tight.release();
  // The rectangles stay in the batch after the font's release, so they can still be read.
  const auto d = drawn();
  ASSERT_FALSE(d.empty());
  for (const Drawn& r : d) EXPECT_LE(r.x2, 799);
  // No letter may be lost or repeated where one piece ends and the next begins. At 799 per line,
  // 2000 letters split into 799, 799 and 402.
  EXPECT_EQ(d.size(), text.size());
}

// What the fonts tell a text-fit probe: each text once, by the call the
// screen made (a box's lines and a centred line draw through draw_text),
// whether the layout reached its end, and nothing while no probe watches.
TEST_F(FontTest, AProbeHearsEachTextOnceWithItsBoxAndWhetherItWasLaidOutWhole) {
  // Keeps each reported text in order and ignores buttons, which are not part of this test.
  struct Heard : TextFitProbe {
    std::vector<TextInBox> texts;
    void boxed_text(const TextInBox& drawn) override { texts.push_back(drawn); }
    void button_drawn(std::int32_t, std::int32_t, std::int32_t, std::int32_t, const char*) override {}
  } heard;
  const std::int32_t line = font.height;
  const std::string ten_words = "AB AB AB AB AB AB AB AB AB AB";
  // Drawn before the probe is set, so it must not appear among the reports.
  font.draw_text(5, 6, "AB");
  text_fit_probe = &heard;
  font.draw_text(5, 6, "AB");
  font.draw_text(5, 6, "AB", OPAQUE_WHITE_COLOUR, 40);
  font.draw_text_centred(0, 0, 9, line, "AB");
  // One line high and 40 wide, this box cannot hold all ten words, so whole is expected to be
  // false.
  font.draw_text_box(0, 0, 40, line - 1, ten_words.c_str());
  font.draw_text_box(0, 0, 400, 10 * line, ten_words.c_str());
  font.draw_text_wrapped(0, 0, 40, 2 * line, ten_words.c_str());
  // This call only measures, so it is not reported: eight calls under the probe give seven
  // entries.
  font.draw_text_wrapped(0, 0, 40, 2 * line, ten_words.c_str(), OPAQUE_WHITE_COLOUR, 0, 1,
                         0);  // measured only
  // Lower than one line: nothing is laid out, but the text is still reported, as not whole.
  font.draw_text_wrapped(0, 0, 40, line - 2, "AB");
  // heard is a local object, so the global pointer must be cleared before the test returns.
  text_fit_probe = nullptr;
  struct Want {
    TextInBox::Kind kind;
    std::int32_t x1, x2;
    bool whole;
  };
  const Want want[] = {{TextInBox::LINE, 5, -1, true},    {TextInBox::LINE, 5, 40, true},
                       {TextInBox::CENTRED, 0, 9, true},  {TextInBox::BOX, 0, 40, false},
                       {TextInBox::BOX, 0, 400, true},    {TextInBox::WRAPPED, 0, 40, false},
                       {TextInBox::WRAPPED, 0, 40, false}};
  // Fatal on a mismatch, because the loop below indexes both lists together.
  ASSERT_EQ(heard.texts.size(), std::size(want));
  for (std::size_t i = 0; i < std::size(want); ++i) {
    EXPECT_EQ(heard.texts[i].kind, want[i].kind) << i;
    EXPECT_EQ(heard.texts[i].x1, want[i].x1) << i;
    EXPECT_EQ(heard.texts[i].x2, want[i].x2) << i;
    EXPECT_EQ(heard.texts[i].whole, want[i].whole) << i;
    EXPECT_EQ(heard.texts[i].font, &font) << i;
  }
  // Entry 4 is the box 400 wide, where all ten words fit on one line; its height is given as
  // line_span, not font.height.
  EXPECT_EQ(heard.texts[4].lines_height, font.line_span) << "one line in the wide box";
}

}  // namespace
