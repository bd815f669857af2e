/*
 * Composes a picture from a list of rectangles and returns it as TGA bytes. plate(), fill() and
 * add_states() only describe areas; nothing is drawn until build(), which first lays all words
 * into one coverage map and then asks for the colour of each pixel. List order is priority, so an
 * area meant to lie on top must come before those it covers.
 */
#include "tools/datakit/lib/area_atlas.h"

#include <algorithm>
#include <utility>

#include "tools/datakit/lib/font_pictures.h"
#include "tools/datakit/lib/picture_files.h"

namespace datakit::area_atlas {

namespace {

// The words' ink over the pixel, in the words' colour.
std::uint32_t inked(std::uint32_t base, std::uint32_t colour, std::uint8_t ink) {
  if (ink == 0) return base;
  // Linear blend in integers: ink 128 of white over black gives 255 * 128 / 255 = 128.
  const auto mix = [ink](std::uint32_t under, std::uint32_t top) { return (top * ink + under * (255u - ink)) / 255u; };
  const std::uint32_t alpha = std::max<std::uint32_t>(base >> 24, ink);
  return alpha << 24 | mix(base >> 16 & 255, colour >> 16 & 255) << 16 | mix(base >> 8 & 255, colour >> 8 & 255) << 8 |
         mix(base & 255, colour & 255);
}

}  // namespace

// The given alpha is ignored and the result is opaque. A channel of 200 becomes 150 in state 1 and
// 227 in state 2; other states except 3 leave it at 200.
std::uint32_t shaded(std::uint32_t colour, int state) {
  if (state == 3) return GREY;
  const auto scale = [state](std::uint32_t c) { return state == 1 ? c * 3 / 4 : state == 2 ? (c + 255) / 2 : c; };
  return 0xFF000000u | scale(colour >> 16 & 255) << 16 | scale(colour >> 8 & 255) << 8 | scale(colour & 255);
}

Area plate(std::uint32_t x, std::uint32_t y, std::uint32_t w, std::uint32_t h, std::uint32_t fill, std::uint32_t rim,
           std::string words, std::uint32_t pixels) {
  // The sizes are captured by value because the function outlives this call. A plate two pixels or
  // less in either direction is all rim.
  return {x, y, w, h,
          [w, h, fill, rim](std::uint32_t px, std::uint32_t py) {
            return px == 0 || py == 0 || px + 1 == w || py + 1 == h ? rim : fill;
          },
          std::move(words), pixels};
}

Area fill(std::uint32_t x, std::uint32_t y, std::uint32_t w, std::uint32_t h, std::uint32_t colour) {
  return {x, y, w, h, [colour](std::uint32_t, std::uint32_t) { return colour; }, {}, 0};
}

void add_states(std::vector<Area>& areas, std::uint32_t x, std::uint32_t y, std::uint32_t w, std::uint32_t h,
                std::uint32_t step, int states, std::uint32_t colour, const std::string& words, std::uint32_t pixels) {
  for (int s = 0; s < states; ++s)
    areas.push_back(plate(x + step * static_cast<std::uint32_t>(s), y, w, h, shaded(colour, s), s == 3 ? GREY : GOLD,
                          words, pixels));
}

std::vector<std::uint8_t> build(std::uint32_t width, std::uint32_t height, const std::vector<Area>& parts) {
  // One map serves the whole picture, so words wider than their area also show on a neighbouring
  // part, in that part's ink.
  Coverage words(width, height);
  for (const Area& p : parts)
    if (!p.words.empty())
      draw_words(words, p.words, p.word_pixels, true, static_cast<std::int32_t>(p.x + p.w / 2),
                 static_cast<std::int32_t>(p.y + p.h / 2));
  return tga_picture(width, height, [&](std::uint32_t x, std::uint32_t y) {
    for (const Area& p : parts)
      if (x >= p.x && y >= p.y && x < p.x + p.w && y < p.y + p.h) {
        // The first hit ends the search even when its colour is clear, so a clear area listed
        // early cuts a hole in those after it.
        const std::uint32_t base = p.pixel(x - p.x, y - p.y);
        // Words show only on the part, not on its clear ground.
        return base >> 24 == 0 ? base : inked(base, p.ink, words.at(x, y));
      }
    return CLEAR;
  });
}

}  // namespace datakit::area_atlas
