// The multi-line text box with scripted keys: where its lines break, and the
// edits it refuses or undoes because the lines would not fit.
#include "engine/ui/text_box.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/ui/flat_test_font.h"
#include "tests/engine/ui/scripted_input.h"

namespace {

// 30 pixels wide: five characters (29 pixels) fit on a line. Two lines of 12.
constexpr std::int16_t LEFT = 0, TOP = 0, RIGHT = 29, BOTTOM = 23;

class TextBoxTest : public ::testing::Test {
 protected:
  void SetUp() override { scripted::reset(); }
  void TearDown() override {
    box.release();
    scripted::reset();
  }
  void make(const char* text, std::int16_t bottom = BOTTOM, std::int16_t max = 200) {
    box.create(LEFT, TOP, RIGHT, bottom, text, max, &flat.font, OPAQUE_WHITE_COLOUR, 1, 2, 0,
               TextBox::ALIGN_LEFT | TextBox::PLACE_TOP, 0);
    box.focus();
  }
  int key(std::int32_t code) {
    scripted::key_press(code);
    const int used = box.process_input(false);
    scripted::key_release();
    return used;
  }
  std::vector<std::int16_t> starts() const {
    return {box.line_starts.begin(), box.line_starts.begin() + box.break_count};
  }
  std::string text() const { return box.get_text(); }

  FlatTestFont flat;
  TextBox box;
};

TEST_F(TextBoxTest, LinesBreakAtTheLastFittingCharacterOrAfterTheLastFittingSpace) {
  struct Case {
    const char* text;
    std::vector<std::int16_t> starts;
  };
  const Case cases[] = {
      {"aaaaaaaaaa", {5}},  // one long word: five characters fit, the sixth does not
      {"a b cccc", {4}},    // "a b cc" is too wide: the line ends after the space before "cccc"
      {"ab\ncd", {3}},      // a line feed ends its line
      {"abcde", {}},        // exactly fits
      {"ab\n", {3}},        // a closing line feed opens an empty last line
  };
  for (const Case& c : cases) {
    make(c.text, 200);
    EXPECT_EQ(starts(), c.starts) << c.text;
  }
}

TEST_F(TextBoxTest, EnterIsRefusedWhenEveryVisibleLineIsUsed) {
  make("ab\ncd");
  ASSERT_EQ(box.visible_lines, 2);
  box.cursor_to_end();
  box.anchor = box.cursor_pos;
  EXPECT_EQ(key(TextBox::KEY_ENTER), 0);
  EXPECT_EQ(text(), "ab\ncd");
  make("ab");
  box.cursor_to_end();
  box.anchor = box.cursor_pos;
  EXPECT_EQ(key(TextBox::KEY_ENTER), TextBox::KEY_ENTER);
  EXPECT_EQ(text(), "ab\n");
  EXPECT_EQ(box.line_count(), 2);
}

TEST_F(TextBoxTest, TypingThatNeedsOneLineMoreIsUndone) {
  make("aaaaa\nbbbb");
  box.cursor_to_end();
  box.anchor = box.cursor_pos;
  EXPECT_EQ(key('b'), 'b');
  EXPECT_EQ(text(), "aaaaa\nbbbbb");
  EXPECT_EQ(key('c'), 'c');  // taken, but a third line would not fit
  EXPECT_EQ(text(), "aaaaa\nbbbbb");
  EXPECT_EQ(box.cursor_pos, 11);
  EXPECT_EQ(box.line_count(), 2);
  // set_text cuts a text at the first line that does not fit.
  EXPECT_EQ(box.set_text("aaaaabbbbbccccc"), 0);
  EXPECT_EQ(text(), "aaaaabbbbb");
  // Cut before the line feed that would open a third, empty line.
  EXPECT_EQ(box.set_text("a\nb\nc"), 0);
  EXPECT_EQ(text(), "a\nb");
  EXPECT_EQ(box.line_count(), 2);
}

TEST_F(TextBoxTest, UpAndDownStepBetweenLinesAndStayOnTheFirstAndLast) {
  make("abc\ndef");
  box.cursor_pos = box.anchor = 1;
  key(TextBox::KEY_UP);
  EXPECT_EQ(box.cursor_pos, 1);
  key(TextBox::KEY_DOWN);
  EXPECT_EQ(box.cursor_pos, 5);  // under the "b": after the "d"
  key(TextBox::KEY_DOWN);
  EXPECT_EQ(box.cursor_pos, 5);
  key(TextBox::KEY_HOME);
  EXPECT_EQ(box.cursor_pos, 4);
  key(TextBox::KEY_UP);
  EXPECT_EQ(box.cursor_pos, 0);
  key(TextBox::KEY_END);
  EXPECT_EQ(box.cursor_pos, 3);
}

TEST_F(TextBoxTest, NoEditGivesMoreThan255LineBreaks) {
  // Room for 400 lines, but a one-byte count of breaks.
  const std::string feeds(300, '\n');
  make(feeds.c_str(), 12 * 400 - 1, 1000);
  EXPECT_EQ(box.break_count, 255);
  EXPECT_EQ(text().size(), 255u);
  box.cursor_to_end();
  box.anchor = box.cursor_pos;
  EXPECT_EQ(key(TextBox::KEY_ENTER), TextBox::KEY_ENTER);
  EXPECT_EQ(text().size(), 255u);
  EXPECT_EQ(box.break_count, 255);
  key(TextBox::KEY_BACKSPACE);
  EXPECT_EQ(box.break_count, 254);
}

TEST_F(TextBoxTest, ClicksPutTheCursorOnTheLineUnderThem) {
  make("abc\ndef");
  box.unfocus();
  scripted::press(LEFT + 8, TOP + 14);  // second line, after the "d"
  EXPECT_EQ(box.process_input(false), 1);
  EXPECT_EQ(focused_text_box, &box);
  EXPECT_EQ(box.cursor_pos, 5);
  scripted::release(LEFT + 8, TOP + 14);
  box.process_input(false);
  EXPECT_EQ(box.cursor_y(5), TOP + 12);
  EXPECT_EQ(box.cursor_x(5), LEFT + 5);
}

}  // namespace
