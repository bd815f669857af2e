/*
 * Loads source and translation pairs, written as "source|translation~", and looks texts up by
 * their source. A lookup that finds nothing returns the very pointer it was given, which the tests
 * check by comparing addresses, not characters.
 */
#include "engine/ui/translation.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/temp_root.h"

namespace {

TEST(Translation, PairsAreFoundByTheirSource) {
  // The last record has no line end; its "~" is enough to close it. All four pairs are counted,
  // even the one that lookup cannot find.
  const std::string file = "Bear|Ours~\r\nBat|Chauve-souris~\r\n\xC4gypten|Egypte~\r\nCat|Chat~";
  Translation map;
  map.load_memory("TRANSLAT.RES", file.data(), file.size());
  ASSERT_EQ(map.count(), 4);
  EXPECT_STREQ(map.lookup("Bear"), "Ours");
  EXPECT_STREQ(map.lookup("Bat"), "Chauve-souris");
  EXPECT_STREQ(map.lookup("Cat"), "Chat");
  const char* bee = "Bee";
  EXPECT_EQ(map.lookup(bee), bee);
  const char* empty = "";
  EXPECT_EQ(map.lookup(empty), empty);
  const char* high = "\xC4gypten";  // sources from 0x80 up are never indexed
  EXPECT_EQ(map.lookup(high), high);
  map.free();
  const char* bear = "Bear";
  EXPECT_EQ(map.lookup(bear), bear);
}

TEST(Translation, ABrokenRecordEndsTheLoad) {
  const std::string file = "Bear|Ours~\r\nno separators here\r\nCat|Chat~\r\n";
  Translation map;
  map.load_memory("TRANSLAT.RES", file.data(), file.size());
  EXPECT_EQ(map.count(), 1);
  EXPECT_STREQ(map.lookup("Bear"), "Ours");
  const std::string unclosed = "Bear|Ours";
  // Loading again replaces the earlier pairs: the unclosed record adds none, so the count drops
  // from 1 to 0.
  map.load_memory("TRANSLAT.RES", unclosed.data(), unclosed.size());
  EXPECT_EQ(map.count(), 0);
}

TEST(Translation, TheFileIsOptional) {
  TempRoot root;
  Translation map;
  // A missing file leaves the map unloaded but usable, and a later load can still fill it.
  map.load();
  EXPECT_FALSE(map.loaded());
  const char* text = "Bear";
  EXPECT_EQ(map.lookup(text), text);
  root.write("RESOURCE/TRANSLAT.RES", "Bear|Ours~\r\n");
  map.load();
  EXPECT_STREQ(map.lookup("Bear"), "Ours");
}

}  // namespace
