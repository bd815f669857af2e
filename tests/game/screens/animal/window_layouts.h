#pragma once
// The data kit's layouts of the shared windows (data/sets/interfac/), read
// for the length of a test: their buttons take their sizes from them.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/ui/interface_layouts.h"
#include "tests/support/table_image.h"

struct WindowLayouts {
  WindowLayouts() {
    for (const auto& [layout, name] : LAYOUTS) {
      std::ifstream in(std::string(VANTARRA_DATA_DIR) + "/sets/interfac/" + name + ".csv", std::ios::binary);
      std::stringstream s;
      s << in.rdbuf();
      TableImage table(s.str());
      EXPECT_TRUE(layout->read_table(table.table)) << name;
      layout->loaded = 1;
    }
  }
  ~WindowLayouts() {
    for (const auto& entry : LAYOUTS) entry.first->free();
  }
  WindowLayouts(const WindowLayouts&) = delete;
  WindowLayouts& operator=(const WindowLayouts&) = delete;

  static constexpr std::pair<InterfaceLayout*, const char*> LAYOUTS[] = {
      {&layout_consulin, "consulin"}, {&layout_renamein, "renamein"}, {&layout_notein, "notein"},
      {&layout_repogoal, "repogoal"}, {&layout_adoptin, "adoptin"},   {&layout_common, "commonin"}};
};
