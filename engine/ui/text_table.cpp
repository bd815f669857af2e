/*
 * Loads tables of texts from "|"-separated lines and answers lookups by number or by key and
 * index. load and load_memory both go through read, which checks each line, copies its text into a
 * pool shared by the tables and leaves the entries sorted by id for the binary search in raw_text.
 * Freeing one table releases the whole pool, so each table remembers the pool generation it was
 * read under, and entries shows nothing once that has changed. Lookups then fall back to a
 * placeholder that names the missing text.
 */
#include "engine/ui/text_table.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <set>
#include <string_view>

#include "engine/core/error_reporter.h"
#include "engine/core/text_reader.h"

namespace {

constexpr std::size_t POOL_BLOCK_SIZE = 4096;
constexpr std::size_t ID_FIELD_SIZE = 15;
constexpr std::size_t INDEX_FIELD_SIZE = 11;
constexpr std::size_t REPORT_SIZE = 400;

// The texts of every table. The generation counts releases, so a table
// can tell that its texts are gone.
struct TextPool {
  // Each block is a separate allocation, so growing the vector does not move the texts that
  // entries point to.
  std::vector<std::unique_ptr<char[]>> blocks;
  // Bytes taken in the last block; earlier blocks are not filled further.
  std::size_t used = 0;
  std::uint32_t generation = 1;
};

// Never destroyed: the global tables free themselves at exit, in an order
// no file can choose.
TextPool& text_pool() {
  static TextPool* const pool = new TextPool;
  return *pool;
}

void release_pool() {
  TextPool& pool = text_pool();
  if (pool.blocks.empty()) return;
  pool.blocks.clear();
  pool.used = 0;
  // Goes up only when blocks were really dropped; tables read before then no longer match it.
  ++pool.generation;
}

// Leading blanks, an optional sign, then digits up to the first other
// character; no digits give 0.
std::int32_t decimal_value(std::string_view field) {
  std::size_t i = 0;
  while (i < field.size() && (field[i] == ' ' || field[i] == '\t')) ++i;
  bool negative = false;
  if (i < field.size() && (field[i] == '-' || field[i] == '+')) negative = field[i++] == '-';
  // Digits stop being added once the value passes INT32_MAX, so 64 bits cannot overflow. " -12x"
  // gives -12, and "-9999999999" gives -2147483647.
  std::int64_t n = 0;
  for (; i < field.size() && field[i] >= '0' && field[i] <= '9'; ++i)
    if (n <= INT32_MAX) n = n * 10 + (field[i] - '0');
  if (n > INT32_MAX) n = INT32_MAX;
  return static_cast<std::int32_t>(negative ? -n : n);
}

void warn(const std::string& text) { std::fprintf(stderr, "text table: %s\n", text.c_str()); }

}  // namespace

char* text_pool_alloc(std::uint16_t n) {
  TextPool& pool = text_pool();
  // The comparison keeps at least one zero byte at a block's end: with 4000 used, a request for 96
  // opens a new block. A request of 4096 or more gets a block of its own size plus one, and the
  // next request then starts another.
  if (pool.blocks.empty() || pool.used + n >= POOL_BLOCK_SIZE) {
    const std::size_t size = n >= POOL_BLOCK_SIZE ? std::size_t{n} + 1 : POOL_BLOCK_SIZE;
    pool.blocks.push_back(std::make_unique<char[]>(size));  // zero-filled
    pool.used = 0;
  }
  char* bytes = pool.blocks.back().get() + pool.used;
  pool.used += n;
  return bytes;
}

void TextTable::load(const char* path) {
  TextReader reader;
  reader.open(path);  // a missing file is fatal there
  std::string error;
  // A table that cannot be read is reported as fatal here, while load_memory hands the message
  // back to its caller.
  if (!read(reader, path, error)) error_reporter.fatal("%s", error.c_str());
}

bool TextTable::load_memory(const char* name, const char* bytes, std::size_t n, std::string* error) {
  TextReader reader;
  reader.open_memory(bytes, n);
  std::string message;
  const bool ok = read(reader, name, message);
  if (error) *error = message;
  return ok;
}

bool TextTable::read(TextReader& reader, const char* name, std::string& error) {
  // Emptied before anything can fail, so a failed read leaves no entries of the earlier table to
  // be found.
  entries_.clear();
  loaded_ = 0;
  name_ = name;
  char line[LINE_SIZE + 1] = {};
  reader.read_line_text(line, 10);  // line 1: anything
  reader.read_line_text(line, 10);
  count_ = decimal_value(line);
  // The count comes from the file, so the reservation is capped; a larger table still loads and
  // the vector grows.
  if (count_ > 0) entries_.reserve(static_cast<std::size_t>(std::min(count_, 4096)));
  do {
    if (reader.at_end()) {
      error = std::string("Error Loading ") + name;
      return false;
    }
    reader.read_line_text(line, LINE_SIZE);
  } while (line[0] != '#');

  // release_pool ignores an empty pool, so a block must exist for a later release to change the
  // generation, even if this table stores no text.
  if (text_pool().blocks.empty()) text_pool_alloc(0);
  pool_generation_ = text_pool().generation;
  std::int32_t lines = 0;
  while (!reader.at_end()) {
    // Cleared so that the length test below sees only what this line wrote, not the rest of an
    // earlier one.
    std::memset(line, 0, sizeof line);
    reader.read_line_text(line, LINE_SIZE);
    if (line[LINE_SIZE - 1] != 0) {
      error = std::string("Text too long!\nText Resource File name : ") + name + "\nText : " + line;
      if (error.size() > REPORT_SIZE) error.resize(REPORT_SIZE);
      return false;
    }
    // An empty line ends the table; whatever follows it is not read.
    if (line[0] == 0) break;
    ++lines;
    const std::string_view whole(line);
    std::size_t bars[3];
    std::size_t from = 0;
    bool split = true;
    // Only the first three bars separate fields, so the text may contain more: "12|KEY|0|a|b"
    // gives id 12, key "KEY", index 0 and text "a|b".
    for (std::size_t& bar : bars) {
      bar = whole.find('|', from);
      if (bar == std::string_view::npos) {
        split = false;
        break;
      }
      from = bar + 1;
    }
    const std::string where = std::string(name) + ", entry line " + std::to_string(lines);
    if (!split) {
      warn(where + ": fewer than three \"|\", skipped");
      continue;
    }
    const std::string_view id = whole.substr(0, bars[0]);
    const std::string_view key = whole.substr(bars[0] + 1, bars[1] - bars[0] - 1);
    const std::string_view index = whole.substr(bars[1] + 1, bars[2] - bars[1] - 1);
    if (id.size() > ID_FIELD_SIZE || key.size() > KEY_SIZE || index.size() > INDEX_FIELD_SIZE) {
      warn(where + ": id, key or index too long, skipped");
      continue;
    }
    const std::string_view text = whole.substr(bars[2] + 1);
    TextEntry entry;
    entry.id = decimal_value(id);
    entry.index = decimal_value(index);
    std::memcpy(entry.key, key.data(), key.size());
    char* stored = text_pool_alloc(static_cast<std::uint16_t>(text.size() + 1));
    std::memcpy(stored, text.data(), text.size());
    stored[text.size()] = 0;
    entry.text = stored;
    entries_.push_back(entry);
  }
  if (lines != count_)
    warn(std::string(name) + ": line 2 gives " + std::to_string(count_) + " entries, the file holds " +
         std::to_string(lines));
  // Numbered texts are found by a binary search on the id: a table whose
  // entries are out of order (keyed entries, id 0, after numbered ones)
  // would answer the wrong text for most ids.
  const auto by_id = [](const TextEntry& a, const TextEntry& b) { return a.id < b.id; };
  if (!std::is_sorted(entries_.begin(), entries_.end(), by_id)) {
    warn(std::string(name) + ": entries out of id order, sorted");
    // The stable sort keeps entries with equal ids in file order, so among keyed duplicates the
    // first in the file still answers.
    std::stable_sort(entries_.begin(), entries_.end(), by_id);
  }
  loaded_ = 1;
  return true;
}

// This drops the texts of the other tables as well; they must be loaded again before their lookups
// find anything.
void TextTable::free() {
  entries_.clear();
  entries_.shrink_to_fit();
  release_pool();
  loaded_ = 0;
}

std::span<const TextEntry> TextTable::entries() const {
  // Entries of an outdated generation hold pointers into freed blocks, so they must not be handed
  // out.
  if (!loaded_ || pool_generation_ != text_pool().generation) return {};
  return entries_;
}

const char* TextTable::raw_text(std::int32_t id) const {
  const std::span<const TextEntry> all = entries();
  if (all.empty()) return placeholder("", id);
  std::int64_t low = 0;
  std::int64_t high = static_cast<std::int64_t>(all.size()) - 1;
  std::int64_t middle = 0;
  // Among ids 1, 3, 5, 7 and 9, looking for 7 probes 5, moves low to 3 and hits 7 on the second
  // probe.
  while (low <= high) {
    middle = (low + high) / 2;
    if (all[middle].id == id) break;
    if (all[middle].id > id)
      high = middle - 1;
    else
      low = middle + 1;
  }
  return all[middle].text;
}

const char* TextTable::raw_keyed_text(const char* key, std::int32_t index) const {
  // Keys are not sorted, so this scans from the front and the first match answers.
  for (const TextEntry& e : entries())
    if (e.index == index && std::strcmp(e.key, key) == 0) return e.text;
  return placeholder(key, index);
}

const char* TextTable::placeholder(const char* key, std::int32_t index) const {
  static std::set<std::string>& warned = *new std::set<std::string>;  // outlives the global tables
  const std::string text = std::string(key) + "#" + std::to_string(index);
  // insert reports whether the name is new, so a text looked up each frame warns once per table
  // name. Key "MENU" with index 3 reads "MENU#3".
  if (warned.insert(name_ + ":" + text).second)
    warn((name_.empty() ? std::string("a table never loaded") : name_) + " has no text " + text);
  return temp_text(text.c_str());
}
