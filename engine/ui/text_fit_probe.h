#pragma once
// What the fonts tell a watcher of each text they draw: the box the caller
// gave (or the place of a free line), the text and whether all of it was
// laid out, and where each letter's ink lands; where the buttons are drawn,
// which a text must not run under; and where a list's tiles show their
// pictures. The watcher may have the fonts lay their texts out without
// drawing them, to see the ground under them. The sweep of the screens in
// the tests watches; the game sets no watcher, and the fonts, buttons and
// tiles then test one pointer per call.
#include <cstdint>

#include "engine/render/color.h"

class Font2D;

struct TextInBox {
  enum Kind : std::uint8_t { LINE, CENTRED, WRAPPED, BOX };
  Kind kind = LINE;
  const Font2D* font = nullptr;
  const char* text = nullptr;
  // The box, inclusive; a LINE has only x1..x2 and its top as y1 = y2, and
  // x2 = -1 when the caller set no right edge.
  std::int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  // WRAPPED: the first line shown (above 1 the text is scrolled).
  std::int32_t first_line = 1;
  std::int32_t line_gap = 0;
  // False when the layout stopped before the text's end.
  bool whole = true;
  // The text's underscores mark highlighted words rather than show.
  bool highlight = false;
  // BOX: the height its lines take (they are centred in the box, or start at its top when higher).
  std::int32_t lines_height = 0;
};

// A letter laid on the screen: its inked rectangle (inclusive), the top of
// its line, its code and colour.
struct GlyphInk {
  const Font2D* font = nullptr;
  std::int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  std::int32_t line_top = 0;
  std::uint32_t code = 0;
  Color colour{};
};

class TextFitProbe {
 public:
  virtual ~TextFitProbe() = default;
  virtual void boxed_text(const TextInBox& drawn) = 0;
  // A visible button drawn, by its screen rectangle (inclusive) and its picture.
  virtual void button_drawn(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                            const char* picture) = 0;
  virtual void glyph_drawn(const GlyphInk&) {}
  // While true the fonts lay out and report their texts but draw no letters.
  virtual bool hides_texts() const { return false; }
  // A tile of a list of choices drawn over its rectangle (inclusive) with its
  // picture, a texture or layout part by name; null when the data has no
  // picture for it and the tile shows its name in a box instead.
  virtual void tile_drawn(std::int32_t, std::int32_t, std::int32_t, std::int32_t, const char*) {}
};

// Null in the game.
extern TextFitProbe* text_fit_probe;
