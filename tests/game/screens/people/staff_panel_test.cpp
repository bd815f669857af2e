// The staff panel: the list view's lines (groups in kind order, hiring order
// within, headers, scrolling and clickable rows only inside the window, the
// gauges), the person view's page cycle per kind and its fix-ups, stepping
// with the following camera, the years of service, the member windows that
// exclude one another, dismissal with its undo, refusals and the director,
// the first-scenario locks, and the job description's bar.
#include "game/screens/people/staff_panel.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/app/app.h"
#include "engine/ui/popup_box.h"
#include "engine/ui/text_tables.h"
#include "game/data/human_res.h"
#include "game/flow/calendar.h"
#include "game/flow/firm.h"
#include "game/flow/game.h"
#include "game/people/unit_staff.h"
#include "game/screens/animal/rename_panel.h"
#include "game/screens/people/staff_info_panel.h"
#include "game/view/zoo_view.h"
#include "tests/game/screens/people/staff_panel_fixture.h"

namespace {

using StaffPanelTest = StaffPanelFixture;

TEST_F(StaffPanelTest, TheListGroupsByKindInHiringOrderUnderHeaders) {
  UnitStaff* vet1 = hire(PERSON_VETERINARIAN);
  UnitStaff* k1 = hire(PERSON_ZOO_KEEPER);
  hire(PERSON_ZOO_KEEPER);
  UnitStaff* vet2 = hire(PERSON_VETERINARIAN);
  UnitStaff* k3 = hire(PERSON_ZOO_KEEPER);
  open();
  EXPECT_EQ(staff_panel.groups[PERSON_ZOO_KEEPER].header_line, 0);
  EXPECT_EQ(staff_panel.groups[PERSON_VETERINARIAN].header_line, 4);
  EXPECT_EQ(staff_panel.total_lines(), 7);
  EXPECT_EQ(staff_panel.list_bar.maximum, 0) << "7 lines fit in 21";
  EXPECT_EQ(staff_panel.list_row(PERSON_ZOO_KEEPER, 1)->member_id, k1->id);
  EXPECT_EQ(staff_panel.list_row(PERSON_ZOO_KEEPER, 3)->member_id, k3->id);
  EXPECT_EQ(staff_panel.list_row(PERSON_VETERINARIAN, 1)->member_id, vet1->id);
  EXPECT_EQ(staff_panel.list_row(PERSON_VETERINARIAN, 2)->member_id, vet2->id);
  EXPECT_EQ(staff_panel.list_row(PERSON_VETERINARIAN, 3), nullptr);
  // A row's list_pos counts people from 0 and leaves the headers out: the three keepers take 0 to
  // 2, the vets 3 and 4. The panel's own list_pos, checked in later tests, counts from 1.
  EXPECT_EQ(staff_panel.list_row(PERSON_VETERINARIAN, 2)->list_pos, 4);
  // Stripes start afresh in each group.
  EXPECT_STREQ(staff_panel.list_row(PERSON_ZOO_KEEPER, 2)->button.pictures[Button::UP].picture_name, "SlistLi");
  // The first vet is the fourth person listed; stripes carried on from the keepers would make this
  // row light.
  EXPECT_STREQ(staff_panel.list_row(PERSON_VETERINARIAN, 1)->button.pictures[Button::UP].picture_name, "SlistDa");
  // Rows stand on their lines: the vets' first on line 5.
  EXPECT_EQ(staff_panel.list_row(PERSON_VETERINARIAN, 1)->button.y1, StaffPanel::Y + 84 + 20 * 5);

  // A new hire is listed at once, last of its group.
  UnitStaff* k4 = hire(PERSON_ZOO_KEEPER);
  // Neither a draw nor a tick runs after this hire, so adding the member to the zoo must itself
  // bring the list up to date.
  EXPECT_EQ(staff_panel.list_row(PERSON_ZOO_KEEPER, 4)->member_id, k4->id);
  EXPECT_EQ(staff_panel.groups[PERSON_VETERINARIAN].header_line, 5);
}

TEST_F(StaffPanelTest, WithoutKeepersTheFirstGroupShownHasItsHeaderOnTheFirstLine) {
  hire(PERSON_MAINTENANCE);
  hire(PERSON_CURATOR);
  open();
  EXPECT_EQ(staff_panel.groups[PERSON_ZOO_KEEPER].header_line, -1);
  EXPECT_EQ(staff_panel.groups[PERSON_MAINTENANCE].header_line, 0);
  EXPECT_EQ(staff_panel.groups[PERSON_CURATOR].header_line, 2);
  EXPECT_EQ(staff_panel.total_lines(), 4);
}

TEST_F(StaffPanelTest, ScrolledOutRowsAreNeitherDrawnNorClickable) {
  for (int i = 0; i < 24; ++i) hire(PERSON_GROUNDS_KEEPER);
  open();
  ASSERT_EQ(staff_panel.total_lines(), 25);
  EXPECT_EQ(staff_panel.list_bar.maximum, 25 - 21 + 1);
  staff_panel.list_bar.set_value(2);
  draw();
  // Line 1 (the first row) is above the window now, line 22 inside, line 23 below.
  const StaffListRow& above = *staff_panel.list_row(PERSON_GROUNDS_KEEPER, 1);
  const StaffListRow& inside = *staff_panel.list_row(PERSON_GROUNDS_KEEPER, 3);
  const StaffListRow& below = *staff_panel.list_row(PERSON_GROUNDS_KEEPER, 23);
  EXPECT_FALSE(above.button.enabled);
  EXPECT_TRUE(inside.button.enabled);
  EXPECT_EQ(inside.button.y1, StaffPanel::Y + 84 + 20 * (3 - 2));
  EXPECT_FALSE(below.button.enabled);
  // A click where a hidden row lies does nothing; a visible row opens its person.
  StaffListRow& clicked = *staff_panel.list_row(PERSON_GROUNDS_KEEPER, 3);
  // The fixture's draw() marks only the panel's own buttons as drawn, so a list row has to be
  // marked here before it can take the mouse.
  clicked.button.drawn = 1;
  click(clicked.button);
  EXPECT_EQ(staff_panel.view, StaffPanel::PERSON_VIEW);
  EXPECT_EQ(staff_panel.shown_id, clicked.member_id);
  EXPECT_EQ(staff_panel.list_pos, 3);
}

TEST_F(StaffPanelTest, TheGaugesCutTenPixelsOverTheWholeRange) {
  // The cut is the part of a ten-pixel gauge left empty: none at 100, all ten at 0. Values outside
  // 0 to 100 are held to those ends, and 55, which would leave 4.5 pixels empty, gives 4.
  const struct {
    float value;
    std::int32_t cut;
  } cases[] = {{100.0f, 0}, {0.0f, 10}, {150.0f, 0}, {55.0f, 4}, {-20.0f, 10}};
  for (const auto& c : cases) EXPECT_EQ(StaffPanel::gauge_cut(c.value), c.cut) << c.value;
}

TEST_F(StaffPanelTest, ThePageButtonCyclesThePagesOfEachKind) {
  const struct {
    std::int16_t kind;
    std::vector<std::int16_t> pages;
  } cases[] = {{PERSON_ZOO_KEEPER, {0, 1, 3, 4, 0}},    {PERSON_VETERINARIAN, {0, 1, 2, 0}},
               {PERSON_TOUR_GUIDE, {0, 1, 0}},          {PERSON_GROUNDS_KEEPER, {0, 1, 3, 0}},
               {PERSON_MAINTENANCE, {0, 1, 3, 0}},      {PERSON_PLAYER, {0, 3, 4, 0}}};
  for (const auto& c : cases) {
    UnitStaff* person = hire(c.kind);
    ASSERT_NE(person, nullptr) << c.kind;
    // The cycle is recorded from the page first shown until page 0 comes round again, after four
    // clicks at most. The closing 0 therefore shows that the cycle is complete; a zoo keeper's
    // four pages need all four clicks.
    EXPECT_EQ(pages_cycled(*person), c.pages) << c.kind;
  }
}

TEST_F(StaffPanelTest, AManagerSteppedToOnTheExhibitPageFallsBackToTheFirstPage) {
  UnitStaff* keeper = hire(PERSON_ZOO_KEEPER);
  hire(PERSON_CURATOR);
  open_person(*keeper);
  // The page is set directly, as a keeper may have it open; stepping on to the curator then
  // carries over a page that a curator does not have.
  staff_panel.page = StaffPanel::EXHIBITS;
  // The click runs the fixture's tick(), and the process() in it puts the page right before the
  // checks below.
  click(staff_panel.next_button);
  EXPECT_EQ(staff_panel.list_pos, 2);
  EXPECT_EQ(staff_panel.page, StaffPanel::SKILLS) << "fixed on the next tick";
}

TEST_F(StaffPanelTest, StepsAreOnlyOfferedWithTwoAndWrapBothWaysMovingTheFollowingCamera) {
  UnitStaff* first = hire(PERSON_ZOO_KEEPER);
  open_person(*first);
  EXPECT_FALSE(staff_panel.previous_button.enabled);
  EXPECT_FALSE(staff_panel.next_button.enabled);
  UnitStaff* second = hire(PERSON_VETERINARIAN);
  // The step buttons are judged anew on the tick, so the second hire counts without the person
  // being opened again.
  tick();
  EXPECT_TRUE(staff_panel.previous_button.enabled);
  EXPECT_TRUE(staff_panel.next_button.enabled);

  click(staff_panel.follow_button);
  EXPECT_EQ(zoo_view.followed_unit, static_cast<std::uint32_t>(first->id));
  // The keeper is at position 1 and the vet at 2, by kind order. Going back from 1 must give 2,
  // and going on from 2 must give 1.
  click(staff_panel.previous_button);
  EXPECT_EQ(staff_panel.shown_id, second->id) << "back from the first wraps to the last";
  EXPECT_EQ(zoo_view.followed_unit, static_cast<std::uint32_t>(second->id)) << "the camera follows the new person";
  click(staff_panel.next_button);
  EXPECT_EQ(staff_panel.shown_id, first->id) << "on from the last wraps to the first";
  EXPECT_EQ(staff_panel.list_pos, 1);
}

TEST_F(StaffPanelTest, YearsOfServiceAreWholeYears) {
  // The later day comes first and a year is 365 days: 400 days give 1 year, 364 give 0, and 730
  // give exactly 2.
  EXPECT_EQ(StaffPanel::years_of_service(1000, 600), 1);
  EXPECT_EQ(StaffPanel::years_of_service(1000, 636), 0);
  EXPECT_EQ(StaffPanel::years_of_service(1000, 270), 2);
}

TEST_F(StaffPanelTest, OnlyTheDirectorCanBeRenamedAndHasNoJobDescription) {
  UnitStaff* keeper = hire(PERSON_ZOO_KEEPER);
  UnitStaff* director = hire(PERSON_PLAYER);
  // The fixture sets scenario 0, so the first scenario's locks play no part here and the buttons
  // depend on the person shown alone.
  open_person(*keeper);
  EXPECT_FALSE(staff_panel.rename_button.enabled);
  EXPECT_TRUE(staff_panel.info_button.enabled);
  open_person(*director);
  EXPECT_TRUE(staff_panel.rename_button.enabled);
  EXPECT_FALSE(staff_panel.info_button.enabled);
  EXPECT_STREQ(staff_panel.info_button.disabled_tooltip_topic, "SInfoD2");
}

TEST_F(StaffPanelTest, ConsultantJobDescriptionAndRenameExcludeOneAnother) {
  UnitStaff* director = hire(PERSON_PLAYER);
  UnitStaff* keeper = hire(PERSON_ZOO_KEEPER);
  ASSERT_EQ(rename_panel.init(), 1);
  open_person(*keeper);
  // Enabling the button by hand keeps this test to the windows' exclusion, whatever else decides
  // whether consulting is offered.
  staff_panel.consult_button.enable();
  click(staff_panel.consult_button);
  EXPECT_TRUE(staff_panel.consult_window.is_open());
  click(staff_panel.info_button);
  EXPECT_TRUE(staff_info_panel.is_open());
  EXPECT_EQ(staff_info_panel.shown_kind, PERSON_ZOO_KEEPER);
  EXPECT_FALSE(staff_panel.consult_window.is_open());
  staff_panel.consult_button.enable();
  click(staff_panel.consult_button);
  EXPECT_TRUE(staff_panel.consult_window.is_open());
  EXPECT_FALSE(staff_info_panel.is_open());

  open_person(*director);
  // The rename button is not among those the fixture's draw() marks as drawn, so the click needs
  // this.
  staff_panel.rename_button.drawn = 1;
  click(staff_panel.rename_button);
  EXPECT_TRUE(rename_panel.is_open());
  EXPECT_FALSE(staff_panel.consult_window.is_open());
  EXPECT_FALSE(staff_info_panel.is_open());
  // The fixture neither sets up nor releases the rename panel, so the test that called init() has
  // to close and release it.
  rename_panel.hide();
  rename_panel.deinit();
}

TEST_F(StaffPanelTest, ADismissalConfirmedFiresThePersonWithAnUndoAndShowsTheList) {
  UnitStaff* keeper = hire(PERSON_ZOO_KEEPER);
  // The id is kept because the person is looked up after the dismissal, when the pointer may no
  // longer be used.
  const std::int16_t id = keeper->id;
  hire(PERSON_VETERINARIAN);
  open_person(*keeper);
  click(staff_panel.dismiss_button);
  ASSERT_TRUE(popup_box.is_open());
  EXPECT_NE(popup_box.message.find("Zoo Keeper"), std::string::npos) << popup_box.message;
  // Only OK dismisses. ENTER counts as a refusal too, and after all three refusals the same keeper
  // must still be the one that OK dismisses.
  for (std::uint8_t refused : {PopupBox::CANCEL, PopupBox::ESCAPE, PopupBox::ENTER}) {
    StaffPanel::confirm_dismissal(refused);
    EXPECT_EQ(zoo->staff_count(), 2) << int(refused);
  }
  StaffPanel::confirm_dismissal(PopupBox::OK);
  EXPECT_EQ(zoo->staff_count(), 1);
  EXPECT_EQ(unit_array.get(id), nullptr);
  EXPECT_EQ(staff_panel.view, StaffPanel::LIST_VIEW);
  EXPECT_EQ(staff_panel.listed_rows(), 1);
  ASSERT_NE(zoo_view.last_action_undo, nullptr);
  EXPECT_EQ(zoo_view.last_action_undo->tag, 7);
  zoo_view.undo_last_action();
  EXPECT_EQ(zoo->staff_count(), 2) << "the undo brings the person back";
}

TEST_F(StaffPanelTest, TheDirectorIsNotDismissedAndARefusalChangesNothing) {
  UnitStaff* director = hire(PERSON_PLAYER);
  open_person(*director);
  click(staff_panel.dismiss_button);
  ASSERT_TRUE(popup_box.is_open());
  EXPECT_EQ(popup_box.message, t_basic.text_50());
  // Without an answer callback the box is a plain message, so no answer to it can lead to a
  // dismissal.
  EXPECT_EQ(popup_box.answer_callback, nullptr);
  EXPECT_EQ(zoo->staff_count(), 1);
}

TEST_F(StaffPanelTest, TheFirstScenarioLocksTheButtonsInBothViews) {
  UnitStaff* keeper = hire(PERSON_ZOO_KEEPER);
  // TearDown() puts the saved scenario number back, so the locks do not reach other tests.
  game.scenario_number = 1;
  const struct {
    // Member pointers let one table serve both views of the same panel. Three of the buttons share
    // a tooltip topic.
    Button StaffPanel::*button;
    const char* tooltip;
  } locks[] = {{&StaffPanel::rename_button, "Staf1S1D"},     {&StaffPanel::consult_button, "Staf2S1D"},
               {&StaffPanel::close_view_button, "Staf3S1D"}, {&StaffPanel::follow_button, "Staf4S1D"},
               {&StaffPanel::dismiss_button, "Staf4S1D"},    {&StaffPanel::info_button, "Staf4S1D"}};
  // open() draws without a tick, so the locks and their tooltips must be in place from show() and
  // draw() alone.
  open();
  for (const auto& lock : locks) {
    // In the list view these buttons are off in any scenario, so there the tooltip is what tells
    // the lock. In the keeper's view the job description button would otherwise be enabled.
    EXPECT_FALSE((staff_panel.*lock.button).enabled) << lock.tooltip;
    EXPECT_STREQ((staff_panel.*lock.button).disabled_tooltip_topic, lock.tooltip);
  }
  open_person(*keeper);
  for (const auto& lock : locks) {
    EXPECT_FALSE((staff_panel.*lock.button).enabled) << lock.tooltip;
    EXPECT_STREQ((staff_panel.*lock.button).disabled_tooltip_topic, lock.tooltip);
  }
}

TEST_F(StaffPanelTest, TheListViewDisablesThePersonsButtonsButNotClose) {
  hire(PERSON_ZOO_KEEPER);
  open();
  // open() only shows and draws; this tick runs process() once in the list view before the buttons
  // are checked.
  tick();
  for (Button* b : {&staff_panel.list_button, &staff_panel.consult_button, &staff_panel.rename_button,
                    &staff_panel.info_button, &staff_panel.dismiss_button, &staff_panel.close_view_button,
                    &staff_panel.follow_button})
    EXPECT_FALSE(b->enabled);
  for (const Button& b : staff_panel.page_buttons) EXPECT_FALSE(b.enabled);
  // close_button stays usable in the list view, unlike close_view_button, which is disabled with
  // the person's other buttons.
  EXPECT_TRUE(staff_panel.close_button.enabled);
}

TEST_F(StaffPanelTest, TheZooTakesThePanelBackToTheListWhenTheShownPersonGoes) {
  UnitStaff* keeper = hire(PERSON_ZOO_KEEPER);
  hire(PERSON_VETERINARIAN);
  open_person(*keeper);
  // No tick follows the removal, so the switch to the list has to happen within remove_unit(),
  // before anything could use the removed person again.
  zoo->remove_unit(*keeper, true, false);
  EXPECT_EQ(staff_panel.view, StaffPanel::LIST_VIEW);
  EXPECT_EQ(staff_panel.listed_rows(), 1);
}

TEST_F(StaffPanelTest, OpeningFromTheMenuShowsTheListEvenAfterAPerson) {
  UnitStaff* keeper = hire(PERSON_ZOO_KEEPER);
  open_person(*keeper);
  // Hiding happens with the person view still up; it is the show() in open() that must bring back
  // the list.
  staff_panel.hide();
  open();
  EXPECT_EQ(staff_panel.view, StaffPanel::LIST_VIEW);
  EXPECT_EQ(staff_panel.page, StaffPanel::SKILLS);
}

TEST_F(StaffPanelTest, TheJobDescriptionScrollsOnlyPastThirteenLinesAndStandsAtTheTop) {
  const struct {
    std::int32_t lines, maximum;
  } cases[] = {{5, 0}, {13, 0}, {14, 2}, {20, 8}};
  // Up to 13 lines the bar has nothing to scroll. Beyond that the maximum is lines - 13 + 1, the
  // same extra line as in the staff list: 14 gives 2 and 20 gives 8.
  for (const auto& c : cases) EXPECT_EQ(StaffInfoPanel::description_bar_maximum(c.lines), c.maximum) << c.lines;
  staff_info_panel.show_kind(PERSON_VETERINARIAN);
  EXPECT_EQ(staff_info_panel.y1, 31);
  EXPECT_EQ(staff_info_panel.shown_kind, PERSON_VETERINARIAN);
}

}  // namespace
