// The ten interface fonts and the table the application initialises them from.
#include "engine/ui/font2d.h"

// These objects live as long as the program. The table below holds their addresses, so a font can
// be used by name while start-up and release go through the table.
Font2D font_test;
Font2D font_verdana_10;
Font2D font_verdana_10_bold;
Font2D font_verdana10_bold_outline;
Font2D font_verdana10_bold_outline_shadow;
Font2D font_verdana_12;
Font2D font_verdana_12_bold;
Font2D font_verdana12_bold_outline;
Font2D font_futura_20_bold_shadow;
Font2D font_large;

// First code 33, gap 1 and no width trim for all; the last two hold "!" to "9".
const FontSpec FONT_TABLE[FONT_COUNT] = {
    {&font_test, "FontTest", 16, 16, 37, 33, 255, 1},
    {&font_verdana_10, "font_verdana_10", 12, 12, 39, 33, 255, 1},
    {&font_verdana_10_bold, "font_verdana_10_bold", 12, 12, 39, 33, 255, 1},
    {&font_verdana10_bold_outline, "verdana10_bold_outline", 14, 14, 69, 33, 255, 0},
    {&font_verdana10_bold_outline_shadow, "verdana10_bold_outline_shadow", 17, 17, 56, 33, 255, 0},
    {&font_verdana_12, "font_verdana_12", 14, 14, 34, 33, 255, 1},
    {&font_verdana_12_bold, "font_verdana_12_bold", 14, 14, 34, 33, 255, 1},
    {&font_verdana12_bold_outline, "verdana12_bold_outline", 16, 16, 60, 33, 255, 0},
    {&font_futura_20_bold_shadow, "FUTURA XBLK 20 BOLD SHADOW crop", 28, 28, 26, 33, 57, 1},
    {&font_large, "large font", 28, 28, 26, 33, 57, 1},
};

// A font needs a row in the table to be initialised here. The last two rows cover codes 33 to 57,
// which is 25 characters and so fits one row of 26 cells.
void init_fonts() {
  for (const FontSpec& f : FONT_TABLE)
    f.font->init(f.name, f.cell_width, f.cell_height, f.cells_per_row, f.first, f.last, 1, f.spacing, 0);
}

// Walks the same table as init_fonts, so the two cannot disagree about which fonts exist.
void release_fonts() {
  for (const FontSpec& f : FONT_TABLE) f.font->release();
}
