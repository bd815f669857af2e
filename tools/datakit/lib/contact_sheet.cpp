/*
 * Lays out equal tiles on one pixel sheet and letters a caption under each. The constructor fixes
 * the grid and fills the sheet with the background; place then finds a tile's corner through
 * tile_origin, copies its rows and has write_text draw the caption from a table of dot glyphs.
 * Tiles can be placed in any order, and a place left unused stays background.
 */
#include "tools/datakit/lib/contact_sheet.h"

#include <algorithm>
#include <cctype>

#include "tools/datakit/lib/kit_error.h"

namespace datakit {

namespace {

constexpr std::uint32_t GAP = 2;    // between tiles and around the sheet
constexpr std::uint32_t SCALE = 2;  // font pixels per glyph dot
// Three dots of glyph and one blank dot between letters, 8 pixels in all.
constexpr std::uint32_t ADVANCE = 4 * SCALE;
constexpr std::uint32_t TEXT_COLOUR = 0xFFE8E8E8u;

// rows is one string of 15 characters, row by row from the top, with '#' for a lit dot.
struct Glyph {
  char c;
  const char* rows;  // five rows of three dots
};

// Capitals, digits and the marks model names use; anything else is a '?'.
constexpr Glyph GLYPHS[] = {
    {'A', ".#.#.#####.##.#"}, {'B', "##.#.###.#.###."}, {'C', ".###..#..#...##"}, {'D', "##.#.##.##.###."},
    {'E', "####..##.#..###"}, {'F', "####..##.#..#.."}, {'G', ".###..#.##.#.##"}, {'H', "#.##.#####.##.#"},
    {'I', "###.#..#..#.###"}, {'J', "..#..#..##.#.#."}, {'K', "#.##.###.#.##.#"}, {'L', "#..#..#..#..###"},
    {'M', "#.########.##.#"}, {'N', "##.#.##.##.##.#"}, {'O', ".#.#.##.##.#.#."}, {'P', "##.#.###.#..#.."},
    {'Q', ".#.#.##.###..##"}, {'R', "##.#.###.#.##.#"}, {'S', ".###...#...###."}, {'T', "###.#..#..#..#."},
    {'U', "#.##.##.##.####"}, {'V', "#.##.##.##.#.#."}, {'W', "#.##.########.#"}, {'X', "#.##.#.#.#.##.#"},
    {'Y', "#.##.#.#..#..#."}, {'Z', "###..#.#.#..###"}, {'0', "####.##.##.####"}, {'1', ".#.##..#..#.###"},
    {'2', "##...#.#.#..###"}, {'3', "##...#.#...###."}, {'4', "#.##.####..#..#"}, {'5', "####..##...###."},
    {'6', ".###..####.####"}, {'7', "###..#.#..#..#."}, {'8', "####.#####.####"}, {'9', "####.####..###."},
    {'_', "............###"}, {'#', "#.#####.#####.#"}, {'-', "......###......"}, {'.', ".............#."},
    {' ', "..............."}, {'?', "##...#.#.....#."}, {':', "....#.....#...."},
};

// Small letters share the capitals' glyphs. The '?' must stay in the table, or this fallback would
// call itself without end.
const char* glyph_rows(char c) {
  const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  for (const Glyph& g : GLYPHS)
    if (g.c == upper) return g.rows;
  return glyph_rows('?');
}

}  // namespace

ContactSheet::ContactSheet(std::uint32_t count, std::uint32_t columns, std::uint32_t tile_width,
                           std::uint32_t tile_height)
    : count_(count),
      columns_(std::max<std::uint32_t>(1, std::min(columns, std::max<std::uint32_t>(count, 1)))),
      tile_width_(tile_width),
      tile_height_(tile_height) {
  // Refusing zero here also keeps the divisions below and the tile_width_ - 1 in place() valid.
  if (count == 0 || tile_width == 0 || tile_height == 0 || tile_width > 4096 || tile_height > 4096)
    throw KitError("contact sheet: no tiles or a tile size out of range");
  // Rounded up so a part-filled last row counts: 5 tiles of 64 x 48 in 3 columns make 2 rows and a
  // sheet of 200 x 130.
  const std::uint32_t rows = (count + columns_ - 1) / columns_;
  width_ = GAP + columns_ * (tile_width + GAP);
  height_ = GAP + rows * (tile_height + CAPTION_HEIGHT + GAP);
  // Multiplied in 64 bits, as the product of two 32-bit sizes could wrap and pass the test.
  if (std::uint64_t(width_) * height_ > 16384ull * 16384ull) throw KitError("contact sheet: too many tiles");
  pixels_.assign(std::size_t(width_) * height_, BACKGROUND);
}

void ContactSheet::tile_origin(std::uint32_t index, std::uint32_t& x, std::uint32_t& y) const {
  // In that sheet tile 4 is column 1 of row 1, so it starts at 68, 66.
  x = GAP + (index % columns_) * (tile_width_ + GAP);
  y = GAP + (index / columns_) * (tile_height_ + CAPTION_HEIGHT + GAP);
}

void ContactSheet::place(std::uint32_t index, std::span<const std::uint32_t> tile,
                         const std::string& caption) {
  if (index >= count_) throw KitError("contact sheet: tile " + std::to_string(index) + " out of range");
  if (tile.size() != std::size_t(tile_width_) * tile_height_)
    throw KitError("contact sheet: tile size mismatch");
  std::uint32_t x0 = 0, y0 = 0;
  tile_origin(index, x0, y0);
  // Copied row by row because the rows lie tile_width_ apart in the tile but width_ apart in the
  // sheet.
  for (std::uint32_t y = 0; y < tile_height_; ++y)
    std::copy_n(tile.begin() + std::ptrdiff_t(y) * tile_width_, tile_width_,
                pixels_.begin() + std::ptrdiff_t(y0 + y) * width_ + x0);
  // Glyphs are 10 pixels high, so starting 2 below the tile leaves 2 free in the 14 of the caption
  // band.
  write_text(x0 + 1, y0 + tile_height_ + 2, caption, tile_width_ - 1);
}

void ContactSheet::write_text(std::uint32_t x, std::uint32_t y, const std::string& text,
                              std::uint32_t max_width) {
  // Whole letters only: a 64 wide tile passes 63, which fits 7. This cut keeps the text inside its
  // tile, as the pixel writes below have no bounds check.
  const std::size_t fits = max_width / ADVANCE;
  for (std::size_t i = 0; i < std::min(text.size(), fits); ++i) {
    const char* rows = glyph_rows(text[i]);
    for (std::uint32_t dot = 0; dot < 15; ++dot) {
      if (rows[dot] != '#') continue;
      // Dot 7 is column 1 of row 2, so it lands 2 pixels right and 4 down from the letter's
      // corner.
      const std::uint32_t gx = x + std::uint32_t(i) * ADVANCE + (dot % 3) * SCALE, gy = y + (dot / 3) * SCALE;
      for (std::uint32_t sy = 0; sy < SCALE; ++sy)
        for (std::uint32_t sx = 0; sx < SCALE; ++sx)
          pixels_[std::size_t(gy + sy) * width_ + gx + sx] = TEXT_COLOUR;
    }
  }
}

}  // namespace datakit
