/*
 * Checks that a lock file lets one holder in at a time and turns the others away until it is
 * released. A refused instance may ask the holder to come forward, but a process id in the file
 * that is its own or matches no copy of the program gets no signal.
 */
#include "platform/app/single_instance.h"

#include <gtest/gtest.h>

#include "tests/support/temp_root.h"

TEST(SingleInstance, SecondHolderIsRefusedUntilTheFirstLetsGo) {
  TempRoot root;
  std::string path = (root.path() / "VANTARRA.LCK").string();
  platform::SingleInstance first, second;
  EXPECT_EQ(first.acquire(path), platform::InstanceResult::first);
  EXPECT_EQ(second.acquire(path), platform::InstanceResult::other_running);
  // The holder is this very process: it is never signalled.
  EXPECT_FALSE(second.ask_holder_to_raise());
  first.release();
  EXPECT_EQ(second.acquire(path), platform::InstanceResult::first);
}

TEST(SingleInstance, StaleProcessIdIsNeverSignalled) {
  TempRoot root;
  root.write("VANTARRA.LCK", "1\n");
  std::string path = (root.path() / "VANTARRA.LCK").string();
  platform::SingleInstance holder, later;
  ASSERT_EQ(holder.acquire(path), platform::InstanceResult::first);
  // Overwrites the id while the lock is still held, so the later instance is refused but reads a
  // useless id.
  root.write("VANTARRA.LCK", "999999999\n");  // not a copy of this program
  ASSERT_EQ(later.acquire(path), platform::InstanceResult::other_running);
  EXPECT_FALSE(later.ask_holder_to_raise());
}

TEST(SingleInstance, MissingFolderFails) {
  platform::SingleInstance s;
  EXPECT_EQ(s.acquire("/nonexistent-folder/x/VANTARRA.LCK"), platform::InstanceResult::failed);
}
