// Scroll bars and sliders: clamping, thumb arithmetic, presses, drags and
// the wheel, with scripted input.
#include "engine/ui/scroll_bar.h"

#include <gtest/gtest.h>

#include "engine/render/screen_layout.h"
#include "tests/engine/ui/scripted_input.h"

namespace {

// Paints nothing; its true result goes with the 1 that draw() is expected to return, which the
// input tests need before a bar reacts to the mouse.
bool draws(HScrollBar&) { return true; }

class ScrollBarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // set_display_mode changes the global screen_layout, so the old one is kept here and put back
    // in TearDown; otherwise later tests of the process would run on this one's 800 x 600 screen.
    saved_layout = screen_layout;
    set_display_mode(0);
    scripted::reset();
  }
  void TearDown() override {
    screen_layout = saved_layout;
    scripted::reset();
  }
  ScreenLayout saved_layout;
};

TEST_F(ScrollBarTest, AListScrollsNoFurtherThanItsLastPage) {
  HScrollBar bar;
  bar.create_list(0, 0, 99, 9, 4, draws, 0, 1, 1);
  bar.set_range(0, 9, 0);
  // Ten entries, four to a page: the last page starts at 9 - 4 + 1 = 6.
  EXPECT_EQ(bar.max_value(), 6);
  EXPECT_EQ(bar.set_value(8), 6);
  EXPECT_EQ(bar.set_value(-3), 0);
  EXPECT_EQ(bar.set_value(3), 3);
}

TEST_F(ScrollBarTest, ShortAndEmptyBars) {
  HScrollBar shorter;
  shorter.create_list(10, 0, 109, 9, 4, draws, 0, 1, 1);
  // Three entries fit on a page of four, so the value 2 asked for drops to 0 and the thumb covers
  // the whole track.
  shorter.set_range(0, 2, 2);
  EXPECT_EQ(shorter.value, 0);
  EXPECT_EQ(shorter.thumb_start(), 10);
  EXPECT_EQ(shorter.thumb_end(), 109);
  HScrollBar empty;
  empty.create_slider(10, 0, 109, 9, 8, draws, 0, 1, 1);
  empty.set_range(5, 5, 7);
  EXPECT_TRUE(empty.is_empty());
  EXPECT_EQ(empty.thumb_start(), 10);
  EXPECT_EQ(empty.thumb_end(), 109);
  EXPECT_EQ(empty.max_value(), 5);
}

TEST_F(ScrollBarTest, ValueAtRoundsHalvesUpAndSurvivesAFullLengthThumb) {
  HScrollBar bar;
  bar.create_list(0, 0, 99, 9, 0, draws, 0, 1, 1);
  bar.set_range(0, 99, 0);  // range and track both 100
  EXPECT_EQ(bar.value_at(1), 1);
  EXPECT_EQ(bar.value_at(50), 50);
  HScrollBar slider;
  slider.create_slider(0, 0, 9, 9, 4, draws, 0, 1, 1);
  slider.set_range(0, 11, 0);        // T = 6, R = 11: positions map by 11/6
  EXPECT_EQ(slider.value_at(3), 6);  // 5.5 rounds up
  EXPECT_EQ(slider.value_at(2), 4);  // 3.67
  EXPECT_EQ(slider.value_at(-5), 0);
  HScrollBar full;
  // The thumb is as long as the track, so there is no travel to divide the range by.
  full.create_slider(0, 0, 9, 9, 10, draws, 0, 1, 1);
  full.set_range(3, 20, 8);
  EXPECT_EQ(full.value_at(5), 3);  // T = 0: the minimum
}

TEST_F(ScrollBarTest, PressesOnTheTrackAndTheThumbStartDrags) {
  HScrollBar bar;
  bar.create_list(0, 0, 99, 9, 10, draws, 0, 1, 1);
  bar.set_range(0, 99, 0);  // thumb 0..9
  scripted::press(50, 5);
  EXPECT_EQ(bar.process_input(), 0);  // not drawn yet
  // The press is still the current event after this draw, so the next call handles the same press.
  ASSERT_EQ(bar.draw(), 1);
  EXPECT_EQ(bar.process_input(), 1);
  // The ten-pixel thumb now covers 46 to 55, whose middle is 50 in integer division. Track and
  // range both leave 90 steps of travel, so one pixel is one value.
  EXPECT_EQ(bar.value, 46);  // thumb centred on the press
  EXPECT_EQ((bar.thumb_start() + bar.thumb_end()) / 2, 50);
  EXPECT_EQ(bar.dragging, 1);
  scripted::idle();
  scripted::move(51, 5);
  EXPECT_EQ(bar.process_input(), 1);
  EXPECT_EQ(bar.value, 47);
  EXPECT_EQ(bar.process_input(), 2);  // no change
  scripted::release(51, 5);
  bar.process_input();
  EXPECT_EQ(bar.dragging, 0);
  // A press on the thumb itself does not centre it again: the value stays, yet the call returns 1
  // because a drag begins.
  scripted::press(bar.thumb_start() + 2, 5);
  const std::int32_t before = bar.value;
  EXPECT_EQ(bar.process_input(), 1);
  EXPECT_EQ(bar.value, before);
  EXPECT_EQ(bar.dragging, 1);
}

TEST_F(ScrollBarTest, TheWheelMovesAVerticalListUpAndIgnoresReversals) {
  VScrollBar v;
  v.create_list(0, 0, 9, 99, 4, draws, 0, 1, 1);
  v.set_range(0, 20, 10);
  v.enable_wheel(1);
  v.draw();
  scripted::move(300, 300);
  // Two steps of 120 take two off the value, even with the mouse away from the bar.
  scripted::wheel(240, 0);
  EXPECT_EQ(v.process_input(), 1);
  EXPECT_EQ(v.value, 8);
  // The movement has the opposite sign to the last one, so it is dropped.
  scripted::wheel(-120, 240);
  EXPECT_EQ(v.process_input(), 0);
  EXPECT_EQ(v.value, 8);
  HScrollBar h;
  h.create_list(0, 0, 99, 9, 4, draws, 0, 1, 1);
  h.set_range(0, 20, 10);
  h.draw();
  scripted::wheel(120, 0);
  EXPECT_EQ(h.process_input(), 0);  // horizontal bars take the wheel only when enabled
  h.wheel_enabled = 1;
  EXPECT_EQ(h.process_input(), 1);
  EXPECT_EQ(h.value, 11);
  v.hide();
  v.show();
  scripted::press(5, 50);
  EXPECT_EQ(v.process_input(), 0);  // not drawn since shown
}

TEST_F(ScrollBarTest, A640SliderScalesItsTrackAndThumb) {
  HScrollBar slider;
  // Scaling by 800 / 640 = 1.25 turns the end 639 into 799 and leaves the thumb 790 pixels of
  // travel.
  slider.create_slider(0, 0, 639, 9, 8, draws, 1, 1, 1);
  slider.set_range(0, 10, 0);
  EXPECT_EQ(slider.thumb_start(), 0);
  EXPECT_EQ(slider.thumb_end(), 9);  // 8 layout pixels are 10 on 800 x 600
  slider.set_value(10);
  EXPECT_EQ(slider.thumb_end(), 799);
  EXPECT_EQ(slider.thumb_start(), 790);
  EXPECT_EQ(slider.value_at(790), 10);
}

TEST_F(ScrollBarTest, MoveKeepsTheSizeAndReleaseTwiceIsHarmless) {
  HScrollBar bar;
  bar.create_slider(10, 20, 109, 29, 8, draws, 0, 1, 1);
  bar.move(50, 60, -1, -1);
  EXPECT_EQ(bar.x2, 149);
  EXPECT_EQ(bar.y2, 69);
  // Here -1 means the screen's edge, whereas in move it keeps the size.
  bar.set_bounds(0, 0, -1, -1);
  EXPECT_EQ(bar.wheel_x2, 799);
  EXPECT_EQ(bar.release(), 1);
  EXPECT_EQ(bar.release(), 1);
  EXPECT_EQ(bar.draw(), 0);
}

}  // namespace
