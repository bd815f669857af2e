#include "tools/datakit/lib/screen_atlases.h"

#include <iterator>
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

// Nine frame pieces of `size` at (x + size (k % 3), y + size (k / 3)).
void add_frame_pieces(std::vector<Piece>& pieces, std::uint32_t x, std::uint32_t y, std::uint32_t size) {
  for (int k = 0; k < 9; ++k)
    pieces.push_back({x + size * static_cast<std::uint32_t>(k % 3), y + size * static_cast<std::uint32_t>(k / 3), size,
                      size, Look::FRAME_PIECE, 0, k, nullptr, 0});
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
  // The information panels' pieces: the leaf behind the page, the consult
  // button, the title and name frames and the page's title plate.
  pieces.push_back({592, 330, 160, 160, Look::LEAF, 0, 0, nullptr, 0});
  add_states(pieces, 760, 330, 30, 30, 30, 0, 4, 0xFF8A6A2Au, "?", 12);
  add_frame_pieces(pieces, 880, 364, 8);
  add_frame_pieces(pieces, 910, 364, 6);
  pieces.push_back({760, 364, 110, 16, Look::FILL, PANEL | 0xFF000000u, 0, nullptr, 0});
  return atlas(1024, 512, pieces);
}

std::vector<std::uint8_t> free_game_atlas() {
  std::vector<Piece> pieces;
  add_states(pieces, 0, 0, 47, 33, 48, 0, 4, 0xFF2F6B3Au, "PLAY", 12);
  return atlas(256, 64, pieces);
}

// The system menu's and the two save screens' pieces, in their layouts' order
// (data/sets/interfac/opmenu.csv, saveload.csv, slexhibi.csv). The picture
// frame "Pframe" is hollow: its middle piece is clear over the thumbnail.
std::vector<std::uint8_t> system_menu_atlas() {
  const std::vector<Piece> pieces = {
      {0, 0, 217, 112, Look::PANEL, 0, 0, nullptr, 0},  // GMbg0
      {0, 112, 217, 31, Look::FILL, PANEL, 0, nullptr, 0},  // GMbg1
      {0, 143, 217, 196, Look::PANEL, 0, 0, nullptr, 0},  // GMbg2
      {224, 0, 8, 30, Look::BUTTON, 0xFF2F6B3Au, 0, nullptr, 0},  // GMbar0U
      {232, 0, 16, 30, Look::BUTTON, 0xFF2F6B3Au, 0, nullptr, 0},  // GMbar1U
      {248, 0, 10, 30, Look::BUTTON, 0xFF2F6B3Au, 0, nullptr, 0},  // GMbar2U
      {224, 30, 8, 30, Look::BUTTON, 0xFF2F6B3Au, 1, nullptr, 0},  // GMbar0D
      {232, 30, 16, 30, Look::BUTTON, 0xFF2F6B3Au, 1, nullptr, 0},  // GMbar1D
      {248, 30, 10, 30, Look::BUTTON, 0xFF2F6B3Au, 1, nullptr, 0},  // GMbar2D
      {224, 60, 8, 30, Look::BUTTON, 0xFF2F6B3Au, 2, nullptr, 0},  // GMbar0O
      {232, 60, 16, 30, Look::BUTTON, 0xFF2F6B3Au, 2, nullptr, 0},  // GMbar1O
      {248, 60, 10, 30, Look::BUTTON, 0xFF2F6B3Au, 2, nullptr, 0},  // GMbar2O
      {264, 0, 32, 32, Look::BUTTON, 0xFF3A6A8Au, 0, "OPT", 8},  // Optio_U
      {297, 0, 32, 32, Look::BUTTON, 0xFF3A6A8Au, 1, "OPT", 8},  // Optio_D
      {330, 0, 32, 32, Look::BUTTON, 0xFF3A6A8Au, 2, "OPT", 8},  // Optio_O
      {363, 0, 32, 32, Look::BUTTON, 0xFF3A6A8Au, 3, "OPT", 8},  // Optio_Di
      {264, 32, 32, 32, Look::BUTTON, 0xFF2F8A3Au, 0, "SAVE", 8},  // SGame_U
      {297, 32, 32, 32, Look::BUTTON, 0xFF2F8A3Au, 1, "SAVE", 8},  // SGame_D
      {330, 32, 32, 32, Look::BUTTON, 0xFF2F8A3Au, 2, "SAVE", 8},  // SGame_O
      {363, 32, 32, 32, Look::BUTTON, 0xFF2F8A3Au, 3, "SAVE", 8},  // SGame_Di
      {264, 64, 32, 32, Look::BUTTON, 0xFF2F8A3Au, 0, "LOAD", 8},  // LGame_U
      {297, 64, 32, 32, Look::BUTTON, 0xFF2F8A3Au, 1, "LOAD", 8},  // LGame_D
      {330, 64, 32, 32, Look::BUTTON, 0xFF2F8A3Au, 2, "LOAD", 8},  // LGame_O
      {363, 64, 32, 32, Look::BUTTON, 0xFF2F8A3Au, 3, "LOAD", 8},  // LGame_Di
      {264, 96, 32, 32, Look::BUTTON, 0xFF8A6A2Au, 0, "SX", 8},  // SExhi_U
      {297, 96, 32, 32, Look::BUTTON, 0xFF8A6A2Au, 1, "SX", 8},  // SExhi_D
      {330, 96, 32, 32, Look::BUTTON, 0xFF8A6A2Au, 2, "SX", 8},  // SExhi_O
      {363, 96, 32, 32, Look::BUTTON, 0xFF8A6A2Au, 3, "SX", 8},  // SExhi_Di
      {264, 128, 32, 32, Look::BUTTON, 0xFF8A6A2Au, 0, "LX", 8},  // LExhi_U
      {297, 128, 32, 32, Look::BUTTON, 0xFF8A6A2Au, 1, "LX", 8},  // LExhi_D
      {330, 128, 32, 32, Look::BUTTON, 0xFF8A6A2Au, 2, "LX", 8},  // LExhi_O
      {363, 128, 32, 32, Look::BUTTON, 0xFF8A6A2Au, 3, "LX", 8},  // LExhi_Di
      {264, 160, 32, 32, Look::BUTTON, 0xFF6A3A8Au, 0, "RE", 8},  // RS_U
      {297, 160, 32, 32, Look::BUTTON, 0xFF6A3A8Au, 1, "RE", 8},  // RS_D
      {330, 160, 32, 32, Look::BUTTON, 0xFF6A3A8Au, 2, "RE", 8},  // RS_O
      {363, 160, 32, 32, Look::BUTTON, 0xFF6A3A8Au, 3, "RE", 8},  // RS_Di
      {264, 192, 32, 32, Look::BUTTON, 0xFF8A3A3Au, 0, "MENU", 8},  // Qmenu_U
      {297, 192, 32, 32, Look::BUTTON, 0xFF8A3A3Au, 1, "MENU", 8},  // Qmenu_D
      {330, 192, 32, 32, Look::BUTTON, 0xFF8A3A3Au, 2, "MENU", 8},  // Qmenu_O
      {363, 192, 32, 32, Look::BUTTON, 0xFF8A3A3Au, 3, "MENU", 8},  // Qmenu_Di
      {264, 224, 32, 32, Look::BUTTON, 0xFFB03A30u, 0, "QUIT", 8},  // Qwin_U
      {297, 224, 32, 32, Look::BUTTON, 0xFFB03A30u, 1, "QUIT", 8},  // Qwin_D
      {330, 224, 32, 32, Look::BUTTON, 0xFFB03A30u, 2, "QUIT", 8},  // Qwin_O
      {363, 224, 32, 32, Look::BUTTON, 0xFFB03A30u, 3, "QUIT", 8},  // Qwin_Di
      {264, 256, 32, 32, Look::BUTTON, 0xFF3A8A8Au, 0, "NEXT", 8},  // NS_U
      {297, 256, 32, 32, Look::BUTTON, 0xFF3A8A8Au, 1, "NEXT", 8},  // NS_D
      {330, 256, 32, 32, Look::BUTTON, 0xFF3A8A8Au, 2, "NEXT", 8},  // NS_O
      {363, 256, 32, 32, Look::BUTTON, 0xFF3A8A8Au, 3, "NEXT", 8},  // NS_Di
      {264, 288, 32, 32, Look::BUTTON, 0xFF6A3A8Au, 0, "CAR", 8},  // CAR_U
      {297, 288, 32, 32, Look::BUTTON, 0xFF6A3A8Au, 1, "CAR", 8},  // CAR_D
      {330, 288, 32, 32, Look::BUTTON, 0xFF6A3A8Au, 2, "CAR", 8},  // CAR_O
      {363, 288, 32, 32, Look::BUTTON, 0xFF6A3A8Au, 3, "CAR", 8},  // CAR_Di
      {264, 320, 32, 32, Look::BUTTON, 0xFF606060u, 0, "CON", 8},  // con_U
      {297, 320, 32, 32, Look::BUTTON, 0xFF606060u, 1, "CON", 8},  // con_D
      {330, 320, 32, 32, Look::BUTTON, 0xFF606060u, 2, "CON", 8},  // con_O
      {363, 320, 32, 32, Look::BUTTON, 0xFF606060u, 3, "CON", 8},  // con_Di
      {224, 360, 18, 18, Look::BUTTON, 0xFF803020u, 0, "X", 9},  // Close_U
      {243, 360, 18, 18, Look::BUTTON, 0xFF803020u, 1, "X", 9},  // Close_D
      {262, 360, 18, 18, Look::BUTTON, 0xFF803020u, 2, "X", 9},  // Close_O
      {281, 360, 18, 18, Look::BUTTON, 0xFF803020u, 3, "X", 9},  // Close_Di
  };
  return atlas(512, 512, pieces);
}

std::vector<std::uint8_t> save_load_atlas() {
  const std::vector<Piece> pieces = {
      {0, 0, 505, 316, Look::PANEL, 0, 0, nullptr, 0},  // SBg
      {512, 0, 90, 40, Look::PANEL, 0, 0, nullptr, 0},  // TWbg
      {608, 0, 12, 12, Look::FRAME_PIECE, 0, 0, nullptr, 0},  // PreBg0
      {620, 0, 12, 12, Look::FRAME_PIECE, 0, 1, nullptr, 0},  // PreBg1
      {632, 0, 12, 12, Look::FRAME_PIECE, 0, 2, nullptr, 0},  // PreBg2
      {608, 12, 12, 12, Look::FRAME_PIECE, 0, 3, nullptr, 0},  // PreBg3
      {620, 12, 12, 12, Look::FRAME_PIECE, 0, 4, nullptr, 0},  // PreBg4
      {632, 12, 12, 12, Look::FRAME_PIECE, 0, 5, nullptr, 0},  // PreBg5
      {608, 24, 12, 12, Look::FRAME_PIECE, 0, 6, nullptr, 0},  // PreBg6
      {620, 24, 12, 12, Look::FRAME_PIECE, 0, 7, nullptr, 0},  // PreBg7
      {632, 24, 12, 12, Look::FRAME_PIECE, 0, 8, nullptr, 0},  // PreBg8
      {648, 0, 8, 8, Look::FRAME_PIECE, 0, 0, nullptr, 0},  // InBg0
      {656, 0, 8, 8, Look::FRAME_PIECE, 0, 1, nullptr, 0},  // InBg1
      {664, 0, 8, 8, Look::FRAME_PIECE, 0, 2, nullptr, 0},  // InBg2
      {648, 8, 8, 8, Look::FRAME_PIECE, 0, 3, nullptr, 0},  // InBg3
      {656, 8, 8, 8, Look::FRAME_PIECE, 0, 4, nullptr, 0},  // InBg4
      {664, 8, 8, 8, Look::FRAME_PIECE, 0, 5, nullptr, 0},  // InBg5
      {648, 16, 8, 8, Look::FRAME_PIECE, 0, 6, nullptr, 0},  // InBg6
      {656, 16, 8, 8, Look::FRAME_PIECE, 0, 7, nullptr, 0},  // InBg7
      {664, 16, 8, 8, Look::FRAME_PIECE, 0, 8, nullptr, 0},  // InBg8
      {680, 0, 6, 6, Look::FRAME_PIECE, 0, 0, nullptr, 0},  // Pframe0
      {686, 0, 6, 6, Look::FRAME_PIECE, 0, 1, nullptr, 0},  // Pframe1
      {692, 0, 6, 6, Look::FRAME_PIECE, 0, 2, nullptr, 0},  // Pframe2
      {680, 6, 6, 6, Look::FRAME_PIECE, 0, 3, nullptr, 0},  // Pframe3
      {686, 6, 6, 6, Look::WORDS, 0, 4, nullptr, 0},  // Pframe4
      {692, 6, 6, 6, Look::FRAME_PIECE, 0, 5, nullptr, 0},  // Pframe5
      {680, 12, 6, 6, Look::FRAME_PIECE, 0, 6, nullptr, 0},  // Pframe6
      {686, 12, 6, 6, Look::FRAME_PIECE, 0, 7, nullptr, 0},  // Pframe7
      {692, 12, 6, 6, Look::FRAME_PIECE, 0, 8, nullptr, 0},  // Pframe8
      {704, 0, 3, 8, Look::FILL, GOLD, 0, nullptr, 0},  // CropLine
      {712, 0, 8, 2, Look::FILL, WHITE, 0, nullptr, 0},  // Wline
      {512, 48, 266, 18, Look::BUTTON, 0xFF1A3024u, 0, "SAVED GAMES", 10},  // Title
      {512, 70, 255, 20, Look::BUTTON, 0xFF2F5A40u, 0, nullptr, 0},  // Bar_1U
      {512, 92, 255, 20, Look::BUTTON, 0xFF3A6A4Au, 0, nullptr, 0},  // Bar_2U
      {512, 114, 255, 20, Look::BUTTON, 0xFF2F5A40u, 1, nullptr, 0},  // Bar_D
      {512, 136, 255, 20, Look::BUTTON, 0xFF2F5A40u, 2, nullptr, 0},  // Bar_O
      {512, 158, 255, 20, Look::BUTTON, 0xFF2F5A40u, 3, nullptr, 0},  // Bar_Di
      {512, 182, 20, 20, Look::BUTTON, 0xFF2F8A3Au, 0, "OK", 8},  // Tick_U
      {533, 182, 20, 20, Look::BUTTON, 0xFF2F8A3Au, 1, "OK", 8},  // Tick_D
      {554, 182, 20, 20, Look::BUTTON, 0xFF2F8A3Au, 2, "OK", 8},  // Tick_O
      {575, 182, 20, 20, Look::BUTTON, 0xFF2F8A3Au, 3, "OK", 8},  // Tick_Di
      {512, 204, 20, 20, Look::BUTTON, 0xFF803020u, 0, "X", 9},  // Close_U
      {533, 204, 20, 20, Look::BUTTON, 0xFF803020u, 1, "X", 9},  // Close_D
      {554, 204, 20, 20, Look::BUTTON, 0xFF803020u, 2, "X", 9},  // Close_O
      {575, 204, 20, 20, Look::BUTTON, 0xFF803020u, 3, "X", 9},  // Close_Di
      {512, 226, 24, 24, Look::BUTTON, 0xFFB07030u, 0, "DEL", 7},  // DeleteU
      {537, 226, 24, 24, Look::BUTTON, 0xFFB07030u, 1, "DEL", 7},  // DeleteD
      {562, 226, 24, 24, Look::BUTTON, 0xFFB07030u, 2, "DEL", 7},  // DeleteO
      {587, 226, 24, 24, Look::BUTTON, 0xFFB07030u, 3, "DEL", 7},  // DeleteDi
      {620, 182, 16, 14, Look::BUTTON, 0xFF2F8A3Au, 0, "+", 8},  // SaveXS
      {640, 182, 16, 14, Look::BUTTON, 0xFF6A6A6Au, 0, nullptr, 0},  // ElepN
      {660, 182, 24, 24, Look::BUTTON, 0xFF3A6A8Au, 0, "CH", 7},  // Chapter
      {685, 182, 24, 24, Look::BUTTON, 0xFF3A6A8Au, 0, "LD", 7},  // LoadS
      {710, 182, 24, 24, Look::BUTTON, 0xFF3A6A8Au, 0, "SV", 7},  // SaveS
      {735, 182, 24, 24, Look::BUTTON, 0xFF3A6A8Au, 0, "DT", 7},  // Date
      {780, 0, 11, 8, Look::BUTTON, 0xFF1A3024u, 0, nullptr, 0},  // VSBarBg0
      {780, 8, 11, 8, Look::BUTTON, 0xFF1A3024u, 0, nullptr, 0},  // VSBarBg1
      {780, 16, 11, 8, Look::BUTTON, 0xFF1A3024u, 0, nullptr, 0},  // VSBarBg3
      {792, 0, 11, 8, Look::BUTTON, GOLD, 0, nullptr, 0},  // VSBar0U
      {804, 0, 11, 8, Look::BUTTON, GOLD, 1, nullptr, 0},  // VSBar0D
      {816, 0, 11, 8, Look::BUTTON, GOLD, 2, nullptr, 0},  // VSBar0O
      {828, 0, 11, 8, Look::BUTTON, GOLD, 3, nullptr, 0},  // VSBar0Di
      {792, 8, 11, 8, Look::BUTTON, GOLD, 0, nullptr, 0},  // VSBar1U
      {804, 8, 11, 8, Look::BUTTON, GOLD, 1, nullptr, 0},  // VSBar1D
      {816, 8, 11, 8, Look::BUTTON, GOLD, 2, nullptr, 0},  // VSBar1O
      {828, 8, 11, 8, Look::BUTTON, GOLD, 3, nullptr, 0},  // VSBar1Di
      {792, 16, 11, 8, Look::BUTTON, GOLD, 0, nullptr, 0},  // VSBar2U
      {804, 16, 11, 8, Look::BUTTON, GOLD, 1, nullptr, 0},  // VSBar2D
      {816, 16, 11, 8, Look::BUTTON, GOLD, 2, nullptr, 0},  // VSBar2O
      {828, 16, 11, 8, Look::BUTTON, GOLD, 3, nullptr, 0},  // VSBar2Di
  };
  return atlas(1024, 512, pieces);
}

std::vector<std::uint8_t> save_load_exhibit_atlas() {
  const std::vector<Piece> pieces = {
      {0, 0, 505, 316, Look::PANEL, 0, 0, nullptr, 0},  // SBg
      {512, 0, 90, 40, Look::PANEL, 0, 0, nullptr, 0},  // TWbg
      {608, 0, 12, 12, Look::FRAME_PIECE, 0, 0, nullptr, 0},  // PreBg0
      {620, 0, 12, 12, Look::FRAME_PIECE, 0, 1, nullptr, 0},  // PreBg1
      {632, 0, 12, 12, Look::FRAME_PIECE, 0, 2, nullptr, 0},  // PreBg2
      {608, 12, 12, 12, Look::FRAME_PIECE, 0, 3, nullptr, 0},  // PreBg3
      {620, 12, 12, 12, Look::FRAME_PIECE, 0, 4, nullptr, 0},  // PreBg4
      {632, 12, 12, 12, Look::FRAME_PIECE, 0, 5, nullptr, 0},  // PreBg5
      {608, 24, 12, 12, Look::FRAME_PIECE, 0, 6, nullptr, 0},  // PreBg6
      {620, 24, 12, 12, Look::FRAME_PIECE, 0, 7, nullptr, 0},  // PreBg7
      {632, 24, 12, 12, Look::FRAME_PIECE, 0, 8, nullptr, 0},  // PreBg8
      {648, 0, 8, 8, Look::FRAME_PIECE, 0, 0, nullptr, 0},  // InBg0
      {656, 0, 8, 8, Look::FRAME_PIECE, 0, 1, nullptr, 0},  // InBg1
      {664, 0, 8, 8, Look::FRAME_PIECE, 0, 2, nullptr, 0},  // InBg2
      {648, 8, 8, 8, Look::FRAME_PIECE, 0, 3, nullptr, 0},  // InBg3
      {656, 8, 8, 8, Look::FRAME_PIECE, 0, 4, nullptr, 0},  // InBg4
      {664, 8, 8, 8, Look::FRAME_PIECE, 0, 5, nullptr, 0},  // InBg5
      {648, 16, 8, 8, Look::FRAME_PIECE, 0, 6, nullptr, 0},  // InBg6
      {656, 16, 8, 8, Look::FRAME_PIECE, 0, 7, nullptr, 0},  // InBg7
      {664, 16, 8, 8, Look::FRAME_PIECE, 0, 8, nullptr, 0},  // InBg8
      {680, 0, 6, 6, Look::FRAME_PIECE, 0, 0, nullptr, 0},  // Pframe0
      {686, 0, 6, 6, Look::FRAME_PIECE, 0, 1, nullptr, 0},  // Pframe1
      {692, 0, 6, 6, Look::FRAME_PIECE, 0, 2, nullptr, 0},  // Pframe2
      {680, 6, 6, 6, Look::FRAME_PIECE, 0, 3, nullptr, 0},  // Pframe3
      {686, 6, 6, 6, Look::WORDS, 0, 4, nullptr, 0},  // Pframe4
      {692, 6, 6, 6, Look::FRAME_PIECE, 0, 5, nullptr, 0},  // Pframe5
      {680, 12, 6, 6, Look::FRAME_PIECE, 0, 6, nullptr, 0},  // Pframe6
      {686, 12, 6, 6, Look::FRAME_PIECE, 0, 7, nullptr, 0},  // Pframe7
      {692, 12, 6, 6, Look::FRAME_PIECE, 0, 8, nullptr, 0},  // Pframe8
      {704, 0, 3, 8, Look::FILL, GOLD, 0, nullptr, 0},  // CropLine
      {712, 0, 8, 8, Look::FRAME_PIECE, 0, 0, nullptr, 0},  // LETitle0
      {720, 0, 8, 8, Look::FRAME_PIECE, 0, 1, nullptr, 0},  // LETitle1
      {728, 0, 8, 8, Look::FRAME_PIECE, 0, 2, nullptr, 0},  // LETitle2
      {712, 8, 8, 8, Look::FRAME_PIECE, 0, 3, nullptr, 0},  // LETitle3
      {720, 8, 8, 8, Look::FRAME_PIECE, 0, 4, nullptr, 0},  // LETitle4
      {728, 8, 8, 8, Look::FRAME_PIECE, 0, 5, nullptr, 0},  // LETitle5
      {712, 16, 8, 8, Look::FRAME_PIECE, 0, 6, nullptr, 0},  // LETitle6
      {720, 16, 8, 8, Look::FRAME_PIECE, 0, 7, nullptr, 0},  // LETitle7
      {728, 16, 8, 8, Look::FRAME_PIECE, 0, 8, nullptr, 0},  // LETitle8
      {740, 0, 6, 6, Look::FRAME_PIECE, 0, 0, nullptr, 0},  // TextBg0
      {746, 0, 6, 6, Look::FRAME_PIECE, 0, 1, nullptr, 0},  // TextBg1
      {752, 0, 6, 6, Look::FRAME_PIECE, 0, 2, nullptr, 0},  // TextBg2
      {740, 6, 6, 6, Look::FRAME_PIECE, 0, 3, nullptr, 0},  // TextBg3
      {746, 6, 6, 6, Look::FRAME_PIECE, 0, 4, nullptr, 0},  // TextBg4
      {752, 6, 6, 6, Look::FRAME_PIECE, 0, 5, nullptr, 0},  // TextBg5
      {740, 12, 6, 6, Look::FRAME_PIECE, 0, 6, nullptr, 0},  // TextBg6
      {746, 12, 6, 6, Look::FRAME_PIECE, 0, 7, nullptr, 0},  // TextBg7
      {752, 12, 6, 6, Look::FRAME_PIECE, 0, 8, nullptr, 0},  // TextBg8
      {512, 48, 266, 18, Look::BUTTON, 0xFF1A3024u, 0, "DESIGNS", 10},  // Title
      {512, 70, 255, 20, Look::BUTTON, 0xFF2F5A40u, 0, nullptr, 0},  // Bar_1U
      {512, 92, 255, 20, Look::BUTTON, 0xFF3A6A4Au, 0, nullptr, 0},  // Bar_2U
      {512, 114, 255, 20, Look::BUTTON, 0xFF2F5A40u, 1, nullptr, 0},  // Bar_D
      {512, 136, 255, 20, Look::BUTTON, 0xFF2F5A40u, 2, nullptr, 0},  // Bar_O
      {512, 158, 255, 20, Look::BUTTON, 0xFF2F5A40u, 3, nullptr, 0},  // Bar_Di
      {512, 182, 20, 20, Look::BUTTON, 0xFF2F8A3Au, 0, "OK", 8},  // Tick_U
      {533, 182, 20, 20, Look::BUTTON, 0xFF2F8A3Au, 1, "OK", 8},  // Tick_D
      {554, 182, 20, 20, Look::BUTTON, 0xFF2F8A3Au, 2, "OK", 8},  // Tick_O
      {575, 182, 20, 20, Look::BUTTON, 0xFF2F8A3Au, 3, "OK", 8},  // Tick_Di
      {512, 204, 20, 20, Look::BUTTON, 0xFF803020u, 0, "X", 9},  // Close_U
      {533, 204, 20, 20, Look::BUTTON, 0xFF803020u, 1, "X", 9},  // Close_D
      {554, 204, 20, 20, Look::BUTTON, 0xFF803020u, 2, "X", 9},  // Close_O
      {575, 204, 20, 20, Look::BUTTON, 0xFF803020u, 3, "X", 9},  // Close_Di
      {512, 226, 24, 24, Look::BUTTON, 0xFFB07030u, 0, "DEL", 7},  // ReEx_U
      {537, 226, 24, 24, Look::BUTTON, 0xFFB07030u, 1, "DEL", 7},  // ReEx_D
      {562, 226, 24, 24, Look::BUTTON, 0xFFB07030u, 2, "DEL", 7},  // ReEx_O
      {587, 226, 24, 24, Look::BUTTON, 0xFFB07030u, 3, "DEL", 7},  // ReEx_Di
      {620, 182, 16, 14, Look::BUTTON, 0xFF2F8A3Au, 0, "+", 8},  // SaveE_S
      {640, 182, 16, 14, Look::BUTTON, 0xFF8A6A2Au, 0, nullptr, 0},  // Exicon
      {660, 182, 24, 24, Look::BUTTON, 0xFF3A6A8Au, 0, "LD", 7},  // LoadE_L
      {685, 182, 24, 24, Look::BUTTON, 0xFF3A6A8Au, 0, "SV", 7},  // SaveE_L
      {710, 182, 24, 24, Look::BUTTON, 0xFF3A6A8Au, 0, "DT", 7},  // Date
      {780, 0, 11, 8, Look::BUTTON, 0xFF1A3024u, 0, nullptr, 0},  // VSBarBg0
      {780, 8, 11, 8, Look::BUTTON, 0xFF1A3024u, 0, nullptr, 0},  // VSBarBg1
      {780, 16, 11, 8, Look::BUTTON, 0xFF1A3024u, 0, nullptr, 0},  // VSBarBg3
      {792, 0, 11, 8, Look::BUTTON, GOLD, 0, nullptr, 0},  // VSBar0U
      {804, 0, 11, 8, Look::BUTTON, GOLD, 1, nullptr, 0},  // VSBar0D
      {816, 0, 11, 8, Look::BUTTON, GOLD, 2, nullptr, 0},  // VSBar0O
      {828, 0, 11, 8, Look::BUTTON, GOLD, 3, nullptr, 0},  // VSBar0Di
      {792, 8, 11, 8, Look::BUTTON, GOLD, 0, nullptr, 0},  // VSBar1U
      {804, 8, 11, 8, Look::BUTTON, GOLD, 1, nullptr, 0},  // VSBar1D
      {816, 8, 11, 8, Look::BUTTON, GOLD, 2, nullptr, 0},  // VSBar1O
      {828, 8, 11, 8, Look::BUTTON, GOLD, 3, nullptr, 0},  // VSBar1Di
      {792, 16, 11, 8, Look::BUTTON, GOLD, 0, nullptr, 0},  // VSBar2U
      {804, 16, 11, 8, Look::BUTTON, GOLD, 1, nullptr, 0},  // VSBar2D
      {816, 16, 11, 8, Look::BUTTON, GOLD, 2, nullptr, 0},  // VSBar2O
      {828, 16, 11, 8, Look::BUTTON, GOLD, 3, nullptr, 0},  // VSBar2Di
  };
  return atlas(1024, 512, pieces);
}

}  // namespace datakit

namespace datakit {

namespace {

void add_frame(std::vector<Piece>& pieces, std::uint32_t x, std::uint32_t y, std::uint32_t size) {
  add_frame_pieces(pieces, x, y, size);
}

constexpr std::uint32_t PLATE_FILL = 0xFF1A3024u;

// A world map's continents as ellipses on a tile: centre and radii in
// per-mille of the tile.
struct Continent {
  const char* code;
  int cx, cy, rx, ry;
};
constexpr Continent CONTINENTS[] = {{"NA", 220, 300, 130, 150}, {"SA", 300, 680, 80, 170},
                                    {"EU", 520, 270, 70, 90},   {"AF", 530, 560, 90, 170},
                                    {"AS", 720, 320, 170, 150}, {"AU", 840, 720, 80, 70},
                                    {"AN", 500, 950, 300, 40}};

bool in_ellipse(const Continent& c, std::uint32_t x, std::uint32_t y, std::uint32_t w, std::uint32_t h) {
  const double dx = (static_cast<double>(x) * 1000 / w - c.cx) / c.rx;
  const double dy = (static_cast<double>(y) * 1000 / h - c.cy) / c.ry;
  return dx * dx + dy * dy <= 1.0;
}

}  // namespace

std::vector<std::uint8_t> consult_atlas() {
  std::vector<Piece> pieces = {{188, 0, 176, 213, Look::PANEL, 0, 0, nullptr, 0},
                               {0, 220, 310, 180, Look::FILL, PLATE_FILL, 0, nullptr, 0}};
  return atlas(512, 512, pieces);
}

std::vector<std::uint8_t> rename_atlas() {
  std::vector<Piece> pieces;
  add_frame(pieces, 0, 0, 12);
  add_frame(pieces, 36, 0, 8);
  pieces.push_back({0, 40, 66, 30, Look::PANEL, 0, 0, nullptr, 0});
  add_states(pieces, 70, 40, 16, 16, 17, 0, 4, 0xFF3A6A8Au, "v", 8);
  return atlas(256, 128, pieces);
}

std::vector<std::uint8_t> note_atlas() {
  std::vector<Piece> pieces;
  add_frame(pieces, 0, 0, 16);
  pieces.push_back({0, 48, 127, 40, Look::PANEL, 0, 0, nullptr, 0});
  add_frame(pieces, 48, 0, 8);
  pieces.push_back({72, 0, 24, 24, Look::FRAME, GOLD, 0, nullptr, 0});
  const char* const ICONS[] = {"C", "G", "P"};  // Cons, Goal, APref
  for (std::uint32_t k = 0; k < 3; ++k)
    pieces.push_back({96 + 24 * k, 0, 24, 24, Look::BUTTON, 0xFF3A70B0u, 0, ICONS[k], 12});
  const char* const MARKS[] = {"+", "-", "x"};  // Max, Min, Close
  for (std::uint32_t k = 0; k < 3; ++k) add_states(pieces, 168, 17 * k, 16, 16, 17, 0, 4, 0xFF803020u, MARKS[k], 10);
  // p1 .. p11: the people's pictures, one colour per person type.
  for (std::uint32_t k = 0; k < 11; ++k)
    pieces.push_back({240 + 21 * (k % 6), 21 * (k / 6), 20, 20, Look::BUTTON, 0xFF405060u + 0x00130B07u * k, 0,
                      nullptr, 0});
  return atlas(512, 256, pieces);
}

std::vector<std::uint8_t> report_goal_atlas() {
  std::vector<Piece> pieces;
  add_frame(pieces, 0, 0, 8);
  pieces.push_back({24, 0, 8, 8, Look::FILL, 0xFF48C048u, 0, nullptr, 0});
  add_frame(pieces, 32, 0, 8);
  pieces.push_back({0, 32, 500, 30, Look::FILL, 0xFF3C6A48u, 0, nullptr, 0});
  pieces.push_back({0, 64, 500, 30, Look::FILL, 0xFF284A34u, 0, nullptr, 0});
  return atlas(512, 128, pieces);
}

std::vector<std::uint8_t> adoption_atlas() {
  constexpr std::uint32_t PANEL_FILL = 0xF0284A3Cu;
  std::vector<Piece> pieces = {{0, 0, 41, 351, Look::FILL, PANEL_FILL, 0, nullptr, 0},
                               {44, 0, 8, 351, Look::FILL, PANEL_FILL, 0, nullptr, 0},
                               {56, 0, 45, 351, Look::FILL, PANEL_FILL, 0, nullptr, 0},
                               {104, 0, 8, 351, Look::FILL, PANEL_FILL, 0, nullptr, 0},
                               {116, 0, 40, 351, Look::FILL, PANEL_FILL, 0, nullptr, 0},
                               {160, 0, 64, 64, Look::LEAF, 0, 0, nullptr, 0}};
  // H_arid .. H_wet, in flag order.
  constexpr std::uint32_t HABITAT_COLOURS[11] = {0xFFE0C070u, 0xFFE8D8A0u, 0xFF2E6B3Eu, 0xFF9A9A9Au,
                                                 0xFF2050C0u, 0xFFB0C040u, 0xFFF0F8FFu, 0xFF5AA050u,
                                                 0xFF108040u, 0xFF40A0E0u, 0xFF607850u};
  for (std::uint32_t k = 0; k < 11; ++k)
    pieces.push_back({160 + 13 * k, 70, 12, 12, Look::FILL, HABITAT_COLOURS[k], 0, nullptr, 0});
  return atlas(512, 512, pieces);
}

std::vector<std::uint8_t> distribution_atlas(std::uint32_t width, std::uint32_t height,
                                             const std::vector<std::string>& ranges) {
  constexpr std::uint32_t TILE_W = 208, TILE_H = 112, COLUMNS = 4;
  constexpr std::uint32_t SEA = 0xFF2A5C9Au, LAND = 0xFF9AB88Au, RANGE = 0xFFE07828u, RIM = 0xFF102030u;
  if (width < TILE_W * COLUMNS || height < TILE_H || width > 2048 || height > 2048)
    throw KitError("distribution_atlas: the picture holds four maps of 208 x 112 a row, at most 2048 a side");
  if ((ranges.size() + COLUMNS - 1) / COLUMNS * TILE_H > height)
    throw KitError("distribution_atlas: too many maps for the picture's height");
  return tga_picture(width, height, [&](std::uint32_t x, std::uint32_t y) -> std::uint32_t {
    const std::size_t k = (y / TILE_H) * COLUMNS + x / TILE_W;
    if (x >= TILE_W * COLUMNS || k >= ranges.size()) return CLEAR;
    const std::uint32_t tx = x % TILE_W, ty = y % TILE_H;
    if (tx == 0 || ty == 0 || tx + 1 == TILE_W || ty + 1 == TILE_H) return RIM;
    for (const Continent& c : CONTINENTS)
      if (in_ellipse(c, tx, ty, TILE_W, TILE_H))
        return ranges[k].find(c.code) != std::string::npos ? RANGE : LAND;
    return SEA;
  });
}

std::vector<std::uint8_t> report_atlas() {
  std::vector<Piece> pieces = {{0, 0, 631, 407, Look::PANEL, 0, 0, nullptr, 0}};
  const char* const TAB_WORDS[] = {"MAN", "LIST", "FIN", "GOAL", "RES"};
  for (std::uint32_t k = 0; k < 5; ++k)
    add_states(pieces, 640, 47 * k, 30, 46, 31, 0, 4, 0xFF3A6A8Au, TAB_WORDS[k], 7);
  add_states(pieces, 640, 240, 20, 20, 21, 0, 4, 0xFF803020u, "X", 9);
  return atlas(1024, 512, pieces);
}

std::vector<std::uint8_t> month_report_atlas() {
  std::vector<Piece> pieces = {{0, 0, 49, 423, Look::PANEL, 0, 0, nullptr, 0},
                               {50, 0, 49, 423, Look::PANEL, 0, 0, nullptr, 0},
                               {100, 0, 45, 423, Look::PANEL, 0, 0, nullptr, 0},
                               {150, 0, 8, 8, Look::FILL, PANEL | 0xFF000000u, 0, nullptr, 0},
                               {160, 0, 8, 8, Look::FILL, PANEL | 0xFF000000u, 0, nullptr, 0}};
  for (int k = 0; k < 9; ++k)
    pieces.push_back({170 + 6 * static_cast<std::uint32_t>(k % 3), 6 * static_cast<std::uint32_t>(k / 3), 6, 6,
                      Look::FRAME_PIECE, 0, k, nullptr, 0});
  add_states(pieces, 200, 0, 60, 30, 0, 31, 4, 0xFF2F8A3Au, "OK", 12);
  return atlas(512, 512, pieces);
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

namespace datakit {

std::vector<std::uint8_t> staff_panel_atlas() {
  const char* const BUTTONS[] = {"skill", "raise", "rese", "task", "cage", "rename",
                                 "info",  "fire",  "first", "third", "list"};
  const char* const WORDS[] = {"SKL", "PAY", "RES", "JOB", "PEN", "ABC", "i", "OUT", "EYE", "CAM", "LIST"};
  std::vector<Piece> pieces;
  for (std::uint32_t k = 0; k < std::size(BUTTONS); ++k)
    add_states(pieces, 0, 30 * k, 30, 30, 30, 0, 4, 0xFF3A6A8Au, WORDS[k], 7);
  const char* const SMALL[] = {"+", "-", "v"};
  for (std::uint32_t k = 0; k < 3; ++k) add_states(pieces, 128, 14 * k, 14, 14, 14, 0, 4, 0xFF3A6A8Au, SMALL[k], 9);
  add_states(pieces, 128, 42, 16, 16, 16, 0, 4, 0xFF2F8A3Au, ">", 10);
  // The list's rows: dark and light stripes, pressed and under the mouse, and the header.
  constexpr std::uint32_t ROW_COLOURS[] = {0xFF1E3A2Cu, 0xFF3C6A50u, 0xFF14281Eu, 0xFF5A8A6Au, 0xFF806020u};
  for (std::uint32_t k = 0; k < 5; ++k)
    pieces.push_back({128, 64 + 20 * k, 170, 20, Look::FILL, ROW_COLOURS[k], 0, nullptr, 0});
  pieces.push_back({128, 168, 8, 10, Look::FILL, 0xFF40D040u, 0, nullptr, 0});      // energy
  pieces.push_back({140, 168, 15, 15, Look::BUTTON, 0xFFD0A040u, 0, "M", 9});        // morale
  pieces.push_back({160, 168, 12, 16, Look::BUTTON, 0xFF4080C0u, 0, "D", 9});        // punchS
  pieces.push_back({176, 168, 3, 8, Look::FILL, 0xFFB09068u, 0, nullptr, 0});        // cropline
  pieces.push_back({128, 190, 69, 11, Look::BUTTON, 0xFF40C040u, 0, nullptr, 0});    // Power
  pieces.push_back({128, 210, 77, 101, Look::FILL, 0xFF6A8AB0u, 0, nullptr, 0});     // SBg
  return atlas(512, 512, pieces);
}

std::vector<std::uint8_t> staff_info_atlas() {
  const char* const KINDS[] = {"KEEPER", "GROUNDS", "REPAIR", "FACILITY", "CURATOR",
                               "VET",    "GUIDE",   "SERVICE", "TEACHER", "DIRECTOR"};
  constexpr std::uint32_t SKIES[] = {0xFF5A8AC0u, 0xFF6A9AC8u, 0xFF7AA0B0u, 0xFF8AB0D0u, 0xFF9A90C0u,
                                     0xFF60A0A0u, 0xFFB0A070u, 0xFFC08A8Au, 0xFF7AB07Au, 0xFFA0A0A0u};
  std::vector<Piece> pieces = {{0, 0, 515, 315, Look::PANEL, 0, 0, nullptr, 0}};
  for (std::uint32_t k = 0; k < std::size(KINDS); ++k)
    pieces.push_back({200 * (k % 5), 320 + 210 * (k / 5), 190, 200, Look::SCENE, SKIES[k], 0, KINDS[k], 14});
  return atlas(1024, 1024, pieces);
}

}  // namespace datakit
