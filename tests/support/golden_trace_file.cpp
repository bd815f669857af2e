#include "tests/support/golden_trace_file.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "tests/support/headless_sim.h"

namespace {
const std::string golden_trace_path = std::string(VANTARRA_SOURCE_DIR) + "/tests/game/sim/golden_trace.txt";
}  // namespace

const char* const GOLDEN_TRACE_FILE = golden_trace_path.c_str();

bool read_golden_trace(GoldenTrace& out) {
  std::ifstream in(GOLDEN_TRACE_FILE);
  if (!in || !std::getline(in, out.checksum)) return false;
  out.lines.clear();
  for (std::string line; std::getline(in, line);) out.lines.push_back(line);
  return true;
}

bool write_golden_trace(std::uint64_t checksum, const std::vector<std::string>& lines) {
  const std::string temporary = std::string(GOLDEN_TRACE_FILE) + ".new";
  {
    std::ofstream out(temporary, std::ios::trunc);
    out << checksum_text(checksum) << '\n';
    for (const std::string& line : lines) out << line << '\n';
    if (!out.flush()) return false;
  }
  return std::rename(temporary.c_str(), GOLDEN_TRACE_FILE) == 0;
}

std::string first_trace_difference(const std::vector<std::string>& expected, const std::vector<std::string>& actual) {
  const std::size_t n = std::min(expected.size(), actual.size());
  for (std::size_t i = 0; i < n; ++i)
    if (expected[i] != actual[i])
      return "traces part at line " + std::to_string(i + 2) + ":\n  golden: " + expected[i] + "\n  now:    " + actual[i];
  if (expected.size() != actual.size())
    return "traces part after line " + std::to_string(n + 1) + ": golden " + std::to_string(expected.size()) +
           " lines, now " + std::to_string(actual.size());
  return "same trace, different state";
}
