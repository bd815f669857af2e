/*
 * Draws a fixed list of mouse pointers as palette pixels and packs them into two files. Strokes on
 * a 32 x 32 canvas, or the rows of a text picture, become CursorArt entries; one function writes
 * their pixels one after another, the other writes a table with the hot spots and the byte
 * position of each picture. Both walk the same list in the same order, and the positions are
 * computed from the picture sizes, so a change to the record layout has to be made in both
 * functions.
 */
#include "tools/datakit/lib/cursor_art.h"

#include <cstdio>
#include <cstdlib>

#include "tools/datakit/lib/dbf_writer.h"

namespace datakit {

namespace {

constexpr std::uint8_t CLEAR = 255;
constexpr std::uint8_t INK = 0;      // outline: black
constexpr std::uint8_t PAPER = 254;  // fill: white in the standard palette
constexpr std::uint8_t SHADE = 243;  // mid grey in the standard palette

// A 32 x 32 canvas with a few drawing strokes.
struct Canvas {
  static constexpr int N = 32;
  std::uint8_t px[N * N];
  Canvas() {
    for (std::uint8_t& p : px) p = CLEAR;
  }
  // Drops points outside the canvas, so a stroke may run over the edge without writing past px.
  void set(int x, int y, std::uint8_t c) {
    if (x >= 0 && y >= 0 && x < N && y < N) px[y * N + x] = c;
  }
  // Both corners are included: 18,20 to 30,24 covers 13 x 5 pixels, with a border one pixel wide.
  void box(int x1, int y1, int x2, int y2, std::uint8_t fill, std::uint8_t edge) {
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) set(x, y, (x == x1 || x == x2 || y == y1 || y == y2) ? edge : fill);
  }
  // Bresenham's line, with both ends drawn; equal ends give one dot. Extra thickness grows right
  // and down from each point, not around it, so a vertical line at x 16 with thickness 2 covers
  // columns 16 and 17.
  void line(int x1, int y1, int x2, int y2, std::uint8_t c, int thick = 1) {
    int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1), sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
      for (int t = 0; t < thick; ++t) {
        set(x1 + t, y1, c);
        set(x1, y1 + t, c);
      }
      if (x1 == x2 && y1 == y2) break;
      // Taken once, before err changes, so that both tests judge the same point and a step can be
      // diagonal. From 0,0 to 4,2 the points are 0,0 then 1,1 then 2,1 then 3,2 and 4,2.
      int e2 = 2 * err;
      if (e2 >= dy) err += dy, x1 += sx;
      if (e2 <= dx) err += dx, y1 += sy;
    }
  }
  // Overwrites the whole disc, not only its rim: with CLEAR as fill it erases what was drawn
  // inside before. For r 6 squared distances 25 to 36 get the edge colour and smaller ones the
  // fill.
  void ring(int cx, int cy, int r, std::uint8_t edge, std::uint8_t fill) {
    for (int y = -r; y <= r; ++y)
      for (int x = -r; x <= r; ++x) {
        int d = x * x + y * y;
        if (d <= r * r) set(cx + x, cy + y, d >= (r - 1) * (r - 1) ? edge : fill);
      }
  }
};

// The plain arrow, 12 x 19: X outline, . fill, blank transparent.
const char* const ARROW[] = {
    "X           ", "XX          ", "X.X         ", "X..X        ", "X...X       ",
    "X....X      ", "X.....X     ", "X......X    ", "X.......X   ", "X........X  ",
    "X.........X ", "X......XXXXX", "X...X..X    ", "X..XX..X    ", "X.X  X..X   ",
    "XX   X..X   ", "X     X..X  ", "      X..X  ", "       XX   ",
};

// Each row must hold at least 12 characters, the width set here. Characters other than X and the
// dot become transparent.
CursorArt from_rows(const char* name, const char* const* rows, int height, int hot_x, int hot_y) {
  CursorArt art{name, hot_x, hot_y, 12, height, {}};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < art.width; ++x) {
      char c = rows[y][x];
      art.pixels.push_back(c == 'X' ? INK : c == '.' ? PAPER : CLEAR);
    }
  return art;
}

CursorArt from_canvas(const char* name, const Canvas& canvas, int hot_x, int hot_y) {
  return {name, hot_x, hot_y, Canvas::N, Canvas::N, {canvas.px, canvas.px + Canvas::N * Canvas::N}};
}

Canvas arrow_canvas() {
  Canvas c;
  for (int y = 0; y < 19; ++y)
    for (int x = 0; x < 12; ++x)
      if (ARROW[y][x] != ' ') c.set(x, y, ARROW[y][x] == 'X' ? INK : PAPER);
  return c;
}

Canvas arrow_with(char mark) {
  Canvas c = arrow_canvas();
  if (mark == '+') {
    c.box(18, 20, 30, 24, PAPER, INK);
    c.box(22, 16, 26, 28, PAPER, INK);
    // The sides of the second box, at x 22 and 26, cut through the first one; this stroke reopens
    // them on row 22, so the fill runs from x 19 to 29.
    c.line(19, 22, 29, 22, PAPER);
    c.line(24, 17, 24, 27, PAPER);
  } else if (mark == 'o') {
    c.ring(24, 24, 6, INK, SHADE);
  }
  return c;
}

Canvas no_sign() {
  Canvas c;
  c.ring(16, 16, 12, INK, CLEAR);
  // The second ring lies just inside the first, and the two rims together cover squared distances
  // 100 to 144. The slash comes last because each ring clears its inside.
  c.ring(16, 16, 11, INK, CLEAR);
  c.line(8, 8, 24, 24, INK, 2);
  return c;
}

Canvas cross_hair() {
  Canvas c;
  c.line(16, 2, 16, 30, INK, 2);
  c.line(2, 16, 30, 16, INK, 2);
  // Drawn after the lines on purpose: its clear fill wipes them inside the rim and leaves the
  // middle open around the hot spot.
  c.ring(16, 16, 8, INK, CLEAR);
  return c;
}

Canvas hand(bool closed) {
  Canvas c;
  c.box(8, 14, 24, 28, PAPER, INK);
  // Four fingers, each 4 pixels wide, start at x 8, 12, 16 and 20; f % 2 makes their tops
  // alternate between rows 4 and 5.
  if (!closed)
    for (int f = 0; f < 4; ++f) c.box(8 + 4 * f, 4 + (f % 2), 11 + 4 * f, 14, PAPER, INK);
  else
    for (int f = 0; f < 4; ++f) c.box(8 + 4 * f, 11, 11 + 4 * f, 15, PAPER, INK);
  return c;
}

Canvas brush(int kind) {
  Canvas c;
  if (kind == 0) c.ring(16, 16, 10, INK, CLEAR);
  if (kind == 1) c.box(6, 6, 26, 26, CLEAR, INK);
  if (kind == 2) {
    c.line(16, 4, 28, 16, INK);
    c.line(28, 16, 16, 28, INK);
    c.line(16, 28, 4, 16, INK);
    c.line(4, 16, 16, 4, INK);
  }
  // Marks the hot spot, and has to follow the ring, which would clear it.
  c.set(16, 16, INK);
  return c;
}

Canvas up_arrow(bool filled) {
  Canvas c;
  // Each row is one pixel wider on both sides than the row above: row 4 is a single pixel, row 16
  // runs from x 4 to 28. The outlines come afterwards so that the fill does not cover them.
  for (int y = 4; y <= 16; ++y) c.line(16 - (y - 4), y, 16 + (y - 4), y, filled ? SHADE : PAPER);
  c.line(16, 4, 4, 16, INK);
  c.line(16, 4, 28, 16, INK);
  c.line(4, 16, 28, 16, INK);
  c.box(12, 16, 20, 28, filled ? SHADE : PAPER, INK);
  return c;
}

Canvas check_mark() {
  Canvas c;
  c.line(4, 16, 12, 26, INK, 3);
  c.line(12, 26, 28, 6, INK, 3);
  return c;
}

Canvas cross_mark() {
  Canvas c;
  c.line(6, 6, 26, 26, INK, 3);
  c.line(26, 6, 6, 26, INK, 3);
  return c;
}

Canvas four_way() {
  Canvas c;
  c.line(16, 2, 16, 30, INK, 2);
  c.line(2, 16, 30, 16, INK, 2);
  // Builds the four heads from lines that widen away from the tip: 1 pixel at i 0, 9 pixels at i
  // 4.
  for (int i = 0; i < 5; ++i) {
    c.line(16 - i, 2 + i, 16 + i, 2 + i, INK);
    c.line(16 - i, 30 - i, 16 + i, 30 - i, INK);
    c.line(2 + i, 16 - i, 2 + i, 16 + i, INK);
    c.line(30 - i, 16 - i, 30 - i, 16 + i, INK);
  }
  return c;
}

// Low byte first; bits above the lowest 16 are lost.
void put_u16(std::vector<std::uint8_t>& out, int v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void put_u32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// Writes the four bytes as escape text, low byte first: 236 becomes \xEC\x00\x00\x00. Each piece
// is four characters, which with the terminator fills hex.
std::string escaped_u32(std::uint32_t v) {
  std::string s;
  char hex[5];
  for (int i = 0; i < 4; ++i) {
    std::snprintf(hex, sizeof hex, "\\x%02X", static_cast<unsigned>((v >> (8 * i)) & 0xFF));
    s += hex;
  }
  return s;
}

}  // namespace

std::vector<CursorArt> cursor_art() {
  return {
      from_rows("ARROW", ARROW, 19, 0, 0),            // 1 the plain arrow
      from_canvas("SELECT", arrow_with('o'), 0, 0),   // 2 over something to pick
      from_canvas("PLACE", arrow_with('+'), 0, 0),    // 3 placing is possible
      from_canvas("GRAB", hand(false), 16, 16),       // 4 pick a unit up
      from_canvas("AIM", cross_hair(), 16, 16),       // 5 roads and paths
      from_canvas("REFUSED", no_sign(), 16, 16),      // 6 placing is not possible
      from_canvas("BRUSH", brush(0), 16, 16),         // 7 terrain brush
      from_canvas("BRUSHSQ", brush(1), 16, 16),       // 8 square brush
      from_canvas("PAINT", brush(2), 16, 16),         // 9 paint brush
      from_canvas("RAISE", up_arrow(false), 16, 4),   // 10 raise or lower
      from_canvas("RAISING", up_arrow(true), 16, 4),  // 11 while raising
      from_canvas("UNITOK", check_mark(), 12, 26),    // 12 a unit can go here
      from_canvas("CARRY", hand(true), 16, 16),       // 13 carrying a unit
      from_canvas("MOVE", four_way(), 16, 16),        // 14 move
      from_canvas("UNITNO", cross_mark(), 16, 16),    // 15 a unit cannot go here
  };
}

std::vector<std::uint8_t> cursor_picture_file() {
  std::vector<std::uint8_t> out;
  for (const CursorArt& art : cursor_art()) {
    // The length counts the width, the height and the indices but not itself: the 12 x 19 arrow
    // has 228 indices and gets 232.
    put_u32(out, static_cast<std::uint32_t>(4 + art.pixels.size()));
    put_u16(out, art.width);
    put_u16(out, art.height);
    out.insert(out.end(), art.pixels.begin(), art.pixels.end());
  }
  return out;
}

std::vector<std::uint8_t> cursor_table_file() {
  DbfWriter table({{"NAME", 'C', 8, 0}, {"HOTX", 'N', 3, 0}, {"HOTY", 'N', 3, 0}, {"POSITION", 'C', 4, 0}});
  std::uint32_t position = 0;
  for (const CursorArt& art : cursor_art()) {
    table.add_record({art.name, std::to_string(art.hot_x), std::to_string(art.hot_y), escaped_u32(position)});
    // A record is 8 bytes longer than its indices: 4 for the length and 4 for the two sizes. The
    // arrow therefore puts picture 2 at 236, and the 1024 indices of picture 2 put picture 3 at
    // 1268.
    position += static_cast<std::uint32_t>(8 + art.pixels.size());
  }
  return table.build();
}

}  // namespace datakit
