// The popup box with scripted input: its button sets and sizes, the answers
// of clicks, Enter and Esc, dragging and closing, and the custom drawing
// routine's opening. The buttons come from the kit's POPUPBOX layout.
#include "engine/ui/popup_box.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/view2d.h"
#include "tests/engine/ui/kit_popup_layout.h"

namespace {

std::vector<int> answers;
void hear(std::uint8_t answer) { answers.push_back(answer); }
int custom_drawing() { return 1; }

class PopupBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(kit.loaded);
    ASSERT_EQ(popup_box.init(), 1);
    answers.clear();
  }
  void TearDown() override {
    popup_box.close();
    popup_box.deinit();
  }
  void open(int button_set, std::int16_t extra_width = 0, std::int16_t extra_height = 0) {
    popup_box.open(nullptr, "Sell the giraffe?", hear, button_set, extra_width, extra_height,
                   OPAQUE_WHITE_COLOUR);
  }
  // A drawn frame: the pictures are not on this device, so the shown buttons count as drawn.
  void frame() {
    popup_box.draw();
    for (Button* b : {&popup_box.ok_button, &popup_box.alt_button, &popup_box.cancel_button})
      b->drawn = b->visible;
  }
  static void expect_at(const Button& b, int x, int y, const char* what) {
    EXPECT_EQ(b.x1, x) << what;
    EXPECT_EQ(b.y1, y) << what;
  }

  KitPopupLayout kit;  // 800 x 600
};

TEST_F(PopupBoxTest, SetOneShowsOnlyTheTickAndItsClickAnswersOneAndCloses) {
  open(1);
  const PopupBox& b = popup_box;
  EXPECT_EQ(b.x1, 250);
  EXPECT_EQ(b.y1, 225);
  EXPECT_EQ(b.width, 300);
  EXPECT_EQ(b.height, 150);
  EXPECT_TRUE(b.ok_button.visible);
  EXPECT_FALSE(b.cancel_button.visible);
  EXPECT_FALSE(b.alt_button.visible);
  expect_at(b.ok_button, b.x2 - 53, b.y2 - 33, "tick");
  EXPECT_EQ(b.ok_button.x2 - b.ok_button.x1 + 1, 16);
  EXPECT_EQ(b.ok_button.y2 - b.ok_button.y1 + 1, 15);

  frame();
  const int tx = b.ok_button.x1 + 8, ty = b.ok_button.y1 + 7;
  scripted::press(tx, ty);
  EXPECT_EQ(popup_box.process_input(false), 1);  // the box used the press
  EXPECT_TRUE(popup_box.is_open());
  scripted::release(tx, ty);
  popup_box.process_input(false);
  EXPECT_EQ(answers, (std::vector<int>{0, 1}));
  EXPECT_FALSE(popup_box.is_open());
}

TEST_F(PopupBoxTest, EnterAnswersTwoOnItsPressAndOneOnItsReleaseEscWithoutACrossOnlyFour) {
  open(1);
  frame();
  scripted::key_press(13);
  EXPECT_EQ(popup_box.process_input_derived(false), PopupBox::ENTER);
  EXPECT_TRUE(popup_box.is_open());
  scripted::key_release();
  EXPECT_EQ(popup_box.process_input_derived(false), PopupBox::OK);
  EXPECT_FALSE(popup_box.is_open());

  open(1);
  frame();
  scripted::key_press(27);
  EXPECT_EQ(popup_box.process_input_derived(false), PopupBox::ESCAPE);
  scripted::key_release();
  EXPECT_EQ(popup_box.process_input_derived(false), PopupBox::NONE);
  EXPECT_TRUE(popup_box.is_open());

  // With the cross shown Esc answers 4 and then 3, closing.
  open(2);
  frame();
  scripted::key_press(27);
  EXPECT_EQ(popup_box.process_input_derived(false), PopupBox::ESCAPE);
  scripted::key_release();
  EXPECT_EQ(popup_box.process_input_derived(false), PopupBox::CANCEL);
  EXPECT_FALSE(popup_box.is_open());
  // A handled frame answers nothing.
  open(1);
  frame();
  scripted::key_press(13);
  EXPECT_EQ(popup_box.process_input_derived(true), PopupBox::NONE);
}

TEST_F(PopupBoxTest, EachButtonSetArrangesItsButtonsAndSizesTheBox) {
  const PopupBox& b = popup_box;
  open(2);
  EXPECT_EQ(b.height, 150);
  expect_at(b.ok_button, b.x2 - 75, b.y2 - 33, "set 2 tick");
  expect_at(b.cancel_button, b.x2 - 53, b.y2 - 33, "set 2 cross");
  EXPECT_FALSE(b.alt_button.visible);

  open(3);
  EXPECT_EQ(b.height, 170);
  EXPECT_EQ(b.y1, (600 - 170) / 2);
  const int g = b.ok_button.x1;
  EXPECT_LE(g, b.x2 - 52);
  expect_at(b.ok_button, g, b.y2 - 53, "set 3 first");
  EXPECT_EQ(b.ok_button.x2, b.x2 - 30);
  EXPECT_EQ(b.ok_button.y2, b.y2 - 39);
  expect_at(b.alt_button, g, b.y2 - 33, "set 3 second");
  EXPECT_EQ(b.alt_button.y2, b.y2 - 19);
  expect_at(b.cancel_button, b.x2 - 23, b.y1 + 3, "set 3 close cross");
  EXPECT_EQ(b.ok_button.draw_callback, &popup_button_draw);

  // Set 1 after set 3: the tick is a plain 16 x 15 picture again.
  open(1, 500, 200);
  EXPECT_EQ(b.width, 560);
  EXPECT_EQ(b.height, 270);
  EXPECT_EQ(b.ok_button.draw_callback, nullptr);
  EXPECT_EQ(b.ok_button.x2 - b.ok_button.x1 + 1, 16);
  // A size larger than the screen stops at its edge.
  open(1, 2000, 0);
  EXPECT_EQ(b.width, 799);
}

TEST_F(PopupBoxTest, ClosingAfterADragRestoresWidth300AndTheCentre) {
  open(1, 340, 0);  // 400 wide
  frame();
  const int px = popup_box.x1 + 10, py = popup_box.y1 + 10;
  scripted::press(px, py);
  popup_box.process_input(false);
  scripted::idle();
  scripted::move(px - 120, py + 40);
  EXPECT_EQ(popup_box.process_input(false), 1);
  EXPECT_EQ(popup_box.x1, 200 - 120);
  EXPECT_EQ(popup_box.y1, 225 + 40);
  expect_at(popup_box.ok_button, popup_box.x2 - 53, popup_box.y2 - 33, "the tick follows the drag");
  scripted::release(px - 120, py + 40);
  popup_box.process_input(false);

  popup_box.close();
  EXPECT_EQ(popup_box.width, 300);
  EXPECT_EQ(popup_box.height, 150);
  EXPECT_EQ(popup_box.x1, 250);
  EXPECT_EQ(popup_box.y1, 225);
  // Showing it again puts it home.
  open(1);
  EXPECT_EQ(popup_box.x1, 250);
}

TEST_F(PopupBoxTest, OpenCustomKeepsThePreviousAnswerRoutineNoneAfterAClose) {
  open(1);
  popup_box.open_custom(custom_drawing, 1);
  EXPECT_EQ(popup_box.answer_callback, &hear);
  EXPECT_EQ(popup_box.draw_callback, &custom_drawing);
  EXPECT_EQ(popup_box.draw(), 1);
  popup_box.user_value1 = 7;
  popup_box.user_value2 = 2;
  popup_box.close();
  EXPECT_EQ(popup_box.user_value1, 0);
  EXPECT_EQ(popup_box.user_value2, 0);
  popup_box.open_custom(custom_drawing, 1);
  EXPECT_EQ(popup_box.answer_callback, nullptr);
  // Without an answer routine the box simply closes on its answer.
  frame();
  scripted::key_press(13);
  popup_box.process_input_derived(false);
  scripted::key_release();
  EXPECT_EQ(popup_box.process_input_derived(false), PopupBox::OK);
  EXPECT_FALSE(popup_box.is_open());
}

// A routine that answers the first box by opening the next message keeps the
// box open with that message.
TEST_F(PopupBoxTest, AnAnswerRoutineOpeningTheNextMessageKeepsTheBoxOpen) {
  popup_box.open(
      nullptr, "First",
      [](std::uint8_t answer) {
        if (answer == PopupBox::OK) popup_box.open(nullptr, "Second", hear, 1, 0, 0, OPAQUE_WHITE_COLOUR);
      },
      1, 0, 0, OPAQUE_WHITE_COLOUR);
  frame();
  scripted::key_press(13);
  popup_box.process_input_derived(false);
  scripted::key_release();
  EXPECT_EQ(popup_box.process_input_derived(false), PopupBox::OK);
  EXPECT_TRUE(popup_box.is_open());
  EXPECT_EQ(popup_box.message, "Second");
  EXPECT_EQ(popup_box.answer_callback, &hear);
}

}  // namespace
