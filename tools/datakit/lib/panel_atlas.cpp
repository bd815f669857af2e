#include "tools/datakit/lib/panel_atlas.h"

#include <cstdlib>

#include "tools/datakit/lib/kit_error.h"
#include "tools/datakit/lib/picture_files.h"

namespace datakit {

namespace {

constexpr std::uint32_t CLEAR = 0x00000000u;
constexpr std::uint32_t PANEL = 0xF0284A3Cu;  // dark green, nearly opaque
constexpr std::uint32_t EDGE = 0xFF7FA860u;
constexpr std::uint32_t GOLD = 0xFFE0B040u;
constexpr std::uint32_t PLATE = 0xFF1A3024u;

bool inside(std::uint32_t x, std::uint32_t y, std::uint32_t x1, std::uint32_t y1, std::uint32_t x2,
            std::uint32_t y2) {
  return x >= x1 && x <= x2 && y >= y1 && y <= y2;
}

// A frame piece: the panel with light edges along the sides named.
std::uint32_t frame_piece(std::uint32_t x, std::uint32_t y, std::uint32_t w, bool left, bool right) {
  const std::uint32_t h = 187;
  if (y < 3 || y >= h - 3 || (left && x < 3) || (right && x >= w - 3)) return EDGE;
  return PANEL;
}

constexpr std::uint32_t ICON_COLOURS[8] = {0xFFD08030u, 0xFFE04050u, 0xFF4080E0u, 0xFFE0A020u,
                                           0xFF30A0E0u, 0xFFB050C0u, 0xFF8B5A2Bu, 0xFF60B060u};

std::uint32_t icon(std::uint32_t i, std::uint32_t x, std::uint32_t y) {
  const int dx = int(x) - 12, dy = int(y) - 12;
  const int d2 = dx * dx + dy * dy;
  if (d2 > 121) return CLEAR;
  if (d2 > 90) return 0xFFFFFFFFu;
  return ICON_COLOURS[i];
}

std::uint32_t centre_pixel(std::uint32_t x, std::uint32_t y) {
  if (x <= 88 && y <= 186) {
    if (inside(x, y, 27, 39, 83, 114)) return CLEAR;
    if (inside(x, y, 25, 37, 85, 116)) return GOLD;
    return frame_piece(x, y, 89, true, false);
  }
  if (inside(x, y, 96, 0, 127, 186)) return frame_piece(x - 96, y, 32, false, false);
  if (inside(x, y, 128, 0, 164, 186)) return frame_piece(x - 128, y, 37, false, true);
  if (inside(x, y, 176, 0, 431, 15)) return y == 0 || y == 15 ? GOLD : PLATE;
  if (y >= 200 && y < 224 && x < 256 && x % 32 < 24) return icon(x / 32, x % 32, y - 200);
  return CLEAR;
}

// A frame cell of the given size: edges light where the cell lies on the
// frame's outside (column and row 0 or 2 of the three).
std::uint32_t frame_cell(std::uint32_t x, std::uint32_t y, std::uint32_t size, std::uint32_t col,
                         std::uint32_t row) {
  const bool edge = (col == 0 && x < 2) || (col == 2 && x >= size - 2) || (row == 0 && y < 2) ||
                    (row == 2 && y >= size - 2);
  return edge ? EDGE : PANEL;
}

// Button states: up, down, over, disabled.
std::uint32_t button_shade(std::uint32_t colour, std::uint32_t state) {
  if (state == 3) return 0xFF909090u;
  const std::uint32_t r = colour >> 16 & 255, g = colour >> 8 & 255, b = colour & 255;
  const auto scale = [state](std::uint32_t c) { return state == 1 ? c * 3 / 4 : state == 2 ? (c + 255) / 2 : c; };
  return 0xFF000000u | scale(r) << 16 | scale(g) << 8 | scale(b);
}

// A 16 x 15 button picture: a tick or a cross on a dark plate.
std::uint32_t mark(bool tick, std::uint32_t state, std::uint32_t x, std::uint32_t y) {
  const int ix = int(x), iy = int(y);
  const bool on = tick ? (iy >= 7 && std::abs(iy - (ix + 4)) <= 1 && ix <= 6) ||
                             (ix >= 5 && std::abs(iy - (17 - ix)) <= 1 && iy >= 2)
                       : std::abs(ix - iy) <= 1 || std::abs(ix - (14 - iy)) <= 1;
  if (on && x >= 2 && x <= 13 && y >= 1 && y <= 13) return button_shade(tick ? 0xFF40C040u : 0xFFD04040u, state);
  return PLATE;
}

std::uint32_t popup_pixel(std::uint32_t x, std::uint32_t y) {
  if (x < 108 && y < 108) return frame_cell(x % 36, y % 36, 36, x / 36, y / 36);
  if (x < 108 && y < 128) return y == 127 ? EDGE : frame_cell(x % 36, 10, 36, x / 36, 1);
  if (x >= 108 && x < 216 && y < 37) return y >= 35 ? EDGE : frame_cell((x - 108) % 36, 10, 36, (x - 108) / 36, 1);
  if (x >= 108 && x < 172 && y >= 40 && y < 55) return mark(true, (x - 108) / 16, (x - 108) % 16, y - 40);
  if (x >= 108 && x < 172 && y >= 56 && y < 71) return mark(false, (x - 108) / 16, (x - 108) % 16, y - 56);
  return CLEAR;
}

// The preview's frame: a dark plate in a gold line, 8 x 8 cells.
std::uint32_t preview_frame_cell(std::uint32_t x, std::uint32_t y, std::uint32_t col, std::uint32_t row) {
  const bool edge = (col == 0 && x < 1) || (col == 2 && x >= 7) || (row == 0 && y < 1) || (row == 2 && y >= 7);
  return edge ? GOLD : PLATE;
}

// A list bar's piece, 11 x 8: the track dark between light sides, the thumb
// gold (state 0 up, 1 dragged, 2 under the mouse).
std::uint32_t bar_piece(std::uint32_t x, bool thumb, std::uint32_t state) {
  if (!thumb) return x == 0 || x == 10 ? EDGE : PLATE;
  return x == 0 || x == 10 ? 0xFF806020u : button_shade(GOLD, state);
}

// A list's arrow, 9 x 9: pointing up or down, gold on the plate's colour.
std::uint32_t arrow(bool up, std::uint32_t x, std::uint32_t y) {
  const std::uint32_t row = up ? y : 8 - y;
  const std::uint32_t half = row / 2;
  return row >= 1 && row <= 8 && x + half >= 4 && x <= 4 + half ? GOLD : CLEAR;
}

// The shared windows' pieces below the first rows: the list box's frame
// screen0-8, the section arrows, the enlarge and tick buttons.
std::uint32_t common_lower_pixel(std::uint32_t x, std::uint32_t y) {
  if (x < 36 && y < 100) return frame_cell(x % 12, (y - 64) % 12, 12, x / 12, (y - 64) / 12);
  if (inside(x, y, 36, 64, 44, 72)) return arrow(true, x - 36, y - 64);
  if (inside(x, y, 46, 64, 54, 72)) return arrow(false, x - 46, y - 64);
  if (inside(x, y, 56, 64, 119, 79)) {
    const std::uint32_t cx = (x - 56) % 16, state = (x - 56) / 16;
    if (cx < 1 || cx > 14 || y == 64 || y == 79) return GOLD;
    const bool plus = (cx >= 7 && cx <= 8 && y >= 67 && y <= 76) || (y >= 71 && y <= 72 && cx >= 3 && cx <= 12);
    return button_shade(plus ? 0xFFF0F0F0u : 0xFF3A6A8Au, state);
  }
  if (inside(x, y, 36, 80, 99, 94)) return mark(true, (x - 36) / 16, (x - 36) % 16, y - 80);
  return CLEAR;
}

// A horizontal list bar's piece, 8 x 11: the track dark between light
// edges along its length, the thumb gold (state 0 up, 1 dragged, 2 over).
std::uint32_t hbar_piece(std::uint32_t y, bool thumb, std::uint32_t state) {
  if (!thumb) return y == 0 || y == 10 ? EDGE : PLATE;
  return y == 0 || y == 10 ? 0xFF806020u : button_shade(GOLD, state);
}

// The report screens' pieces, 64 rows further down than the coordinates
// below: the horizontal bar, the research bar's thumb (up, over, dragged,
// disabled) and the table cells' frames.
std::uint32_t common_report_pixel(std::uint32_t x, std::uint32_t y) {
  constexpr std::uint32_t STATES[] = {0, 2, 1, 3};  // up, over, dragged, disabled
  if (x < 24 && y >= 64 && y < 75) return hbar_piece(y - 64, false, 0);
  if (x >= 24 && x < 50 && (x - 24) % 9 < 8 && y >= 64 && y < 99 && (y - 64) % 12 < 11)
    return hbar_piece((y - 64) % 12, true, STATES[(y - 64) / 12]);
  if (x >= 56 && x < 103 && (x - 56) % 12 < 11 && y >= 64 && y < 88)
    return bar_piece((x - 56) % 12, true, STATES[(x - 56) / 12]);
  if (y >= 100 && y < 118 && x < 18) return frame_cell(x % 6, (y - 100) % 6, 6, x / 6, (y - 100) / 6) == EDGE ? EDGE : 0xFF3C6A50u;
  if (y >= 100 && y < 118 && x >= 20 && x < 38)
    return frame_cell((x - 20) % 6, (y - 100) % 6, 6, (x - 20) / 6, (y - 100) / 6) == EDGE ? EDGE : 0xFF1E3A2Cu;
  return CLEAR;
}

// The step buttons, 16 x 16 in the row at y 44: Prev then Next in the
// states up, down, over, disabled; a gold arrow pointing their way.
std::uint32_t step_button(std::uint32_t x, std::uint32_t y) {
  const std::uint32_t cx = x % 16, k = x / 16, state = k % 4;
  const bool next = k >= 4;
  if (cx < 1 || cx > 14 || y < 1 || y > 14) return state == 3 ? 0xFF606060u : GOLD;
  // Measured from the tip: Next's at the right, Prev's at the left.
  const std::uint32_t along = next ? 15 - cx : cx, half = along > 3 ? (along - 3) / 2 : 0;
  const bool arrow = along >= 4 && along <= 11 && y + half >= 7 && y <= 8 + half;
  if (arrow) return state == 3 ? 0xFFA0A0A0u : 0xFFF0F0F0u;
  return button_shade(0xFF3A6A8Au, state);
}

// The show window's pieces: the list rows (dark, light, chosen, under the
// mouse) and the sex icons at y 44 here (y 192 in the picture); the
// training bar and its frame at y 100.
std::uint32_t common_show_pixel(std::uint32_t x, std::uint32_t y) {
  constexpr std::uint32_t ROWS[] = {0xFF1E3A2Cu, 0xFF2E5A44u, 0xFF806020u, 0xFF4E7A5Cu};
  if (y >= 44 && y < 64 && x < 64) return (y == 44 || y == 63) ? EDGE : ROWS[x / 16];
  if (inside(x, y, 64, 44, 75, 55)) return 0xFF3070D0u;
  if (inside(x, y, 78, 44, 89, 55)) return 0xFFD05090u;
  if (inside(x, y, 0, 100, 97, 119)) return button_shade(0xFFE08020u, y < 104 ? 2 : 0);
  if (inside(x, y, 100, 100, 117, 117)) return frame_cell((x - 100) % 6, (y - 100) % 6, 6, (x - 100) / 6, (y - 100) / 6);
  return CLEAR;
}

// The small value bar "PwrBarM", 110 x 10: yellow, lighter along its top.
std::uint32_t small_power_bar(std::uint32_t y) { return y < 2 ? 0xFFF8E870u : 0xFFF0D020u; }

// The zoom buttons, 16 x 16 in the row at y 212: Add then Rem in the states
// up, down, over, disabled; a white plus or minus on the step buttons' plate.
std::uint32_t zoom_button(std::uint32_t x, std::uint32_t y) {
  const std::uint32_t cx = x % 16, k = x / 16, state = k % 4;
  const bool plus = k < 4;
  if (cx < 1 || cx > 14 || y < 1 || y > 14) return state == 3 ? 0xFF606060u : GOLD;
  const bool bar = (y >= 7 && y <= 8 && cx >= 3 && cx <= 12) || (plus && cx >= 7 && cx <= 8 && y >= 3 && y <= 12);
  if (bar) return state == 3 ? 0xFFA0A0A0u : 0xFFF0F0F0u;
  return button_shade(0xFF3A6A8Au, state);
}

std::uint32_t common_pixel(std::uint32_t x, std::uint32_t y) {
  if (y >= 212) return y < 228 ? zoom_button(x, y - 212) : CLEAR;
  if (inside(x, y, 40, 164, 54, 178)) return frame_cell((x - 40) % 5, (y - 164) % 5, 5, (x - 40) / 5, (y - 164) / 5);
  if (inside(x, y, 0, 182, 109, 191)) return small_power_bar(y - 182);
  if (y >= 192) return common_show_pixel(x, y - 148);
  if (y >= 128) return common_report_pixel(x, y - 64);
  if (y >= 100) return common_show_pixel(x, y);
  if (y >= 64) return common_lower_pixel(x, y);
  if (y >= 44 && y < 60) return step_button(x, y - 44);
  if (x < 36 && y < 36) return frame_cell(x % 12, y % 12, 12, x / 12, y / 12);
  if (inside(x, y, 36, 20, 59, 43)) return preview_frame_cell((x - 36) % 8, (y - 20) % 8, (x - 36) / 8, (y - 20) / 8);
  if (inside(x, y, 60, 20, 70, 43)) return bar_piece(x - 60, false, 0);
  if (inside(x, y, 72, 20, 107, 43) && (x - 72) % 12 < 11) {
    constexpr std::uint32_t STATES[] = {0, 2, 1};  // up, over, dragged
    return bar_piece((x - 72) % 12, true, STATES[(x - 72) / 12]);
  }
  if (x >= 36 && x < 116 && y < 20) {
    const std::uint32_t cx = (x - 36) % 20;
    const std::uint32_t state = (x - 36) / 20;
    if (cx < 1 || cx > 18 || y < 1 || y > 18) return GOLD;
    const int d1 = int(cx) - int(y), d2 = int(cx) - int(19 - y);
    if ((d1 >= -1 && d1 <= 1) || (d2 >= -1 && d2 <= 1)) return button_shade(0xFFF0F0F0u, state);
    return button_shade(0xFF803020u, state);
  }
  return CLEAR;
}

}  // namespace

std::vector<std::uint8_t> popup_box_atlas() { return tga_picture(256, 128, popup_pixel); }
std::vector<std::uint8_t> common_interface_atlas() { return tga_picture(128, 228, common_pixel); }

std::uint32_t research_notice_pixel(std::uint32_t x, std::uint32_t y) { return x < 512 && y < 256 ? centre_pixel(x, y) : CLEAR; }

std::vector<std::uint8_t> picture_tiles(std::uint32_t cols, std::uint32_t rows, std::uint32_t tile_w,
                                        std::uint32_t tile_h) {
  if (cols == 0 || rows == 0 || tile_w < 4 || tile_h < 4) throw KitError("picture_tiles: tiles too small");
  return tga_picture(cols * tile_w, rows * tile_h, [=](std::uint32_t x, std::uint32_t y) -> std::uint32_t {
    const std::uint32_t tx = x % tile_w, ty = y % tile_h;
    const std::uint32_t i = (y / tile_h) * cols + x / tile_w;
    // A colour per tile from a small hash, the red, green and blue kept mid-bright.
    const std::uint32_t h = (i + 1) * 2654435761u;
    const std::uint32_t r = 64 + (h >> 24) % 160, g = 64 + (h >> 16) % 160, b = 64 + (h >> 8) % 160;
    if (tx < 2 || ty < 2 || tx >= tile_w - 2 || ty >= tile_h - 2) return 0xFF202020u;
    const int dx = int(tx) - int(tile_w / 2), dy = int(ty) - int(tile_h / 2);
    const int radius = int(tile_w < tile_h ? tile_w : tile_h) / 4;
    if (dx * dx + dy * dy <= radius * radius) return 0xFFF0F0E0u;
    const std::uint32_t shade = 40 * ty / tile_h;  // darker toward the bottom
    return 0xFF000000u | (r - shade) << 16 | (g - shade) << 8 | (b - shade);
  });
}

}  // namespace datakit
