#pragma once
// The kit's POPUPBOX layout loaded for a test of the popup and input boxes,
// on the 800 x 600 screen layout, with the scripted input reset; all put
// back afterwards.
#include <fstream>
#include <sstream>
#include <string>

#include "engine/render/screen_layout.h"
#include "engine/ui/interface_layouts.h"
#include "tests/engine/ui/scripted_input.h"
#include "tests/support/table_image.h"

// A source file of the data kit, as text.
inline std::string kit_source(const char* relative) {
  std::ifstream in(std::string(VANTARRA_DATA_DIR) + "/" + relative, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

struct KitPopupLayout {
  KitPopupLayout() : saved_layout(screen_layout) {
    set_display_mode(0);
    scripted::reset();
    loaded = layout_popupbox.read_table(table.table);
    layout_popupbox.loaded = 1;
  }
  ~KitPopupLayout() {
    layout_popupbox.free();
    screen_layout = saved_layout;
    scripted::reset();
  }
  KitPopupLayout(const KitPopupLayout&) = delete;
  KitPopupLayout& operator=(const KitPopupLayout&) = delete;

  ScreenLayout saved_layout;
  TableImage table{kit_source("sets/interfac/popupbox.csv")};
  bool loaded = false;
};
