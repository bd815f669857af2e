// The tips window over a small tips table: which types and tips it lists,
// stepping through them with their wraps, the types a game does not offer,
// and the button that shows while tips are offered.
#include "game/screens/control/tips_panel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/screen_layout.h"
#include "engine/ui/interface_layouts.h"
#include "game/data/tips_res.h"
#include "game/flow/game.h"
#include "game/view/zoo_view.h"
#include "tests/game/screens/animal/catalogue_fixture.h"
#include "tests/support/table_image.h"

namespace {

class TipsWindow : public ::testing::Test {
 protected:
  // Types: 1 any game, 2 scenario games only, 3 free games only, 4 never offered.
  void SetUp() override {
    saved_layout = screen_layout;
    set_display_mode(1);
    saved_scenario = game.scenario_number;
    TableImage types("CODE:C:8,NAME:C:64\nGENERAL,general tips\nSCENARIO,Scenario tips\nFREEGAME,Free game tips\n"
                     "SPARE,Spare tips\n");
    TableImage tips(
        "TYPE:C:8,FIRST:N:2,TEXT:C:200\nGENERAL,0,One\nGENERAL,0,Two\nGENERAL,0,Three\nFREEGAME,0,Free\n"
        "SCENARIO,0,Scenario\nNOSUCH,0,Lost\n");
    tips_res.release();
    tips_res.load_types(types.table);
    tips_res.load_tips(tips.table);
    pending_tips.release();
    load_kit_layout(layout_common, "commonin");
    load_kit_layout(layout_cpanelin, "cpanelin");
    ASSERT_EQ(tips_panel.init(), 1);
    tips_panel.reset();
  }
  void TearDown() override {
    tips_panel.hide();
    tips_panel.deinit();
    layout_common.free();
    layout_cpanelin.free();
    pending_tips.release();
    tips_res.release();
    game.scenario_number = saved_scenario;
    screen_layout = saved_layout;
  }
  // Offers the tips of a game of that scenario and builds the lists as the window's draw does.
  void offer(std::int16_t scenario, std::vector<std::int16_t> extra = {}) {
    game.scenario_number = scenario;
    tips_res.collect_due_tips(pending_tips, scenario);
    for (std::int16_t t : extra) pending_tips.add(t);
    if (tips_panel.type_list_stale) tips_panel.build_type_list();
    if (tips_panel.tip_list_stale) tips_panel.build_tip_list();
  }
  std::vector<std::int16_t> types() const {
    std::vector<std::int16_t> v;
    for (int i = 1; i <= tips_panel.type_list.count(); ++i) v.push_back(tips_panel.type_at(i));
    return v;
  }
  std::vector<std::int16_t> tips() const {
    std::vector<std::int16_t> v;
    for (int i = 1; i <= tips_panel.tip_list.count(); ++i) v.push_back(tips_panel.tip_at(i));
    return v;
  }
  ScreenLayout saved_layout;
  std::int16_t saved_scenario = 0;
};

TEST_F(TipsWindow, WithoutOfferedTipsThereIsNoButton) {
  EXPECT_FALSE(tips_panel.button_shown());
  TableImage none("TYPE:C:8,FIRST:N:2,TEXT:C:200\nGENERAL,0,\n");
  tips_res.load_tips(none.table);
  offer(0);
  EXPECT_FALSE(tips_panel.button_shown()) << "a tip without text is never offered";
  EXPECT_EQ(tips_panel.current_type, 0);
  EXPECT_EQ(tips_panel.counter_text(), "All tips type 0 of 0");
}

// Offering marks new tips and the lists stale; opening clears new tips and
// the button stays while types are listed; the end of a game hides it.
TEST_F(TipsWindow, OfferingShowsTheButtonUntilTheGameEnds) {
  tips_res.collect_due_tips(pending_tips, 0);
  EXPECT_TRUE(tips_panel.new_tips);
  EXPECT_TRUE(tips_panel.type_list_stale);
  EXPECT_TRUE(tips_panel.button_shown());
  tips_panel.layout_window();
  tips_panel.open();
  EXPECT_TRUE(tips_panel.is_open());
  EXPECT_FALSE(tips_panel.new_tips);
  EXPECT_EQ(tips_panel.x1, (1024 - 325) / 2);
  EXPECT_EQ(tips_panel.y1, (768 - 220) / 2);
  tips_panel.draw_window();
  EXPECT_TRUE(tips_panel.button_shown());
  tips_panel.hide();
  tips_panel.reset();
  EXPECT_FALSE(tips_panel.button_shown());
}

// A free game lists the general and free-game types, by title without
// capitals; the tips of a type in table order; the unknown type nowhere.
TEST_F(TipsWindow, TypesAreSortedByTitleAndTipsKeepTheTableOrder) {
  offer(0);
  EXPECT_EQ(types(), (std::vector<std::int16_t>{3, 1}));  // "Free game tips", "general tips"
  EXPECT_EQ(tips(), (std::vector<std::int16_t>{4}));
  tips_panel.next_type();
  EXPECT_EQ(tips_panel.current_type, 2);
  EXPECT_EQ(tips(), (std::vector<std::int16_t>{1, 2, 3}));
  EXPECT_EQ(tips_panel.counter_text(), "general tips 1 of 3");
  EXPECT_EQ(tips_res.tip(6).type, 0) << "NOSUCH names no type";
  EXPECT_FALSE(pending_tips.has_tip(5)) << "scenario tips are not offered in a free game";
}

TEST_F(TipsWindow, TipsAndTypesWrapBothWays) {
  offer(0);
  tips_panel.next_type();  // general: three tips
  tips_panel.previous_tip();
  EXPECT_EQ(tips_panel.current_tip, 3);
  tips_panel.next_tip();
  EXPECT_EQ(tips_panel.current_tip, 1);
  tips_panel.next_type();
  EXPECT_EQ(tips_panel.current_type, 1) << "past the last type to the first";
  tips_panel.previous_type();
  EXPECT_EQ(tips_panel.current_type, 2);
}

// A type the game does not offer (left from another game) is stepped over once.
TEST_F(TipsWindow, TheOtherGamesTypeIsSteppedOver) {
  offer(0, {5});  // a scenario tip still pending
  EXPECT_EQ(types(), (std::vector<std::int16_t>{3, 1, 2}));
  tips_panel.next_type();
  EXPECT_EQ(tips_panel.current_type, 2);
  tips_panel.next_type();
  EXPECT_EQ(tips_panel.current_type, 1) << "the scenario type is stepped over in a free game";
  tips_panel.previous_type();
  EXPECT_EQ(tips_panel.current_type, 2) << "and backwards too";
}

// One type: its buttons stay enabled and keep it; one tip: the tip buttons are disabled.
TEST_F(TipsWindow, ASingleTypeKeepsItsButtonsASingleTipDisablesItsOwn) {
  offer(3, {});  // a scenario: general and scenario types
  pending_tips.release();
  pending_tips.add(4);  // only the free-game tip
  tips_panel.build_type_list();
  tips_panel.build_tip_list();
  tips_panel.layout_window();
  tips_panel.open();
  tips_panel.process_derived();
  EXPECT_EQ(tips_panel.previous_type_button.enabled, 1);
  EXPECT_EQ(tips_panel.next_type_button.enabled, 1);
  EXPECT_EQ(tips_panel.previous_tip_button.enabled, 0);
  EXPECT_EQ(tips_panel.next_tip_button.enabled, 0);
  game.scenario_number = 0;
  tips_panel.next_type();
  EXPECT_EQ(tips_panel.current_type, 1);
  tips_panel.previous_type();
  EXPECT_EQ(tips_panel.current_type, 1);
}

}  // namespace
