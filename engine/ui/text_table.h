#pragma once
// One interface text table, RESOURCE\T_*.TXR: one text per line as id, key,
// index and text separated by vertical bars ("25|RESDONE|1|%s is ready."). Texts are found by id;
// the text is the rest of the line after the third bar.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class TextTable {
 public:
  struct Entry {
    std::int32_t id = 0;
    std::string key;
    std::int32_t index = 0;
    std::string text;
  };

  // Reads the table file (missing: fatal through the file's report).
  void load(const char* path);
  // Reads a table from memory; lines that are not id|key|index|text, or
  // whose id is not a positive number, are skipped. The entries read.
  std::size_t parse(const char* text, std::size_t size);
  void release() { entries_.clear(); }

  // The text of that id, "" when the table has none.
  const char* text(std::int32_t id) const;
  bool has(std::int32_t id) const;
  std::size_t count() const { return entries_.size(); }

 private:
  std::vector<Entry> entries_;
};

// The research screens' table, RESOURCE\T_RESEAR.TXR.
extern TextTable t_resear;
