// The scroll-bar skins on the recording device, read back from the 2-D
// batch: a long thumb in three pieces, a short one in two kept inside the
// track, the dragged look with the mouse away, the research bar's disabled
// look and the horizontal thumb one pixel above its bar. The test layout
// gives each state's pictures their own size, so the drawn size names them.
#include "game/screens/kit/scroll_skins.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/input.h"
#include "engine/model/model_scene_hooks.h"
#include "engine/render/screen_layout.h"
#include "engine/render/texture_manager.h"
#include "engine/ui/interface_layout.h"
#include "engine/ui/scroll_bar.h"
#include "engine/ui/view2d.h"
#include "tests/engine/render/fake_render_device.h"
#include "tests/engine/ui/batch_rects.h"
#include "tests/engine/ui/font_test_picture.h"
#include "tests/support/table_image.h"

namespace {

// Vertical pieces 8 high, their width telling the state: 11 up, 12 over, 13
// dragged, 14 disabled; horizontal pieces 8 wide, their height telling it.
std::string skin_table() {
  std::string csv = "NAME:C:8,TEXTURE:C:32,X1:N:4,Y1:N:4,X2:N:4,Y2:N:4,ROT:N:1,WIDTH:N:4,HEIGHT:N:4\n";
  const auto add = [&csv](const std::string& name, int w, int h) {
    csv += name + ",SKINTEST,0,0," + std::to_string(w - 1) + "," + std::to_string(h - 1) + ",0," +
           std::to_string(w) + "," + std::to_string(h) + "\n";
  };
  for (int k = 0; k < 3; ++k) {
    add("VSBarBg" + std::to_string(k), 10, 8);
    add("HSBarBg" + std::to_string(k), 8, 10);
  }
  const char* plain[] = {"u", "o", "d"};
  for (int s = 0; s < 3; ++s) {
    for (const char* p : {"vsbarT", "vsbarC", "vsbarB"}) add(std::string(p) + plain[s], 11 + s, 8);
    for (const char* p : {"HSBarL", "HSBarC", "HSBarR"}) add(std::string(p) + plain[s], 8, 11 + s);
  }
  const char* research[] = {"U", "O", "D", "Di"};
  for (int s = 0; s < 4; ++s)
    for (const char* p : {"VSBar0", "VSBar1", "VSBar2"}) add(std::string(p) + research[s], 11 + s, 8);
  return csv;
}

class ScrollSkins : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_layout = screen_layout;
    set_display_mode(0);
    install_model_scene_hooks();
    view_2d.init();
    picture = FontTestPicture::make("SKINTEST");
    TableImage table(skin_table());
    ASSERT_TRUE(layout.read_table(table.table));
    layout.loaded = 1;
    input.mouse_x = input.mouse_y = -100;
  }
  void TearDown() override {
    texture_manager.release(picture);
    layout.free();
    view_2d.release();
    set_scene_model_hooks(nullptr);
    screen_layout = saved_layout;
  }
  // A bar from y 50 to 149 (or x 100 to 199) of a wide range, so that the
  // thumb is its own length (`thumb` + 1 pixels, e - s = thumb) or, with
  // `thumb` 0, a pixel or two.
  void make(HScrollBar& bar, bool vertical, std::int32_t thumb, std::int32_t value) {
    if (vertical)
      bar.create_list(100, 50, 110, 149, 2, nullptr, 0, 1, 1);
    else
      bar.create_list(100, 50, 199, 60, 2, nullptr, 0, 1, 1);
    bar.layout = &layout;
    bar.set_range(0, 1000, value);
    bar.thumb_length = static_cast<std::int16_t>(thumb > 0 ? thumb + 1 : 0);
  }
  std::vector<BatchRect> draw(bool (*skin)(HScrollBar&), HScrollBar& bar) {
    view_2d.clear_batch();
    EXPECT_TRUE(skin(bar)) << "a skin always counts its bar as drawn";
    return batch_rects();
  }

  FakeRenderDevice fake;
  ScreenLayout saved_layout;
  Texture* picture = nullptr;
  InterfaceLayout layout;
};

TEST_F(ScrollSkins, ALongThumbHasThreePiecesAShortOneTwoKeptInsideTheTrack) {
  VScrollBar bar;
  make(bar, true, 16, 0);
  std::vector<BatchRect> d = draw(draw_vscroll_skin, bar);
  ASSERT_EQ(d.size(), 6u) << "the track's three pieces, then top, middle and bottom";
  EXPECT_EQ(d[1].y1, 58);
  EXPECT_EQ(d[1].y2, 149 - 9) << "the track's middle stretched between its ends";
  EXPECT_EQ(d[3].y1, 50);
  EXPECT_EQ(d[4].y1, 58);
  EXPECT_EQ(d[4].y2, 66 - 8) << "the middle ends where the bottom piece starts";
  EXPECT_EQ(d[5].y1, 66 - 8);
  struct Case {
    std::int32_t value, top_piece;
  };
  // A short thumb at the top: its top piece at y1; at the bottom: its bottom piece at y2 - 8.
  make(bar, true, 15, 0);
  EXPECT_EQ(draw(draw_vscroll_skin, bar).size(), 5u) << "fifteen pixels: no middle";
  for (const Case c : {Case{0, 50}, Case{999, 149 - 16}}) {
    make(bar, true, 0, c.value);
    d = draw(draw_vscroll_skin, bar);
    ASSERT_EQ(d.size(), 5u) << c.value;
    EXPECT_EQ(d[3].y1, c.top_piece) << c.value;
    EXPECT_EQ(d[4].y1, c.top_piece + 8) << c.value;
  }
  bar.release();
}

TEST_F(ScrollSkins, TheThumbLooksDraggedWithTheMouseAwayAndTheResearchBarDisabledWhateverItDoes) {
  VScrollBar bar;
  make(bar, true, 20, 0);
  const auto thumb_width = [](const std::vector<BatchRect>& d) { return d[3].x2 - d[3].x1 + 1; };
  EXPECT_EQ(thumb_width(draw(draw_vscroll_skin, bar)), 11) << "up";
  input.mouse_x = 105;
  input.mouse_y = 100;
  EXPECT_EQ(thumb_width(draw(draw_vscroll_skin, bar)), 12) << "under the mouse";
  EXPECT_EQ(thumb_width(draw(draw_research_vscroll_skin, bar)), 12) << "research, under the mouse";
  input.mouse_x = input.mouse_y = -100;
  bar.dragging = 1;
  EXPECT_EQ(thumb_width(draw(draw_vscroll_skin, bar)), 13) << "dragged, the mouse away";
  EXPECT_EQ(thumb_width(draw(draw_research_vscroll_skin, bar)), 13);
  bar.disable();
  EXPECT_EQ(thumb_width(draw(draw_research_vscroll_skin, bar)), 14) << "a disabled research bar";
  EXPECT_EQ(thumb_width(draw(draw_vscroll_skin, bar)), 13) << "the standard skin has no disabled look";
  bar.release();
}

TEST_F(ScrollSkins, TheHorizontalThumbSitsAPixelAboveItsBarWithTwoColumnsOfItsMiddleStretched) {
  HScrollBar bar;
  make(bar, false, 30, 0);
  std::vector<BatchRect> d = draw(draw_hscroll_skin, bar);
  ASSERT_EQ(d.size(), 6u);
  EXPECT_EQ(d[1].x1, 107);
  EXPECT_EQ(d[1].x2, 199 - 9);
  for (int i = 3; i < 6; ++i) EXPECT_EQ(d[i].y1, 49) << i;
  EXPECT_EQ(d[3].x1, 100);
  EXPECT_EQ(d[4].x1, 108);
  EXPECT_EQ(d[4].x2, 130 - 8);
  EXPECT_EQ(d[5].x1, 130 - 8);
  make(bar, false, 0, 999);
  d = draw(draw_hscroll_skin, bar);
  ASSERT_EQ(d.size(), 5u);
  EXPECT_EQ(d[4].x1, 199 - 8) << "a short thumb at the right end keeps inside the bar";
  bar.release();
}

}  // namespace
