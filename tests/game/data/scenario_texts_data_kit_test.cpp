// The kit's scenario and lesson texts as the game reads them: no backslash
// the reader did not join (a description's lines join on a doubled one at
// a line's end), and every description and tutorial page ends as a
// sentence, with '.', '!' or '?'.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/resource_sets.h"
#include "engine/core/text_reader.h"
#include "game/flow/game_resources.h"
#include "game/flow/scenario_res.h"
#include "game/flow/tutorial_state.h"
#include "tests/support/game_data_tree.h"
#include "tests/support/temp_root.h"

namespace {

// Why the text is not a whole sentence as shown; empty when it is.
std::string unfinished(const std::string& text, bool sentence) {
  if (text.find('\\') != std::string::npos) return "keeps a backslash";
  const std::size_t last = text.find_last_not_of(" \t\r\n");
  if (last == std::string::npos) return "is empty";
  if (sentence && std::string(".!?").find(text[last]) == std::string::npos)
    return "does not end as a sentence";
  return {};
}

TEST(ScenarioTextsDataKit, EveryScenarioAndLessonTextIsJoinedAndEndsAsASentence) {
  TempRoot root;
  copy_game_data_tree(root.path());
  resource_sets.load();
  load_game_resources();
  ASSERT_GT(scenario_res.count(), 0);
  for (int i = 1; i <= scenario_res.count(); ++i) {
    const Scenario& s = scenario_res.scenario(i);
    EXPECT_EQ(unfinished(s.detail, true), "") << s.entry_name << "'s description: " << s.detail;
    EXPECT_EQ(unfinished(s.name, false), "") << s.entry_name << "'s name: " << s.name;
    for (const ScenarioGoal& g : s.goals)
      EXPECT_EQ(unfinished(g.text, false), "") << s.entry_name << ": " << g.text;
    for (const ScenarioAward& a : s.awards)
      EXPECT_EQ(unfinished(a.display_name, false), "") << s.entry_name << ": " << a.display_name;
  }
  release_game_resources();
  resource_sets.release();

  for (int tutorial = 1; tutorial <= 5; ++tutorial) {
    char path[32];
    std::snprintf(path, sizeof path, "TUTORIAL\\tut%02d.res", tutorial);
    TextReader reader;
    ASSERT_TRUE(reader.open(path)) << path;
    std::vector<TutorialPage> pages;
    const char* error = nullptr;
    ASSERT_TRUE(TutorialState::read_pages(reader, pages, &error)) << path << ": " << error;
    ASSERT_FALSE(pages.empty()) << path;
    for (std::size_t p = 0; p < pages.size(); ++p)
      EXPECT_EQ(unfinished(pages[p].text, true), "") << path << " page " << p + 1 << ": " << pages[p].text;
  }
}

}  // namespace
