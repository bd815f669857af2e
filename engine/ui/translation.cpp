/*
 * Reads source and translation pairs from one buffer, sorts them by source and notes where each
 * first byte begins, so that a lookup scans only a short run. The pairs point into the buffer,
 * which therefore must not change between parsing and free(). Loading again replaces everything
 * loaded before.
 */
#include "engine/ui/translation.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/core/file.h"
#include "engine/core/util.h"

namespace {

constexpr char END_MARK = 0x1A;

// The first separator or line end from p on, or end: a record never
// reaches past its line.
std::size_t find_stop(const std::vector<char>& b, std::size_t p, std::size_t end) {
  while (p < end && b[p] != '|' && b[p] != '~' && b[p] != '\r' && b[p] != END_MARK) ++p;
  return p;
}

}  // namespace

void Translation::load() {
  if (!Util::file_exists(PATH)) return;
  File file;
  if (!file.open_read(PATH)) return;  // reported there
  const std::int64_t size = std::max<std::int64_t>(file.size(), 0);
  std::vector<char> bytes(static_cast<std::size_t>(size));
  // A failed read counts as an empty file: the map is loaded but has no pairs.
  if (size > 0 && !file.read(bytes.data(), static_cast<std::uint32_t>(size))) bytes.clear();
  load_memory(PATH, bytes.data(), bytes.size());
}

void Translation::load_memory(const char* name, const char* bytes, std::size_t n) {
  free();
  buffer_.assign(bytes, bytes + n);
  // Added before parsing, because growing the buffer later could move it and leave the pairs
  // pointing at freed memory.
  buffer_.push_back(0);  // the last text's terminator, whatever the file holds
  parse(name);
  // Brings sources with the same first byte together, as lookup needs. Of two equal sources either
  // may be the one found.
  std::sort(pairs_.begin(), pairs_.end(),
            [](const Pair& a, const Pair& b) { return std::strcmp(a.source, b.source) < 0; });
  // Indexed by the first byte taken as signed, as the file's readers always
  // have: sources beginning with 0x80 or more are never found.
  signed char last = 0;
  // Positions are stored in 16 bits, so none above 32767 is recorded.
  for (std::size_t i = 0; i < pairs_.size() && i < 32767; ++i) {
    const auto c = static_cast<signed char>(pairs_[i].source[0]);
    if (c > last) {
      first_[static_cast<unsigned char>(c)] = static_cast<std::int16_t>(i + 1);
      last = c;
    }
  }
  loaded_ = 1;
}

void Translation::parse(const char* name) {
  const std::size_t end = buffer_.size() - 1;
  // Each record needs one bar, so this bounds the pairs and ends the loop before trailing bytes,
  // such as an end mark, are taken for a broken record.
  const auto bars = static_cast<std::size_t>(std::count(buffer_.begin(), buffer_.begin() + end, '|'));
  pairs_.reserve(bars);
  std::size_t p = 0;
  while (pairs_.size() < bars && p < end) {
    const std::size_t source = p;
    // The search begins one byte on, so a source has at least one character.
    const std::size_t bar = find_stop(buffer_, p + 1, end);
    const std::size_t tilde = bar < end ? find_stop(buffer_, bar + 1, end) : end;
    if (bar >= end || buffer_[bar] != '|' || tilde >= end || buffer_[tilde] != '~') {
      std::fprintf(stderr, "%s: a record without \"|\" or \"~\" ends the translations there\n", name);
      return;
    }
    // The zeros turn both halves into C strings in place: "Yes|Ja~" becomes "Yes" and "Ja".
    buffer_[bar] = 0;
    buffer_[tilde] = 0;
    pairs_.push_back({&buffer_[source], &buffer_[bar + 1]});
    p = tilde + 1;
    while (p < end && buffer_[p] != '\r' && buffer_[p] != END_MARK) ++p;
    if (p < end && buffer_[p] == '\r') ++p;
    if (p < end && buffer_[p] == '\n') ++p;
  }
}

void Translation::free() {
  loaded_ = 0;
  pairs_.clear();
  buffer_.clear();
  first_.fill(0);
}

// A translation found here stays valid until free() or the next load.
const char* Translation::lookup(const char* text) const {
  if (!loaded_ || !text) return text;
  const std::int16_t position = first_[static_cast<unsigned char>(text[0])];
  if (position == 0) return text;
  for (std::size_t i = static_cast<std::size_t>(position) - 1; i < pairs_.size(); ++i) {
    if (std::strcmp(pairs_[i].source, text) == 0) return pairs_[i].translation;
    // The pairs are sorted, so another first byte means the run is over.
    if (pairs_[i].source[0] != text[0]) break;
  }
  return text;
}
