// The data kit's part of the tutorial window: every picture it and lesson 1
// draw with its file, the labels and title in words of their own, the help
// topics of its buttons, and tutorial 1's eighteen pages, one per step of
// its lesson, each with text and a window that fits the 800 x 600 layout.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "engine/core/resource_sets.h"
#include "engine/core/text_reader.h"
#include "engine/ui/help_text.h"
#include "engine/ui/interface_layouts.h"
#include "engine/ui/text_tables.h"
#include "game/flow/game_resources.h"
#include "game/flow/tutorial_state.h"
#include "tests/support/game_data_tree.h"
#include "tests/support/layout_part_check.h"
#include "tests/support/temp_root.h"

namespace {

constexpr int LESSON1_STEPS = 18;

TEST(TutorialDataKit, TheTutorialWindowAndLessonOneFindTheirContent) {
  TempRoot root;
  copy_game_data_tree(root.path());
  resource_sets.load();
  load_game_resources();
  for (const char* base : {"min", "max", "next", "ST_"}) expect_states(layout_tutorin, base, {"U", "D", "O", "Di"});
  expect_frame(layout_tutorin, "TuBg");
  for (const char* part : {"TMBg", "ArrDR", "ArrDL", "ArrUR", "ArrUL", "ArrU", "ArrDn", "ArrL", "ArrR"})
    expect_part(layout_tutorin, part);
  release_game_resources();

  load_text_tables();
  EXPECT_NE(t_tutor.text_4()[0], 0) << "the title";
  const std::regex stand_in(R"(Tutorial \d+)");
  for (const char* text : {t_tutor.text_2(), t_tutor.text_3(), t_tutor.text_5()}) {
    EXPECT_NE(text[0], 0);
    EXPECT_FALSE(std::regex_match(text, stand_in)) << "a stand-in label: " << text;
  }
  free_text_tables();

  help_text.load("HELP.RES");
  for (const char* key : {"HELPMIN", "HELPMAX", "HELPNEXT", "HELPCOMP", "HELPSKIP"}) {
    const HelpEntry* e = help_text.find_topic(key);
    ASSERT_NE(e, nullptr) << key;
    EXPECT_NE(e->title[0], 0) << key;
    EXPECT_GT(e->text_length, 1) << key;
  }
  help_text.free();

  TextReader reader;
  ASSERT_TRUE(reader.open("TUTORIAL\\tut01.res"));
  std::vector<TutorialPage> pages;
  const char* error = nullptr;
  ASSERT_TRUE(TutorialState::read_pages(reader, pages, &error)) << error;
  ASSERT_EQ(pages.size(), static_cast<std::size_t>(LESSON1_STEPS));
  for (std::size_t p = 0; p < pages.size(); ++p) {
    EXPECT_GT(pages[p].text.size(), 20u) << p;
    EXPECT_GT(pages[p].width, 100) << p;
    EXPECT_LE(pages[p].x + pages[p].width, 800) << p;
    EXPECT_LT(pages[p].y, 600) << p;
  }
  resource_sets.release();
}

}  // namespace
