// The input box with scripted input: its buttons and size, the answer routine
// reading the field before the box empties it, reopening, and dragging by
// the background but not by the field.
#include "engine/ui/input_box.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/ui/flat_test_font.h"
#include "tests/engine/ui/kit_popup_layout.h"

namespace {

struct Seen {
  int answer;
  std::string text;
};
std::vector<Seen> seen;
void read_name(std::uint8_t answer) {
  if (answer != 0) seen.push_back({answer, input_box.text_field.get_text()});
}

class InputBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(kit.loaded);
    ASSERT_EQ(input_box.init(), 1);
    seen.clear();
  }
  void TearDown() override {
    input_box.close();
    input_box.clear_text();
    input_box.deinit();
  }
  // As the save screen asks for a name: button set 2, 300 more wide, a prompt 30 high.
  void open(const char* initial) {
    input_box.open(nullptr, "Name your zoo", read_name, &flat.font, initial, 2, 300, 30, OPAQUE_WHITE_COLOUR,
                   0, OPAQUE_WHITE_COLOUR);
    input_box.draw();
    input_box.ok_button.drawn = input_box.cancel_button.drawn = 1;  // their pictures are not on this device
  }
  int step() { return input_box.process_input(false); }

  KitPopupLayout kit;  // 800 x 600
  FlatTestFont flat;
};

TEST_F(InputBoxTest, SetTwoShowsTickAndCrossAndExtraWidth300Gives360) {
  open("Lion Park");
  const InputBox& b = input_box;
  EXPECT_EQ(b.width, 360);
  EXPECT_EQ(b.x1, (800 - 360) / 2);
  EXPECT_EQ(b.ok_button.x1, b.x2 - 75);
  EXPECT_EQ(b.ok_button.y1, b.y2 - 33);
  EXPECT_EQ(b.cancel_button.x1, b.x2 - 53);
  EXPECT_EQ(b.cancel_button.y1, b.y2 - 33);
  EXPECT_FALSE(b.alt_button.visible);
  // The field lies under the prompt: 30 in, the prompt's 30 and 30 more down, as high as its font.
  EXPECT_EQ(b.text_field.x1, b.x1 + 30);
  EXPECT_EQ(b.text_field.y1, b.y1 + 30 + 30);
  EXPECT_EQ(b.text_field.x2, b.x2 - 30);
  EXPECT_EQ(b.text_field.y2, b.text_field.y1 + 10);
  EXPECT_EQ(focused_text_field, &b.text_field);
}

TEST_F(InputBoxTest, TheRoutineReadsTheTextAtOneAndTheFieldIsEmptiedAfterReopeningShowsItAgain) {
  open("Lion Park");
  EXPECT_EQ(input_box.text_field.cursor_pos, 9);
  // The whole text is selected: the first key typed replaces it.
  scripted::key_press('Z');
  EXPECT_EQ(step(), 1);
  scripted::key_release();
  step();
  EXPECT_STREQ(input_box.text_field.get_text(), "Z");

  scripted::key_press(13);
  step();
  scripted::key_release();
  step();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].answer, PopupBox::ENTER);
  EXPECT_EQ(seen[1].answer, PopupBox::OK);
  EXPECT_EQ(seen[1].text, "Z");
  EXPECT_FALSE(input_box.is_open());
  EXPECT_STREQ(input_box.text_field.get_text(), "");
  EXPECT_EQ(input_box.text_field.focused, 0);
  EXPECT_EQ(focused_text_field, nullptr);

  open("Lion Park");
  EXPECT_STREQ(input_box.text_field.get_text(), "Lion Park");
  EXPECT_EQ(input_box.text_field.cursor_pos, 9);
  EXPECT_EQ(focused_text_field, &input_box.text_field);
}

TEST_F(InputBoxTest, DraggingTheBackgroundMovesFieldAndButtonsAPressInTheFieldDoesNot) {
  open("Lion Park");
  const int field_x = input_box.text_field.x1, tick_x = input_box.ok_button.x1, box_y = input_box.y1;
  // A press in the field puts the cursor there and drags nothing.
  const int in_field_x = input_box.text_field.x1 + 3, in_field_y = input_box.text_field.y1 + 2;
  scripted::press(in_field_x, in_field_y);
  step();
  scripted::idle();
  scripted::move(in_field_x + 50, in_field_y + 50);
  step();
  scripted::release(in_field_x + 50, in_field_y + 50);
  step();
  EXPECT_EQ(input_box.text_field.x1, field_x);
  EXPECT_EQ(input_box.y1, box_y);
  EXPECT_EQ(focused_text_field, &input_box.text_field);

  // A press on the background drags the box, the field and the buttons along.
  const int px = input_box.x1 + 5, py = input_box.y1 + 5;
  scripted::press(px, py);
  step();
  scripted::idle();
  scripted::move(px + 30, py + 20);
  step();
  scripted::release(px + 30, py + 20);
  step();
  EXPECT_EQ(input_box.y1, box_y + 20);
  EXPECT_EQ(input_box.text_field.x1, field_x + 30);
  EXPECT_EQ(input_box.ok_button.x1, tick_x + 30);
  // The press outside the field did not take its focus: typing still goes there.
  EXPECT_EQ(focused_text_field, &input_box.text_field);
}

TEST_F(InputBoxTest, ClearTextEmptiesAndUnfocusesAnOpenBoxWhichStaysOpen) {
  open("Lion Park");
  input_box.clear_text();
  EXPECT_TRUE(input_box.is_open());
  EXPECT_STREQ(input_box.text_field.get_text(), "");
  EXPECT_EQ(focused_text_field, nullptr);
  // The cross answers 3 and closes.
  scripted::key_press(27);
  step();
  scripted::key_release();
  step();
  EXPECT_EQ(seen.back().answer, PopupBox::CANCEL);
  EXPECT_FALSE(input_box.is_open());
}

}  // namespace
