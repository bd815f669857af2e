// The subspecies fact sheet: the map layout a code picks, the habitat icons
// its flags name in their order, nothing drawn for subspecies 0, and a short
// description that does not scroll.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/screen_layout.h"
#include "game/screens/animal/adoption_distribution_panel.h"
#include "tests/game/screens/animal/window_layouts.h"

namespace {

using Sheet = AdoptionDistributionPanel;

TEST(AdoptionDistributionPanel, CodesBeforeMTakeTheFirstMapAndTheOthersTheSecond) {
  EXPECT_TRUE(Sheet::in_first_map("LEOPARD"));
  EXPECT_TRUE(Sheet::in_first_map("afrlion"));
  EXPECT_FALSE(Sheet::in_first_map("MANDRILL"));
  EXPECT_FALSE(Sheet::in_first_map("ZEBRA"));
}

TEST(AdoptionDistributionPanel, TheFlagsNameTheirHabitatsInOrder) {
  using Names = std::vector<std::string>;
  const auto names = [](std::uint8_t a, std::uint8_t b) {
    Names out;
    for (const char* n : Sheet::habitat_icons(a, b)) out.emplace_back(n);
    return out;
  };
  EXPECT_EQ(names(0x02, 0x04), (Names{"H_coast", "H_wet"}));
  EXPECT_EQ(names(0x81, 0x01), (Names{"H_arid", "H_temp", "H_tropic"}));
  EXPECT_EQ(names(0, 0xF8), Names{}) << "only three bits of the second byte";
  EXPECT_EQ(names(0xFF, 0x07).size(), 11u);
}

TEST(AdoptionDistributionPanel, SubspeciesZeroDrawsNothingAndSixLinesDoNotScroll) {
  const ScreenLayout saved = screen_layout;
  set_display_mode(1);
  WindowLayouts layouts;
  Sheet sheet;
  ASSERT_EQ(sheet.init_stand_alone(), 1);
  sheet.show_subspecies(0);
  sheet.slide_state = 0;
  EXPECT_EQ(sheet.draw(), 1);
  EXPECT_EQ(sheet.texture, nullptr) << "not even the background's picture is taken";
  EXPECT_EQ(sheet.map_texture1, nullptr);
  sheet.description_bar.set_range(1, Sheet::DESCRIPTION_LINES, 1);
  EXPECT_EQ(sheet.description_bar.max_value(), 1);
  sheet.description_bar.set_range(1, Sheet::DESCRIPTION_LINES + 1, 1);
  EXPECT_EQ(sheet.description_bar.max_value(), 2);
  // Placed by its owner: the corner moves, home stays.
  sheet.set_position(300, 400);
  EXPECT_EQ(sheet.x2, 300 + Sheet::WIDTH - 1);
  EXPECT_EQ(sheet.home_x, 279);
  EXPECT_EQ(sheet.close_button.x1, sheet.x2 - 23);
  sheet.hide();
  sheet.deinit();
  screen_layout = saved;
}

}  // namespace
