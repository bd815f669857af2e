#pragma once
// A font for measuring without a picture: every character from 32 to 255 is
// 5 pixels wide with 1 pixel between, so n characters measure 6n - 1; lines
// are 10 high, 12 apart.
#include "engine/ui/font2d.h"

struct FlatTestFont {
  FlatTestFont() {
    font.loaded = 1;
    font.first = 32;
    font.last = 255;
    font.glyphs.assign(224, FontGlyph{});
    for (FontGlyph& g : font.glyphs) g.width = 5, g.height = 8;
    font.space_width = 5;
    font.spacing = 1;
    font.height = 10;
    font.line_span = 12;
    font.glyph_count = 224;
  }
  static int width(int characters) { return characters == 0 ? 0 : 6 * characters - 1; }
  Font2D font;
};
