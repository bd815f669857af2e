// The career screens driven as the player drives them, on the kit's small
// zoo with a career part-way through: the career panel's pages only from
// scenario 6, one page open at a time, the career bar; the cash page's
// steps, limits and transfer; the animals page's type cycle, type menu,
// stripes and placing; the awards page's class cycle, menu and one row per
// win; and the new career's points, pips, skill description and shadow level.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>
#include <initializer_list>

#include "engine/app/config.h"
#include "engine/render/screen_layout.h"
#include "engine/ui/text_tables.h"
#include "engine/ui/interface_layouts.h"
#include "game/flow/game.h"
#include "game/flow/group.h"
#include "game/flow/group_array.h"
#include "game/flow/monthly_series.h"
#include "game/screens/scenario_panel.h"
#include "game/screens/setup/career_panel.h"
#include "game/screens/setup/character_creation_panel.h"
#include "tests/game/screens/animal/catalogue_fixture.h"
#include "tests/support/career_profile_fixture.h"
#include "tests/support/small_zoo_view_fixture.h"

namespace {

// Setup loads these layouts and teardown frees them from the same table, so a layout added here is
// handled at both ends. Each pair joins a global layout object to the kit name it loads under.
const std::initializer_list<std::pair<InterfaceLayout*, const char*>> CAREER_LAYOUTS = {
    {&layout_careerin, "careerin"}, {&layout_cpanelin, "cpanelin"}, {&layout_createin, "createin"},
    {&layout_awardres, "awardres"}, {&layout_common, "commonin"}};

// Shared ground for the tests of the career panel and its pages. Input is scripted, and the panels
// under test are globals, so whatever a test changes in them has to be put back in TearDown or the
// next test inherits it.
class CareerScreensTest : public SmallZooViewTest {
 protected:
  void SetUp() override {
    SmallZooViewTest::SetUp();
    // An ASSERT in the base SetUp returns from that function alone, so without this check the
    // setup would carry on over a half-built zoo.
    if (HasFatalFailure()) return;
    // Saved before open_career overwrites the scenario number and set_display_mode(1) changes the
    // layout; TearDown writes both back.
    saved_scenario = game.scenario_number;
    saved_layout = screen_layout;
    set_display_mode(1);
    scripted::reset();
    for (const auto& [layout, name] : CAREER_LAYOUTS) load_kit_layout(*layout, name);
    career_panel.deinit();  // a start-up elsewhere may have begun it
    // The layouts are already loaded when the panel is initialised; a failed init stops the setup
    // here.
    ASSERT_EQ(career_panel.init(), 1);
    animals = fill_career_fixture();
  }
  // Undoes SetUp roughly backwards: the panel is hidden and shut down before its layouts are
  // freed, and the zoo of the base class goes last.
  void TearDown() override {
    career_panel.hide();
    career_panel.deinit();
    // One test sets this flag by hand without showing the scenario panel, so it is cleared by hand
    // too. The cast brings the inverted mask, an int after promotion, back to the width of the
    // flags.
    scenario_panel.flags &= static_cast<std::uint8_t>(~Panel::OPEN);
    for (const auto& [layout, name] : CAREER_LAYOUTS) layout->free();
    clear_career_fixture();
    game.scenario_number = saved_scenario;
    screen_layout = saved_layout;
    scripted::reset();
    SmallZooViewTest::TearDown();
  }
  // The scenario number goes in before show() and the first frame, since the page buttons are
  // enabled or disabled by it.
  void open_career(std::int16_t scenario) {
    game.scenario_number = scenario;
    career_panel.show();
    draw();
  }
  // A frame: no slides, every panel drawn, every enabled button ready.
  void draw() {
    CareerPanel& c = career_panel;
    for (Panel* p : std::initializer_list<Panel*>{&c, &c.cash_page, &c.animal_page, &c.award_page}) p->slide_state = 0;
    c.draw();
    // Marked by hand so that a click can follow at once. Disabled buttons are marked too, which
    // leaves the enabled flag as the thing that tells them apart.
    for (Button* b : {&c.close_button, &c.cash_button, &c.animals_button, &c.awards_button, &c.scenario_button,
                      &c.skills_switch, &c.status_switch, &c.cash_page.close_button, &c.cash_page.minus_button,
                      &c.cash_page.plus_button, &c.cash_page.transfer_button, &c.animal_page.close_button,
                      &c.animal_page.previous_type_button, &c.animal_page.next_type_button,
                      &c.animal_page.place_button, &c.award_page.close_button, &c.award_page.previous_class_button,
                      &c.award_page.next_class_button})
      b->drawn = 1;
    // List rows differ from the fixed buttons: a row counts as drawn only while it is enabled, so
    // spare rows stay unmarked.
    for (CareerPageList* list : {&c.animal_page.list, &c.award_page.list})
      for (Button& row : list->rows) row.drawn = row.enabled;
  }
  // A press and a release of the mouse button in the middle of the button.
  void click(const Button& b, int mouse_button = 1) {
    // The centre is worked out from the button's present corners, so the button must have been
    // laid out by an earlier draw.
    const int x = (b.x1 + b.x2) / 2, y = (b.y1 + b.y2) / 2;
    scripted::press(x, y, mouse_button);
    // Press and release are handled as two separate inputs with a frame after each, so a page
    // opened or closed by the click is already drawn when the test looks.
    career_panel.process_input(false);
    draw();
    scripted::release(x, y, mouse_button);
    career_panel.process_input(false);
    draw();
    scripted::idle();
  }
  // Clicks a bare point, for menus and names that have no Button. Unlike click() it draws no
  // frame, so a test can see the state the input left before the next draw rebuilds the lists.
  void press_at(std::int32_t x, std::int32_t y) {
    scripted::press(x, y);
    career_panel.process_input(false);
    scripted::release(x, y);
    career_panel.process_input(false);
    scripted::idle();
  }

  // Values from before the test, written back by TearDown.
  std::int16_t saved_scenario = 0;
  ScreenLayout saved_layout;
  CareerFixtureAnimals animals;
};

// ---- the career panel ----

TEST_F(CareerScreensTest, TheCashAnimalsAndAwardsPagesOpenOnlyFromScenarioSix) {
  // Scenarios 5 and 6 stand on either side of the limit; 0, 1 and 12 check that nothing changes
  // further out.
  const struct {
    std::int16_t scenario;
    bool pages;
  } CASES[] = {{0, false}, {1, false}, {5, false}, {6, true}, {12, true}};
  for (const auto& c : CASES) {
    open_career(c.scenario);
    // The same flag is expected of the three buttons together, while the scenario button below
    // stays enabled in each case.
    for (const Button* b : {&career_panel.cash_button, &career_panel.animals_button, &career_panel.awards_button})
      EXPECT_EQ(b->enabled != 0, c.pages) << "scenario " << c.scenario;
    EXPECT_TRUE(career_panel.scenario_button.enabled) << "scenario " << c.scenario;
    // Closed again so the next case goes through show() with its own scenario number.
    career_panel.hide();
  }
}

TEST_F(CareerScreensTest, OnePageIsOpenAtATimeAndItsButtonClosesOnlyIt) {
  open_career(6);
  click(career_panel.cash_button);
  EXPECT_TRUE(career_panel.cash_page.is_open());
  EXPECT_TRUE(career_panel.cash_button.pressed);
  // Opening a second page must close the first and also release its button, or two buttons would
  // look pressed.
  click(career_panel.animals_button);
  EXPECT_TRUE(career_panel.animal_page.is_open());
  EXPECT_FALSE(career_panel.cash_page.is_open());
  EXPECT_FALSE(career_panel.cash_button.pressed);
  // A second click on the button of the open page closes that page and opens no other; the career
  // panel itself stays.
  click(career_panel.animals_button);
  for (const Panel* page : std::initializer_list<const Panel*>{&career_panel.cash_page, &career_panel.animal_page,
                                                                &career_panel.award_page})
    EXPECT_FALSE(page->is_open());
  EXPECT_TRUE(career_panel.is_open());
  // Opened just so that hide() has a page to close and a pressed button to release.
  click(career_panel.awards_button);
  career_panel.hide();
  EXPECT_FALSE(career_panel.award_page.is_open()) << "the panel closes its pages";
  EXPECT_FALSE(career_panel.awards_button.pressed);
}

// The width is the percentage of 70 pixels, held between 0 and 70: 50 gives 35, while 250 is cut
// to 70 and -5 raised to 0.
TEST_F(CareerScreensTest, TheCareerBarIsSeventyPixelsAtAHundredPercent) {
  EXPECT_EQ(CareerPanel::career_bar_width(100.0f), 70);
  EXPECT_EQ(CareerPanel::career_bar_width(50.0f), 35);
  EXPECT_EQ(CareerPanel::career_bar_width(250.0f), 70);
  EXPECT_EQ(CareerPanel::career_bar_width(-5.0f), 0);
}

TEST_F(CareerScreensTest, APortraitDoubleClickWithoutAPlayerCharacterDoesNothing) {
  // The case needs a zoo without a player character, so it is skipped rather than failed when the
  // fixture has one.
  if (zoo->player_character()) GTEST_SKIP() << "the small zoo has a player character";
  open_career(6);
  const std::int32_t x = career_panel.x1 + 100, y = career_panel.y1 + 100;
  scripted::press(x, y, 1, 2);
  // The panel still reports the input as handled, though there is no character to go to.
  EXPECT_EQ(career_panel.process_input(false), 1);
  EXPECT_EQ(CareerPanel::find_player_character(), nullptr);
}

// ---- the cash page ----

TEST_F(CareerScreensTest, PlusStepsByFiveThousandUpToTheCareerCashAndMinusNeverGoesBelowNothing) {
  open_career(6);
  click(career_panel.cash_button);
  CareerCashPanel& cash = career_panel.cash_page;
  ASSERT_TRUE(cash.is_open());
  // The fixture's career cash is 12000, so the third step, which would reach 15000, stops at
  // 12000.
  for (float expected : {5000.0f, 10000.0f, 12000.0f}) {
    click(cash.plus_button);
    EXPECT_FLOAT_EQ(cash.transfer_amount, expected);
  }
  // Written directly so that the right click starts from nothing and has to reach the full amount
  // in a single click.
  cash.transfer_amount = 0.0f;
  click(cash.plus_button, 2);
  EXPECT_FLOAT_EQ(cash.transfer_amount, 12000.0f) << "a right click: all the career cash";
  // Less than one step: 3000 less 5000 would be -2000, and the amount stops at 0 instead.
  cash.transfer_amount = 3000.0f;
  click(cash.minus_button);
  EXPECT_FLOAT_EQ(cash.transfer_amount, 0.0f);
  // Two steps' worth, so reaching 0 in one click shows that the right button clears the amount and
  // does not just step down to 5000.
  cash.transfer_amount = 10000.0f;
  click(cash.minus_button, 2);
  EXPECT_FLOAT_EQ(cash.transfer_amount, 0.0f);
}

TEST_F(CareerScreensTest, ATransferMovesTheAmountIntoTheCompanyCutToTheCareerCashNow) {
  Group* company = group_array.get(1);
  ASSERT_NE(company, nullptr);
  open_career(6);
  click(career_panel.cash_button);
  CareerCashPanel& cash = career_panel.cash_page;
  cash.transfer_amount = 5000.0f;
  // Read just before the click, so the test measures the change and does not depend on the
  // company's opening balance.
  float before = company->balance(ACCOUNT_CASH);
  click(cash.transfer_button);
  EXPECT_NEAR(company->balance(ACCOUNT_CASH), before + 5000.0f, 0.01);
  // 12000 less the 5000 moved. The amount to transfer also returns to 0, so a second click would
  // not repeat it.
  EXPECT_FLOAT_EQ(player_profile.money, 7000.0f);
  EXPECT_FLOAT_EQ(cash.transfer_amount, 0.0f);
  // The amount outlives the page while the career cash falls.
  cash.transfer_amount = 10000.0f;
  // The amount asked for is 10000 but 7000 is left, so the company gains 7000 and the career cash
  // ends at exactly 0.
  before = company->balance(ACCOUNT_CASH);
  click(cash.transfer_button);
  EXPECT_NEAR(company->balance(ACCOUNT_CASH), before + 7000.0f, 0.01);
  EXPECT_FLOAT_EQ(player_profile.money, 0.0f) << "never below nothing";
}

// ---- the animals page ----

TEST_F(CareerScreensTest, AnEmptyProfileLeavesTheTypeButtonsAndPlaceDisabled) {
  // Emptied before the page opens, so its type and record lists are built from nothing.
  animal_profile.clear();
  open_career(6);
  click(career_panel.animals_button);
  CareerAnimalPanel& page = career_panel.animal_page;
  ASSERT_TRUE(page.is_open());
  EXPECT_FALSE(page.previous_type_button.enabled);
  EXPECT_FALSE(page.next_type_button.enabled);
  EXPECT_FALSE(page.place_button.enabled);
  // Record number 0 stands for no choice, as the other tests of this page also rely on.
  EXPECT_EQ(page.selected_record, 0);
  for (const Button& row : page.list.rows) EXPECT_FALSE(row.enabled);
  press_at(page.x1 + 100, page.y1 + 60);  // the type name: a menu with nothing to show
  EXPECT_EQ(page.draw_type_menu(), 0);
}

TEST_F(CareerScreensTest, TheTypesCycleThroughAllAndBackBothWays) {
  open_career(6);
  click(career_panel.animals_button);
  CareerAnimalPanel& page = career_panel.animal_page;
  // The expected cycles below are written for exactly two types, so a change to the fixture's
  // animals should stop here first.
  ASSERT_EQ(page.type_list.size(), 2u);
  const std::int16_t a = page.type_list[0], b = page.type_list[1];
  // Filter 0 means all types and is one stop in the cycle: from 0 the clicks give a, b, 0 and a
  // again. The zero is spelled as an int16 because a braced list in a range-for needs one element
  // type.
  for (std::int16_t expected : {a, b, std::int16_t{0}, a}) {
    click(page.next_type_button);
    EXPECT_EQ(page.type_filter, expected);
  }
  // Back to all types, so the first step backwards must wrap to the last type, b.
  page.type_filter = 0;
  for (std::int16_t expected : {b, a, std::int16_t{0}}) {
    click(page.previous_type_button);
    EXPECT_EQ(page.type_filter, expected);
  }
}

TEST_F(CareerScreensTest, TheTypeMenuLeavesOutTheShownTypeAndOnlyAChosenTypeClearsTheChoice) {
  open_career(6);
  click(career_panel.animals_button);
  CareerAnimalPanel& page = career_panel.animal_page;
  const std::vector<std::int16_t> all = CareerFilterMenu::entries(page.type_list, 0);
  EXPECT_EQ(all, page.type_list) << "all types shown: only the types";
  // With one type shown, the menu offers 0 for all types first and then the other type; the shown
  // one is left out.
  const std::vector<std::int16_t> first = CareerFilterMenu::entries(page.type_list, page.type_list[0]);
  EXPECT_EQ(first, (std::vector<std::int16_t>{0, page.type_list[1]}));
  // Choosing the second entry of the all-types menu: that type, nothing chosen.
  ASSERT_NE(page.selected_record, 0);
  // The menu starts 72 pixels below the top of the page and its entries are 20 high, so 72 + 20 +
  // 5 falls five pixels into the second entry.
  const std::int32_t entry_x = page.x1 + 100, entry_y = page.y1 + 72 + 20 + 5;
  press_at(page.x1 + 100, page.y1 + 60);
  ASSERT_TRUE(page.type_menu.open);
  press_at(entry_x, entry_y);
  EXPECT_EQ(page.type_filter, page.type_list[1]);
  // Seen before any frame is drawn: the press clears the choice, and the draw that follows picks a
  // record again.
  EXPECT_EQ(page.selected_record, 0);
  EXPECT_FALSE(page.type_menu.open);
  draw();
  // The all-types entry (first now) keeps the choice until the list is rebuilt.
  ASSERT_NE(page.selected_record, 0);
  // Kept to compare with after the switch to all types, which changes the filter and leaves the
  // chosen record alone.
  const std::int16_t chosen = page.selected_record;
  press_at(page.x1 + 100, page.y1 + 60);
  press_at(entry_x, page.y1 + 72 + 5);
  EXPECT_EQ(page.type_filter, 0);
  EXPECT_EQ(page.selected_record, chosen);
}

TEST_F(CareerScreensTest, ARecordKeepsItsStripeWhileTheListScrolls) {
  CareerPageList& list = career_panel.animal_page.list;
  // The list is tested by itself, with twenty positions and no page opened.
  list.reset(20);
  for (int first : {1, 2, 3}) {
    // The scroll position is set on the bar, and lay_out then assigns the positions to the
    // buttons.
    list.bar.value = first;
    list.lay_out(0, 0, 20, 0);
    // One end button is spare at each scroll position: the top one when the first position is
    // even, the bottom one when it is odd. Shifting by a button this way is what lets a stripe
    // scroll with its record.
    const Button& spare = list.rows[first % 2 == 0 ? 0 : CareerPageList::BUTTONS - 1];
    EXPECT_FALSE(spare.enabled) << "first " << first;
    EXPECT_FALSE(list.rows[0].enabled && list.rows[CareerPageList::BUTTONS - 1].enabled);
    for (const Button& row : list.rows) {
      if (!row.enabled) continue;
      // The stripe follows the position in the list and not the button: even positions use ListLG
      // and odd ones ListDG.
      EXPECT_STREQ(row.pictures[Button::UP].picture_name, row.id % 2 == 0 ? "ListLG" : "ListDG")
          << "position " << row.id << " from " << first;
    }
  }
}

TEST_F(CareerScreensTest, APlacedRecordLeavesTheListAndTheFirstIsChosen) {
  open_career(6);
  click(career_panel.animals_button);
  CareerAnimalPanel& page = career_panel.animal_page;
  ASSERT_EQ(page.record_list.size(), 3u);
  // Opening the page has already chosen the first record, so Place can be clicked without choosing
  // a row.
  ASSERT_EQ(page.selected_record, page.record_list[0]);
  // Placing hands the record's model to the place-animal mode and closes the page.
  click(page.place_button);
  EXPECT_EQ(zoo_view.mode, ZOOVIEW_MODE_PLACE_ANIMAL);
  EXPECT_EQ(zoo_view.animal_from_profile, 1);
  EXPECT_EQ(zoo_view.animal_model, animal_profile.get(page.selected_record)->model);
  EXPECT_FALSE(page.is_open());
  // The mode took the record away; the page opens again on the others.
  animal_profile.remove(page.selected_record);
  // Showing and drawing the page again rebuilds the list, 3 records less 1, and moves the choice
  // off the removed record.
  page.show();
  draw();
  EXPECT_EQ(page.record_list.size(), 2u);
  EXPECT_EQ(page.selected_record, page.record_list[0]);
}

TEST_F(CareerScreensTest, PlacingFromTheScenarioScreenPutsTheAnimalStraightIntoTheZoo) {
  open_career(6);
  click(career_panel.animals_button);
  CareerAnimalPanel& page = career_panel.animal_page;
  // Set after the animals page is open and without showing the scenario panel: the flag alone
  // sends Place down the direct route.
  scenario_panel.flags |= Panel::OPEN;
  const std::int32_t before = zoo->animal_count();
  const float assets = group_array.get(zoo->group()->id())->balance(ACCOUNT_ASSETS);
  click(page.place_button);
  EXPECT_EQ(zoo->animal_count(), before + 1);
  // Here the record leaves the profile as part of the click, 3 down to 2, with no placing mode in
  // between.
  EXPECT_EQ(animal_profile.count(), 2);
  EXPECT_GT(zoo->group()->balance(ACCOUNT_ASSETS), assets);
  // The view stays in select mode, unlike placing from the game, which hands over to the
  // place-animal mode.
  EXPECT_EQ(zoo_view.mode, ZOOVIEW_MODE_SELECT);
}

// ---- the awards page ----

TEST_F(CareerScreensTest, TheClassesCycleOverNinePositionsAndTheMenuMovesThePosition) {
  open_career(6);
  click(career_panel.awards_button);
  CareerAwardPanel& page = career_panel.award_page;
  // Position 0 is all classes and positions 1 to 8 are class_list[0] to class_list[7], so at least
  // eight classes are needed.
  ASSERT_GE(page.class_list.size(), 8u);
  // From position 0 a step back wraps to 8, which shows class_list[7]; the step forward then wraps
  // to 0 and clears the filter.
  click(page.previous_class_button);
  EXPECT_EQ(page.class_position, 8);
  EXPECT_EQ(page.class_filter, page.class_list[7]);
  click(page.next_class_button);
  EXPECT_EQ(page.class_position, 0);
  EXPECT_EQ(page.class_filter, 0);
  // The menu at all classes: the third class is its third entry.
  press_at(page.x1 + 250, page.y1 + 70);
  ASSERT_TRUE(page.class_menu.open);
  // The entries start at 82 and are 20 high, so 82 + 40 + 5 lies in the third one. With all
  // classes shown there is no all-classes entry in front, so that is class_list[2], position 3.
  press_at(page.x1 + 250, page.y1 + 82 + 40 + 5);
  EXPECT_EQ(page.class_filter, page.class_list[2]);
  EXPECT_EQ(page.class_position, 3);
  // The buttons must go on from the position the menu set, 3 to 4, and not from where they last
  // left it.
  click(page.next_class_button);
  EXPECT_EQ(page.class_position, 4);
}

TEST_F(CareerScreensTest, TwoWinsOfOneAwardGiveTwoRows) {
  open_career(6);
  click(career_panel.awards_button);
  CareerAwardPanel& page = career_panel.award_page;
  ASSERT_EQ(page.award_list.size(), 3u);
  // The list holds one entry per win, so award 1, won twice, appears twice among the three rows.
  EXPECT_EQ(std::count(page.award_list.begin(), page.award_list.end(), std::int16_t{1}), 2);
  // Positions count from 1, and 0, seen at the end of this test, means that no row is chosen.
  EXPECT_EQ(page.selected_position, 1);
  // Only the first award's class: its two wins.
  page.class_filter = static_cast<std::uint8_t>(award_res.award(1).award_class);
  // The filter was written directly, with no click to trigger the rebuild, so it is called here.
  page.rebuild_award_list();
  EXPECT_EQ(page.award_list, (std::vector<std::int16_t>{1, 1}));
  player_profile.rewards.clear();
  page.class_filter = 0;
  page.rebuild_award_list();
  EXPECT_EQ(page.selected_position, 0);
}

// ---- the new career's profile ----

class CharacterCreationTest : public CareerScreensTest {
 protected:
  void SetUp() override {
    CareerScreensTest::SetUp();
    if (HasFatalFailure()) return;
    saved_shadow = config.shadow_level;
    // A level below the best, so that both the raise to 3 on opening and the return to 1 on
    // closing can be seen.
    config.shadow_level = 1;
    load_text_tables();  // the default name
    panel().deinit();
    ASSERT_EQ(panel().init(), 1);
    // Reset before show() and the first frame, so the screen opens on a fresh profile and not on
    // the career of the base fixture.
    panel().reset_profile();
    panel().show();
    frame();
  }
  // The panel is hidden first because hiding writes a shadow level of its own; restoring the saved
  // one earlier would let hide() overwrite it.
  void TearDown() override {
    panel().hide();
    panel().deinit();
    config.shadow_level = saved_shadow;
    free_text_tables();
    CareerScreensTest::TearDown();
  }
  static CharacterCreationPanel& panel() { return character_creation_panel; }
  void frame() {
    panel().draw();
    for (Button* b : {&panel().male_button, &panel().female_button, &panel().info_close_button}) b->drawn = 1;
    for (auto& s : panel().skills) s.plus.drawn = s.minus.drawn = 1;
  }
  // The counterpart of click() for this panel, with a frame after both press and release so button
  // states are current for the next tap.
  void tap(const Button& b, int mouse_button = 1) {
    const int x = (b.x1 + b.x2) / 2, y = (b.y1 + b.y2) / 2;
    scripted::press(x, y, mouse_button);
    panel().process_input(false);
    frame();
    scripted::release(x, y, mouse_button);
    panel().process_input(false);
    frame();
    scripted::idle();
  }
  // A press held on pip j of skill r.
  void hold_pip(int r, int j) {
    // Pips are 24 pixels apart and skill rows 36, and the 10s move the point inside the pip. Pip 4
    // of skill 0 lies at 78 + 96 + 10 = 184 across and 176 down from the panel's corner.
    scripted::press(panel().x1 + 78 + 24 * j + 10, panel().y1 + 166 + 36 * r + 10);
    panel().process_input(false);
    // The release is scripted where the press was but not passed to the panel, so the press alone
    // must have set the skill.
    scripted::release(input.mouse_x, input.mouse_y);
    scripted::idle();
  }
  std::uint8_t saved_shadow = 0;
};

TEST_F(CharacterCreationTest, ANewCareerHasFivePointsToSpendAndEverySkillAtOne) {
  EXPECT_EQ(panel().skill_points, 5);
  for (int r = 0; r < CharacterCreationPanel::SHOWN_SKILLS; ++r) {
    EXPECT_EQ(panel().skills[r].points, 1);
    // One skill point is worth 20 in the profile, so five points make 100.
    EXPECT_FLOAT_EQ(player_profile.attributes[r], 20.0f);
    // A skill keeps at least one point, so at 1 there is nothing for minus to take.
    EXPECT_FALSE(panel().skills[r].minus.enabled);
    EXPECT_TRUE(panel().skills[r].plus.enabled);
  }
  EXPECT_EQ(player_profile.gender, 'M');
  EXPECT_TRUE(panel().male_button.pressed);
  EXPECT_EQ(config.shadow_level, 3) << "shadows at their best while the screen is open";
  panel().process_derived();
  EXPECT_FALSE(scenario_panel.tick_button.enabled) << "points are left";
}

TEST_F(CharacterCreationTest, RightClicksGiveAsManyPointsAsFitAndTakeAllButOneBack) {
  // Going from 1 to 2 costs one of the five points. The buttons are refreshed afterwards because
  // set_skill was called directly.
  panel().set_skill(0, 2);
  ASSERT_EQ(panel().skill_points, 4);
  panel().update_skill_buttons();
  // Skill 0 stands at 2 and has room for three more, so four free points become one.
  tap(panel().skills[0].plus, 2);
  EXPECT_EQ(panel().skills[0].points, 5);
  EXPECT_EQ(panel().skill_points, 1);
  EXPECT_FLOAT_EQ(player_profile.attributes[0], 100.0f);
  // Takes back four of the five points, 1 + 4 = 5 free again, and leaves the last one in the
  // skill.
  tap(panel().skills[0].minus, 2);
  EXPECT_EQ(panel().skills[0].points, 1);
  EXPECT_EQ(panel().skill_points, 5);
  EXPECT_FLOAT_EQ(player_profile.attributes[0], 20.0f);
}

TEST_F(CharacterCreationTest, APipSetsTheSkillAsFarAsThePointsAllow) {
  panel().set_skill(0, 4);
  panel().update_skill_buttons();
  // Pip 0 stands for one point, so the skill drops from 4 to 1 and the free points rise from 2 to
  // 5.
  hold_pip(0, 0);
  EXPECT_EQ(panel().skills[0].points, 1);
  EXPECT_EQ(panel().skill_points, 5) << "three points back";
  panel().set_skill(1, 4);
  ASSERT_EQ(panel().skill_points, 2);
  // Pip 4 asks for five points, which would cost four. Just two are free, so the skill stops at 3
  // and the profile gets 60.
  hold_pip(0, 4);
  EXPECT_EQ(panel().skills[0].points, 3);
  EXPECT_EQ(panel().skill_points, 0);
  EXPECT_FLOAT_EQ(player_profile.attributes[0], 60.0f);
  // Plus is disabled by the empty pool even for skills that are still below their limit.
  for (int r = 0; r < CharacterCreationPanel::SHOWN_SKILLS; ++r) EXPECT_FALSE(panel().skills[r].plus.enabled);
  panel().process_derived();
  EXPECT_TRUE(scenario_panel.tick_button.enabled) << "every point spent and a name";
  player_profile.set_name("");
  panel().process_derived();
  EXPECT_FALSE(scenario_panel.tick_button.enabled) << "no name";
}

TEST_F(CharacterCreationTest, WhileADescriptionIsOpenOnlyEscapeOrItsCloseButtonAct) {
  scripted::press(panel().x1 + 20, panel().y1 + 170);  // skill 0's icon
  panel().process_input(false);
  scripted::release(panel().x1 + 20, panel().y1 + 170);
  panel().process_input(false);
  // The open description is stored as the skill's index plus one, since 0 means that none is open.
  ASSERT_EQ(panel().open_skill_info, 1);
  tap(panel().female_button);
  EXPECT_EQ(player_profile.gender, 'M') << "the gender buttons wait";
  tap(panel().skills[1].plus);
  EXPECT_EQ(panel().skills[1].points, 1) << "the skills wait";
  scripted::key_press(27);
  // Escape is handled by the panel itself and closes just the description.
  EXPECT_EQ(panel().process_input(false), 1);
  scripted::key_release();
  EXPECT_EQ(panel().open_skill_info, 0);
  // The same tap that was ignored above now changes the gender, which shows that the description
  // was what blocked it.
  tap(panel().female_button);
  EXPECT_EQ(player_profile.gender, 'F');
}

TEST_F(CharacterCreationTest, ClosingGivesTheShadowLevelBack) {
  // Opening raised the level to 3, so the 1 expected here must have been remembered from before
  // the screen was shown.
  panel().hide();
  EXPECT_EQ(config.shadow_level, 1);
}

}  // namespace
