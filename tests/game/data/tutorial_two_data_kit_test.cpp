// The data kit's part of tutorial 2: its sixteen pages with their texts, the
// elephant and the giraffe the pages adopt numbered 12 and 14 and adoptable
// at once in the tutorial's scenario, the hint shown for an animal placed
// outside the lesson's enclosure, and a window that leaves uncovered the
// panels whose widgets its pages ask the player to click.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/config.h"
#include "engine/core/resource_sets.h"
#include "engine/render/screen_layout.h"
#include "engine/ui/font2d.h"
#include "engine/core/text_reader.h"
#include "engine/ui/text_tables.h"
#include "game/data/species_res.h"
#include "game/flow/game_resources.h"
#include "game/flow/scenario_res.h"
#include "game/flow/tutorial_state.h"
#include "game/screens/animal/adopt_animal_panel.h"
#include "game/screens/animal/animal_enrichment_panel.h"
#include "game/screens/control/bot_menu_bar.h"
#include "game/screens/control/terrain_editor.h"
#include "game/screens/setup/option_menu.h"
#include "game/screens/setup/save_list_panel.h"
#include "game/screens/tutorial/tutorial_panel.h"
#include "tests/engine/render/fake_render_device.h"
#include "tests/support/game_data_tree.h"
#include "tests/support/temp_root.h"

namespace {

TEST(TutorialTwoDataKit, SixteenPagesTheAdoptedSubspeciesAndTheEnclosureHint) {
  TempRoot root;
  copy_game_data_tree(root.path());
  TextReader reader;
  ASSERT_TRUE(reader.open("TUTORIAL\\tut02.res"));
  std::vector<TutorialPage> pages;
  ASSERT_TRUE(TutorialState::read_pages(reader, pages, nullptr));
  ASSERT_EQ(pages.size(), 16u) << "one page per step of the lesson";
  for (const TutorialPage& page : pages) {
    EXPECT_GT(page.text.size(), 40u) << page.text;
    EXPECT_GT(page.width, 0);
  }

  resource_sets.load();
  load_game_resources();
  ASSERT_GE(species_res.subspecies_count(), 14);
  EXPECT_STREQ(species_res.subspecies(12).code, "AFRELEPH");
  EXPECT_STREQ(species_res.subspecies(14).code, "GIRAFFE");
  const Scenario* tutorial = scenario_res.find_number(2);
  ASSERT_NE(tutorial, nullptr);
  EXPECT_EQ(tutorial->species_availability(12), AVAILABLE_AT_ONCE);
  EXPECT_EQ(tutorial->species_availability(14), AVAILABLE_AT_ONCE);
  load_text_tables();
  EXPECT_GT(std::string(t_inter.text(102)).size(), 10u);
  free_text_tables();
  release_game_resources();
}

struct ScreenRect {
  const char* what;
  int x1, y1, x2, y2;  // both ends included
};

// The tutorial window keeps its first page's corner on every page (only its
// height follows the page's text), so that corner must keep clear of the
// panels the pages lead through: the exhibit, adopt and terrain panels on
// the left, the adoption list with its tiles, the system menu with its Save
// exhibit entry, the exhibit designs list and the bottom bar. At 1024 x 768:
// at 800 x 600 the room between the adoption list and the bottom bar is
// lower than the longer pages, so no corner clears every panel there.
TEST(TutorialTwoDataKit, TheWindowLeavesThePanelsItsPagesUseUncovered) {
  TempRoot root;
  copy_game_data_tree(root.path());
  FakeRenderDevice fake;
  const Config saved_config = config;
  const ScreenLayout saved_layout = screen_layout;
  config.texture_level = 1;
  init_fonts();  // the page heights are measured in the window's font
  set_display_mode(1);
  const int w = screen_layout.width(), h = screen_layout.height();
  const ScreenRect used[] = {
      {"the exhibit, adopt and terrain panels", AnimalEnrichmentPanel::X, AnimalEnrichmentPanel::Y,
       TerrainEditor::X + TerrainEditor::WIDTH - 1, TerrainEditor::Y + TerrainEditor::HEIGHT_1024 - 1},
      {"the adoption list", AdoptConfirmPanel::X, AdoptConfirmPanel::Y,
       AdoptConfirmPanel::X + AdoptConfirmPanel::WIDTH - 1, AdoptConfirmPanel::Y + AdoptConfirmPanel::HEIGHT - 1},
      {"the system menu", w - OptionMenu::RIGHT_MARGIN, h - OptionMenu::BOTTOM_MARGIN - OptionMenu::FULL_HEIGHT,
       w - OptionMenu::RIGHT_MARGIN + OptionMenu::WIDTH - 1, h - OptionMenu::BOTTOM_MARGIN - 1},
      {"the exhibit designs", SaveListPanel::X, SaveListPanel::Y, SaveListPanel::X + SaveListPanel::WIDTH - 1,
       SaveListPanel::Y + SaveListPanel::HEIGHT - 1},
      {"the bottom bar", 0, h - BotMenuBar::BAR_HEIGHT, w - 1, h - 1}};
  // The window stops above an open bottom bar: one an earlier test left open
  // at another screen size would push it up over the panels.
  bot_menu_bar.hide();
  tutorial_state.start(2);
  ASSERT_EQ(tutorial_state.page_count(), 16);
  for (int page = 1; page <= 16; ++page, tutorial_state.next_page()) {
    const TutorialPanel& t = tutorial_panel;
    for (const ScreenRect& r : used)
      EXPECT_TRUE(t.x2 < r.x1 || t.x1 > r.x2 || t.y2 < r.y1 || t.y1 > r.y2)
          << "page " << page << ": the window (" << t.x1 << "," << t.y1 << ")-(" << t.x2 << ","
          << t.y2 << ") covers " << r.what;
  }
  tutorial_state.clear();
  release_fonts();
  screen_layout = saved_layout;
  config = saved_config;
}

}  // namespace
