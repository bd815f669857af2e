#pragma once
// A small reader of tilde-separated text entries. Each entry starts with a
// header line "[id]" ("[idM]" for an entry of two texts); each text follows
// on the next lines and runs to the next "~".
#include <cstdint>
#include <string>
#include <vector>

class TextEntryFile {
 public:
  static constexpr std::int32_t MAX_ENTRIES = 100;

  struct Entry {
    std::uint16_t id = 0;
    std::uint8_t two_texts = 0;
    const char* text[2] = {};  // into the loaded text, not terminated
    std::int16_t length[2] = {};
  };

  TextEntryFile() = default;
  TextEntryFile(const TextEntryFile&) = delete;  // entries point into the text
  TextEntryFile& operator=(const TextEntryFile&) = delete;

  // Releases an earlier load, then reads and parses the whole file; false
  // when it does not exist. Entries past MAX_ENTRIES are refused.
  bool load(const char* path);
  // Parses text already in memory, as load does.
  void parse(std::string text);
  // "[7]" gives the 1-based position of the first entry with id 7; 0 none.
  std::int32_t find(const char* key) const;
  // Entry at a 1-based position; null outside.
  const Entry* entry(std::int32_t position) const;
  std::int16_t count() const { return entry_count; }
  void release();

  std::uint8_t loaded = 0;
  std::int16_t entry_count = 0;
  std::int32_t refused = 0;  // entries past MAX_ENTRIES in the last load

 private:
  std::vector<Entry> entries;
  std::string contents;
};
