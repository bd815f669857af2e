/*
 * Draws one 512 x 512 picture entirely from code, with no image file read. Small helpers each
 * return a rectangle with a function that gives the colour of a pixel counted from the rectangle's
 * own corner, plus optional words and their size. One list builder places them all at fixed
 * positions and hands the list to the shared atlas builder, which returns the bytes. The positions
 * are a contract with the layout table, so a part moved here must move there too.
 */
#include "tools/datakit/lib/report_list_atlas.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>

#include "tools/datakit/lib/area_atlas.h"

namespace datakit {

// Named, not anonymous: this file shares a unity batch with other pictures.
namespace report_list_parts {

// Colours are 0xAARRGGBB, so this one has zero alpha; discs and balloons return it outside their
// shapes.
constexpr std::uint32_t CLEAR = 0x00000000u;
constexpr std::uint32_t PLATE = 0xFF1A3024u;
constexpr std::uint32_t EDGE = 0xFF7FA860u;
constexpr std::uint32_t GOLD = 0xFFE0B040u;
constexpr std::uint32_t WHITE = 0xFFFFFFFFu;
constexpr std::uint32_t DARK_ROW = 0xFF223E2Eu, LIGHT_ROW = 0xFF2E5440u, CHOSEN_ROW = 0xFF806020u,
                        OVER_ROW = 0xFF4E7A5Cu, GREY = 0xFF808080u, HEADING_ROW = 0xFF4A6A2Au;

using area_atlas::add_states;
using area_atlas::Area;
using area_atlas::fill;
using area_atlas::plate;
using area_atlas::shaded;

// Nine frame pieces of `size` from (x, y): the rim along the frame's outside.
void add_frame(std::vector<Area>& areas, std::uint32_t x, std::uint32_t y, std::uint32_t size, std::uint32_t inside,
               std::uint32_t rim) {
  // k runs row by row: k = 5 gives col 2, row 1, which gets only a right rim. Corners get two rims
  // and the centre piece, k = 4, none. The pieces touch, so a frame covers 3 * size each way.
  for (std::uint32_t k = 0; k < 9; ++k) {
    const std::uint32_t col = k % 3, row = k / 3;
    // Captured by value because the function is stored in the list and outlives this loop's col
    // and row.
    areas.push_back({x + size * col, y + size * row, size, size,
                     [=](std::uint32_t px, std::uint32_t py) {
                       const bool edge = (col == 0 && px < 1) || (col == 2 && px + 1 >= size) ||
                                         (row == 0 && py < 1) || (row == 2 && py + 1 >= size);
                       return edge ? rim : inside;
                     },
                     {},
                     0});
  }
}

// An arrow pointing left or right on the step buttons' blue.
Area arrow_button(std::uint32_t x, std::uint32_t y, bool right, int state) {
  return {x, y, 16, 16,
          [right, state](std::uint32_t px, std::uint32_t py) {
            if (px < 1 || px > 14 || py < 1 || py > 14) return GOLD;
            const std::uint32_t along = right ? px : 15 - px, half = along > 3 ? (along - 3) / 2 : 0;
            const bool on = along >= 4 && along <= 11 && py + half >= 7 && py <= 8 + half;
            return on ? WHITE : shaded(0xFF3A6A8Au, state);
          },
          {},
          0};
}

// A disc of the colour on a clear ground, a light rim round it.
Area disc(std::uint32_t x, std::uint32_t y, std::uint32_t size, std::uint32_t colour, std::string words,
          std::uint32_t pixels) {
  return {x, y, size, size,
          [size, colour](std::uint32_t px, std::uint32_t py) {
            // Signed arithmetic is needed, since pixels left of or above the centre give negative
            // offsets. For size 48, c = 24 and r = 23.
            const int c = int(size) / 2, dx = int(px) - c, dy = int(py) - c, r = c - 1;
            const int d2 = dx * dx + dy * dy;
            if (d2 > r * r) return CLEAR;
            // The rim is two pixels thick: at size 48, squared distances above 441 and up to 529
            // are white, and larger ones were already cleared.
            return d2 > (r - 2) * (r - 2) ? WHITE : colour;
          },
          std::move(words), pixels};
}

// A thought balloon: a white ellipse with dark words.
Area balloon(std::uint32_t x, std::uint32_t y, const std::string& words) {
  return {x, y, 56, 30,
          [](std::uint32_t px, std::uint32_t py) {
            // The centre lies between pixels because both sides are even: 56 wide gives 27.5, so
            // columns 0 and 55 map to -1 and 1.
            const float dx = (float(px) - 27.5f) / 27.5f, dy = (float(py) - 14.5f) / 14.5f;
            return dx * dx + dy * dy <= 1.0f ? 0xFFF4F4F4u : CLEAR;
          },
          words, 9, 0xFF203028u};
}

// The camera buttons: a dark body with a lens on the state's plate.
Area camera(std::uint32_t x, std::uint32_t y, int state) {
  return {x, y, 26, 22,
          [state](std::uint32_t px, std::uint32_t py) {
            if (px < 1 || px > 24 || py < 1 || py > 20) return state == 3 ? GREY : GOLD;
            const int dx = int(px) - 13, dy = int(py) - 11;
            // The lens must be tested before the body, whose rectangle encloses it; the other way
            // round it would never show. A limit of 12 reaches three pixels from the centre along
            // an axis.
            if (dx * dx + dy * dy <= 12) return shaded(0xFF90C0F0u, state);
            if (px >= 5 && px <= 21 && py >= 6 && py <= 17) return 0xFF202020u;
            return shaded(0xFF3A6A8Au, state);
          },
          {},
          0};
}

// The preview's backdrop: sky over grass.
Area backdrop(std::uint32_t x, std::uint32_t y) {
  return {x, y, 168, 101,
          [](std::uint32_t, std::uint32_t py) {
            // The red part cycles over five rows, giving the grass faint horizontal stripes.
            if (py >= 70) return 0xFF000000u | (0x3F + py % 5) << 16 | 0x7A << 8 | 0x3A;
            // Sky pales downwards. At the last sky row, 69, red is 0xB5 and green 0xC2, so neither
            // spills into the next channel.
            return 0xFF000000u | (0x70 + py) << 16 | (0xA0 + py / 2) << 8 | 0xE0;
          },
          {},
          0};
}

struct Thought {
  // Drawn on the 48-pixel discs only; the 24-pixel ones use just the colour.
  const char* word;
  std::uint32_t colour;
};
// The seventeen thought types' icons: animals' first, then visitors', then staff's.
constexpr Thought THOUGHTS[17] = {
    {"MEAT", 0xFFB03020u},  {"GREEN", 0xFF40A040u}, {"ANTS", 0xFF8B5A2Bu},   {"WATER", 0xFF3080E0u},
    {"UPSET", 0xFFD04060u}, {"SICK", 0xFF80A020u},  {"TIRED", 0xFF6060A0u},  {"CROWD", 0xFFA07030u},
    {"ALONE", 0xFF7080A0u}, {"MATE", 0xFFE060A0u},  {"BORED", 0xFF909090u},  {"FOOD", 0xFFD08030u},
    {"WC", 0xFF30A0C0u},    {"DRINK", 0xFF3080E0u}, {"SEAT", 0xFF6060A0u},   {"UPSET", 0xFFD04060u},
    {"TIRED", 0xFF6060A0u}};

std::vector<Area> areas() {
  std::vector<Area> a;
  const char* const PAGE_WORDS[3] = {"STARS", "RANK", "THINK"};
  // Four states side by side, 49 apart for a width of 48, which leaves one pixel between
  // neighbours.
  for (std::uint32_t k = 0; k < 3; ++k) add_states(a, 0, 41 * k, 48, 40, 49, 4, 0xFF3A6A8Au, PAGE_WORDS[k], 9);
  for (int s = 0; s < 3; ++s) {
    a.push_back(arrow_button(200 + 17 * static_cast<std::uint32_t>(s), 0, false, s));
    a.push_back(arrow_button(200 + 17 * static_cast<std::uint32_t>(s), 17, true, s));
  }
  a.push_back(backdrop(256, 0));
  a.push_back(plate(430, 0, 12, 12, 0xFF3070D0u, WHITE));
  a.push_back(plate(444, 0, 12, 12, 0xFFD05090u, WHITE));
  a.push_back(fill(460, 0, 48, 8, GOLD));
  add_frame(a, 430, 16, 6, LIGHT_ROW, EDGE);     // StBarLi
  add_frame(a, 450, 16, 6, DARK_ROW, EDGE);      // StBarDa
  add_frame(a, 470, 16, 6, PLATE, EDGE);         // TextBg
  a.push_back(plate(256, 104, 106, 11, 0xFFD03030u, 0xFFF08080u));
  a.push_back(plate(256, 116, 106, 11, 0xFFF0F0F0u, 0xFFB0B0B0u));
  // The order must match the row names in the layout, since only the index ties a colour to a
  // name.
  const std::uint32_t ROWS[6] = {DARK_ROW, LIGHT_ROW, CHOSEN_ROW, OVER_ROW, GREY, HEADING_ROW};
  // Two sets of six share the colours and differ in width: i = 7 is the second set's LIGHT_ROW,
  // 286 wide at y = 270.
  for (std::uint32_t i = 0; i < 12; ++i) a.push_back(plate(0, 130 + 20 * i, i < 6 ? 288 : 286, 19, ROWS[i % 6], EDGE));
  // Four to a line, so i = 16 stands alone at (300, 330) and ends at y = 378, just above the parts
  // at 384.
  for (std::uint32_t i = 0; i < 17; ++i)
    a.push_back(disc(300 + 50 * (i % 4), 130 + 50 * (i / 4), 48, THOUGHTS[i].colour, THOUGHTS[i].word, 9));
  a.push_back(balloon(0, 384, "GUESTS"));
  a.push_back(balloon(60, 384, "ANIMALS"));
  const std::uint32_t TYPE_ROWS[4] = {DARK_ROW, LIGHT_ROW, CHOSEN_ROW, OVER_ROW};
  for (std::uint32_t f = 0; f < 4; ++f) add_frame(a, 120 + 26 * f, 384, 8, TYPE_ROWS[f], EDGE);
  add_states(a, 226, 384, 24, 24, 25, 4, 0xFF3A6A8Au, "<", 12);
  for (int s = 0; s < 4; ++s) a.push_back(camera(330 + 27 * static_cast<std::uint32_t>(s), 384, s));
  const std::uint32_t SEVERITIES[3] = {0xFFD03030u, 0xFFF0D020u, 0xFFF0F0F0u};
  for (std::uint32_t i = 0; i < 3; ++i) a.push_back(plate(442 + 17 * i, 384, 16, 16, SEVERITIES[i], WHITE));
  a.push_back(plate(0, 416, 230, 18, 0xFF3C6A48u, GOLD));
  a.push_back(plate(0, 436, 230, 25, LIGHT_ROW, EDGE));
  a.push_back(plate(232, 436, 230, 25, DARK_ROW, EDGE));
  // Index i must pick the same entry as in the large discs, so that both sizes of an icon keep one
  // number.
  for (std::uint32_t i = 0; i < 17; ++i) a.push_back(disc(25 * i, 486, 24, THOUGHTS[i].colour, {}, 0));
  return a;
}

// Parts must stay inside 512 each way; the furthest now end at x = 508 and y = 510.
std::vector<std::uint8_t> build_atlas() { return area_atlas::build(512, 512, areas()); }

}  // namespace report_list_parts

std::vector<std::uint8_t> report_list_atlas() { return report_list_parts::build_atlas(); }

}  // namespace datakit
