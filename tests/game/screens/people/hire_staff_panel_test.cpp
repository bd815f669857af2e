// The staff hiring panel and its applicant list: the lines of nine kinds
// with three applicants each and their folding, sorting and stripes, the
// kind filter's cycles and menu, a scenario's refused kinds, the hiring
// lesson's refusals, the info button by screen size, and hiring end to end
// through the zoo view's place-staff mode with its undo.
#include "game/screens/people/hire_staff_panel.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/ui/popup_box.h"
#include "engine/ui/text_tables.h"
#include "game/data/human_res.h"
#include "game/data/job_applicant.h"
#include "game/flow/calendar.h"
#include "game/flow/firm.h"
#include "game/flow/game.h"
#include "game/flow/scenario_res.h"
#include "game/flow/tutorial_state.h"
#include "game/people/job_applicants.h"
#include "game/people/unit_staff.h"
#include "game/people/unit_zoo_keeper.h"
#include "game/screens/people/staff_info_panel.h"
#include "game/view/zoo_view.h"
#include "tests/game/screens/animal/catalogue_fixture.h"
#include "tests/support/box_recorder.h"
#include "tests/support/temp_root.h"

namespace {

// Nine staff kinds of three applicants each.
constexpr char HIRE_KINDS[] =
    "CODE:C:8,NAME:C:32,FOOT:N:2,OFFER:N:2\n"
    "VISITOR,Visitor,1,0\nZOOKEEP,Zoo Keeper,1,3\nGROUNDSK,Grounds Keeper,1,3\nMAINTWRK,Maintenance Worker,1,3\n"
    "FACILMGR,Facility Manager,1,3\nCURATOR,Curator,1,3\nVET,Veterinarian,1,3\nTOURGUID,Tour Guide,1,3\n"
    "SERVMGR,Visitor-Service Manager,1,3\nEDUCDIR,Education Director,1,3\nPLAYER,Zoo Director,1,0\n";

class HireStaffPanelTest : public ZooEditFixture {
 public:
  void SetUp() override {
    saved_layout = screen_layout;
    saved_minutes = calendar.minutes;
    calendar.minutes = 0.0f;  // the pools are fresh: opening the list renews none
    set_display_mode(1);
    make_zoo(24, {});
    load_hire_kinds(HIRE_KINDS);
    zoo_view.zoo_id = zoo->id;
    saved_scenario = game.scenario_number;
    game.scenario_number = 0;
    scripted::reset();
    for (auto [layout, name] :
         {std::pair{&layout_staffin, "staffin"}, std::pair{&layout_animalin, "animalin"},
          std::pair{&layout_common, "commonin"}, std::pair{&layout_stafinfo, "stafinfo"},
          std::pair{&layout_hirein, "hirein"}, std::pair{&layout_adoptin, "adoptin"}})
      load_kit_layout(*layout, name);
    for (auto [table, name] : {std::pair<TextTable*, const char*>{&t_basic, "t_basic"}, {&t_stafin, "t_stafin"}}) {
      // The kit's text with its line ends as the kit writes them.
      std::ifstream in(std::string(VANTARRA_DATA_DIR) + "/resource/" + name + ".txt", std::ios::binary);
      std::string text, line;
      while (std::getline(in, line)) text += line + "\r\n";
      ASSERT_TRUE(table->load_memory(name, text.data(), text.size())) << name;
    }
    HireListPanel::first_build = true;
    ASSERT_EQ(hire_staff_panel.init(), 1);
    ASSERT_EQ(staff_info_panel.init(), 1);
    firm = zoo->firm();
    ASSERT_NE(firm, nullptr);
  }
  void TearDown() override {
    hire_staff_panel.hide();
    hire_staff_panel.deinit();
    staff_info_panel.hide();
    staff_info_panel.deinit();
    popup_box.close();
    tutorial_state.stop();
    tutorial_state.clear();
    scenario_res.release();
    t_basic.free();
    t_stafin.free();
    for (InterfaceLayout* l : {&layout_staffin, &layout_animalin, &layout_common, &layout_stafinfo, &layout_hirein,
                               &layout_adoptin})
      l->free();
    game.scenario_number = saved_scenario;
    scripted::reset();
    ZooEditFixture::TearDown();
    human_res.release();
    screen_layout = saved_layout;
    calendar.minutes = saved_minutes;
  }

  static void load_hire_kinds(const char* text) {
    human_res.release();
    TableImage kinds(text);
    human_res.load(kinds.table, nullptr, nullptr);
  }
  HireListPanel& list() { return hire_staff_panel.hire_list; }
  // Open and drawn, both slides over.
  void open() {
    hire_staff_panel.show();
    hire_staff_panel.slide_state = 0;
    list().slide_state = 0;
    draw();
  }
  void draw() {
    hire_staff_panel.draw();
    for (Button* b : {&hire_staff_panel.close_button, &hire_staff_panel.dismiss_button, &hire_staff_panel.move_button,
                      &list().confirm_button, &list().previous_button, &list().next_button})
      b->drawn = 1;
  }
  void tick() {
    hire_staff_panel.process();
    draw();
  }
  void click(const Button& b) {
    click_panel_button(hire_staff_panel, b, [this] { tick(); });
  }
  // A row's applicant salaries set so that the pool's order is cheapest first.
  void price_pool(int kind, std::initializer_list<float> salaries) {
    JobApplicants* pool = firm->applicant_pool(kind);
    int i = 1;
    for (float s : salaries) pool->get(i++)->salary = s;
  }
  UnitStaff* hire_directly(std::int16_t kind) {
    Unit* u = zoo->add_staff(static_cast<int>(2 + zoo->staff_count()), 3, 'M', kind, nullptr);
    return u ? u->as_staff() : nullptr;
  }
  std::string refusal_for_row(int kind) {
    ApplicantListRow* r = list().row(kind, 1);
    if (!r) return "no row";
    r->button.drawn = 1;
    r->button.enable();
    popup_box.close();
    const int x = (r->button.x1 + r->button.x2) / 2, y = (r->button.y1 + r->button.y2) / 2;
    scripted::press(x, y);
    hire_staff_panel.process_input(false);
    scripted::release(x, y);
    hire_staff_panel.process_input(false);
    return popup_box.is_open() ? popup_box.message : std::string();
  }

  ScreenLayout saved_layout;
  float saved_minutes = 0.0f;
  BoxRecorder boxes;
  Firm* firm = nullptr;
  std::int16_t saved_scenario = 0;
};

TEST_F(HireStaffPanelTest, NineKindsOfThreeMakeThirtySixLinesThatFoldBySortedStripedGroups) {
  price_pool(PERSON_ZOO_KEEPER, {100.0f, 300.0f, 200.0f});
  open();
  ASSERT_TRUE(list().is_open());
  EXPECT_EQ(list().total_lines, 36);
  EXPECT_EQ(list().list_bar.maximum, 27);
  for (int kind = 2; kind <= 10; ++kind)
    EXPECT_EQ(list().groups[static_cast<std::size_t>(kind)].header_line, 4 * (kind - 2)) << kind;
  // Highest salary first; the stripes follow the sorted order.
  const int expected_applicants[] = {2, 3, 1};
  for (int j = 1; j <= 3; ++j) {
    const ApplicantListRow& r = *list().row(PERSON_ZOO_KEEPER, j);
    EXPECT_EQ(r.applicant, expected_applicants[j - 1]) << j;
    EXPECT_STREQ(r.button.pictures[Button::UP].picture_name, j % 2 == 1 ? "hlBarDa" : "hlBarLi") << j;
  }
  // The top keeper is chosen, and the hiring panel shows them.
  EXPECT_EQ(hire_staff_panel.selected_kind, PERSON_ZOO_KEEPER);
  EXPECT_EQ(hire_staff_panel.selected_applicant, 2);
  EXPECT_EQ(hire_staff_panel.selected_firm, firm->id());
  EXPECT_EQ(hire_staff_panel.selected(), firm->applicant_pool(PERSON_ZOO_KEEPER)->get(2));

  // Without a device the pictures do not show; the widgets count as drawn all the same.
  list().groups[PERSON_ZOO_KEEPER].collapse_button.drawn = 1;
  click(list().groups[PERSON_ZOO_KEEPER].collapse_button);
  EXPECT_EQ(list().total_lines, 33);
  EXPECT_EQ(list().list_bar.maximum, 24);
  EXPECT_EQ(list().groups[PERSON_GROUNDS_KEEPER].header_line, 1);
  EXPECT_EQ(list().groups[PERSON_EDUCATION_DIRECTOR].header_line, 29);
  EXPECT_FALSE(list().row(PERSON_ZOO_KEEPER, 1)->button.drawn) << "a shut group's rows are not clickable";
  list().groups[PERSON_ZOO_KEEPER].expand_button.drawn = 1;
  click(list().groups[PERSON_ZOO_KEEPER].expand_button);
  EXPECT_EQ(list().total_lines, 36);
  EXPECT_EQ(list().groups[PERSON_GROUNDS_KEEPER].header_line, 4);

  // Rows scrolled past the window's ten lines are neither drawn nor clickable.
  list().list_bar.set_value(0);
  draw();
  EXPECT_TRUE(list().row(PERSON_GROUNDS_KEEPER, 3)->button.enabled) << "line 7";
  EXPECT_FALSE(list().row(PERSON_MAINTENANCE, 2)->button.enabled) << "line 10";
}

TEST_F(HireStaffPanelTest, AClickChoosesARowAndTheFilterCyclesThroughTheKinds) {
  open();
  ApplicantListRow& vet = *list().row(PERSON_VETERINARIAN, 2);
  list().list_bar.set_value(list().groups[PERSON_VETERINARIAN].header_line);
  draw();
  vet.button.drawn = 1;
  click(vet.button);
  EXPECT_EQ(list().chosen_kind, PERSON_VETERINARIAN);
  EXPECT_EQ(list().chosen_row, 2);
  EXPECT_EQ(hire_staff_panel.selected_applicant, vet.applicant);
  EXPECT_TRUE(vet.button.pressed);
  EXPECT_FALSE(list().row(PERSON_ZOO_KEEPER, 1)->button.pressed);

  std::vector<int> seen;
  for (int i = 0; i < 10; ++i) {
    click(list().previous_button);
    seen.push_back(list().kind_filter);
  }
  EXPECT_EQ(seen, (std::vector<int>{10, 9, 8, 7, 6, 5, 4, 3, 2, 0}));
  seen.clear();
  for (int i = 0; i < 10; ++i) {
    click(list().next_button);
    seen.push_back(list().kind_filter);
  }
  EXPECT_EQ(seen, (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9, 10, 0}));

  // Filtered on one kind: only its group, its header first; the menu offers
  // all kinds first, then every other kind.
  click(list().next_button);
  ASSERT_EQ(list().kind_filter, PERSON_ZOO_KEEPER);
  EXPECT_EQ(list().total_lines, 4);
  EXPECT_EQ(list().groups[PERSON_ZOO_KEEPER].header_line, 0);
  ASSERT_EQ(list().menu_entries.size(), 9u);
  EXPECT_STREQ(list().menu_entries[0]->caption, t_stafin.text_41());
  EXPECT_EQ(list().menu_entries[1]->id, PERSON_GROUNDS_KEEPER);
  EXPECT_EQ(list().menu_bar.maximum, 4);

  // A menu choice opens its group even when the player had shut it.
  list().groups[PERSON_CURATOR].expanded = 0;
  scripted::press(list().x1 + 100, list().y1 + 70);
  hire_staff_panel.process_input(false);
  scripted::release(list().x1 + 100, list().y1 + 70);
  hire_staff_panel.process_input(false);
  ASSERT_TRUE(list().menu_open);
  draw();
  Button* curators = nullptr;
  for (auto& e : list().menu_entries)
    if (e->id == PERSON_CURATOR) curators = e.get();
  ASSERT_NE(curators, nullptr);
  curators->drawn = 1;
  curators->enable();
  click(*curators);
  EXPECT_EQ(list().kind_filter, PERSON_CURATOR);
  EXPECT_FALSE(list().menu_open);
  EXPECT_EQ(list().groups[PERSON_CURATOR].expanded, 1);
  EXPECT_EQ(list().total_lines, 4);
}

TEST_F(HireStaffPanelTest, AScenarioListsOnlyTheKindsItAllowsAndDropsAFilterItNoLongerAllows) {
  open();
  click(list().previous_button);
  ASSERT_EQ(list().kind_filter, PERSON_EDUCATION_DIRECTOR);
  hire_staff_panel.hide();
  std::string error;
  ASSERT_TRUE(scenario_res.add_script("SCENARIO7", "AVAIL_STAFF GROUNDSK\nAVAIL_STAFF VET\n", error)) << error;
  game.scenario_number = 7;
  open();
  EXPECT_EQ(list().kind_filter, 0) << "education directors are not for hire here";
  EXPECT_EQ(list().groups[PERSON_ZOO_KEEPER].header_line, -1);
  EXPECT_EQ(list().groups[PERSON_GROUNDS_KEEPER].header_line, 0);
  EXPECT_EQ(list().groups[PERSON_VETERINARIAN].header_line, 4);
  EXPECT_EQ(list().total_lines, 8);
  EXPECT_EQ(list().row(PERSON_ZOO_KEEPER, 1), nullptr);
  EXPECT_EQ(hire_staff_panel.selected_kind, PERSON_GROUNDS_KEEPER) << "the first kind with rows";
  EXPECT_EQ(list().menu_entries.size(), 2u);
  click(list().previous_button);
  EXPECT_EQ(list().kind_filter, PERSON_VETERINARIAN);
  click(list().previous_button);
  EXPECT_EQ(list().kind_filter, PERSON_GROUNDS_KEEPER);
}

TEST_F(HireStaffPanelTest, TheHiringLessonRefusesRowsOfTheWrongKindButNotTheConfirmButton) {
  TempRoot root;
  std::string pages;
  for (int i = 1; i <= 5; ++i) pages += "[MESSAGE]Page " + std::to_string(i) + "\r\n[POSITION]20,40\r\n";
  root.write("TUTORIAL/tut03.res", pages);
  tutorial_state.start(3);
  open();
  // Step 0: keepers only.
  EXPECT_EQ(refusal_for_row(PERSON_ZOO_KEEPER), "");
  EXPECT_EQ(refusal_for_row(PERSON_VETERINARIAN), t_stafin.text_44("Zoo Keeper"));
  // Step 1: the three workers; a kind the zoo has already is refused.
  tutorial_state.next_page();
  hire_directly(PERSON_GROUNDS_KEEPER);
  EXPECT_EQ(refusal_for_row(PERSON_GROUNDS_KEEPER), t_stafin.text_45());
  EXPECT_EQ(refusal_for_row(PERSON_MAINTENANCE), "");
  const std::string vet_refusal = refusal_for_row(PERSON_VETERINARIAN);
  EXPECT_EQ(vet_refusal, t_stafin.text_44("Tour Guide and Maintenance Worker"));
  EXPECT_EQ(hire_staff_panel.selected_kind, PERSON_MAINTENANCE) << "a refusal keeps the choice";
  EXPECT_FALSE(list().row(PERSON_VETERINARIAN, 1)->button.pressed);
  // Without any worker, all three are named: ", " between the first two.
  zoo->remove_unit(*zoo->staff(1), true, false);
  EXPECT_EQ(list().tutorial_refusal(PERSON_CURATOR),
            t_stafin.text_44("Tour Guide, Maintenance Worker and Grounds Keeper"));
  // Names of 32 letters make a list past 99 characters: it is cut there.
  load_hire_kinds(
      "CODE:C:8,NAME:C:32,FOOT:N:2,OFFER:N:2\nVISITOR,V,1,0\nZOOKEEP,K,1,3\n"
      "GROUNDSK,GGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGG,1,3\nMAINTWRK,MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM,1,3\n"
      "FACILMGR,F,1,3\nCURATOR,C,1,3\nVET,V,1,3\nTOURGUID,TTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTT,1,3\n");
  const std::string full = std::string(32, 'T') + ", " + std::string(32, 'M') + " and " + std::string(32, 'G');
  EXPECT_EQ(list().tutorial_refusal(PERSON_CURATOR), t_stafin.text_44(full.substr(0, 99).c_str()));
  load_hire_kinds(HIRE_KINDS);
  // Confirm hires the choice all the same.
  popup_box.close();
  click(list().confirm_button);
  EXPECT_EQ(zoo_view.mode, ZOOVIEW_MODE_PLACE_STAFF);
  EXPECT_EQ(zoo_view.staff_type, PERSON_MAINTENANCE);
}

TEST_F(HireStaffPanelTest, TheInfoButtonShowsTheJobDescriptionBelowTheListOnlyInTheLargeLayout) {
  open();
  hire_staff_panel.info_button.drawn = 1;
  click(hire_staff_panel.info_button);
  ASSERT_TRUE(staff_info_panel.is_open());
  EXPECT_EQ(staff_info_panel.y1, list().y2 + 5);
  EXPECT_EQ(staff_info_panel.shown_kind, PERSON_ZOO_KEEPER);
  tick();
  EXPECT_TRUE(hire_staff_panel.info_button.pressed);
  // The description follows the kind chosen in the list.
  list().chosen_kind = PERSON_CURATOR;
  staff_info_panel.process();
  EXPECT_EQ(staff_info_panel.shown_kind, PERSON_CURATOR);
  staff_info_panel.hide();
  set_display_mode(0);
  draw();
  EXPECT_FALSE(hire_staff_panel.info_button.drawn) << "800 x 600 has no info button";
  const Button& info = hire_staff_panel.info_button;
  scripted::press((info.x1 + info.x2) / 2, (info.y1 + info.y2) / 2);
  hire_staff_panel.process_input(false);
  EXPECT_FALSE(staff_info_panel.is_open());
}

// Confirm the top keeper and place them on free ground: a keeper with the
// applicant's name, skills and salary; the applicant leaves the pool, the
// list comes back with a choice, and the undo takes the keeper away again.
TEST_F(HireStaffPanelTest, ConfirmingAndPlacingHiresTheApplicantAndTheListComesBack) {
  price_pool(PERSON_ZOO_KEEPER, {100.0f, 300.0f, 200.0f});
  open();
  const JobApplicant chosen_copy = *firm->applicant_pool(PERSON_ZOO_KEEPER)->get(2);
  click(list().confirm_button);
  EXPECT_EQ(zoo_view.mode, ZOOVIEW_MODE_PLACE_STAFF);
  EXPECT_FALSE(list().is_open());
  EXPECT_TRUE(hire_staff_panel.is_open());
  EXPECT_EQ(zoo_view.staff_type, PERSON_ZOO_KEEPER);
  EXPECT_EQ(zoo_view.staff_applicant, 2);
  EXPECT_EQ(zoo_view.staff_firm, firm->id());
  EXPECT_EQ(zoo_view.staff_model, chosen_copy.model);
  bool found = false;
  for (int y = 2; y < zoo->height - 4 && !found; ++y)
    for (int x = 2; x < zoo->width - 4 && !found; ++x) {
      zoo_view.staff_x = static_cast<std::int16_t>(x), zoo_view.staff_y = static_cast<std::int16_t>(y);
      found = zoo->cell(x, y)->area_id() == 0 && zoo_view.staff_place_ok(*zoo);
    }
  ASSERT_TRUE(found);
  const std::int32_t staff = zoo->staff_count();
  Unit* placed = zoo_view.place_staff_now();
  ASSERT_NE(placed, nullptr);
  UnitStaff* keeper = placed->as_staff();
  ASSERT_NE(keeper, nullptr);
  EXPECT_EQ(zoo->staff_count(), staff + 1);
  EXPECT_EQ(keeper->human_type(), PERSON_ZOO_KEEPER);
  EXPECT_FLOAT_EQ(keeper->salary, 300.0f);
  EXPECT_EQ(keeper->first_name, chosen_copy.first_name);
  EXPECT_EQ(keeper->last_name, chosen_copy.last_name);
  EXPECT_FLOAT_EQ(keeper->diligence, chosen_copy.skills[SKILL_DILIGENCE]);
  ASSERT_NE(keeper->as_zoo_keeper(), nullptr);
  EXPECT_FLOAT_EQ(keeper->as_zoo_keeper()->feeding, chosen_copy.skills[SKILL_FEED]);
  // The list topped the pool up again; the hired applicant is not among them.
  JobApplicants* keepers = firm->applicant_pool(PERSON_ZOO_KEEPER);
  for (int i = 1; i <= keepers->count(); ++i) EXPECT_NE(keepers->get(i)->salary, 300.0f) << i;
  EXPECT_EQ(zoo_view.mode, ZOOVIEW_MODE_SELECT);
  EXPECT_TRUE(list().is_open()) << "the list is back for the next hire";
  EXPECT_EQ(hire_staff_panel.selected_kind, PERSON_ZOO_KEEPER);
  ASSERT_NE(hire_staff_panel.selected(), nullptr);
  EXPECT_FLOAT_EQ(hire_staff_panel.selected()->salary, 200.0f) << "the next dearest keeper now heads the group";
  ASSERT_NE(zoo_view.last_action_undo, nullptr);
  zoo_view.last_action_undo->undo();
  zoo_view.last_action_undo.reset();
  EXPECT_EQ(zoo->staff_count(), staff) << "the undo takes the new keeper away";

  // Dismissing closes the list; a right click ends the mode and brings it back.
  click(hire_staff_panel.dismiss_button);
  EXPECT_EQ(zoo_view.mode, ZOOVIEW_MODE_DISMISS_STAFF);
  EXPECT_FALSE(list().is_open());
  scripted::press(500, 500, 2);
  scripted::release(500, 500, 2);
  zoo_view.detect_dismiss_staff();
  EXPECT_EQ(zoo_view.mode, ZOOVIEW_MODE_SELECT);
  EXPECT_TRUE(list().is_open());
  // Closing the panel ends a pending placement.
  list().slide_state = 0;
  draw();
  click(list().confirm_button);
  ASSERT_EQ(zoo_view.mode, ZOOVIEW_MODE_PLACE_STAFF);
  hire_staff_panel.hide();
  EXPECT_EQ(zoo_view.mode, ZOOVIEW_MODE_SELECT);
  EXPECT_FALSE(list().is_open());
}

}  // namespace
