// The panel base on a fake real-time clock with scripted input: slides,
// opening, dragging, wheel claims, the texture release and double teardown.
#include "engine/ui/panel.h"

#include <gtest/gtest.h>

#include "engine/app/app.h"
#include "engine/render/screen_layout.h"
#include "engine/render/texture_manager.h"
#include "tests/engine/ui/scripted_input.h"

namespace {

// The counters and the settable derived_result let a test see which hooks the base ran and steer
// what it gets back. draw_derived returns 1, so a 0 from draw() is the base's own decision, and
// is_on_drag_area accepts every point, so a refused drag comes from the base's other checks.
class TestPanel : public Panel {
 public:
  int init_derived() override { return ++inits; }
  int deinit_derived() override { return 1; }
  int process_input_derived(bool) override { return derived_result; }
  int draw_derived() override { return 1; }
  void process_derived() override { ++ticks; }
  bool is_on_drag_area() override { return true; }
  void on_moved() override { ++moves; }
  int inits = 0, ticks = 0, moves = 0, derived_result = 0;
};

// The screen layout, the slide length and the clock are globals shared with other tests. SetUp
// saves the first two for TearDown to restore, and a slide of 0.4 s makes 400 ms the full length
// in the sums below.
class PanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_layout = screen_layout;
    set_display_mode(0);  // 800 x 600
    saved_slide = Panel::slide_seconds();
    Panel::set_slide_seconds(0.4f);
    app.real_time_ms = 5000;
    scripted::reset();
  }
  void TearDown() override {
    Panel::set_slide_seconds(saved_slide);
    screen_layout = saved_layout;
    scripted::reset();
  }
  // A 200 x 100 panel at home (100, 50), closed.
  void make(TestPanel& p, std::uint32_t slide_mode, int draggable = 0) {
    // A failed ASSERT leaves only make(), not the calling test. Corners are inclusive, so the
    // panel at home covers x 100 to 299 and y 50 to 149.
    ASSERT_EQ(p.init(100, 50, 200, 100, 0, 1, 0, draggable, 0, slide_mode), 1);
  }
  ScreenLayout saved_layout;
  float saved_slide = 0;
};

TEST_F(PanelTest, SlideInCoversTheDeceleratingWay) {
  TestPanel p;
  make(p, 1);
  p.show();
  for (std::uint32_t ms : {0u, 100u, 200u, 300u}) {
    app.real_time_ms = 5000 + ms;
    ASSERT_EQ(p.draw(), 1);
    const float u = ms / 400.0f;
    // The slide runs from -200, just off the left edge, to 100. At 100 ms u is 0.25, the factor is
    // 0.4375 and the sum -68.75, which the cast cuts towards zero to -68; at 200 ms it gives 25.
    EXPECT_EQ(p.x1, static_cast<std::int16_t>(-200.0f + 300.0f * (2 * u - u * u))) << ms;
    EXPECT_EQ(p.x2, p.x1 + 199);
    EXPECT_EQ(p.y1, 50);
  }
  app.real_time_ms = 5400;
  ASSERT_EQ(p.draw(), 1);
  EXPECT_EQ(p.x1, 100);
  EXPECT_EQ(p.slide_state, 0);
}

// The way out lasts as long as the way in had run: hidden after 100 ms, the panel is still drawn
// at 5199 and gone at 5200. Then x1 is back at home, not at the place off the screen.
TEST_F(PanelTest, HidingHalfWaySlidesOutFromTheReachedPlaceForAsLong) {
  TestPanel p;
  make(p, 1);
  p.show();
  app.real_time_ms = 5100;
  p.draw();
  const std::int16_t reached = p.x1;
  p.hide();
  EXPECT_EQ(p.slide_state, 2);
  EXPECT_EQ(p.draw(), 1);  // still drawn while sliding out
  EXPECT_NEAR(p.x1, reached, 1);
  app.real_time_ms = 5199;
  EXPECT_EQ(p.draw(), 1);
  app.real_time_ms = 5200;
  EXPECT_EQ(p.draw(), 0);
  EXPECT_EQ(p.x1, 100);
  EXPECT_EQ(p.closed_time, 5200u);
}

// A panel hidden and shown again without a frame between: a slide whose time
// is over starts afresh (its remaining time used to wrap round, and the new
// slide never ended).
TEST_F(PanelTest, ShowingAfterASlideOutThatWasNeverDrawnSlidesInAfresh) {
  TestPanel p;
  make(p, 1);
  app.real_time_ms = 5000;
  p.show();
  p.hide();  // sliding out, never drawn again
  app.real_time_ms = 9000;
  p.show();
  EXPECT_EQ(p.slide_start, 9000u);
  // Exactly 400 ms after the fresh start, so the slide must be over and the panel at home.
  app.real_time_ms = 9400;
  ASSERT_EQ(p.draw(), 1);
  EXPECT_EQ(p.slide_state, 0);
  EXPECT_EQ(p.x1, 100);
}

TEST_F(PanelTest, SlideOutEndsAtHomeExceptFromTheRight) {
  const struct {
    std::uint32_t mode;
    // Mode 3 leaves the panel at x 799, the last column of an 800 wide screen; the other modes put
    // it back at (100, 50).
    std::int16_t x1, y1;
  } cases[] = {{1, 100, 50}, {2, 100, 50}, {3, 799, 50}, {4, 100, 50}};
  for (const auto& c : cases) {
    TestPanel p;
    make(p, c.mode);
    app.real_time_ms = 5000;
    p.show();
    p.draw();
    // Each jump of 1000 ms is longer than the 400 ms slide, so the draw after it finishes the
    // slide; hide() here therefore starts from a panel at rest.
    app.real_time_ms = 6000;
    p.draw();
    p.hide();
    app.real_time_ms = 7000;
    EXPECT_EQ(p.draw(), 0) << c.mode;
    EXPECT_EQ(p.x1, c.x1) << c.mode;
    EXPECT_EQ(p.y1, c.y1) << c.mode;
    EXPECT_EQ(p.x2, p.x1 + 199);
  }
}

TEST_F(PanelTest, OpenedInAnInputStepTakesInputOnlyAfterItWasDrawn) {
  TestPanel p;
  make(p, 0);
  // The point lies inside the panel, so the first 0 below is due to the missing draw and not to
  // the position.
  scripted::press(150, 80);
  p.show();
  EXPECT_EQ(p.process_input(false), 0);
  EXPECT_EQ(p.draw(), 1);
  EXPECT_EQ(p.process_input(false), 1);
  EXPECT_EQ(p.process_input(true), 0);  // a higher panel used it
}

TEST_F(PanelTest, DragStopsAtTheScreenEdges) {
  const struct {
    std::int32_t to_x, to_y;
    // The grab at (150, 80) is 50 right of and 30 below the corner, an offset the drag keeps: a
    // move to (160, 90) gives (110, 60). The far limits are 800 - 200 = 600 and 600 - 100 = 500.
    std::int16_t x1, y1;
  } cases[] = {{-500, -500, 0, 0}, {2000, 2000, 600, 500}, {160, 90, 110, 60}};
  for (const auto& c : cases) {
    TestPanel p;
    make(p, 0, 1);
    p.show();
    p.draw();
    scripted::press(150, 80);
    EXPECT_EQ(p.process_input(false), 1);
    scripted::idle();
    scripted::move(c.to_x, c.to_y);
    EXPECT_EQ(p.process_input(false), 1);
    EXPECT_EQ(p.x1, c.x1);
    EXPECT_EQ(p.y1, c.y1);
    EXPECT_EQ(p.x2, c.x1 + 199);
    EXPECT_EQ(p.y2, c.y1 + 99);
    scripted::release(c.to_x, c.to_y);
    p.process_input(false);
    EXPECT_EQ(p.rest_x, c.x1);
    EXPECT_FALSE(p.flags & Panel::DRAGGING);
  }
}

// The panel is never shown here; the check works on its rest rectangle. That ends at (299, 149),
// yet (300, 150) still counts, while 301, 151 and 99 do not.
TEST_F(PanelTest, DragStartCountsPressesInTheRestRectangleAndOnePixelBeyond) {
  TestPanel p;
  make(p, 0, 1);
  const struct {
    std::int32_t x, y;
    bool starts;
  } cases[] = {{100, 50, true}, {300, 150, true}, {301, 100, false}, {150, 151, false}, {99, 100, false}};
  for (const auto& c : cases) {
    scripted::press(c.x, c.y);
    EXPECT_EQ(p.check_drag_start(), c.starts) << c.x << "," << c.y;
  }
  scripted::release(150, 80);
  EXPECT_FALSE(p.check_drag_start());
}

TEST_F(PanelTest, ADerivedHandlerThatUsedTheInputStartsNoDrag) {
  TestPanel p;
  make(p, 0, 1);
  p.show();
  p.draw();
  // The press below would start a drag on this draggable panel; the handler's 1 is passed on as
  // the result and keeps DRAGGING clear.
  p.derived_result = 1;
  scripted::press(150, 80);
  EXPECT_EQ(p.process_input(false), 1);
  EXPECT_FALSE(p.flags & Panel::DRAGGING);
}

TEST_F(PanelTest, AReversedWheelTurnIsNotClaimed) {
  TestPanel p;
  make(p, 0);
  p.show();
  p.draw();
  scripted::move(150, 80);
  scripted::wheel(120, 120);
  EXPECT_EQ(p.process_input(false), 1);
  scripted::wheel(120, 0);
  EXPECT_EQ(p.process_input(false), 1);
  // Values of opposite sign are refused, whereas a zero second value, as above, is still claimed.
  scripted::wheel(-120, 120);
  EXPECT_EQ(p.process_input(false), 0);
  // These values were claimed above, so the 0 now comes from the mouse position alone.
  scripted::wheel(120, 120);
  scripted::move(10, 10);  // outside
  EXPECT_EQ(p.process_input(false), 0);
}

TEST_F(PanelTest, AClosedPanelGivesItsTextureBackAfterMoreThanTenSeconds) {
  TestPanel p;
  make(p, 0);
  p.texture = texture_manager.new_texture();
  ASSERT_NE(p.texture, nullptr);
  p.closed_time = 5000;
  // Exactly 10000 ms after closing the texture is still held; one millisecond more releases it and
  // sets closed_time back to 0. process_derived runs both times although the panel is closed.
  app.real_time_ms = 15000;
  p.process();
  EXPECT_NE(p.texture, nullptr);
  app.real_time_ms = 15001;
  p.process();
  EXPECT_EQ(p.texture, nullptr);
  EXPECT_EQ(p.closed_time, 0u);
  EXPECT_EQ(p.ticks, 2);
}

// deinit() answers 1 even with nothing to undo. It clears the texture pointer as it gives the
// texture back, so the second call has none left to release.
TEST_F(PanelTest, DeinitTwiceAndWithoutInit) {
  TestPanel never;
  EXPECT_EQ(never.deinit(), 1);
  TestPanel p;
  make(p, 0);
  p.texture = texture_manager.new_texture();
  EXPECT_EQ(p.deinit(), 1);
  EXPECT_EQ(p.texture, nullptr);
  EXPECT_EQ(p.deinit(), 1);
  EXPECT_EQ(p.initialised, 0);
}

}  // namespace
