// The lessons' shared kit on a small zoo: the free area (system-menu button,
// the menu's listed entries only while it is open, the whole options screen),
// the map outside the bars and a panel by mode, Next by Enter, counting
// animals by sex from the zoo's list, and the terrain locks on every corner.
#include "game/screens/tutorial/lesson_kit.h"

#include <gtest/gtest.h>

#include <array>

#include "game/animals/species/unit_elephant.h"
#include "game/animals/species/unit_giraffe.h"
#include "game/screens/control/bot_menu_bar.h"
#include "game/screens/control/top_menu_bar.h"
#include "game/screens/setup/game_option_menu.h"
#include "game/screens/setup/option_menu.h"
#include "game/screens/tutorial/tutorial_panel.h"
#include "game/view/zoo_view.h"
#include "game/zoo/zoo_cell.h"
#include "tests/engine/ui/scripted_input.h"
#include "tests/game/screens/tutorial/lesson_widgets.h"
#include "tests/support/zoo_edit_fixture.h"

namespace {

// Sets a panel's rectangle and its open state together. Tests call it again with the same
// rectangle just to open or close the panel.
void place_kit_panel(Panel& p, std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, bool open) {
  p.x1 = x1, p.y1 = y1, p.x2 = x2, p.y2 = y2;
  set_lesson_panel_open(p, open);
}

// Lays real global bars, menus and buttons out on an 800 by 600 screen, so that the kit's
// functions can be asked about chosen mouse points. The top bar covers y 0 to 29 and the bottom
// bar y 540 to 599, with the option menu and options screen between them, both closed at first.
// Since these widgets outlive the test, their state is copied before anything is placed and
// written back on tear-down.
class LessonKit : public ZooEditFixture {
 protected:
  void SetUp() override {
    // The copies must be taken before the first placement below, or tear-down would restore the
    // test's own rectangles.
    for (int i = 0; i < 4; ++i) kept_buttons[i] = *buttons()[i];
    for (int i = 0; i < 4; ++i) kept_panels[i] = {panels()[i]->x1, panels()[i]->y1, panels()[i]->x2, panels()[i]->y2,
                                                  panels()[i]->flags};
    make_zoo(12, {});
    zoo_view.zoo_id = zoo->id;
    scripted::reset();
    place_kit_panel(top_menu_bar, 0, 0, 799, 29, true);
    place_kit_panel(bot_menu_bar, 0, 540, 799, 599, true);
    place_lesson_button(bot_menu_bar.system_menu_button, 700, 550, 730, 580);
    place_kit_panel(option_menu, 580, 200, 796, 500, false);
    place_lesson_button(option_menu.quit_button, 600, 400, 740, 430);
    place_lesson_button(option_menu.save_button, 600, 300, 740, 330);
    place_kit_panel(game_option_menu, 100, 100, 500, 400, false);
  }
  void TearDown() override {
    // Buttons are restored whole, which also undoes a hide made by a test; panels get back only
    // their rectangle and flags.
    for (int i = 0; i < 4; ++i) *buttons()[i] = kept_buttons[i];
    for (int i = 0; i < 4; ++i) {
      const KeptPanel& k = kept_panels[i];
      Panel& p = *panels()[i];
      p.x1 = k.x1, p.y1 = k.y1, p.x2 = k.x2, p.y2 = k.y2, p.flags = k.flags;
    }
    scripted::reset();
    ZooEditFixture::TearDown();
  }

  // The globals the tests place, put back as they were.
  static std::array<Button*, 4> buttons() {
    // The order pairs each button with its slot in kept_buttons, and the loops run to 4, so a
    // widget added here needs the array sizes and loop bounds changed too. The tutorial's Next
    // button is listed because a test places and hides it.
    return {&bot_menu_bar.system_menu_button, &option_menu.quit_button, &option_menu.save_button,
            &tutorial_panel.next_button};
  }
  static std::array<Panel*, 4> panels() { return {&top_menu_bar, &bot_menu_bar, &option_menu, &game_option_menu}; }
  // Only what place_kit_panel alters is kept, not the whole panel.
  struct KeptPanel {
    std::int16_t x1, y1, x2, y2;
    std::uint8_t flags;
  };
  Button kept_buttons[4];
  KeptPanel kept_panels[4] = {};
};

TEST_F(LessonKit, FreeAreaHoldsTheMenuButtonTheListedEntriesWhileOpenAndTheWholeOptionsScreen) {
  struct Case {
    std::int32_t x, y;
    bool menu_open, options_open, free;
  };
  // Each point lies inside one widget: 650,410 in quit, 650,310 in save and 300,250 in the options
  // screen. Quit and the options screen are tried both closed and open, since a rectangle alone
  // must not make a point free.
  for (const Case c : {Case{710, 560, false, false, true},  // the bar's system-menu button
                       Case{650, 410, false, false, false},  // quit, menu closed
                       Case{650, 410, true, false, true},    // quit, menu open
                       Case{650, 310, true, false, false},   // save game is not free
                       Case{300, 250, false, false, false}, Case{300, 250, false, true, true}}) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " menu " << c.menu_open << " options " << c.options_open);
    place_kit_panel(option_menu, 580, 200, 796, 500, c.menu_open);
    place_kit_panel(game_option_menu, 100, 100, 500, 400, c.options_open);
    scripted::move(c.x, c.y);
    EXPECT_EQ(lesson_free_area(), c.free);
  }
  // Quit is hidden while its menu is open, at the very point that was free above, so the button's
  // own visibility has to be checked as well as the menu's.
  option_menu.quit_button.hide();
  place_kit_panel(option_menu, 580, 200, 796, 500, true);
  scripted::move(650, 410);
  EXPECT_FALSE(lesson_free_area()) << "a hidden entry is not there to click";
}

TEST_F(LessonKit, MapOutsideExcludesBothBarsAndThePanelAndHoldsOnlyInTheModesNamed) {
  place_kit_panel(option_menu, 580, 200, 796, 500, true);
  struct Case {
    std::int32_t x, y;
    std::int8_t mode;
    bool outside;
  };
  // The point 300,300 is clear of the bars and the panel, so there only the mode decides. The
  // other points keep an accepted mode and fall in the top bar, the bottom bar and the panel in
  // turn.
  for (const Case c : {Case{300, 300, ZOOVIEW_MODE_PLACE_ITEM, true}, Case{300, 300, ZOOVIEW_MODE_SELECT, false},
                       Case{300, 10, ZOOVIEW_MODE_PLACE_ITEM, false}, Case{300, 560, ZOOVIEW_MODE_PLACE_ITEM, false},
                       Case{600, 300, ZOOVIEW_MODE_PLACE_ITEM, false}, Case{300, 300, ZOOVIEW_MODE_ITEM_LINE, true}}) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " mode " << int(c.mode));
    zoo_view.mode = c.mode;
    scripted::move(c.x, c.y);
    EXPECT_EQ(mouse_on_map_outside(&option_menu, {ZOOVIEW_MODE_PLACE_ITEM, ZOOVIEW_MODE_ITEM_LINE}), c.outside);
  }
  zoo_view.mode = ZOOVIEW_MODE_PLACE_ITEM;
  // The point is inside the option menu's rectangle, so the two results below show that a null
  // panel and a closed one both leave it counted as map.
  scripted::move(600, 300);
  EXPECT_TRUE(mouse_on_map_outside(nullptr, {ZOOVIEW_MODE_PLACE_ITEM})) << "no panel excluded";
  place_kit_panel(option_menu, 580, 200, 796, 500, false);
  EXPECT_TRUE(mouse_on_map_outside(&option_menu, {ZOOVIEW_MODE_PLACE_ITEM})) << "a closed panel covers nothing";
}

TEST_F(LessonKit, NextIsClickedByEnterOnItsReleaseAndNeverWhileHidden) {
  Button& next = tutorial_panel.next_button;
  place_lesson_button(next, 100, 100, 130, 120);
  // Key 13 is Enter. The press only arms the button and the click is reported on release, so the
  // function has to be called once in each state.
  scripted::key_press(13);
  EXPECT_FALSE(lesson_next_clicked());  // armed by the press
  scripted::key_release();
  EXPECT_TRUE(lesson_next_clicked());
  next.hide();
  // The whole press and release is repeated with the button hidden, so neither half may arm or
  // click it.
  scripted::key_press(13);
  EXPECT_FALSE(lesson_next_clicked());
  scripted::key_release();
  EXPECT_FALSE(lesson_next_clicked());
}

TEST_F(LessonKit, AnimalsCountBySexForTheSpeciesAsked) {
  // One male and two female giraffes share the list with two male elephants, so a count that
  // ignored the species test would give three males.
  for (const char sex : {'M', 'F', 'F'}) add_unit<UnitGiraffe>(3, 3, ZOO_LIST_ANIMALS)->sex_letter = sex;
  for (const char sex : {'M', 'M'}) add_unit<UnitElephant>(5, 5, ZOO_LIST_ANIMALS)->sex_letter = sex;
  const SexCount giraffes = count_by_sex([](Unit& u) { return u.as_giraffe() != nullptr; });
  const SexCount elephants = count_by_sex([](Unit& u) { return u.as_elephant() != nullptr; });
  EXPECT_EQ(giraffes.males, 1);
  EXPECT_EQ(giraffes.females, 2);
  EXPECT_EQ(elephants.males, 2);
  EXPECT_EQ(elephants.females, 0);
  // The predicate accepts every unit and the five animals are still in the list, so a result of 0
  // can only come from there being no zoo on view.
  zoo_view.zoo_id = 0;
  EXPECT_EQ(count_by_sex([](Unit&) { return true; }).males, 0) << "no zoo on view";
}

TEST_F(LessonKit, LocksClearEveryCornerOutsideTheRectangleAndUnlockSetsAllIncludingTheLastRowAndColumn) {
  // Locking must not set the bit inside the rectangle: a corner that was locked before stays
  // locked.
  zoo->corner(4, 4)->set_bit(CORNER_BUILDABLE, false);  // inside, already locked: left so
  // The rectangle is given as left, top, right, bottom with both ends included, so x 3 to 5 and y
  // 2 to 6 hold 15 corners, of which 14 stay buildable after the one locked above.
  lock_all_corners_but(3, 2, 5, 6);
  // Corners run one past the cells in each direction, so the loops include width and height
  // themselves; stopping at the last cell would miss the far row and column.
  for (int y = 0; y <= zoo->height; ++y)
    for (int x = 0; x <= zoo->width; ++x) {
      const bool inside = x >= 3 && x <= 5 && y >= 2 && y <= 6;
      ASSERT_EQ(zoo->corner(x, y)->has(CORNER_BUILDABLE), inside && !(x == 4 && y == 4)) << x << "," << y;
    }
  // The terrain type is read at the very last corner to show that unlocking leaves a corner's
  // other data alone.
  const std::uint8_t type = zoo->corner(12, 12)->terrain_type();
  unlock_all_corners();
  for (int y = 0; y <= zoo->height; ++y)
    for (int x = 0; x <= zoo->width; ++x) ASSERT_TRUE(zoo->corner(x, y)->has(CORNER_BUILDABLE)) << x << "," << y;
  EXPECT_EQ(zoo->corner(12, 12)->terrain_type(), type) << "only the bit changes";
}

TEST_F(LessonKit, BackToSelectModeLeavesAnyMode) {
  zoo_view.set_mode(ZOOVIEW_MODE_PLACE_ITEM, false);
  back_to_select_mode();
  EXPECT_EQ(zoo_view.mode, ZOOVIEW_MODE_SELECT);
  // The second call starts from select mode already and must leave it as it is.
  back_to_select_mode();
  EXPECT_EQ(zoo_view.mode, ZOOVIEW_MODE_SELECT);
}

}  // namespace
