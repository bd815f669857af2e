// Lesson 3 (staff and management): the staff it counts by kind, the items of
// kinds 50 and 51, the flags other screens set, and what its filter lets
// through when the widgets it reads are missing, and the rename page's name
// box typed into with the pointer away from it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "game/screens/animal/animal_enrichment_panel.h"
#include "game/screens/animal/rename_panel.h"
#include "game/screens/control/bot_menu_bar.h"
#include "game/screens/facility/item_detail_panel.h"
#include "game/screens/people/hire_staff_panel.h"
#include "game/screens/people/staff_panel.h"
#include "game/screens/report/report_panel.h"
#include "game/screens/report/report_research_panel.h"
#include "game/screens/report/research_panel.h"
#include "game/screens/tutorial/lesson_kit.h"
#include "tests/engine/ui/flat_test_font.h"
#include "tests/game/screens/tutorial/lesson_fixture.h"

namespace {

// Item types as registered in SetUp, where OFFICE has kind 50 and SIGN kind 51; add() takes the
// type.
constexpr int OFFICE = 1, SIGN = 2;

// A test puts units or items into the zoo, or sets the flags other screens would set, then runs
// one tick() and reads page() to see whether the lesson turned. lesson3_input answers 1 for input
// that is swallowed and 0 for input let through. The panels are globals, so TearDown closes those
// opened here before the base class clears up.
class Lesson3 : public LessonFixture {
 protected:
  void SetUp() override {
    start_lesson(3, 12, {{"OFFICE", 1, 50, ITEM_KIND_LIST, 0, 2, 2, 4000.0f}, {"EXHIBIT", 2, 51, ITEM_KIND_LIST, 0, 1, 1, 100.0f}});
  }
  void TearDown() override {
    report_research_panel.rows.clear();
    // The mask takes off the OPEN bit alone; the panels' other flag bits stay as they were.
    for (Panel* p : std::initializer_list<Panel*>{&hire_staff_panel, &staff_panel, &report_panel, &report_research_panel,
                                                  &research_panel, &animal_enrichment_panel})
      p->flags = static_cast<std::uint8_t>(p->flags & ~Panel::OPEN);
    staff_panel.view = StaffPanel::LIST_VIEW;
    LessonFixture::TearDown();
  }
  void tick() { tutorial_panel.lesson3_process(); }
  static void open(Panel& p) { set_lesson_panel_open(p, true); }
};

TEST_F(Lesson3, PageOneWaitsForAKeeperThatIsNotThePlayersCharacter) {
  add_unit<UnitPlayerCharacter>(2, 2, ZOO_LIST_STAFF);
  add_unit<UnitTourGuide>(3, 2, ZOO_LIST_STAFF);
  tick();
  EXPECT_EQ(page(), 1) << "the player's character alone is no hired keeper";
  add_unit<UnitZooKeeper>(4, 2, ZOO_LIST_STAFF);
  tick();
  EXPECT_EQ(page(), 2);
  // The counts are stored per kind when the page turns. Slot 0 holds 2, the hired keeper together
  // with the player's character, although that character did not turn the page; slot 3 holds the
  // one tour guide.
  const std::int16_t expected[] = {2, 0, 0, 1};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(tutorial_panel.lesson_counts[i], expected[i]) << i;
}

TEST_F(Lesson3, PageTwoNeedsOneMoreOfEachWorkerKind) {
  go_to(2);
  add_unit<UnitZooKeeper>(2, 2, ZOO_LIST_STAFF);
  add_unit<UnitTourGuide>(3, 2, ZOO_LIST_STAFF);
  add_unit<UnitTourGuide>(4, 2, ZOO_LIST_STAFF);
  tick();
  EXPECT_EQ(page(), 2) << "two tour guides alone";
  add_unit<UnitMaintenance>(5, 2, ZOO_LIST_STAFF);
  tick();
  // Four workers are in the zoo by now, but two are tour guides and none is a grounds keeper: the
  // page looks at each kind, not at the total.
  EXPECT_EQ(page(), 2);
  // Opened just before the last hire, so that the check after the turn shows the lesson closing
  // it.
  open(hire_staff_panel);
  add_unit<UnitGroundsKeeper>(6, 2, ZOO_LIST_STAFF);
  tick();
  EXPECT_EQ(page(), 3);
  EXPECT_FALSE(hire_staff_panel.is_open());
}

TEST_F(Lesson3, HoldingPlusKeepsPageSevenUntilTheButtonIsReleased) {
  go_to(7);
  // The list holds pointers, so this reference to the row stays good for as long as the row is in
  // the list.
  auto& row = *report_research_panel.rows.emplace_back(std::make_unique<ProjectRow>());
  tick();
  EXPECT_EQ(page(), 7) << "no funding changed yet";
  row.raise_button.pressed = 1;
  // The flag reports that the funding was raised while the button is still down. Both are needed
  // to show that the page waits for the release as well.
  tutorial_panel.action_flags2 |= ReportResearchPanel::TUTORIAL_RAISED;
  tick();
  EXPECT_EQ(page(), 7) << "the plus button is held";
  // Placed before the turn, so the sign goes into the count that page 8 starts from.
  add(SIGN, 10, 10);
  row.raise_button.pressed = 0;
  tick();
  EXPECT_EQ(page(), 8);
  EXPECT_EQ(tutorial_panel.lesson_counts[0], 1) << "the signs counted on turning";
}

TEST_F(Lesson3, EachActionPageTurnsOnItsOwnCondition) {
  struct Case {
    int page;
    // before also sets what must not count yet: page 6 begins with flags2 at 0x06 and page 8 with
    // RENAMED. effect expects these cleared by the turn, so something done too early cannot turn
    // the page that follows.
    std::function<void()> before, act;
    std::function<bool()> effect;
  } cases[] = {
      {5, [] { open(hire_staff_panel); },
       [this] {
         add_unit<UnitCurator>(2, 4, ZOO_LIST_STAFF);
         add_unit<UnitVet>(3, 4, ZOO_LIST_STAFF);
         add_unit<UnitVisitorService>(4, 4, ZOO_LIST_STAFF);
         add_unit<UnitEducationDirector>(5, 4, ZOO_LIST_STAFF);
         add_unit<UnitFacilityManager>(6, 4, ZOO_LIST_STAFF);
       },
       [] { return !hire_staff_panel.is_open() && tutorial_panel.lesson_counts[0] == 0; }},
      {6, [] { tutorial_panel.action_flags2 = 0x06; }, [this] { add(OFFICE, 20, 20); },
       [] { return tutorial_panel.action_flags2 == 0; }},
      {8, [] { tutorial_panel.action_flags = TutorialPanel::RENAMED; }, [this] { add(SIGN, 30, 30); },
       [] { return tutorial_panel.action_flags == 0; }},
      {9, [] { tutorial_panel.action_flags2 = 0x01; }, [] { tutorial_panel.action_flags |= TutorialPanel::RENAMED; },
       [] { return tutorial_panel.action_flags2 == 0; }},
      {10, [] { open(staff_panel); }, [] { tutorial_panel.action_flags2 |= 0x01; },
       [] { return !staff_panel.is_open(); }},
  };
  for (Case& c : cases) {
    go_to(c.page);
    c.before();
    tick();
    // Without this check a page that turned on any tick would pass the test.
    EXPECT_EQ(page(), c.page) << "page " << c.page << " waits";
    c.act();
    tick();
    EXPECT_EQ(page(), c.page + 1) << "page " << c.page << " turns";
    EXPECT_TRUE(c.effect()) << "page " << c.page << "'s effect";
  }
}

TEST_F(Lesson3, HireButtonIsLetThroughOnPageOneButNotOnPageTwo) {
  bot_menu_bar.flags |= Panel::OPEN;
  make_button(bot_menu_bar.hire_button, 300, 560, 330, 590);
  scripted::move(315, 575);
  EXPECT_EQ(tutorial_panel.lesson3_input(), 0);
  go_to(2);
  EXPECT_EQ(tutorial_panel.lesson3_input(), 1) << "the hire panel left open is the way to hire";
  // The pointer leaves the hire button, so the verdicts for pages 11 and 12 are those of an
  // ordinary place on the map.
  scripted::move(600, 300);
  go_to(11);
  EXPECT_EQ(tutorial_panel.lesson3_input(), 1) << "page 11 swallows every click";
  go_to(12);
  EXPECT_EQ(tutorial_panel.lesson3_input(), 0) << "from page 12 on everything passes";
  // The bar is not among the panels TearDown closes.
  bot_menu_bar.flags = static_cast<std::uint8_t>(bot_menu_bar.flags & ~Panel::OPEN);
}

// A row clicked once only chooses the applicant: the list's tick places them.
TEST_F(Lesson3, TheHiringPagesLetTheApplicantListsTickThrough) {
  open(hire_staff_panel);
  open(hire_staff_panel.hire_list);
  make_button(hire_staff_panel.hire_list.confirm_button, 720, 70, 750, 100);
  scripted::move(735, 85);
  // Page 3 is the counter-example: panels and pointer are the same and the verdict is 1, so the
  // page decides and not the widget alone.
  for (const int page : {1, 2, 3, 5}) {
    go_to(page);
    EXPECT_EQ(tutorial_panel.lesson3_input(), page == 3 ? 1 : 0) << "page " << page << " (3 only reads)";
  }
  // The list is a panel of its own that TearDown does not close.
  hire_staff_panel.hire_list.flags = static_cast<std::uint8_t>(hire_staff_panel.hire_list.flags & ~Panel::OPEN);
}

// Open panels whose lists are empty or whose widgets were never made: no
// arrow, nothing let through, nothing read outside a list.
TEST_F(Lesson3, MissingWidgetsLetNothingThrough) {
  struct Case {
    int page;
    std::function<void()> set_up;
  } cases[] = {
      {7,
       [] {
         open(report_panel);
         open(report_research_panel);
       }},
      {7,
       [] {
         open(report_panel);
         open(report_research_panel);
         open(research_panel);
       }},
      {8,
       [] {
         open(animal_enrichment_panel);
         animal_enrichment_panel.category_buttons[AnimalEnrichmentPanel::ENRICHMENT].pressed = 1;
       }},
      {10, [] { open(staff_panel); }},
      {10,
       [] {
         open(staff_panel);
         staff_panel.view = StaffPanel::PERSON_VIEW;
         staff_panel.page = StaffPanel::EXHIBITS;
       }},
      {10,
       [] {
         open(staff_panel);
         staff_panel.view = StaffPanel::PERSON_VIEW;
         // A page number far out of range: a table indexed with it unchecked would be read past
         // its end.
         staff_panel.page = 200;
       }},
  };
  scripted::move(120, 200);
  for (Case& c : cases) {
    go_to(c.page);
    c.set_up();
    // Drawing gives no result to compare; the case passes here if the call gets through with the
    // widgets missing.
    tutorial_panel.lesson3_draw_under();
    EXPECT_EQ(tutorial_panel.lesson3_input(), 1) << "page " << c.page;
    // Closed after each case, so the next one sees just the panels its own set_up opens.
    for (Panel* p : std::initializer_list<Panel*>{&staff_panel, &report_panel, &report_research_panel, &research_panel,
                                                  &animal_enrichment_panel})
      p->flags = static_cast<std::uint8_t>(p->flags & ~Panel::OPEN);
    staff_panel.view = StaffPanel::LIST_VIEW;
    staff_panel.page = 0;
  }
  animal_enrichment_panel.category_buttons[AnimalEnrichmentPanel::ENRICHMENT].pressed = 0;
}

// The player clicks the name box and types with the pointer anywhere: the
// keys reach the box, while a click away from the dialog is still swallowed.
TEST_F(Lesson3, TheRenamePagesNameBoxTakesTheKeysWhereverThePointerRests) {
  go_to(9);
  open(item_detail_panel);
  open(rename_panel);
  // The font is local to the test while the box belongs to the global rename_panel, so
  // box.release() has to run before the test returns.
  FlatTestFont flat;
  TextField& box = rename_panel.name_field;
  box.create(300, 300, 500, "", 40, &flat.font, OPAQUE_WHITE_COLOUR, 1, 2, 0, TextField::ALIGN_LEFT, 0);
  box.focus();
  scripted::move(900, 700);
  // Guards the premise: with the pointer over the dialog the keys could pass for that reason and
  // would prove nothing about the box.
  ASSERT_FALSE(mouse_over(rename_panel));
  for (const char c : {'z', 'o', 'o'}) {
    scripted::key_press(c);
    // The filter is asked before the box takes the key, and once more in an idle frame with the
    // key still down.
    EXPECT_EQ(tutorial_panel.process_input_derived(false), 0) << "the key " << c << " is let through";
    box.process_input(false);
    scripted::idle();
    EXPECT_EQ(tutorial_panel.process_input_derived(false), 0) << "the frames while " << c << " is held";
    scripted::key_release();
  }
  EXPECT_STREQ(box.get_text(), "zoo");
  scripted::press(900, 700);
  // The box still has the focus here, so focus lets keys through but not a click elsewhere.
  EXPECT_EQ(tutorial_panel.process_input_derived(false), 1) << "a click off the dialog";
  scripted::release(900, 700);
  // Taking the focus away and pressing another key shows that the focused box was what let the
  // letters through.
  box.unfocus();
  scripted::key_press('x');
  EXPECT_EQ(tutorial_panel.process_input_derived(false), 1) << "a key with no box to type into";
  box.release();
  for (Panel* p : std::initializer_list<Panel*>{&item_detail_panel, &rename_panel}) set_lesson_panel_open(*p, false);
}

TEST_F(Lesson3, ResearchRuleLetsTheFundingButtonsThroughUntilBothWereUsed) {
  go_to(7);
  open(report_panel);
  open(report_research_panel);
  report_research_panel.list_bar.value = 1;
  make_button(report_research_panel.add_button, 600, 100, 640, 120);
  auto& row = *report_research_panel.rows.emplace_back(std::make_unique<ProjectRow>());
  make_button(row.raise_button, 400, 200, 420, 220);
  make_button(row.lower_button, 300, 200, 320, 220);
  // Bits 0x02 and 0x04 each record one use. Either alone leaves the buttons open, while 0x06, both
  // together, shuts the raise and the add button. The last case points at no widget and is
  // swallowed even with no bit set.
  const struct {
    std::uint8_t flags;
    int x, y, verdict;
  } cases[] = {{0x00, 410, 210, 0}, {0x02, 310, 210, 0}, {0x04, 620, 110, 0},
               {0x06, 410, 210, 1}, {0x06, 620, 110, 1}, {0x00, 500, 300, 1}};
  for (const auto& c : cases) {
    tutorial_panel.action_flags2 = c.flags;
    scripted::move(c.x, c.y);
    EXPECT_EQ(tutorial_panel.lesson3_input(), c.verdict) << int(c.flags) << " at " << c.x;
  }
  report_research_panel.rows.clear();
  // made lists the buttons in the order they were made: the first, add_button, belongs to the
  // panel and stays valid, while the two after it were destroyed with the row.
  made.resize(1);  // the row's buttons went with it
  tutorial_panel.action_flags2 = 0;
  scripted::move(620, 110);
  EXPECT_EQ(tutorial_panel.lesson3_input(), 0) << "an empty list leads to the add button";
  report_research_panel.list_bar.value = 0;
}

}  // namespace
