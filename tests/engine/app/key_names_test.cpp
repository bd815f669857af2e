#include "engine/app/key_names.h"

#include <gtest/gtest.h>

namespace {

struct CharCase {
  std::int32_t scan;
  std::uint16_t modifiers;
  std::int32_t wanted;
  std::uint16_t flags;
  std::int32_t expected;
};

TEST(ScanCodeChar, Cases) {
  const CharCase cases[] = {
      {0x2E, MOD_LEFT_ALT, 'c', 0x0108, 'c'},                    // Alt+C
      {0x2E, MOD_LEFT_ALT | MOD_LEFT_SHIFT, 'c', 0x0108, 0},     // Shift must be up
      {0x2E, MOD_LEFT_ALT | MOD_RIGHT_SHIFT, 'c', 0x010A, 'c'},  // Shift required
      {0x2E, 0, 'c', 0x0108, 0},                                 // Alt required
      {0x10, MOD_CAPS_LOCK, 0, 0x8200, 'Q'},                     // Caps Lock, Shift up
      {0x10, MOD_CAPS_LOCK | MOD_LEFT_SHIFT, 0, 0x8200, 'q'},    // Caps Lock, Shift down
      {0x10, MOD_LEFT_SHIFT, 0, 0x8200, 'Q'},
      {0x02, MOD_LEFT_SHIFT, 0, 0x8200, '!'},
      {0x02, MOD_LEFT_SHIFT, 0, 0x0200, '1'},
      {0x4C, 0, 0, 0, 0},  // keypad 5 needs a keypad flag
      {0x4C, 0, 0, 0x4000, '5'},
      {0x3B, 0, 0, 0, 0x3B00},                              // F1
      {0xC8, 0, 0, 0, 0x4800},                              // Up
      {0x1E, MOD_RIGHT_CTRL, 0, MATCH_EVENT_CHARACTER, 0},  // Ctrl down: no character
      {0x1E, MOD_RIGHT_ALT, 0, MATCH_EVENT_CHARACTER, 0},
      {0x1E, 0, 'A', 0x2000, 'a'},  // capital value matches
      {0x1E, 0, 'A', 0, 0},
      {0x00, 0, 0, 0, 0},
      {0xFF, 0, 0, 0, 0},
      {-1, 0, 0, 0, 0},
      {1000, 0, 0, 0, 0},
  };
  for (const CharCase& c : cases)
    EXPECT_EQ(scan_code_char(c.scan, c.modifiers, c.wanted, c.flags), c.expected)
        << std::hex << "scan " << c.scan << " mods " << c.modifiers << " flags " << c.flags;
}

TEST(KeyNameMatches, NamesFollowNumLockOnTheKeypadOnly) {
  EXPECT_TRUE(key_name_matches(0x48, 0, "UP", 0x4000));
  EXPECT_FALSE(key_name_matches(0x48, MOD_NUM_LOCK, "UP", 0x4000));
  EXPECT_TRUE(key_name_matches(0x48, MOD_NUM_LOCK, "8", 0x4000));
  EXPECT_TRUE(key_name_matches(0x48, 0, "8", 0x4000));  // one character: the key's character
  EXPECT_TRUE(key_name_matches(0xC8, MOD_NUM_LOCK, "UP", 0));
  EXPECT_FALSE(key_name_matches(0x48, 0, "UP", 0));  // keypad key without a keypad flag
  EXPECT_TRUE(key_name_matches(0x3C, 0, "F2", 0));
  EXPECT_FALSE(key_name_matches(0x3C, 0, "f2", 0));
  EXPECT_FALSE(key_name_matches(0x3C, 0, "", 0));
  EXPECT_TRUE(key_name_matches(0xDD, 0, "APP MENU", 0));
}

}  // namespace
