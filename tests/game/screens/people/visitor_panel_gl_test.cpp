// The visitor panel as the player sees it, on the OpenGL device in an
// off-screen window, from the data kit's whole tree: the list of three
// visitors shows three striped rows with full time gauges; a visitor's view
// shows the portrait's ground and, on the activity page, the log's stripes,
// which for a zoo map's visitor are the map's activity choices.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/app/app.h"
#include "engine/app/config.h"
#include "engine/core/dates.h"
#include "engine/core/read_stream.h"
#include "engine/core/resource_sets.h"
#include "engine/model/model_scene_hooks.h"
#include "engine/render/renderer.h"
#include "engine/render/scene.h"
#include "engine/render/scene_model_hooks.h"
#include "engine/render/screen_layout.h"
#include "engine/render/surface.h"
#include "engine/render/texture_manager.h"
#include "engine/render/view3d.h"
#include "engine/ui/font2d.h"
#include "engine/ui/text_tables.h"
#include "engine/ui/view2d.h"
#include "game/flow/calendar.h"
#include "game/flow/firm_array.h"
#include "game/flow/game_resources.h"
#include "game/flow/group_array.h"
#include "game/people/unit_visitor.h"
#include "game/screens/screens.h"
#include "game/units/unit_array.h"
#include "game/view/zoo_view.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_array.h"
#include "game/zoo/zoo_file.h"
#include "tests/engine/ui/scripted_input.h"
#include "tests/support/data_tree_gl_fixture.h"
#include "tests/support/game_data_tree.h"
#include "tests/support/gl_pictures.h"
#include "tests/support/gl_test_renderer.h"
#include "tests/support/old_zoo_file.h"
#include "tests/support/portrait_pixels.h"
#include "tests/support/temp_root.h"

namespace gfx = platform::gfx;

namespace {

// The pictures as the kit paints them: the rows' dark and light stripes, the
// gauges, the portrait's ground and the activity log's dark stripe.
constexpr std::uint32_t VISITOR_DARK = 0x24402Eu, VISITOR_LIGHT = 0x44704Eu, GAUGE = 0x50E050u,
                        PORTRAIT_GROUND = 0x6A90B0u, LOG_DARK = 0x1E4A5Au, LOG_LIGHT = 0x2E6A7Au, HAPPY = 0xF0D040u;
constexpr int LOG_ENTRY = VisitorPanel::LOG_ENTRY;

bool visitor_close_to(std::uint32_t got, std::uint32_t want, int tolerance = 12) {
  for (int shift = 0; shift < 24; shift += 8)
    if (std::abs(int((got >> shift) & 255) - int((want >> shift) & 255)) > tolerance) return false;
  return true;
}

class VisitorPanelGlTest : public DataTreeGlFixture {
 protected:
  void SetUp() override {
    saved_calendar = calendar;
    calendar.year = 2001;
    calendar.month = 3;
    calendar.minutes = 480.0f;
    DataTreeGlFixture::SetUp();
    scripted::reset();
    scripted::move(1000, 700);
    view_2d.init();
    init_fonts();
    load_text_tables();
  }
  void TearDown() override {
    visitor_panel.hide();
    free_text_tables();
    release_fonts();
    view_2d.release();
    unit_array.release_all();
    scripted::reset();
    DataTreeGlFixture::TearDown();
    calendar = saved_calendar;
  }
  // A visitor who has just come in: created at the calendar's date and time.
  UnitVisitor* arrive() {
    Unit* u = zoo->add_visitor(2 + static_cast<int>(zoo->visitor_count()), 3, 0, nullptr, nullptr);
    if (!u) return nullptr;
    u->created_date = dates.date_to_day_number(calendar.year, calendar.month, 1);
    u->created_time = calendar.minutes;
    return u->as_visitor();
  }
  // The screen cleared, then the panel drawn over it.
  void frame() {
    texture_manager.finish_loads();
    main.render();
    ASSERT_EQ(visitor_panel.draw(), 1);
    view_2d.render();
    view_2d.clear_batch();
  }
  Calendar saved_calendar;
};

TEST_F(VisitorPanelGlTest, ThreeVisitorsShowThreeStripedRowsWithFullTimeGauges) {
  for (int i = 0; i < 3; ++i) ASSERT_NE(arrive(), nullptr);
  visitor_panel.show();
  visitor_panel.slide_state = 0;
  visitor_panel.process();
  frame();
  frame();  // the textures are in from the second frame
  const int x = visitor_panel.x1 + 33;
  const auto row_top = [&](int r) { return visitor_panel.y1 + 96 + 17 * r; };
  const std::uint32_t expected[] = {VISITOR_DARK, VISITOR_LIGHT, VISITOR_DARK};
  for (int r = 0; r < 3; ++r) {
    const std::uint32_t got = back_buffer_rgb(x, row_top(r) + 8);
    EXPECT_TRUE(visitor_close_to(got, expected[r])) << "row " << r << ": " << std::hex << got;
    // A visitor who has just come has the whole visit before it.
    const std::uint32_t gauge = back_buffer_rgb(visitor_panel.x1 + 191, row_top(r) + 9);
    EXPECT_TRUE(visitor_close_to(gauge, GAUGE)) << "time gauge " << r << ": " << std::hex << gauge;
  }
  for (std::uint32_t c : {VISITOR_DARK, VISITOR_LIGHT})
    EXPECT_FALSE(visitor_close_to(back_buffer_rgb(x, row_top(3) + 8), c)) << "no fourth row";
}

TEST_F(VisitorPanelGlTest, AVisitorsViewShowsThePortraitGroundAndTheLogsStripes) {
  UnitVisitor* v = arrive();
  ASSERT_NE(v, nullptr);
  for (int i = 0; i < 2; ++i) {
    DiaryEntry entry;
    entry.task_code = 1;
    entry.score = 30.0f;
    v->diary.push_back(entry);
  }
  visitor_panel.show_visitor(*v);
  visitor_panel.slide_state = 0;
  visitor_panel.process();
  frame();
  frame();
  const std::uint32_t ground = back_buffer_rgb(visitor_panel.x1 + 40, visitor_panel.y1 + 210);
  EXPECT_TRUE(visitor_close_to(ground, PORTRAIT_GROUND)) << std::hex << ground;
  visitor_panel.page = VisitorPanel::ACTIVITY;
  visitor_panel.process();
  frame();
  const std::uint32_t stripe = back_buffer_rgb(visitor_panel.x1 + 184, visitor_panel.y1 + 266 + 40);
  EXPECT_TRUE(visitor_close_to(stripe, LOG_DARK)) << "the newest entry's stripe: " << std::hex << stripe;
  const std::uint32_t below = back_buffer_rgb(visitor_panel.x1 + 184, visitor_panel.y1 + 266 + 79 * 2 + 40);
  EXPECT_FALSE(visitor_close_to(below, LOG_DARK)) << "two entries, no third stripe: " << std::hex << below;
}

// A zoo map's visitor comes with the activity choices the map gave it: its
// activity page shows one stripe for each, the newest first, with the happy
// icons of its score.
TEST_F(VisitorPanelGlTest, AMapVisitorsActivityPageListsTheMapsChoices) {
  OldZooFile map(ZooFile::VERSION);
  map.choices = {{"UNIT_TASK_VISITOR_LEAVE_ZOO", 0.0f, "", "", ""},
                 {"UNIT_TASK_VISITOR_SEE_ANIMAL", 30.0f, "", "Leo", "UNIT_TASK_ANIMAL_EAT"}};
  const std::vector<std::uint8_t> bytes = map.bytes();
  Zoo* mapped = zoo_array.add_zoo(nullptr, group->id(), OldZooFile::SIDE, OldZooFile::SIDE, false);
  ASSERT_NE(mapped, nullptr);
  ReadStream in;
  in.open_memory(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
  ASSERT_TRUE(ZooFile("ZOO\\DIARY.ZOO").load_bytes(in, *mapped, true));
  zoo_view.zoo_id = mapped->id;
  UnitVisitor* v = mapped->visitor(1);
  ASSERT_NE(v, nullptr);
  visitor_panel.show_visitor(*v);
  visitor_panel.slide_state = 0;
  visitor_panel.page = VisitorPanel::ACTIVITY;
  visitor_panel.process();
  frame();
  frame();
  const int x = visitor_panel.x1, y = visitor_panel.y1;
  // Right of the icons and above the text; the detail's bar of a watched
  // animal stands at the stripe's right edge.
  const std::uint32_t newest = back_buffer_rgb(x + 170, y + 266 + 6);
  EXPECT_TRUE(visitor_close_to(newest, LOG_DARK)) << "the newest choice's stripe: " << std::hex << newest;
  const std::uint32_t icon = back_buffer_rgb(x + 55, y + 276);
  EXPECT_TRUE(visitor_close_to(icon, HAPPY)) << "a score of 30 shows happy icons: " << std::hex << icon;
  const std::uint32_t older = back_buffer_rgb(x + 184, y + 266 + LOG_ENTRY + 40);
  EXPECT_TRUE(visitor_close_to(older, LOG_LIGHT)) << "the older choice's stripe: " << std::hex << older;
  const std::uint32_t no_icon = back_buffer_rgb(x + 55, y + LOG_ENTRY + 276);
  EXPECT_TRUE(visitor_close_to(no_icon, LOG_LIGHT)) << "a score of 0 shows none: " << std::hex << no_icon;
  const std::uint32_t below = back_buffer_rgb(x + 184, y + 266 + 2 * LOG_ENTRY + 40);
  EXPECT_FALSE(visitor_close_to(below, LOG_DARK)) << "two choices, no third stripe: " << std::hex << below;
}

TEST_F(VisitorPanelGlTest, AVisitorsPortraitShowsHeadAboveShoulders) {
  UnitVisitor* v = arrive();
  ASSERT_NE(v, nullptr);
  app.real_time_ms = 10000;  // the portrait's idle is posed by the real clock
  visitor_panel.show_visitor(*v);
  visitor_panel.slide_state = 0;
  visitor_panel.process();
  ASSERT_NE(visitor_panel.portrait.model, nullptr);
  frame();
  frame();
  constexpr int PW = VisitorPanel::PORTRAIT_X2 - VisitorPanel::PORTRAIT_X1 + 1;
  constexpr int PH = VisitorPanel::PORTRAIT_Y2 - VisitorPanel::PORTRAIT_Y1 + 1;
  const auto read = [&] {
    return PortraitPixels(visitor_panel.x1 + VisitorPanel::PORTRAIT_X1, visitor_panel.y1 + VisitorPanel::PORTRAIT_Y1,
                          PW, PH);
  };
  const PortraitPixels without = read();
  visitor_panel.render_preview();
  expect_head_above_shoulders(read(), without);
}

}  // namespace
