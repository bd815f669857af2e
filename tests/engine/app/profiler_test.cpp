/*
 * Checks the frame profiler with both clocks faked, so that times come out exact. enter() and
 * leave() build a tree of sections below the root, nodes with the same section and caller share a
 * call site, and frame_tick() feeds the average frame time. Calls must nest, the inner section
 * being left first. The report tests then read the results as a text file and as fixed-width
 * lines.
 */
#include "engine/app/profiler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/clock/clock.h"
#include "platform/clock/high_res_counter.h"
#include "tests/support/box_recorder.h"
#include "tests/support/temp_root.h"

namespace {

// Both clocks under the test's control: the counter in nanoseconds.
std::uint32_t fake_ms = 0;
// A million of these make one millisecond.
std::uint64_t fake_ticks = 0;

class ProfilerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fake_ms = 10000;
    fake_ticks = 1000000;
    platform::set_clock_source([] { return fake_ms; });
    platform::set_counter_source([] { return fake_ticks; });
    // The clocks are set first, so the profiler takes its starting times from the fakes.
    profiler.init(Profiler::FRAME_LOOP_SECTIONS);
  }
  void TearDown() override {
    profiler.release();
    platform::set_clock_source(nullptr);
    platform::set_counter_source(nullptr);
  }
  // One frame of `ms` milliseconds on both clocks.
  void frame(std::uint32_t ms) {
    // Both clocks move before the tick, so the profiler sees the frame as already over.
    fake_ms += ms;
    fake_ticks += static_cast<std::uint64_t>(ms) * 1000000;
    profiler.frame_tick(static_cast<std::uint64_t>(ms) * 1000000);
  }
  Profiler profiler;
};

}  // namespace

TEST_F(ProfilerTest, AveragesOverCompletedPeriodsOnly) {
  for (int i = 0; i < 99; ++i) frame(30);
  EXPECT_EQ(profiler.average_frame_ticks, 0u);  // 2970 ms: no period completed yet
  // The hundredth frame reaches 100 * 30 = 3000 ms and closes the period. The 50 frames after it
  // add only 2500 ms, so the old average stays.
  frame(30);
  EXPECT_DOUBLE_EQ(profiler.ticks_to_ms(profiler.average_frame_ticks), 30.0);
  for (int i = 0; i < 50; ++i) frame(50);  // less than 3000 ms later: nothing changes
  EXPECT_DOUBLE_EQ(profiler.ticks_to_ms(profiler.average_frame_ticks), 30.0);
}

TEST_F(ProfilerTest, SectionsFormACallTree) {
  profiler.enter(3);
  fake_ticks += 2000000;
  profiler.enter(4);
  fake_ticks += 1000000;
  profiler.leave(4);
  profiler.leave(3);
  ASSERT_EQ(profiler.root->children.size(), 1u);
  const Profiler::Node& three = *profiler.root->children[0];
  EXPECT_EQ(three.section, 3);
  ASSERT_EQ(three.children.size(), 1u);
  EXPECT_EQ(three.children[0]->section, 4);
  // A node's time includes its children: 2 ms before section 4 and 1 ms inside it.
  EXPECT_EQ(three.last, 3000000u);
  EXPECT_EQ(profiler.sections[4].last, 1000000u);
  EXPECT_EQ(profiler.current, profiler.root.get());

  // The same section while it is current only deepens its node.
  profiler.enter(5);
  profiler.enter(5);
  EXPECT_EQ(profiler.current->depth, 2);
  EXPECT_EQ(profiler.root->children.size(), 2u);
  profiler.leave(5);
  profiler.leave(5);
  EXPECT_EQ(profiler.current, profiler.root.get());
  // History holds 60 slots per section, and sections count from 1. The nested enter of section 5
  // adds no second call.
  EXPECT_EQ(profiler.history_calls[static_cast<std::size_t>(5 - 1) * 60 + profiler.history_slot], 1);
}

TEST_F(ProfilerTest, CallSitesGatherTheNodesOfOneSectionUnderOneCaller) {
  // 5 under 3 on two paths (root-3-5 and root-4-3-5), and 5 under the root.
  for (const std::vector<std::int32_t>& path : {std::vector<std::int32_t>{3, 5}, {4, 3, 5}, {5}}) {
    for (std::int32_t s : path) profiler.enter(s);
    // Leaves in reverse, so that the tree is back at the root before the next path starts.
    for (auto s = path.rbegin(); s != path.rend(); ++s) profiler.leave(*s);
  }
  // Children stand in the order of their first entry, so the root holds 3, 4 and 5 at indexes 0, 1
  // and 2.
  const Profiler::Node& five_under_three = *profiler.root->children[0]->children[0];
  const Profiler::Node& five_under_four_three = *profiler.root->children[1]->children[0]->children[0];
  ASSERT_NE(five_under_three.site, nullptr);
  EXPECT_EQ(five_under_three.site, five_under_four_three.site);
  EXPECT_EQ(five_under_three.site->caller, 3);
  ASSERT_EQ(five_under_three.site->nodes.size(), 2u);
  EXPECT_EQ(five_under_three.site->nodes[0], &five_under_three);
  EXPECT_EQ(five_under_three.site->nodes[1], &five_under_four_three);
  const Profiler::Node& five_under_root = *profiler.root->children[2];
  EXPECT_NE(five_under_root.site, five_under_three.site);
  EXPECT_EQ(five_under_root.site->caller, 0);
  // Six nodes but five sites, because both nodes of 5 under 3 share one.
  EXPECT_EQ(profiler.call_sites.size(), 5u);  // 3<0, 5<3, 4<0, 3<4, 5<0
  EXPECT_EQ(profiler.root->site, nullptr);
}

TEST_F(ProfilerTest, RecursionThroughAnotherSectionIsFatal) {
  // Runs in a child process, so the exit does not end the test program. Entering 5 directly inside
  // 5 is allowed; with 6 between them it ends with code 254.
  EXPECT_EXIT(
      {
        BoxRecorder boxes;
        profiler.enter(5);
        profiler.enter(6);
        profiler.enter(5);
      },
      ::testing::ExitedWithCode(254), "");
}

TEST_F(ProfilerTest, ReportWithoutSections) {
  TempRoot root;
  // One frame more than the 100 that complete a period, so the average in the report is filled.
  for (int i = 0; i < 101; ++i) frame(30);
  ASSERT_TRUE(profiler.write_report("PROFILE.TXT"));
  const std::string text = root.read("PROFILE.TXT");
  EXPECT_EQ(text.rfind("Date: ", 0), 0u);
  std::string zero_slots;
  for (int i = 0; i < 60; ++i) zero_slots += "   0 [  0.00 ms], ";
  // The name is padded to 60 columns and has 16 characters itself; the 60 history slots follow.
  EXPECT_NE(text.find("  0.00%  [  0.00 ms] total disp frame" + std::string(60 - 16, ' ') + ";  " +
                      zero_slots + "\r\n"),
            std::string::npos);
  EXPECT_NE(text.find("Average frame time : 30.00 ms (33.33 fps)\r\n"), std::string::npos);
  EXPECT_NE(text.find("Triangle per frame: 0\r\n"), std::string::npos);
  // The closing rule with its line breaks: 2 + 40 + 2 = 44 characters.
  EXPECT_EQ(text.substr(text.size() - 44), "\r\n" + std::string(40, '-') + "\r\n");
}

TEST_F(ProfilerTest, ReportLines) {
  profiler.enter(2);
  profiler.leave(2);
  std::vector<char> buffer(200 * 120);
  // The buffer is a grid of 200 lines of 120 characters. The result is 0 on success, 1 when there
  // are too few lines and 2 when they are too short.
  EXPECT_EQ(profiler.report_lines(buffer.data(), 120, 200), 0);
  EXPECT_STREQ(buffer.data(), ":  0.00% [0.00 ms] ZooView::render()");
  EXPECT_EQ(profiler.report_lines(buffer.data(), 120, 10), 1);
  EXPECT_EQ(profiler.report_lines(buffer.data(), 20, 200), 2);
  profiler.release();
  // After release() a single line is enough, as only the notice is written.
  EXPECT_EQ(profiler.report_lines(buffer.data(), 120, 1), 0);
  EXPECT_STREQ(buffer.data(), "Not Inited");
}
