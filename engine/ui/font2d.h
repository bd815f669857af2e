#pragma once
// Interface text drawn from a font picture: a texture whose cells hold one
// character each, from code `first` to `last`. Initialising a font scans
// every cell for its inked rectangle; measuring and drawing then step
// through a text character by character (TextCursor, so every text mode
// reads alike), and every glyph becomes one textured rectangle of the 2-D
// overlay. The word-wrapped layouts built on the fonts live in
// font2d_wrap.cpp.
#include <cstdint>
#include <vector>

#include "engine/render/color.h"
#include "engine/ui/view2d.h"

class Texture;

struct FontGlyph {
  std::int16_t top = 0;                                         // rows below the font's common top line
  std::int16_t src_x1 = 0, src_y1 = 0, src_x2 = 0, src_y2 = 0;  // inked rectangle, inclusive
  std::int16_t width = 0, height = 0;
  std::uint32_t code = 0;
};

class Font2D {
 public:
  static constexpr int NAME_SIZE = 36;
  // Size of the line buffer of draw_text_box (terminator included).
  static constexpr int LINE_BUFFER_SIZE = 512;

  Font2D() = default;
  ~Font2D() = default;
  Font2D(const Font2D&) = delete;
  Font2D& operator=(const Font2D&) = delete;

  // 1, or 0 after a fatal report naming the font (a missing picture, a picture
  // too small for its codes, no code 49).
  int init(const char* font_name, std::int32_t cell_width, std::int32_t cell_height,
           std::int32_t cells_per_row, std::uint16_t first_code, std::uint16_t last_code, std::int32_t gap,
           std::int16_t char_spacing, std::int16_t trim);
  int release();

  // Null outside first..last and for a glyph of no width.
  const FontGlyph* glyph(std::uint32_t code) const;
  // Shrinks (x1, y1)-(x2, y2), relative to the cell at (cell_x, cell_y), to
  // its inked pixels; an empty cell ends as its bottom-right pixel.
  static int find_glyph_bounds(const std::uint8_t* pixels, std::int32_t pitch, std::int32_t bytes_per_pixel,
                               std::int32_t cell_x, std::int32_t cell_y, std::int32_t& x1, std::int32_t& y1,
                               std::int32_t& x2, std::int32_t& y2);

  std::int32_t scaled_space_width(float scale) const;
  std::int32_t scaled_height(float scale) const;

  // Width of the widest line of the text or of its first `count` characters
  // (count < 0: all); wrap_width 0 does not wrap. Sets font_line_count.
  std::int16_t text_width(const char* text, std::int32_t count = -1, std::int32_t wrap_width = 0,
                          std::int32_t upper = 0, float scale = 1.0f) const;
  // Height of the text measured last.
  std::int16_t text_height(std::int32_t line_gap = 0, float scale = 1.0f) const;

  void draw_char(std::int32_t x, std::int32_t y, std::uint32_t code, Color colour, std::int32_t colour_op = 1,
                 std::int32_t alpha_op = 2, std::int32_t filter = 0, std::int32_t rotation = 0,
                 std::int32_t x2 = -1, std::int32_t y2 = -1) const;
  // The x after the drawn text, minus 1; a text past `right` is cut, with
  // "..." and a hover text of the whole text unless no_ellipsis.
  std::int16_t draw_text(std::int32_t x, std::int32_t y, const char* text, Color colour = OPAQUE_WHITE_COLOUR,
                         std::int32_t right = -1, std::int32_t upper = 0, std::int32_t colour_op = 1,
                         std::int32_t alpha_op = 2, std::int32_t filter = 0, float sx = 1.0f, float sy = 1.0f,
                         std::int32_t left_clip = -1, std::int32_t no_ellipsis = 0,
                         std::int32_t highlight = 0, Color alt_colour = OPAQUE_WHITE_COLOUR) const;
  // Ends at x; returns the text's left x.
  std::int16_t draw_text_right(std::int32_t x, std::int32_t y, const char* text,
                               Color colour = OPAQUE_WHITE_COLOUR, std::int32_t upper = 0,
                               std::int32_t colour_op = 1, std::int32_t alpha_op = 2, std::int32_t filter = 0,
                               float sx = 1.0f, float sy = 1.0f) const;
  std::int16_t draw_text_centred(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                                 const char* text, Color colour = OPAQUE_WHITE_COLOUR, std::int32_t upper = 0,
                                 std::int32_t colour_op = 1, std::int32_t alpha_op = 2,
                                 std::int32_t filter = 0, float sx = 1.0f, float sy = 1.0f) const;
  std::int16_t draw_text_vcentred(std::int32_t x, std::int32_t y1, std::int32_t y2, const char* text,
                                  Color colour = OPAQUE_WHITE_COLOUR, std::int32_t right = -1,
                                  std::int32_t upper = 0, std::int32_t colour_op = 1,
                                  std::int32_t alpha_op = 2, std::int32_t filter = 0, float sx = 1.0f,
                                  float sy = 1.0f) const;

  // --- word-wrapped layouts (font2d_wrap.cpp) ---
  // 1 when laid out; 0 when not loaded or the box cannot hold one line.
  // Sets wrap_line_count and wrap_end.
  int draw_text_wrapped(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, const char* text,
                        Color colour = OPAQUE_WHITE_COLOUR, std::int32_t line_gap = 0,
                        std::int32_t first_line = 1, std::int32_t draw = 1, std::int32_t colour_op = 1,
                        std::int32_t alpha_op = 2, std::int32_t filter = 0, float sx = 1.0f, float sy = 1.0f,
                        std::int32_t highlight = 0, std::int32_t reveal = -1,
                        Color alt_colour = OPAQUE_WHITE_COLOUR) const;
  // Lines of the first page and of all pages of the text paged through the
  // box; 0 and 0 for a box lower than one line.
  void measure_wrapped(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, const char* text,
                       std::int32_t line_gap, std::int32_t& first_page_lines, std::int32_t& total_lines,
                       float sx = 1.0f, float sy = 1.0f) const;
  // Word-wrapped, centred vertically, each line aligned 1 left, 2 centred, 3 right.
  void draw_text_box(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, const char* text,
                     Color colour = OPAQUE_WHITE_COLOUR, std::int32_t line_gap = 0, std::int32_t upper = 0,
                     std::int32_t colour_op = 1, std::int32_t alpha_op = 2, std::int32_t filter = 0,
                     float sx = 1.0f, float sy = 1.0f, std::int32_t align = 1) const;

  std::uint8_t loaded = 0;
  char name[NAME_SIZE + 1] = {};
  Texture* texture = nullptr;
  std::uint16_t first = 0, last = 0;
  std::int16_t max_width = 0, max_height = 0;
  std::int16_t line_span = 0;
  std::int16_t height = 0;
  std::int16_t space_width = 0;
  std::int16_t spacing = 0;
  std::int16_t width_trim = 0;
  std::vector<FontGlyph> glyphs;
  std::int16_t glyph_count = 0;

 private:
  struct BoxPass;
  // Scans the locked picture into the glyph table; false after a fatal report.
  bool scan_cells(const std::uint8_t* pixels, std::int32_t pitch, std::int32_t bytes_per_pixel,
                  std::int32_t picture_width, std::int32_t picture_height, std::int32_t cell_width,
                  std::int32_t cell_height, std::int32_t cells_per_row, std::int32_t gap);
  void draw_glyph(const FontGlyph& g, std::int32_t x, std::int32_t y, Color colour, std::int32_t colour_op,
                  std::int32_t alpha_op, std::int32_t filter, float sx, float sy) const;
  std::int32_t run_box_pass(BoxPass& pass, const char* text) const;
  // draw_text without telling the text-fit probe: for the layouts that report their own box.
  std::int16_t draw_line(std::int32_t x, std::int32_t y, const char* text, Color colour, std::int32_t right,
                         std::int32_t upper, std::int32_t colour_op, std::int32_t alpha_op, std::int32_t filter,
                         float sx, float sy, std::int32_t left_clip = -1, std::int32_t no_ellipsis = 0,
                         std::int32_t highlight = 0, Color alt_colour = OPAQUE_WHITE_COLOUR) const;
  void report_line(std::uint8_t kind, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                   const char* text, bool highlight = false) const;
  void draw_box_line(BoxPass& pass, const char* from, const char* to, std::int32_t break_x) const;
};

// The cell walk of a font picture: where the cells of codes first..last lie.
// Shared by Font2D::init and the data kit's font writer, so placing and
// scanning cannot disagree. Calls `cell(index, x, y)` per code; false when a
// cell would pass the picture.
template <typename CellFn>
bool walk_font_cells(std::int32_t picture_width, std::int32_t picture_height, std::int32_t cell_width,
                     std::int32_t cell_height, std::int32_t cells_per_row, std::int32_t gap,
                     std::int32_t count, CellFn&& cell) {
  std::int32_t x = gap, y = gap, in_row = 0;
  for (std::int32_t i = 0; i < count; ++i) {
    if (x + cell_width > picture_width || y + cell_height > picture_height) return false;
    cell(i, x, y);
    x += gap + cell_width;
    if (x + cell_width > picture_width || ++in_row >= cells_per_row) {
      x = gap;
      y += gap + cell_height;
      in_row = 0;
    }
  }
  return true;
}

// Lines found by the last Font2D::text_width.
extern std::int16_t font_line_count;
// Lines laid out and the first character not drawn by the last draw_text_wrapped.
extern std::int16_t wrap_line_count;
extern const char* wrap_end;

// The ten fonts of the interface, initialised by the application at start-up.
extern Font2D font_test;
extern Font2D font_verdana_10;
extern Font2D font_verdana_10_bold;
extern Font2D font_verdana10_bold_outline;
extern Font2D font_verdana10_bold_outline_shadow;
extern Font2D font_verdana_12;
extern Font2D font_verdana_12_bold;
extern Font2D font_verdana12_bold_outline;
extern Font2D font_futura_20_bold_shadow;
extern Font2D font_large;

// The table of the ten fonts, in the order they are initialised.
struct FontSpec {
  Font2D* font;
  const char* name;
  std::int32_t cell_width, cell_height, cells_per_row;
  std::uint16_t first, last;
  std::int16_t spacing;
};
inline constexpr int FONT_COUNT = 10;
extern const FontSpec FONT_TABLE[FONT_COUNT];
// Initialises the ten (a missing or bad picture is fatal) and releases them.
void init_fonts();
void release_fonts();
