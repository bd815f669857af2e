// The golden trace: 90,000 ticks (two game months) of the small headless zoo
// from a fixed seed end in the committed checksum with no unit held on one
// step for a game day, and a second run in the same process agrees.
//
// A change that alters behaviour re-blesses the trace: run
//   VANTARRA_BLESS_TRACE=1 build-check/tests/vantarra_tests --gtest_filter='GoldenTrace*'
// which rewrites tests/game/sim/golden_trace.txt (checksum on its first
// line, then a hash for each stretch of ticks) and prints the new checksum.
// A failure names the first stretch that parts and writes this run's whole
// trace to the temporary folder; run the previous version the same way to
// compare the lines. The optimised build checks the same file:
// `ctest --test-dir build-bench/bench -R golden` (bench/CMakeLists.txt).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/units/unit.h"
#include "game/units/unit_array.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_cell.h"
#include "tests/support/golden_trace_file.h"
#include "tests/support/headless_families.h"
#include "tests/support/headless_sim.h"

namespace {

constexpr int SHORT_RUN = 5000;

std::string trace_dump_path() {
  return (std::filesystem::temp_directory_path() / "vantarra_golden_trace_now.txt").string();
}

// How many units, and how many staff, have left the tile they started on.
struct Outings {
  std::vector<std::pair<int, int>> start;
  int moved = 0, staff_moved = 0;

  void look(Zoo&) {
    const bool first = start.empty();
    if (first) start.resize(static_cast<std::size_t>(unit_array.size()) + 1, {-1, -1});
    moved = staff_moved = 0;
    for (std::int32_t id = 1; id < static_cast<std::int32_t>(start.size()); ++id) {
      Unit* u = unit_array.get(id);
      if (!u) continue;
      auto& s = start[static_cast<std::size_t>(id)];
      if (first) s = {u->tile_x, u->tile_z};
      const bool away = s != std::pair<int, int>{u->tile_x, u->tile_z};
      moved += away;
      staff_moved += away && u->as_staff();
    }
  }
};

TEST(GoldenTrace, TheSmallZooTicksToTheCommittedChecksumTwice) {
  HeadlessSim sim;
  sim.start(HEADLESS_SMALL_ZOO, GOLDEN_TRACE_SEED);
  ASSERT_NE(sim.zoo(), nullptr);
  int family_animals = 0;
  for (const HeadlessFamily& f : headless_families()) family_animals += f.adults + f.young;
  EXPECT_EQ(sim.placed_animals, HEADLESS_SMALL_ZOO.animals + family_animals);
  EXPECT_EQ(sim.placed_people, HEADLESS_SMALL_ZOO.visitors + HEADLESS_SMALL_ZOO.keepers + HEADLESS_SMALL_ZOO.other_staff);
  Outings outings;
  outings.look(*sim.zoo());
  std::uint64_t at_short = 0;
  std::size_t trace_at_short = 0;
  for (int t = 1; t <= GOLDEN_TRACE_TICKS; ++t) {
    sim.tick();
    if (t % 100 == 0) outings.look(*sim.zoo());
    if (t == SHORT_RUN) {
      at_short = sim.checksum();
      trace_at_short = sim.trace().size();
    }
  }
  const std::uint64_t sum = sim.checksum();
  std::printf("golden trace checksum: %s (%zu trace lines, %.0f game minutes)\n", checksum_text(sum).c_str(),
              sim.trace().size(), sim.minutes());
  // Visitors stroll and idle (their stand-in); staff choose strolls among
  // their rules.
  EXPECT_GT(outings.moved, HEADLESS_SMALL_ZOO.visitors / 2);
  EXPECT_GT(outings.staff_moved, 0);
  std::string held;
  for (const std::string& line : sim.census().held_lines) held += line + "\n";
  EXPECT_TRUE(held.empty()) << held;

  if (std::getenv("VANTARRA_BLESS_TRACE")) {
    ASSERT_TRUE(write_golden_trace(sum, sim.trace()));
    std::printf("blessed %s\n", GOLDEN_TRACE_FILE);
  } else {
    GoldenTrace golden;
    ASSERT_TRUE(read_golden_trace(golden)) << GOLDEN_TRACE_FILE << " is missing: bless it (see the top of this file)";
    if (checksum_text(sum) != golden.checksum)
      ADD_FAILURE() << "checksum " << checksum_text(sum) << ", golden " << golden.checksum << "; "
                    << first_trace_difference(golden, sim.trace(), trace_dump_path());
  }

  // The same start again in this process: the same state and trace.
  const std::vector<std::string> first(sim.trace().begin(),
                                       sim.trace().begin() + static_cast<std::ptrdiff_t>(trace_at_short));
  sim.start(HEADLESS_SMALL_ZOO, GOLDEN_TRACE_SEED);
  sim.run(SHORT_RUN);
  EXPECT_EQ(sim.checksum(), at_short);
  EXPECT_EQ(sim.trace(), first);
}

}  // namespace
