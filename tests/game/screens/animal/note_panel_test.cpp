// The note windows: shrinking to a 127 x 40 tile and back, held inside the
// screen after a drag past its edge, the consultant note's scroll range, the
// subject icon's name, the goal list's sections, last month's figures under
// the result screen, and the time bar of a deadline equal to the start; the
// zoo closes the notes of a unit it removes.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/screen_layout.h"
#include "game/animals/unit_animal.h"
#include "game/flow/game.h"
#include "game/flow/scenario_res.h"
#include "game/screens/animal/note_panel.h"
#include "game/screens/report/end_of_month_report.h"
#include "game/screens/win_lose_screen.h"
#include "tests/engine/ui/scripted_input.h"
#include "tests/game/screens/animal/window_layouts.h"
#include "tests/support/zoo_edit_fixture.h"

namespace {

// Drives a note panel by scripted mouse steps and by direct calls, then reads its public fields to
// check size, position, goal rows and open state. The fixture sets up one panel of its own under
// display mode 1, and every click runs input and drawing in turn. A derived fixture adds a
// scenario with three goals for the goal list. The screen layout, the consultant and preference
// panels, the scenario number and the scripts are global, so whatever a test changes there has to
// be put back before the next one runs.
class NotePanelTest : public ZooEditFixture {
 protected:
  void SetUp() override {
    saved_layout = screen_layout;
    set_display_mode(1);
    scripted::reset();
    ASSERT_EQ(note.init_at(250, 60, NotePanel::WIDTH), 1);
  }
  void TearDown() override {
    note.hide();
    note.deinit();
    note_preference_panel.hide();
    note_consultant_panel.hide();
    scripted::reset();
    ZooEditFixture::TearDown();
    screen_layout = saved_layout;
  }
  // Sets the drawn marks by hand after drawing, so the next input step counts the three buttons as
  // drawn whatever the drawing did.
  void draw() {
    note.draw();
    for (Button* b : {&note.close_button, &note.max_button, &note.min_button}) b->drawn = 1;
  }
  // A click is two input steps, press and release, with a draw after each to renew the drawn
  // marks. The point is worked out once before the press, so the release lands on the same spot
  // even if the panel moves its buttons in between.
  void click(const Button& b) {
    const int x = (b.x1 + b.x2) / 2, y = (b.y1 + b.y2) / 2;
    scripted::press(x, y);
    note.process_input(false);
    draw();
    scripted::release(x, y);
    note.process_input(false);
    draw();
  }

  WindowLayouts layouts;  // before the window, which takes its buttons from them
  NotePanel note;
  ScreenLayout saved_layout;
};

TEST_F(NotePanelTest, ShrinkingMakesATileWithItsButtonsAndEnlargingRestoresTheWindow) {
  note.show(NotePanel::CONSULTANT, 0);
  draw();
  click(note.min_button);
  EXPECT_EQ(note.enlarged, 0);
  EXPECT_EQ(note.width, 127);
  EXPECT_EQ(note.height, 40);
  // x2 is the last column inside the tile, so a width of 127 puts it at x1 + 126.
  EXPECT_EQ(note.x2, note.x1 + 126);
  EXPECT_EQ(note.max_button.x1, note.x1 + 76);
  EXPECT_EQ(note.max_button.y1, note.y1 + 12);
  EXPECT_EQ(note.close_button.x1, note.x1 + 95);
  EXPECT_EQ(note.close_button.y1, note.y1 + 12);
  click(note.max_button);
  EXPECT_EQ(note.enlarged, 1);
  EXPECT_EQ(note.width, 209);
  EXPECT_EQ(note.height, 322);
  // Shown again while shrunk, it comes back enlarged.
  note.shrink();
  // No click on max_button comes first: show alone has to undo the shrink.
  note.show(NotePanel::CONSULTANT, 0);
  EXPECT_EQ(note.width, 209);
}

TEST_F(NotePanelTest, ANoteOverTheRightEdgeIsBackInsideOnTheNextTick) {
  note.show(NotePanel::PREFERENCE, 0);
  note.x1 = 1000;
  // x2 is kept in step by hand: 1000 + 209 - 1 = 1208, well past the last column, 1023.
  note.x2 = static_cast<std::int16_t>(note.x1 + note.width - 1);
  note.y1 = -20;
  note.process_derived();
  // Pushed back until x2 is the last column: 1024 - 209 = 815, and 815 + 208 = 1023. The top edge
  // is held at 0 in the same call.
  EXPECT_EQ(note.x1, 1024 - 209);
  EXPECT_EQ(note.x2, 1023);
  EXPECT_EQ(note.y1, 0);
  EXPECT_EQ(note.home_x, note.x1) << "it stays where it is now";
  // The buttons must follow the correction, not stay at the dragged position: 1023 - 31 = 992.
  EXPECT_EQ(note.close_button.x1, note.x2 - 31);
}

TEST_F(NotePanelTest, TheConsultantNoteScrollsOnlyPastEighteenLines) {
  EXPECT_EQ(NotePanel::consultant_scroll_maximum(9), 0) << "3 entries of 2 lines";
  EXPECT_EQ(NotePanel::consultant_scroll_maximum(19), 0);
  // The range jumps from 0 at 19 lines to 2 at 20, which is 20 - 18; a maximum of 1 does not occur
  // between them.
  EXPECT_EQ(NotePanel::consultant_scroll_maximum(20), 2);
}

TEST_F(NotePanelTest, TheSubjectIconIsNamedByTheModelAndTheSubspecies) {
  // Ostrich, LionBaby and ZebraB show the sex letter taking the place of the model's last letter,
  // as ZebraB with F gives _ZebraF. Tiger is a baby without a baby model, so the letter is added
  // after the full name. Adult Lion and Zebra get only the underscore, and the row with subspecies
  // 27 gets a name not built from its model.
  const struct {
    const char* model;
    bool baby_model;
    std::int16_t subspecies;
    char sex;
    bool baby;
    const char* icon;
  } cases[] = {{"EPenguinBaby", true, 27, 'F', true, "EmperorP"},
               {"Lion", false, 22, 'M', false, "_Lion"},
               {"LionBaby", true, 22, 'F', true, "_LionBabF"},
               {"Ostrich", false, 10, 'M', false, "_OstricM"},
               {"Zebra", false, 11, 'F', false, "_Zebra"},
               {"ZebraB", true, 11, 'F', true, "_ZebraF"},
               {"Tiger", false, 22, 'F', true, "_TigerF"}};
  for (const auto& c : cases)
    EXPECT_EQ(NotePanel::animal_icon_name(c.model, c.baby_model, c.subspecies, c.sex, c.baby), c.icon) << c.model;
}

TEST_F(NotePanelTest, ADeadlineEqualToTheStartDrawsAnEmptyBar) {
  // The arguments are start, now and deadline. Here deadline minus start is 0, which must give 0
  // rather than a division by zero. The next case is (150 - 100) / (200 - 100) = 0.5, and the last
  // two are held to 1 and 0 outside the span.
  EXPECT_EQ(NotePanel::time_share(100, 130, 100), 0.0f);
  EXPECT_EQ(NotePanel::time_share(100, 150, 200), 0.5f);
  EXPECT_EQ(NotePanel::time_share(100, 400, 200), 1.0f);
  EXPECT_EQ(NotePanel::time_share(100, 50, 200), 0.0f);
}

class GoalNoteTest : public NotePanelTest {
 protected:
  void SetUp() override {
    NotePanelTest::SetUp();
    std::string error;
    // The side goal stands between the two main ones, at index 1, so the list can only come out
    // right if goals are grouped by type and not kept in script order.
    const std::string script =
        "NAME Goals\n"
        "GOAL_STR First main\nGOAL_VALUE 5\nGOAL_CMP_OPERATOR >=\nGOAL_TARGET 4\nGOAL_TYPE MAIN\n"
        "GOAL_STR A side goal\nGOAL_VALUE 1\nGOAL_CMP_OPERATOR >=\nGOAL_TARGET 4\nGOAL_TYPE SIDE\n"
        "GOAL_STR Second main\nGOAL_VALUE 1\nGOAL_CMP_OPERATOR >=\nGOAL_TARGET 2\nGOAL_TYPE MAIN\n";
    ASSERT_TRUE(scenario_res.add_script("SCENARIO1", script, error)) << error;
    scenario_res.finish_scripts();
    saved_number = game.scenario_number;
    // Number 1 selects the script added above as SCENARIO1.
    game.scenario_number = 1;
  }
  void TearDown() override {
    game.scenario_number = saved_number;
    scenario_res.release();
    NotePanelTest::TearDown();
  }
  std::int16_t saved_number = 0;
};

TEST_F(GoalNoteTest, CollapsingTheMainGoalsKeepsTheirHeaderAndMovesTheOthersUp) {
  note.init_at(100, 100, NotePanel::GOAL_WIDTH);
  note.show(NotePanel::GOAL, 0);
  using V = std::vector<std::int16_t>;
  // Each row is either HEADER or a goal's index in the script: main goals 0 and 2 under the first
  // header, side goal 1 under the second.
  EXPECT_EQ(note.goal_list, (V{NotePanel::HEADER, 0, 2, NotePanel::HEADER, 1}));
  EXPECT_EQ(note.main_goal_count, 2);
  EXPECT_EQ(note.other_goal_count, 1);
  EXPECT_EQ(note.bar.maximum, 0) << "five entries fit";
  // A pressed section button means collapsed. The list changes only when it is built again, hence
  // the explicit call.
  note.section_buttons[0].set_pressed();
  note.build_goal_list();
  EXPECT_EQ(note.goal_list, (V{NotePanel::HEADER, NotePanel::HEADER, 1}));
  EXPECT_EQ(note.main_goal_count, 2) << "the header keeps its count";
  // Without a scenario the list is empty.
  game.scenario_number = 0;
  note.build_goal_list();
  EXPECT_TRUE(note.goal_list.empty());
}

TEST_F(NotePanelTest, UnderTheResultScreenTheGoalFiguresAreLastMonths) {
  // Only their open bits count here, whatever else opening them does.
  EXPECT_EQ(NotePanel::figures_mode(), 0);
  // The two screens have different types, so both are cast to Panel* to share one list. Each bit
  // is cleared before the next is set, which shows that either screen alone is enough.
  for (Panel* screen : {static_cast<Panel*>(&win_lose_screen), static_cast<Panel*>(&end_of_month_report)}) {
    screen->flags |= Panel::OPEN;
    EXPECT_EQ(NotePanel::figures_mode(), 1);
    screen->flags &= static_cast<std::uint8_t>(~Panel::OPEN);
  }
  EXPECT_EQ(NotePanel::figures_mode(), 0);
}

TEST_F(NotePanelTest, TheZooClosesTheNotesOfAUnitItRemoves) {
  make_zoo(8, {});
  UnitAnimal* lion = add_unit(2, 2, ZOO_LIST_ANIMALS);
  UnitAnimal* zebra = add_unit(3, 3, ZOO_LIST_ANIMALS);
  ASSERT_EQ(note_consultant_panel.init_at(250, 60, NotePanel::WIDTH), 1);
  ASSERT_EQ(note_preference_panel.init_at(250, 60, NotePanel::WIDTH), 1);
  note_consultant_panel.show(NotePanel::CONSULTANT, lion->id);
  note_preference_panel.show(NotePanel::PREFERENCE, zebra->id);
  // The id is copied before the removal, because lion must not be read after it.
  const std::int16_t lion_id = lion->id;
  zoo->remove_unit(*lion, false, false);
  EXPECT_FALSE(note_consultant_panel.is_open());
  EXPECT_TRUE(note_preference_panel.is_open()) << "another animal's note stays";
  // A newcomer that takes the freed id does not bring the note back.
  UnitAnimal* okapi = add_unit(4, 4, ZOO_LIST_ANIMALS);
  // Without the reused id the checks below would prove nothing.
  ASSERT_EQ(okapi->id, lion_id);
  EXPECT_FALSE(note_consultant_panel.is_open());
  note_consultant_panel.process();
  EXPECT_FALSE(note_consultant_panel.is_open());
  note_preference_panel.hide();
  // The fixture's TearDown only hides these two global panels, so the test that initialised them
  // also releases them.
  note_consultant_panel.deinit();
  note_preference_panel.deinit();
}

}  // namespace
