#pragma once
// The committed golden trace of the headless simulation (headless_sim.h):
// tests/game/sim/golden_trace.txt, its checksum on the first line and the
// trace after it. The unit test and the benchmark binary both check it.
#include <cstdint>
#include <string>
#include <vector>

inline constexpr std::int32_t GOLDEN_TRACE_SEED = 20481;
inline constexpr int GOLDEN_TRACE_TICKS = 90000;
extern const char* const GOLDEN_TRACE_FILE;  // tests/game/sim/golden_trace.txt

struct GoldenTrace {
  std::string checksum;
  std::vector<std::string> lines;
};

bool read_golden_trace(GoldenTrace& out);
bool write_golden_trace(std::uint64_t checksum, const std::vector<std::string>& lines);
// Where two traces first part: the line number and both lines, for a
// failure message.
std::string first_trace_difference(const std::vector<std::string>& expected, const std::vector<std::string>& actual);
