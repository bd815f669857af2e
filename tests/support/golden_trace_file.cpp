/*
 * Condenses a simulation trace into a small golden file, a checksum line and then a row for each
 * stretch of ticks, and tells where a later trace departs from it. trace_blocks cuts the lines for
 * writing and for comparing alike, so both sides have the same stretches. Only hashes are kept, so
 * a difference is narrowed to a stretch, not to a line.
 */
#include "tests/support/golden_trace_file.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "tests/support/headless_sim.h"

namespace {

// GOLDEN_TRACE_FILE points into this string, so it must be defined first and never change.
const std::string golden_trace_path = std::string(VANTARRA_SOURCE_DIR) + "/tests/game/sim/golden_trace.txt";

// Reads the decimal number a line starts with; a line without one counts as tick 0.
std::int64_t tick_of(const std::string& line) { return std::strtoll(line.c_str(), nullptr, 10); }

// FNV-1a over the lines, each ended by a newline.
std::uint64_t hash_lines(const std::vector<std::string>& lines, std::size_t from, std::size_t to) {
  std::uint64_t h = 1469598103934665603ull;
  for (std::size_t i = from; i < to; ++i) {
    // The cast gives bytes above 127 the same hash whether char is signed or not.
    for (const char c : lines[i]) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    h = (h ^ '\n') * 1099511628211ull;
  }
  return h;
}

std::string block_text(const TraceBlock& b) {
  return "ticks " + std::to_string(b.first_tick) + "+" + std::to_string(GOLDEN_TRACE_BLOCK) + ": " +
         std::to_string(b.lines) + " lines, hash " + b.hash;
}

}  // namespace

const char* const GOLDEN_TRACE_FILE = golden_trace_path.c_str();

std::vector<TraceBlock> trace_blocks(const std::vector<std::string>& lines) {
  std::vector<TraceBlock> blocks;
  std::size_t i = 0;
  while (i < lines.size()) {
    // Rounds down to the start of a stretch: were the block 100, tick 250 would give 200 and the
    // stretch would run to tick 299. Stretches without lines get no entry.
    const std::int64_t first = tick_of(lines[i]) / GOLDEN_TRACE_BLOCK * GOLDEN_TRACE_BLOCK;
    std::size_t end = i;
    while (end < lines.size() && tick_of(lines[end]) < first + GOLDEN_TRACE_BLOCK) ++end;
    if (end == i) ++end;  // a line whose tick runs backwards still moves the walk on
    blocks.push_back({first, end - i, checksum_text(hash_lines(lines, i, end))});
    i = end;
  }
  return blocks;
}

bool read_golden_trace(GoldenTrace& out) {
  std::ifstream in(GOLDEN_TRACE_FILE);
  if (!in || !std::getline(in, out.checksum)) return false;
  out.blocks.clear();
  for (std::string line; std::getline(in, line);) {
    std::istringstream row(line);
    TraceBlock b;
    // A row that lacks a field, a blank one included, rejects the file; out may be partly filled
    // by then.
    if (!(row >> b.first_tick >> b.lines >> b.hash)) return false;
    out.blocks.push_back(b);
  }
  return true;
}

bool write_golden_trace(std::uint64_t checksum, const std::vector<std::string>& lines) {
  // The rows go to a file beside the golden one, which is closed and then renamed over it, so a
  // failed write leaves the old golden file whole.
  const std::string temporary = std::string(GOLDEN_TRACE_FILE) + ".new";
  {
    std::ofstream out(temporary, std::ios::trunc);
    out << checksum_text(checksum) << '\n';
    for (const TraceBlock& b : trace_blocks(lines)) out << b.first_tick << ' ' << b.lines << ' ' << b.hash << '\n';
    if (!out.flush()) return false;
  }
  return std::rename(temporary.c_str(), GOLDEN_TRACE_FILE) == 0;
}

namespace {

std::string where_traces_part(const GoldenTrace& golden, const std::vector<std::string>& actual) {
  const std::vector<TraceBlock> now = trace_blocks(actual);
  const std::size_t n = std::min(golden.blocks.size(), now.size());
  std::size_t line = 0;
  for (std::size_t i = 0; i < n; ++i) {
    if (golden.blocks[i] != now[i])
      return "traces part in the stretch from line " + std::to_string(line + 2) + ":\n  golden: " +
             block_text(golden.blocks[i]) + "\n  now:    " + block_text(now[i]) + "\n  its first line now: " +
             (line < actual.size() ? actual[line] : std::string("(none)"));
    // Counts the lines of the stretches that matched: after 40 and 35 lines it is 75, the index in
    // actual where the next stretch begins.
    line += now[i].lines;
  }
  // The shared stretches all match here, so one trace merely has more of them.
  if (golden.blocks.size() != now.size())
    return "traces part after line " + std::to_string(line + 1) + ": golden " + std::to_string(golden.blocks.size()) +
           " stretches, now " + std::to_string(now.size());
  // The checksum is not compared here, so a difference in it alone ends at this answer.
  return "same trace, different state";
}

}  // namespace

std::string first_trace_difference(const GoldenTrace& golden, const std::vector<std::string>& actual,
                                   const std::string& dump_path) {
  std::string where = where_traces_part(golden, actual);
  if (dump_path.empty()) return where;
  std::ofstream out(dump_path, std::ios::trunc);
  for (const std::string& l : actual) out << l << '\n';
  // The dump is named only when it was written in full; a failed dump still returns the place
  // found.
  if (out.flush()) where += "\n  this run's whole trace: " + dump_path;
  return where;
}
