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

// The Unicode character of a code page 1252 code; 0 for the five it leaves undefined.
std::uint32_t cp1252_to_unicode(std::uint32_t code);

}  // namespace datakit
