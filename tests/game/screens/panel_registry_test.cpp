// The global screens as the game's start-up makes them: the loading screen's
// steps in their order, what is open afterwards, the release order, the
// notes that stay where they were dropped, and panels never initialised.
#include "game/screens/panel_registry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "engine/ui/input_box.h"
#include "engine/ui/popup_box.h"
#include "game/flow/game_resources.h"
#include "game/screens/screens.h"
#include "tests/engine/ui/kit_popup_layout.h"

namespace {

// The interface objects in start-up order.
const char* const INTERFACE_STEPS[] = {
    "zoo_edit_menu",
    "popup_box",
    "input_box",
    "top_menu_bar",
    "bot_menu_bar",
    "terrain_editor",
    "option_menu",
    "animal_panel",
    "main_menu",
    "game_option_menu",
    "save_load_panel",
    "save_load_exhibit_panel",
    "mini_map",
    "report_panel",
    "report_goal_panel",
    "report_list_panel",
    "report_management_panel",
    "report_report_panel",
    "report_research_panel",
    "message_panel",
    "photo_album",
    "visitor_panel",
    "item_detail_panel",
    "touring_facility_panel",
    "animal_show_panel",
    "research_panel",
    "goods_panel",
    "action_cost_display",
    "end_of_month_report",
    "free_game_panel",
    "win_lose_screen",
    "staff_panel",
    "hire_staff_panel",
    "add_item_visitor_panel",
    "adopt_animal_panel",
    "career_panel",
    "edu_center_panel",
    "animal_enrichment_panel",
    "scenario_panel",
    "scenario_path_panel",
    "character_creation_panel",
    "rename_panel",
    "tutorial_panel",
    "note_preference_panel",
    "note_consultant_panel",
    "note_goal_panel",
    "tips_panel",
    "video_capture_panel",
    "zoo_open_panel",
    "ending_screen",
    "staff_info_panel",
    "demo_screen",
};

// Compares by content, since the table holds C strings, and gives the first step whose text
// matches exactly, ".init()" included. An unknown text gives null, so callers test the pointer
// before using it.
const ResourceStep* step_named(const std::string& text) {
  for (const ResourceStep& s : resource_steps())
    if (text == s.text) return &s;
  return nullptr;
}

// The steps of the screens proper: the menu bars to the demo screen.
std::vector<const ResourceStep*> screen_steps() {
  std::vector<const ResourceStep*> steps;
  // Index 3 is top_menu_bar: zoo_edit_menu, popup_box and input_box are passed over. An entry
  // added before top_menu_bar has to move this index too. A name with no step puts a null in the
  // list, which the caller has to catch.
  for (int i = 3; i < static_cast<int>(std::size(INTERFACE_STEPS)); ++i)
    steps.push_back(step_named(std::string(INTERFACE_STEPS[i]) + ".init()"));
  return steps;
}

TEST(PanelRegistry, TheLoadingScreenNamesEachObjectInOrderAndReleaseBeginsWithTheSeven) {
  std::vector<std::string> texts;
  for (const ResourceStep& s : resource_steps()) texts.emplace_back(s.text);
  // The position is carried from one name to the next, so each search begins at the previous
  // match. Other steps may lie between two names, but a name standing earlier than its predecessor
  // is not found and fails as out of order.
  auto at = texts.begin();
  for (const char* name : INTERFACE_STEPS) {
    const std::string want = std::string(name) + ".init()";
    at = std::find(at, texts.end(), want);
    ASSERT_NE(at, texts.end()) << want << " missing or out of order";
    const ResourceStep* s = step_named(want);
    EXPECT_NE(s->init, nullptr) << want;
    EXPECT_NE(s->release, nullptr) << want;
  }
  ASSERT_NE(step_named("zoo_view.init()"), nullptr);
  EXPECT_NE(step_named("zoo_view.init()")->init, nullptr);
  const auto release = resource_release_order();
  const char* const first[] = {"option_menu.init()", "terrain_editor.init()", "top_menu_bar.init()",
                               "bot_menu_bar.init()", "input_box.init()",      "popup_box.init()",
                               "zoo_edit_menu.init()"};
  // The size is asserted first because the loop below indexes the release order without further
  // checks.
  ASSERT_GE(release.size(), std::size(first));
  for (std::size_t i = 0; i < std::size(first); ++i) EXPECT_STREQ(release[i], first[i]) << i;
  // Every screen goes before the zoo view it draws over.
  const auto view = std::find_if(release.begin(), release.end(),
                                 [](const char* t) { return std::string(t) == "zoo_view.init()"; });
  ASSERT_NE(view, release.end());
  for (const char* name : INTERFACE_STEPS) {
    const std::string want = std::string(name) + ".init()";
    const auto at = std::find_if(release.begin(), release.end(), [&](const char* t) { return want == t; });
    // An object without an entry in the release order is passed over; what is checked is order
    // alone, not that each object has an entry.
    if (at != release.end()) {
      EXPECT_LT(at, view) << want;
    }
  }
}

TEST(PanelRegistry, AfterStartUpOnlyTheTwoMenuBarsAreOpen) {
  KitPopupLayout kit;
  // Closed as a new process has them, whatever an earlier test left open.
  for (Panel* p : global_panels()) {
    p->hide();
    // Cleared after hide(), so that whatever slide the closing leaves behind does not carry into
    // the start-up below.
    p->slide_state = 0;
  }
  const std::vector<const ResourceStep*> steps = screen_steps();
  // The steps run in start-up order, and each pointer is asserted just before its use because a
  // name without a step comes through as null.
  for (const ResourceStep* s : steps) {
    ASSERT_NE(s, nullptr);
    s->init();
  }
  for (std::size_t i = 0; i < global_panels().size(); ++i) {
    Panel* p = global_panels()[i];
    const bool bar = p == &top_menu_bar || p == &bot_menu_bar;
    EXPECT_EQ(p->is_open(), bar) << "panel " << i;
    // The two boxes are exempt because their steps come before the menu bars and so are not among
    // those run here.
    if (p != &popup_box && p != &input_box) {
      EXPECT_TRUE(p->initialised) << "panel " << i;
    }
  }
  EXPECT_FALSE(menu_screen_shown());
  // The note is centred on an 800 x 600 screen with whole-number division: 235 / 2 gives 117
  // across and 278 / 2 gives 139 down.
  EXPECT_EQ(note_goal_panel.x1, (800 - 565) / 2);
  EXPECT_EQ(note_goal_panel.y1, (600 - 322) / 2);
  // The registry has to agree with the panel itself, first in the state start-up left and then
  // again once the menu is shown.
  EXPECT_TRUE(panel_registry.is_open(Screen::main_menu) == main_menu.is_open());
  main_menu.show();
  EXPECT_TRUE(panel_registry.is_open(Screen::main_menu));
  EXPECT_TRUE(menu_screen_shown());
  main_menu.hide();
  // Released in start-up order, not in the order resource_release_order() gives. Afterwards no
  // global panel may count as initialised, the two boxes included.
  for (const ResourceStep* s : steps) s->release();
  for (Panel* p : global_panels()) EXPECT_FALSE(p->initialised);
  // The bars are globals that start-up opened, so their state bits are wiped for the tests that
  // follow.
  top_menu_bar.flags = bot_menu_bar.flags = 0;
}

TEST(PanelRegistry, NotesStayWhereTheyWereDroppedAndTheBoxesGoBackToTheCentre) {
  KitPopupLayout kit;
  ASSERT_EQ(note_preference_panel.init_at(250, 60, NotePanel::WIDTH), 1);
  note_preference_panel.show(NotePanel::PREFERENCE, 0);
  // Set by hand, since nothing draws the note here before it is given input.
  note_preference_panel.flags |= Panel::DRAWN;
  // The drag takes one process_input per stage: press, move with the button held, release. The
  // press lands 10 pixels inside the note's corner at (250, 60), and the pointer then travels 100
  // each way, so the note ends at (350, 160).
  scripted::press(260, 70);
  note_preference_panel.process_input(false);
  scripted::move(360, 170);
  scripted::idle();
  note_preference_panel.process_input(false);
  scripted::release(360, 170);
  note_preference_panel.process_input(false);
  ASSERT_EQ(note_preference_panel.x1, 350);
  note_preference_panel.hide();
  // Opened again without another init_at, the note must come up at the dropped place and not at
  // (250, 60).
  note_preference_panel.show(NotePanel::PREFERENCE, 0);
  EXPECT_EQ(note_preference_panel.x1, 350);
  EXPECT_EQ(note_preference_panel.y1, 160);
  note_preference_panel.hide();
  note_preference_panel.deinit();

  ASSERT_EQ(popup_box.init(), 1);
  popup_box.open(nullptr, "Moved", nullptr, 1, 0, 0, Color{255, 255, 255, 255});
  // The centred place is read from the first opening instead of being worked out. The second
  // opening uses the same text and arguments, so it should arrive at the same corner.
  const std::int16_t home_x = popup_box.x1, home_y = popup_box.y1;
  // Both the resting place and the current corner are moved, so reopening has to reset the two of
  // them to pass.
  popup_box.rest_x = popup_box.x1 = 10;  // as a drop leaves it
  popup_box.rest_y = popup_box.y1 = 20;
  popup_box.close();
  popup_box.open(nullptr, "Moved", nullptr, 1, 0, 0, Color{255, 255, 255, 255});
  EXPECT_EQ(popup_box.x1, home_x);
  EXPECT_EQ(popup_box.y1, home_y);
  popup_box.close();
  popup_box.deinit();
}

TEST(PanelRegistry, PanelsNeverInitialisedOrReleasedTwiceGoQuietly) {
  {
    // The inner block ends these four at once, so their destructors run on panels that never saw
    // init(). There is nothing to compare: getting past the block is the test.
    TerrainEditor editor;
    NotePanel notes;
    MiniMap map;
    WinLoseScreen screen;
  }
  MiniMap map;
  ASSERT_EQ(map.init(), 1);
  // Releasing a map that is already released still reports 1 and leaves it uninitialised.
  EXPECT_EQ(map.deinit(), 1);
  EXPECT_EQ(map.deinit(), 1) << "the teardown's release and then the destructor's";
  EXPECT_FALSE(map.initialised);
}

}  // namespace
