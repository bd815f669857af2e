// The unit tests' main: GoogleTest's, with the CTest entries' sharding done
// by whole suites. GoogleTest's own sharding deals the tests out one by one,
// so a suite that builds its world once (a data tree, the game's tables, a
// headless zoo) built it again in every shard it fell into. Here a suite runs
// in one shard: VANTARRA_TEST_SHARDS processes, this one number
// VANTARRA_TEST_SHARD (from 0). Every shard deals the same suites the same
// way, largest first to the shard with the fewest tests, so together they
// run each selected test exactly once.
#include <fnmatch.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/gl_driver_pin.h"

namespace {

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

void suite_shards_apply(int count, int index) {
  const std::string filter = GTEST_FLAG_GET(filter);
  const std::size_t dash = filter.find('-');
  std::string positive = filter.substr(0, dash);
  const std::string negative = dash == std::string::npos ? "" : filter.substr(dash + 1);
  if (positive.empty()) positive = "*";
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
  testing::InitGoogleTest(&argc, argv);
  const char* count = std::getenv("VANTARRA_TEST_SHARDS");
  const char* index = std::getenv("VANTARRA_TEST_SHARD");
  // A death test's child runs the one test it is given.
  if (count && index && GTEST_FLAG_GET(internal_run_death_test).empty()) {
    const int n = std::atoi(count), i = std::atoi(index);
    if (n > 1 && i >= 0 && i < n) suite_shards_apply(n, i);
  }
  const int result = RUN_ALL_TESTS();
  // While the driver's threads still wait for work (see check_leaks_now).
  check_leaks_now();
  return result;
}
