/*
 * Draws the ending's pictures from code: words are first rendered into a Coverage of the picture's
 * size, then each pixel's colour is computed and the words are blended over it. ending_atlas does
 * this for three blocks of text on one sheet. ending_picture checks size, role and value, then
 * hands over to one of the helpers in ending_kit, which rely on those checks. Pictures with a full
 * background leave through as_jpeg, while those that need transparency leave through tga_picture.
 */
#include "tools/datakit/lib/ending_pictures.h"

#include <algorithm>
#include <cstdlib>

#include "tools/datakit/lib/font_pictures.h"
#include "tools/datakit/lib/kit_error.h"
#include "tools/datakit/lib/picture_files.h"

namespace datakit {

namespace ending_kit {

// Colours here are 0xAARRGGBB, so this plate has an alpha of 0x90, or 144 of 255.
constexpr std::uint32_t PLATE = 0x90101810u;  // dark, translucent
constexpr std::uint32_t CLEAR = 0x00000000u;

// A rectangle of the atlas and its lines from top to bottom. An empty line draws nothing but still
// takes up its step.
struct TextBlock {
  std::uint32_t x, y, w, h;
  std::vector<const char*> lines;
};

// Blends a colour over the base by the coverage of the ink: a channel of 16 under 255 at ink 128
// becomes (255 * 128 + 16 * 127) / 255 = 135. Alpha takes the larger of the two, so on the plate's
// 144 an ink of 100 keeps 144 and an ink of 200 raises it to 200.
std::uint32_t with_ink(std::uint32_t base, std::uint32_t ink_colour, std::uint8_t ink) {
  if (ink == 0) return base;
  const auto mix = [ink](std::uint32_t under, std::uint32_t top) { return (top * ink + under * (255u - ink)) / 255u; };
  const std::uint32_t a = std::max(base >> 24, static_cast<std::uint32_t>(ink));
  return a << 24 | mix(base >> 16 & 255, ink_colour >> 16 & 255) << 16 | mix(base >> 8 & 255, ink_colour >> 8 & 255) << 8 |
         mix(base & 255, ink_colour & 255);
}

// The lines of a block, centred, one every `step` pixels from its top.
void draw_lines(Coverage& words, const TextBlock& block, std::uint32_t pixels, std::uint32_t step) {
  // The first line is centred one whole step below the block's top. With 30 credit lines at a step
  // of 32 the last one is centred at 960, inside the block's 1024.
  std::uint32_t y = block.y + step;
  for (const char* line : block.lines) {
    if (line[0]) draw_words(words, line, pixels, line[0] == '*', static_cast<std::int32_t>(block.x + block.w / 2),
                            static_cast<std::int32_t>(y));
    y += step;
  }
}

// Sky at dusk over a dark park; the colour of the sky by the picture's tone.
std::uint32_t dusk_pixel(std::uint32_t x, std::uint32_t y, std::uint32_t w, std::uint32_t h, std::uint32_t tone) {
  const std::uint32_t horizon = h * 3 / 4;
  if (y >= horizon) {
    // Hedges and paths of the park below the horizon.
    const bool path = (x / 7 + y / 5) % 23 == 0;
    // The factor 0x10100 adds the same 0 to 8 to red and green, a fine grain in the grass that
    // leaves blue alone.
    return path ? 0xC8B8A070u : 0xFF1E3A24u + ((x * 7 + y * 3) % 9) * 0x10100u;
  }
  // t runs from 0 at the top to just under 255 at the horizon, fading the tone into a warm glow of
  // about 224 red, 112 green and 74 blue.
  const std::uint32_t t = y * 255 / horizon;
  const auto channel = [&](int shift) {
    const std::uint32_t top = tone >> shift & 255;
    return (top * (255 - t) + 0xE0u * t / (shift == 16 ? 1 : shift == 8 ? 2 : 3)) / 255;
  };
  // A row of trees and enclosure roofs on the horizon.
  const std::uint32_t ridge = horizon - 20 - (x * 37 % 53) / 3 - ((x / 90) % 2) * 18;
  if (y > ridge) return 0xFF16281Au;
  (void)w;
  return 0xFF000000u | channel(16) << 16 | channel(8) << 8 | channel(0);
}

// The words must be complete before this call, as their coverage is read for each pixel. The final
// mask drops the alpha, so a background's alpha has no effect in these pictures.
std::vector<std::uint8_t> as_jpeg(std::uint32_t w, std::uint32_t h, const Coverage& words,
                                  std::uint32_t (*pixel)(std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t,
                                                         std::uint32_t),
                                  std::uint32_t tone) {
  std::vector<std::uint32_t> rgb(static_cast<std::size_t>(w) * h);
  for (std::uint32_t y = 0; y < h; ++y)
    for (std::uint32_t x = 0; x < w; ++x)
      rgb[static_cast<std::size_t>(y) * w + x] = with_ink(pixel(x, y, w, h, tone), 0xFFFFF0C0u, words.at(x, y)) & 0xFFFFFFu;
  return jpeg_picture(w, h, rgb);
}

// The level must be 1 to 5, since it indexes both tables less one; ending_picture checks it before
// the call.
std::vector<std::uint8_t> normal_picture(int level, std::uint32_t w, std::uint32_t h) {
  static const char* const STANDING[5] = {"A MODEST ZOO", "A WELL-LIKED ZOO", "A RESPECTED ZOO", "A FAMOUS ZOO",
                                          "A LEGENDARY ZOO"};
  constexpr std::uint32_t TONES[5] = {0xFF40486Au, 0xFF3A5A8Au, 0xFF4A6AAAu, 0xFF6A5AAAu, 0xFF8A4A9Au};
  Coverage words(w, h);
  draw_words(words, STANDING[level - 1], h / 14, true, static_cast<std::int32_t>(w / 2),
             static_cast<std::int32_t>(h / 5));
  return as_jpeg(w, h, words, dusk_pixel, TONES[level - 1]);
}

// The director standing before the zoo's gate: a plain figure in the sky's light.
std::uint32_t portrait_pixel(std::uint32_t x, std::uint32_t y, std::uint32_t w, std::uint32_t h, std::uint32_t tone) {
  // The figure scales with the picture: at 800 x 600 the head is a circle of radius 42 around
  // (400, 240).
  const int cx = static_cast<int>(w / 2), head_y = static_cast<int>(h * 2 / 5), r = static_cast<int>(h / 14);
  const int dx = static_cast<int>(x) - cx, dy = static_cast<int>(y) - head_y;
  if (dx * dx + dy * dy <= r * r) return 0xFFE0B890u;
  // The body widens by one pixel on both sides for every three rows down. At 800 x 600 its
  // half-width is 42 at row 282 and 107 at row 479, the last row before it ends.
  const int body_top = head_y + r, body_w = r + (static_cast<int>(y) - body_top) / 3;
  // Here the tone picks the clothing and not the sky, which has a fixed tone below. The comparison
  // needs exactly the value good_picture passes for "F", so change the two together.
  if (static_cast<int>(y) > body_top && std::abs(dx) < body_w && static_cast<int>(y) < static_cast<int>(h * 4 / 5))
    return tone == 0xFF8A3A6Au ? 0xFF9A2A5Au : 0xFF2A4A8Au;
  return dusk_pixel(x, y, w, h, 0xFFB0784Au);
}

std::vector<std::uint8_t> good_picture(char gender, std::uint32_t w, std::uint32_t h) {
  Coverage words(w, h);
  draw_words(words, "DIRECTOR OF THE YEAR", h / 14, true, static_cast<std::int32_t>(w / 2),
             static_cast<std::int32_t>(h / 8));
  return as_jpeg(w, h, words, portrait_pixel, gender == 'F' ? 0xFF8A3A6Au : 0xFF3A6A8Au);
}

// A grade's report card of w x h at (x, y) of a picture: "GRADE" over the letter.
struct Card {
  std::uint32_t x, y, w, h;
  // The right and bottom edges are exclusive: a card at x 609 and 160 wide holds columns 609 to
  // 768.
  bool holds(std::uint32_t px, std::uint32_t py) const { return px >= x && py >= y && px < x + w && py < y + h; }
};

// Sizes follow the card's height: on a card 120 high the heading is 17 pixels centred at 24, and
// the letter is 72 pixels centred at 72.
void draw_card_words(Coverage& words, const Card& card, char grade) {
  const auto cx = static_cast<std::int32_t>(card.x + card.w / 2);
  draw_words(words, "GRADE", card.h / 7, true, cx, static_cast<std::int32_t>(card.y + card.h / 5));
  draw_words(words, std::string(1, grade), card.h * 3 / 5, true, cx, static_cast<std::int32_t>(card.y + card.h * 3 / 5));
}

// The point must lie inside the card, because the unsigned subtractions wrap for one to its left
// or above it. The words are looked up at the picture's coordinates, not the card's.
std::uint32_t card_pixel(const Card& card, const Coverage& words, std::uint32_t x, std::uint32_t y) {
  const std::uint32_t cx = x - card.x, cy = y - card.y;
  // The rim is 3 pixels on each side: on a card 160 wide, columns 0 to 2 and 157 to 159.
  const bool rim = cx < 3 || cy < 3 || cx + 3 >= card.w || cy + 3 >= card.h;
  return with_ink(rim ? 0xFFB08A40u : 0xFFF4ECD0u, 0xFF8A1A1Au, words.at(x, y));
}

// The card fills the whole picture here, whereas bottom_band places the same card within a larger
// one.
std::vector<std::uint8_t> letter_picture(char grade, std::uint32_t w, std::uint32_t h) {
  const Card card{0, 0, w, h};
  Coverage words(w, h);
  draw_card_words(words, card, grade);
  return tga_picture(w, h, [&](std::uint32_t x, std::uint32_t y) { return card_pixel(card, words, x, y); });
}

// The frame above the texts: dark at its top, clear at its foot.
std::vector<std::uint8_t> top_band(std::uint32_t w, std::uint32_t h) {
  return tga_picture(w, h, [&](std::uint32_t, std::uint32_t y) {
    // Alpha falls evenly from 230 in the first row. In a band 100 high it is 115 at row 50 and 2
    // at row 99, while the colour stays the same.
    return (230 * (h - y) / h) << 24 | 0x101810u;
  });
}

// The picture's foreground that the texts climb behind: hedges along the
// foot of the band in the tint, clear above; a grade's band also holds the
// report card where the ending draws the letter, so the letter stays on top.
std::vector<std::uint8_t> bottom_band(const std::string& key, std::uint32_t w, std::uint32_t h) {
  // Three kinds of key are accepted, but only a grade brings a card. Levels and grades share the
  // green tint, and M and F have their own.
  const bool grade = key.size() == 1 && std::string("SABCD").find(key[0]) != std::string::npos;
  const bool level = key.size() == 1 && key[0] >= '1' && key[0] <= '5';
  if (!grade && !level && key != "M" && key != "F")
    throw KitError("ending_picture: the bottom band's key is 1-5, S, A, B, C, D, M or F");
  const std::uint32_t tint = key == "F" ? 0xFF2A1A24u : key == "M" ? 0xFF1A2030u : 0xFF16281Au;
  // The letter's place in 1024 x 768 (609, 565) and 800 x 600 (464, 430), from the band's top.
  const Card card = w >= 1024 ? Card{609, 0, 160, 120} : Card{464, 8, 128, 96};
  Coverage words(w, h);
  if (grade) draw_card_words(words, card, key[0]);
  return tga_picture(w, h, [&](std::uint32_t x, std::uint32_t y) {
    // The card is tested before the hedges, so it covers them where the two overlap.
    if (grade && card.holds(x, y)) return card_pixel(card, words, x, y);
    // In a band 200 high the hedges begin between rows 140 and 159: 140 from the height, up to 13
    // of jagged edge, and 6 in alternate strips 70 pixels wide.
    const std::uint32_t hedge_top = h - h * 3 / 10 + (x * 37 % 53) / 4 + ((x / 70) % 2) * 6;
    return y >= hedge_top ? tint : CLEAR;
  });
}

}  // namespace ending_kit

// The block rectangles are the atlas regions listed in the header, so a change to one must be made
// in both places.
std::vector<std::uint8_t> ending_atlas() {
  using namespace ending_kit;
  const std::vector<TextBlock> blocks = {
      {0, 0, 512, 420,
       {"*YOUR CAREER IS COMPLETE", "", "From a patch of empty land", "you built a zoo the country talks about.",
        "Keepers, vets and guides followed you,", "and the animals found homes", "worth living in.", "",
        "Every visitor who left smiling", "took a little of your zoo with them.", "", "*THANK YOU, DIRECTOR"}},
      {0, 432, 512, 250,
       {"*THE STORY GOES ON", "", "The gates open again tomorrow.", "New animals, new visitors,",
        "and a zoo that keeps growing.", "", "*VANTARRA"}},
      {512, 0, 480, 1024,
       {"*VANTARRA", "", "*DESIGN", "The Vantarra team", "", "*PROGRAMMING", "Engine and platform",
        "Game flow and screens", "Animals and people", "", "*ART", "Generated pictures", "Models and animations", "",
        "*SOUND", "Generated tones", "and music", "", "*DATA", "The data kit", "", "*TESTING", "Everyone, every day",
        "", "*THANKS", "To every keeper", "and every visitor", "", "", "*THE END"}}};
  constexpr std::uint32_t SIZE = 1024, LINE_PIXELS = 14, LINE_STEP = 30, CREDIT_STEP = 32;
  Coverage words(SIZE, SIZE);
  // The credits are recognised by their full height of 1024 and get the wider step. Another block
  // of that height would get it too.
  for (const TextBlock& b : blocks) draw_lines(words, b, LINE_PIXELS, b.h == SIZE ? CREDIT_STEP : LINE_STEP);
  return tga_picture(SIZE, SIZE, [&](std::uint32_t x, std::uint32_t y) {
    // Words show only inside a block, since the coverage is read nowhere else. The strips between
    // blocks, such as rows 420 to 431 on the left, stay clear.
    for (const TextBlock& b : blocks)
      if (x >= b.x && y >= b.y && x < b.x + b.w && y < b.y + b.h)
        return with_ink(PLATE, 0xFFFFFFFFu, words.at(x, y));
    return CLEAR;
  });
}

std::vector<std::uint8_t> ending_picture(const std::string& role, const std::string& value, std::uint32_t width,
                                         std::uint32_t height) {
  using namespace ending_kit;
  // The lower limit also keeps the text sizes above zero: at a height of 32, h / 14 still gives 2
  // pixels. The upper limit bounds the memory and the products in the pixel code.
  if (width < 32 || height < 32 || width > 1024 || height > 1024)
    throw KitError("ending_picture: the size is 32 to 1024 pixels a side");
  // A known role with a bad value falls through to the error at the end, except for "bottom",
  // which checks its key itself.
  if (role == "normal" && value.size() == 1 && value[0] >= '1' && value[0] <= '5')
    return normal_picture(value[0] - '0', width, height);
  if (role == "good" && (value == "M" || value == "F")) return good_picture(value[0], width, height);
  if (role == "letter" && value.size() == 1 && std::string("SABCD").find(value[0]) != std::string::npos)
    return letter_picture(value[0], width, height);
  // The value is ignored for this role.
  if (role == "top") return top_band(width, height);
  if (role == "bottom") return bottom_band(value, width, height);
  throw KitError("ending_picture: the role is normal 1-5, good M|F, letter S-D, top or bottom KEY");
}

}  // namespace datakit
