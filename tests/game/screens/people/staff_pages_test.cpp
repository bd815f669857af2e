// The staff panel's pages: the salary steps within the bounds of managers
// and workers (right clicks to the bound, a held button repeating, other
// pages ignoring the buttons), the research bar counting active projects
// only, the work orders each kind is offered and the apply button setting
// the person to work, and the exhibit page's assignments with the message
// about an exhibit no gate opens into, the keeper count and the rows
// rebuilt when the zoo removes an exhibit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/util.h"
#include "game/data/message_res.h"
#include "game/flow/tutorial_state.h"
#include "game/messages/message_hooks.h"
#include "game/objects/item_fence_door.h"
#include "game/people/human_tasks.h"
#include "game/screens/tutorial/tutorial_panel.h"
#include "game/units/unit_constants.h"
#include "tests/game/screens/people/staff_panel_fixture.h"
#include "tests/support/temp_root.h"

namespace {

// The messages posted to the firms, as "type text".
struct StaffPagesNews : MessageHooks {
  // With a single firm, the tests can expect exactly one entry in posted for each message sent.
  int firm_count() override { return 1; }
  // Keeps the type and the finished text and ignores the firm and the third argument. The size
  // after the push is returned, so the first message gets 1 and no post returns 0.
  std::int16_t firm_post_message(int, std::int16_t type, std::int32_t, const char* text) override {
    posted.push_back(std::to_string(type) + " " + text);
    return static_cast<std::int16_t>(posted.size());
  }
  // Grows for the whole test and is not cleared between clicks, so a test compares running totals.
  std::vector<std::string> posted;
};

// Fixture for the person view's pages. It fixes the salary bounds for every test, while messages
// are recorded only in a test that calls load_messages. The helpers write the drawn flags by hand,
// since a widget must count as drawn to take the mouse.
class StaffPagesTest : public StaffPanelFixture {
 public:
  void SetUp() override {
    StaffPanelFixture::SetUp();
    // unit_constants is global, so the whole struct is kept here and put back in TearDown;
    // otherwise the bounds below would leak into other tests.
    saved_constants = unit_constants;
    // Workers and managers differ at both ends, 500 to 1200 against 1000 to 2500, so a result at a
    // bound shows which pair was used.
    unit_constants.worker.wminsalc = 500.0f;
    unit_constants.worker.wmaxsalc = 1200.0f;
    unit_constants.manager.mminsalc = 1000.0f;
    unit_constants.manager.mmaxsalc = 2500.0f;
  }
  void TearDown() override {
    // The hooks may point at news, a member of this fixture, so they are detached before the
    // fixture is destroyed.
    set_message_hooks(nullptr);
    message_res.release();
    unit_constants = saved_constants;
    StaffPanelFixture::TearDown();
  }
  // The person view on a page, drawn once with the page's widgets taking the mouse.
  void show_page(UnitStaff& person, std::uint8_t page) {
    open_person(person);
    // The page is set directly instead of through its button, so the two pages with lists have
    // their rows rebuilt by hand before the first frame.
    staff_panel.page = page;
    if (page == StaffPanel::WORK) staff_panel.rebuild_work_options();
    if (page == StaffPanel::EXHIBITS) staff_panel.rebuild_exhibit_rows();
    frame();
  }
  // A tick, then the frame drawn.
  void frame() {
    tick();
    StaffPanel& p = staff_panel;
    // The flags are set after the tick, so they hold for the next input whatever the tick did to
    // them.
    for (Button* b : {&p.raise_button, &p.lower_button, &p.option_button, &p.apply_option_button})
      b->drawn = 1;
    p.research_bar.drawn = p.exhibit_bar.drawn = 1;
    // Order rows take the mouse only while the drop-down is open, so a click cannot land on a row
    // of a closed list.
    for (auto& row : p.option_rows) row->drawn = p.option_list_open;
    for (auto& row : p.exhibit_rows) row->assign_button.drawn = row->camera_button.drawn = 1;
  }
  void click(const Button& b, int mouse_button = 1) {
    // The middle is worked out once and b is not read again, so a click that rebuilds the rows may
    // destroy the button it was given.
    const int x = (b.x1 + b.x2) / 2, y = (b.y1 + b.y2) / 2;
    scripted::press(x, y, mouse_button);
    staff_panel.process_input(false);
    frame();
    scripted::release(x, y, mouse_button);
    staff_panel.process_input(false);
    frame();
  }
  // Message types 1 to 61, the last the keeper's without a gate.
  void load_messages() {
    std::string text =
        "CATEGORY:C:8,URGENCY:C:8,PERIOD:C:8,SPEAKER:C:8,KEY:C:16,TITLE:C:64,TEXT:C:254,FLAG:C:1,NOREPEAT:C:"
        "1,"
        "OPENONLY:C:1,THRESHA:N:6,THRESHB:N:6,EXPLAIN:C:254\n";
    // A message's type is its place in the table, counted from 1. Sixty filler rows therefore put
    // the row under test at type 61.
    for (int i = 1; i <= 60; ++i) text += "GLOBAL,NORMAL,SKIP,,M" + std::to_string(i) + ",T,t,Y,N,N,0,0,\n";
    // The first %s takes the keeper's name, the second the exhibit's.
    text += "STAFF,NORMAL,SKIP,,NOGATE,No way in,%s cannot get into %s.,Y,N,N,0,0,\n";
    TableImage table(text);
    message_res.load(table.table);
    set_message_hooks(&news);
  }
  Item* exhibit_at(int x, int y, std::uint16_t area) {
    // Area 0 means the exhibit lies outside every area; any other number ties it to the gates that
    // have that area on a side.
    zoo->cell(x, y)->set_area_id(area);
    return add(EXHIBIT_TYPE, x, y);
  }
  // Searches anew on each call, so tests need not hold a row across a click that may rebuild the
  // list. A miss records a failure and returns the first row so the test can go on, which needs at
  // least one row on the page.
  ExhibitRow& row_of(const Item& item) {
    for (auto& row : staff_panel.exhibit_rows)
      if (row->item_id == item.item_id) return *row;
    ADD_FAILURE() << "no row for item " << item.item_id;
    return *staff_panel.exhibit_rows.front();
  }

  UnitConstants saved_constants;
  StaffPagesNews news;
};

TEST_F(StaffPagesTest, TheSalaryStepsByTenWithinTheKindsBoundsAndARightClickGoesToTheBound) {
  // A left click moves ten and stops at the bound: 1195 + 10 would be 1205 and becomes 1200, and
  // 505 - 10 would be 495 and becomes 500. A right click (button 2) jumps to the bound, so 700
  // becomes 1200 or 500. Veterinarians and curators follow the managers' bounds.
  const struct {
    std::int16_t kind;
    float start;
    bool raise;
    int mouse_button;
    float expected;
  } cases[] = {
      {PERSON_ZOO_KEEPER, 1195.0f, true, 1, 1200.0f},    {PERSON_ZOO_KEEPER, 700.0f, true, 1, 710.0f},
      {PERSON_ZOO_KEEPER, 700.0f, true, 2, 1200.0f},     {PERSON_ZOO_KEEPER, 700.0f, false, 2, 500.0f},
      {PERSON_GROUNDS_KEEPER, 505.0f, false, 1, 500.0f}, {PERSON_VETERINARIAN, 2495.0f, true, 1, 2500.0f},
      {PERSON_CURATOR, 1500.0f, true, 2, 2500.0f},       {PERSON_CURATOR, 1500.0f, false, 2, 1000.0f},
      {PERSON_CURATOR, 1500.0f, false, 1, 1490.0f},
  };
  for (const auto& c : cases) {
    UnitStaff* person = hire(c.kind);
    ASSERT_NE(person, nullptr);
    person->salary = c.start;
    show_page(*person, StaffPanel::SALARY);
    click(c.raise ? staff_panel.raise_button : staff_panel.lower_button, c.mouse_button);
    EXPECT_FLOAT_EQ(person->salary, c.expected) << c.kind << " from " << c.start;
  }
}

TEST_F(StaffPagesTest, HoldingPlusRepeatsTheRaiseAndOtherPagesIgnoreTheButtons) {
  UnitStaff* keeper = hire(PERSON_ZOO_KEEPER);
  keeper->salary = 600.0f;
  show_page(*keeper, StaffPanel::SALARY);
  Button& plus = staff_panel.raise_button;
  scripted::press((plus.x1 + plus.x2) / 2, (plus.y1 + plus.y2) / 2);
  staff_panel.process_input(false);
  EXPECT_FLOAT_EQ(keeper->salary, 600.0f) << "a step comes with the release or the repeat";
  for (int repeat = 1; repeat <= 3; ++repeat) {
    // Moving the press time back stands in for waiting. It is done before every pass, so each of
    // the three calls sees a button held too long and adds one step: 610, 620, 630.
    plus.press_time = Util::time_ms() - Button::REPEAT_DELAY_MS - 1;  // held past the delay
    scripted::idle();
    staff_panel.process_input(false);
    EXPECT_FLOAT_EQ(keeper->salary, 600.0f + 10.0f * static_cast<float>(repeat)) << repeat;
  }
  scripted::release((plus.x1 + plus.x2) / 2, (plus.y1 + plus.y2) / 2);
  staff_panel.process_input(false);

  staff_panel.page = StaffPanel::SKILLS;
  // Read after the release, so the check below does not depend on whether letting go added a step.
  const float before = keeper->salary;
  for (Button* b : {&staff_panel.raise_button, &staff_panel.lower_button}) {
    // Marked as drawn, so that the page is the only reason left for the click to do nothing.
    b->drawn = 1;
    click_panel_button(staff_panel, *b, [] {});
  }
  EXPECT_FLOAT_EQ(keeper->salary, before);
}

TEST_F(StaffPagesTest, OnlyActiveProjectsTakeResearchRowsAndTheBarScrollsPastFive) {
  // Up to five active projects leave the maximum at 0; beyond that it is the active count less
  // four, so 9 gives 5 and 6 gives 2. Counting the two inactive ones in the first case would give
  // 7.
  const struct {
    int active, inactive;
    std::int32_t maximum;
  } cases[] = {{9, 2, 5}, {5, 4, 0}, {6, 0, 2}, {0, 3, 0}};
  for (const auto& c : cases) {
    UnitManager* vet = hire(PERSON_VETERINARIAN)->as_manager();
    ASSERT_NE(vet, nullptr);
    for (int i = 0; i < c.active + c.inactive; ++i) {
      ResearchProject& p = vet->projects.emplace_back();
      p.subject_kind = RESEARCH_DISEASE;
      p.subject_id = i + 1;
      // The inactive projects come first, so with 9 and 2 the entries 0 and 1 are inactive. The
      // count has to skip them, not just stop at the first.
      p.active = i >= c.inactive ? 1 : 0;
    }
    show_page(*vet, StaffPanel::RESEARCH);
    EXPECT_EQ(staff_panel.research_bar.maximum, c.maximum) << c.active << " active";
  }
}

TEST_F(StaffPagesTest, EachKindIsOfferedItsOtherOrdersThenTheWalk) {
  // The offered list is the kind's own orders and then 354, leaving out the one chosen. A choice
  // that the kind does not have, such as 0 or another kind's order, is replaced by the kind's
  // first order before the list is made.
  const struct {
    std::int16_t kind;
    std::int32_t chosen;
    std::vector<std::int32_t> offered;
    std::int32_t shown;  // the chosen order after the rebuild
  } cases[] = {
      {PERSON_ZOO_KEEPER, 367, {366, 368, 369, 354}, 367},
      {PERSON_PLAYER, 0, {367, 368, 369, 354}, 366},
      {PERSON_MAINTENANCE, 354, {371}, 354},
      {PERSON_MAINTENANCE, 371, {354}, 371},
      {PERSON_GROUNDS_KEEPER, 0, {374, 354}, 373},
      {PERSON_MAINTENANCE, 368, {354}, 371},  // a keeper's order left over: the kind's own instead
  };
  for (const auto& c : cases) {
    UnitStaff* person = hire(c.kind);
    show_page(*person, StaffPanel::WORK);
    // show_page has already rebuilt once, so the choice is set afterwards and the rows rebuilt
    // again to test this value.
    staff_panel.chosen_option = c.chosen;
    staff_panel.rebuild_work_options();
    std::vector<std::int32_t> offered;
    for (auto& row : staff_panel.option_rows) offered.push_back(row->id);
    EXPECT_EQ(offered, c.offered) << c.kind << " with " << c.chosen;
    EXPECT_EQ(staff_panel.chosen_option, c.shown);
  }
  // The number passed to keyed_text is the order's place among its kind's orders: 367 comes second
  // after 366, as 374 does after 373.
  EXPECT_STREQ(StaffPanel::work_option_caption(PERSON_ZOO_KEEPER, 367), t_stafin.keyed_text("ZKEEPER", 2));
  EXPECT_STREQ(StaffPanel::work_option_caption(PERSON_MAINTENANCE, 354), t_stafin.text_65());
  EXPECT_STREQ(StaffPanel::work_option_caption(PERSON_GROUNDS_KEEPER, 374),
               t_stafin.keyed_text("GKEEPER", 2));
  EXPECT_STREQ(StaffPanel::work_option_caption(PERSON_GROUNDS_KEEPER, 371), "")
      << "not a grounds keeper's order";
}

TEST_F(StaffPagesTest, APickedOrderWaitsForApplyWhichStartsItAsThePlayersOrder) {
  UnitStaff* keeper = hire(PERSON_ZOO_KEEPER);
  open_person(*keeper);
  click(staff_panel.page_buttons[StaffPanel::SKILLS]);
  // Pressed from the skills page, the button at index SALARY opens the work page, so a button's
  // index is not always the page it leads to.
  click(staff_panel.page_buttons[StaffPanel::SALARY]);
  ASSERT_EQ(staff_panel.page, StaffPanel::WORK);
  EXPECT_EQ(staff_panel.chosen_option, UNIT_TASK_ZKEEPER_CAPTURE_ANIMAL);

  click(staff_panel.option_button);
  ASSERT_TRUE(staff_panel.option_list_open);
  frame();
  Button* feed = nullptr;
  for (auto& row : staff_panel.option_rows)
    if (row->id == UNIT_TASK_ZKEEPER_FEED_ANIMAL) feed = row.get();
  ASSERT_NE(feed, nullptr);
  // The row belongs to option_rows and picking it changes what is offered, so feed is not used
  // after this click.
  click(*feed);
  EXPECT_EQ(staff_panel.chosen_option, UNIT_TASK_ZKEEPER_FEED_ANIMAL);
  EXPECT_FALSE(staff_panel.option_list_open);
  EXPECT_NE(keeper->task.code, UNIT_TASK_ZKEEPER_FEED_ANIMAL) << "only apply sets the person to work";

  click(staff_panel.apply_option_button);
  EXPECT_EQ(keeper->task.code, UNIT_TASK_ZKEEPER_FEED_ANIMAL);
  EXPECT_EQ(keeper->player_ordered, 1);

  // The walk is no order of the player's.
  staff_panel.chosen_option = UNIT_TASK_HUMAN_WALK_AROUND;
  click(staff_panel.apply_option_button);
  EXPECT_EQ(keeper->task.code, UNIT_TASK_HUMAN_WALK_AROUND);
  EXPECT_EQ(keeper->player_ordered, 0);

  // A press outside the open drop-down closes it.
  click(staff_panel.option_button);
  ASSERT_TRUE(staff_panel.option_list_open);
  // Only a press is sent, with no release: the list closes on the press itself.
  scripted::press(staff_panel.x1 + 240, staff_panel.y1 + 480);
  staff_panel.process_input(false);
  EXPECT_FALSE(staff_panel.option_list_open);
}

TEST_F(StaffPagesTest, AnExhibitNoGateOpensIntoPostsTheMessageWithEveryAssignment) {
  load_messages();
  UnitStaff* keeper = hire(PERSON_ZOO_KEEPER);
  // Area 3 has no gate yet, while the second exhibit lies in no area at all.
  Item* walled = exhibit_at(5, 5, 3);
  Item* open_air = exhibit_at(9, 9, 0);
  ASSERT_NE(walled, nullptr);
  ASSERT_NE(open_air, nullptr);
  show_page(*keeper, StaffPanel::EXHIBITS);
  ASSERT_EQ(staff_panel.exhibit_rows.size(), 2u);
  UnitZooKeeper* k = keeper->as_zoo_keeper();

  click(row_of(*walled).assign_button);
  // assignment_index returns 0 for an exhibit that is not assigned, so any other value means it
  // is.
  EXPECT_NE(k->assignment_index(*walled), 0);
  EXPECT_STREQ(row_of(*walled).assign_button.tooltip_topic, "SACageAU");
  const std::string expected =
      "61 " + std::string(keeper->display_name()) + " cannot get into " + walled->display_name() + ".";
  ASSERT_EQ(news.posted, std::vector<std::string>{expected});
  // The same button takes the assignment off again, and its tooltip topic changes back with it.
  click(row_of(*walled).assign_button);
  EXPECT_EQ(k->assignment_index(*walled), 0);
  EXPECT_STREQ(row_of(*walled).assign_button.tooltip_topic, "SACageA");
  EXPECT_EQ(news.posted.size(), 1u) << "taking it off says nothing";
  click(row_of(*walled).assign_button);
  EXPECT_EQ(news.posted.size(), 2u) << "assigned again, told again";

  // Outside every area there is no gate to look for.
  click(row_of(*open_air).assign_button);
  EXPECT_NE(k->assignment_index(*open_air), 0);
  EXPECT_EQ(news.posted.size(), 2u);

  // A gate with the area on one side lets the keeper in.
  Item* gate = add(DOOR_TYPE, 12, 12);
  ASSERT_NE(gate, nullptr);
  ASSERT_NE(gate->as_fence_door(), nullptr);
  // One matching side is enough; the other is left as it was.
  gate->as_fence_door()->side_areas[1] = 3;
  // The exhibit is still assigned here, so the first click takes it off and the second assigns it
  // again. Only the second could post a message, and the total stays at 2.
  click(row_of(*walled).assign_button);
  click(row_of(*walled).assign_button);
  EXPECT_NE(k->assignment_index(*walled), 0);
  EXPECT_EQ(news.posted.size(), 2u);
}

TEST_F(StaffPagesTest, AnAssignmentDuringTheStaffLessonIsMarkedForTheTutorial) {
  UnitStaff* keeper = hire(PERSON_ZOO_KEEPER);
  Item* exhibit = exhibit_at(5, 5, 0);
  show_page(*keeper, StaffPanel::EXHIBITS);
  const std::uint8_t saved = tutorial_panel.action_flags2;
  // Cleared first, so that the bit checked below can only come from this click.
  tutorial_panel.action_flags2 = 0;
  TempRoot root;
  root.write("TUTORIAL/tut03.res", "[MESSAGE]Assign the keeper\r\n[POSITION]20,40\r\n[DIMENSION]280,160\r\n");
  // The lesson starts after the page is open, leaving the assignment as the only action taken
  // during it.
  tutorial_state.start(3);
  click(row_of(*exhibit).assign_button);
  EXPECT_EQ(tutorial_panel.action_flags2 & 0x01, 0x01);
  tutorial_state.stop();
  tutorial_state.clear();
  tutorial_panel.action_flags2 = saved;
}

TEST_F(StaffPagesTest, KeepersAreCountedPerExhibitAndARemovedExhibitLeavesThePageAtOnce) {
  Item* first = exhibit_at(5, 5, 0);
  Item* second = exhibit_at(9, 9, 0);
  std::vector<UnitZooKeeper*> keepers;
  for (int i = 0; i < 4; ++i) keepers.push_back(hire(PERSON_ZOO_KEEPER)->as_zoo_keeper());
  for (UnitZooKeeper* k : keepers) k->add_assignment(*first);
  // One keeper holds both exhibits, so the counts of 4 and 1 show that each exhibit is counted by
  // itself.
  keepers[0]->add_assignment(*second);
  EXPECT_EQ(StaffPanel::keepers_on_exhibit(*zoo, *first), 4);
  EXPECT_EQ(StaffPanel::keepers_on_exhibit(*zoo, *second), 1);

  show_page(*keepers[0], StaffPanel::EXHIBITS);
  ASSERT_EQ(staff_panel.exhibit_rows.size(), 2u);
  EXPECT_TRUE(row_of(*second).assign_button.pressed) << "the keeper's own assignment shows pressed";
  show_page(*keepers[1], StaffPanel::EXHIBITS);
  EXPECT_FALSE(row_of(*second).assign_button.pressed);
  // The id is copied first because the item must not be read once the zoo has removed it.
  const std::int32_t removed = first->item_id;
  // No frame or rebuild follows, so the shorter list checked next comes from the removal itself.
  zoo->remove_item(*first, false, false, false);
  ASSERT_EQ(staff_panel.exhibit_rows.size(), 1u);
  EXPECT_NE(staff_panel.exhibit_rows.front()->item_id, removed);
}

}  // namespace
