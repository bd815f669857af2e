#pragma once
// Cycles the keyboard focus through widgets with Tab (Shift+Tab backwards)
// or controller buttons 8 (backwards) and 9 (forwards), in `focus_order`.
#include <cstdint>
#include <vector>

#include "engine/ui/widget.h"

class WidgetFocusList {
 public:
  static constexpr int GROW_BY = 10;

  // A widget already present is not added twice.
  void add(Widget* widget);
  // The last entry moves into the hole.
  void remove(Widget* widget);
  // The newly focused widget, or null when nothing moved.
  Widget* step();
  // Moves the focus one place, wrapping; the new focus (null for an empty list).
  Widget* move_focus(bool backwards);

  std::vector<Widget*> widgets;
  std::int32_t count() const { return static_cast<std::int32_t>(widgets.size()); }
  std::uint8_t sorted = 0;
  std::uint8_t last_button8 = 0, last_button9 = 0;
  Widget* focused = nullptr;
};
