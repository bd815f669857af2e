#pragma once
// The pictures of the ten interface fonts, rasterised with FreeType from
// DejaVu Sans and DejaVu Sans Bold: white ink with its coverage in alpha on
// an all-zero background, one character per cell, placed by the same cell
// walk Font2D::init scans with. Codes 128-255 are code page 1252's.
#include <cstdint>
#include <string>
#include <vector>

namespace datakit {

// A 32-bit TGA of the font of that name (one of Font2D's table); an unknown
// name or a missing DejaVu font is a KitError.
std::vector<std::uint8_t> font_picture(const std::string& name);

// Words written into a coverage picture (one byte a pixel, rows of `width`):
// `text` in DejaVu Sans (Bold) of `pixels` size, centred on (cx, cy); ink
// off the picture is dropped.
struct Coverage {
  std::uint32_t width = 0, height = 0;
  std::vector<std::uint8_t> ink;
  Coverage(std::uint32_t w, std::uint32_t h) : width(w), height(h), ink(static_cast<std::size_t>(w) * h) {}
  std::uint8_t at(std::uint32_t x, std::uint32_t y) const { return ink[static_cast<std::size_t>(y) * width + x]; }
};
void draw_words(Coverage& picture, const std::string& text, std::uint32_t pixels, bool bold, std::int32_t cx,
                std::int32_t cy);

// The Unicode character of a code page 1252 code; 0 for the five it leaves undefined.
std::uint32_t cp1252_to_unicode(std::uint32_t code);

}  // namespace datakit
