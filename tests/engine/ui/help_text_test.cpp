// Help texts: reading HELP.RES (topics, screen areas, files cut short) and
// the tooltip's rest timing, placement and boxes on a fake clock, read back
// from the 2-D overlay's batch.
#include "engine/ui/help_text.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/app/config.h"
#include "engine/app/cursor.h"
#include "engine/app/input.h"
#include "engine/model/model_scene_hooks.h"
#include "engine/model/plane.h"
#include "engine/render/scene_model_hooks.h"
#include "engine/render/screen_layout.h"
#include "engine/render/vertex_records.h"
#include "engine/ui/font2d.h"
#include "engine/ui/view2d.h"
#include "platform/clock/clock.h"
#include "tests/engine/render/fake_render_device.h"
#include "tests/engine/ui/font_test_picture.h"
#include "tests/support/box_recorder.h"

namespace {

// Two topics, then two screen areas. An entry that opens with "1" carries three areas of six
// numbers, one per screen layout, and line breaks between them do not matter: the Menu bar entry
// has one on its first line and two on the next. A last pair of -1 -1 leaves a rectangle, while
// 100 100 200 100 100 200 gives a triangle's three corners. The words after "WrongD" and after the
// "~" are there to be dropped.
const std::string HELP =
    "TickD\r\nOK\r\nAccept and close.~\r\n"
    "WrongD extra words\r\nClose\r\nClose this box,\r\nnothing changes.~ rest of the line\r\n"
    "1\r\n0 0 639 24 -1 -1\r\n0 0 799 30 -1 -1 0 0 1023 38 -1 -1\r\nMenu bar\r\nThe menus.~\r\n"
    "1\r\n0 0 1 1 -1 -1\r\n100 100 200 100 100 200\r\n0 0 1 1 -1 -1\r\nCorner\r\nA triangle.~\r\n";

// Time moves when a test adds to this, so the delays can be checked to the millisecond.
std::uint32_t now_ms = 0;
std::uint32_t fake_now() { return now_ms; }

class HelpTextTest : public ::testing::Test {
 protected:
  // The layout and help mode are globals, saved before set_display_mode changes the layout so that
  // TearDown can put them back. The picture is made before the font, because init finds its
  // texture by the name TIPFONT.
  void SetUp() override {
    saved_layout = screen_layout;
    saved_mode = config.help_mode;
    set_display_mode(0);
    install_model_scene_hooks();
    view_2d.init();
    platform::set_clock_source(fake_now);
    now_ms = 1000;
    picture = FontTestPicture::make("TIPFONT");
    ASSERT_EQ(FontTestPicture::init(font_test, "TIPFONT"), 1);
    help.parse_bytes(HELP.data(), HELP.size(), "HELP.RES");
    input.mouse_x = input.mouse_y = 0;
    for (auto& b : input.button_states) b = 0;
    cursor.height = 20;
  }
  // The font goes before the texture it was built on.
  void TearDown() override {
    font_test.release();
    texture_manager.release(picture);
    view_2d.release();
    set_scene_model_hooks(nullptr);
    platform::set_clock_source(nullptr);
    screen_layout = saved_layout;
    config.help_mode = saved_mode;
    cursor.height = 0;
  }
  // One frame: a button at (x1, y1)-(x2, y2) registers its topic, then the tooltip step.
  void frame(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, const char* topic) {
    // Emptying the batch first makes boxes_of count this frame's boxes alone. The topic is
    // registered anew in each frame, before update_tooltip, which uses up what was registered.
    view_2d.clear_batch();
    help.hover_topic(x1, y1, x2, y2, topic);
    help.update_tooltip();
  }
  // The filled boxes of the batch: rectangles without a texture, by colour.
  int boxes_of(std::uint32_t argb, std::int32_t* x1 = nullptr, std::int32_t* y1 = nullptr,
               std::int32_t* x2 = nullptr) {
    // A box is four vertices, the first its top left corner and the third the opposite one.
    // Positions count from the middle of the 800 x 600 screen, so 400 and 300 are added back, with
    // a half against rounding. The right edge lies one past the last column: position 400 gives
    // 799.5, cut to 799. If several boxes match, the outputs hold the last one.
    Plane& b = *view_2d.batch();
    const auto* v = reinterpret_cast<const Vertex5*>(b.vertices.data());
    int n = 0;
    for (int i = 0; i + 3 < b.vertex_count; i += 4)
      if (v[i].colour == argb) {
        ++n;
        if (x1) *x1 = static_cast<std::int32_t>(v[i].position.x + 400.5f);
        if (y1) *y1 = static_cast<std::int32_t>(v[i].position.y + 300.5f);
        if (x2) *x2 = static_cast<std::int32_t>(v[i + 2].position.x + 399.5f);
      }
    return n;
  }
  static constexpr std::uint32_t TITLE_BOX = 0xCC666666u, TEXT_BOX = 0xCCCCCCCCu;

  FakeRenderDevice fake;
  ScreenLayout saved_layout;
  std::uint8_t saved_mode = 0;
  Texture* picture = nullptr;
  HelpText help;
};

// Each run is a half-open range of indices: topics 0 and 1, areas 2 and 3.
TEST_F(HelpTextTest, TheFileGivesTopicsAndAreasInTwoRuns) {
  ASSERT_EQ(help.entry_count(), 4);
  EXPECT_EQ(help.first_topic, 0);
  EXPECT_EQ(help.end_topic, 2);
  EXPECT_EQ(help.first_area, 2);
  EXPECT_EQ(help.end_area, 4);
  const HelpEntry* close = help.find_topic("wrongd");  // letter case does not count
  ASSERT_NE(close, nullptr);
  EXPECT_STREQ(close->title, "Close");
  EXPECT_STREQ(close->text, "Close this box, nothing changes.");
  // The 32 characters and the terminating zero; the line break inside the text became one space.
  EXPECT_EQ(close->text_length, 33);
  EXPECT_EQ(help.find_topic(""), nullptr);
  EXPECT_EQ(help.find_topic(nullptr), nullptr);
  // "Menu" begins an area's title, which is not a topic name.
  EXPECT_EQ(help.find_topic("Menu"), nullptr);
  // The first index is the screen layout, the second the place among its six numbers.
  EXPECT_EQ(help.entries[2].areas[1][2], 799);
  EXPECT_EQ(help.entries[2].areas[2][3], 38);
  EXPECT_EQ(help.entries[3].areas[1][4], 100);
}

TEST_F(HelpTextTest, AFileEndingInsideAnEntryKeepsTheEntriesBefore) {
  BoxRecorder boxes;
  // The cut falls after the first text line of WrongD, before its "~", so TickD is the one
  // complete entry.
  const std::string cut = HELP.substr(0, HELP.find("nothing changes"));
  HelpText h;
  h.parse_bytes(cut.data(), cut.size(), "CUT.RES");
  EXPECT_EQ(h.entry_count(), 1);
  ASSERT_FALSE(boxes.boxes.empty());
  EXPECT_NE(boxes.boxes[0].text.find("CUT.RES"), std::string::npos);
  // A header on the last line is not stored and warns nothing.
  HelpText last;
  const std::string header_last = "TickD\r\nOK\r\nAccept.~\r\nWrongD";
  last.parse_bytes(header_last.data(), header_last.size(), "LAST.RES");
  EXPECT_EQ(last.entry_count(), 1);
}

TEST_F(HelpTextTest, TitlesEndAtSixtyCharactersAndAVerticalTabBreaksTheLine) {
  // The line end after the vertical tab adds no space of its own, unlike a plain line end in a
  // text.
  const std::string file = "Long\r\n" + std::string(70, 'T') + "\r\nOne\x0B\r\ntwo~\r\n";
  HelpText h;
  h.parse_bytes(file.data(), file.size(), "LONG.RES");
  ASSERT_EQ(h.entry_count(), 1);
  EXPECT_EQ(std::string(h.entries[0].title), std::string(60, 'T'));
  EXPECT_STREQ(h.entries[0].text, "One\ntwo");
}

TEST_F(HelpTextTest, TheEntryBlockGrowsPastAThousand) {
  std::string many;
  for (int i = 0; i < 1500; ++i) many += "K" + std::to_string(i) + "\r\nT\r\nx~\r\n";
  HelpText h;
  h.parse_bytes(many.data(), many.size(), "MANY.RES");
  EXPECT_EQ(h.entry_count(), 1500);
  // Finding the last entry by name shows that the search covers the grown block too.
  ASSERT_NE(h.find_topic("k1499"), nullptr);
  EXPECT_STREQ(h.find_topic("k1499")->text, "x");
}

// The rest begins at 1000, so the frame at 1199 shows nothing and the one at 1200 shows the title.
// Five seconds later there is still no text box, so setting 1 is not just a longer delay.
TEST_F(HelpTextTest, TitlesOnlyWithSettingOneAfter200Ms) {
  config.help_mode = 1;
  input.mouse_x = input.mouse_y = 50;
  frame(40, 40, 60, 60, "TickD");  // the rest begins
  now_ms += 199;
  frame(40, 40, 60, 60, "TickD");
  EXPECT_EQ(boxes_of(TITLE_BOX), 0);
  now_ms += 1;
  frame(40, 40, 60, 60, "TickD");
  EXPECT_EQ(boxes_of(TITLE_BOX), 1);
  now_ms += 5000;
  frame(40, 40, 60, 60, "TickD");
  EXPECT_EQ(boxes_of(TITLE_BOX), 1);
  EXPECT_EQ(boxes_of(TEXT_BOX), 0);
}

TEST_F(HelpTextTest, TitleAndTextWithSettingTwoShareOneWidth) {
  config.help_mode = 2;
  input.mouse_x = input.mouse_y = 50;
  frame(40, 40, 60, 60, "WrongD");
  now_ms += 200;
  frame(40, 40, 60, 60, "WrongD");
  EXPECT_EQ(boxes_of(TITLE_BOX), 1);
  EXPECT_EQ(boxes_of(TEXT_BOX), 0);
  // 200 + 600 = 800 ms of rest, by which time the text has joined the title.
  now_ms += 600;
  frame(40, 40, 60, 60, "WrongD");
  std::int32_t tx1 = 0, ty1 = 0, tx2 = 0, bx1 = 0, by1 = 0, bx2 = 0;
  ASSERT_EQ(boxes_of(TITLE_BOX, &tx1, &ty1, &tx2), 1);
  ASSERT_EQ(boxes_of(TEXT_BOX, &bx1, &by1, &bx2), 1);
  EXPECT_EQ(tx1, bx1);
  EXPECT_EQ(tx2, bx2);
  EXPECT_EQ(tx1, 50);
  EXPECT_EQ(ty1, 50 + cursor.height);          // below the cursor picture
  EXPECT_EQ(by1, ty1 + font_test.height + 9);  // the text box under the title
}

// The move comes 150 ms into the rest. Had it restarted the delay, the frame 50 ms later would
// show no title; it does, at 200 ms in all. On the second button the count runs from its first
// frame, so 150 ms is again too early and 200 ms is enough.
TEST_F(HelpTextTest, MovingWithinAButtonKeepsTheRestAndOntoAnotherRestartsIt) {
  config.help_mode = 1;
  input.mouse_x = input.mouse_y = 50;
  frame(40, 40, 60, 60, "TickD");
  now_ms += 150;
  input.mouse_x = 55;
  frame(40, 40, 60, 60, "TickD");
  now_ms += 50;
  frame(40, 40, 60, 60, "TickD");
  EXPECT_EQ(boxes_of(TITLE_BOX), 1);
  // Onto the next button: the delay starts again.
  input.mouse_x = 75;
  frame(70, 40, 90, 60, "WrongD");
  now_ms += 150;
  frame(70, 40, 90, 60, "WrongD");
  EXPECT_EQ(boxes_of(TITLE_BOX), 0);
  now_ms += 50;
  frame(70, 40, 90, 60, "WrongD");
  EXPECT_EQ(boxes_of(TITLE_BOX), 1);
}

TEST_F(HelpTextTest, AHeldButtonShowsNothing) {
  config.help_mode = 2;
  input.mouse_x = input.mouse_y = 50;
  input.button_states[0] = 1;
  // The last frame comes 1200 ms after the first, past both the title's and the text's delay, so
  // the held button alone keeps the box away.
  for (int i = 0; i < 5; ++i) {
    frame(40, 40, 60, 60, "TickD");
    now_ms += 300;
  }
  EXPECT_EQ(boxes_of(TITLE_BOX), 0);
  input.button_states[0] = 0;
}

// Below the cursor the box would start at 590 + 20 = 610, off the 600 rows, so it goes above the
// mouse, where the cursor's height plays no part.
TEST_F(HelpTextTest, NearTheEdgesTheBoxMovesLeftAndAbove) {
  config.help_mode = 1;
  input.mouse_x = 795, input.mouse_y = 590;
  frame(780, 580, 799, 599, "TickD");
  now_ms += 200;
  frame(780, 580, 799, 599, "TickD");
  std::int32_t x1 = 0, y1 = 0, x2 = 0;
  ASSERT_EQ(boxes_of(TITLE_BOX, &x1, &y1, &x2), 1);
  EXPECT_EQ(x2, 799);                           // ends on the last column
  EXPECT_EQ(y1, 590 - (font_test.height + 9));  // above the mouse
  EXPECT_LT(x1, 795);
}

TEST_F(HelpTextTest, ScreenAreasAreRectanglesOrTrianglesOfTheCurrentLayoutAndRestOverMenus) {
  config.help_mode = 1;
  // Areas need no hover call, as update_tooltip compares the mouse with them itself. The first
  // step starts the rest at the new place; 300 ms later the second draws into an emptied batch.
  const auto rest_at = [&](std::int32_t x, std::int32_t y) {
    input.mouse_x = x, input.mouse_y = y;
    help.update_tooltip();
    now_ms += 300;
    view_2d.clear_batch();
    help.update_tooltip();
    return boxes_of(TITLE_BOX);
  };
  EXPECT_EQ(rest_at(700, 20), 1);   // the 800 x 600 rectangle of the top bar
  EXPECT_EQ(rest_at(700, 35), 0);   // below it (the 1024 x 768 one reaches further)
  // The slanted side runs from (200, 100) to (100, 200), where x + y is 300: 110 + 120 = 230 lies
  // inside, 190 + 190 = 380 outside.
  EXPECT_EQ(rest_at(110, 120), 1);  // inside the triangle
  EXPECT_EQ(rest_at(190, 190), 0);  // inside its bounding box, outside the triangle
  // Over a full-screen menu the game screen's areas say nothing.
  help.screen_areas_on = false;
  // The same two points that showed a title above.
  EXPECT_EQ(rest_at(700, 20), 0);
  EXPECT_EQ(rest_at(110, 120), 0);
}

TEST_F(HelpTextTest, ARegisteredTextShowsWhenNoTopicIs) {
  config.help_mode = 1;
  input.mouse_x = input.mouse_y = 300;
  // The first pass starts the rest and the second, 250 ms on, draws. The later hover_topic that
  // misses the mouse must not wipe the title registered just before it.
  for (int i = 0; i < 2; ++i) {
    view_2d.clear_batch();
    EXPECT_EQ(help.hover_text(290, 290, 310, 310, "A title", nullptr), 1);
    EXPECT_EQ(help.hover_topic(0, 0, 10, 10, "TickD"), 0);  // not under the mouse
    help.update_tooltip();
    now_ms += 250;
  }
  EXPECT_EQ(boxes_of(TITLE_BOX), 1);
  EXPECT_EQ(help.hovered_title[0], 0);  // consumed by the frame
  config.help_mode = 0;
  // With setting 0 the tooltip does not count as still, however long the mouse has rested.
  EXPECT_FALSE(help.tooltip_still());
}

}  // namespace
