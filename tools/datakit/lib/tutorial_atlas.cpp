#include "tools/datakit/lib/tutorial_atlas.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>

#include "tools/datakit/lib/area_atlas.h"

namespace datakit {

// Named, not anonymous: this file shares a unity batch with other pictures.
namespace tutorial_window_parts {

constexpr std::uint32_t CLEAR = 0x00000000u;
constexpr std::uint32_t PANEL = 0xE8284A3Cu;  // the window's dark green, a little see-through
constexpr std::uint32_t BAR = 0xFF284A3Cu;
constexpr std::uint32_t ARROW_FILL = 0xFFFFD020u, ARROW_RIM = 0xFF402000u;

using area_atlas::add_states;
using area_atlas::Area;
using area_atlas::GOLD;
using area_atlas::plate;

// Nine frame pieces of `size` from (x, y): a two-pixel gold rim along the frame's outside.
void add_frame(std::vector<Area>& areas, std::uint32_t x, std::uint32_t y, std::uint32_t size) {
  for (std::uint32_t k = 0; k < 9; ++k) {
    const std::uint32_t col = k % 3, row = k / 3;
    areas.push_back({x + size * col, y + size * row, size, size,
                     [=](std::uint32_t px, std::uint32_t py) {
                       const bool edge = (col == 0 && px < 2) || (col == 2 && px + 2 >= size) ||
                                         (row == 0 && py < 2) || (row == 2 && py + 2 >= size);
                       return edge ? GOLD : PANEL;
                     },
                     {},
                     0});
  }
}

// An arrow of 26 x 26 pointing along (dx, dy): a head and a shaft, yellow with a dark rim.
Area arrow(std::uint32_t x, std::uint32_t y, float dx, float dy) {
  const float length = std::sqrt(dx * dx + dy * dy);
  dx /= length, dy /= length;
  return {x, y, 26, 26,
          [dx, dy](std::uint32_t px, std::uint32_t py) {
            const float cx = static_cast<float>(px) - 12.5f, cy = static_cast<float>(py) - 12.5f;
            const float u = cx * dx + cy * dy, v = std::fabs(-cx * dy + cy * dx);
            const auto inside = [u, v](float grow) {
              const bool head = u >= 1.0f - grow && u <= 11.0f + grow && v <= 11.0f - u + grow * 1.5f;
              const bool shaft = u >= -11.0f - grow && u <= 1.0f && v <= 2.5f + grow;
              return head || shaft;
            };
            if (inside(0.0f)) return ARROW_FILL;
            return inside(1.3f) ? ARROW_RIM : CLEAR;
          },
          {},
          0};
}

std::vector<Area> areas() {
  std::vector<Area> a;
  add_states(a, 0, 0, 18, 18, 19, 4, 0xFF3A6A8Au, "-", 10);
  add_states(a, 80, 0, 16, 16, 17, 4, 0xFF3A6A8Au, "+", 10);
  add_states(a, 0, 20, 36, 30, 37, 4, 0xFF2F8A3Au, ">>", 12);
  add_states(a, 0, 52, 36, 30, 37, 4, 0xFF8A3A3Au, "SKIP", 8);
  add_frame(a, 160, 0, 16);
  a.push_back(plate(0, 84, 160, 34, BAR, GOLD));
  const float R = 0.7071f;
  const std::pair<float, float> WAYS[8] = {{R, R}, {-R, R}, {R, -R}, {-R, -R},  // ArrDR, ArrDL, ArrUR, ArrUL
                                           {0, -1}, {0, 1},  {-1, 0}, {1, 0}};   // ArrU, ArrDn, ArrL, ArrR
  for (std::uint32_t i = 0; i < 8; ++i) a.push_back(arrow(27 * i, 120, WAYS[i].first, WAYS[i].second));
  return a;
}

std::vector<std::uint8_t> build_atlas() { return area_atlas::build(256, 256, areas()); }

}  // namespace tutorial_window_parts

std::vector<std::uint8_t> tutorial_window_atlas() { return tutorial_window_parts::build_atlas(); }

}  // namespace datakit
