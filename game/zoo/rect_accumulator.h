#pragma once
// A bounding rectangle of cells that grows with every rectangle added: the
// area an edit changed, or the area waiting to be redrawn.
#include <algorithm>
#include <cstdint>

struct RectAccumulator {
  // Only the set flag is cleared: the corners mean nothing until it is set.
  RectAccumulator() : set(0) {}

  void add(std::int16_t ax1, std::int16_t ay1, std::int16_t ax2, std::int16_t ay2) {
    if (!set) {
      x1 = ax1, y1 = ay1, x2 = ax2, y2 = ay2;
      set = 1;
      return;
    }
    x1 = std::min(x1, ax1);
    y1 = std::min(y1, ay1);
    x2 = std::max(x2, ax2);
    y2 = std::max(y2, ay2);
  }
  void add(int ax1, int ay1, int ax2, int ay2) {
    add(static_cast<std::int16_t>(ax1), static_cast<std::int16_t>(ay1), static_cast<std::int16_t>(ax2),
        static_cast<std::int16_t>(ay2));
  }
  void clear() { set = 0; }

  std::uint8_t set;
  std::int16_t x1, y1, x2, y2;
};
