// The report's management tab on a small zoo with scripted input: page
// changes and what they keep, the unit list (scrolling, the selection kept
// by row number, the empty list), the policy page (the fee slider, opening,
// closing with and without visitors, renaming), the media and animal
// budgets with auto-advertise, the training budgets and who is listed, and
// the loan page's amounts, confirmations and graph range.
#include "game/screens/report/report_management_panel.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/render/screen_layout.h"
#include "engine/ui/interface_layouts.h"
#include "game/animals/unit_animal.h"
#include "game/data/human_res.h"
#include "game/data/media_res.h"
#include "game/data/species_res.h"
#include "game/flow/animal_record.h"
#include "game/flow/calendar.h"
#include "game/flow/firm.h"
#include "game/flow/firm_constants.h"
#include "game/flow/group.h"
#include "game/people/staff_kinds.h"
#include "game/people/unit_visitor.h"
#include "game/screens/report/report_panel.h"
#include "game/screens/zoo_open_panel.h"
#include "game/units/unit_constants.h"
#include "game/view/zoo_view.h"
#include "tests/game/screens/animal/catalogue_fixture.h"
#include "tests/support/one_species.h"
#include "tests/support/table_image.h"

namespace {

// Adjacent string literals are joined, so "Maintenance " and "Worker" form one name. Each PERSON_
// kind these tests hire needs its row here.
constexpr char MANAGEMENT_STAFF_KINDS[] =
    "CODE:C:8,NAME:C:32,FOOT:N:2,OFFER:N:2\n"
    "VISITOR,Visitor,1,0\nZOOKEEP,Zoo Keeper,1,4\nGROUNDSK,Grounds Keeper,1,4\nMAINTWRK,Maintenance "
    "Worker,1,4\n"
    "FACILMGR,Facility Manager,1,2\nCURATOR,Curator,1,2\nVET,Veterinarian,1,2\nTOURGUID,Tour Guide,1,3\n"
    "SERVMGR,Visitor-Service Manager,1,2\nEDUCDIR,Education Director,1,2\nPLAYER,Zoo Director,1,0\n";

// The fixture drives the global panel with scripted input and no device. Because that panel
// outlives a test, SetUp and TearDown reset its rows, slide, toggle and firm by hand.
class ManagementTab : public ZooEditFixture {
 protected:
  void SetUp() override {
    // These globals are copied before anything below changes them; TearDown puts the copies back
    // so that later tests see the earlier values.
    saved_layout = screen_layout;
    saved_firm = firm_constants;
    saved_units = unit_constants;
    set_display_mode(1);
    scripted::reset();
    load_kit_layout(layout_repomana, "repomana");
    load_kit_layout(layout_common, "commonin");
    // Row order fixes the media numbers, counted from 1: Television is advertising_budget(1) and
    // advert_entries[0], Radio is advertising_budget(3) and advert_entries[2]. A row's cost is
    // also the most that can be budgeted for it, 100 for Radio.
    TableImage media("NAME:C:32,COST:N:10.2\nTelevision,300.00\nMagazines,150.00\nRadio,100.00\n");
    media_res.load(media.table);
    TableImage kinds(MANAGEMENT_STAFF_KINDS);
    human_res.load(kinds.table, nullptr, nullptr);
    load_one_species("AFRLION");
    // With a step of 5, the fees 10 and 40 are slider values 2 and 8, the numbers the fee test
    // expects.
    firm_constants.standard_fee = 10.0f;
    firm_constants.max_fee = 40.0f;
    firm_constants.fee_step = 5.0f;
    // A right click on plus takes an animal's budget to 100, and a left click on minus then takes
    // it to 95.
    unit_constants.animal.maxadver = 100.0f;
    unit_constants.animal.adstep = 5.0f;
    unit_constants.staff.trainmax = 300.0f;
    // This is the start date from which the loan graph counts its months.
    calendar.set_date(2004, 4, 1);
    make_zoo(24, {});
    zoo_view.zoo_id = zoo->id;
    firm = zoo->firm();
    ASSERT_NE(firm, nullptr);
    // The report takes the firm's id here, while zoo_view above takes the zoo's own id. A value of
    // 0 means no firm, which one test relies on.
    report_panel.zoo_index = firm->id();
    // A tab keeps its chosen rows between zoos, as between games: start with none.
    tab.staff_row = tab.staff_unit = tab.animal_row = tab.animal_unit = 0;
    ASSERT_EQ(tab.init(), 1);
    ASSERT_EQ(zoo_open_panel.init(), 1);
  }
  void TearDown() override {
    tab.hide();
    tab.slide_state = 0;
    tab.deinit();
    // The qualified call runs the base class's hide directly and bypasses any override in the
    // derived panel.
    zoo_open_panel.Panel::hide();
    zoo_open_panel.deinit();
    // The toggle lives on the global panel. Left pressed, it would start the animals of a later
    // test at MAXADVER instead of 0.
    tab.auto_advertise.pressed = 0;
    report_panel.zoo_index = 0;
    ZooEditFixture::TearDown();
    // The tables were loaded before make_zoo and go after the base fixture's teardown, so they
    // outlast whatever that still does with the zoo's units.
    species_res.release();
    human_res.release();
    media_res.release();
    layout_repomana.free();
    layout_common.free();
    calendar.set_date(2004, 4, 1);
    firm_constants = saved_firm;
    unit_constants = saved_units;
    scripted::reset();
    screen_layout = saved_layout;
  }

  // The page is set before show(), so show() loads that page. Clearing slide_state skips the
  // slide, and the tick gives the widgets their state before a test clicks.
  void open(std::int16_t page = ReportManagementPanel::PAGE_POLICY) {
    tab.page = page;
    tab.show();
    tab.slide_state = 0;
    tick();
  }
  // A tick and a frame. Without a device no picture shows: every widget the
  // frame drew counts as drawn.
  void tick() {
    tab.process();
    frame();
  }
  // Draws without processing, so a test can look at the result of a changed scroll value, or of a
  // press, before the next tick.
  void frame() {
    tab.draw();
    for (Button& b : tab.page_buttons) b.drawn = 1;
    for (Button* b :
         {&tab.all_plus, &tab.all_minus, &tab.rename_button, &tab.open_button, &tab.close_button,
          &tab.next_button, &tab.back_button, &tab.auto_advertise, &tab.borrow_plus, &tab.borrow_minus,
          &tab.borrow_confirm, &tab.repay_plus, &tab.repay_minus, &tab.repay_confirm})
      b->drawn = 1;
    // The row buttons follow their enabled flag, as they are off when no row is selected or the
    // selected row is scrolled out of sight.
    for (Button* b : {&tab.row_plus, &tab.row_minus}) b->drawn = b->enabled;
    for (auto& e : tab.advert_entries) e->plus_button.drawn = e->minus_button.drawn = 1;
    // Rows scrolled out of the list are disabled, and must not count as drawn or a click could
    // land on them.
    for (auto* rows : {&tab.staff_rows, &tab.animal_rows})
      for (auto& r : *rows) r->drawn = r->enabled;
    // The casts give the braced list a single element type, which the loop needs to deduce it.
    for (HScrollBar* bar : {static_cast<HScrollBar*>(&tab.list_bar),
                            static_cast<HScrollBar*>(&tab.detail_bar), &tab.fee_slider})
      bar->drawn = 1;
  }
  // A press and a release in the middle of the button with `mouse` (1 left, 2 right).
  void click(const Button& b, int mouse = 1) {
    // The middle is taken from the button's current position, so a row button is hit beside
    // whichever row is selected at the time.
    const int x = (b.x1 + b.x2) / 2, y = (b.y1 + b.y2) / 2;
    scripted::press(x, y, mouse);
    tab.process_input_derived(false);
    // A frame passes between press and release, as in play. The full tick after the release lets
    // the lists and totals take in what the click changed.
    frame();
    scripted::release(x, y, mouse);
    tab.process_input_derived(false);
    tick();
  }
  // The column grows with the staff count, so successive workers stand on separate tiles. The name
  // is set after the worker joins the zoo, and the list picks it up at the next tick.
  UnitWorker* hire(std::int16_t kind, const char* name) {
    Unit* u = zoo->add_staff(static_cast<int>(2 + zoo->staff_count()), 3, 'M', kind, nullptr);
    if (!u) return nullptr;
    u->set_name(name);
    return u->as_worker();
  }
  // Places each animal one column further along row 8 and returns null if the zoo refuses it.
  // Tests read advertising_budget straight after this, with no tick between.
  UnitAnimal* adopt(const char* name) {
    AnimalRecord record;
    record.subspecies = 1;
    record.adult = 1;
    Unit* u = zoo->add_animal(5 + static_cast<int>(zoo->animal_count()), 8, record, false);
    if (!u) return nullptr;
    u->set_name(name);
    return u->as_animal();
  }

  ReportManagementPanel& tab = report_management_panel;
  Firm* firm = nullptr;
  ScreenLayout saved_layout;
  FirmConstants saved_firm;
  UnitConstants saved_units;
};

// ---- pages ----

TEST_F(ManagementTab, PageButtonsKeepWhatTheyShow) {
  *firm->advertising_budget(1) = 120.0f;
  // The page works on copies of the firm's budgets. The firm's value is changed behind the page's
  // back below, so 120 or 200 on the page tells whether a click reloaded them.
  open(ReportManagementPanel::PAGE_ADVERT);
  ASSERT_FLOAT_EQ(tab.advert_entries[0]->budget, 120.0f) << "the copies load with the page";
  *firm->advertising_budget(1) = 200.0f;
  click(tab.page_buttons[ReportManagementPanel::PAGE_ADVERT]);
  EXPECT_FLOAT_EQ(tab.advert_entries[0]->budget, 120.0f) << "the page's own button reloads nothing";
  click(tab.page_buttons[ReportManagementPanel::PAGE_POLICY]);
  // A second click on the current page's button must leave the page on, not toggle it off.
  click(tab.page_buttons[ReportManagementPanel::PAGE_POLICY]);
  EXPECT_EQ(tab.page, ReportManagementPanel::PAGE_POLICY);
  click(tab.page_buttons[ReportManagementPanel::PAGE_ADVERT]);
  EXPECT_FLOAT_EQ(tab.advert_entries[0]->budget, 200.0f) << "turning to the page loads the firm's budgets";
  // animal_page is separate from the page number, so it has to survive both turning to another
  // page and hiding the tab.
  click(tab.next_button);
  ASSERT_EQ(tab.animal_page, 1);
  click(tab.page_buttons[ReportManagementPanel::PAGE_LOAN]);
  tab.hide();
  open(ReportManagementPanel::PAGE_LOAN);
  click(tab.page_buttons[ReportManagementPanel::PAGE_ADVERT]);
  EXPECT_EQ(tab.animal_page, 1) << "the advertising page reopens on the animal page";
  click(tab.back_button);
  EXPECT_EQ(tab.animal_page, 0);
}

// ---- the unit list ----

TEST_F(ManagementTab, NineWorkersScrollAndTheSelectionKeepsItsRow) {
  const char* const NAMES[] = {"ida", "Bea", "Cid", "Ann", "Eve", "Fay", "Gus", "Hal", "Dan"};
  std::vector<UnitWorker*> workers;
  for (const char* n : NAMES) workers.push_back(hire(PERSON_GROUNDS_KEEPER, n));
  open(ReportManagementPanel::PAGE_TRAINING);
  ASSERT_EQ(tab.staff_rows.size(), 9u);
  // Sorted by name, case ignored: Ann, Bea, Cid, Dan, Eve, Fay, Gus, Hal, ida.
  EXPECT_EQ(tab.staff_rows[0]->id, workers[3]->id);
  EXPECT_EQ(tab.staff_rows[8]->id, workers[0]->id);
  EXPECT_EQ(tab.staff_row, 1) << "the first row is selected";
  EXPECT_EQ(tab.list_bar.max_value(), 1);
  // Nine rows with eight in view leave one step of scrolling, so 5 is cut to 1.
  tab.list_bar.set_value(5);
  frame();
  EXPECT_EQ(tab.list_bar.value, 1);
  EXPECT_FALSE(tab.staff_rows[0]->enabled) << "scrolled away";
  EXPECT_TRUE(tab.staff_rows[8]->enabled);
  // Rows are 20 high, with the first at 155. Scrolled by one, the ninth row takes the eighth
  // place: 135 + 160 = 295.
  EXPECT_EQ(tab.staff_rows[8]->y1, tab.y1 + 135 + 20 * 8) << "the last row is the eighth shown";
  tab.list_bar.set_value(0);
  tick();
  // Selecting Cid (row 3) puts the row buttons beside it; Cid leaves and Dan moves up.
  click(*tab.staff_rows[2]);
  ASSERT_EQ(tab.staff_row, 3);
  // Row 3 starts at 135 + 60 = 195, and the button sits 3 below that, at 198.
  EXPECT_EQ(tab.row_plus.y1, tab.y1 + 135 + 20 * 3 + 3);
  EXPECT_EQ(tab.row_plus.x1, tab.x1 + 349);
  // The selection is held by row number and the unit is looked up from it. With Cid gone, Dan
  // moves from row 4 to row 3 and becomes the selected unit.
  zoo->remove_unit(*workers[2], false, false);
  tick();
  EXPECT_EQ(tab.staff_row, 3);
  EXPECT_EQ(tab.staff_unit, workers[8]->id) << "the worker now on row 3";
}

// Row 0 and unit 0 stand for no selection, since rows count from 1. The first worker to arrive is
// selected without a click.
TEST_F(ManagementTab, AnEmptyListSelectsNothingAndHidesTheRowButtons) {
  open(ReportManagementPanel::PAGE_TRAINING);
  EXPECT_EQ(tab.staff_row, 0);
  EXPECT_EQ(tab.staff_unit, 0);
  EXPECT_FALSE(tab.row_plus.enabled);
  EXPECT_FALSE(tab.row_minus.enabled);
  EXPECT_EQ(tab.preview.model, nullptr);
  UnitWorker* w = hire(PERSON_TOUR_GUIDE, "Tom");
  tick();
  EXPECT_EQ(tab.staff_unit, w->id) << "a worker hired while the page is open is listed from the next tick";
  EXPECT_TRUE(tab.row_plus.enabled);
}

// ---- policy ----

TEST_F(ManagementTab, TheSliderSetsTheFeeInStepsOfFive) {
  firm->set_admission_fee(40.0f);
  open();
  EXPECT_EQ(tab.fee_slider.minimum, 2);
  EXPECT_EQ(tab.fee_slider.value, 8) << "the thumb at the fee";
  // The press goes to the slider's left edge instead of through click(), which would hit the
  // middle. The value drops from 8 to its minimum 2, and 2 times 5 is the fee of 10.
  scripted::press(tab.fee_slider.x1, (tab.fee_slider.y1 + tab.fee_slider.y2) / 2);
  tab.process_input_derived(false);
  scripted::release(tab.fee_slider.x1, (tab.fee_slider.y1 + tab.fee_slider.y2) / 2);
  tab.process_input_derived(false);
  EXPECT_FLOAT_EQ(firm->admission_fee(), 10.0f) << "the left end: the lowest step times 5";
}

TEST_F(ManagementTab, ClosingWithVisitorsAsksAndAnEmptyZooClosesAtOnce) {
  zoo->open();
  zoo->add_visitor(4, 4, 'F', nullptr, nullptr);
  open();
  EXPECT_FALSE(tab.open_button.enabled) << "the open zoo cannot be opened";
  click(tab.close_button);
  EXPECT_TRUE(zoo->is_open()) << "it only asks";
  EXPECT_TRUE(zoo_open_panel.is_open());
  ASSERT_NE(zoo_open_panel.answer_callback, nullptr);
  // The answer is given through the callback directly, so the test does not depend on the question
  // panel's own buttons.
  zoo_open_panel.answer_callback(ZooOpenPanel::ANSWER_YES);
  EXPECT_FALSE(zoo->is_open()) << "a yes closes it";
  zoo_open_panel.Panel::hide();
  tab.hide();

  zoo->open();
  // Visitors count from 1 and are removed from the last down, so a removal does not shift the
  // numbers still to come.
  for (std::int32_t n = zoo->visitor_count(); n >= 1; --n)
    zoo->remove_unit(*static_cast<Unit*>(zoo->visitor(n)), false, false);
  open();
  click(tab.close_button);
  EXPECT_FALSE(zoo->is_open()) << "an empty zoo closes at once";
  zoo_open_panel.Panel::hide();
  tab.hide();
  open();
  click(tab.open_button);
  EXPECT_TRUE(zoo->is_open());
}

TEST_F(ManagementTab, ANameIsCommittedByAClickElsewhereNotByARightClick) {
  firm->set_name("Old Park");
  open();
  EXPECT_STREQ(tab.name_field.get_text(), "Old Park");
  click(tab.rename_button);
  ASSERT_TRUE(tab.name_field.focused);
  EXPECT_STREQ(firm->name(), "Old Park") << "the rename button only focuses";
  tab.name_field.set_text("Nova Park");
  // This point lies on an empty part of the tab, so only the loss of focus can commit the name.
  scripted::press(tab.x1 + 500, tab.y1 + 350);
  tab.process_input_derived(false);
  EXPECT_FALSE(tab.name_field.focused);
  EXPECT_STREQ(firm->name(), "Nova Park");

  click(tab.rename_button);
  tab.name_field.set_text("Third Park");
  scripted::press(tab.x1 + 500, tab.y1 + 350, 2);
  tab.process_input_derived(false);
  EXPECT_FALSE(tab.name_field.focused);
  EXPECT_STREQ(firm->name(), "Nova Park") << "a right click drops the focus only";
  // Using the slider applies the whole policy page, and the name field still holds "Third Park"
  // from before the right click.
  scripted::press(tab.fee_slider.x1 + 5, tab.fee_slider.y1 + 20);
  tab.process_input_derived(false);
  EXPECT_STREQ(firm->name(), "Third Park") << "the next apply takes the typed name";
}

TEST_F(ManagementTab, WithoutAFirmThePagesShowTheirEmptyState) {
  // The firm itself still exists, so the test can check that nothing reaches it while the report
  // has none selected.
  report_panel.zoo_index = 0;
  open(ReportManagementPanel::PAGE_ADVERT);
  click(tab.advert_entries[0]->plus_button);
  EXPECT_FLOAT_EQ(*firm->advertising_budget(1), 0.0f) << "no firm, nothing written";
  click(tab.page_buttons[ReportManagementPanel::PAGE_POLICY]);
  // The fee of -1 marks that there is no firm, as distinct from free admission at 0.
  EXPECT_FLOAT_EQ(tab.admission_fee, -1.0f);
  EXPECT_FALSE(tab.close_button.enabled);
  firm->set_name("Mine");
  tab.name_field.set_text("Other");
  tab.apply_policy();
  EXPECT_STREQ(firm->name(), "Mine") << "applying without a firm changes nothing";
}

// ---- advertising ----

TEST_F(ManagementTab, MediaStepByFiftyOrJumpToTheirEnds) {
  open(ReportManagementPanel::PAGE_ADVERT);
  AdvertEntry& radio = *tab.advert_entries[2];
  ASSERT_FLOAT_EQ(radio.maximum, 100.0f);
  // Each step names a button by pointer to member, the mouse button, and the budget expected after
  // it. Left clicks go 0, 50, 100 and stay there, then back to 50; right clicks jump to 0 or 100.
  const struct {
    Button AdvertEntry::*button;
    int mouse;
    float expected;
  } steps[] = {{&AdvertEntry::plus_button, 1, 50.0f},  {&AdvertEntry::plus_button, 1, 100.0f},
               {&AdvertEntry::plus_button, 1, 100.0f}, {&AdvertEntry::minus_button, 1, 50.0f},
               {&AdvertEntry::minus_button, 2, 0.0f},  {&AdvertEntry::minus_button, 1, 0.0f},
               {&AdvertEntry::plus_button, 2, 100.0f}};
  for (const auto& s : steps) {
    click(radio.*s.button, s.mouse);
    EXPECT_FLOAT_EQ(radio.budget, s.expected);
    EXPECT_FLOAT_EQ(*firm->advertising_budget(3), s.expected) << "applied at once";
  }
}

TEST_F(ManagementTab, AnimalBudgetsChangeTogetherAndNewAnimalsFollowTheToggle) {
  UnitAnimal* leo = adopt("Leo");
  UnitAnimal* ada = adopt("Ada");
  ASSERT_NE(leo, nullptr);
  open(ReportManagementPanel::PAGE_ADVERT);
  click(tab.next_button);
  ASSERT_EQ(tab.animal_rows.size(), 2u);
  // Ada was adopted second but sorts first by name, so she holds the selected row that row_minus
  // acts on below.
  EXPECT_EQ(tab.animal_rows[0]->id, ada->id);
  click(tab.all_plus, 2);
  EXPECT_FLOAT_EQ(leo->advertising_budget, 100.0f);
  EXPECT_FLOAT_EQ(ada->advertising_budget, 100.0f);
  click(tab.all_minus);
  EXPECT_FLOAT_EQ(leo->advertising_budget, 95.0f) << "one step of ADSTEP";
  click(tab.row_minus, 2);
  EXPECT_FLOAT_EQ(ada->advertising_budget, 0.0f) << "the selected animal only";
  EXPECT_FLOAT_EQ(leo->advertising_budget, 95.0f);
  tick();
  EXPECT_FLOAT_EQ(tab.animal_advert_total, 95.0f);
  click(tab.auto_advertise);
  ASSERT_TRUE(tab.auto_advertise.pressed);
  EXPECT_STREQ(tab.auto_advertise.tooltip_topic, "AniAddAD");
  // No tick follows the adoption, so the budget must be set as the animal is added, not when the
  // page next updates.
  UnitAnimal* kit = adopt("Kit");
  EXPECT_FLOAT_EQ(kit->advertising_budget, 100.0f) << "a new animal starts at MAXADVER";
}

// ---- training ----

TEST_F(ManagementTab, TrainingListsTheWorkersButCountsThePlayerToo) {
  UnitWorker* keeper = hire(PERSON_ZOO_KEEPER, "Kim");
  UnitWorker* guide = hire(PERSON_TOUR_GUIDE, "Guy");
  hire(PERSON_VETERINARIAN, "Vic");
  hire(PERSON_CURATOR, "Cal");
  Unit* me = zoo->add_staff(9, 9, 'F', PERSON_PLAYER, nullptr);
  ASSERT_NE(me, nullptr);
  me->as_worker()->training_level = 40.0f;
  keeper->training_level = 150.0f;
  guide->training_level = 60.0f;
  open(ReportManagementPanel::PAGE_TRAINING);
  ASSERT_EQ(tab.staff_rows.size(), 2u) << "no vet, curator or player character";
  // 150 for Kim, 60 for Guy and 40 for the player character make 250.
  EXPECT_FLOAT_EQ(tab.training_total, 250.0f) << "the player character counts";
  // A left click for all takes 100 from each listed worker: 150 becomes 50, and 60 stops at 0. The
  // single-row button further down moves by 10, from 300 to 290.
  click(tab.all_minus);
  EXPECT_FLOAT_EQ(keeper->training_level, 50.0f);
  EXPECT_FLOAT_EQ(guide->training_level, 0.0f) << "stops at 0";
  EXPECT_FLOAT_EQ(me->as_worker()->training_level, 40.0f) << "the unlisted keep theirs";
  click(tab.all_plus, 2);
  EXPECT_FLOAT_EQ(keeper->training_level, 300.0f);
  ASSERT_EQ(tab.staff_unit, guide->id);  // Guy before Kim
  click(tab.row_minus);
  EXPECT_FLOAT_EQ(guide->training_level, 290.0f);
}

// ---- loans ----

TEST_F(ManagementTab, LoanAmountsStopAtTheirLimitsAndConfirmMovesMoney) {
  Group& company = *group;
  // This fixture's TearDown does not cover group_constants, so the test keeps a copy and puts it
  // back itself.
  const GroupConstants kept = group_constants;
  group_constants = {0.0f, 2.0f};  // the limit: twice the net value
  open(ReportManagementPanel::PAGE_LOAN);
  click(tab.repay_plus);
  EXPECT_FLOAT_EQ(tab.repay_amount, 0.0f) << "nothing to repay";
  click(tab.borrow_confirm);
  EXPECT_FLOAT_EQ(company.loan(), 0.0f) << "confirming 0 changes nothing";
  // The net value is now 12000, and twice that gives the limit of 24000.
  company.add_to_balance(0, 12000.0f);
  ASSERT_FLOAT_EQ(company.credit_limit(), 24000.0f);
  click(tab.borrow_plus, 2);
  EXPECT_FLOAT_EQ(tab.borrow_amount, 24000.0f) << "a right click: the whole limit";
  // Emptied by hand so that the left clicks climb from 0 and reach the limit on their own.
  tab.borrow_amount = 0.0f;
  for (int i = 0; i < 6; ++i) click(tab.borrow_plus);
  EXPECT_FLOAT_EQ(tab.borrow_amount, 24000.0f) << "left clicks stop at the limit";
  // The loan is paid out in cash: 12000 + 24000 = 36000. Confirming also sets the chosen amount
  // back to 0, so a second confirm would borrow nothing more.
  click(tab.borrow_confirm);
  EXPECT_FLOAT_EQ(company.loan(), 24000.0f);
  EXPECT_FLOAT_EQ(company.cash(), 36000.0f);
  EXPECT_FLOAT_EQ(tab.borrow_amount, 0.0f);
  click(tab.repay_plus, 2);
  EXPECT_FLOAT_EQ(tab.repay_amount, 24000.0f) << "the smaller of loan and cash";
  click(tab.repay_confirm);
  EXPECT_FLOAT_EQ(company.loan(), 0.0f);
  group_constants = kept;
}

// Calls the range function directly, with no page open. set_date fixes the start, and
// set_current_date then moves only the present day.
TEST_F(ManagementTab, TheLoanGraphCoversTheMonthsSinceTheStartThisYear) {
  std::int32_t first = 0, last = 0;
  calendar.set_date(2004, 4, 1);
  calendar.set_current_date(2004, 9, 1);
  tab.loan_graph_range(first, last);
  // Slot 119 is the current month. September is five months after April, so the range starts at
  // 119 - 5 = 114.
  EXPECT_EQ(last, 119);
  EXPECT_EQ(first, 114) << "April to September";
  // In a later year the count begins at January instead of the start date, so in January itself
  // both ends fall on the same slot.
  calendar.set_current_date(2006, 1, 1);
  tab.loan_graph_range(first, last);
  EXPECT_EQ(first, last) << "January of a later year: one month, no graph";
}

}  // namespace
