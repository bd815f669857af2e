// The popup box's buttons: a click on the drawn tick answers the first
// button and closes the box; Enter answers without closing it.
#include "engine/ui/popup_box.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/render/screen_layout.h"
#include "engine/ui/interface_layouts.h"
#include "tests/engine/ui/scripted_input.h"
#include "tests/support/table_image.h"

namespace {

int answers = 0, last_answer = 0;
int hear(int answer) {
  ++answers;
  last_answer = answer;
  return 1;
}
int draws() { return 1; }

class PopupBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_layout = screen_layout;
    set_display_mode(0);
    scripted::reset();
    ASSERT_TRUE(layout_popupbox.read_table(table.table));
    layout_popupbox.loaded = 1;
    popup_box.set_size(378, 187, 800, 600);
    popup_box.open_custom(draws, 1);
    popup_box.set_answer_routine(hear);
    answers = last_answer = 0;
  }
  void TearDown() override {
    popup_box.close();
    layout_popupbox.free();
    screen_layout = saved_layout;
    scripted::reset();
  }
  TableImage table{
      "NAME:C:8,TEXTURE:C:32,X1:N:4,Y1:N:4,X2:N:4,Y2:N:4,ROT:N:1,WIDTH:N:4,HEIGHT:N:4\n"
      "TickU,popupbox,108,40,123,54,0,16,15\nTickD,popupbox,124,40,139,54,0,16,15\n"};
  ScreenLayout saved_layout;
};

TEST_F(PopupBoxTest, ClickingTheTickAnswersAndCloses) {
  popup_box.draw_button(1);
  Button& tick = popup_box.button(1);
  ASSERT_EQ(tick.created, 1);
  // Centred in the slot at the bottom of the box.
  EXPECT_EQ(tick.x1, popup_box.x + 149 + 32);
  EXPECT_EQ(tick.y1, popup_box.y + 187 - 22 - 12 + 3);
  tick.drawn = 1;  // no picture without the texture: as if drawn
  scripted::press(tick.x1 + 4, tick.y1 + 4);
  EXPECT_EQ(popup_box.process_input(), PopupBox::NONE);
  scripted::release(tick.x1 + 4, tick.y1 + 4);
  EXPECT_EQ(popup_box.process_input(), PopupBox::BUTTON1);
  EXPECT_EQ(last_answer, PopupBox::BUTTON1);
  EXPECT_FALSE(popup_box.is_open());
  EXPECT_EQ(tick.created, 0);
}

TEST_F(PopupBoxTest, EnterAnswersWithoutClosing) {
  scripted::key_press(13);
  EXPECT_EQ(popup_box.process_input(), PopupBox::ENTER);
  EXPECT_EQ(answers, 1);
  EXPECT_TRUE(popup_box.is_open());
}

}  // namespace
