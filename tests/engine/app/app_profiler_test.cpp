// The profilers in the application's run: the frame loop hands the frame
// profiler the renderer's counters, and shut-down releases the memory profiler.
#include "engine/app/memory_profiler.h"
#include "engine/app/profiler.h"
#include "engine/render/frame_statistics.h"
#include "tests/engine/app/app_test_support.h"

namespace {

using ProfilerRunTest = AppTest;

// Writes the frame profiler's report after the first drawn frame and quits.
struct ReportingEngine : LoggingEngine {
  ReportingEngine(CallLog& l, FakeWindowSystem& w) : LoggingEngine(l), window(w) {}
  const FrameStatistics* frame_statistics() override { return &last_frame; }
  void end_frame_statistics() override {
    if (!written) written = frame_profiler.write_report("PROFILE.TXT");
    window.post_quit();
  }
  FrameStatistics last_frame;
  FakeWindowSystem& window;
  bool written = false;
};

TEST_F(ProfilerRunTest, ReportOfTheRunShowsTheRenderersCounters) {
  ReportingEngine reporting(log, window);
  reporting.last_frame.triangles = 1234;
  reporting.last_frame.actors_drawn = 56;
  set_engine_hooks(&reporting);
  start_running();
  app.main_loop(0);
  ASSERT_TRUE(reporting.written);
  const std::string report = root.read("PROFILE.TXT");
  EXPECT_NE(report.find("Triangle per frame: 1234\r\n"), std::string::npos) << report;
  EXPECT_NE(report.find("Scene Actor Rendered: 56\r\n"), std::string::npos);
  set_engine_hooks(&engine);
}

TEST_F(ProfilerRunTest, ShutDownReleasesTheMemoryProfiler) {
  start_running();
  memory_profiler.activate();
  app.shutdown();
  EXPECT_FALSE(memory_profiler.is_initialised());
}

}  // namespace
