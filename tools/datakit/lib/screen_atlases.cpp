#include "tools/datakit/lib/screen_atlases.h"

#include <string>

#include "tools/datakit/lib/font_pictures.h"
#include "tools/datakit/lib/kit_error.h"
#include "tools/datakit/lib/picture_files.h"

namespace datakit {

namespace {

constexpr std::uint32_t CLEAR = 0x00000000u;
constexpr std::uint32_t PANEL = 0xF0284A3Cu;  // the screens' dark green
constexpr std::uint32_t EDGE = 0xFF7FA860u;
constexpr std::uint32_t GOLD = 0xFFE0B040u;
constexpr std::uint32_t WHITE = 0xFFFFFFFFu;

enum class Look { PANEL, BUTTON, FRAME, STRIP, DIVIDER, WORDS, LEAF, FILL, FRAME_PIECE, SCENE };

// One part of a picture: its rectangle, how it looks and the words in it.
struct Piece {
  std::uint32_t x, y, w, h;
  Look look;
  std::uint32_t colour;  // the button's, frame's or words' colour
  int state;             // buttons: 0 up, 1 down, 2 over, 3 disabled; frame pieces: 0-8
  const char* words;
  std::uint32_t word_pixels;
};

// Up as it is, down darker, over lighter, disabled grey.
std::uint32_t shade(std::uint32_t colour, int state) {
  if (state == 3) return 0xFF808080u;
  const auto scale = [state](std::uint32_t c) {
    return state == 1 ? c * 3 / 4 : state == 2 ? (c + 255) / 2 : c;
  };
  return 0xFF000000u | scale(colour >> 16 & 255) << 16 | scale(colour >> 8 & 255) << 8 | scale(colour & 255);
}

std::uint32_t base_pixel(const Piece& p, std::uint32_t x, std::uint32_t y) {
  const bool rim1 = x < 1 || y < 1 || x + 1 >= p.w || y + 1 >= p.h;
  const bool rim2 = x < 2 || y < 2 || x + 2 >= p.w || y + 2 >= p.h;
  switch (p.look) {
    case Look::PANEL:
      return rim2 ? EDGE : PANEL;
    case Look::BUTTON:
      return rim1 ? (p.state == 3 ? 0xFF606060u : GOLD) : shade(p.colour, p.state);
    case Look::FRAME:
      return rim2 ? p.colour : CLEAR;
    case Look::STRIP:
      // Wood, a little darker toward the foot; a light line along the top.
      return y < 2 ? 0xFFB09068u : 0xFF000000u | (0x5A - y / 3) << 16 | (0x46 - y / 3) << 8 | (0x30 - y / 4);
    case Look::DIVIDER:
      return y < 2 ? 0xFFB09068u : 0xFF8A6E48u;
    case Look::LEAF: {
      const int dx = int(x) - int(p.w / 2), dy = int(y) - int(p.h / 2);
      return dx * dx + dy * dy <= int(p.w * p.w / 4) ? 0xFF3C9A3Cu : CLEAR;
    }
    case Look::FILL:
      return p.colour;
    case Look::FRAME_PIECE: {
      // Piece k of a nine-piece frame: the rim only along the frame's outside.
      const int col = p.state % 3, row = p.state / 3;
      const bool rim = (col == 0 && x < 3) || (col == 2 && x + 3 >= p.w) || (row == 0 && y < 3) ||
                       (row == 2 && y + 3 >= p.h);
      return rim ? GOLD : PANEL | 0xFF000000u;
    }
    case Look::SCENE: {
      // Sky over grass, the picture's own colour as the sky's.
      if (y * 3 >= p.h * 2) return 0xFF000000u | (0x3F + y % 7) << 16 | 0x7A << 8 | 0x3A;
      return shade(p.colour, y * 3 < p.h ? 0 : 2);
    }
    case Look::WORDS:
      return CLEAR;
  }
  return CLEAR;
}

// The words' ink over the piece, in the words' colour (white on buttons).
std::uint32_t over(std::uint32_t base, std::uint32_t ink_colour, std::uint8_t ink) {
  if (ink == 0) return base;
  const std::uint32_t a = base >> 24;
  const auto mix = [ink](std::uint32_t under, std::uint32_t top) {
    return (top * ink + under * (255u - ink)) / 255u;
  };
  const std::uint32_t r = mix(base >> 16 & 255, ink_colour >> 16 & 255);
  const std::uint32_t g = mix(base >> 8 & 255, ink_colour >> 8 & 255);
  const std::uint32_t b = mix(base & 255, ink_colour & 255);
  const std::uint32_t alpha = a > ink ? a : ink;
  return alpha << 24 | r << 16 | g << 8 | b;
}

std::vector<std::uint8_t> atlas(std::uint32_t width, std::uint32_t height, const std::vector<Piece>& pieces) {
  Coverage words(width, height);
  for (const Piece& p : pieces)
    if (p.words && p.words[0])
      draw_words(words, p.words, p.word_pixels, true, static_cast<std::int32_t>(p.x + p.w / 2),
                 static_cast<std::int32_t>(p.y + p.h / 2));
  return tga_picture(width, height, [&](std::uint32_t x, std::uint32_t y) {
    for (const Piece& p : pieces)
      if (x >= p.x && y >= p.y && x < p.x + p.w && y < p.y + p.h) {
        const std::uint32_t ink_colour = p.look == Look::WORDS ? p.colour : WHITE;
        return over(base_pixel(p, x - p.x, y - p.y), ink_colour, words.at(x, y));
      }
    return CLEAR;
  });
}

// A button's four (or three) state pictures side by side or stacked.
void add_states(std::vector<Piece>& pieces, std::uint32_t x, std::uint32_t y, std::uint32_t w,
                std::uint32_t h, std::uint32_t dx, std::uint32_t dy, int states, std::uint32_t colour,
                const char* words, std::uint32_t pixels) {
  for (int s = 0; s < states; ++s)
    pieces.push_back({x + dx * static_cast<std::uint32_t>(s), y + dy * static_cast<std::uint32_t>(s), w, h,
                      Look::BUTTON, colour, s, words, pixels});
}

}  // namespace

std::vector<std::uint8_t> main_menu_atlas() {
  std::vector<Piece> pieces = {{0, 0, 256, 256, Look::PANEL, 0, 0, nullptr, 0},
                               {256, 0, 256, 64, Look::WORDS, GOLD, 0, "VANTARRA", 40},
                               {256, 64, 256, 16, Look::WORDS, 0xFFD0D0D0u, 0, "A zoo of your own", 11}};
  const char* const WORDS[] = {"NEW CAREER", "FREE GAME", "LOAD GAME", "OPTIONS", "EXIT"};
  for (std::uint32_t k = 0; k < 5; ++k) {
    add_states(pieces, 256, 80 + 54 * k, 184, 18, 0, 18, 3, 0xFF2F6B3Au, WORDS[k], 12);
    pieces.push_back({256, 350 + 18 * k, 184, 18, Look::BUTTON, 0xFF2F6B3Au, 3, WORDS[k], 12});
  }
  return atlas(512, 512, pieces);
}

std::vector<std::uint8_t> progress_atlas() {
  struct Title {
    const char* words;
    std::uint32_t width_8x6, width_1x7;
  };
  // TLoQv, TLoGa, TStGa, TLeQv, TLeGa: as wide as the screen centres them by.
  constexpr Title TITLES[] = {{"Starting Vantarra", 257, 341}, {"Loading a game", 254, 338},
                              {"Starting a game", 318, 421},   {"Leaving Vantarra", 283, 374},
                              {"Leaving the game", 306, 406}};
  constexpr std::uint32_t BAR_FILL = 0xFF48C048u;
  // Each title is a plate of the screens' green with its words in white.
  std::vector<Piece> pieces;
  for (std::uint32_t k = 0; k < 5; ++k) {
    pieces.push_back({0, 32 * k, TITLES[k].width_1x7, 30, Look::PANEL, 0, 0, TITLES[k].words, 20});
    pieces.push_back({0, 170 + 24 * k, TITLES[k].width_8x6, 22, Look::PANEL, 0, 0, TITLES[k].words, 14});
  }
  pieces.push_back({0, 300, 203, 18, Look::PANEL, 0, 0, nullptr, 0});
  pieces.push_back({210, 300, 16, 14, Look::FILL, BAR_FILL, 0, nullptr, 0});
  pieces.push_back({0, 330, 153, 14, Look::PANEL, 0, 0, nullptr, 0});
  pieces.push_back({160, 330, 16, 10, Look::FILL, BAR_FILL, 0, nullptr, 0});
  return atlas(512, 512, pieces);
}

std::vector<std::uint8_t> loading_background(const std::string& stem, std::uint32_t width, std::uint32_t height) {
  struct Scene {
    const char *stem, *title, *subtitle;
    std::uint32_t sky;
  };
  constexpr Scene SCENES[] = {{"QQv", "VANTARRA", "A zoo of your own", 0xFF2A5C9Au},
                              {"load", "VANTARRA", "Your zoo is on its way", 0xFF1E6E7Au},
                              {"exit", "VANTARRA", "Thank you for visiting", 0xFF6A3A6Au}};
  const Scene* scene = nullptr;
  for (const Scene& s : SCENES)
    if (stem == s.stem) scene = &s;
  if (!scene) throw KitError("loading_background: the stem is QQv, load or exit");
  if (width < 64 || height < 64 || width > 2048 || height > 2048)
    throw KitError("loading_background: the size is 64 to 2048 pixels a side");
  Coverage words(width, height);
  draw_words(words, scene->title, height / 7, true, static_cast<std::int32_t>(width / 2),
             static_cast<std::int32_t>(height * 2 / 5));
  draw_words(words, scene->subtitle, height / 18, false, static_cast<std::int32_t>(width / 2),
             static_cast<std::int32_t>(height * 2 / 5 + height / 8));
  const Piece sky{0, 0, width, height * 9 / 10, Look::SCENE, scene->sky, 0, nullptr, 0};
  return tga_picture(width, height, [&](std::uint32_t x, std::uint32_t y) {
    // A dark band at the foot holds the title and the bar.
    const std::uint32_t base = y < sky.h ? base_pixel(sky, x, y) : 0xFF1C2A20u;
    return over(base, WHITE, words.at(x, y));
  });
}

std::vector<std::uint8_t> zoo_open_atlas() {
  std::vector<Piece> pieces = {
      {0, 0, 322, 244, Look::SCENE, 0xFF3A7AC0u, 0, "THE ZOO OPENS", 30},
      {330, 0, 322, 244, Look::SCENE, 0xFF8A5A7Au, 0, "THE ZOO CLOSES", 30}};
  for (int k = 0; k < 9; ++k)
    pieces.push_back({660 + 24 * static_cast<std::uint32_t>(k % 3), 24 * static_cast<std::uint32_t>(k / 3), 24, 24,
                      Look::FRAME_PIECE, 0, k, nullptr, 0});
  add_states(pieces, 740, 0, 32, 32, 33, 0, 4, 0xFF2F8A3Au, "YES", 9);
  add_states(pieces, 740, 33, 32, 32, 33, 0, 4, 0xFFB03A30u, "NO", 9);
  return atlas(1024, 256, pieces);
}

std::vector<std::uint8_t> bot_bar_atlas() {
  struct StripPart {
    std::uint32_t width;
    bool divider;
  };
  // bg1 .. bg18: the natural-size pieces are the dividers between the bar's groups.
  constexpr StripPart PARTS[] = {{10, true}, {4, false}, {21, true}, {4, false}, {8, true},  {4, false},
                                 {15, true}, {4, false}, {14, true}, {2, true},  {12, true}, {4, false},
                                 {12, true}, {12, true}, {8, true},  {4, false}, {16, true}, {12, true}};
  std::vector<Piece> pieces;
  std::uint32_t x = 0;
  for (const StripPart& part : PARTS) {
    pieces.push_back({x, 0, part.width, 39, part.divider ? Look::DIVIDER : Look::STRIP, 0, 0, nullptr, 0});
    x += part.width;
  }
  add_states(pieces, 0, 40, 40, 36, 40, 0, 4, 0xFF3A70B0u, "ADD", 11);
  add_states(pieces, 160, 40, 40, 36, 40, 0, 4, 0xFFB07030u, "UNDO", 11);
  return atlas(512, 128, pieces);
}

std::vector<std::uint8_t> add_item_atlas() {
  const char* const WORDS[] = {"PATH", "TREE", "FENCE", "SMALL", "LARGE", "DEL", "MOVE"};
  std::vector<Piece> pieces;
  for (std::uint32_t k = 0; k < 7; ++k)
    add_states(pieces, 0, 32 * k, 32, 32, 32, 0, 4, 0xFF4A7A3Au, WORDS[k], 8);
  pieces.push_back({128, 0, 70, 70, Look::FRAME, GOLD, 0, nullptr, 0});
  pieces.push_back({200, 0, 70, 70, Look::FRAME, 0xFF40E040u, 0, nullptr, 0});
  pieces.push_back({272, 0, 70, 70, Look::FRAME, 0xFFE04040u, 0, nullptr, 0});
  return atlas(512, 256, pieces);
}

std::vector<std::uint8_t> animal_info_atlas() {
  std::vector<Piece> pieces = {{0, 0, 280, 255, Look::PANEL, 0, 0, nullptr, 0},
                               {280, 0, 280, 117, Look::PANEL, 0, 0, nullptr, 0},
                               {560, 0, 280, 139, Look::PANEL, 0, 0, nullptr, 0},
                               {0, 256, 280, 162, Look::PANEL, 0, 0, nullptr, 0},
                               {280, 256, 64, 64, Look::LEAF, 0, 0, nullptr, 0}};
  // The exhibit panel's buttons: six categories, then adjust, remove and door.
  const char* const CATEGORY_WORDS[] = {"TREE", "ROCK", "FENCE", "HUT", "TOY", "FUN"};
  for (std::uint32_t k = 0; k < 6; ++k)
    add_states(pieces, 344, 256 + 30 * k, 30, 30, 30, 0, 4, 0xFF4A7A3Au, CATEGORY_WORDS[k], 7);
  const char* const MODE_WORDS[] = {"MOVE", "DEL", "DOOR"};
  for (std::uint32_t k = 0; k < 3; ++k)
    add_states(pieces, 464, 256 + 32 * k, 32, 32, 32, 0, 4, 0xFF3A6A8Au, MODE_WORDS[k], 7);
  add_states(pieces, 592, 256, 20, 20, 20, 0, 3, 0xFF803020u, "X", 9);
  pieces.push_back({592, 280, 69, 11, Look::BUTTON, 0xFF40C040u, 0, nullptr, 0});
  pieces.push_back({664, 256, 70, 70, Look::FRAME, GOLD, 0, nullptr, 0});
  pieces.push_back({736, 256, 70, 70, Look::FRAME, 0xFF40E040u, 0, nullptr, 0});
  pieces.push_back({808, 256, 70, 70, Look::FRAME, 0xFFE04040u, 0, nullptr, 0});
  // The list bar: the track's three pieces, then the thumb's (up, over, dragged).
  for (std::uint32_t k = 0; k < 3; ++k)
    pieces.push_back({880, 256 + 8 * k, 11, 8, Look::BUTTON, 0xFF1A3024u, 0, nullptr, 0});
  constexpr int THUMB_STATES[] = {0, 2, 1};
  for (std::uint32_t k = 0; k < 3; ++k)
    for (std::uint32_t s = 0; s < 3; ++s)
      pieces.push_back({892 + 12 * s, 256 + 8 * k, 11, 8, Look::BUTTON, GOLD, THUMB_STATES[s], nullptr, 0});
  return atlas(1024, 512, pieces);
}

std::vector<std::uint8_t> free_game_atlas() {
  std::vector<Piece> pieces;
  add_states(pieces, 0, 0, 47, 33, 48, 0, 4, 0xFF2F6B3Au, "PLAY", 12);
  return atlas(256, 64, pieces);
}

std::vector<std::uint8_t> video_capture_atlas() {
  std::vector<Piece> pieces = {{0, 0, 153, 65, Look::PANEL, 0, 0, nullptr, 0},
                               {4, 4, 100, 12, Look::WORDS, GOLD, 0, "RECORDING", 9}};
  add_states(pieces, 160, 0, 16, 16, 17, 0, 4, 0xFFB03A30u, "X", 9);
  add_states(pieces, 0, 66, 32, 32, 33, 0, 4, 0xFFC02020u, "REC", 9);
  add_states(pieces, 140, 66, 32, 32, 33, 0, 4, 0xFF3A5A8Au, "STOP", 8);
  add_states(pieces, 0, 100, 32, 32, 33, 0, 4, 0xFF2F8A3Au, "HIDE", 8);
  add_states(pieces, 140, 100, 32, 32, 33, 0, 4, 0xFF6A6A6Au, "SHOW", 8);
  return atlas(512, 256, pieces);
}

}  // namespace datakit
