#pragma once
// One interface text table, RESOURCE\T_*.TXR. Line 1 is ignored, line 2
// holds the entry count, and after the first line beginning with "#" come
// the entries, one a line: id, key, index and text separated by "|"
// ("25|RESDONE|1|%1s is ready."). A text is found by id (binary search,
// ids ascend) or by key and index (the first such entry), and comes back
// formatted with the arguments given (engine/core/text_format.h).
//
// The texts of all tables live in one pool of 4096-byte blocks that the
// first free releases; from then on every table reads as empty. A text the
// table lacks reads as a visible placeholder ("KEY#3", "#7"), with one
// warning per missing text.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/core/text_format.h"

class TextReader;

struct TextEntry {
  std::int32_t id = 0;
  std::int32_t index = 0;
  char key[9] = {};
  const char* text = nullptr;
};

class TextTable {
 public:
  static constexpr int LINE_SIZE = 600;
  static constexpr int KEY_SIZE = 8;

  TextTable() = default;
  TextTable(const TextTable&) = delete;
  TextTable& operator=(const TextTable&) = delete;
  virtual ~TextTable() { free(); }

  // A missing file, a too long line or no "#" line is fatal.
  void load(const char* path);
  // The same from memory; false with the message in error instead of a
  // fatal report. name stands for the file in messages.
  bool load_memory(const char* name, const char* bytes, std::size_t n, std::string* error = nullptr);
  void free();

  template <class... Args>
  const char* text(std::int32_t id, const Args&... args) const {
    const TextArg list[] = {TextArg(args)..., TextArg()};
    return format_text_v(raw_text(id), std::span<const TextArg>(list, sizeof...(Args)));
  }
  template <class... Args>
  const char* keyed_text(const char* key, std::int32_t index, const Args&... args) const {
    const TextArg list[] = {TextArg(args)..., TextArg()};
    return format_text_v(raw_keyed_text(key, index), std::span<const TextArg>(list, sizeof...(Args)));
  }
  const char* raw_text(std::int32_t id) const;
  const char* raw_keyed_text(const char* key, std::int32_t index) const;

  bool loaded() const { return loaded_ != 0; }
  // The entries readable now: none once the pool has been released.
  std::span<const TextEntry> entries() const;
  std::int32_t count() const { return count_; }

 private:
  bool read(TextReader& reader, const char* name, std::string& error);
  const char* placeholder(const char* key, std::int32_t index) const;

  std::uint8_t loaded_ = 0;
  std::int32_t count_ = 0;
  std::vector<TextEntry> entries_;
  std::uint32_t pool_generation_ = 0;
  std::string name_;
};

// n bytes of the shared text pool, zero-filled.
char* text_pool_alloc(std::uint16_t n);
