/*
 * Builds a bitmap font from a picture of equal cells, then measures and draws text with it. init
 * scans the pixels for the inked box of each cell and keeps the boxes as glyphs, which the
 * measuring and drawing methods look up by character code. Widths are rounded glyph by glyph in
 * text_width and draw_line alike, so a measured text and a drawn one match. text_width leaves its
 * line count in font_line_count, where text_height reads it. If a text_fit_probe is set, the text
 * methods also report to it what they draw.
 */
#include "engine/ui/font2d.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/core/error_reporter.h"
#include "engine/core/text_cursor.h"
#include "engine/core/text_functions.h"
#include "engine/core/util.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "engine/ui/help_text.h"
#include "engine/ui/text_fit_probe.h"
#include "platform/gfx/device_types.h"
#include "platform/gfx/format.h"

namespace gfx = platform::gfx;

// Shared by all fonts and overwritten by each measurement, including those made inside the drawing
// methods. Call text_height straight after the text_width it belongs to.
std::int16_t font_line_count = 0;

namespace {

constexpr int LINE_FEED = 10, TAB = 9, SPACE = 32, UNDERSCORE = 95;

std::int16_t to_i16(std::int32_t v) {
  // Values out of range stop at the limit and do not wrap to the other sign.
  return static_cast<std::int16_t>(std::clamp<std::int32_t>(v, INT16_MIN, INT16_MAX));
}

bool inked(const std::uint8_t* pixels, std::int32_t pitch, std::int32_t bpp, std::int32_t x, std::int32_t y) {
  const std::uint8_t* p =
      pixels + static_cast<std::ptrdiff_t>(y) * pitch + static_cast<std::ptrdiff_t>(x) * bpp;
  // Any byte that is not zero counts as ink, alpha included, so the background of the picture must
  // be zero in all its bytes. The pixel format needs no decoding this way.
  for (std::int32_t i = 0; i < bpp; ++i)
    if (p[i]) return true;
  return false;
}

bool row_inked(const std::uint8_t* px, std::int32_t pitch, std::int32_t bpp, std::int32_t y, std::int32_t x1,
               std::int32_t x2) {
  for (std::int32_t x = x1; x <= x2; ++x)
    if (inked(px, pitch, bpp, x, y)) return true;
  return false;
}

bool column_inked(const std::uint8_t* px, std::int32_t pitch, std::int32_t bpp, std::int32_t x,
                  std::int32_t y1, std::int32_t y2) {
  for (std::int32_t y = y1; y <= y2; ++y)
    if (inked(px, pitch, bpp, x, y)) return true;
  return false;
}

// The picture's level 0 locked for reading; unlocked when it goes.
struct LockedPicture {
  Texture* texture = nullptr;
  gfx::LockedRect rect{};
  gfx::SurfaceDesc desc{};
  std::int32_t bytes_per_pixel = 0;
  bool locked = false;

  // Covers the early returns of init between lock and unlock.
  ~LockedPicture() {
    if (locked) texture->device_texture()->unlock(0);
  }
};

}  // namespace

int Font2D::init(const char* font_name, std::int32_t cell_width, std::int32_t cell_height,
                 std::int32_t cells_per_row, std::uint16_t first_code, std::uint16_t last_code,
                 std::int32_t gap, std::int16_t char_spacing, std::int16_t trim) {
  // A second init on a loaded font gives the old texture back first.
  if (loaded) release();
  texture = texture_manager.load(font_name, TextureManager::LOAD_2D);
  // The picture has to be loaded before its state is tested and its pixels are read.
  texture_manager.wait_idle();
  // Copied before the first test because the error messages use it; a null name becomes an empty
  // one.
  std::snprintf(name, sizeof name, "%s", font_name ? font_name : "");
  if (!texture || !texture->is_loaded()) {
    error_reporter.fatal("Warning! Cannot initialize font \"%s\"", name);
    return 0;
  }
  // The glyph count and the cell walk rely on these limits; a last code below the first would give
  // a count of zero or less.
  if (last_code < first_code || cell_width < 1 || cell_height < 1 || cells_per_row < 1 || gap < 0) {
    error_reporter.fatal("Font \"%s\": bad cell layout", name);
    return 0;
  }
  first = first_code;
  last = last_code;
  glyph_count = to_i16(last - first + 1);
  // Both ends of the code range are included: codes 32 to 255 make 224 glyphs.
  glyphs.assign(static_cast<std::size_t>(last - first + 1), FontGlyph{});

  LockedPicture pic;
  pic.texture = texture;
  const auto& device = texture->device_texture();
  if (!gfx::succeeded(device->level_desc(0, &pic.desc))) {
    error_reporter.fatal("Font \"%s\": the picture cannot be described (font2d)", name);
    return 0;
  }
  pic.bytes_per_pixel = gfx::format_bytes_per_pixel(pic.desc.format);
  if (pic.bytes_per_pixel < 1) {
    error_reporter.fatal("Font \"%s\": the picture's pixel format cannot be scanned (font2d)", name);
    return 0;
  }
  if (!gfx::succeeded(device->lock(0, &pic.rect, nullptr, gfx::LOCK_READ_ONLY | gfx::LOCK_NO_DIRTY_UPDATE))) {
    error_reporter.fatal("Font \"%s\": the picture cannot be locked (font2d)", name);
    return 0;
  }
  pic.locked = true;
  const bool ok =
      scan_cells(static_cast<const std::uint8_t*>(pic.rect.bits), pic.rect.pitch, pic.bytes_per_pixel,
                 static_cast<std::int32_t>(pic.desc.width), static_cast<std::int32_t>(pic.desc.height),
                 cell_width, cell_height, cells_per_row, gap);
  if (!ok) return 0;
  spacing = char_spacing;
  width_trim = trim;
  // Trimming narrows the drawn width and leaves the source columns alone. space_width and
  // max_width come from the scan and stay untrimmed. A glyph trimmed to 0 or less is treated as
  // missing by glyph().
  if (width_trim != 0)
    for (FontGlyph& g : glyphs) g.width = to_i16(g.width - width_trim);
  // Cleared before the explicit unlock, so that its failure can be reported and the destructor
  // does not unlock a second time.
  pic.locked = false;
  if (!gfx::succeeded(device->unlock(0))) {
    error_reporter.fatal("Font \"%s\": the picture cannot be unlocked (font2d)", name);
    return 0;
  }
  // Set last: after a failure the font stays unloaded, and measuring returns 0 and drawing shows
  // nothing.
  loaded = 1;
  return 1;
}

// Step 5 and 6 of init: the scan over every cell, then the font's metrics.
bool Font2D::scan_cells(const std::uint8_t* pixels, std::int32_t pitch, std::int32_t bpp,
                        std::int32_t picture_width, std::int32_t picture_height, std::int32_t cell_width,
                        std::int32_t cell_height, std::int32_t cells_per_row, std::int32_t gap) {
  // Each starts at the opposite extreme, so the first glyph replaces it.
  std::int32_t lowest_top = cell_height - 1, highest_bottom = 0;
  max_width = max_height = 0;
  const bool fits = walk_font_cells(picture_width, picture_height, cell_width, cell_height, cells_per_row,
                                    gap, glyph_count, [&](std::int32_t i, std::int32_t cx, std::int32_t cy) {
                                      // The box starts as the whole cell, in cell coordinates, and
                                      // find_glyph_bounds shrinks it to the ink.
                                      std::int32_t x1 = 0, y1 = 0, x2 = cell_width - 1, y2 = cell_height - 1;
                                      find_glyph_bounds(pixels, pitch, bpp, cx, cy, x1, y1, x2, y2);
                                      FontGlyph& g = glyphs[static_cast<std::size_t>(i)];
                                      g.top = to_i16(y1);
                                      // The source box is in picture coordinates, hence the added
                                      // cell origin, while top stays relative to the cell.
                                      g.src_x1 = to_i16(cx + x1), g.src_y1 = to_i16(cy + y1),
                                      g.src_x2 = to_i16(cx + x2), g.src_y2 = to_i16(cy + y2);
                                      g.width = to_i16(x2 - x1 + 1), g.height = to_i16(y2 - y1 + 1);
                                      g.code = static_cast<std::uint32_t>(first + i);
                                      max_width = std::max(max_width, g.width);
                                      max_height = std::max(max_height, g.height);
                                      lowest_top = std::min(lowest_top, y1);
                                      highest_bottom = std::max(highest_bottom, y2);
                                    });
  if (!fits) {
    error_reporter.fatal("Font \"%s\": the picture (%d x %d) is too small for codes %u to %u", name,
                         picture_width, picture_height, first, last);
    return false;
  }
  // The span runs from the highest ink to the lowest over all glyphs and can exceed the tallest
  // glyph. Boxes on rows 3 to 12 and 7 to 15 have heights 10 and 9, but the span is 13.
  line_span = to_i16(highest_bottom - lowest_top + 1);
  // Tops now count from the highest ink: tops of 3 and 7 become 0 and 4. Text drawn at y therefore
  // has its highest pixels on row y, while the glyphs keep their offsets to each other.
  for (FontGlyph& g : glyphs) g.top = to_i16(g.top - lowest_top);
  height = max_height;
  // The digit's glyph is indexed below, so the code range has to contain it.
  if (first > '1' || last < '1') {
    error_reporter.fatal("Font \"%s\" has no \"1\" (code 49) for its space width", name);
    return false;
  }
  // The space takes the width of the digit 1, since an empty cell has no ink to measure.
  space_width = glyphs[static_cast<std::size_t>('1' - first)].width;
  return true;
}

int Font2D::release() {
  glyphs.clear();
  glyph_count = 0;
  // The texture goes back to its manager. The pointer is cleared afterwards, so a repeated release
  // does not return it twice.
  if (texture) texture_manager.release(texture);
  texture = nullptr;
  loaded = 0;
  return 1;
}

const FontGlyph* Font2D::glyph(std::uint32_t code) const {
  // The size test matters after release, which empties the glyphs but keeps first and last.
  if (code < first || code > last || code - first >= glyphs.size()) return nullptr;
  const FontGlyph& g = glyphs[code - first];
  return g.width > 0 ? &g : nullptr;
}

// Shrinks the box from the top, bottom, left and right in turn. The columns are tested only within
// the rows already found. An empty cell collapses to its bottom right pixel, so it ends with width
// and height 1 and never with a negative size.
int Font2D::find_glyph_bounds(const std::uint8_t* px, std::int32_t pitch, std::int32_t bpp, std::int32_t cx,
                              std::int32_t cy, std::int32_t& x1, std::int32_t& y1, std::int32_t& x2,
                              std::int32_t& y2) {
  std::int32_t y = y1;
  while (y <= y2 && !row_inked(px, pitch, bpp, cy + y, cx + x1, cx + x2)) ++y;
  y1 = y <= y2 ? y : y2;
  y = y2;
  while (y >= y1 && !row_inked(px, pitch, bpp, cy + y, cx + x1, cx + x2)) --y;
  y2 = y >= y1 ? y : y1;
  std::int32_t x = x1;
  while (x <= x2 && !column_inked(px, pitch, bpp, cx + x, cy + y1, cy + y2)) ++x;
  x1 = x <= x2 ? x : x2;
  x = x2;
  while (x >= x1 && !column_inked(px, pitch, bpp, cx + x, cy + y1, cy + y2)) --x;
  x2 = x >= x1 ? x : x1;
  return 1;
}

std::int32_t Font2D::scaled_space_width(float scale) const { return Util::round(space_width * scale); }
std::int32_t Font2D::scaled_height(float scale) const { return Util::round(height * scale); }

std::int16_t Font2D::text_width(const char* text, std::int32_t count, std::int32_t wrap_width,
                                std::int32_t upper, float scale) const {
  if (!loaded || !text) return 0;
  TextCursor c(text);
  // The count is in characters as the cursor steps through them, not in bytes; a negative one
  // means the whole text.
  if (count < 0) count = static_cast<std::int32_t>(c.char_count());
  font_line_count = 1;
  const std::int32_t sw = scaled_space_width(scale), sp = Util::round(spacing * scale);
  // line is the width of the current line with the spacing after its last character, and word is
  // the part of it since the last space, tab or line feed.
  std::int32_t line = 0, widest = 0, word = 0, last_code = 0;
  const auto wrap_test = [&] {
    // Once the line is too wide, the current word moves to a new line. With letters 5, spaces 4,
    // spacing 1 and a wrap width of 20, "aa aa" reaches 22 at the third a: the width becomes 20,
    // the new line starts with that a at 6, and the result is 20 with 2 lines.
    if (wrap_width && line - sp > wrap_width) {
      widest = wrap_width;
      line = word;
      ++font_line_count;
    }
  };
  for (std::int32_t i = 0; i < count && c.current() != 0; ++i) {
    std::int32_t ch = c.current();
    c.advance();
    if (upper) ch = text_functions.upper_char(ch);
    // Tests the state left by the previous character, so the last character needs the extra call
    // after the loop.
    wrap_test();
    if (ch == LINE_FEED) {
      widest = std::max(widest, line);
      line = word = 0;
      ++font_line_count;
    } else {
      if (ch == SPACE) {
        line += sw, word = 0;
      } else if (ch == TAB) {
        line += 8 * sw, word = 0;
      } else {
        const FontGlyph* g = glyph(static_cast<std::uint32_t>(ch));
        // A character without a glyph takes the width of a space but still belongs to the word, so
        // the line does not break there.
        const std::int32_t w = g ? Util::round(g->width * scale) : sw;
        line += w, word += w;
      }
      if (wrap_width && word > wrap_width) {
        line -= word - wrap_width;
        word = wrap_width;
      } else if (word > 0) {
        word += sp;
      }
    }
    line += sp;
    last_code = ch;
  }
  wrap_test();
  // The spacing after the last character is not part of the width.
  line -= sp;
  // A line feed at the very end opens no further line: "ab" followed by one counts as 1 line.
  if (last_code == LINE_FEED) --font_line_count;
  return to_i16(std::max(widest, line));
}

std::int16_t Font2D::text_height(std::int32_t line_gap, float scale) const {
  // There is one gap fewer than there are lines: height 12, gap 3 and 3 lines give 36 + 6 = 42.
  return to_i16(Util::round(height * scale) * font_line_count +
                Util::round(line_gap * scale) * (font_line_count - 1));
}

void Font2D::draw_char(std::int32_t x, std::int32_t y, std::uint32_t code, Color colour,
                       std::int32_t colour_op, std::int32_t alpha_op, std::int32_t filter,
                       std::int32_t rotation, std::int32_t x2, std::int32_t y2) const {
  const FontGlyph* g = loaded ? glyph(code) : nullptr;
  // An unloaded font or a missing glyph draws nothing.
  if (!g) return;
  view_2d.draw_texture(x, y + g->top, texture, colour, colour_op, alpha_op, filter, g->src_x1, g->src_y1,
                       g->src_x2, g->src_y2, rotation, x2, y2);
}

void Font2D::draw_glyph(const FontGlyph& g, std::int32_t x, std::int32_t y, Color colour,
                        std::int32_t colour_op, std::int32_t alpha_op, std::int32_t filter, float sx,
                        float sy) const {
  // The same rounding as in text_width, so the glyph fills just the width that was measured for
  // it.
  const std::int32_t w = Util::round(g.width * sx), h = Util::round(g.height * sy);
  const std::int32_t top = y + Util::round(g.top * sy);
  if (text_fit_probe) {
    // Reported before the test for hidden texts, so the probe learns of glyphs that are then not
    // drawn.
    text_fit_probe->glyph_drawn({this, x, top, x + w - 1, top + h - 1, y, g.code, colour});
    if (text_fit_probe->hides_texts()) return;
  }
  view_2d.draw_texture(x, top, texture, colour, colour_op, alpha_op, filter, g.src_x1, g.src_y1, g.src_x2,
                       g.src_y2, 0, x + w - 1, top + h - 1);
}

std::int16_t Font2D::draw_text(std::int32_t x, std::int32_t y, const char* text, Color colour,
                               std::int32_t right, std::int32_t upper, std::int32_t colour_op,
                               std::int32_t alpha_op, std::int32_t filter, float sx, float sy,
                               std::int32_t left_clip, std::int32_t no_ellipsis, std::int32_t highlight,
                               Color alt_colour) const {
  // The report is made here and not in draw_line, which calls itself for the dots; otherwise they
  // would be reported as a text of their own.
  if (text_fit_probe && loaded && text)
    report_line(TextInBox::LINE, x, y, std::max(right, -1), y, text, highlight != 0);
  return draw_line(x, y, text, colour, right, upper, colour_op, alpha_op, filter, sx, sy, left_clip, no_ellipsis,
                   highlight, alt_colour);
}

void Font2D::report_line(std::uint8_t kind, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                         const char* text, bool highlight) const {
  // The callers have already tested text_fit_probe, which is used here without a test.
  TextInBox drawn;
  drawn.kind = static_cast<TextInBox::Kind>(kind);
  drawn.font = this;
  drawn.text = text;
  drawn.x1 = x1, drawn.y1 = y1, drawn.x2 = x2, drawn.y2 = y2;
  drawn.highlight = highlight;
  text_fit_probe->boxed_text(drawn);
}

std::int16_t Font2D::draw_line(std::int32_t x, std::int32_t y, const char* text, Color colour,
                               std::int32_t right, std::int32_t upper, std::int32_t colour_op,
                               std::int32_t alpha_op, std::int32_t filter, float sx, float sy,
                               std::int32_t left_clip, std::int32_t no_ellipsis, std::int32_t highlight,
                               Color alt_colour) const {
  if (!loaded || !text) return to_i16(x);
  TextCursor c(text);
  const std::int32_t n = static_cast<std::int32_t>(c.char_count());
  const std::int32_t sw = scaled_space_width(sx), sp = Util::round(spacing * sx);
  const std::int32_t screen_w = view_2d.screen_width();
  bool cut = false;
  std::int32_t limit = right;
  // Without a usable right edge the text runs to the edge of the screen and stops there, with no
  // dots and no tooltip.
  if (right < 0 || right >= screen_w) {
    right = screen_w - 1;
  } else if (text_width(text, -1, 0, upper, sx) > right - x + 1) {
    cut = true;
    if (!no_ellipsis) {
      const FontGlyph* dot = glyph('.');
      // Leaves room for three dots with their spacing: right = 199, a dot of 3 and a spacing of 1
      // give a limit of 187.
      limit = std::max(0, right - 3 * (Util::round((dot ? dot->width : 0) * sx) + sp));
    }
  }
  const std::int32_t start_x = x;
  std::int32_t markers = 0;
  Color current = colour;
  bool ellipsis = false;
  for (std::int32_t i = 0; i < n && x <= right && c.current() != 0; ++i) {
    std::int32_t ch = c.current();
    c.advance();
    if (upper) ch = text_functions.upper_char(ch);
    const FontGlyph* g = glyph(static_cast<std::uint32_t>(ch));
    if (cut) {
      const std::int32_t w = g ? Util::round(g->width * sx) : sw;
      // Stops at the first character whose last column would pass the limit. With no_ellipsis the
      // limit is the right edge itself, and the text just ends there.
      if (x > limit || ((g || ch == SPACE) && x + w - 1 > limit)) {
        ellipsis = true;
        break;
      }
    }
    if (highlight) {
      // Underscores switch the colour and are not drawn; continue also skips the spacing, so they
      // take no room. In "_a_b" the a gets alt_colour, and the b returns to the normal colour
      // because two markers have been counted.
      if (ch == UNDERSCORE) {
        ++markers;
        current = alt_colour;
        continue;
      }
      if (markers >= 2) current = colour, markers = 0;
    }
    if (ch == SPACE) {
      // Tested before the glyph, so a space has space_width even if the font has a cell for it.
      if (x + sw - 1 > right) break;
      x += sw;
    } else if (g) {
      const std::int32_t w = Util::round(g->width * sx);
      if (x + w - 1 > right) break;
      // -1 turns the left clip off. With a clip at 50 a glyph starting at 49 is drawn and one at
      // 48 is skipped, but x still moves on, so the visible part keeps its place.
      if (w > 0 && !(left_clip != -1 && x < left_clip - 1))
        draw_glyph(*g, x, y, current, colour_op, alpha_op, filter, sx, sy);
      x += w;
    } else {
      // A tab is 8 spaces and an unknown character is one, as in text_width.
      x += ch == TAB ? 8 * sw : sw;
    }
    x += sp;
  }
  if (ellipsis && !no_ellipsis) {
    // The right edge of -1 keeps the inner call from cutting its text, so it draws no dots of its
    // own and the recursion ends there.
    const std::int32_t dots_end =
        draw_line(x, y, "...", colour, -1, upper, colour_op, alpha_op, filter, sx, sy, -1, 0, 0, colour);
    // The full text is offered as a tooltip over the shortened line.
    help_text.hover_text(start_x, y, std::max(right, dots_end), y + Util::round(height * sy), text, nullptr);
  }
  return to_i16(x - 1);
}

std::int16_t Font2D::draw_text_right(std::int32_t x, std::int32_t y, const char* text, Color colour,
                                     std::int32_t upper, std::int32_t colour_op, std::int32_t alpha_op,
                                     std::int32_t filter, float sx, float sy) const {
  // x is the last column of the text: with a width of 30 and x = 99 it starts at 70. The start is
  // returned, not the end as in draw_text.
  const std::int32_t w = text_width(text, -1, 0, upper, sx);
  if (text_fit_probe && loaded && text) report_line(TextInBox::LINE, x - w + 1, y, x, y, text);
  draw_line(x - w + 1, y, text, colour, x, upper, colour_op, alpha_op, filter, sx, sy);
  return to_i16(x - w + 1);
}

std::int16_t Font2D::draw_text_centred(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                                       const char* text, Color colour, std::int32_t upper,
                                       std::int32_t colour_op, std::int32_t alpha_op, std::int32_t filter,
                                       float sx, float sy) const {
  const std::int32_t w = text_width(text, -1, 0, upper, sx);
  // Between 100 and 199 a text 40 wide starts at 130, with 30 columns free on both sides. One that
  // is too wide starts at x1, and draw_line shortens it at x2.
  const std::int32_t x = std::max(x1, x1 + (x2 - x1 - w + 1) / 2);
  const std::int32_t y = y1 + (y2 - y1 - Util::round(height * sy) + 1) / 2;
  if (text_fit_probe && loaded && text) report_line(TextInBox::CENTRED, x1, y1, x2, y2, text);
  return draw_line(x, y, text, colour, x2, upper, colour_op, alpha_op, filter, sx, sy);
}

std::int16_t Font2D::draw_text_vcentred(std::int32_t x, std::int32_t y1, std::int32_t y2, const char* text,
                                        Color colour, std::int32_t right, std::int32_t upper,
                                        std::int32_t colour_op, std::int32_t alpha_op, std::int32_t filter,
                                        float sx, float sy) const {
  // Centres the full line span, not the tallest glyph as draw_text_centred does. Rows 10 to 29
  // with a span of 13 give y = 13, and the position does not depend on which letters the text has.
  const std::int32_t y = (y1 + y2 - Util::round(line_span * sy) + 1) / 2;
  if (text_fit_probe && loaded && text) report_line(TextInBox::LINE, x, y, std::max(right, -1), y, text);
  return draw_line(x, y, text, colour, right, upper, colour_op, alpha_op, filter, sx, sy);
}
