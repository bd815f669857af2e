// The game screen's keys as the keyboard gives them (scan codes with their
// modifier word): Escape closing the open panels one at a time, the keys a
// free game or scenario 1 refuses, undo leaving the track modes first, the
// save screen's two modes, the report pages, quick save, and the keys
// resting while a text field is typed into.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/input.h"
#include "engine/app/key_names.h"
#include "engine/ui/input_box.h"
#include "engine/ui/popup_box.h"
#include "engine/ui/text_field.h"
#include "engine/ui/text_tables.h"
#include "game/flow/firm_array.h"
#include "game/flow/game.h"
#include "game/flow/game_file_array.h"
#include "game/flow/game_saving.h"
#include "game/screens/panel_registry.h"
#include "game/screens/screens.h"
#include "game/view/zoo_view.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_array.h"
#include "platform/files/safe_write.h"
#include "tests/support/box_recorder.h"
#include "tests/support/temp_root.h"

namespace {

constexpr std::int32_t SCAN_ESCAPE = 0x01, SCAN_S = 0x1F, SCAN_L = 0x26, SCAN_Z = 0x2C, SCAN_M = 0x32,
                       SCAN_G = 0x22, SCAN_O = 0x18, SCAN_F4 = 0x3E, SCAN_F5 = 0x3F, SCAN_F6 = 0x40, SCAN_F7 = 0x41, SCAN_F8 = 0x42, SCAN_F9 = 0x43,
                       SCAN_F11 = 0x57;

// One key press as the input takes it from the keyboard.
void press_key(std::int32_t scan, std::uint16_t modifiers = 0) {
  input.current = CurrentEvent{};
  input.current.kind = EVENT_KEY_PRESS;
  input.current.key = scan;
  input.current.modifiers = modifiers;
  input.current.character = scan_code_char(scan, modifiers, 0, MATCH_EVENT_CHARACTER);
  input.current.key_press_count = 1;
}

void hot_key(std::int32_t scan, std::uint16_t modifiers = 0) {
  press_key(scan, modifiers);
  zoo_view.process_hot_keys();
}

// Remembers the mode the view was in when it ran.
struct ModeWitness : ZooCommand {
  explicit ModeWitness(std::int8_t* seen) : ZooCommand(ZOO_COMMAND_SHAPED_ITEM), seen_mode(seen) {}
  void undo() override { *seen_mode = zoo_view.mode; }
  std::int8_t* seen_mode;
};

class HotKeys : public ::testing::Test {
 protected:
  void SetUp() override {
    // The tests start with every panel closed.
    for (Panel* p : global_panels()) {
      open_before.push_back(p->is_open());
      p->hide();
      p->slide_state = 0;  // no slide left running from an earlier test
    }
  }
  // Every panel as the test found it (the menu bars may be open).
  void TearDown() override {
    const auto panels = global_panels();
    for (std::size_t i = 0; i < panels.size() && i < open_before.size(); ++i)
      if (panels[i]->is_open() != open_before[i]) open_before[i] ? panels[i]->show() : panels[i]->hide();
    popup_box.close();
    input.current = CurrentEvent{};
    focused_text_field = nullptr;
    game.scenario_number = 0;
    game.result = 0;
    report_panel.current_tab = ReportPanel::TAB_MANAGEMENT;
    save_load_panel.mode = SaveLoadPanel::SAVE;
    save_load_panel.clear_selection();
    option_menu.save_button.enable();
    report_report_panel.page = report_report_panel.period = report_report_panel.other_period = 0;
    report_report_panel.graph_period = ReportReportPanel::PERIOD_ALL;
    zoo_view = ZooView{};
    zoo_array.release_all();
    firm_array.release();
  }
  std::vector<bool> open_before;
};

TEST_F(HotKeys, EscapeClosesTheFirstOpenPanelInListOrderThenOpensTheOptionMenu) {
  // Both open at once (each screen's own show closes the others first): the
  // staff panel comes before the map in the closing order.
  mini_map.show();
  staff_panel.Panel::show();
  hot_key(SCAN_ESCAPE);
  EXPECT_FALSE(staff_panel.is_open());
  EXPECT_TRUE(mini_map.is_open());
  EXPECT_FALSE(option_menu.is_open());
  hot_key(SCAN_ESCAPE);
  EXPECT_FALSE(mini_map.is_open());
  EXPECT_FALSE(option_menu.is_open());
  hot_key(SCAN_ESCAPE);
  EXPECT_TRUE(option_menu.is_open());
  // The option menu is itself last in the list: Escape closes it again.
  hot_key(SCAN_ESCAPE);
  EXPECT_FALSE(option_menu.is_open());
}

// A screen's sub-panel closes before its screen, and the animal panel's in
// the order distribution, consultant, theatre.
TEST_F(HotKeys, EscapeClosesASubPanelBeforeItsScreen) {
  struct Case {
    const char* what;
    std::vector<Panel*> open;  // in the order Escape closes them
  };
  const std::vector<Case> cases = {
      {"career cash", {&career_panel.cash_page, &career_panel}},
      {"career animals", {&career_panel.animal_page, &career_panel}},
      {"career awards", {&career_panel.award_page, &career_panel}},
      {"message consultant", {&message_panel.consult_note, &message_panel}},
      {"animal panel",
       {&animal_panel.distribution, &animal_panel.consult_window, &animal_panel.theatre, &animal_panel}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (Panel* p : c.open) p->Panel::show();
    for (std::size_t i = 0; i < c.open.size(); ++i) {
      hot_key(SCAN_ESCAPE);
      for (std::size_t j = 0; j < c.open.size(); ++j) EXPECT_EQ(c.open[j]->is_open(), j > i) << i << " " << j;
    }
    EXPECT_FALSE(option_menu.is_open());
    for (Panel* p : c.open) p->Panel::hide();
  }
}

TEST_F(HotKeys, TheOKeyOpensAndClosesTheOptionsOutsideATutorial) {
  hot_key(SCAN_O);
  EXPECT_TRUE(game_option_menu.is_open());
  hot_key(SCAN_O);
  EXPECT_FALSE(game_option_menu.is_open());
}

TEST_F(HotKeys, ClosingEverythingHidesTheNotesWithoutCountingThem) {
  for (Panel* p : std::initializer_list<Panel*>{&tips_panel, &report_panel, &save_load_panel, &option_menu,
                                                &note_goal_panel, &note_consultant_panel})
    p->show();
  EXPECT_EQ(zoo_view.close_panels(false, true), 4);
  for (const Panel* p :
       std::initializer_list<const Panel*>{&tips_panel, &report_panel, &save_load_panel, &option_menu,
                                           &note_goal_panel, &note_consultant_panel})
    EXPECT_FALSE(p->is_open());

  note_goal_panel.show(NotePanel::GOAL, 0);
  report_panel.show();
  EXPECT_EQ(zoo_view.close_panels(false, false), 1);
  EXPECT_TRUE(note_goal_panel.is_open()) << "the notes stay unless asked for";
  EXPECT_EQ(zoo_view.close_panels(true, false), 0);
}

TEST_F(HotKeys, KeysAFreeGameOrScenarioOneRefusesDoNothing) {
  hot_key(SCAN_F5);  // the goals only exist in a scenario
  EXPECT_FALSE(report_panel.is_open());
  game.scenario_number = 1;
  hot_key(SCAN_F6);
  EXPECT_FALSE(report_panel.is_open());
  hot_key(0x12);  // E: the enrichment screen
  EXPECT_FALSE(animal_enrichment_panel.is_open());
  // The goals of scenario 1 are shown until it is decided.
  hot_key(SCAN_F5);
  EXPECT_TRUE(report_panel.is_open());
  EXPECT_EQ(report_panel.current_tab, ReportPanel::TAB_GOALS);
  report_panel.hide();
  game.result = 1;
  hot_key(SCAN_F5);
  EXPECT_FALSE(report_panel.is_open());
}

TEST_F(HotKeys, F6OpensTheStarAnimalsAfreshAndClosesTheReportThere) {
  report_list_panel.page = ReportListPanel::PAGE_RANKING;
  report_list_panel.star_row = 2;
  hot_key(SCAN_F6);
  ASSERT_TRUE(report_panel.is_open());
  EXPECT_EQ(report_panel.current_tab, ReportPanel::TAB_LIST);
  EXPECT_TRUE(report_list_panel.is_open());
  EXPECT_EQ(report_list_panel.page, ReportListPanel::PAGE_STARS);
  EXPECT_EQ(report_list_panel.star_row, 0) << "the next tick chooses the first star";
  report_list_panel.page = ReportListPanel::PAGE_THOUGHTS;
  report_panel.slide_state = 0;  // the slide in is over
  hot_key(SCAN_F6);               // on another page it turns to the stars
  EXPECT_TRUE(report_panel.is_open());
  EXPECT_EQ(report_list_panel.page, ReportListPanel::PAGE_STARS);
  hot_key(SCAN_F6);
  EXPECT_FALSE(report_panel.is_open());
  EXPECT_FALSE(report_list_panel.is_open());
}

TEST_F(HotKeys, F7OpensTheResearchTabAndClosesTheReportThere) {
  hot_key(SCAN_F7);
  ASSERT_TRUE(report_panel.is_open());
  EXPECT_EQ(report_panel.current_tab, ReportPanel::TAB_RESEARCH);
  EXPECT_TRUE(report_research_panel.is_open());
  EXPECT_FALSE(report_management_panel.is_open());
  report_panel.slide_state = 0;  // the slide in is over
  hot_key(SCAN_F7);
  EXPECT_FALSE(report_panel.is_open());
  EXPECT_FALSE(report_research_panel.is_open());
  // From another tab of the open report, F7 turns to research.
  hot_key(SCAN_F6);
  report_panel.slide_state = 0;
  hot_key(SCAN_F7);
  EXPECT_EQ(report_panel.current_tab, ReportPanel::TAB_RESEARCH);
  EXPECT_TRUE(report_research_panel.is_open());
}

TEST_F(HotKeys, F4OpensTheReportOnManagementInAFreeGameAndClosesIt) {
  report_panel.current_tab = ReportPanel::TAB_GOALS;  // a free game never opens on its goals
  hot_key(SCAN_F4);
  ASSERT_TRUE(report_panel.is_open());
  EXPECT_EQ(report_panel.current_tab, ReportPanel::TAB_MANAGEMENT);
  EXPECT_TRUE(report_management_panel.is_open()) << "the tab opens with the frame";
  hot_key(SCAN_F4);
  EXPECT_FALSE(report_panel.is_open());
  EXPECT_FALSE(report_management_panel.is_open());
}

TEST_F(HotKeys, AReportKeyOpensTurnsAndClosesItsPage) {
  hot_key(SCAN_F8);
  ASSERT_TRUE(report_panel.is_open());
  report_panel.slide_state = 0;  // slid in: a key turns the pages only then
  EXPECT_EQ(report_panel.current_tab, ReportPanel::TAB_FINANCE);
  EXPECT_EQ(report_report_panel.page, ReportReportPanel::PAGE_RATING);
  report_report_panel.period = 1;
  hot_key(SCAN_F11);  // another page: turned to, with the graph's own period
  EXPECT_TRUE(report_panel.is_open());
  EXPECT_EQ(report_report_panel.page, ReportReportPanel::PAGE_GRAPH);
  EXPECT_EQ(report_report_panel.period, ReportReportPanel::PERIOD_ALL);
  report_report_panel.period = 3;
  hot_key(SCAN_F9);  // leaving the graph keeps its period and restores the others'
  EXPECT_EQ(report_report_panel.period, 1);
  hot_key(SCAN_F11);
  EXPECT_EQ(report_report_panel.period, 3);
  hot_key(SCAN_F11);  // its own page again: closed
  EXPECT_FALSE(report_panel.is_open());
}

TEST_F(HotKeys, UndoLeavesTheBoatTrackModeBeforeTheCommandRuns) {
  Zoo* zoo = zoo_array.add_zoo(nullptr, 1, 8, 8, false);
  ASSERT_NE(zoo, nullptr);
  zoo_view.zoo_id = zoo->id;
  zoo_view.set_mode(ZOOVIEW_MODE_ADD_BOAT_TRACK, true);
  std::int8_t seen = -1;
  zoo_view.set_undo_command(new ModeWitness(&seen), 13);
  hot_key(SCAN_Z, MOD_LEFT_CTRL | MOD_SHIFT);  // Shift spoils the chord
  EXPECT_EQ(seen, -1);
  hot_key(SCAN_Z, MOD_RIGHT_CTRL);
  EXPECT_EQ(seen, ZOOVIEW_MODE_SELECT);
  EXPECT_EQ(zoo_view.mode, ZOOVIEW_MODE_SELECT);
  EXPECT_EQ(zoo_view.last_action_undo, nullptr);
  hot_key(SCAN_Z, MOD_LEFT_CTRL);  // nothing held: nothing happens
}

TEST_F(HotKeys, TheSaveKeySwitchesAnOpenLoadScreenToSaving) {
  hot_key(SCAN_L);
  ASSERT_TRUE(save_load_panel.is_open());
  EXPECT_EQ(save_load_panel.mode, SaveLoadPanel::LOAD);
  hot_key(SCAN_S, MOD_LEFT_SHIFT);
  EXPECT_TRUE(save_load_panel.is_open());
  EXPECT_EQ(save_load_panel.mode, SaveLoadPanel::SAVE);
  hot_key(SCAN_S);
  EXPECT_FALSE(save_load_panel.is_open());
}

TEST_F(HotKeys, TheLandGridKeyIsLowerCaseOnlyAndWorksDuringATutorial) {
  hot_key(SCAN_G, MOD_LEFT_SHIFT);
  EXPECT_EQ(zoo_view.view_options & ZooView::LAND_GRID, 0);
  terrain_editor.show();
  hot_key(SCAN_G);
  EXPECT_NE(zoo_view.view_options & ZooView::LAND_GRID, 0);
  EXPECT_FALSE(terrain_editor.grid_off_button.is_active());
  EXPECT_TRUE(terrain_editor.grid_on_button.is_active());
  hot_key(SCAN_G);
  EXPECT_EQ(zoo_view.view_options & ZooView::LAND_GRID, 0);
  EXPECT_TRUE(terrain_editor.grid_off_button.is_active());
  for (const Button& b : terrain_editor.grid_view_buttons) EXPECT_FALSE(b.enabled);
}

TEST_F(HotKeys, AFocusedTextFieldSuspendsTheKeys) {
  TextField field;
  focused_text_field = &field;
  press_key(SCAN_M);
  zoo_view.detect();
  EXPECT_FALSE(mini_map.is_open());
  focused_text_field = nullptr;
  zoo_view.detect();
  EXPECT_TRUE(mini_map.is_open());
}

class QuickSave : public HotKeys {
 protected:
  void SetUp() override {
    HotKeys::SetUp();
    game.world_ready = 1;
    game.end_game();
    const std::string basic = "T_BASIC\r\n1\r\n#\r\n54||0|Quick save\r\n";
    ASSERT_TRUE(t_basic.load_memory("T_BASIC", basic.data(), basic.size()));
    game_file_array.init();
    // A game's end or a lesson before may have left the menu's save and load
    // greyed: a running free game offers both.
    option_menu.save_button.enable();
    option_menu.load_button.enable();
  }
  void TearDown() override {
    platform::fail_next_write_step(platform::WriteStep::none);
    game_file_array.clear();
    t_basic.free();
    game.world_ready = 1;
    game.end_game();
    HotKeys::TearDown();
  }
  TempRoot root;
  BoxRecorder boxes;
};

TEST_F(QuickSave, CtrlSSavesUnlessAltIsHeldOrTheMenuForbidsIt) {
  hot_key(SCAN_S, MOD_LEFT_CTRL | MOD_LEFT_ALT);
  EXPECT_FALSE(root.exists("SAVE/QUICKSAV.SAV"));
  option_menu.save_button.disable();
  hot_key(SCAN_S, MOD_LEFT_CTRL);
  EXPECT_FALSE(root.exists("SAVE/QUICKSAV.SAV"));
  option_menu.save_button.enable();
  free_game_panel.show();
  hot_key(SCAN_S, MOD_LEFT_CTRL);
  EXPECT_FALSE(root.exists("SAVE/QUICKSAV.SAV"));
  free_game_panel.hide();

  hot_key(SCAN_S, MOD_LEFT_CTRL | MOD_CAPS_LOCK);
  ASSERT_TRUE(root.exists("SAVE/QUICKSAV.SAV"));
  GameFile* entry = game_file_array.find(QUICK_SAVE_PATH);
  ASSERT_NE(entry, nullptr);
  EXPECT_STREQ(entry->header.description, "Quick save");
  EXPECT_EQ(save_load_panel.selected_id(), entry->id) << "the screen's list shows the new save chosen";
  EXPECT_FALSE(save_load_panel.is_open()) << "the screen is only told, not opened";
}

TEST_F(QuickSave, AFailedQuickSaveKeepsThePreviousSaveAndThumbnail) {
  hot_key(SCAN_S, MOD_LEFT_CTRL);
  const std::string previous = root.read("SAVE/QUICKSAV.SAV");
  ASSERT_FALSE(previous.empty());
  root.write("SAVE/QUICKSAV.JPG", "the last good picture");
  boxes.boxes.clear();
  platform::fail_next_write_step(platform::WriteStep::write);
  hot_key(SCAN_S, MOD_LEFT_CTRL);
  EXPECT_EQ(root.read("SAVE/QUICKSAV.SAV"), previous);
  EXPECT_EQ(root.read("SAVE/QUICKSAV.JPG"), "the last good picture");
  EXPECT_FALSE(boxes.boxes.empty()) << "the failure is reported as a warning";
}

TEST_F(QuickSave, CtrlLLoadsTheQuickSaveOnlyWhenThereIsOne) {
  game.world_ready = 0;
  hot_key(SCAN_L, MOD_LEFT_CTRL);
  EXPECT_EQ(game.world_ready, 0);
  EXPECT_FALSE(save_load_panel.is_open()) << "the chord is not the load screen's key";
  hot_key(SCAN_S, MOD_LEFT_CTRL);
  ASSERT_NE(game_file_array.find(QUICK_SAVE_PATH), nullptr);
  game.world_ready = 0;
  hot_key(SCAN_L, MOD_LEFT_CTRL);
  EXPECT_EQ(game.world_ready, 1);
}

}  // namespace
