// The one-line text field with scripted keys, mouse events and a fake clock:
// editing and selecting, the limits of its buffer and its width, the held
// key's repeats, and where the cursor lands under the mouse.
#include "engine/ui/text_field.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/app/key_names.h"
#include "engine/core/text_functions.h"
#include "platform/clock/clock.h"
#include "tests/engine/ui/flat_test_font.h"
#include "tests/engine/ui/scripted_input.h"

namespace {

std::uint32_t now_ms = 1000;
std::uint32_t fake_now() { return now_ms; }

using F = FlatTestFont;
constexpr std::int16_t LEFT = 10, TOP = 20, RIGHT = 109;  // 100 pixels wide

class TextFieldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::set_clock_source(fake_now);
    scripted::reset();
    field.create(LEFT, TOP, RIGHT, "", 40, &flat.font, OPAQUE_WHITE_COLOUR, 1, 2, 0, TextField::ALIGN_LEFT,
                 0);
    field.focus();
  }
  void TearDown() override {
    field.release();
    scripted::reset();
    platform::set_clock_source(nullptr);
    reset_text_encoding();
  }
  // One key press as the frame takes it, with Shift when asked.
  int key(std::int32_t code, bool escape_clears = false, bool shift = false) {
    scripted::key_press(code);
    if (shift) input.current.modifiers = MOD_LEFT_SHIFT;
    input.last_key_time = now_ms;
    const int used = field.process_input(escape_clears);
    scripted::key_release();
    return used;
  }
  void type(const char* text) {
    for (const char* p = text; *p; ++p) key(static_cast<unsigned char>(*p));
  }
  std::string text() const { return field.get_text(); }
  // Screen x in the middle of character n (0-based).
  static std::int32_t middle_of(int n) { return LEFT + 6 * n + 2; }

  FlatTestFont flat;
  TextField field;
};

TEST_F(TextFieldTest, ShiftLeftTwiceSelectsTheLastTwoAndBackspaceRemovesThem) {
  type("abc");
  ASSERT_EQ(field.cursor_pos, 3);
  key(TextField::KEY_LEFT, false, true);
  key(TextField::KEY_LEFT, false, true);
  EXPECT_EQ(field.selection_start(), 1);
  EXPECT_EQ(field.selection_end(), 3);
  EXPECT_EQ(key(TextField::KEY_BACKSPACE), TextField::KEY_BACKSPACE);
  EXPECT_EQ(text(), "a");
  EXPECT_EQ(field.cursor_pos, 1);
  EXPECT_EQ(field.anchor, 1);
  // Without Shift the cursor keys move the anchor along; Delete takes the character after the cursor.
  key(TextField::KEY_HOME);
  EXPECT_EQ(field.selection_length(), 0);
  key(TextField::KEY_DELETE);
  EXPECT_EQ(text(), "");
}

TEST_F(TextFieldTest, ACharacterIsRefusedWhenTheTextWouldFillTheWidthOrPassTheBuffer) {
  // 16 characters measure 95 pixels; a 17th would measure 101 of the field's 100.
  const std::string sixteen(16, 'w');
  type(sixteen.c_str());
  EXPECT_EQ(text(), sixteen);
  EXPECT_EQ(key('x'), 'x');  // the key is taken, the text stays
  EXPECT_EQ(text(), sixteen);

  // A short buffer counts bytes: three fit in a buffer of max_length 3.
  field.create(LEFT, TOP, RIGHT, "abcdef", 3, &flat.font, OPAQUE_WHITE_COLOUR, 1, 2, 0, TextField::ALIGN_LEFT,
               0);
  field.focus();
  EXPECT_EQ(text(), "abc");
  key(TextField::KEY_END);
  key('d');
  EXPECT_EQ(text(), "abc");
  // set_text cuts what is too wide for the field.
  field.create(LEFT, TOP, RIGHT, std::string(30, 'w').c_str(), 40, &flat.font, OPAQUE_WHITE_COLOUR, 1, 2, 0,
               TextField::ALIGN_LEFT, 0);
  EXPECT_EQ(text(), sixteen);
}

TEST_F(TextFieldTest, ADoubleByteCharacterIsNeverSplitNorALoneLeadByteTyped) {
  set_text_encoding(nullptr, 932, TEXT_LEAD_TABLE, "81-9f");
  // "ab", then a two-byte character: five bytes do not fit four, and the character is not cut in two.
  field.create(LEFT, TOP, RIGHT, "abc\x82\xa0", 4, &flat.font, OPAQUE_WHITE_COLOUR, 1, 2, 0,
               TextField::ALIGN_LEFT, 0);
  field.focus();
  EXPECT_EQ(text(), "abc");
  field.create(LEFT, TOP, RIGHT, "a\x82\xa0", 4, &flat.font, OPAQUE_WHITE_COLOUR, 1, 2, 0,
               TextField::ALIGN_LEFT, 0);
  field.focus();
  EXPECT_EQ(field.length(), 2);
  // A lead byte typed before the "a" would swallow it into one character: refused.
  key(TextField::KEY_HOME);
  key(0x82);
  EXPECT_EQ(text(), "a\x82\xa0");
  // The cursor steps over the two bytes at once.
  key(TextField::KEY_END);
  key(TextField::KEY_BACKSPACE);
  EXPECT_EQ(text(), "a");
}

// A text of 16-bit units ends in two zero bytes: the buffer has room for them
// even at max_length 0 (the sanitizer sees a read past it).
TEST_F(TextFieldTest, AWideTextsTerminatorFitsTheBuffer) {
  set_text_encoding(nullptr, 1200, TEXT_WIDE, "");
  field.create(LEFT, TOP, RIGHT, "", 0, &flat.font, OPAQUE_WHITE_COLOUR, 1, 2, 0, TextField::ALIGN_LEFT, 0);
  EXPECT_EQ(field.length(), 0);
  field.clamp_cursor();
  EXPECT_EQ(field.cursor_pos, 0);
}

TEST_F(TextFieldTest, CursorToEndThenACharacterReplacesTheWholeText) {
  field.set_text("giraffe");
  field.cursor_to_end();
  EXPECT_EQ(field.selection_length(), 7);
  key('z');
  EXPECT_EQ(text(), "z");
  EXPECT_EQ(field.cursor_pos, 1);
}

TEST_F(TextFieldTest, AHeldKeyTypesAgainAfter250MsThenEvery50Ms) {
  scripted::key_press('k');
  input.last_key_time = now_ms;
  field.process_input(false);
  EXPECT_EQ(text(), "k");
  scripted::idle();  // the key stays down
  struct Step {
    std::uint32_t at;
    const char* text;
  };
  for (const Step& s : {Step{100, "k"}, Step{249, "k"}, Step{250, "kk"}, Step{260, "kk"}, Step{299, "kk"},
                        Step{300, "kkk"}, Step{350, "kkkk"}}) {
    const std::uint32_t pressed = input.last_key_time;
    now_ms = pressed + s.at;
    field.process_input(false);
    EXPECT_EQ(text(), s.text) << s.at;
    now_ms = pressed;
  }
  scripted::key_release();
  now_ms = input.last_key_time + 1000;
  EXPECT_EQ(field.process_input(false), 0);
  EXPECT_EQ(text(), "kkkk");
}

TEST_F(TextFieldTest, ADoubleClickSelectsAllAndADragSelectsBetween) {
  field.set_text("lemurs");
  field.unfocus();
  // The first press focuses and puts the cursor under it, selecting nothing yet.
  scripted::press(middle_of(1), TOP + 2);
  EXPECT_EQ(field.process_input(false), 1);
  EXPECT_EQ(field.focused, 1);
  EXPECT_EQ(focused_text_field, &field);
  EXPECT_EQ(field.cursor_pos, 1);
  scripted::release(middle_of(1), TOP + 2);
  field.process_input(false);

  // A press and a drag select from the press to the mouse.
  scripted::press(middle_of(1), TOP + 2);
  field.process_input(false);
  scripted::idle();
  scripted::move(middle_of(4), TOP + 2);
  field.process_input(false);
  scripted::release(middle_of(4), TOP + 2);
  field.process_input(false);
  EXPECT_EQ(field.selecting, 0);
  EXPECT_EQ(field.selection_start(), 1);
  EXPECT_EQ(field.selection_end(), 4);

  scripted::press(middle_of(2), TOP + 2, 1, 2);  // the second press of a double click
  field.process_input(false);
  EXPECT_EQ(field.selection_start(), 0);
  EXPECT_EQ(field.selection_end(), 6);

  // A press outside the field, or a right press, gives up the focus.
  scripted::release(middle_of(2), TOP + 2);
  field.process_input(false);
  scripted::press(RIGHT + 20, TOP + 2);
  EXPECT_EQ(field.process_input(false), 0);
  EXPECT_EQ(focused_text_field, nullptr);
}

TEST_F(TextFieldTest, EscapeClearsOnlyWhenAllowedAndEnterGivesUpTheFocus) {
  field.set_text("okapi");
  EXPECT_EQ(key(TextField::KEY_ESCAPE, false), TextField::KEY_ESCAPE);
  EXPECT_EQ(text(), "okapi");
  key(TextField::KEY_ESCAPE, true);
  EXPECT_EQ(text(), "");
  EXPECT_EQ(field.focused, 1);
  EXPECT_EQ(key(TextField::KEY_ENTER), TextField::KEY_ENTER);
  EXPECT_EQ(field.focused, 0);
  EXPECT_EQ(focused_text_field, nullptr);
  EXPECT_EQ(key('a'), 0);  // no focus, no typing
  EXPECT_EQ(text(), "");
}

TEST_F(TextFieldTest, CharAtLeftOfTheTextIsZeroAndRightOfItTheEnd) {
  field.set_text("zebra");
  EXPECT_EQ(field.char_at(LEFT - 30), 0);
  EXPECT_EQ(field.char_at(RIGHT), 5);
  EXPECT_EQ(field.char_at(middle_of(2) + 4), 3);  // past the third character's start, before the fourth's
  // Centred and right-aligned fields place the same text by their own edges.
  EXPECT_EQ(field.cursor_x(0), LEFT);
  field.align = TextField::ALIGN_RIGHT;
  EXPECT_EQ(field.cursor_x(5), RIGHT);
  field.align = TextField::ALIGN_CENTRE;
  EXPECT_EQ(field.cursor_x(0), LEFT + (RIGHT - LEFT - F::width(5)) / 2);
  field.align = 0;
  EXPECT_EQ(field.cursor_x(2), -1);
}

TEST_F(TextFieldTest, CreateInRectPlacesTheTextByItsFlagsAndMoveShiftsTheField) {
  TextField placed;
  placed.create_in_rect(0, 100, 199, 139, "x", 10, &flat.font, OPAQUE_WHITE_COLOUR, 1, 2, 0, 0x22, 0);
  EXPECT_EQ(placed.y1, 100 + (40 - 12) / 2);
  EXPECT_EQ(placed.y2, 139);
  EXPECT_EQ(placed.align, TextField::ALIGN_CENTRE);
  placed.create_in_rect(0, 100, 199, 139, "x", 10, &flat.font, OPAQUE_WHITE_COLOUR, 1, 2, 0, 0x31, 0);
  EXPECT_EQ(placed.y1, 139 - 12 + 1);
  placed.move(5, 6, -1, -1, true);
  EXPECT_EQ(placed.x1, 5);
  EXPECT_EQ(placed.x2, 204);
  EXPECT_EQ(placed.y2, 145);
  placed.move(50, 60, -1, -1, false);
  EXPECT_EQ(placed.x2, 249);
  EXPECT_EQ(placed.y2, 60 + 145 - 134);
}

}  // namespace
