// The unit tests' main: GoogleTest's, with the CTest entries' sharding done
// by whole suites. GoogleTest's own sharding deals the tests out one by one,
// so a suite that builds its world once (a data tree, the game's tables, a
// headless zoo) built it again in every shard it fell into. Here a suite runs
// in one shard: VANTARRA_TEST_SHARDS processes, this one number
// VANTARRA_TEST_SHARD (from 0). Every shard deals the same suites the same
// way, largest first to the shard with the fewest tests, so together they
// run each selected test exactly once. The pass in the listed order may run
// in chunks likewise (VANTARRA_TEST_CHUNKS, VANTARRA_TEST_CHUNK).
#include <fnmatch.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/window/choice_box.h"
#include "platform/window/message_box.h"
#include "tests/support/gl_driver_pin.h"

namespace {

// The tests never open a box of the system's: on a desktop (DISPLAY set) one
// would wait for a person. A test that looks at boxes records them
// (tests/support/box_recorder.h); any other box is shown as where there is no
// display at all: its text goes to the error output.
platform::BoxAnswer no_system_box(const platform::MessageBoxRequest&) { return platform::BoxAnswer::failed; }
int no_system_choice(const platform::ChoiceBoxRequest&) { return platform::CHOICE_BOX_FAILED; }

// GoogleTest's filter syntax: patterns separated by ':'.
bool suite_shards_match(const std::string& patterns, const std::string& name) {
  std::size_t start = 0;
  while (start <= patterns.size()) {
    std::size_t end = patterns.find(':', start);
    if (end == std::string::npos) end = patterns.size();
    const std::string pattern = patterns.substr(start, end - start);
    if (!pattern.empty() && fnmatch(pattern.c_str(), name.c_str(), 0) == 0) return true;
    start = end + 1;
  }
  return false;
}

struct SuiteShare {
  std::string suite;
  std::vector<std::string> tests;
};

// The suites and tests the filter selects, in the order they are listed.
std::vector<SuiteShare> suite_shards_selected(const std::string& positive, const std::string& negative) {
  const bool also_disabled = GTEST_FLAG_GET(also_run_disabled_tests);
  std::vector<SuiteShare> suites;
  const testing::UnitTest& unit = *testing::UnitTest::GetInstance();
  for (int i = 0; i < unit.total_test_suite_count(); ++i) {
    const testing::TestSuite& suite = *unit.GetTestSuite(i);
    SuiteShare share{suite.name(), {}};
    for (int j = 0; j < suite.total_test_count(); ++j) {
      const std::string test = suite.GetTestInfo(j)->name();
      const std::string full = share.suite + "." + test;
      const bool disabled = share.suite.rfind("DISABLED_", 0) == 0 || test.rfind("DISABLED_", 0) == 0;
      if (disabled && !also_disabled) continue;
      if (!suite_shards_match(positive, full) || suite_shards_match(negative, full)) continue;
      share.tests.push_back(full);
    }
    if (!share.tests.empty()) suites.push_back(std::move(share));
  }
  return suites;
}

// The filter's two halves: the patterns taken ("*" when none) and those left out.
struct FilterHalves {
  std::string positive, negative;
};
FilterHalves filter_halves() {
  const std::string filter = GTEST_FLAG_GET(filter);
  const std::size_t dash = filter.find('-');
  FilterHalves h{filter.substr(0, dash), dash == std::string::npos ? "" : filter.substr(dash + 1)};
  if (h.positive.empty()) h.positive = "*";
  return h;
}

void suite_shards_apply(int count, int index) {
  const auto [positive, negative] = filter_halves();
  std::vector<SuiteShare> suites = suite_shards_selected(positive, negative);
  std::stable_sort(suites.begin(), suites.end(),
                   [](const SuiteShare& a, const SuiteShare& b) { return a.tests.size() > b.tests.size(); });
  std::vector<std::size_t> load(static_cast<std::size_t>(count), 0);
  std::string mine;
  for (const SuiteShare& s : suites) {
    const auto least = std::min_element(load.begin(), load.end());
    *least += s.tests.size();
    if (least - load.begin() != index) continue;
    // The whole suite when every test of it is selected; else its tests.
    if (positive == "*") {
      mine += (mine.empty() ? "" : ":") + s.suite + ".*";
    } else {
      for (const std::string& t : s.tests) mine += (mine.empty() ? "" : ":") + t;
    }
  }
  // A shard dealt nothing runs nothing.
  if (mine.empty()) mine = "-*";
  else if (!negative.empty()) mine += "-" + negative;
  GTEST_FLAG_SET(filter, mine);
}

// The pass in the listed order as chunk `index` of `count`, each chunk in a
// process of its own: the chunks are runs of whole suites that follow each
// other in the listed order, about equal in tests, so that together they run
// every selected test once, in the listed order.
void ordered_chunk_apply(int count, int index) {
  const auto [positive, negative] = filter_halves();
  const std::vector<SuiteShare> suites = suite_shards_selected(positive, negative);
  std::size_t total = 0;
  for (const SuiteShare& s : suites) total += s.tests.size();
  std::string mine;
  std::size_t before = 0;
  for (const SuiteShare& s : suites) {
    // The chunk the suite's middle test falls in.
    const std::size_t chunk = std::min<std::size_t>(
        static_cast<std::size_t>(count) - 1, (before + s.tests.size() / 2) * static_cast<std::size_t>(count) / total);
    before += s.tests.size();
    if (chunk != static_cast<std::size_t>(index)) continue;
    for (const std::string& t : s.tests) mine += (mine.empty() ? "" : ":") + t;
  }
  GTEST_FLAG_SET(filter, mine.empty() ? std::string("-*") : mine);
}

// A shuffled run names its seed, which reproduces its order
// (GTEST_RANDOM_SEED=N or --gtest_random_seed=N with --gtest_shuffle).
class ShuffleSeedPrinter : public testing::EmptyTestEventListener {
  void OnTestIterationStart(const testing::UnitTest& unit, int) override {
    if (GTEST_FLAG_GET(shuffle)) std::printf("Tests shuffled with seed %d\n", unit.random_seed());
    std::fflush(stdout);
  }
};

}  // namespace

int main(int argc, char** argv) {
  // A death test's child starts the binary afresh rather than forking: once
  // a picture test has run, the GL driver's shader cache has threads, and a
  // forked child that exits runs the driver's exit handler, which waits for
  // threads the child does not have (a hang seen on a loaded machine).
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The GL driver compiles shaders afresh: its shader cache's writer thread
  // could still be ending when the leak checker stopped the process at exit,
  // which crashed the checker ("Tracer caught signal 11"), as it did in the
  // whole-program tests. Set before the first context is made.
  setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
  // Also in a death test's child, which starts here afresh.
  platform::set_system_box_display(no_system_box);
  platform::set_system_choice_display(no_system_choice);
  testing::InitGoogleTest(&argc, argv);
  const char* count = std::getenv("VANTARRA_TEST_SHARDS");
  const char* index = std::getenv("VANTARRA_TEST_SHARD");
  const char* chunks = std::getenv("VANTARRA_TEST_CHUNKS");
  const char* chunk = std::getenv("VANTARRA_TEST_CHUNK");
  // A death test's child runs the one test it is given.
  if (GTEST_FLAG_GET(internal_run_death_test).empty()) {
    if (count && index) {
      const int n = std::atoi(count), i = std::atoi(index);
      if (n > 1 && i >= 0 && i < n) suite_shards_apply(n, i);
    } else if (chunks && chunk) {
      const int n = std::atoi(chunks), i = std::atoi(chunk);
      if (n > 1 && i >= 0 && i < n) ordered_chunk_apply(n, i);
    }
    testing::UnitTest::GetInstance()->listeners().Append(new ShuffleSeedPrinter);
  }
  const int result = RUN_ALL_TESTS();
  // While the driver's threads still wait for work (see check_leaks_now).
  check_leaks_now();
  return result;
}
