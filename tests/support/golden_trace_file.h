#pragma once
// The committed golden trace of the headless simulation (headless_sim.h):
// tests/game/sim/golden_trace.txt holds the run's checksum on its first line,
// then one line for each stretch of GOLDEN_TRACE_BLOCK ticks: the stretch's
// first tick, how many trace lines it has and a hash of them. The whole trace
// is not kept: each re-bless would rewrite megabytes. A failing check names
// the first stretch that parts and writes the run's whole trace beside the
// build, so the lines can be compared with a run of the previous version.
// The unit test and the benchmark binary both check it.
#include <cstdint>
#include <string>
#include <vector>

inline constexpr std::int32_t GOLDEN_TRACE_SEED = 20481;
inline constexpr int GOLDEN_TRACE_TICKS = 90000;
inline constexpr int GOLDEN_TRACE_BLOCK = 500;
extern const char* const GOLDEN_TRACE_FILE;  // tests/game/sim/golden_trace.txt

// One stretch of the trace as the file keeps it.
struct TraceBlock {
  std::int64_t first_tick = 0;
  std::size_t lines = 0;
  std::string hash;
  bool operator==(const TraceBlock&) const = default;
};

struct GoldenTrace {
  std::string checksum;
  std::vector<TraceBlock> blocks;
};

// The stretches of a trace whose lines each begin with their tick.
std::vector<TraceBlock> trace_blocks(const std::vector<std::string>& lines);
bool read_golden_trace(GoldenTrace& out);
bool write_golden_trace(std::uint64_t checksum, const std::vector<std::string>& lines);
// Where a run's trace first parts from the golden one, for a failure
// message; the run's whole trace is written to `dump_path` when one is given.
std::string first_trace_difference(const GoldenTrace& golden, const std::vector<std::string>& actual,
                                   const std::string& dump_path = {});
