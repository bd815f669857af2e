/*
 * Checks that memory amounts are ignored until activation, then charged to nested sections and
 * written as a tree.
 */
#include "engine/app/memory_profiler.h"

#include <gtest/gtest.h>

#include "tests/support/temp_root.h"

TEST(MemoryProfiler, OffUntilActivated) {
  MemoryProfiler m;
  m.init();
  m.enter(2);
  m.add(100);
  EXPECT_FALSE(m.is_initialised());
  EXPECT_FALSE(m.write_report("MEM.TXT"));
}

TEST(MemoryProfiler, AmountsAddUpTheTree) {
  TempRoot root;
  MemoryProfiler m;
  m.activate();
  m.enter(2);  // Zoo
  m.add(1024);
  m.enter(5);  // Unit
  m.add(3072);
  m.leave();
  m.leave();
  // Zoo's own 1024 and Unit's 3072 reach the root, so Unit's share is 3072 / 4096 = 75%.
  EXPECT_EQ(m.root->bytes, 4096);
  ASSERT_TRUE(m.write_report("MEM.TXT"));
  EXPECT_EQ(root.read("MEM.TXT"), "100.00% [4.00 KB] Zoo\r\n:  75.00% [3.00 KB] Unit\r\n");
}
