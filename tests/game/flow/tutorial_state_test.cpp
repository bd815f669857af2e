// The tutorial's page files and the running tutorial: pages, their window
// numbers, the limits of a page file, paging and the closing action.
#include "game/flow/tutorial_state.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/text_reader.h"
#include "tests/support/temp_root.h"
#include "tests/support/zoo_edit_fixture.h"

namespace {

// Parses tutorial page texts held in memory and then runs whole tutorials from files in a
// temporary root. The parsing cases go through this helper, which returns the pages even when the
// read is refused and reports that refusal only through `ok`. The running cases share the global
// `tutorial_state`: `start` loads a numbered file, `next_page` moves on, and `stop` empties it
// again.
std::vector<TutorialPage> pages_of(const std::string& text, bool* ok = nullptr) {
  TextReader reader;
  reader.open_memory(text.data(), text.size());
  std::vector<TutorialPage> pages;
  const char* error = nullptr;
  const bool read = TutorialState::read_pages(reader, pages, &error);
  if (ok) *ok = read;
  return pages;
}

// The second and third cases show that a blank where a digit is due gives 0: after the comma it
// costs only y, after the bracket it costs both numbers. A lone blank does separate two numbers,
// and the keyword matches in lower case. A minus sign leaves both at 0.
TEST(TutorialPages, PositionNumbersFollowTheBracketWithoutBlanks) {
  struct Case {
    const char* line;
    std::int32_t x, y;
  } cases[] = {{"[POSITION]100,200", 100, 200},
               {"[POSITION]100, 200", 100, 0},
               {"[POSITION] 100,200", 0, 0},
               {"[position]7 8", 7, 8},
               {"[POSITION]-5,20", 0, 0}};
  for (const Case& c : cases) {
    const std::vector<TutorialPage> pages = pages_of(std::string("[MESSAGE]Hi\r\n") + c.line + "\r\n");
    ASSERT_EQ(pages.size(), 1u) << c.line;
    EXPECT_EQ(pages[0].x, c.x) << c.line;
    EXPECT_EQ(pages[0].y, c.y) << c.line;
  }
}

// [HINT] is no keyword here, so the line stays in the text whole. [POSITION] ends the text, which
// drops "after the page", yet the later [DIMENSION] still sets the width of that first page.
TEST(TutorialPages, APageJoinsItsLinesWithBlankLinesAndIgnoresTextOutsidePages) {
  const std::vector<TutorialPage> pages = pages_of(
      "Tutorial title\r\n[MESSAGE]First\r\nSecond\r\n[HINT]Third\r\n[POSITION]10,20\r\nafter the page\r\n"
      "[DIMENSION]300,999\r\n[MESSAGE]Next\r\n");
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[0].text, "First\n\nSecond\n\n[HINT]Third");
  EXPECT_EQ(pages[0].width, 300);
  EXPECT_NE(pages[0].height, 999) << "the height is measured, never read";
  EXPECT_EQ(pages[1].text, "Next");
}

TEST(TutorialPages, LongTextsAreCutAndOver127PagesRefused) {
  // Joined by a blank line, the two would make 1400 + 2 + 3000 = 4402 characters.
  const std::vector<TutorialPage> long_page =
      pages_of("[MESSAGE]" + std::string(1400, 'a') + "\r\n" + std::string(3000, 'b') + "\r\n");
  ASSERT_EQ(long_page.size(), 1u);
  EXPECT_EQ(long_page[0].text.size(), TutorialPage::TEXT_MAX);

  std::string many;
  for (int i = 0; i < 127; ++i) many += "[MESSAGE]page\r\n[POSITION]1,1\r\n";
  bool ok = false;
  EXPECT_EQ(pages_of(many, &ok).size(), 127u);
  EXPECT_TRUE(ok);
  pages_of(many + "[MESSAGE]one too many\r\n", &ok);
  EXPECT_FALSE(ok);
}

class TutorialRun : public ZooEditFixture {
 protected:
  // Both files hold the same three pages, so tutorials 2 and 3 differ only by number.
  void SetUp() override {
    make_zoo(6, {});
    zoo_view.zoo_id = zoo->id;
    std::string text;
    for (int i = 1; i <= 3; ++i) text += "[MESSAGE]Page " + std::to_string(i) + "\r\n[POSITION]20,40\r\n[DIMENSION]280,160\r\n";
    root.write("TUTORIAL/tut02.res", text);
    root.write("TUTORIAL/tut03.res", text);
  }
  // The running tutorial is global and would otherwise carry over into the next test.
  void TearDown() override {
    tutorial_state.stop();
    tutorial_state.clear();
    ZooEditFixture::TearDown();
  }
  TempRoot root;
};

TEST_F(TutorialRun, PagesAdvanceToTheLastOnlyAndStopEndsTheTutorial) {
  tutorial_state.start(3);
  EXPECT_EQ(tutorial_state.tutorial_number(), 3);
  ASSERT_EQ(tutorial_state.page_count(), 3);
  EXPECT_EQ(tutorial_state.current_page().text, "Page 1");
  tutorial_state.next_page();
  EXPECT_FALSE(tutorial_state.is_finished());
  tutorial_state.next_page();
  // Steps count from 0, so step 2 is the third page; being on it already counts as finished.
  EXPECT_EQ(tutorial_state.step(), 2);
  EXPECT_TRUE(tutorial_state.is_finished());
  tutorial_state.next_page();
  EXPECT_EQ(tutorial_state.step(), 2) << "the last page stays";
  tutorial_state.stop();
  EXPECT_EQ(tutorial_state.running_tutorial(), 0);
  EXPECT_EQ(tutorial_state.page_count(), 0);
}

TEST_F(TutorialRun, ClosingTutorials2And5MarksEveryCornerOfTheZooOnView) {
  // Tutorial 3 goes first as the control: its end action must leave the corners unmarked before
  // tutorial 2 marks them in the same zoo.
  for (std::uint8_t n : {3, 2}) {
    // A zoo of 6 cells a side has 7 corners a side, 0 to 6.
    for (int y = 0; y <= 6; ++y)
      for (int x = 0; x <= 6; ++x) zoo->corner(x, y)->terrain = 1;
    tutorial_state.start(n);
    tutorial_state.run_end_action();
    EXPECT_EQ(zoo->corner(0, 0)->has(CORNER_BUILDABLE), n == 2) << int(n);
    EXPECT_EQ(zoo->corner(5, 5)->has(CORNER_BUILDABLE), n == 2) << int(n);
    EXPECT_EQ(zoo->corner(6, 6)->has(CORNER_BUILDABLE), n == 2) << "the last corner row is unlocked too";
  }
}

}  // namespace
