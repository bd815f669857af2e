// The goals tab, the message window and the education centre on the OpenGL
// device in an off-screen window, from the data kit's whole tree: the river
// bend scenario's goals with the met side goal in yellow and, collapsed,
// empty rows; its four gold awards in one row with the fourth icon in the
// third place; the space bar's message window with the unread message's red
// light and the read one's green; the centre's researched programmes with
// their pictures and the others with the question mark.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>

#include "engine/app/app.h"
#include "engine/app/input.h"
#include "engine/app/key_names.h"
#include "engine/render/texture_manager.h"
#include "engine/ui/font2d.h"
#include "engine/ui/panel.h"
#include "engine/ui/text_tables.h"
#include "engine/ui/view2d.h"
#include "game/data/education_res.h"
#include "game/flow/firm.h"
#include "game/flow/game.h"
#include "game/flow/message_store.h"
#include "game/flow/scenario_res.h"
#include "game/objects/item_res.h"
#include "game/screens/report/edu_center_panel.h"
#include "game/screens/report/message_panel.h"
#include "game/screens/report/report_goal_panel.h"
#include "tests/engine/ui/scripted_input.h"
#include "tests/support/data_tree_gl_fixture.h"
#include "tests/support/gl_pictures.h"

namespace {

constexpr std::uint32_t CLEAR = DATA_TREE_CLEAR;

bool report_messages_near_colour(std::uint32_t got, std::uint32_t want, int tolerance = 12) {
  for (int shift = 0; shift < 24; shift += 8)
    if (std::abs(int((got >> shift) & 255) - int((want >> shift) & 255)) > tolerance) return false;
  return true;
}

class ReportMessagesGlTest : public DataTreeGlFixture {
 protected:
  void SetUp() override {
    DataTreeGlFixture::SetUp();
    if (HasFatalFailure()) return;
    view_2d.init();
    load_text_tables();
    init_fonts();
    saved_clock = app.real_time_ms;
    app.real_time_ms = 20000;
  }
  void TearDown() override {
    for (Panel* p : std::initializer_list<Panel*>{&report_goal_panel, &message_panel, &edu_center_panel}) {
      p->Panel::hide();
      p->slide_state = 0;
    }
    game.scenario_number = 0;
    message_store.clear();
    scripted::reset();
    app.real_time_ms = saved_clock;
    release_fonts();
    free_text_tables();
    view_2d.release();
    DataTreeGlFixture::TearDown();
  }
  void frame(Panel& panel) {
    for (int k = 0; k < 2; ++k) {  // the first draw loads the pictures
      texture_manager.finish_loads();
      main.render();
      panel.draw();
      view_2d.render();
      view_2d.clear_batch();
    }
  }
  // Pixels of the colour inside the rectangle.
  int count_colour(int x1, int y1, int x2, int y2, std::uint32_t colour, int tolerance = 12) {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x)
        n += report_messages_near_colour(back_buffer_rgb(x, y), colour, tolerance) ? 1 : 0;
    return n;
  }
  void open_goals_tab(std::int16_t page) {
    const int scenario = scenario_res.find_by_entry_name("SCENARIO8");
    ASSERT_GT(scenario, 0);
    game.scenario_number = scenario_res.scenario(scenario).number;
    ReportGoalPanel& tab = report_goal_panel;
    tab.page = page;
    tab.show();
    tab.slide_state = 0;
    frame(tab);
  }

  std::uint32_t saved_clock = 0;
};

constexpr int REPORT_MESSAGES_TAB_X = (1024 - 631) / 2, REPORT_MESSAGES_TAB_Y = (768 - 407) / 2;
constexpr std::uint32_t YELLOW = 0xFFFF00u, EMPTY_ROW_OVER_CLEAR = 0x184E17u;

TEST_F(ReportMessagesGlTest, TheGoalsPageShowsTheMetSideGoalInYellowAndCollapsedSectionsLeaveEmptyRows) {
  open_goals_tab(ReportGoalPanel::PAGE_GOALS);
  ReportGoalPanel& tab = report_goal_panel;
  // Main header, three unmet main goals, side header, the side goal (no sick
  // animal: met), the last below the five rows shown.
  ASSERT_EQ(tab.goal_rows.size(), 6u);
  const auto state_cell = [](int w) {
    return std::array<int, 4>{REPORT_MESSAGES_TAB_X + 488, REPORT_MESSAGES_TAB_Y + 155 + 30 * w,
                              REPORT_MESSAGES_TAB_X + 576, REPORT_MESSAGES_TAB_Y + 184 + 30 * w};
  };
  for (int w : {1, 2, 3}) {
    const auto c = state_cell(w);
    EXPECT_EQ(count_colour(c[0], c[1], c[2], c[3], YELLOW, 30), 0) << "row " << w << " is not met";
  }
  EXPECT_TRUE(report_messages_near_colour(
      back_buffer_rgb(REPORT_MESSAGES_TAB_X + 300, REPORT_MESSAGES_TAB_Y + 155 + 30 + 3), 0x3C6A48u, 16))
      << "the first goal's light plate (an even row among the main goals)";

  // The main section collapsed: its header, the side header and goal, two empty rows.
  scripted::press(tab.section_arrows[0].x1 + 4, tab.section_arrows[0].y1 + 4);
  tab.process_input(false);
  scripted::reset();
  frame(tab);
  ASSERT_EQ(tab.goal_rows.size(), 3u);
  const auto met = state_cell(2);
  EXPECT_GT(count_colour(met[0], met[1], met[2], met[3], YELLOW, 30), 10) << "the met side goal's state";
  for (int w : {3, 4})
    EXPECT_TRUE(report_messages_near_colour(
        back_buffer_rgb(REPORT_MESSAGES_TAB_X + 300, REPORT_MESSAGES_TAB_Y + 155 + 30 * w + 15),
        EMPTY_ROW_OVER_CLEAR, 16))
        << "empty row " << w;
}

TEST_F(ReportMessagesGlTest, TheAwardsPageShowsFourGoldAwardsInOneRowTheFourthInTheThirdPlace) {
  open_goals_tab(ReportGoalPanel::PAGE_AWARDS);
  ReportGoalPanel& tab = report_goal_panel;
  ASSERT_EQ(tab.award_rows.size(), 1u);
  // The icons' colours: satisfaction (3), breeding (2), then profit (4) over welfare (1).
  const std::uint32_t want[3] = {0x3A70B0u, 0xC06080u, 0xC09020u};
  for (int k = 0; k < 3; ++k)
    EXPECT_TRUE(report_messages_near_colour(
        back_buffer_rgb(REPORT_MESSAGES_TAB_X + 481 + 30 * k + 4, REPORT_MESSAGES_TAB_Y + 155 + 4), want[k]))
        << "icon " << k << std::hex << " 0x"
        << back_buffer_rgb(REPORT_MESSAGES_TAB_X + 481 + 30 * k + 4, REPORT_MESSAGES_TAB_Y + 155 + 4);
  EXPECT_TRUE(report_messages_near_colour(
      back_buffer_rgb(REPORT_MESSAGES_TAB_X + 300, REPORT_MESSAGES_TAB_Y + 155 + 3), 0x46704Au, 16))
      << "the row's light plate";
  EXPECT_TRUE(report_messages_near_colour(
      back_buffer_rgb(REPORT_MESSAGES_TAB_X + 300, REPORT_MESSAGES_TAB_Y + 155 + 30 + 15),
      EMPTY_ROW_OVER_CLEAR, 16));

  tab.page = ReportGoalPanel::PAGE_MISSIONS;
  frame(tab);
  EXPECT_EQ(tab.mission_bar.maximum, 0) << "the river bend's mission fits its box";
}

TEST_F(ReportMessagesGlTest, TheSpaceBarShowsTheMessagesWithTheUnreadOnesRedLight) {
  Firm& firm = *zoo->firm();
  const std::int16_t read = firm.post_message(2, 0, "An older message.");
  firm.post_message(1, 0, "The newest message.");
  message_store.get(read)->read_marker = 1;
  input.current = CurrentEvent{};
  input.current.kind = EVENT_KEY_PRESS;
  input.current.key = 0x39;  // space
  input.current.character = ' ';
  input.current.key_press_count = 1;
  zoo_view.process_hot_keys();
  scripted::reset();
  ASSERT_TRUE(message_panel.is_open());
  message_panel.slide_state = 0;
  frame(message_panel);
  const int x = message_panel.x1, y = message_panel.y1;
  ASSERT_EQ(x, 1024 - 363);
  EXPECT_TRUE(report_messages_near_colour(back_buffer_rgb(x + 301 + 5, y + 118 + 9 + 5), 0xE03020u))
      << "the newest, unread: red";
  EXPECT_TRUE(report_messages_near_colour(back_buffer_rgb(x + 301 + 5, y + 118 + 37 + 9 + 5), 0x40D040u))
      << "the older, read: green";
  // The stripes follow the places in the firm's list: light at an even place, dark at an odd one.
  const int newest = firm.message_count();
  const std::uint32_t LIGHT = 0x3A6048u, DARK = 0x24402Eu;
  EXPECT_TRUE(
      report_messages_near_colour(back_buffer_rgb(x + 250, y + 118 + 33), newest % 2 == 0 ? LIGHT : DARK, 16))
      << std::hex << back_buffer_rgb(x + 250, y + 118 + 33);
  EXPECT_TRUE(report_messages_near_colour(back_buffer_rgb(x + 250, y + 118 + 37 + 33),
                                          newest % 2 == 0 ? DARK : LIGHT, 16))
      << std::hex << back_buffer_rgb(x + 250, y + 118 + 37 + 33);
}

TEST_F(ReportMessagesGlTest, TheCentreShowsResearchedProgrammesPicturesAndAQuestionMarkForTheOthers) {
  int type = 0;
  for (int i = 1; i <= item_res.count() && !type; ++i)
    if (item_res[i].kind == 122) type = i;
  ASSERT_NE(type, 0) << "an education centre in the item table";
  Item* centre = zoo->add_item(static_cast<std::int16_t>(type), 0, 8, 8, false, false);
  ASSERT_NE(centre, nullptr);
  edu_center_panel.show(centre->item_id);
  edu_center_panel.slide_state = 0;
  edu_center_panel.process();
  frame(edu_center_panel);
  const int x = EduCenterPanel::X, y = EduCenterPanel::Y;
  ASSERT_GE(education_res.count(), 3);
  EXPECT_EQ(education_res.record(1).research_speed, 0.0f) << "the first programme needs no research";
  EXPECT_NE(education_res.record(3).research_speed, 0.0f);
  // Row k's picture box at (x + 46, y + 137 + 58 k + 7).
  EXPECT_TRUE(report_messages_near_colour(back_buffer_rgb(x + 46 + 3, y + 137 + 7 + 3), 0x2A5C9Au, 16))
      << "the first programme's picture";
  EXPECT_TRUE(report_messages_near_colour(back_buffer_rgb(x + 46 + 3, y + 137 + 116 + 7 + 3), 0x606060u))
      << "the question mark";
  EXPECT_NE(back_buffer_rgb(x + 150, y + 10), CLEAR) << "the panel's ground";
}

}  // namespace
