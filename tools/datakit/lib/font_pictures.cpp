/*
 * Renders text with FreeType in two ways. font_picture makes the sheet of a named bitmap font, one
 * character per cell, with its size taken from FONT_TABLE and its look from STYLES. For each cell
 * it draws the ink first and then derives the black edges from it, and Canvas merges the two into
 * pixels at the end. draw_words instead writes a centred line of text into a coverage picture that
 * the caller colours.
 */
#include "tools/datakit/lib/font_pictures.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstring>

#include "engine/ui/font2d.h"
#include "tools/datakit/lib/kit_error.h"
#include "tools/datakit/lib/picture_files.h"

#ifndef VANTARRA_DEJAVU_DIR
// Used only when the build does not define the folder itself. Both DejaVu Sans files, regular and
// bold, are looked for in it.
#define VANTARRA_DEJAVU_DIR "/usr/share/fonts/truetype/dejavu"
#endif

namespace datakit {

namespace {

// How each font is drawn: pixel size, weight and the black edges around the ink.
struct FontStyle {
  // Must equal the font's name in FONT_TABLE exactly, as font_picture needs a match in both
  // tables.
  const char* name;
  std::uint32_t pixels;
  bool bold, outline;
  std::int32_t shadow;  // offset of the shadow copy; 0 none
};

constexpr FontStyle STYLES[] = {
    {"FontTest", 12, false, false, 0},
    {"font_verdana_10", 10, false, false, 0},
    {"font_verdana_10_bold", 10, true, false, 0},
    {"verdana10_bold_outline", 10, true, true, 0},
    {"verdana10_bold_outline_shadow", 10, true, true, 2},
    {"font_verdana_12", 12, false, false, 0},
    {"font_verdana_12_bold", 12, true, false, 0},
    {"verdana12_bold_outline", 12, true, true, 0},
    {"FUTURA XBLK 20 BOLD SHADOW crop", 22, true, false, 2},
    {"large font", 24, true, false, 0},
};

// 0x80-0x9F of code page 1252.
constexpr std::uint16_t CP1252_HIGH[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                           0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                           0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                           0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Owns one FreeType library and one face opened in it, and releases both at the end of its scope.
class FreeTypeFace {
 public:
  explicit FreeTypeFace(const std::string& file) {
    if (FT_Init_FreeType(&library_)) throw KitError("FreeType does not start");
    if (FT_New_Face(library_, file.c_str(), 0, &face_)) {
      // The destructor does not run when a constructor throws, so the library has to be released
      // here.
      FT_Done_FreeType(library_);
      throw KitError("cannot open " + file + " (install fonts-dejavu-core)");
    }
  }
  ~FreeTypeFace() {
    // The face belongs to the library, so it is released first.
    FT_Done_Face(face_);
    FT_Done_FreeType(library_);
  }
  // A copy would release the same two handles a second time.
  FreeTypeFace(const FreeTypeFace&) = delete;
  FreeTypeFace& operator=(const FreeTypeFace&) = delete;
  // The handle is valid only as long as this object lives, so callers keep the object in a local
  // variable while they draw.
  FT_Face face() const { return face_; }

 private:
  FT_Library library_ = nullptr;
  FT_Face face_ = nullptr;
};

// Coverage of the whole picture, then the black edges drawn under the ink.
struct Canvas {
  std::uint32_t width, height;
  std::vector<std::uint8_t> ink, edge;  // coverage; black edge alpha
  Canvas(std::uint32_t w, std::uint32_t h) : width(w), height(h), ink(w * h), edge(w * h) {}
  std::uint32_t pixel(std::uint32_t x, std::uint32_t y) const {
    const std::size_t i = static_cast<std::size_t>(y) * width + x;
    if (ink[i]) {
      // Ink over an edge keeps the edge's darkness where the ink is thin.
      const std::uint32_t a = std::max(ink[i], edge[i]);
      // White ink over a black edge: ink 100 on edge 200 gives alpha 200 and a grey of 100 * 255 /
      // 200 = 127. Without an edge the pixel stays pure white and only its alpha carries the
      // coverage.
      const std::uint32_t white = edge[i] ? ink[i] * 255u / a : 255u;
      return a << 24 | white << 16 | white << 8 | white;
    }
    return static_cast<std::uint32_t>(edge[i]) << 24;
  }
};

// One glyph's coverage in its cell, clipped to the cell less `pad` on each side.
void draw_glyph(FT_Face face, std::uint32_t unicode, std::int32_t cx, std::int32_t cy, std::int32_t cell_w,
                std::int32_t cell_h, std::int32_t pad, std::int32_t shadow, std::int32_t baseline,
                Canvas& canvas) {
  // Index 0 is the font's missing-character glyph. Leaving here keeps the cell empty instead of
  // drawing its placeholder.
  if (unicode == 0 || FT_Get_Char_Index(face, unicode) == 0) return;
  if (FT_Load_Char(face, unicode, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL)) return;
  const FT_Bitmap& b = face->glyph->bitmap;
  // A glyph that would begin left of its origin is moved right to the cell's edge, so it does not
  // lose its first columns.
  const std::int32_t left = std::max(0, face->glyph->bitmap_left);
  const std::int32_t top = baseline - face->glyph->bitmap_top;
  for (std::uint32_t row = 0; row < b.rows; ++row)
    for (std::uint32_t col = 0; col < b.width; ++col) {
      const std::int32_t x = pad + left + static_cast<std::int32_t>(col);
      const std::int32_t y = pad + top + static_cast<std::int32_t>(row);
      // The right and bottom sides also leave room for the shadow. In a cell 12 wide with pad 1
      // and shadow 2, ink may fill columns 1 to 8; the outline then reaches 9 and its shadow 11,
      // the last column.
      if (x < pad || y < pad || x >= cell_w - pad - shadow || y >= cell_h - pad - shadow) continue;
      // Rows of the bitmap are pitch bytes apart, which can be more than its width.
      const std::uint8_t v = b.buffer[static_cast<std::ptrdiff_t>(row) * b.pitch + col];
      auto& dst =
          canvas.ink[static_cast<std::size_t>(cy + y) * canvas.width + static_cast<std::size_t>(cx + x)];
      dst = std::max(dst, v);
    }
}

// A one-pixel black dilation of the ink, then a black copy offset by `shadow`.
void draw_edges(Canvas& c, std::int32_t cx, std::int32_t cy, std::int32_t cell_w, std::int32_t cell_h,
                bool outline, std::int32_t shadow) {
  const auto at = [&](std::int32_t x, std::int32_t y) -> std::size_t {
    return static_cast<std::size_t>(cy + y) * c.width + static_cast<std::size_t>(cx + x);
  };
  // Holds the shape that casts the shadow: the ink grown by one pixel when there is an outline,
  // otherwise the ink as it is.
  std::vector<std::uint8_t> cover(static_cast<std::size_t>(cell_w * cell_h));
  for (std::int32_t y = 0; y < cell_h; ++y)
    for (std::int32_t x = 0; x < cell_w; ++x) {
      std::uint8_t v = c.ink[at(x, y)];
      if (outline)
        for (std::int32_t dy = -1; dy <= 1; ++dy)
          for (std::int32_t dx = -1; dx <= 1; ++dx) {
            const std::int32_t sx = x + dx, sy = y + dy;
            // Neighbours outside the cell are left out, so the ink of the next character does not
            // leak into this one's outline.
            if (sx >= 0 && sy >= 0 && sx < cell_w && sy < cell_h) v = std::max(v, c.ink[at(sx, sy)]);
          }
      cover[static_cast<std::size_t>(y * cell_w + x)] = v;
    }
  for (std::int32_t y = 0; y < cell_h; ++y)
    for (std::int32_t x = 0; x < cell_w; ++x) {
      // With a shadow but no outline the edge starts from nothing and holds the shifted copy
      // alone.
      std::uint8_t v = outline ? cover[static_cast<std::size_t>(y * cell_w + x)] : 0;
      const std::int32_t sx = x - shadow, sy = y - shadow;
      if (shadow && sx >= 0 && sy >= 0) v = std::max(v, cover[static_cast<std::size_t>(sy * cell_w + sx)]);
      c.edge[at(x, y)] = v;
    }
}

}  // namespace

// Codes outside 0x80-0x9F are the same in both sets. Within that range 0x80 gives 0x20AC, and the
// five codes without a character give 0, which draw_glyph skips.
std::uint32_t cp1252_to_unicode(std::uint32_t code) {
  if (code >= 0x80 && code < 0xA0) return CP1252_HIGH[code - 0x80];
  return code;
}

std::vector<std::uint8_t> font_picture(const std::string& name) {
  const FontSpec* spec = nullptr;
  for (const FontSpec& f : FONT_TABLE)
    if (name == f.name) spec = &f;
  const FontStyle* style = nullptr;
  for (const FontStyle& s : STYLES)
    if (name == s.name) style = &s;
  if (!spec || !style) throw KitError("font_picture: no font \"" + name + "\"");
  // Both ends of the range count: first 32 and last 255 make 224 characters.
  const std::int32_t gap = 1, count = spec->last - spec->first + 1;
  const std::int32_t cw = spec->cell_width, ch = spec->cell_height;
  // Rounds up so that a partly filled last row is kept: 224 characters at 16 per row give (224 +
  // 15) / 16 = 14 rows, and 225 give 15.
  const std::int32_t rows = (count + spec->cells_per_row - 1) / spec->cells_per_row;
  // A gap stands before the first cell and after each one, so 16 cells of 12 pixels make 1 + 16 *
  // 13 = 209.
  const auto width = static_cast<std::uint32_t>(gap + spec->cells_per_row * (cw + gap));
  const auto height = static_cast<std::uint32_t>(gap + rows * (ch + gap));

  const FreeTypeFace font(std::string(VANTARRA_DEJAVU_DIR) +
                          (style->bold ? "/DejaVuSans-Bold.ttf" : "/DejaVuSans.ttf"));
  FT_Face face = font.face();
  if (FT_Set_Pixel_Sizes(face, 0, style->pixels))
    throw KitError("font_picture: no size " + std::to_string(style->pixels));
  // FreeType gives these metrics in 64ths of a pixel, and the shift by 6 turns them into whole
  // pixels.
  const std::int32_t baseline = static_cast<std::int32_t>(face->size->metrics.ascender >> 6);
  // The outline grows the ink by one pixel, so outlined glyphs keep that much free on all sides of
  // the cell.
  const std::int32_t pad = style->outline ? 1 : 0;
  Canvas canvas(width, height);
  const bool fits = walk_font_cells(
      static_cast<std::int32_t>(width), static_cast<std::int32_t>(height), cw, ch, spec->cells_per_row, gap,
      count, [&](std::int32_t i, std::int32_t x, std::int32_t y) {
        const auto code = static_cast<std::uint32_t>(spec->first + i);
        draw_glyph(face, cp1252_to_unicode(code), x, y, cw, ch, pad, style->shadow, baseline, canvas);
        // Runs after the glyph is drawn, because the edges are computed from the cell's finished
        // ink.
        if (style->outline || style->shadow) draw_edges(canvas, x, y, cw, ch, style->outline, style->shadow);
      });
  if (!fits) throw KitError("font_picture: the cells of \"" + name + "\" do not fit");
  return tga_picture(width, height, [&](std::uint32_t x, std::uint32_t y) { return canvas.pixel(x, y); });
}

// The point (cx, cy) is the middle of the line of text. The font is opened anew on each call, and
// ink is added to what the picture already holds.
void draw_words(Coverage& picture, const std::string& text, std::uint32_t pixels, bool bold, std::int32_t cx,
                std::int32_t cy) {
  const FreeTypeFace font(std::string(VANTARRA_DEJAVU_DIR) + (bold ? "/DejaVuSans-Bold.ttf" : "/DejaVuSans.ttf"));
  FT_Face face = font.face();
  if (FT_Set_Pixel_Sizes(face, 0, pixels)) throw KitError("draw_words: no size " + std::to_string(pixels));
  std::int32_t advance = 0;
  // A first pass adds up the advances, since the width must be known before the pen can be placed.
  // The cast to unsigned char keeps bytes from 0x80 up from turning into negative codes.
  for (const char c : text)
    if (!FT_Load_Char(face, static_cast<unsigned char>(c), FT_LOAD_DEFAULT))
      advance += static_cast<std::int32_t>(face->glyph->advance.x >> 6);
  const auto ascender = static_cast<std::int32_t>(face->size->metrics.ascender >> 6);
  const auto descender = static_cast<std::int32_t>(face->size->metrics.descender >> 6);
  std::int32_t pen = cx - advance / 2;
  // The descender is negative, so this centres the line's full height on cy: with 13 and -4 the
  // baseline lies 4 pixels below cy. The letters of the text play no part, so lines with and
  // without descenders sit alike.
  const std::int32_t baseline = cy + (ascender + descender) / 2;
  for (const char c : text) {
    // A character that does not load is skipped without moving the pen, which agrees with the
    // width measured above.
    if (FT_Load_Char(face, static_cast<unsigned char>(c), FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL)) continue;
    const FT_Bitmap& b = face->glyph->bitmap;
    for (std::uint32_t row = 0; row < b.rows; ++row)
      for (std::uint32_t col = 0; col < b.width; ++col) {
        const std::int32_t x = pen + face->glyph->bitmap_left + static_cast<std::int32_t>(col);
        const std::int32_t y = baseline - face->glyph->bitmap_top + static_cast<std::int32_t>(row);
        // Text that runs over the picture's border is cut there, pixel by pixel, and is not an
        // error.
        if (x < 0 || y < 0 || x >= static_cast<std::int32_t>(picture.width) ||
            y >= static_cast<std::int32_t>(picture.height))
          continue;
        auto& dst = picture.ink[static_cast<std::size_t>(y) * picture.width + static_cast<std::size_t>(x)];
        // Keeping the stronger coverage stops the empty corners of one glyph's bitmap from erasing
        // a neighbour it overlaps.
        dst = std::max(dst, b.buffer[static_cast<std::ptrdiff_t>(row) * b.pitch + col]);
      }
    pen += static_cast<std::int32_t>(face->glyph->advance.x >> 6);
  }
}

}  // namespace datakit
