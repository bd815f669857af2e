#include "tools/datakit/lib/tutorial_atlas.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>

#include "tools/datakit/lib/font_pictures.h"
#include "tools/datakit/lib/picture_files.h"

namespace datakit {

// Named, not anonymous: this file shares a unity batch with other pictures.
namespace tutorial_window_parts {

constexpr std::uint32_t CLEAR = 0x00000000u;
constexpr std::uint32_t PANEL = 0xE8284A3Cu;  // the window's dark green, a little see-through
constexpr std::uint32_t BAR = 0xFF284A3Cu;
constexpr std::uint32_t GOLD = 0xFFE0B040u;
constexpr std::uint32_t GREY = 0xFF808080u;
constexpr std::uint32_t ARROW_FILL = 0xFFFFD020u, ARROW_RIM = 0xFF402000u;

struct Area {
  std::uint32_t x, y, w, h;
  std::function<std::uint32_t(std::uint32_t, std::uint32_t)> pixel;
  std::string words;
  std::uint32_t word_pixels = 0;
};

// Up as it is, down darker, over lighter, disabled grey.
std::uint32_t shaded(std::uint32_t colour, int state) {
  if (state == 3) return GREY;
  const auto scale = [state](std::uint32_t c) { return state == 1 ? c * 3 / 4 : state == 2 ? (c + 255) / 2 : c; };
  return 0xFF000000u | scale(colour >> 16 & 255) << 16 | scale(colour >> 8 & 255) << 8 | scale(colour & 255);
}

Area plate(std::uint32_t x, std::uint32_t y, std::uint32_t w, std::uint32_t h, std::uint32_t fill, std::uint32_t rim,
           std::string words = {}, std::uint32_t pixels = 0) {
  return {x, y, w, h,
          [w, h, fill, rim](std::uint32_t px, std::uint32_t py) {
            return px == 0 || py == 0 || px + 1 == w || py + 1 == h ? rim : fill;
          },
          std::move(words), pixels};
}

// A button's four states side by side, `step` apart.
void add_states(std::vector<Area>& areas, std::uint32_t x, std::uint32_t y, std::uint32_t w, std::uint32_t h,
                std::uint32_t step, std::uint32_t colour, const std::string& words, std::uint32_t pixels) {
  for (int s = 0; s < 4; ++s)
    areas.push_back(
        plate(x + step * static_cast<std::uint32_t>(s), y, w, h, shaded(colour, s), s == 3 ? GREY : GOLD, words, pixels));
}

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
  add_states(a, 0, 0, 18, 18, 19, 0xFF3A6A8Au, "-", 10);
  add_states(a, 80, 0, 16, 16, 17, 0xFF3A6A8Au, "+", 10);
  add_states(a, 0, 20, 36, 30, 37, 0xFF2F8A3Au, ">>", 12);
  add_states(a, 0, 52, 36, 30, 37, 0xFF8A3A3Au, "SKIP", 8);
  add_frame(a, 160, 0, 16);
  a.push_back(plate(0, 84, 160, 34, BAR, GOLD));
  const float R = 0.7071f;
  const std::pair<float, float> WAYS[8] = {{R, R}, {-R, R}, {R, -R}, {-R, -R},  // ArrDR, ArrDL, ArrUR, ArrUL
                                           {0, -1}, {0, 1},  {-1, 0}, {1, 0}};   // ArrU, ArrDn, ArrL, ArrR
  for (std::uint32_t i = 0; i < 8; ++i) a.push_back(arrow(27 * i, 120, WAYS[i].first, WAYS[i].second));
  return a;
}

std::uint32_t inked(std::uint32_t base, std::uint8_t ink) {
  if (ink == 0) return base;
  const auto mix = [ink](std::uint32_t under) { return (255u * ink + under * (255u - ink)) / 255u; };
  const std::uint32_t alpha = std::max<std::uint32_t>(base >> 24, ink);
  return alpha << 24 | mix(base >> 16 & 255) << 16 | mix(base >> 8 & 255) << 8 | mix(base & 255);
}

std::vector<std::uint8_t> build_atlas() {
  constexpr std::uint32_t SIZE = 256;
  const std::vector<Area> parts = areas();
  Coverage words(SIZE, SIZE);
  for (const Area& p : parts)
    if (!p.words.empty())
      draw_words(words, p.words, p.word_pixels, true, static_cast<std::int32_t>(p.x + p.w / 2),
                 static_cast<std::int32_t>(p.y + p.h / 2));
  return tga_picture(SIZE, SIZE, [&](std::uint32_t x, std::uint32_t y) {
    for (const Area& p : parts)
      if (x >= p.x && y >= p.y && x < p.x + p.w && y < p.y + p.h) {
        const std::uint32_t base = p.pixel(x - p.x, y - p.y);
        return base >> 24 == 0 ? base : inked(base, words.at(x, y));
      }
    return CLEAR;
  });
}

}  // namespace tutorial_window_parts

std::vector<std::uint8_t> tutorial_window_atlas() { return tutorial_window_parts::build_atlas(); }

}  // namespace datakit
