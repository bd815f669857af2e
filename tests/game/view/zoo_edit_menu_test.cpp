// The zoo edit menu's prompts stay inert: a text is never given, the first
// name is always chosen, the reports show nothing and free building is off.
#include "game/view/zoo_edit_menu.h"

#include <gtest/gtest.h>

TEST(ZooEditMenu, ThePromptsAnswerCancelledAndTheFirstName) {
  char buffer[16] = "old name";
  EXPECT_EQ(zoo_edit_menu.ask_text(buffer, sizeof buffer, "Name?"), nullptr);
  EXPECT_STREQ(buffer, "old name");
  const char* names[] = {"first", "second", nullptr};
  const std::int32_t r = zoo_edit_menu.ask_choice("Pick", names);
  EXPECT_EQ(r, 0);
  // The callers' test of a choice: 1 <= r + 1 <= count; an empty list chooses nothing.
  EXPECT_TRUE(1 <= r + 1 && r + 1 <= 2);
  EXPECT_FALSE(1 <= r + 1 && r + 1 <= 0);
  zoo_edit_menu.show_message("done");
  zoo_edit_menu.show_cage_info(nullptr, 1);
  EXPECT_EQ(zoo_edit_menu.free_building, 0);
  EXPECT_EQ(zoo_edit_menu.root, nullptr);
  EXPECT_EQ(zoo_edit_menu.process_input(), 0);
}
