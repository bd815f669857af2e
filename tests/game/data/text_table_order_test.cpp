// The data kit's text tables keep their entries in id order: the game finds a
// numbered text by halving the table, so keyed entries (id 0) written after
// numbered ones would answer most ids with the wrong text. (The reader puts
// such a table in order with a warning; the kit's own must not need it.)
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

TEST(TextTableSources, EveryKitTableIsInIdOrder) {
  int tables = 0;
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(VANTARRA_DATA_DIR) / "resource")) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("t_", 0) != 0 || entry.path().extension() != ".txt") continue;
    ++tables;
    std::ifstream in(entry.path());
    std::string line;
    for (int skip = 0; skip < 3 && std::getline(in, line); ++skip) {
    }
    long previous = -1;
    int number = 3;
    while (std::getline(in, line)) {
      ++number;
      if (line.empty() || line[0] == '#' || line.find('|') == std::string::npos) continue;
      const long id = std::strtol(line.c_str(), nullptr, 10);
      EXPECT_GE(id, previous) << name << " line " << number << " comes before the id above it";
      previous = id;
    }
  }
  EXPECT_GT(tables, 20);
}

}  // namespace
