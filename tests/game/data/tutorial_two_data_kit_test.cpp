// The data kit's part of tutorial 2: its sixteen pages with their texts, the
// elephant and the giraffe the pages adopt numbered 12 and 14 and adoptable
// at once in the tutorial's scenario, and the hint shown for an animal
// placed outside the lesson's enclosure.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/resource_sets.h"
#include "engine/core/text_reader.h"
#include "engine/ui/text_tables.h"
#include "game/data/species_res.h"
#include "game/flow/game_resources.h"
#include "game/flow/scenario_res.h"
#include "game/flow/tutorial_state.h"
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

}  // namespace
