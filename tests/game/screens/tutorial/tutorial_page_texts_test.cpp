// The kit's tutorial pages name the input that does what they ask: in the
// select mode the zoo view opens a placed item's details on a double click
// only (a single click on it does nothing), so a page that sends the player
// to an item's panel asks for a double click.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/build_paths.h"

namespace {

// The [MESSAGE] texts of a tutorial's kit source, in order.
std::vector<std::string> page_texts(const std::string& file) {
  std::ifstream in(std::string(VANTARRA_SOURCE_DIR) + "/data/tutorial/" + file);
  std::vector<std::string> pages;
  std::string line;
  const std::string tag = "[MESSAGE]";
  while (std::getline(in, line))
    if (line.rfind(tag, 0) == 0) pages.push_back(line.substr(tag.size()));
  return pages;
}

struct ItemPanelPage {
  const char* file;
  std::size_t page;  // from 1
  const char* item;
};

TEST(TutorialPageTexts, PagesThatOpenAnItemsPanelAskForADoubleClickOnIt) {
  for (const ItemPanelPage& p : {ItemPanelPage{"tut03.txt", 9, "exhibit sign"}}) {
    const std::vector<std::string> pages = page_texts(p.file);
    ASSERT_GE(pages.size(), p.page) << p.file;
    const std::string& text = pages[p.page - 1];
    EXPECT_NE(text.find(p.item), std::string::npos) << p.file << " page " << p.page << ": " << text;
    EXPECT_EQ(text.rfind("Double-click", 0), 0u) << p.file << " page " << p.page << ": " << text;
  }
}

}  // namespace
