#pragma once
// An OPINION.RES archive built in the test from (entry name, text) pairs
// and loaded into opinion_res; on destruction the opinions formed go, then
// the table.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/core/res_archive.h"
#include "game/people/opinion_res.h"
#include "game/people/visitor_opinion.h"
#include "tools/datakit/lib/archive_writer.h"

struct OpinionTable {
  explicit OpinionTable(const std::vector<std::pair<std::string, std::string>>& entries) {
    datakit::ArchiveWriter writer(LONG_NAME_ARCHIVE);
    for (const auto& [name, text] : entries) writer.add(name, std::vector<std::uint8_t>(text.begin(), text.end()));
    const std::vector<std::uint8_t> bytes = writer.build();
    ResFile archive;
    EXPECT_TRUE(archive.open_memory(bytes.data(), bytes.size()));
    opinion_res.load(archive);
  }
  // A braced table of literals: without it GCC finds {{"NAME", "text"}}
  // ambiguous between the vector and the deleted copy.
  OpinionTable(std::initializer_list<std::pair<std::string, std::string>> entries)
      : OpinionTable(std::vector<std::pair<std::string, std::string>>(entries)) {}
  ~OpinionTable() {
    opinion_array.release();
    opinion_res.release();
  }
  OpinionTable(const OpinionTable&) = delete;
  OpinionTable& operator=(const OpinionTable&) = delete;
};

// The text of an entry: its frequency, then per level (seriousness,
// criticism, condition) with the text "level N".
inline std::string opinion_text(int required_frequency, const std::vector<std::tuple<int, int, std::string>>& levels) {
  std::string text = "CLASS FACILITY\r\nREQ_FREQ " + std::to_string(required_frequency) + "\r\n";
  int n = 0;
  for (const auto& [serious, criticism, condition] : levels)
    text += "STR level " + std::to_string(++n) + "\r\nSERIOUS " + std::to_string(serious) + "\r\nCRITICISM " +
            std::to_string(criticism) + "\r\nCOND " + condition + "\r\n";
  return text;
}
