// The research tab and the research centre on a small zoo with managers
// whose projects are set in the test, driven by scripted input: funding
// steps and jumps with the tutorial's bits, complete projects and their
// removal, the remaining time, the filters, refresh and rebuild, the modal
// description window; the centre's candidates, limit, clicks, refresh and
// order, and a leaving manager refreshing both.
#include <gtest/gtest.h>

#include <string>

#include "engine/app/app.h"
#include "engine/render/screen_layout.h"
#include "engine/ui/interface_layouts.h"
#include "engine/ui/popup_box.h"
#include "game/data/goods_res.h"
#include "game/data/human_res.h"
#include "game/flow/calendar.h"
#include "game/flow/tutorial_state.h"
#include "game/people/unit_manager.h"
#include "game/screens/report/report_research_panel.h"
#include "game/screens/report/research_panel.h"
#include "game/screens/tutorial/tutorial_panel.h"
#include "game/units/unit_array.h"
#include "game/units/unit_constants.h"
#include "game/view/zoo_view.h"
#include "tests/game/screens/animal/catalogue_fixture.h"
#include "tests/support/table_image.h"
#include "tests/support/temp_root.h"

namespace {

// Plain text that TableImage turns into the staff table: the first line gives the columns, each
// later line is one record. The adjacent literals join into one string, so each record has to end
// in its own newline.
constexpr char RESEARCH_STAFF_KINDS[] =
    "CODE:C:8,NAME:C:32,FOOT:N:2,OFFER:N:2\n"
    "VISITOR,Visitor,1,0\nZOOKEEP,Zoo Keeper,1,4\nGROUNDSK,Grounds Keeper,1,4\nMAINTWRK,Maintenance Worker,1,4\n"
    "FACILMGR,Facility Manager,1,2\nCURATOR,Curator,1,2\nVET,Veterinarian,1,2\nTOURGUID,Tour Guide,1,3\n"
    "SERVMGR,Visitor-Service Manager,1,2\nEDUCDIR,Education Director,1,2\nPLAYER,Zoo Director,1,0\n";

// Goods 1 to 5: a bun, a fast cake, cola, a toy, and a slow pie (food).
enum : std::int32_t { BUN = 1, CAKE, COLA, RESEARCH_SCREENS_TOY, PIE };
// Item types 1 and 2: a bench and a fence.
enum : std::int32_t { BENCH = 1, FENCE = 2 };

// Both screens under test are global objects, as are the tables, the constants, the popup box and
// the tutorial flags they use. SetUp builds this shared state and TearDown puts it back. A test
// adds managers and projects, opens a screen with open_tab() or open_centre(), then acts through
// click() and press_at() or calls the panel directly. Projects added after a screen is open need a
// rebuild or refresh before they can appear in its list.
class ResearchScreens : public ZooEditFixture {
 protected:
  void SetUp() override {
    // Both copies are taken before anything is changed, because the display mode and the manager
    // settings below overwrite the globals that TearDown restores.
    saved_layout = screen_layout;
    saved_units = unit_constants;
    set_display_mode(1);
    scripted::reset();
    for (auto [layout, name] : {std::pair{&layout_resecent, "resecent"}, {&layout_reseprev, "reseprev"},
                                {&layout_common, "commonin"}})
      load_kit_layout(*layout, name);
    TableImage kinds(RESEARCH_STAFF_KINDS);
    human_res.load(kinds.table, nullptr, nullptr);
    // Record order gives the ids of the enum above, so a new record belongs at the end. The
    // funding bounds are 500 and 1200 throughout; only RS varies, with 4 for the cake and 0.5 for
    // the pie, which the ordering test depends on.
    TableImage goods(
        "ITEM:C:8,KIND:C:5,CODE:C:8,NAME:C:48,DESC:C:160,LEVEL:N:2,RATING:N:3,PRICE:N:10.2,VAL:N:3,RS:N:10.2,"
        "RMIN:N:10.2,RMAX:N:10.2\n"
        ",food,BUN,Bun,A soft bun.,1,50,2,10,1,500,1200\n"
        ",food,CAKE,Cake,,1,50,3,10,4,500,1200\n"
        ",drink,COLA,Cola,,1,50,2,10,1,500,1200\n"
        ",gift,TOY,Toy,,1,50,4,10,1,500,1200\n"
        ",food,PIE,Pie,,1,50,3,10,0.5,500,1200\n");
    goods_res.load(goods.table);
    make_zoo(24, {{"BENCH", 9, 60, 1, 0, 1, 1, 0.0f}, {"FNC_1", 5, ITEM_KIND_FENCE, 1, 0, 1, 1, 0.0f}});
    // The bench and the fence get the same speed and bounds, so speed cannot decide which of them
    // is listed first.
    for (ItemType* t : {&item_res[BENCH], &item_res[FENCE]}) {
      t->research_speed = 1.0f;
      t->research_min = 500.0f;
      t->research_max = 1200.0f;
    }
    ManagerSettings& m = unit_constants.manager;
    // Value initialisation clears the whole struct first, so a setting not named below cannot
    // carry a value over from the loaded constants or an earlier test.
    m = ManagerSettings{};
    // Skills of 50 weigh 150 / 90: full funding of a speed-1 subject takes 3600 minutes.
    m.rsrchcna = m.rsrchcnb = m.rsrchcnc = 1.0f / 90.0f;
    m.rsrchspg = m.rsrchspi = 1.0f;
    m.mrsrchzc = m.mrsrchve = 2.0f;
    zoo_view.zoo_id = zoo->id;
    calendar.set_date(2004, 4, 1);
    // The panels are initialised last, once layouts, tables and zoo exist. A failed assertion here
    // skips the test body, but TearDown still runs, so it has to cope with a partly built fixture.
    ASSERT_EQ(tab.init(), 1);
    ASSERT_EQ(centre.init(), 1);
  }
  void TearDown() override {
    // The qualified call runs the base class's hide() even if a panel overrides it, so no
    // screen-specific closing code runs here. Clearing slide_state then leaves no slide half
    // finished for the next test.
    for (Panel* p : std::initializer_list<Panel*>{&tab, &centre}) {
      p->Panel::hide();
      p->slide_state = 0;
      p->deinit();
    }
    popup_box.close();
    // A removal question may still be waiting when a test ends; without this its callback would
    // stay set in the global popup box.
    popup_box.answer_callback = nullptr;
    tutorial_panel.action_flags2 = 0;
    // The base teardown runs while the goods and staff tables are still loaded, so zoo code that
    // looks up a subject or a staff kind on the way out can still find it.
    ZooEditFixture::TearDown();
    goods_res.release();
    human_res.release();
    for (InterfaceLayout* l : {&layout_resecent, &layout_reseprev, &layout_common}) l->free();
    unit_constants = saved_units;
    scripted::reset();
    screen_layout = saved_layout;
  }

  template <class T = UnitCurator>
  T& manager(const char* name) {
    // The column grows with the number of units, so managers added one after another stand on
    // different cells of row 3.
    T* m = add_unit<T>(2 + static_cast<int>(units.size()), 3, ZOO_LIST_STAFF);
    m->size = 1;
    // Three skills of 50 at a weight of 1/90 each add up to 150/90, the factor behind the
    // durations worked out in these tests.
    m->diligence = m->knowledge = m->morale = 50.0f;
    m->set_name(name);
    // Growing past the reserved 16 could move the projects and leave the references held by a test
    // dangling.
    m->projects.reserve(16);  // the tests keep references to the projects they add
    return *m;
  }
  // The manager's project on a subject: goods unless `kind` says otherwise.
  static ResearchProject& project(UnitManager& m, std::int32_t id, bool active, float progress = 0.0f,
                                  std::int32_t kind = RESEARCH_GOODS) {
    ResearchProject& p = m.projects.emplace_back();
    p.subject_kind = kind;
    p.subject_id = id;
    // Kind and id must be set before this line, since subject() finds the minimum funding through
    // them.
    if (active) p.start(p.subject().min_funding());
    // Written after start(), so the progress the test asked for stands whatever start() sets.
    p.progress = progress;
    return p;
  }

  // Clearing slide_state puts the tab at rest at once, so the fixed offsets used for clicks are
  // valid. The frame then marks the buttons as drawn.
  void open_tab() {
    tab.show();
    tab.slide_state = 0;
    frame();
  }
  void open_centre() {
    centre.show();
    frame();
  }
  // A tick and a frame of both. Without a device no picture shows: every
  // widget the frame drew counts as drawn.
  void frame() {
    for (Panel* p : std::initializer_list<Panel*>{&tab, &centre}) {
      p->process();
      p->draw();
    }
    tab.draw_description();
    centre.draw_filter_bar();
    for (Button* b : {&tab.add_button, &tab.remove_button, &tab.description_ok, &tab.filter_buttons.next,
                      &tab.filter_buttons.previous, &centre.ok_button, &centre.back_button, &centre.close_button,
                      &centre.filter_buttons.next, &centre.filter_buttons.previous})
      b->drawn = 1;
    for (ResearchFilterButtons* f : {&tab.filter_buttons, &centre.filter_buttons})
      for (Button& e : f->entries) e.drawn = 1;
    // Row buttons follow their visible flag instead of being forced to 1, because some are hidden
    // on purpose, such as the funding buttons of a finished project, and must not count as drawn.
    for (auto& r : tab.rows)
      for (Button* b : {&r->raise_button, &r->lower_button, &r->description_button}) b->drawn = b->visible;
    for (auto& r : centre.rows)
      for (Button* b : {&r->next_manager, &r->previous_manager}) b->drawn = b->visible;
  }
  // A press and a release in the middle of the button with `mouse` (1 left, 2 right).
  void click(Panel& panel, const Button& b, int mouse = 1) {
    // The point is worked out once, before any input. Handling the press or release may rebuild
    // the rows and destroy the button, so b is not read again afterwards.
    const int x = (b.x1 + b.x2) / 2, y = (b.y1 + b.y2) / 2;
    scripted::press(x, y, mouse);
    panel.process_input(false);
    frame();
    scripted::release(x, y, mouse);
    panel.process_input(false);
    frame();
  }
  // A press (the second of a double click when `clicks` is 2) and its release at (x, y).
  void press_at(Panel& panel, int x, int y, int mouse = 1, int clicks = 1) {
    scripted::press(x, y, mouse, clicks);
    panel.process_input(false);
    frame();
    scripted::release(x, y, mouse);
    panel.process_input(false);
    frame();
  }
  // The screen point inside the tab's row k of the page (left of its buttons).
  int tab_row_x() const { return tab.x1 + 160; }
  // k counts from 0 on the visible page. Rows are 100 pixels apart, so k = 1 gives 130 + 100 + 95
  // = 325 pixels below the top of the tab.
  int tab_row_y(int k) const { return tab.y1 + 130 + 100 * k + 95; }
  int centre_row_x() const { return centre.x1 + 60; }
  // k counts from 0 here too, with rows 164 pixels apart: k = 0 lies 69 + 140 = 209 pixels below
  // the panel's top, k = 1 at 373.
  int centre_row_y(int k) const { return centre.y1 + 69 + 164 * k + 140; }

  ReportResearchPanel& tab = report_research_panel;
  ResearchPanel& centre = research_panel;
  ScreenLayout saved_layout;
  UnitConstants saved_units;
};

// ---- the research tab ----

TEST_F(ResearchScreens, FundingStepsStopAtTheBoundsAndRightClicksJump) {
  UnitCurator& ann = manager("Ann");
  ResearchProject& bun = project(ann, BUN, true);
  open_tab();
  ASSERT_EQ(tab.rows.size(), 1u);
  ProjectRow& row = *tab.rows[0];
  struct Case {
    const char* what;
    float from;
    bool raise;
    // The code a button reports: 1 for a left click and 2 for a right click, negative while the
    // button is held.
    int code;
    float to;
  };
  // Steps are 50 and the result is held within 500 to 1200: 1180 + 50 = 1230 becomes 1200, and 520
  // - 50 = 470 becomes 500. A right click goes straight to the bound.
  const Case cases[] = {
      {"a step up", 500.0f, true, 1, 550.0f},          {"a repeat while held", 550.0f, true, -1, 600.0f},
      {"up to the full funding", 1180.0f, true, 1, 1200.0f}, {"at the full funding", 1200.0f, true, 1, 1200.0f},
      {"right: full funding", 600.0f, true, 2, 1200.0f},  {"right held: full funding", 600.0f, true, -2, 1200.0f},
      {"a step down", 800.0f, false, 1, 750.0f},        {"down to the minimum", 520.0f, false, -1, 500.0f},
      {"at the minimum", 500.0f, false, 1, 500.0f},      {"right: the minimum", 900.0f, false, 2, 500.0f},
  };
  for (const Case& c : cases) {
    bun.funding = c.from;
    if (c.raise)
      tab.raise_funding(row, c.code);
    else
      tab.lower_funding(row, c.code);
    EXPECT_FLOAT_EQ(bun.funding, c.to) << c.what;
  }
  // Holding the raise button: 50 more at each repeat it reports.
  bun.funding = 500.0f;
  // Twenty repeats would add 1000 and reach 1500; the bound is met at the fourteenth and the
  // remaining six change nothing.
  for (int repeat = 0; repeat < 20; ++repeat) tab.raise_funding(row, -1);
  EXPECT_FLOAT_EQ(bun.funding, 1200.0f);
  // The buttons themselves: a left click lowers by a step, a right click raises to the full funding.
  bun.funding = 800.0f;
  click(tab, row.lower_button);
  EXPECT_FLOAT_EQ(bun.funding, 750.0f);
  click(tab, row.raise_button, 2);
  EXPECT_FLOAT_EQ(bun.funding, 1200.0f);
  EXPECT_EQ(tutorial_panel.action_flags2, 0) << "outside the research tutorial nothing is marked";
}

TEST_F(ResearchScreens, InTheResearchTutorialRaisingAndLoweringSetTheirBits) {
  UnitCurator& ann = manager("Ann");
  project(ann, BUN, true);
  open_tab();
  TempRoot root;
  // Starting the tutorial needs a script to read, so a minimal one is written below the temporary
  // root first.
  root.write("TUTORIAL/tut03.res", "[MESSAGE]Fund your research\r\n[POSITION]20,40\r\n[DIMENSION]280,160\r\n");
  const auto running = app.running;
  const float speed = app.game_speed;
  tutorial_state.start(ReportResearchPanel::RESEARCH_TUTORIAL);
  tab.raise_funding(*tab.rows[0], 1);
  EXPECT_EQ(tutorial_panel.action_flags2, ReportResearchPanel::TUTORIAL_RAISED);
  // The jump by right click counts as lowering too. It takes the funding from 550 back to 500, and
  // its bit is added to the one already set.
  tab.lower_funding(*tab.rows[0], 2);
  EXPECT_EQ(tutorial_panel.action_flags2, ReportResearchPanel::TUTORIAL_RAISED | ReportResearchPanel::TUTORIAL_LOWERED);
  tutorial_state.stop();
  tutorial_state.clear();
  app.running = running;  // the tutorial paused the game
  app.game_speed = speed;
}

TEST_F(ResearchScreens, ACompleteProjectShowsItsEndAndOnlyTheFirstAnswerRemovesIt) {
  UnitCurator& ann = manager("Ann");
  // Added first but complete, so the toy is listed after the bun at 30.
  ResearchProject& toy = project(ann, RESEARCH_SCREENS_TOY, true, 100.0f);
  project(ann, BUN, true, 30.0f);
  open_tab();
  ASSERT_EQ(tab.rows.size(), 2u);
  ProjectRow& done = *tab.rows[1];  // least progress first
  ASSERT_EQ(done.project(), &toy);
  EXPECT_FALSE(done.raise_button.visible) << "no funding buttons on a finished project";
  EXPECT_FALSE(done.lower_button.visible);
  EXPECT_TRUE(tab.rows[0]->raise_button.visible);
  EXPECT_FALSE(tab.remove_button.enabled) << "nothing selected";
  press_at(tab, tab_row_x(), tab_row_y(1));
  ASSERT_EQ(tab.selected_row(), &done);
  EXPECT_TRUE(tab.remove_button.enabled);
  click(tab, tab.remove_button);
  ASSERT_EQ(popup_box.answer_callback, &ReportResearchPanel::on_remove_answer);
  // The test plays the popup's part and calls the callback itself with the number of the chosen
  // button: 1 removes, 2 keeps.
  ReportResearchPanel::on_remove_answer(2);
  EXPECT_TRUE(toy.active) << "the second button keeps it";
  EXPECT_EQ(tab.rows.size(), 2u);
  click(tab, tab.remove_button);
  ReportResearchPanel::on_remove_answer(1);
  // Removal clears the project but leaves its entry in the manager's list, which is why the
  // reference can still be read here.
  EXPECT_FALSE(toy.active);
  EXPECT_FLOAT_EQ(toy.progress, 0.0f) << "no longer researched";
  ASSERT_EQ(tab.rows.size(), 1u);
  EXPECT_EQ(tab.selected, 0);
}

TEST_F(ResearchScreens, TheRemovalAnswerClearsOnlyTheProjectItAskedAbout) {
  UnitCurator& ann = manager("Ann");
  UnitVet& bob = manager<UnitVet>("Bob");
  ResearchProject& bun = project(ann, BUN, true, 10.0f);
  ResearchProject& cola = project(bob, COLA, true, 20.0f);
  open_tab();
  press_at(tab, tab_row_x(), tab_row_y(0));
  ASSERT_EQ(tab.selected_row()->project(), &bun);
  click(tab, tab.remove_button);
  // Before the answer the list changes under the question.
  bun.progress = 50.0f;
  // The bun at 50 now sorts behind the cola at 20, so the first row has changed hands. An answer
  // that went by the selected row would clear Bob's cola.
  tab.rebuild_list();
  ASSERT_EQ(tab.rows[0]->project(), &cola);
  tab.selected = 1;
  ReportResearchPanel::on_remove_answer(1);
  EXPECT_TRUE(cola.active) << "the row now selected is not the one asked about";
  EXPECT_FALSE(bun.active);
}

TEST_F(ResearchScreens, TheRemainingTimeCountsDownWithProgress) {
  UnitCurator& ann = manager("Ann");
  // 1000 of 1200 at skills weighing 150 / 90: 4320 minutes, 3 months.
  ResearchProject& bun = project(ann, BUN, true, 40.0f);
  bun.funding = 1000.0f;
  // Full funding takes 3600 minutes, so 1000 of 1200 takes 3600 * 1.2 = 4320, or 3 months of 1440
  // minutes. With 40 percent done, 60 percent remains: 3 * 0.6 = 1.8.
  EXPECT_NEAR(research_months_left(ann, bun), 1.8f, 1e-4f);
  // Without funding there is no finite time to work out; a negative result is the sign for that,
  // and callers have to check for it before showing a number.
  bun.funding = 0.0f;
  EXPECT_LT(research_months_left(ann, bun), 0.0f) << "no progress possible, no time to show";
}

TEST_F(ResearchScreens, FiltersNarrowTheListAndWrapAround) {
  UnitCurator& ann = manager("Ann");
  project(ann, BUN, true);
  project(ann, COLA, true);
  project(ann, RESEARCH_SCREENS_TOY, false);
  open_tab();
  EXPECT_EQ(tab.rows.size(), 2u) << "filter 0: every active project";
  tab.filter = 6;  // other goods
  tab.rebuild_list();
  EXPECT_TRUE(tab.rows.empty()) << "only food and drink run";
  tab.filter = 0;
  // Filters run from 0 to 8, so stepping back from 0 lands on 8 and stepping on from 8 returns to
  // 0.
  click(tab, tab.filter_buttons.previous);
  EXPECT_EQ(tab.filter, 8);
  click(tab, tab.filter_buttons.next);
  EXPECT_EQ(tab.filter, 0);
  // The open list: a press outside only closes it; an entry chooses its filter.
  press_at(tab, tab.x1 + 400, tab.y1 + 110);
  ASSERT_TRUE(tab.filter_list_open);
  // This point lies over the first project's row, so a press that passed through the closing list
  // would have selected it.
  press_at(tab, tab.x1 + 200, tab.y1 + 200);
  EXPECT_FALSE(tab.filter_list_open);
  EXPECT_EQ(tab.selected, 0) << "the press went no further";
  press_at(tab, tab.x1 + 400, tab.y1 + 110);
  click(tab, tab.filter_buttons.entries[5]);
  EXPECT_EQ(tab.filter, 5);
  EXPECT_FALSE(tab.filter_list_open);
  ASSERT_EQ(tab.rows.size(), 1u);
  EXPECT_EQ(tab.rows[0]->project()->subject_id, COLA);
}

TEST_F(ResearchScreens, RefreshKeepsTheSelectionAndARebuildDropsIt) {
  UnitCurator& ann = manager("Ann");
  UnitVet& bob = manager<UnitVet>("Bob");
  project(ann, BUN, true, 10.0f);
  project(bob, COLA, true, 20.0f);
  project(bob, RESEARCH_SCREENS_TOY, true, 30.0f);
  open_tab();
  press_at(tab, tab_row_x(), tab_row_y(1));
  ASSERT_EQ(tab.selected_row()->manager_id, bob.id);
  // The manager's id and the index in his project list together identify a project; the row number
  // does not, as it shifts with progress.
  const std::int16_t index = tab.selected_row()->project_index;
  // At 5 the cola passes Ann's bun at 10, so the selected row moves from 2 to 1. Selection counts
  // from 1, with 0 for none.
  bob.projects[0].progress = 5.0f;  // Bob's cola moves to the top
  tab.refresh();
  ASSERT_NE(tab.selected_row(), nullptr);
  EXPECT_EQ(tab.selected_row()->manager_id, bob.id);
  EXPECT_EQ(tab.selected_row()->project_index, index);
  EXPECT_EQ(tab.selected, 1);
  // Moved off its first position so that the reset to 1 by the rebuild can be seen.
  tab.list_bar.set_value(2);
  tab.rebuild_list();
  EXPECT_EQ(tab.selected, 0);
  EXPECT_EQ(tab.list_bar.value, 1);
}

TEST_F(ResearchScreens, TheDescriptionWindowTakesEveryInputUntilEnter) {
  UnitCurator& ann = manager("Ann");
  ResearchProject& bun = project(ann, BUN, true);
  project(ann, COLA, true);
  open_tab();
  click(tab, tab.rows[0]->description_button);
  ASSERT_TRUE(tab.description_open);
  EXPECT_EQ(tab.selected, 1);
  const float funding = bun.funding;
  // A click on a funding button goes nowhere while the window is open.
  const Button& raise = tab.rows[0]->raise_button;
  // Only the press is scripted, and it goes to the description window's own handler. The return
  // value 1 says the input was used up, so the tab behind must not act on it.
  scripted::press((raise.x1 + raise.x2) / 2, (raise.y1 + raise.y2) / 2);
  EXPECT_EQ(tab.process_description_input(false), 1);
  EXPECT_TRUE(tab.description_open);
  EXPECT_FLOAT_EQ(bun.funding, funding);
  scripted::key_press(13);
  EXPECT_EQ(tab.process_description_input(false), 1);
  EXPECT_FALSE(tab.description_open);
  scripted::key_release();
  // Returning 0 hands input back to the tab; a closed window that still returned 1 would block it.
  EXPECT_EQ(tab.process_description_input(false), 0) << "closed, it takes nothing";
}

// ---- the research centre ----

TEST_F(ResearchScreens, ASubjectBeingResearchedIsOfferedByNobodyElseUntilRemoved) {
  UnitCurator& ann = manager("Ann");
  UnitVet& bob = manager<UnitVet>("Bob");
  ResearchProject& ann_bun = project(ann, BUN, true);
  // Bob could offer the bun, but Ann's running project takes the subject out of the list
  // altogether, not just her own offer.
  project(bob, BUN, false);
  project(ann, COLA, false);
  project(bob, COLA, false);
  open_centre();
  ASSERT_EQ(centre.rows.size(), 1u) << "the bun is Ann's; the cola is one row";
  SubjectRow& cola = *centre.rows[0];
  EXPECT_EQ(cola.id, COLA);
  ASSERT_EQ(cola.candidates.size(), 2u);
  // Candidates are gathered from the end of the staff list, so Bob, added after Ann, has index 0
  // and Ann index 1.
  EXPECT_EQ(cola.candidates[0], bob.id) << "from the last staff member down";
  EXPECT_TRUE(cola.next_manager.visible);
  click(centre, cola.next_manager);
  EXPECT_EQ(cola.chosen, 1);
  click(centre, cola.next_manager);
  EXPECT_EQ(cola.chosen, 0) << "past the last back to the first";
  click(centre, cola.previous_manager);
  EXPECT_EQ(cola.chosen, 1);
  // Clearing the project directly does not touch the centre's list, hence the explicit rebuild.
  ann_bun.clear();  // removed in the research tab
  centre.rebuild_list();
  ASSERT_EQ(centre.rows.size(), 2u);
  EXPECT_EQ(centre.rows[0]->candidates.size(), 2u) << "offered again by both";
}

TEST_F(ResearchScreens, AManagerAtTheLimitGetsTheMessageAndStartsNothing) {
  UnitCurator& ann = manager("Ann");  // limit 2
  project(ann, BUN, true);
  project(ann, CAKE, true);
  project(ann, RESEARCH_SCREENS_TOY, true, 100.0f);  // finished: not counted
  ResearchProject& cola = project(ann, COLA, false);
  open_centre();
  // Only active projects below 100 percent count: the bun and the cake make 2, which meets the
  // limit, while the finished toy takes no place.
  EXPECT_TRUE(ResearchPanel::at_limit(ann));
  ASSERT_EQ(centre.rows.size(), 1u);
  press_at(centre, centre_row_x(), centre_row_y(0));
  click(centre, centre.ok_button);
  EXPECT_FALSE(cola.active);
  EXPECT_TRUE(centre.is_open()) << "the centre stays";
  EXPECT_TRUE(popup_box.is_open()) << "the limit's message";
  // No callback means the popup only informs; there is no answer to act on.
  EXPECT_EQ(popup_box.answer_callback, nullptr);
  // Finishing the bun leaves the cake as the only counted project, 1 of 2, so a place is free
  // again.
  ann.projects[0].progress = 100.0f;
  EXPECT_FALSE(ResearchPanel::at_limit(ann));
  EXPECT_EQ(ResearchPanel::project_limit(ann), 2);
}

TEST_F(ResearchScreens, ClicksSelectAndClearAndADoubleClickStarts) {
  UnitCurator& ann = manager("Ann");
  project(ann, BUN, true, 20.0f);
  ResearchProject& cola = project(ann, COLA, false);
  cola.progress = 0.0f;
  open_tab();
  click(tab, tab.add_button);
  ASSERT_TRUE(centre.is_open());
  frame();
  ASSERT_EQ(centre.rows.size(), 1u);
  press_at(centre, centre_row_x(), centre_row_y(0));
  EXPECT_EQ(centre.selected, 1);
  press_at(centre, centre_row_x(), centre_row_y(0));
  EXPECT_EQ(centre.selected, 0) << "a second click clears";
  // The row is unselected at this moment, so the double click has to choose the subject and start
  // it by itself.
  press_at(centre, centre_row_x(), centre_row_y(0), 1, 2);
  EXPECT_TRUE(cola.active);
  EXPECT_FLOAT_EQ(cola.funding, 500.0f) << "started at the minimum funding";
  EXPECT_FALSE(centre.is_open());
  EXPECT_EQ(tab.rows.size(), 2u) << "the tab lists the new project";
  // OK with nothing selected only closes.
  open_centre();
  click(centre, centre.ok_button);
  EXPECT_FALSE(centre.is_open());
}

TEST_F(ResearchScreens, RefreshKeepsTheSubjectAndItsManager) {
  UnitCurator& ann = manager("Ann");
  UnitVet& bob = manager<UnitVet>("Bob");
  UnitVet& cid = manager<UnitVet>("Cid");
  // The casts give the braced list a single element type; a curator pointer and a vet pointer side
  // by side would not let it be deduced.
  for (UnitManager* m : {static_cast<UnitManager*>(&ann), static_cast<UnitManager*>(&bob),
                         static_cast<UnitManager*>(&cid)})
    project(*m, COLA, false);
  open_centre();
  ASSERT_EQ(centre.rows.size(), 1u);
  centre.selected = 1;
  centre.rows[0]->chosen = 1;  // Bob, after Cid
  ASSERT_EQ(centre.rows[0]->manager(), &bob);
  // The candidates were Cid, Bob, Ann with index 1 chosen. Without Cid they are Bob, Ann, so
  // keeping the bare index would switch the choice to Ann; the refresh has to find Bob again and
  // set 0.
  zoo->remove_unit(cid, false, false);  // the zoo refreshes both screens
  ASSERT_EQ(centre.rows.size(), 1u);
  EXPECT_EQ(centre.selected, 1);
  EXPECT_EQ(centre.rows[0]->manager(), &bob) << "now the first candidate";
  EXPECT_EQ(centre.rows[0]->chosen, 0);
}

TEST_F(ResearchScreens, RowsComeByGroupThenQuickestFirst) {
  UnitCurator& ann = manager("Ann");
  // Projects are added roughly opposite to the expected order, fence before bench and bun after
  // cake, so a list left in insertion order fails.
  project(ann, FENCE, false, 0.0f, RESEARCH_ITEM);
  project(ann, BENCH, false, 0.0f, RESEARCH_ITEM);
  project(ann, RESEARCH_SCREENS_TOY, false);
  project(ann, COLA, false);
  project(ann, PIE, false);
  project(ann, CAKE, false);
  project(ann, BUN, false);
  open_centre();
  std::vector<std::int32_t> order;
  // Kind and id are packed into one number: goods give 30 plus the id, items 40 plus the id. This
  // stays unique only while ids are below 10.
  for (const auto& r : centre.rows) order.push_back(r->kind * 10 + r->id);
  const std::vector<std::int32_t> want = {
      30 + CAKE, 30 + BUN, 30 + PIE, 30 + COLA, 30 + RESEARCH_SCREENS_TOY, 40 + BENCH, 40 + FENCE};
  EXPECT_EQ(order, want) << "food quickest first, drink, other goods, items, fences";
}

}  // namespace
