#include "tools/datakit/lib/screen_atlases.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

#include "tools/datakit/lib/font_pictures.h"
#include "tools/datakit/lib/kit_error.h"
#include "tools/datakit/lib/panel_atlas.h"
#include "tools/datakit/lib/picture_files.h"
#include "tools/datakit/lib/world_map.h"

namespace datakit {

namespace {

constexpr std::uint32_t CLEAR = 0x00000000u;
constexpr std::uint32_t PANEL = 0xF0284A3Cu;  // the screens' dark green
constexpr std::uint32_t EDGE = 0xFF7FA860u;
constexpr std::uint32_t GOLD = 0xFFE0B040u;
constexpr std::uint32_t WHITE = 0xFFFFFFFFu;

enum class Look { PANEL, BUTTON, FRAME, STRIP, DIVIDER, WORDS, LEAF, FILL, FRAME_PIECE, SCENE, ICON, GATE };

// Icon shapes (Look::ICON's state).
enum IconShape : int { DIAMOND, HALF_DIAMOND, DISC, HALF_DISC, PLUS_SIGN, CROSS, TICK };

constexpr int PANEL_LEFT = 1, PANEL_RIGHT = 2, PANEL_TOP = 4, PANEL_BOTTOM = 8,
              PANEL_ROW = PANEL_TOP | PANEL_BOTTOM;

// One part of a picture: its rectangle, how it looks and the words in it.
struct Piece {
  std::uint32_t x, y, w, h;
  Look look;
  std::uint32_t colour;  // the button's, frame's or words' colour
  int state;             // buttons: 0 up, 1 down, 2 over, 3 disabled; frame pieces: 0-8
  const char* words;
  std::uint32_t word_pixels;
  // Panels and buttons: the sides with a rim (PANEL_* bits), for a strip of a
  // window or bar pieced side by side; 0: all round.
  int sides = 0;
};

// Up as it is, down darker, over lighter, disabled grey.
std::uint32_t shade(std::uint32_t colour, int state) {
  if (state == 3) return 0xFF808080u;
  const auto scale = [state](std::uint32_t c) {
    return state == 1 ? c * 3 / 4 : state == 2 ? (c + 255) / 2 : c;
  };
  return 0xFF000000u | scale(colour >> 16 & 255) << 16 | scale(colour >> 8 & 255) << 8 | scale(colour & 255);
}

// A small icon in the piece's colour on a clear ground: a diamond (star),
// a disc (critic), their left halves, a plus or a cross (a tick box's mark).
std::uint32_t icon_pixel(const Piece& p, std::uint32_t x, std::uint32_t y) {
  const int cx = int(p.w) / 2, cy = int(p.h) / 2, r = std::min(cx, cy) - 1;
  const int dx = int(x) - cx, dy = int(y) - cy;
  const bool left = dx <= 0;
  bool on = false;
  switch (p.state) {
    case DIAMOND:
    case HALF_DIAMOND:
      on = std::abs(dx) + std::abs(dy) <= r + 1 && (p.state == DIAMOND || left);
      break;
    case DISC:
    case HALF_DISC:
      on = dx * dx + dy * dy <= r * r && (p.state == DISC || left);
      break;
    case PLUS_SIGN:
      on = (std::abs(dx) <= 1 && std::abs(dy) <= r) || (std::abs(dy) <= 1 && std::abs(dx) <= r);
      break;
    case CROSS:
      on = std::abs(std::abs(dx) - std::abs(dy)) <= 1 && std::abs(dx) <= r;
      break;
    case TICK:
      // A short stroke down to the foot, a long one up to the right.
      on = (dx <= 0 && dx >= -r / 2 && std::abs(dy - (dx + r / 2)) <= 1) ||
           (dx >= 0 && dx <= r && std::abs(dy - (r / 2 - dx)) <= 1);
      break;
  }
  return on ? p.colour : CLEAR;
}

std::uint32_t mix_colour(std::uint32_t a, std::uint32_t b, float t) {
  const auto ch = [t](std::uint32_t u, std::uint32_t v) {
    return static_cast<std::uint32_t>(float(u) + (float(v) - float(u)) * std::clamp(t, 0.0f, 1.0f));
  };
  return 0xFF000000u | ch(a >> 16 & 255, b >> 16 & 255) << 16 | ch(a >> 8 & 255, b >> 8 & 255) << 8 |
         ch(a & 255, b & 255);
}

// The zoo's gate seen from the road (Look::GATE): the sky in the piece's
// colour with the sun (state 0, the gate open, visitors walking in) or the
// moon (state 1, the gate barred, nobody about), trees over the zoo wall, the
// gate's two posts under its green sign, and the path to it across the grass.
std::uint32_t gate_pixel(const Piece& p, std::uint32_t px, std::uint32_t py) {
  const float w = float(p.w), h = float(p.h), x = float(px), y = float(py);
  const bool open = p.state == 0;
  const float horizon = h * 0.62f, wall_top = horizon - h * 0.16f, gate_top = horizon - h * 0.3f;
  const auto in_disc = [&](float cx, float cy, float r) {
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
  };
  const float left_post = w * 0.38f, right_post = w * 0.58f, post_w = w * 0.04f;
  const bool on_post =
      y >= gate_top && y < horizon &&
      ((x >= left_post && x < left_post + post_w) || (x >= right_post && x < right_post + post_w));
  if (on_post) return (int(y) / 5 + (x < w / 2 ? 0 : 1)) % 2 ? 0xFF8A8A80u : 0xFF9C9C92u;
  if (y >= gate_top && y < gate_top + h * 0.05f && x >= left_post && x < right_post + post_w)
    return (y < gate_top + 1.0f || x < left_post + 1.0f) ? GOLD : 0xFF2F6B3Au;  // the sign
  if (open && y >= gate_top - h * 0.06f && y < gate_top) {                      // flags on the posts
    const float fx = x - left_post, gx = x - right_post, fy = y - (gate_top - h * 0.06f);
    if ((fx >= 0 && fx < post_w * 2.5f && fy < h * 0.04f - fx * 0.3f) ||
        (gx >= 0 && gx < post_w * 2.5f && fy < h * 0.04f - gx * 0.3f))
      return fx >= 0 && fx < post_w * 2.5f ? 0xFFD03030u : 0xFFE0C030u;
  }
  const bool in_gateway =
      x >= left_post + post_w && x < right_post && y >= gate_top + h * 0.05f && y < horizon;
  if (in_gateway) {
    if (!open) return int(x) % 5 < 2 ? 0xFF303030u : 0xFF1C2A20u;  // the bars, the dark zoo behind
    return y > horizon - h * 0.06f ? 0xFFB8A078u : 0xFF3C7A30u;    // the path on into the zoo's green
  }
  if (y < horizon) {
    if (y >= wall_top) {  // the wall, in courses of stone
      const bool joint = int(y - wall_top) % 6 == 0 || (int(x) + (int(y - wall_top) / 6 % 2) * 6) % 12 == 0;
      return joint ? 0xFF6A5E4Au : 0xFF9A8A70u;
    }
    for (int k = 0; k < 7; ++k)  // trees over the wall
      if (in_disc(w * (0.06f + 0.15f * float(k)), wall_top - h * 0.02f, h * (0.07f + 0.01f * float(k % 3))))
        return (k % 2) ? 0xFF2E6A2Au : 0xFF3A7A30u;
    if (open && in_disc(w * 0.84f, h * 0.16f, h * 0.07f)) return 0xFFF4D860u;
    if (!open && in_disc(w * 0.82f, h * 0.16f, h * 0.06f) && !in_disc(w * 0.84f, h * 0.15f, h * 0.05f))
      return 0xFFF0F0D0u;
    return mix_colour(p.colour, 0xFFE8E0C8u, y / horizon * 0.6f);
  }
  // The path widens toward the viewer; grass in rows either side.
  const float t = (y - horizon) / (h - horizon);
  const float half = (right_post - left_post - post_w) / 2.0f + t * w * 0.2f,
              mid = (left_post + post_w + right_post) / 2.0f;
  if (open) {  // visitors walking in, a head over a shirt
    constexpr std::uint32_t SHIRTS[] = {0xFFC03030u, 0xFF3060C0u, 0xFFE0C040u, 0xFF8040A0u, 0xFF30A0A0u};
    for (int k = 0; k < 5; ++k) {
      const float fy = horizon + h * (0.08f + 0.06f * float(k)),
                  fx = mid + (float(k % 3) - 1.0f) * w * (0.03f + 0.02f * float(k));
      const float size = h * (0.03f + 0.008f * float(k));
      if (in_disc(fx, fy - size * 1.6f, size * 0.5f)) return 0xFFE8B890u;
      if (x >= fx - size * 0.5f && x < fx + size * 0.5f && y >= fy - size * 1.1f && y < fy + size * 0.6f)
        return SHIRTS[k];
    }
  }
  if (std::abs(x - mid) <= half) return int(y) % 7 == 0 ? 0xFFA89068u : 0xFFB8A078u;
  return mix_colour(int(y) % 4 < 2 ? 0xFF4F8A32u : 0xFF467E2Cu, open ? 0xFF6AA040u : 0xFF1C3A20u,
                    open ? t * 0.3f : 0.5f);
}

// Look::LEAF of at least this size is a leaf; smaller, a ball.
constexpr std::uint32_t LEAF_LEAST = 48;

// A leaf lying from the lower left to the upper right: darker toward its
// edge, a light midrib and side veins, a short stalk.
std::uint32_t leaf_pixel(const Piece& p, std::uint32_t px, std::uint32_t py) {
  constexpr float HALF_LENGTH = 0.44f, HALF_WIDTH = 0.2f, COS = 0.8192f, SIN = 0.5736f;  // 35 degrees
  const float u = (float(px) + 0.5f) / float(p.w) - 0.5f, v = 0.5f - (float(py) + 0.5f) / float(p.h);
  const float a = u * COS + v * SIN, b = v * COS - u * SIN;  // along and across the leaf
  if (a < -HALF_LENGTH && a > -HALF_LENGTH - 0.06f && std::abs(b) < 0.012f) return 0xFF5A6A2Au;  // the stalk
  if (std::abs(a) > HALF_LENGTH) return CLEAR;
  const float half = HALF_WIDTH * (1.0f - (a / HALF_LENGTH) * (a / HALF_LENGTH));
  if (std::abs(b) > half) return CLEAR;
  if (std::abs(b) < 0.012f) return 0xFF9AD07Au;  // the midrib
  const float vein = std::fmod(a - std::abs(b) * 1.3f + 1.0f, 0.11f);
  if (vein < 0.01f && std::abs(b) < half * 0.85f) return 0xFF7ABC5Eu;
  return mix_colour(0xFF4CAA44u, 0xFF2A6E2Au, std::abs(b) / std::max(half, 0.001f));
}

// Whether (x, y) lies in the rim `width` wide along the sides the piece names.
bool on_sides(const Piece& p, std::uint32_t x, std::uint32_t y, std::uint32_t width) {
  return ((p.sides & PANEL_LEFT) && x < width) || ((p.sides & PANEL_RIGHT) && x + width >= p.w) ||
         ((p.sides & PANEL_TOP) && y < width) || ((p.sides & PANEL_BOTTOM) && y + width >= p.h);
}

std::uint32_t base_pixel(const Piece& p, std::uint32_t x, std::uint32_t y) {
  const bool rim1 = x < 1 || y < 1 || x + 1 >= p.w || y + 1 >= p.h;
  const bool rim2 = x < 2 || y < 2 || x + 2 >= p.w || y + 2 >= p.h;
  switch (p.look) {
    case Look::PANEL:
      return (p.sides ? on_sides(p, x, y, 2) : rim2) ? EDGE : PANEL;
    case Look::BUTTON:
      return (p.sides ? on_sides(p, x, y, 1) : rim1) ? (p.state == 3 ? 0xFF606060u : GOLD)
                                                     : shade(p.colour, p.state);
    case Look::FRAME:
      return rim2 ? p.colour : CLEAR;
    case Look::STRIP:
      // Wood, a little darker toward the foot; a light line along the top.
      return y < 2 ? 0xFFB09068u : 0xFF000000u | (0x5A - y / 3) << 16 | (0x46 - y / 3) << 8 | (0x30 - y / 4);
    case Look::DIVIDER:
      return y < 2 ? 0xFFB09068u : 0xFF8A6E48u;
    case Look::LEAF: {
      if (p.w >= LEAF_LEAST && p.h >= LEAF_LEAST) return leaf_pixel(p, x, y);
      const int dx = int(x) - int(p.w / 2), dy = int(y) - int(p.h / 2);
      return dx * dx + dy * dy <= int(p.w * p.w / 4) ? 0xFF3C9A3Cu : CLEAR;  // a ball
    }
    case Look::FILL:
      return p.colour;
    case Look::FRAME_PIECE: {
      // Piece k of a nine-piece frame: the rim only along the frame's outside.
      const int col = p.state % 3, row = p.state / 3;
      const bool rim = (col == 0 && x < 3) || (col == 2 && x + 3 >= p.w) || (row == 0 && y < 3) ||
                       (row == 2 && y + 3 >= p.h);
      return rim ? GOLD : p.colour != 0 ? p.colour : PANEL | 0xFF000000u;
    }
    case Look::SCENE: {
      // Sky over grass, the picture's own colour as the sky's.
      if (y * 3 >= p.h * 2) return 0xFF000000u | (0x3F + y % 7) << 16 | 0x7A << 8 | 0x3A;
      return shade(p.colour, y * 3 < p.h ? 0 : 2);
    }
    case Look::WORDS:
      return CLEAR;
    case Look::ICON:
      return icon_pixel(p, x, y);
    case Look::GATE:
      return gate_pixel(p, x, y);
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

// `under` paints what no piece covers (clear without it).
std::vector<std::uint8_t> atlas(std::uint32_t width, std::uint32_t height, const std::vector<Piece>& pieces,
                                const std::function<std::uint32_t(std::uint32_t, std::uint32_t)>& under = {}) {
  Coverage words(width, height);
  for (const Piece& p : pieces)
    if (p.words && p.words[0])
      draw_words(words, p.words, p.word_pixels, true, static_cast<std::int32_t>(p.x + p.w / 2),
                 static_cast<std::int32_t>(p.y + p.h / 2));
  // The first piece listed over a pixel paints it: each pixel's piece is
  // found once here instead of by a search of the list per pixel.
  std::vector<std::uint32_t> owner(static_cast<std::size_t>(width) * height, 0);
  for (std::size_t i = pieces.size(); i-- > 0;) {
    const Piece& p = pieces[i];
    if (p.x >= width) continue;
    const auto right = static_cast<std::uint32_t>(std::min<std::uint64_t>(std::uint64_t{p.x} + p.w, width));
    const auto bottom = static_cast<std::uint32_t>(std::min<std::uint64_t>(std::uint64_t{p.y} + p.h, height));
    for (std::uint32_t y = p.y; y < bottom; ++y)
      std::fill(owner.begin() + static_cast<std::ptrdiff_t>(std::size_t{y} * width + p.x),
                owner.begin() + static_cast<std::ptrdiff_t>(std::size_t{y} * width + right),
                static_cast<std::uint32_t>(i + 1));
  }
  return tga_picture(width, height, [&](std::uint32_t x, std::uint32_t y) {
    const std::uint32_t piece = owner[std::size_t{y} * width + x];
    if (piece == 0) return under ? under(x, y) : CLEAR;
    const Piece& p = pieces[piece - 1];
    const std::uint32_t ink_colour = p.look == Look::WORDS ? p.colour : WHITE;
    return over(base_pixel(p, x - p.x, y - p.y), ink_colour, words.at(x, y));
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

// Nine frame pieces of `size` at (x + size (k % 3), y + size (k / 3)),
// filled with `colour` (0: the panels' green).
void add_frame_pieces(std::vector<Piece>& pieces, std::uint32_t x, std::uint32_t y, std::uint32_t size,
                      std::uint32_t colour = 0) {
  for (int k = 0; k < 9; ++k)
    pieces.push_back({x + size * static_cast<std::uint32_t>(k % 3), y + size * static_cast<std::uint32_t>(k / 3), size,
                      size, Look::FRAME_PIECE, colour, k, nullptr, 0});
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

// The scene's sky straight down to its grass, blended over a few rows so no
// row of it reads as an edge behind a label.
std::uint32_t soft_horizon(const Piece& sky, std::uint32_t x, std::uint32_t y) {
  constexpr std::uint32_t BLEND_ROWS = 8;
  const std::uint32_t grass_top = (sky.h * 2 + 2) / 3;
  if (y >= grass_top) return base_pixel(sky, x, y);
  if (y + BLEND_ROWS < grass_top) return sky.colour;
  const std::uint32_t grass = base_pixel(sky, x, grass_top), t = BLEND_ROWS - (grass_top - y);
  std::uint32_t out = 0xFF000000u;
  for (int s = 0; s < 24; s += 8)
    out |= (((sky.colour >> s & 255) * (BLEND_ROWS - t) + (grass >> s & 255) * t) / BLEND_ROWS) << s;
  return out;
}

std::vector<std::uint8_t> loading_background(const std::string& stem, std::uint32_t width, std::uint32_t height) {
  struct Scene {
    const char *stem, *title, *subtitle;
    std::uint32_t sky;
    bool under_controls;  // a setup's backdrop: no words, no pale haze and a soft horizon under its labels
  };
  constexpr Scene SCENES[] = {{"QQv", "VANTARRA", "A zoo of your own", 0xFF2A5C9Au, false},
                              {"free", "", "", 0xFF3A6E9Au, true},
                              {"load", "VANTARRA", "Your zoo is on its way", 0xFF1E6E7Au, false},
                              {"exit", "VANTARRA", "Thank you for visiting", 0xFF6A3A6Au, false}};
  const Scene* scene = nullptr;
  for (const Scene& s : SCENES)
    if (stem == s.stem) scene = &s;
  if (!scene) throw KitError("loading_background: the stem is QQv, free, load or exit");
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
    if (scene->under_controls && y < sky.h) return soft_horizon(sky, x, y);
    return over(base, WHITE, words.at(x, y));
  });
}

std::vector<std::uint8_t> zoo_open_atlas() {
  std::vector<Piece> pieces = {
      {0, 0, 322, 244, Look::GATE, 0xFF3A7AC0u, 0, nullptr, 0},     // the zoo opens
      {330, 0, 322, 244, Look::GATE, 0xFF8A5A7Au, 1, nullptr, 0}};  // the zoo closes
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
  // The picture buttons, three to a row of 36 from y 40, in their four states.
  struct BarButton {
    std::uint32_t colour;
    const char* words;
    std::uint32_t pixels;
  };
  constexpr BarButton BUTTONS[] = {
      {0xFF3A70B0u, "ADD", 11},    {0xFFB07030u, "UNDO", 11},  {0xFFB03A30u, "CLOSE", 9},
      {0xFF2F8A3Au, "OPEN", 11},   {0xFF3A6A8Au, "INFO", 11},  {0xFF6A3A8Au, "HIM", 11},
      {0xFF8A3A6Au, "HER", 11},    {0xFF8A6A2Au, "STAFF", 9},  {0xFF4A7A3Au, "ANIM", 11},
      {0xFF3A8A8Au, "VISIT", 9},   {0xFF7A5A3Au, "LAND", 11},  {0xFF8A6A2Au, "HIRE", 11},
      {0xFF4A7A3Au, "ADOPT", 9},   {0xFF5A8A3Au, "TOYS", 11},  {0xFF606060u, "MENU", 11}};
  // UNDO and MENU stand 36 pixels apart at 800 x 600, MENU 38 from the
  // screen's edge: both are 36 wide, the others 40.
  for (std::uint32_t k = 0; k < 15; ++k)
    add_states(pieces, 160 * (k % 3), 40 + 36 * (k / 3), k == 1 || k == 14 ? 36 : 40, 36, 40, 0, 4,
               BUTTONS[k].colour, BUTTONS[k].words, BUTTONS[k].pixels);
  // Play and stop (up, over, disabled), the speed lights on and off.
  const int PLAY_STATES[] = {0, 2, 3};
  for (std::uint32_t s = 0; s < 3; ++s) {
    pieces.push_back({30 * s, 220, 28, 18, Look::BUTTON, 0xFF2F8A3Au, PLAY_STATES[s], "PLAY", 7});
    pieces.push_back({90 + 30 * s, 220, 28, 18, Look::BUTTON, 0xFFB03A30u, PLAY_STATES[s], "STOP", 7});
  }
  pieces.push_back({180, 220, 10, 16, Look::BUTTON, 0xFF40E040u, 0, nullptr, 0});
  pieces.push_back({192, 220, 10, 16, Look::BUTTON, 0xFF304830u, 0, nullptr, 0});
  // The nine-piece frames: the date's (light, for black words) and the
  // message button's up, over and down.
  constexpr std::uint32_t FRAME_INSIDE[] = {0xFFE8DCB0u, 0xFF1E3A2Cu, 0xFF2C5040u, 0xFF12261Cu};
  for (std::uint32_t f = 0; f < 4; ++f)
    for (int k = 0; k < 9; ++k)
      pieces.push_back({210 + 30 * f + 8 * static_cast<std::uint32_t>(k % 3), 220 + 8 * static_cast<std::uint32_t>(k / 3),
                        8, 8, Look::FRAME_PIECE, FRAME_INSIDE[f], k, nullptr, 0});
  return atlas(512, 256, pieces);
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

namespace {

// The pages' pictures (y 440 to 471): the value bar's frame PowerBg0-8 (6 x 6
// from (0,440)), the span of a range bar "OPower" (20,440) 69 x 11, the
// research mark "DoRese" (92,440) 24 x 24, and the preference words' pictures
// (weights, relief, privacy, space, group size), 60 x 14 at
// (120 + 62 (k % 8), 440 + 16 (k / 8)) in the order of animalin.csv.
void add_page_pieces(std::vector<Piece>& pieces) {
  for (int k = 0; k < 9; ++k)
    pieces.push_back({6 * static_cast<std::uint32_t>(k % 3), 440 + 6 * static_cast<std::uint32_t>(k / 3), 6, 6,
                      Look::FRAME_PIECE, 0xFF1A3024u, k, nullptr, 0});
  pieces.push_back({20, 440, 69, 11, Look::FILL, 0xFFE07828u, 0, nullptr, 0});
  pieces.push_back({92, 440, 24, 24, Look::BUTTON, 0xFFC03020u, 0, "R", 9});
  struct Word {
    std::uint32_t colour;
    const char* words;
  };
  constexpr Word WORDS[15] = {{0xFF3A8A3Au, "MILD"},   {0xFFB08A20u, "MEDIUM"}, {0xFFB03A30u, "SERIOUS"},
                              {0xFF6A8A3Au, "FLAT"},   {0xFF7A6A3Au, "HILLS"},  {0xFF707070u, "PEAKS"},
                              {0xFF3A8A3Au, "OPEN"},   {0xFFB08A20u, "SHY"},    {0xFFB03A30u, "HIDDEN"},
                              {0xFF3A6A8Au, "SMALL"},  {0xFF3A6A8Au, "MEDIUM"}, {0xFF3A6A8Au, "LARGE"},
                              {0xFF6A3A8Au, "ALONE"},  {0xFF6A3A8Au, "GROUP"},  {0xFF6A3A8Au, "HERD"}};
  for (std::uint32_t k = 0; k < 15; ++k)
    pieces.push_back({120 + 62 * (k % 8), 440 + 16 * (k / 8), 60, 14, Look::BUTTON, WORDS[k].colour, 0,
                      WORDS[k].words, 8});
}

// The animal panel's pictures below the shared ones (y 512 on): its buttons
// in four states, the list and theatre rows, the row marks, the OK and
// cancel buttons, six nine-piece frames, the preview's backdrop, the
// background pieces and the icons of the animals' models and of the items
// that hold animals. The layout ANIMALIN cuts them by the same rectangles.
void add_animal_panel_pieces(std::vector<Piece>& pieces) {
  const Piece PANEL_PIECES[] = {
    {0, 512, 30, 30, Look::BUTTON, 0xFF3A6A8Au, 0, "LIST", 7},  // listU
    {31, 512, 30, 30, Look::BUTTON, 0xFF3A6A8Au, 1, "LIST", 7},  // listD
    {62, 512, 30, 30, Look::BUTTON, 0xFF3A6A8Au, 2, "LIST", 7},  // listO
    {93, 512, 30, 30, Look::BUTTON, 0xFF3A6A8Au, 3, "LIST", 7},  // listDi
    {124, 512, 16, 16, Look::BUTTON, 0xFF3A6A8Au, 0, "<", 7},  // lastU
    {155, 512, 16, 16, Look::BUTTON, 0xFF3A6A8Au, 1, "<", 7},  // lastD
    {186, 512, 16, 16, Look::BUTTON, 0xFF3A6A8Au, 2, "<", 7},  // lastO
    {217, 512, 16, 16, Look::BUTTON, 0xFF3A6A8Au, 3, "<", 7},  // lastDi
    {248, 512, 16, 16, Look::BUTTON, 0xFF3A6A8Au, 0, ">", 7},  // NextU
    {279, 512, 16, 16, Look::BUTTON, 0xFF3A6A8Au, 1, ">", 7},  // NextD
    {310, 512, 16, 16, Look::BUTTON, 0xFF3A6A8Au, 2, ">", 7},  // NextO
    {341, 512, 16, 16, Look::BUTTON, 0xFF3A6A8Au, 3, ">", 7},  // NextDi
    {372, 512, 30, 30, Look::BUTTON, 0xFF3A6A8Au, 0, "?", 7},  // consulU
    {403, 512, 30, 30, Look::BUTTON, 0xFF3A6A8Au, 1, "?", 7},  // consulD
    {434, 512, 30, 30, Look::BUTTON, 0xFF3A6A8Au, 2, "?", 7},  // consulO
    {465, 512, 30, 30, Look::BUTTON, 0xFF3A6A8Au, 3, "?", 7},  // consulDi
    {496, 512, 30, 30, Look::BUTTON, 0xFF3A6A8Au, 0, "MAP", 7},  // sciU
    {527, 512, 30, 30, Look::BUTTON, 0xFF3A6A8Au, 1, "MAP", 7},  // sciD
    {558, 512, 30, 30, Look::BUTTON, 0xFF3A6A8Au, 2, "MAP", 7},  // sciO
    {589, 512, 30, 30, Look::BUTTON, 0xFF3A6A8Au, 3, "MAP", 7},  // sciDi
    {620, 512, 30, 30, Look::BUTTON, 0xFF3A6A8Au, 0, "SHOW", 7},  // TheatrU
    {651, 512, 30, 30, Look::BUTTON, 0xFF3A6A8Au, 1, "SHOW", 7},  // TheatrD
    {682, 512, 30, 30, Look::BUTTON, 0xFF3A6A8Au, 2, "SHOW", 7},  // TheatrO
    {713, 512, 30, 30, Look::BUTTON, 0xFF3A6A8Au, 3, "SHOW", 7},  // TheatrDi
    {744, 512, 30, 30, Look::BUTTON, 0xFF3A6A8Au, 0, "PRO", 7},  // ProfilU
    {775, 512, 30, 30, Look::BUTTON, 0xFF3A6A8Au, 1, "PRO", 7},  // ProfilD
    {806, 512, 30, 30, Look::BUTTON, 0xFF3A6A8Au, 2, "PRO", 7},  // ProfilO
    {837, 512, 30, 30, Look::BUTTON, 0xFF3A6A8Au, 3, "PRO", 7},  // ProfilDi
    {868, 512, 30, 30, Look::BUTTON, 0xFF3A6A8Au, 0, "DEL", 7},  // RemoveU
    {899, 512, 30, 30, Look::BUTTON, 0xFF3A6A8Au, 1, "DEL", 7},  // RemoveD
    {930, 512, 30, 30, Look::BUTTON, 0xFF3A6A8Au, 2, "DEL", 7},  // RemoveO
    {961, 512, 30, 30, Look::BUTTON, 0xFF3A6A8Au, 3, "DEL", 7},  // RemoveDi
    {0, 544, 30, 30, Look::BUTTON, 0xFF3A6A8Au, 0, "1ST", 7},  // firstU
    {31, 544, 30, 30, Look::BUTTON, 0xFF3A6A8Au, 1, "1ST", 7},  // firstD
    {62, 544, 30, 30, Look::BUTTON, 0xFF3A6A8Au, 2, "1ST", 7},  // firstO
    {93, 544, 30, 30, Look::BUTTON, 0xFF3A6A8Au, 3, "1ST", 7},  // firstDi
    {124, 544, 30, 30, Look::BUTTON, 0xFF3A6A8Au, 0, "3RD", 7},  // thirdU
    {155, 544, 30, 30, Look::BUTTON, 0xFF3A6A8Au, 1, "3RD", 7},  // thirdD
    {186, 544, 30, 30, Look::BUTTON, 0xFF3A6A8Au, 2, "3RD", 7},  // thirdO
    {217, 544, 30, 30, Look::BUTTON, 0xFF3A6A8Au, 3, "3RD", 7},  // thirdDi
    {248, 544, 30, 30, Look::BUTTON, 0xFF3A6A8Au, 0, "NAME", 7},  // RenameU
    {279, 544, 30, 30, Look::BUTTON, 0xFF3A6A8Au, 1, "NAME", 7},  // RenameD
    {310, 544, 30, 30, Look::BUTTON, 0xFF3A6A8Au, 2, "NAME", 7},  // RenameO
    {341, 544, 30, 30, Look::BUTTON, 0xFF3A6A8Au, 3, "NAME", 7},  // RenameDi
    {372, 544, 30, 30, Look::BUTTON, 0xFF3A6A8Au, 0, "PROP", 7},  // propU
    {403, 544, 30, 30, Look::BUTTON, 0xFF3A6A8Au, 1, "PROP", 7},  // propD
    {434, 544, 30, 30, Look::BUTTON, 0xFF3A6A8Au, 2, "PROP", 7},  // propO
    {465, 544, 30, 30, Look::BUTTON, 0xFF3A6A8Au, 3, "PROP", 7},  // propDi
    {496, 544, 30, 30, Look::BUTTON, 0xFF3A6A8Au, 0, "ATTR", 7},  // attrU
    {527, 544, 30, 30, Look::BUTTON, 0xFF3A6A8Au, 1, "ATTR", 7},  // attrD
    {558, 544, 30, 30, Look::BUTTON, 0xFF3A6A8Au, 2, "ATTR", 7},  // attrO
    {589, 544, 30, 30, Look::BUTTON, 0xFF3A6A8Au, 3, "ATTR", 7},  // attrDi
    {620, 544, 30, 30, Look::BUTTON, 0xFF3A6A8Au, 0, "LIKE", 7},  // prefU
    {651, 544, 30, 30, Look::BUTTON, 0xFF3A6A8Au, 1, "LIKE", 7},  // prefD
    {682, 544, 30, 30, Look::BUTTON, 0xFF3A6A8Au, 2, "LIKE", 7},  // prefO
    {713, 544, 30, 30, Look::BUTTON, 0xFF3A6A8Au, 3, "LIKE", 7},  // prefDi
    {744, 544, 16, 16, Look::BUTTON, 0xFF3A6A8Au, 0, "+", 7},  // MaxU
    {775, 544, 16, 16, Look::BUTTON, 0xFF3A6A8Au, 1, "+", 7},  // MaxD
    {806, 544, 16, 16, Look::BUTTON, 0xFF3A6A8Au, 2, "+", 7},  // MaxO
    {837, 544, 16, 16, Look::BUTTON, 0xFF3A6A8Au, 3, "+", 7},  // MaxDi
    {0, 580, 168, 36, Look::FILL, 0xFF22402Eu, 0, nullptr, 0},  // alistDa
    {170, 580, 168, 36, Look::FILL, 0xFF2E5A3Eu, 0, nullptr, 0},  // alistLi
    {340, 580, 168, 36, Look::FILL, 0xFF6A8A3Au, 0, nullptr, 0},  // alistD
    {510, 580, 168, 36, Look::FILL, 0xFF3E7450u, 0, nullptr, 0},  // alistO
    {0, 620, 168, 19, Look::FILL, 0xFF22402Eu, 0, nullptr, 0},  // theat
    {170, 620, 168, 19, Look::FILL, 0xFF2E5A3Eu, 0, nullptr, 0},  // theatL
    {340, 620, 168, 19, Look::FILL, 0xFF6A8A3Au, 0, nullptr, 0},  // theatD
    {510, 620, 168, 19, Look::FILL, 0xFF3E7450u, 0, nullptr, 0},  // theatO
    {680, 580, 10, 10, Look::BUTTON, 0xFF3050C0u, 0, "M", 7},  // MaleS
    {692, 580, 10, 10, Look::BUTTON, 0xFFC04070u, 0, "F", 7},  // FemaleS
    {704, 580, 14, 10, Look::BUTTON, 0xFFE0B040u, 0, nullptr, 0},  // AHappy
    {720, 580, 37, 9, Look::FILL, 0xFF1A3024u, 0, nullptr, 0},  // PowerBgS
    {760, 580, 35, 7, Look::FILL, 0xFF40C040u, 0, nullptr, 0},  // PowerS
    {680, 600, 26, 26, Look::BUTTON, 0xFF2F6B3Au, 0, "OK", 7},  // ThOkU
    {800, 600, 26, 26, Look::BUTTON, 0xFF803020u, 0, "X", 7},  // ThNoU
    {707, 600, 26, 26, Look::BUTTON, 0xFF2F6B3Au, 1, "OK", 7},  // ThOkD
    {827, 600, 26, 26, Look::BUTTON, 0xFF803020u, 1, "X", 7},  // ThNoD
    {734, 600, 26, 26, Look::BUTTON, 0xFF2F6B3Au, 2, "OK", 7},  // ThOkO
    {854, 600, 26, 26, Look::BUTTON, 0xFF803020u, 2, "X", 7},  // ThNoO
    {761, 600, 26, 26, Look::BUTTON, 0xFF2F6B3Au, 3, "OK", 7},  // ThOkDi
    {881, 600, 26, 26, Look::BUTTON, 0xFF803020u, 3, "X", 7},  // ThNoDi
    {0, 660, 6, 6, Look::FRAME_PIECE, GOLD, 0, nullptr, 0},  // NameBar0
    {6, 660, 6, 6, Look::FRAME_PIECE, GOLD, 1, nullptr, 0},  // NameBar1
    {12, 660, 6, 6, Look::FRAME_PIECE, GOLD, 2, nullptr, 0},  // NameBar2
    {0, 666, 6, 6, Look::FRAME_PIECE, GOLD, 3, nullptr, 0},  // NameBar3
    {6, 666, 6, 6, Look::FRAME_PIECE, GOLD, 4, nullptr, 0},  // NameBar4
    {12, 666, 6, 6, Look::FRAME_PIECE, GOLD, 5, nullptr, 0},  // NameBar5
    {0, 672, 6, 6, Look::FRAME_PIECE, GOLD, 6, nullptr, 0},  // NameBar6
    {6, 672, 6, 6, Look::FRAME_PIECE, GOLD, 7, nullptr, 0},  // NameBar7
    {12, 672, 6, 6, Look::FRAME_PIECE, GOLD, 8, nullptr, 0},  // NameBar8
    {20, 660, 6, 6, Look::FRAME_PIECE, GOLD, 0, nullptr, 0},  // TextBg0
    {26, 660, 6, 6, Look::FRAME_PIECE, GOLD, 1, nullptr, 0},  // TextBg1
    {32, 660, 6, 6, Look::FRAME_PIECE, GOLD, 2, nullptr, 0},  // TextBg2
    {20, 666, 6, 6, Look::FRAME_PIECE, GOLD, 3, nullptr, 0},  // TextBg3
    {26, 666, 6, 6, Look::FRAME_PIECE, GOLD, 4, nullptr, 0},  // TextBg4
    {32, 666, 6, 6, Look::FRAME_PIECE, GOLD, 5, nullptr, 0},  // TextBg5
    {20, 672, 6, 6, Look::FRAME_PIECE, GOLD, 6, nullptr, 0},  // TextBg6
    {26, 672, 6, 6, Look::FRAME_PIECE, GOLD, 7, nullptr, 0},  // TextBg7
    {32, 672, 6, 6, Look::FRAME_PIECE, GOLD, 8, nullptr, 0},  // TextBg8
    // The preview's and the properties' ground and the title plate are dark: the panels write yellow on them.
    {40, 660, 6, 6, Look::FRAME_PIECE, 0, 0, nullptr, 0},  // PreBg0
    {46, 660, 6, 6, Look::FRAME_PIECE, 0, 1, nullptr, 0},  // PreBg1
    {52, 660, 6, 6, Look::FRAME_PIECE, 0, 2, nullptr, 0},  // PreBg2
    {40, 666, 6, 6, Look::FRAME_PIECE, 0, 3, nullptr, 0},  // PreBg3
    {46, 666, 6, 6, Look::FRAME_PIECE, 0, 4, nullptr, 0},  // PreBg4
    {52, 666, 6, 6, Look::FRAME_PIECE, 0, 5, nullptr, 0},  // PreBg5
    {40, 672, 6, 6, Look::FRAME_PIECE, 0, 6, nullptr, 0},  // PreBg6
    {46, 672, 6, 6, Look::FRAME_PIECE, 0, 7, nullptr, 0},  // PreBg7
    {52, 672, 6, 6, Look::FRAME_PIECE, 0, 8, nullptr, 0},  // PreBg8
    {60, 660, 6, 6, Look::FRAME_PIECE, GOLD, 0, nullptr, 0},  // InBg0
    {66, 660, 6, 6, Look::FRAME_PIECE, GOLD, 1, nullptr, 0},  // InBg1
    {72, 660, 6, 6, Look::FRAME_PIECE, GOLD, 2, nullptr, 0},  // InBg2
    {60, 666, 6, 6, Look::FRAME_PIECE, GOLD, 3, nullptr, 0},  // InBg3
    {66, 666, 6, 6, Look::FRAME_PIECE, GOLD, 4, nullptr, 0},  // InBg4
    {72, 666, 6, 6, Look::FRAME_PIECE, GOLD, 5, nullptr, 0},  // InBg5
    {60, 672, 6, 6, Look::FRAME_PIECE, GOLD, 6, nullptr, 0},  // InBg6
    {66, 672, 6, 6, Look::FRAME_PIECE, GOLD, 7, nullptr, 0},  // InBg7
    {72, 672, 6, 6, Look::FRAME_PIECE, GOLD, 8, nullptr, 0},  // InBg8
    {80, 660, 6, 6, Look::FRAME_PIECE, 0, 0, nullptr, 0},  // AdTitle0
    {86, 660, 6, 6, Look::FRAME_PIECE, 0, 1, nullptr, 0},  // AdTitle1
    {92, 660, 6, 6, Look::FRAME_PIECE, 0, 2, nullptr, 0},  // AdTitle2
    {80, 666, 6, 6, Look::FRAME_PIECE, 0, 3, nullptr, 0},  // AdTitle3
    {86, 666, 6, 6, Look::FRAME_PIECE, 0, 4, nullptr, 0},  // AdTitle4
    {92, 666, 6, 6, Look::FRAME_PIECE, 0, 5, nullptr, 0},  // AdTitle5
    {80, 672, 6, 6, Look::FRAME_PIECE, 0, 6, nullptr, 0},  // AdTitle6
    {86, 672, 6, 6, Look::FRAME_PIECE, 0, 7, nullptr, 0},  // AdTitle7
    {92, 672, 6, 6, Look::FRAME_PIECE, 0, 8, nullptr, 0},  // AdTitle8
    {100, 660, 6, 6, Look::FRAME_PIECE, GOLD, 0, nullptr, 0},  // theater0
    {106, 660, 6, 6, Look::FRAME_PIECE, GOLD, 1, nullptr, 0},  // theater1
    {112, 660, 6, 6, Look::FRAME_PIECE, GOLD, 2, nullptr, 0},  // theater2
    {100, 666, 6, 6, Look::FRAME_PIECE, GOLD, 3, nullptr, 0},  // theater3
    {106, 666, 6, 6, Look::FRAME_PIECE, GOLD, 4, nullptr, 0},  // theater4
    {112, 666, 6, 6, Look::FRAME_PIECE, GOLD, 5, nullptr, 0},  // theater5
    {100, 672, 6, 6, Look::FRAME_PIECE, GOLD, 6, nullptr, 0},  // theater6
    {106, 672, 6, 6, Look::FRAME_PIECE, GOLD, 7, nullptr, 0},  // theater7
    {112, 672, 6, 6, Look::FRAME_PIECE, GOLD, 8, nullptr, 0},  // theater8
    {0, 700, 158, 100, Look::SCENE, 0xFF7AA8D8u, 0, nullptr, 0},  // ABg
    {160, 700, 168, 14, Look::DIVIDER, 0, 0, nullptr, 0},  // PreTitle
    {0, 800, 280, 117, Look::PANEL, 0, 0, nullptr, 0},  // bg02N
    {280, 800, 280, 128, Look::PANEL, 0, 0, nullptr, 0},  // bg03N
    {560, 800, 280, 34, Look::PANEL, 0, 0, nullptr, 0},  // bg04N
    {560, 840, 280, 139, Look::PANEL, 0, 0, nullptr, 0},  // bg02b
    {840, 800, 180, 200, Look::LEAF, 0, 0, nullptr, 0},  // leafbg
    {330, 700, 24, 24, Look::BUTTON, 0xFF5A7A4Au, 0, "BOX", 7},  // containP
    {355, 700, 24, 24, Look::BUTTON, 0xFF5A7A4Au, 0, "SHOW", 7},  // theaterP
    {380, 700, 24, 24, Look::BUTTON, 0xFF5A7A4Au, 0, "TREE", 7},  // treeS
    {405, 700, 24, 24, Look::BUTTON, 0xFF5A7A4Au, 0, "ICE", 7},  // IceCave
    {430, 700, 24, 24, Look::BUTTON, 0xFF5A7A4Au, 0, "ROCK", 7},  // RockCave
    {455, 700, 24, 24, Look::BUTTON, 0xFF5A7A4Au, 0, "HUT", 7},  // ConcretS
    {480, 700, 24, 24, Look::BUTTON, 0xFF5A7A4Au, 0, "WOOD", 7},  // WoodS
    {505, 700, 24, 24, Look::BUTTON, 0xFF5A7A4Au, 0, "CURE", 7},  // CureTent
    {530, 700, 24, 24, Look::BUTTON, 0xFF5A7A4Au, 0, "?", 7},  // _
    {555, 700, 24, 24, Look::BUTTON, 0xFF5A7A4Au, 0, "ANT", 7},  // _anteate
    {580, 700, 24, 24, Look::BUTTON, 0xFF5A7A4Au, 0, "BEA", 7},  // _bear_gr
    {605, 700, 24, 24, Look::BUTTON, 0xFF5A7A4Au, 0, "BEA", 7},  // _bear_bl
    {630, 700, 24, 24, Look::BUTTON, 0xFF5A7A4Au, 0, "BEA", 7},  // _bear_po
    {655, 700, 24, 24, Look::BUTTON, 0xFF5A7A4Au, 0, "CRO", 7},  // _croco_n
    {680, 700, 24, 24, Look::BUTTON, 0xFF5A7A4Au, 0, "CHE", 7},  // _cheetah
    {705, 700, 24, 24, Look::BUTTON, 0xFF5A7A4Au, 0, "CRO", 7},  // _croco_s
    {730, 700, 24, 24, Look::BUTTON, 0xFF5A7A4Au, 0, "TOR", 7},  // _tortois
    {755, 700, 24, 24, Look::BUTTON, 0xFF5A7A4Au, 0, "DEE", 7},  // _deer_si
    {780, 700, 24, 24, Look::BUTTON, 0xFF5A7A4Au, 0, "DEE", 7},  // _deer_rM
    {805, 700, 24, 24, Look::BUTTON, 0xFF5A7A4Au, 0, "DEE", 7},  // _deer_rF
    {830, 700, 24, 24, Look::BUTTON, 0xFF5A7A4Au, 0, "DEE", 7},  // _deer_wt
    {855, 700, 24, 24, Look::BUTTON, 0xFF5A7A4Au, 0, "ELE", 7},  // _elephan
    {880, 700, 24, 24, Look::BUTTON, 0xFF5A7A4Au, 0, "GIR", 7},  // _giraffe
    {905, 700, 24, 24, Look::BUTTON, 0xFF5A7A4Au, 0, "GOR", 7},  // _gorilla
    {930, 700, 24, 24, Look::BUTTON, 0xFF5A7A4Au, 0, "HIP", 7},  // _hippo
    {955, 700, 24, 24, Look::BUTTON, 0xFF5A7A4Au, 0, "HIP", 7},  // _hippo_b
    {980, 700, 24, 24, Look::BUTTON, 0xFF5A7A4Au, 0, "JAG", 7},  // _jaguar
    {330, 725, 24, 24, Look::BUTTON, 0xFF5A7A4Au, 0, "JAG", 7},  // _jaguar_
    {355, 725, 24, 24, Look::BUTTON, 0xFF5A7A4Au, 0, "KAN", 7},  // _kangaro
    {380, 725, 24, 24, Look::BUTTON, 0xFF5A7A4Au, 0, "KOA", 7},  // _koala
    {405, 725, 24, 24, Look::BUTTON, 0xFF5A7A4Au, 0, "KOA", 7},  // _koala_b
    {430, 725, 24, 24, Look::BUTTON, 0xFF5A7A4Au, 0, "PAN", 7},  // _panther
    {455, 725, 24, 24, Look::BUTTON, 0xFF5A7A4Au, 0, "LEO", 7},  // _leopard
    {480, 725, 24, 24, Look::BUTTON, 0xFF5A7A4Au, 0, "LIO", 7},  // _lion_af
    {505, 725, 24, 24, Look::BUTTON, 0xFF5A7A4Au, 0, "KOM", 7},  // _komodo
    {530, 725, 24, 24, Look::BUTTON, 0xFF5A7A4Au, 0, "KOM", 7},  // _komodo_
    {555, 725, 24, 24, Look::BUTTON, 0xFF5A7A4Au, 0, "MAN", 7},  // _mandril
    {580, 725, 24, 24, Look::BUTTON, 0xFF5A7A4Au, 0, "OST", 7},  // _ostrich
    {605, 725, 24, 24, Look::BUTTON, 0xFF5A7A4Au, 0, "PUM", 7},  // _puma
    {630, 725, 24, 24, Look::BUTTON, 0xFF5A7A4Au, 0, "PUM", 7},  // _puma_ba
    {655, 725, 24, 24, Look::BUTTON, 0xFF5A7A4Au, 0, "PEN", 7},  // _penguin
    {680, 725, 24, 24, Look::BUTTON, 0xFF5A7A4Au, 0, "RHI", 7},  // _rhino
    {705, 725, 24, 24, Look::BUTTON, 0xFF5A7A4Au, 0, "RHI", 7},  // _rhino_b
    {730, 725, 24, 24, Look::BUTTON, 0xFF5A7A4Au, 0, "RHI", 7},  // _rhino_w
    {755, 725, 24, 24, Look::BUTTON, 0xFF5A7A4Au, 0, "TIG", 7},  // _tiger
    {780, 725, 24, 24, Look::BUTTON, 0xFF5A7A4Au, 0, "TIG", 7},  // _tiger_b
    {805, 725, 24, 24, Look::BUTTON, 0xFF5A7A4Au, 0, "ZEB", 7},  // _zebra
    {830, 725, 24, 24, Look::BUTTON, 0xFF5A7A4Au, 0, "ZEB", 7},  // _zebra_b
    {855, 725, 24, 24, Look::BUTTON, 0xFF5A7A4Au, 0, "ZEB", 7},  // _zebra_g
    {880, 725, 24, 24, Look::BUTTON, 0xFF5A7A4Au, 0, "ZEB", 7},  // _zebra_m
    {905, 725, 24, 24, Look::BUTTON, 0xFF5A7A4Au, 0, "PAN", 7},  // _panda
    {930, 725, 24, 24, Look::BUTTON, 0xFF5A7A4Au, 0, "PAN", 7},  // _panda_b
    {955, 725, 24, 24, Look::BUTTON, 0xFF5A7A4Au, 0, "TIG", 7},  // _tiger_s
    {980, 725, 24, 24, Look::BUTTON, 0xFF5A7A4Au, 0, "LIO", 7},  // _lion_as
    {330, 750, 24, 24, Look::BUTTON, 0xFF5A7A4Au, 0, "CAM", 7},  // _camel_d
    {355, 750, 24, 24, Look::BUTTON, 0xFF5A7A4Au, 0, "CAM", 7},  // _camel_b
    {380, 750, 24, 24, Look::BUTTON, 0xFF5A7A4Au, 0, "EMP", 7},  // _Emperor
  };
  pieces.insert(pieces.end(), std::begin(PANEL_PIECES), std::end(PANEL_PIECES));
  add_page_pieces(pieces);
}

}  // namespace

std::vector<std::uint8_t> animal_info_atlas() {
  std::vector<Piece> pieces = {{0, 0, 280, 255, Look::PANEL, 0, 0, nullptr, 0},
                               {280, 0, 280, 117, Look::PANEL, 0, 0, nullptr, 0},
                               {560, 0, 280, 139, Look::PANEL, 0, 0, nullptr, 0},
                               {0, 256, 280, 162, Look::PANEL, 0, 0, nullptr, 0},
                               {280, 256, 64, 64, Look::LEAF, 0, 0, nullptr, 0},
                               // GFrame: a gold rim over the animal preview, open in the middle.
                               {840, 0, 157, 100, Look::FRAME, GOLD, 0, nullptr, 0}};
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
  add_animal_panel_pieces(pieces);
  return atlas(1024, 1024, pieces);
}

AtlasPiece free_game_choice_piece(bool large, bool wall, std::uint32_t k) {
  if (wall) return large ? AtlasPiece{660 + 53 * k, 248, 52, 46} : AtlasPiece{660 + 53 * k, 248, 48, 44};
  return large ? AtlasPiece{440 + 55 * k, 248, 54, 50} : AtlasPiece{440 + 55 * k, 248, 52, 48};
}

std::vector<std::uint8_t> free_game_atlas(bool large,
                                          const std::function<std::uint32_t(std::uint32_t, std::uint32_t)>& under) {
  struct Size {
    std::uint32_t w, h;
  };
  const Size sky = large ? Size{430, 322} : Size{288, 216}, choice = large ? Size{72, 64} : Size{56, 50};
  const Size slot = large ? Size{63, 53} : Size{49, 39}, tab = large ? Size{110, 24} : Size{100, 22};
  constexpr std::uint32_t SKY = 0xFF8CB8E0u, YELLOW_RIM = 0xFFFFD040u;
  std::vector<Piece> pieces = {
      {0, 0, sky.w, sky.h, Look::FILL, SKY, 0, nullptr, 0},                   // sky
      {440, 0, 256, 32, Look::WORDS, GOLD, 0, "FREE GAME", 22},               // Title
      {700, 0, 16, 16, Look::LEAF, 0, 0, nullptr, 0},                         // EleLeft
      {720, 0, 16, 16, Look::LEAF, 0, 0, nullptr, 0},                         // EleRight
      {740, 0, 4, 4, Look::FILL, GOLD, 0, nullptr, 0},                        // Headl01
      {748, 0, 8, 4, Look::FILL, GOLD, 0, nullptr, 0},                        // Headl02
      {760, 0, 16, 3, Look::DIVIDER, 0, 0, nullptr, 0},                       // Wline
      {780, 0, 17, 17, Look::LEAF, 0, 0, nullptr, 0},                         // Ball
      {830, 0, slot.w, slot.h, Look::FILL, 0xC0202020u, 0, "LOCKED", 8},      // lock
      {440, 60, 172, 14, Look::FILL, 0xFF1C3020u, 0, nullptr, 0},             // Volume01
      {440, 76, 170, 14, Look::FILL, 0xFFA2CC2Du, 0, nullptr, 0},             // Volume02
      {880, 248, choice.w, choice.h, Look::FRAME, YELLOW_RIM, 0, nullptr, 0},  // LY
      {440, 432, slot.w, slot.h, Look::FRAME, YELLOW_RIM, 0, nullptr, 0},      // SY
  };
  for (int k = 0; k < 9; ++k)  // HSBar0-8
    pieces.push_back({800 + 6 * std::uint32_t(k % 3), 6 * std::uint32_t(k / 3), 6, 6, Look::FRAME_PIECE, 0, k, nullptr, 0});
  add_states(pieces, 620, 60, 47, 33, 48, 0, 4, 0xFF8A3A2Au, "BACK", 10);  // Pre_
  add_states(pieces, 620, 94, 47, 33, 48, 0, 4, 0xFF2F6B3Au, "GO", 12);    // NT_
  // The tabs are plain: the screen writes their names (T_FREEG 12 and 21) on them.
  add_states(pieces, 440, 130, tab.w, tab.h, 111, 0, 4, 0xFF3A6A8Au, nullptr, 0);  // Tnorm
  add_states(pieces, 440, 156, tab.w, tab.h, 111, 0, 4, 0xFF8A6A2Au, nullptr, 0);  // Tspec
  for (std::uint32_t k = 0; k < 8; ++k)  // L0-L7
    pieces.push_back({440 + 73 * k, 182, choice.w, choice.h, Look::FRAME, GOLD, 0, nullptr, 0});
  static const char* const ENTRANCES[] = {"STONE", "TIMBER", "BRICK", "SAFARI"};
  static const char* const WALLS[] = {"STONE", "TIMBER", "BRICK", "PLASTER"};
  constexpr std::uint32_t LOOKS[] = {0xFF9A9A90u, 0xFF8A6A3Au, 0xFFA04A30u, 0xFFD8C89Au};
  for (std::uint32_t k = 0; k < 4; ++k) {  // Ent1-4, wall1-4
    const AtlasPiece e = free_game_choice_piece(large, false, k), w = free_game_choice_piece(large, true, k);
    pieces.push_back({e.x, e.y, e.w, e.h, Look::SCENE, LOOKS[k], 0, ENTRANCES[k], 8});
    pieces.push_back({w.x, w.y, w.w, w.h, Look::SCENE, LOOKS[k], 0, WALLS[k], 7});
  }
  for (std::uint32_t k = 0; k < 9; ++k)  // R0-R8
    pieces.push_back({440 + 64 * k, 320, slot.w, slot.h, Look::FRAME, EDGE, 0, nullptr, 0});
  return atlas(1024, 512, pieces, under);
}


// The system menu's and the two save screens' pieces, in their layouts' order
// (data/sets/interfac/opmenu.csv, saveload.csv, slexhibi.csv). The picture
// frame "Pframe" is hollow: its middle piece is clear over the thumbnail.
std::vector<std::uint8_t> system_menu_atlas() {
  const std::vector<Piece> pieces = {
      {0, 0, 217, 112, Look::PANEL, 0, 0, nullptr, 0},  // GMbg0
      {0, 112, 217, 31, Look::FILL, PANEL, 0, nullptr, 0},  // GMbg1
      {0, 143, 217, 196, Look::PANEL, 0, 0, nullptr, 0},  // GMbg2
      {224, 0, 8, 30, Look::BUTTON, 0xFF2F6B3Au, 0, nullptr, 0, PANEL_ROW | PANEL_LEFT},  // GMbar0U
      {232, 0, 16, 30, Look::BUTTON, 0xFF2F6B3Au, 0, nullptr, 0, PANEL_ROW},  // GMbar1U
      {248, 0, 10, 30, Look::BUTTON, 0xFF2F6B3Au, 0, nullptr, 0, PANEL_ROW | PANEL_RIGHT},  // GMbar2U
      {224, 30, 8, 30, Look::BUTTON, 0xFF2F6B3Au, 1, nullptr, 0, PANEL_ROW | PANEL_LEFT},  // GMbar0D
      {232, 30, 16, 30, Look::BUTTON, 0xFF2F6B3Au, 1, nullptr, 0, PANEL_ROW},  // GMbar1D
      {248, 30, 10, 30, Look::BUTTON, 0xFF2F6B3Au, 1, nullptr, 0, PANEL_ROW | PANEL_RIGHT},  // GMbar2D
      {224, 60, 8, 30, Look::BUTTON, 0xFF2F6B3Au, 2, nullptr, 0, PANEL_ROW | PANEL_LEFT},  // GMbar0O
      {232, 60, 16, 30, Look::BUTTON, 0xFF2F6B3Au, 2, nullptr, 0, PANEL_ROW},  // GMbar1O
      {248, 60, 10, 30, Look::BUTTON, 0xFF2F6B3Au, 2, nullptr, 0, PANEL_ROW | PANEL_RIGHT},  // GMbar2O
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
  // The awards page's rows and the tab's three page buttons.
  pieces.push_back({0, 96, 500, 30, Look::FILL, 0xFF46704Au, 0, nullptr, 0});   // AtitleLG
  pieces.push_back({0, 128, 500, 30, Look::FILL, 0xFF2A4C30u, 0, nullptr, 0});  // AtitleDG
  add_states(pieces, 0, 160, 48, 40, 49, 0, 3, 0xFF3A6A8Au, "GOALS", 8);
  add_states(pieces, 200, 160, 48, 40, 49, 0, 4, 0xFF3A6A8Au, "AWARD", 8);
  add_states(pieces, 0, 202, 48, 40, 49, 0, 4, 0xFF3A6A8Au, "TASK", 8);
  return atlas(512, 256, pieces);
}

namespace {

// The adoption catalogue's pictures: the sex and tick buttons, the plate
// behind the sex choice, the nine-piece frames choseBg, txtbg2_, PreBg and
// TextBg (8 x 8), the tiles' pressed and hovered frames and the longer
// background pieces 1024bg0-4 shown with the fact sheet.
void add_catalogue_pieces(std::vector<Piece>& pieces) {
  add_states(pieces, 160, 90, 40, 30, 41, 0, 4, 0xFF3050C0u, "MALE", 7);
  add_states(pieces, 160, 121, 40, 30, 41, 0, 4, 0xFFC04070u, "FEMALE", 7);
  add_states(pieces, 160, 152, 30, 30, 31, 0, 4, 0xFF2F8A3Au, "OK", 9);
  pieces.push_back({160, 185, 190, 48, Look::FILL, 0xFF1E3A2Cu, 0, nullptr, 0});
  const std::uint32_t FRAME_FILLS[4] = {0xFF1A3024u, 0xFF12261Cu, 0xFF223E2Eu, 0xFF1A3024u};
  for (std::uint32_t f = 0; f < 4; ++f)
    for (int k = 0; k < 9; ++k)
      pieces.push_back({360 + 30 * (f % 2) + 8 * static_cast<std::uint32_t>(k % 3),
                        185 + 30 * (f / 2) + 8 * static_cast<std::uint32_t>(k / 3), 8, 8, Look::FRAME_PIECE,
                        FRAME_FILLS[f], k, nullptr, 0});
  pieces.push_back({160, 240, 98, 79, Look::FRAME, 0xFFE04040u, 0, nullptr, 0});
  pieces.push_back({270, 240, 98, 79, Look::FRAME, 0xFF40E040u, 0, nullptr, 0});
  const std::uint32_t LEFT[5] = {160, 204, 216, 264, 276}, WIDE[5] = {41, 8, 45, 8, 40};
  for (int k = 0; k < 5; ++k) pieces.push_back({LEFT[k], 330, WIDE[k], 150, Look::FILL, 0xF0284A3Cu, 0, nullptr, 0});
}

}  // namespace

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
  add_catalogue_pieces(pieces);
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
    const char* continent = world_continent(int(tx * WORLD_COLUMNS / TILE_W), int(ty * WORLD_ROWS / TILE_H));
    if (!continent) return SEA;
    return ranges[k].find(continent) != std::string::npos ? RANGE : LAND;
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

std::vector<std::uint8_t> report_repo_atlas() {
  std::vector<Piece> pieces;
  const char* const TAB_WORDS[] = {"RATE", "SALE", "INC", "GRAPH", "SAY"};
  for (std::uint32_t k = 0; k < 5; ++k) add_states(pieces, 0, 41 * k, 48, 40, 49, 0, 3, 0xFF3A6A8Au, TAB_WORDS[k], 7);
  // Frames: TextBg, gtitle, inStDa, inStLi.
  const std::uint32_t FRAME_FILLS[] = {0xFF1A3024u, 0xFF3C6A48u, 0xFF223E2Eu, 0xFF2E5440u};
  for (std::uint32_t f = 0; f < 4; ++f)
    for (int k = 0; k < 9; ++k)
      pieces.push_back({160 + 32 * f + 8 * static_cast<std::uint32_t>(k % 3), 8 * static_cast<std::uint32_t>(k / 3), 8,
                        8, Look::FRAME_PIECE, FRAME_FILLS[f], k, nullptr, 0});
  constexpr std::uint32_t STAR = 0xFFF0C020u, CRITIC = 0xFFE04030u, PLUS = 0xFF40C040u;
  pieces.push_back({160, 40, 13, 14, Look::ICON, STAR, DIAMOND, nullptr, 0});
  pieces.push_back({174, 40, 13, 14, Look::ICON, STAR, HALF_DIAMOND, nullptr, 0});
  pieces.push_back({188, 40, 13, 14, Look::ICON, CRITIC, DISC, nullptr, 0});
  pieces.push_back({202, 40, 13, 14, Look::ICON, CRITIC, HALF_DISC, nullptr, 0});
  pieces.push_back({216, 40, 11, 11, Look::ICON, PLUS, PLUS_SIGN, nullptr, 0});
  // The graph's legend: yellow, red, green, pink, blue, purple.
  const std::uint32_t LEGEND[] = {0xFFF8FC33u, 0xFFC81B1Du, 0xFF008F0Au, 0xFFFF0ADAu, 0xFF1093E1u, 0xFF7036C8u};
  for (std::uint32_t k = 0; k < 6; ++k) pieces.push_back({160 + 13 * k, 60, 12, 10, Look::FILL, LEGEND[k], 0, nullptr, 0});
  pieces.push_back({160, 80, 13, 13, Look::BUTTON, 0xFF1A3024u, 0, nullptr, 0});  // checkbox
  pieces.push_back({174, 80, 13, 13, Look::ICON, 0xFFF0F0F0u, CROSS, nullptr, 0});   // check
  // Rows: rating (dark, light, heading), sales (food, drink, gift headings,
  // dark, light), comments (dark, light).
  const std::uint32_t ROWS[] = {0xFF223E2Eu, 0xFF2E5440u, 0xFF4A6A2Au, 0xFF7A5A2Au, 0xFF2A5A7Au,
                                0xFF6A3A6Au, 0xFF223E2Eu, 0xFF2E5440u, 0xFF223E2Eu, 0xFF2E5440u};
  const std::uint32_t WIDTHS[] = {500, 500, 500, 499, 499, 499, 499, 499, 496, 496};
  for (std::uint32_t k = 0; k < 10; ++k) pieces.push_back({0, 210 + 20 * k, WIDTHS[k], 19, Look::FILL, ROWS[k], 0, nullptr, 0});
  return atlas(512, 512, pieces);
}

namespace {

// The scenario goal window's pictures in MONTHRPT: the nine-piece time bar
// TimeBg and header frame GTitle, the bar's fill TimeP, the column heads'
// strip, the row strips and plates, the dates' divider and the two verdicts.
void add_goal_window_pieces(std::vector<Piece>& pieces) {
  for (std::uint32_t f = 0; f < 2; ++f)
    for (int k = 0; k < 9; ++k)
      pieces.push_back({270 + 8 * static_cast<std::uint32_t>(k % 3), 24 * f + 8 * static_cast<std::uint32_t>(k / 3), 8,
                        8, Look::FRAME_PIECE, f == 0 ? 0xFF1A3024u : 0xFF3C6A48u, k, nullptr, 0});
  pieces.push_back({296, 0, 8, 8, Look::FILL, 0xFF48C048u, 0, nullptr, 0});          // TimeP
  pieces.push_back({0, 430, 500, 20, Look::FILL, 0xFF2A4A30u, 0, nullptr, 0});       // goalHead
  pieces.push_back({0, 452, 500, 30, Look::FILL, 0xFF1E3A26u, 0, nullptr, 0});       // goalDa
  pieces.push_back({0, 484, 500, 30, Look::FILL, 0xFF2C5236u, 0, nullptr, 0});       // goalLi
  pieces.push_back({0, 516, 500, 30, Look::FILL, 0xFF3C6A48u, 0, nullptr, 0});       // GtitleLG
  pieces.push_back({0, 548, 500, 30, Look::FILL, 0xFF284A34u, 0, nullptr, 0});       // GtitleDG
  // The verdicts 28 high: they end above the window's date box.
  pieces.push_back({0, 580, 389, 28, Look::BUTTON, 0xFF2F8A3Au, 0, "CONGRATULATIONS", 16});  // congrats
  pieces.push_back({0, 622, 353, 28, Look::BUTTON, 0xFFB03A30u, 0, "FAILED", 16});           // failed
  pieces.push_back({0, 669, 472, 1, Look::FILL, GOLD, 0, nullptr, 0});  // infoBar: a line under 5 clear rows
}

}  // namespace

std::vector<std::uint8_t> month_report_atlas() {
  // The strips fm0-fm4 side by side make one window: rims only round its outside.
  std::vector<Piece> pieces = {{0, 0, 49, 423, Look::PANEL, 0, 0, nullptr, 0, PANEL_ROW | PANEL_LEFT},
                               {50, 0, 49, 423, Look::PANEL, 0, 0, nullptr, 0, PANEL_ROW},
                               {100, 0, 45, 423, Look::PANEL, 0, 0, nullptr, 0, PANEL_ROW | PANEL_RIGHT},
                               {150, 0, 8, 423, Look::PANEL, 0, 0, nullptr, 0, PANEL_ROW},
                               {160, 0, 8, 423, Look::PANEL, 0, 0, nullptr, 0, PANEL_ROW}};
  for (int k = 0; k < 9; ++k)
    pieces.push_back({170 + 6 * static_cast<std::uint32_t>(k % 3), 6 * static_cast<std::uint32_t>(k / 3), 6, 6,
                      Look::FRAME_PIECE, 0, k, nullptr, 0});
  add_states(pieces, 200, 0, 60, 30, 0, 31, 4, 0xFF2F8A3Au, "OK", 12);
  add_goal_window_pieces(pieces);
  return atlas(512, 1024, pieces);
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

std::vector<std::uint8_t> game_options_atlas() {
  const std::uint32_t PANEL_FILL = PANEL | 0xFF000000u;
  std::vector<Piece> pieces = {{0, 0, 49, 423, Look::PANEL, 0, 0, nullptr, 0},         // GSBg0
                               {50, 0, 8, 423, Look::FILL, PANEL_FILL, 0, nullptr, 0},  // GSBg1
                               {60, 0, 49, 423, Look::PANEL, 0, 0, nullptr, 0},        // GSBg2
                               {110, 0, 8, 423, Look::FILL, PANEL_FILL, 0, nullptr, 0},  // GSBg3
                               {120, 0, 45, 423, Look::PANEL, 0, 0, nullptr, 0}};      // GSBg4
  add_states(pieces, 170, 0, 40, 30, 41, 0, 4, 0xFF2F8A3Au, "OK", 11);
  add_states(pieces, 170, 32, 18, 18, 19, 0, 4, 0xFF803020u, "X", 9);
  add_states(pieces, 170, 52, 46, 30, 47, 0, 4, 0xFF3A6A8Au, "SET", 10);
  add_states(pieces, 170, 84, 46, 30, 47, 0, 4, 0xFF3A6A8Au, "DETAIL", 8);
  const char* const ICONS[] = {"HAM", "SCR", "PC", "MSE", "SPK", "EYE"};
  for (std::uint32_t k = 0; k < 6; ++k)
    pieces.push_back({170 + 30 * k, 116, 20, 20, Look::BUTTON, 0xFF8A6A2Au, 0, ICONS[k], 6});
  pieces.push_back({170, 150, 8, 2, Look::FILL, GOLD, 0, nullptr, 0});   // Wline
  pieces.push_back({180, 150, 2, 8, Look::FILL, EDGE, 0, nullptr, 0});   // CropLine
  for (int k = 0; k < 9; ++k)
    pieces.push_back({190 + 8 * static_cast<std::uint32_t>(k % 3), 150 + 8 * static_cast<std::uint32_t>(k / 3), 8,
                      8, Look::FRAME_PIECE, 0, k, nullptr, 0});  // MthBot0-8
  pieces.push_back({220, 150, 12, 6, Look::FILL, WHITE, 0, nullptr, 0});             // Minus
  pieces.push_back({234, 150, 12, 12, Look::FILL, WHITE, 0, nullptr, 0});            // Plus
  for (std::uint32_t k = 0; k < 3; ++k)
    pieces.push_back({250 + 10 * k, 150, 8, 10, Look::FILL, 0xFF1A3024u, 0, nullptr, 0});  // HSBar0-2
  add_states(pieces, 280, 150, 18, 18, 19, 0, 4, GOLD, nullptr, 0);  // Circle_U, _D, _O, Di
  pieces.push_back({360, 150, 3, 3, Look::FILL, GOLD, 0, nullptr, 0});  // dot
  pieces.push_back({370, 150, 10, 10, Look::BUTTON, 0xFFB0B0B0u, 0, nullptr, 0});  // Point_U
  pieces.push_back({381, 150, 10, 10, Look::FILL, 0xFFFFC020u, 0, nullptr, 0});    // Point_D
  pieces.push_back({392, 150, 10, 10, Look::BUTTON, 0xFFB0B0B0u, 2, nullptr, 0});  // Point_O
  return atlas(512, 512, pieces);
}

std::vector<std::uint8_t> control_panel_atlas() {
  std::vector<Piece> pieces;
  for (int k = 0; k < 9; ++k)
    pieces.push_back({12 * static_cast<std::uint32_t>(k % 3), 12 * static_cast<std::uint32_t>(k / 3), 12, 12,
                      Look::FRAME_PIECE, 0, k, nullptr, 0});  // Tips0-8
  pieces.push_back({40, 0, 16, 20, Look::FILL, 0xFFFFE060u, 0, nullptr, 0});  // Bulb
  add_states(pieces, 60, 0, 40, 40, 41, 0, 4, 0xFFC0A020u, "TIPS", 10);
  add_states(pieces, 60, 42, 32, 24, 33, 0, 4, 0xFF3A6A8Au, "PREV", 7);
  add_states(pieces, 60, 68, 32, 24, 33, 0, 4, 0xFF3A6A8Au, "NEXT", 7);
  // The career animals and awards pages: the frame Fm0-Fm4 351 high, the
  // leaf, the preview's backdrop sABg and the place button bnPlac.
  constexpr std::uint32_t FM_X[] = {0, 42, 51, 97, 106}, FM_W[] = {41, 8, 45, 8, 41};
  for (std::uint32_t i = 0; i < 5; ++i) pieces.push_back({FM_X[i], 100, FM_W[i], 351, Look::PANEL, 0, 0, nullptr, 0});
  pieces.push_back({150, 100, 64, 64, Look::LEAF, 0, 0, nullptr, 0});
  pieces.push_back({220, 100, 165, 99, Look::SCENE, 0xFF9AC0E0u, 0, nullptr, 0});
  add_states(pieces, 150, 210, 44, 30, 45, 0, 4, 0xFF40A040u, "Place", 9);
  return atlas(512, 512, pieces);
}

}  // namespace datakit

namespace datakit {

namespace {

constexpr std::uint32_t SHADE_FILL = 0xF0203C30u;  // the facility screens' darker green

// Four button states of w x h side by side from (x, y), one pixel apart.
void add_button(std::vector<Piece>& pieces, std::uint32_t x, std::uint32_t y, std::uint32_t w, std::uint32_t h,
                int states, std::uint32_t colour, const char* words) {
  add_states(pieces, x, y, w, h, w + 1, 0, states, colour, words, h <= 20 ? 9 : 11);
}

}  // namespace

std::vector<std::uint8_t> item_detail_atlas() {
  std::vector<Piece> pieces;
  // tbg0-2, tbg3-5, tbg6-8: the three background rows' left, middle and right.
  constexpr std::uint32_t ROW_Y[] = {0, 288, 320}, ROW_H[] = {284, 31, 189};
  constexpr std::uint32_t COL_X[] = {0, 48, 58}, COL_W[] = {46, 8, 86};
  for (std::uint32_t r = 0; r < 3; ++r)
    for (std::uint32_t c = 0; c < 3; ++c)
      pieces.push_back({COL_X[c], ROW_Y[r], COL_W[c], ROW_H[r], Look::FILL, PANEL, 0, nullptr, 0});
  // The 17 kind tools, 28 x 28, nine to a column.
  const char* const TOOLS[] = {"B+", "B-", "Bx", "W+", "W-", "Wx", "L", "T+", "T-",
                               "Ti", "Ta", "Tx", "L",  "S",  "G",  "E", "#"};
  for (std::uint32_t k = 0; k < 17; ++k)
    add_button(pieces, 150 + 116 * (k / 9), 29 * (k % 9), 28, 28, 4, 0xFF3A6A8Au, TOOLS[k]);
  add_button(pieces, 150, 270, 20, 20, 3, 0xFF803020u, "x");
  add_button(pieces, 150, 292, 20, 20, 4, 0xFF3A6A8Au, "Aa");
  pieces.push_back({390, 0, 64, 64, Look::LEAF, 0, 0, nullptr, 0});
  add_frame(pieces, 390, 70, 8);
  add_frame(pieces, 420, 70, 8);
  add_frame(pieces, 390, 100, 6);
  pieces.push_back({390, 120, 88, 14, Look::FILL, GOLD, 0, nullptr, 0});
  for (std::uint32_t i = 0; i < 3; ++i) pieces.push_back({390, 140 + 8 * i, 11, 8, Look::FILL, SHADE_FILL, 0, nullptr, 0});
  for (std::uint32_t k = 0; k < 3; ++k)
    for (std::uint32_t s = 0; s < 3; ++s)
      pieces.push_back({402 + 12 * s, 140 + 8 * k, 11, 8, Look::BUTTON, GOLD, static_cast<int>(s), nullptr, 0});
  return atlas(512, 512, pieces);
}

std::vector<std::uint8_t> touring_atlas() {
  std::vector<Piece> pieces;
  constexpr std::uint32_t BG_X[] = {0, 44, 54, 95, 105}, BG_W[] = {42, 8, 39, 8, 35};
  for (std::uint32_t i = 0; i < 5; ++i) pieces.push_back({BG_X[i], 0, BG_W[i], 384, Look::FILL, PANEL, 0, nullptr, 0});
  add_frame(pieces, 144, 0, 12);
  add_frame(pieces, 184, 0, 8);
  add_frame(pieces, 212, 0, 8);
  const Piece pictures[] = {
      {144, 40, 47, 43, Look::SCENE, 0xFFB08050u, 0, nullptr, 0},   // station
      {194, 40, 49, 34, Look::BUTTON, 0xFF8A3A30u, 0, "T", 11},     // wtrain
      {246, 40, 54, 38, Look::SCENE, 0xFF6090C0u, 0, nullptr, 0},   // pier
      {303, 40, 57, 33, Look::BUTTON, 0xFF3A70B0u, 0, "B", 11},     // boat
      {363, 40, 36, 28, Look::BUTTON, 0xFF40A040u, 0, "$", 11},     // entry
      {402, 40, 24, 8, Look::FILL, GOLD, 0, nullptr, 0},            // select
      {144, 90, 83, 27, Look::BUTTON, 0xFF8A3A30u, 0, "train", 9},  // Tsmall, T01S, T02S
      {230, 90, 83, 27, Look::BUTTON, 0xFF306A8Au, 0, "train", 9},
      {316, 90, 83, 27, Look::BUTTON, 0xFF6A7A30u, 0, "train", 9},
      {144, 120, 131, 27, Look::BUTTON, 0xFF8A3A30u, 0, "long train", 9},  // Tlarge, T01L
      {278, 120, 131, 27, Look::BUTTON, 0xFF306A8Au, 0, "long train", 9},
      {144, 150, 131, 27, Look::BUTTON, 0xFF6A7A30u, 0, "long train", 9},  // T02L
      {278, 150, 63, 27, Look::BUTTON, 0xFF3A70B0u, 0, "small", 9},        // Bsmall
      {344, 150, 77, 27, Look::BUTTON, 0xFF3A70B0u, 0, "large", 9},        // Blarge
      {144, 180, 120, 20, Look::FILL, SHADE_FILL, 0, nullptr, 0},          // ID_0 .. ID_2
      {144, 202, 120, 20, Look::FILL, SHADE_FILL, 0, nullptr, 0},
      {144, 224, 120, 20, Look::FILL, SHADE_FILL, 0, nullptr, 0},
      {270, 180, 97, 46, Look::FILL, SHADE_FILL, 0, nullptr, 0},           // VolBg
      {370, 180, 89, 40, Look::FILL, 0xFF48A048u, 0, nullptr, 0},          // Vol
      {144, 250, 7, 11, Look::FILL, 0xFF7FA860u, 0, nullptr, 0},           // HSBar0-2
      {152, 250, 8, 11, Look::FILL, SHADE_FILL, 0, nullptr, 0},
      {161, 250, 7, 11, Look::FILL, 0xFF7FA860u, 0, nullptr, 0}};
  pieces.insert(pieces.end(), std::begin(pictures), std::end(pictures));
  add_button(pieces, 170, 250, 10, 12, 3, GOLD, nullptr);  // circleU, D, O
  add_button(pieces, 144, 270, 20, 20, 4, 0xFF803020u, "x");
  add_button(pieces, 144, 296, 40, 24, 4, 0xFF8A3A30u, "Close");
  add_button(pieces, 308, 296, 40, 24, 4, 0xFF40A040u, "Open");
  const char* const STEPS[] = {">", "<", "+", "-"};  // Next, Last, Plus, Minus
  for (std::uint32_t k = 0; k < 4; ++k) add_button(pieces, 144 + 88 * k, 322, 20, 20, 4, 0xFF3A6A8Au, STEPS[k]);
  add_button(pieces, 144, 344, 40, 20, 4, 0xFF3A6A8Au, "->");  // TNor, TRev
  add_button(pieces, 308, 344, 40, 20, 4, 0xFF3A6A8Au, "<-");
  add_button(pieces, 144, 366, 40, 20, 4, 0xFF3A70B0u, "->");  // BNor, BRev
  add_button(pieces, 308, 366, 40, 20, 4, 0xFF3A70B0u, "<-");
  const char* const MODELS[] = {"1", "2", "3", "1", "2", "3"};  // TU, T01U, T02U, Boat01U .. Boat03U
  for (std::uint32_t k = 0; k < 6; ++k)
    pieces.push_back({144 + 38 * k, 388, 36, 24, Look::BUTTON, k < 3 ? 0xFF8A3A30u : 0xFF3A70B0u, 0, MODELS[k], 11});
  return atlas(512, 512, pieces);
}

std::vector<std::uint8_t> animal_show_atlas() {
  std::vector<Piece> pieces;
  constexpr std::uint32_t FM_X[] = {0, 44, 56, 96, 108}, FM_W[] = {43, 8, 37, 8, 35};
  for (std::uint32_t i = 0; i < 5; ++i) pieces.push_back({FM_X[i], 0, FM_W[i], 420, Look::FILL, PANEL, 0, nullptr, 0});
  pieces.push_back({144, 0, 64, 64, Look::LEAF, 0, 0, nullptr, 0});
  pieces.push_back({144, 70, 165, 99, Look::SCENE, 0xFF9AC0E0u, 0, nullptr, 0});
  pieces.push_back({144, 175, 150, 20, Look::FILL, SHADE_FILL, 0, nullptr, 0});
  add_button(pieces, 144, 200, 32, 24, 4, 0xFF40A040u, "Go");
  // The animal toy window: its four buttons, the row marks on their plates,
  // the reputation rows' plates and the foot's frame.
  const char* const TOY_WORDS[] = {"Auto", "All", "None", "OK"};
  for (std::uint32_t k = 0; k < 4; ++k) add_states(pieces, 144, 230 + 32 * k, 44, 30, 45, 0, 4, 0xFF3A6A8Au, TOY_WORDS[k], 9);
  pieces.push_back({144, 358, 16, 12, Look::ICON, 0xFF40D040u, TICK, nullptr, 0});
  pieces.push_back({162, 358, 16, 12, Look::ICON, 0xFFE04030u, CROSS, nullptr, 0});
  pieces.push_back({180, 358, 16, 12, Look::FILL, 0xFF2E5A44u, 0, nullptr, 0});
  pieces.push_back({198, 358, 16, 12, Look::FILL, 0xFF1E3A2Cu, 0, nullptr, 0});
  constexpr std::uint32_t PLATES[] = {0xFF806020u, 0xFF1E3A2Cu, 0xFF2E5A44u};  // ORbar_T, _DG, _LG
  for (std::uint32_t k = 0; k < 3; ++k) pieces.push_back({310, 36 * k, 168, 34, Look::FILL, PLATES[k], 0, nullptr, 0});
  add_frame(pieces, 310, 110, 8);
  return atlas(512, 512, pieces);
}

std::vector<std::uint8_t> goods_list_atlas() {
  std::vector<Piece> pieces;
  constexpr std::uint32_t FM_X[] = {0, 44, 56, 96, 108}, FM_W[] = {43, 8, 37, 8, 35};
  for (std::uint32_t i = 0; i < 5; ++i) pieces.push_back({FM_X[i], 0, FM_W[i], 420, Look::FILL, PANEL, 0, nullptr, 0});
  pieces.push_back({144, 0, 64, 64, Look::LEAF, 0, 0, nullptr, 0});
  // PreBg, the rows' plates barDG and barLG, the cells TxtBgDG and TxtBgLG, the box's GiFm.
  add_frame(pieces, 144, 70, 12);
  for (std::uint32_t k = 0; k < 9; ++k) {
    const std::uint32_t col = k % 3, row = k / 3;
    pieces.push_back({184 + 8 * col, 70 + 8 * row, 8, 8, Look::FRAME_PIECE, 0xFF1E3A2Cu, int(k), nullptr, 0});
    pieces.push_back({212 + 8 * col, 70 + 8 * row, 8, 8, Look::FRAME_PIECE, 0xFF2E5A44u, int(k), nullptr, 0});
    pieces.push_back({240 + 6 * col, 70 + 6 * row, 6, 6, Look::FRAME_PIECE, 0xFF14281Eu, int(k), nullptr, 0});
    pieces.push_back({262 + 6 * col, 70 + 6 * row, 6, 6, Look::FRAME_PIECE, 0xFF24483Au, int(k), nullptr, 0});
  }
  add_frame(pieces, 284, 70, 12);
  const Piece icons[] = {
      {144, 110, 24, 22, Look::BUTTON, 0xFF806020u, 0, "Aa", 9},  // GoodName
      {172, 110, 24, 24, Look::FILL, 0xFF14281Eu, 0, nullptr, 0},  // cbox_DG
      {200, 110, 24, 24, Look::FILL, 0xFF24483Au, 0, nullptr, 0},  // cbox_LG
      {228, 110, 26, 22, Look::BUTTON, 0xFF40A040u, 0, "$", 11},   // costicon
      {258, 110, 26, 22, Look::BUTTON, 0xFF3A70B0u, 0, "#", 11},   // salemon
      {288, 110, 16, 16, Look::BUTTON, 0xFFC06020u, 0, "F", 9},    // Edfood
      {306, 110, 16, 16, Look::BUTTON, 0xFF2060C0u, 0, "D", 9},    // Eddrink
      {324, 110, 16, 16, Look::BUTTON, 0xFFB040A0u, 0, "G", 9},    // Edgift
      {144, 140, 25, 33, Look::BUTTON, 0xFF606060u, 0, "-", 11},   // progres0: not researched
      {172, 140, 25, 33, Look::BUTTON, 0xFF40A040u, 0, "R", 11},   // progres1: researched
      {200, 140, 25, 33, Look::BUTTON, 0xFFD0A040u, 0, "%", 11},   // progres2: under research
      {228, 140, 10, 12, Look::FILL, 0xFF40D040u, 0, nullptr, 0},  // tube1-3
      {240, 140, 10, 12, Look::FILL, 0xFF80E080u, 0, nullptr, 0},
      {252, 140, 10, 12, Look::FILL, 0xFFC0F0C0u, 0, nullptr, 0},
      {268, 140, 24, 24, Look::ICON, 0xFF40D040u, TICK, nullptr, 0}};
  pieces.insert(pieces.end(), std::begin(icons), std::end(icons));
  add_states(pieces, 144, 180, 24, 24, 25, 0, 4, 0xFF3A6A8Au, "?", 11);  // GList_
  add_states(pieces, 250, 180, 20, 20, 21, 0, 3, 0xFF803020u, "x", 9);   // close
  add_states(pieces, 330, 180, 40, 24, 41, 0, 4, 0xFF40A040u, "OK", 11); // ok_
  // BnCros, BnChTi, BnChge, BnTick, BnStar.
  const char* const FOOT[] = {"None", "Done", "Type", "Shop", "Toys"};
  for (std::uint32_t k = 0; k < 5; ++k) add_states(pieces, 144, 210 + 41 * k, 44, 40, 45, 0, 4, 0xFF3A6A8Au, FOOT[k], 9);
  return atlas(512, 512, pieces);
}

}  // namespace datakit

namespace datakit {

namespace {

// The person view's pages: the skill rows, the salary box, the research
// rows and their icons, the exhibit rows with their camera button and the
// keeper icon.
void add_staff_page_pieces(std::vector<Piece>& pieces) {
  pieces.push_back({300, 0, 150, 32, Look::FILL, 0xFF2A5A44u, 0, nullptr, 0});    // STitle
  pieces.push_back({300, 34, 150, 34, Look::FILL, 0xFF1E3A2Cu, 0, nullptr, 0});   // SBarD
  pieces.push_back({300, 70, 150, 34, Look::FILL, 0xFF3C6A50u, 0, nullptr, 0});   // SbarL
  pieces.push_back({300, 106, 150, 46, Look::FILL, 0xFF24406Au, 0, nullptr, 0});  // RBarDG
  pieces.push_back({300, 154, 150, 46, Look::FILL, 0xFF3A5E8Cu, 0, nullptr, 0});  // RBarLG
  pieces.push_back({300, 202, 110, 17, Look::FILL, 0xFF101810u, 0, nullptr, 0});  // cashBar
  pieces.push_back({412, 202, 16, 16, Look::BUTTON, 0xFFC0A030u, 0, "$", 9});     // salary_l
  pieces.push_back({430, 202, 20, 20, Look::BUTTON, 0xFF40A0D0u, 0, "D", 9});     // Diligen
  pieces.push_back({452, 202, 16, 16, Look::BUTTON, 0xFFD06040u, 0, "O", 9});     // punch
  pieces.push_back({470, 202, 20, 20, Look::BUTTON, 0xFF3A8A3Au, 0, "K", 9});     // zk
  pieces.push_back({300, 222, 32, 30, Look::BUTTON, 0xFF8A6A3Au, 0, "PEN", 7});   // cage
  add_states(pieces, 334, 222, 24, 24, 25, 0, 4, 0xFF3A6A8Au, "CAM", 7);        // camera
  // Research icons: species, medicine, education, food, drink, gifts,
  // fences, visitors' items and other items.
  const char* const ICONS[] = {"ANIMAL", "CURE", "STUDY", "FOOD", "DRINK", "GIFTS", "FENCE", "RIDES", "ITEMS"};
  constexpr std::uint32_t ICON_COLOURS[] = {0xFFB07A30u, 0xFFC04040u, 0xFF6050C0u, 0xFF60A040u, 0xFF3090C0u,
                                            0xFFC060A0u, 0xFF8A6A48u, 0xFFD0A020u, 0xFF7A7A7Au};
  for (std::uint32_t k = 0; k < std::size(ICONS); ++k)
    pieces.push_back({128 + 57 * (k % 3), 312 + 41 * (k / 3), 56, 40, Look::BUTTON, ICON_COLOURS[k], 0, ICONS[k], 7});
  // The exhibit rows' frames TaskDg and TaskLg, nine pieces of 8 each.
  for (std::uint32_t f = 0; f < 2; ++f)
    for (int k = 0; k < 9; ++k)
      pieces.push_back({30 * f + 8 * static_cast<std::uint32_t>(k % 3), 330 + 8 * static_cast<std::uint32_t>(k / 3), 8,
                        8, Look::FRAME_PIECE, f == 0 ? 0xFF1E3A2Cu : 0xFF3C6A50u, k, nullptr, 0});
}

}  // namespace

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
  add_staff_page_pieces(pieces);
  return atlas(512, 512, pieces);
}

std::vector<std::uint8_t> hire_atlas() {
  // The rows: dark and light stripes, pressed, under the mouse, and the header.
  constexpr std::uint32_t ROW_COLOURS[] = {0xFF24432Fu, 0xFF3E6E52u, 0xFF14281Eu, 0xFF5A8A6Au, 0xFF7A5A1Eu};
  std::vector<Piece> pieces;
  for (std::uint32_t k = 0; k < 5; ++k)
    pieces.push_back({0, 20 * k, 436, 20, Look::FILL, ROW_COLOURS[k], 0, nullptr, 0});
  pieces.push_back({0, 104, 12, 16, Look::BUTTON, 0xFF3A70B0u, 0, "M", 9});    // MALE_S
  pieces.push_back({14, 104, 12, 16, Look::BUTTON, 0xFFB04A7Au, 0, "F", 9});   // FEMALE_S
  pieces.push_back({30, 104, 53, 8, Look::BUTTON, 0xFF40C040u, 0, nullptr, 0}); // PowerS
  pieces.push_back({86, 104, 16, 9, Look::BUTTON, 0xFF806020u, 0, "v", 8});    // Arrow_D
  pieces.push_back({104, 104, 16, 9, Look::BUTTON, 0xFF806020u, 0, "^", 8});   // Arrow_U
  const char* const COLUMNS[] = {"S", "D", "O", "$"};  // staff, Diligen, punch, money
  for (std::uint32_t k = 0; k < 4; ++k)
    pieces.push_back({122 + 18 * k, 104, 16, 16, Look::BUTTON, 0xFF4080C0u, 0, COLUMNS[k], 9});
  return atlas(512, 128, pieces);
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

namespace datakit {

std::vector<std::uint8_t> report_mana_atlas() {
  constexpr std::uint32_t BLUE = 0xFF3A6A8Au, GREEN = 0xFF2F8A3Au, RED = 0xFF9A3A2Au;
  std::vector<Piece> pieces;
  const char* const PAGE_WORDS[] = {"POLICY", "STAFF", "ADVERT", "LOAN"};
  for (std::uint32_t k = 0; k < 4; ++k) add_states(pieces, 0, 41 * k, 48, 40, 49, 0, 4, BLUE, PAGE_WORDS[k], 7);
  add_states(pieces, 200, 0, 14, 14, 15, 0, 4, GREEN, "+", 10);     // plus
  add_states(pieces, 200, 15, 14, 14, 15, 0, 4, RED, "-", 10);      // minus
  add_states(pieces, 200, 32, 40, 30, 41, 0, 4, GREEN, "ALL+", 8);  // AAdd
  add_states(pieces, 200, 63, 40, 30, 41, 0, 4, RED, "ALL-", 8);    // ARem
  add_states(pieces, 370, 0, 24, 24, 25, 0, 4, BLUE, "AB", 8);      // rename
  add_states(pieces, 370, 26, 26, 26, 27, 0, 4, GREEN, "OK", 8);    // yes
  add_states(pieces, 370, 54, 20, 20, 21, 0, 4, GOLD, "A", 8);      // tickA
  add_states(pieces, 370, 76, 28, 20, 29, 0, 4, BLUE, ">", 10);     // next_
  add_states(pieces, 200, 96, 46, 36, 47, 0, 4, GREEN, "OPEN", 8);  // Dopen
  add_states(pieces, 200, 134, 46, 36, 47, 0, 4, RED, "CLOSE", 8);  // Dclose
  add_states(pieces, 200, 172, 48, 30, 49, 0, 4, GREEN, "BACK", 8); // ok_
  // The list rows: dark, light, pressed, under the mouse, disabled.
  const std::uint32_t ROWS[] = {0xFF223E2Eu, 0xFF2E5440u, 0xFF6A5A20u, 0xFF3E6A50u, 0xFF505050u};
  for (std::uint32_t i = 0; i < 5; ++i) pieces.push_back({0, 210 + 21 * i, 290, 20, Look::FILL, ROWS[i], 0, nullptr, 0});
  for (int k = 0; k < 9; ++k)
    pieces.push_back({300 + 8 * static_cast<std::uint32_t>(k % 3), 210 + 8 * static_cast<std::uint32_t>(k / 3), 8, 8,
                      Look::FRAME_PIECE, 0xFF1A3024u, k, nullptr, 0});  // TextBg
  pieces.push_back({300, 240, 69, 11, Look::FILL, 0xFF48C048u, 0, nullptr, 0});        // Power
  pieces.push_back({375, 240, 12, 12, Look::ICON, WHITE, PLUS_SIGN, nullptr, 0});      // expand
  pieces.push_back({390, 240, 24, 24, Look::BUTTON, 0xFF8A6A2Au, 0, "D", 10});         // Diligen
  pieces.push_back({416, 240, 24, 24, Look::BUTTON, 0xFF8A3A2Au, 0, "P", 10});         // punch
  pieces.push_back({442, 240, 36, 30, Look::BUTTON, 0xFF8A6A2Au, 0, "$", 12});         // AdFee
  add_states(pieces, 300, 256, 10, 12, 11, 0, 3, GOLD, nullptr, 0);                    // circleU, D, O
  pieces.push_back({340, 256, 7, 11, Look::FILL, EDGE, 0, nullptr, 0});                // HSBar0-2
  pieces.push_back({348, 256, 8, 11, Look::FILL, EDGE, 0, nullptr, 0});
  pieces.push_back({357, 256, 7, 11, Look::FILL, EDGE, 0, nullptr, 0});
  pieces.push_back({300, 272, 200, 17, Look::FILL, 0xFF3C6A48u, 0, nullptr, 0});       // mstitle
  pieces.push_back({300, 292, 30, 27, Look::BUTTON, 0xFF404858u, 0, "TV", 8});         // adv_tv
  pieces.push_back({332, 292, 51, 42, Look::BUTTON, 0xFF705838u, 0, "MAG", 9});        // adv_m
  pieces.push_back({385, 292, 38, 46, Look::BUTTON, 0xFF385870u, 0, "RADIO", 7});      // adv_r
  pieces.push_back({425, 292, 39, 24, Look::BUTTON, 0xFF386838u, 0, "ANIM", 7});       // adv_a
  const std::uint32_t SKILL_ROWS[] = {0xFF3C6A48u, 0xFF223E2Eu, 0xFF2E5440u};          // ORBarT, DG, LG
  for (std::uint32_t i = 0; i < 3; ++i)
    pieces.push_back({0, 320 + 37 * i, 170, 36, Look::FILL, SKILL_ROWS[i], 0, nullptr, 0});
  pieces.push_back({175, 340, 97, 46, Look::FILL, 0xF0203C30u, 0, nullptr, 0});        // VolBg
  pieces.push_back({275, 340, 89, 40, Look::FILL, 0xFF48A048u, 0, nullptr, 0});        // Vol
  pieces.push_back({175, 390, 168, 101, Look::SCENE, 0xFF8AB8E0u, 0, nullptr, 0});     // SABg
  pieces.push_back({345, 390, 77, 101, Look::SCENE, 0xFF8AB8E0u, 0, nullptr, 0});      // SBg
  pieces.push_back({0, 432, 140, 40, Look::FRAME, GOLD, 0, nullptr, 0});               // ID_0
  return atlas(512, 512, pieces);
}

std::vector<std::uint8_t> visitor_panel_atlas() {
  const char* const BUTTONS[] = {"GOLIST", "PROF", "ACT", "COMP", "first", "third"};
  const char* const WORDS[] = {"LIST", "NEED", "LOG", "GRR", "EYE", "CAM"};
  std::vector<Piece> pieces;
  for (std::uint32_t k = 0; k < std::size(BUTTONS); ++k)
    add_states(pieces, 0, 30 * k, 30, 30, 30, 0, 4, 0xFF3A6A8Au, WORDS[k], 7);
  // The list's rows: dark and light stripes, pressed and under the mouse.
  constexpr std::uint32_t ROW_COLOURS[] = {0xFF24402Eu, 0xFF44704Eu, 0xFF162C20u, 0xFF60906Cu};
  for (std::uint32_t k = 0; k < 4; ++k) pieces.push_back({128, 16 * k, 173, 16, Look::FILL, ROW_COLOURS[k], 0, nullptr, 0});
  pieces.push_back({128, 70, 7, 10, Look::FILL, 0xFF50E050u, 0, nullptr, 0});             // energy
  pieces.push_back({140, 70, 3, 8, Look::FILL, 0xFFB09068u, 0, nullptr, 0});              // cropline
  pieces.push_back({150, 70, 14, 14, Look::ICON, 0xFFF0D040u, DISC, nullptr, 0});         // i_happy
  pieces.push_back({170, 70, 15, 14, Look::ICON, 0xFFE04030u, CROSS, nullptr, 0});        // i_angry
  pieces.push_back({190, 70, 17, 16, Look::ICON, 0xFF60A0E0u, DIAMOND, nullptr, 0});      // i_time
  pieces.push_back({210, 70, 12, 15, Look::ICON, 0xFFE03020u, DIAMOND, nullptr, 0});      // serious
  pieces.push_back({128, 100, 77, 101, Look::FILL, 0xFF6A90B0u, 0, nullptr, 0});          // SBg
  // The page frames: the log's ground, its dark and light stripes, the need bars' ground.
  const struct {
    std::uint32_t x, size, inside;
  } FRAMES[] = {{220, 8, 0xFF203828u}, {250, 8, 0xFF1E4A5Au}, {280, 8, 0xFF2E6A7Au}, {310, 6, 0xFF101810u}};
  for (const auto& f : FRAMES)
    for (std::uint32_t k = 0; k < 9; ++k)
      pieces.push_back({f.x + f.size * (k % 3), 100 + f.size * (k / 3), f.size, f.size, Look::FRAME_PIECE, f.inside,
                        static_cast<int>(k), nullptr, 0});
  return atlas(512, 512, pieces);
}


namespace {

// The message window's filter labels, printed on its frame beside the
// filter buttons (x 18 to 58).
struct FilterLabel {
  std::uint32_t y;
  const char* words;
};
constexpr FilterLabel MESSAGE_FILTER_LABELS[] = {{50, "All"},      {65, "Urgent+"},  {80, "Urgent"},
                                                {110, "All"},     {125, "Animals"}, {140, "Visitors"},
                                                {155, "Staff"},   {170, "Business"}, {185, "Nature"}};

}  // namespace

std::vector<std::uint8_t> message_atlas() {
  constexpr std::uint32_t BLUE = 0xFF3A6A8Au, RED = 0xFF9A3A2Au, GREEN = 0xFF2F8A3Au;
  std::vector<Piece> pieces = {{0, 0, 358, 250, Look::PANEL, 0, 0, nullptr, 0}};
  for (const FilterLabel& l : MESSAGE_FILTER_LABELS)
    pieces.push_back({18, l.y, 40, 12, Look::WORDS, WHITE, 0, l.words, 8});
  add_states(pieces, 360, 0, 50, 28, 0, 29, 4, BLUE, "LIST", 8);    // list_
  add_states(pieces, 411, 0, 50, 28, 0, 29, 4, BLUE, "READ", 8);    // Msg_
  add_states(pieces, 360, 120, 30, 30, 31, 0, 4, BLUE, "CAM", 7);   // FCam
  add_states(pieces, 360, 151, 30, 30, 31, 0, 4, GREEN, "?", 12);   // ConBtn_
  add_states(pieces, 360, 182, 30, 30, 31, 0, 4, RED, "DEL", 7);    // DeMsg
  add_states(pieces, 360, 213, 30, 30, 31, 0, 4, RED, "ALL", 7);    // DeAMsg
  add_states(pieces, 360, 244, 12, 12, 13, 0, 3, GOLD, nullptr, 0); // the filters' PrevU, D, O
  add_states(pieces, 400, 244, 12, 12, 13, 0, 3, GREEN, nullptr, 0); // NextU, D, O
  pieces.push_back({440, 244, 10, 10, Look::ICON, 0xFFE03020u, DISC, nullptr, 0});  // Rlight
  pieces.push_back({452, 244, 10, 10, Look::ICON, 0xFF40D040u, DISC, nullptr, 0});  // Glight
  // The rows: odd and even places in the firm's list, pressed, under the mouse, disabled.
  constexpr std::uint32_t ROWS[] = {0xFF24402Eu, 0xFF3A6048u, 0xFF6A5A20u, 0xFF4E7A5Cu, 0xFF505050u};
  for (std::uint32_t k = 0; k < 5; ++k) pieces.push_back({0, 260 + 38 * k, 260, 37, Look::FILL, ROWS[k], 0, nullptr, 0});
  return atlas(512, 512, pieces);
}

std::vector<std::uint8_t> edu_centre_atlas() {
  constexpr std::uint32_t BLUE = 0xFF3A6A8Au;
  std::vector<Piece> pieces;
  // TBg1_0 .. TBg1_4, the list panel's strips; PDBg_0 .. PDBg_4, the topic panel's.
  constexpr std::uint32_t LIST_X[] = {0, 44, 56, 106, 118}, LIST_W[] = {41, 8, 47, 8, 38};
  constexpr std::uint32_t TOPIC_X[] = {240, 284, 294, 336, 346}, TOPIC_W[] = {42, 8, 40, 8, 38};
  for (std::uint32_t k = 0; k < 5; ++k) {
    pieces.push_back({LIST_X[k], 0, LIST_W[k], 354, Look::FILL, PANEL, 0, nullptr, 0});
    pieces.push_back({TOPIC_X[k], 0, TOPIC_W[k], 270, Look::FILL, PANEL, 0, nullptr, 0});
  }
  pieces.push_back({390, 0, 64, 64, Look::LEAF, 0, 0, nullptr, 0});                    // leaf02
  add_states(pieces, 390, 70, 20, 20, 21, 0, 4, 0xFF803020u, "x", 9);                  // close_
  add_frame_pieces(pieces, 390, 100, 12);                                               // PreBg
  // The value boxes TxtBg + D, O, DG, LG, Di and the row frames Edu + D, O, DGU, LGU, Di.
  constexpr std::uint32_t BOXES[] = {0xFF6A5A20u, 0xFF4E7A5Cu, 0xFF14281Eu, 0xFF24483Au, 0xFF404040u};
  constexpr std::uint32_t FRAMES[] = {0xFF8A7A30u, 0xFF5E8A6Cu, 0xFF223E2Eu, 0xFF2E5440u, 0xFF505050u};
  for (std::uint32_t f = 0; f < 5; ++f)
    for (std::uint32_t k = 0; k < 9; ++k) {
      pieces.push_back({390 + 20 * f + 6 * (k % 3), 140 + 6 * (k / 3), 6, 6, Look::FRAME_PIECE, BOXES[f],
                        static_cast<int>(k), nullptr, 0});
      pieces.push_back({26 * f + 8 * (k % 3), 390 + 8 * (k / 3), 8, 8, Look::FRAME_PIECE, FRAMES[f],
                        static_cast<int>(k), nullptr, 0});
    }
  pieces.push_back({160, 290, 34, 45, Look::FILL, 0xFF101C14u, 0, nullptr, 0});        // Di_Bg
  pieces.push_back({200, 290, 34, 45, Look::BUTTON, 0xFF606060u, 0, "?", 16});         // QMark
  pieces.push_back({240, 290, 14, 14, Look::ICON, 0xFFE0E0E0u, DISC, nullptr, 0});     // Clock
  pieces.push_back({256, 290, 14, 14, Look::ICON, 0xFFF0D040u, DIAMOND, nullptr, 0});  // MoraleS
  pieces.push_back({272, 290, 14, 14, Look::ICON, 0xFF60A0E0u, PLUS_SIGN, nullptr, 0}); // Ppl
  add_states(pieces, 0, 360, 40, 22, 41, 0, 4, BLUE, "<", 12);                         // Prev_
  add_states(pieces, 170, 360, 40, 22, 41, 0, 4, BLUE, ">", 12);                       // Next_
  return atlas(512, 512, pieces);
}

std::vector<std::uint8_t> edu_pictures_atlas(const std::vector<std::string>& codes) {
  if (codes.empty() || codes.size() > 10) throw KitError("edu_pictures: give one to ten programme codes");
  std::vector<Piece> pieces;
  for (std::uint32_t k = 0; k < codes.size(); ++k) {
    const std::uint32_t sky = 0xFF2A5C9Au + 0x00180C04u * k;
    // The topic's picture with its code, and the row's small one.
    pieces.push_back({102 * (k % 5), 142 * (k / 5), 100, 140, Look::SCENE, sky, 0, codes[k].c_str(), 10});
    pieces.push_back({35 * k, 300, 33, 44, Look::SCENE, sky, 0, nullptr, 0});
  }
  return atlas(512, 512, pieces);
}

namespace award_pictures {

// The goals tab's award icons "icon1" .. "icon8", one per award class, 30 x 30
// in the top row of AWARDRES.
void add_award_icons(std::vector<Piece>& pieces) {
  // In the award classes' order: welfare, breeding, satisfaction, profit,
  // conservation, education, attractions, growth.
  constexpr std::uint32_t COLOURS[] = {0xFF40A040u, 0xFFC06080u, 0xFF3A70B0u, 0xFFC09020u,
                                       0xFF2A8A6Au, 0xFF8A5AB0u, 0xFFD0603Au, 0xFF6A8A2Au};
  const char* const WORDS[] = {"W", "B", "S", "P", "C", "E", "A", "G"};
  for (std::uint32_t k = 0; k < 8; ++k)
    pieces.push_back({31 * k, 0, 30, 30, Look::BUTTON, COLOURS[k], 0, WORDS[k], 14});
}

}  // namespace award_pictures

}  // namespace datakit

namespace datakit {

std::vector<std::uint8_t> top_bar_atlas() {
  std::vector<Piece> pieces = {{0, 0, 16, 24, Look::STRIP, 0, 0, nullptr, 0},      // bg01
                               {16, 0, 4, 24, Look::DIVIDER, 0, 0, nullptr, 0}};  // bg02
  // The nine-piece frames: center (the zoo's name), visitor, animal, money,
  // human, animalH and rating, each with its own ground.
  constexpr std::uint32_t FRAME_FILLS[] = {0xFF1E3A2Cu, 0xFF2C4A6Au, 0xFF4A6A2Cu, 0xFF6A5A2Cu,
                                           0xFF3A5A7Au, 0xFF5A7A3Au, 0xFF7A4A3Au};
  for (std::uint32_t f = 0; f < 7; ++f)
    for (int k = 0; k < 9; ++k)
      pieces.push_back({24 + 20 * f + 6 * static_cast<std::uint32_t>(k % 3), 6 * static_cast<std::uint32_t>(k / 3), 6,
                        6, Look::FRAME_PIECE, FRAME_FILLS[f], k, nullptr, 0});
  // video, camera, photo (the album) and map in their four states.
  add_states(pieces, 0, 24, 30, 22, 32, 0, 4, 0xFFC02020u, "REC", 7);
  add_states(pieces, 0, 48, 30, 22, 32, 0, 4, 0xFF3A6A8Au, "CAM", 7);
  add_states(pieces, 0, 72, 30, 22, 32, 0, 4, 0xFF8A6A2Au, "ALB", 7);
  add_states(pieces, 0, 96, 30, 22, 32, 0, 4, 0xFF2F8A3Au, "MAP", 7);
  return atlas(256, 128, pieces);
}

std::vector<std::uint8_t> photo_album_atlas() {
  const std::uint32_t PANEL_FILL = PANEL | 0xFF000000u;
  std::vector<Piece> pieces = {{0, 0, 49, 423, Look::PANEL, 0, 0, nullptr, 0},          // bg0
                               {50, 0, 8, 423, Look::FILL, PANEL_FILL, 0, nullptr, 0},   // bg1
                               {60, 0, 49, 423, Look::PANEL, 0, 0, nullptr, 0},         // bg2
                               {110, 0, 8, 423, Look::FILL, PANEL_FILL, 0, nullptr, 0},  // bg3
                               {120, 0, 45, 423, Look::PANEL, 0, 0, nullptr, 0},        // bg4
                               {170, 440, 430, 4, Look::FILL, EDGE, 0, nullptr, 0},     // LRBg
                               {170, 40, 65, 11, Look::FILL, 0xFF12261Cu, 0, nullptr, 0}};  // imgctfr
  add_frame_pieces(pieces, 170, 0, 8);  // MthBot0-8
  // The tabs: the game's photos, the collection, the videos.
  add_states(pieces, 170, 60, 48, 30, 50, 0, 4, 0xFF2F8A3Au, "GAME", 8);
  add_states(pieces, 170, 92, 48, 30, 50, 0, 4, 0xFF3A6A8Au, "KEPT", 8);
  add_states(pieces, 170, 124, 48, 30, 50, 0, 4, 0xFF8A3A6Au, "VIDEO", 8);
  // web, send, minus (three states); play, stop, delete video, grid view (four).
  struct Tool {
    int states;
    std::uint32_t colour;
    const char* words;
  };
  constexpr Tool TOOLS[] = {{3, 0xFF3A6A8Au, "WEB"},  {3, 0xFF2F8A3Au, "SEND"}, {3, 0xFFB03A30u, "DEL"},
                            {4, 0xFF2F8A3Au, "PLAY"}, {4, 0xFF3A5A8Au, "STOP"}, {4, 0xFFB03A30u, "DEL"},
                            {4, 0xFF8A6A2Au, "GRID"}};
  for (std::uint32_t r = 0; r < 7; ++r)
    add_states(pieces, 170, 160 + 32 * r, 32, 30, 34, 0, TOOLS[r].states, TOOLS[r].colour, TOOLS[r].words, 7);
  // The grid items' frames, pressed, under the mouse and plain; the video ground.
  constexpr std::uint32_t ITEM_RIMS[] = {0xFFFFC020u, 0xFFFFFFFFu, EDGE};
  for (std::uint32_t i = 0; i < 3; ++i) {
    pieces.push_back({440 + 82 * i, 0, 80, 60, Look::FRAME, ITEM_RIMS[i], 0, nullptr, 0});
    pieces.push_back({440 + 162 * i, 62, 160, 120, Look::FRAME, ITEM_RIMS[i], 0, nullptr, 0});
  }
  pieces.push_back({440, 184, 160, 120, Look::FILL, 0xFF000000u, 0, nullptr, 0});  // Vimgbg
  return atlas(1024, 512, pieces);
}

namespace career_pictures {

constexpr std::uint32_t BAND = 0xF0305A44u;  // the career screens' lighter green band
constexpr std::uint32_t RED = 0xFFC03A30u, BLUE = 0xFF3A6A8Au, GREEN = 0xFF40A040u;

// Four 32 x 32 states of a picture button side by side from (x, y).
void add_square_button(std::vector<Piece>& pieces, std::uint32_t x, std::uint32_t y, std::uint32_t colour,
                       const char* words) {
  add_states(pieces, x, y, 32, 32, 33, 0, 4, colour, words, 9);
}

// An award class's picture: a medal-like disc on a scene, the class number on it.
void add_award_class_pictures(std::vector<Piece>& pieces) {
  static const char* const NUMBERS[] = {"1", "2", "3", "4", "5", "6", "7", "8"};
  constexpr std::uint32_t SKIES[] = {0xFFC09030u, 0xFF9AC0E0u, 0xFF60A060u, 0xFFB07050u,
                                     0xFF8070C0u, 0xFF50A0A0u, 0xFFC0C060u, 0xFF7090B0u};
  for (std::uint32_t k = 0; k < 8; ++k)
    pieces.push_back({110 * k, 512, 104, 140, Look::SCENE, SKIES[k], 0, NUMBERS[k], 40});
}

}  // namespace career_pictures

std::vector<std::uint8_t> career_atlas() {
  using namespace career_pictures;
  std::vector<Piece> pieces = {
      {0, 0, 264, 190, Look::PANEL, 0, 0, nullptr, 0},    // FmTop
      {0, 190, 264, 98, Look::PANEL, 0, 0, nullptr, 0},   // FmMid
      {0, 288, 264, 240, Look::PANEL, 0, 0, nullptr, 0},  // FmBot
      {270, 0, 158, 200, Look::SCENE, 0xFF9AC0E0u, 0, nullptr, 0},  // CBg
      {270, 204, 176, 30, Look::FILL, BAND, 0, nullptr, 0},          // BgBot
      {270, 240, 164, 29, Look::FILL, 0xFF806020u, 0, nullptr, 0},   // bnSkTop
      {270, 272, 164, 29, Look::FILL, 0xFF1E3A2Cu, 0, nullptr, 0},   // bnSkDG
      {270, 304, 164, 29, Look::FILL, 0xFF2E5A44u, 0, nullptr, 0}};  // bnSkLG
  add_square_button(pieces, 270, 340, GREEN, "$");   // bonus
  add_square_button(pieces, 270, 374, GOLD, "A");    // star
  add_square_button(pieces, 270, 408, 0xFFB08020u, "W");  // award
  add_square_button(pieces, 270, 442, BLUE, "S");    // Scen
  add_states(pieces, 270, 476, 32, 28, 33, 0, 4, BLUE, "Sk", 9);  // skill
  add_states(pieces, 270, 506, 32, 28, 33, 0, 4, BLUE, "St", 9);  // stats
  // IcDilig, IcSkill, icSubdu, icClean, icFeed, icHeal.
  constexpr std::uint32_t ICONS[] = {0xFFE0B040u, 0xFF40D040u, RED, 0xFF60B0E0u, 0xFFE08030u, 0xFFE060A0u};
  constexpr int SHAPES[] = {DIAMOND, TICK, CROSS, DISC, HALF_DISC, PLUS_SIGN};
  for (std::uint32_t k = 0; k < 6; ++k) pieces.push_back({440, 22 * k, 20, 20, Look::ICON, ICONS[k], SHAPES[k], nullptr, 0});
  // The cash page's frame: three bands of a left, a stretched middle and a right piece.
  constexpr std::uint32_t BAND_Y[] = {560, 620, 750}, BAND_H[] = {56, 128, 28};
  for (std::uint32_t b = 0; b < 3; ++b) {
    pieces.push_back({0, BAND_Y[b], 220, BAND_H[b], Look::PANEL, 0, 0, nullptr, 0});
    pieces.push_back({222, BAND_Y[b], 8, BAND_H[b], Look::FILL, PANEL, 0, nullptr, 0});
    pieces.push_back({232, BAND_Y[b], 31, BAND_H[b], Look::PANEL, 0, 0, nullptr, 0});
  }
  pieces.push_back({270, 560, 36, 34, Look::FILL, BAND, 0, nullptr, 0});  // TWbg
  add_square_button(pieces, 270, 600, GREEN, "OK");                      // Yes
  return atlas(512, 1024, pieces);
}

std::vector<std::uint8_t> create_atlas() {
  using namespace career_pictures;
  std::vector<Piece> pieces;
  // hSubdue, hClean, hFeed, hHeal: the skills' description windows.
  static const char* const SKILLS[] = {"SUBDUE", "CLEAN", "FEED", "HEAL"};
  for (std::uint32_t k = 0; k < 4; ++k) pieces.push_back({0, 230 * k, 604, 229, Look::PANEL, 0, 0, SKILLS[k], 30});
  add_states(pieces, 0, 920, 120, 22, 121, 0, 4, BLUE, "MALE", 11);
  add_states(pieces, 0, 944, 120, 22, 121, 0, 4, 0xFFA04080u, "FEMALE", 11);
  constexpr std::uint32_t ICONS[] = {RED, 0xFF60B0E0u, 0xFFE08030u, 0xFFE060A0u};
  constexpr int SHAPES[] = {CROSS, DISC, HALF_DISC, PLUS_SIGN};
  for (std::uint32_t k = 0; k < 4; ++k) pieces.push_back({500 + 34 * k, 920, 32, 32, Look::ICON, ICONS[k], SHAPES[k], nullptr, 0});
  pieces.push_back({640, 920, 22, 22, Look::ICON, GOLD, DIAMOND, nullptr, 0});        // starS
  pieces.push_back({664, 920, 22, 22, Look::ICON, 0xFF707070u, DIAMOND, nullptr, 0});  // starO
  // frame0-8: the rim alone, so the frames drawn over the screen leave what they enclose seen.
  constexpr std::uint32_t SEE_THROUGH = 0x00000001u;
  for (std::uint32_t k = 0; k < 9; ++k)
    pieces.push_back({700 + 8 * (k % 3), 920 + 8 * (k / 3), 8, 8, Look::FRAME_PIECE, SEE_THROUGH, int(k), nullptr, 0});
  return atlas(1024, 1024, pieces);
}

namespace scenario_form_pictures {

// An award class's shadow, shown for an award not won: a dark plate of the
// class picture's size with its number, at (110 k, 660) below the pictures.
void add_award_class_shadows(std::vector<Piece>& pieces) {
  static const char* const NUMBERS[] = {"1", "2", "3", "4", "5", "6", "7", "8"};
  for (std::uint32_t k = 0; k < 8; ++k)
    pieces.push_back({110 * k, 660, 104, 140, Look::FILL, 0xFF303834u, 0, NUMBERS[k], 40});
}

}  // namespace scenario_form_pictures

std::vector<std::uint8_t> award_pictures_atlas() {
  std::vector<Piece> pieces;
  award_pictures::add_award_icons(pieces);
  career_pictures::add_award_class_pictures(pieces);
  scenario_form_pictures::add_award_class_shadows(pieces);
  return atlas(1024, 1024, pieces);
}

}  // namespace datakit

namespace datakit {

std::vector<std::uint8_t> mini_map_atlas() {
  std::vector<Piece> pieces = {{0, 0, 50, 208, Look::PANEL, 0, 0, nullptr, 0},                  // SubBg
                               {120, 0, 36, 26, Look::BUTTON, 0xFF3A6A8Au, 0, "ZOOM", 7},       // MGlass
                               {160, 0, 64, 26, Look::FILL, 0xFF1A3024u, 0, nullptr, 0},        // TWbg
                               {230, 0, 24, 24, Look::ICON, 0xFFFF4020u, DIAMOND, nullptr, 0}};  // compass
  add_frame_pieces(pieces, 60, 0, 16);  // bg0-8
  const char* const LAYERS[] = {"MAP", "CAGE", "VIS", "ANI", "H2O"};
  const std::uint32_t COLOURS[] = {0xFF4A7A3Au, 0xFFB06A2Au, 0xFF8A3A8Au, 0xFF8A6A2Au, 0xFF2A6AB0u};
  for (std::uint32_t k = 0; k < 5; ++k) add_states(pieces, 60, 60 + 31 * k, 30, 30, 31, 0, 4, COLOURS[k], LAYERS[k], 7);
  return atlas(512, 256, pieces);
}

std::vector<std::uint8_t> terrain_editor_atlas() {
  struct Tool {
    const char* words;
    std::uint32_t colour;
  };
  // Column one: height, paint, brush shape, smooth, snap, default, undo one,
  // undo all; column two: the grid filters (animals, water animals,
  // people), grid on and grid off.
  const Tool FIRST[] = {{"HGT", 0xFF8A6A2Au}, {"PAINT", 0xFF3A8A3Au}, {"SHAPE", 0xFF3A6A8Au},
                        {"SMTH", 0xFF6A6A3Au}, {"SNAP", 0xFF6A3A8Au}, {"FLAT", 0xFF6A3A8Au},
                        {"UNDO", 0xFF8A3A2Au}, {"ALL", 0xFF8A3A2Au}};
  const Tool SECOND[] = {{"ANI", 0xFF4A7A3Au}, {"H2O", 0xFF2A6AB0u}, {"PPL", 0xFF8A6A2Au},
                         {"ON", 0xFF2F8A3Au},  {"OFF", 0xFFB03A30u}};
  std::vector<Piece> pieces;
  for (std::uint32_t k = 0; k < 8; ++k) add_states(pieces, 0, 27 * k, 30, 26, 31, 0, 4, FIRST[k].colour, FIRST[k].words, 7);
  for (std::uint32_t k = 0; k < 5; ++k)
    add_states(pieces, 128, 27 * k, 30, 26, 31, 0, 4, SECOND[k].colour, SECOND[k].words, 7);
  pieces.push_back({260, 0, 76, 82, Look::FILL, 0xFF1A3024u, 0, nullptr, 0});  // PhotoBg
  add_frame_pieces(pieces, 260, 90, 8);                                         // TECrop0-8
  for (std::uint32_t k = 0; k < 3; ++k)
    pieces.push_back({300 + 10 * k, 90, 8, 10, Look::FILL, 0xFF1A3024u, 0, nullptr, 0});  // HBarBg01-03
  add_states(pieces, 260, 120, 16, 18, 17, 0, 4, GOLD, nullptr, 0);  // Circle_U, _D, _O, Di
  return atlas(512, 256, pieces);
}

}  // namespace datakit

namespace datakit {

namespace research_atlas {

constexpr std::uint32_t RS_BLUE = 0xFF3A6A8Au, RS_GREEN = 0xFF2F8A3Au, RS_RED = 0xFF9A3A2Au;
// The list rows' states: G_, DG_, O_, D_.
constexpr std::uint32_t ROW_STATES[4] = {0xFF2E5440u, 0xFF223E2Eu, 0xFF3E6A50u, 0xFF6A5A20u};

// A row frame's eleven parts of one state at (bx, by): the top row 90 high,
// the middle 2 (stretched down), the foot 8; columns 67, 8, 66, 2, 9 wide.
void add_row_frame(std::vector<Piece>& pieces, std::uint32_t bx, std::uint32_t by, std::uint32_t colour) {
  struct RowPart {
    std::uint32_t x, y, w, h;
    int frame_piece;
  };
  constexpr RowPart PARTS[11] = {{0, 0, 67, 90, 0}, {68, 0, 8, 90, 1},  {77, 0, 66, 90, 1}, {144, 0, 2, 90, 1},
                                 {147, 0, 9, 90, 2}, {0, 91, 67, 2, 3}, {68, 91, 8, 2, 4},  {147, 91, 9, 2, 5},
                                 {0, 94, 67, 8, 6},  {68, 94, 8, 8, 7}, {147, 94, 9, 8, 8}};
  for (const RowPart& p : PARTS)
    pieces.push_back({bx + p.x, by + p.y, p.w, p.h, Look::FRAME_PIECE, colour, p.frame_piece, nullptr, 0});
}

}  // namespace research_atlas

std::vector<std::uint8_t> research_centre_atlas() {
  using namespace research_atlas;
  std::vector<Piece> pieces;
  // The centre's background strips, 455 high.
  const std::uint32_t STRIPS[5][2] = {{432, 42}, {476, 8}, {486, 38}, {526, 8}, {536, 40}};
  for (const auto& s : STRIPS) pieces.push_back({s[0], 0, s[1], 455, Look::FILL, PANEL, 0, nullptr, 0});
  for (std::uint32_t p = 0; p < 4; ++p) add_row_frame(pieces, 580 + 162 * (p % 2), 106 * (p / 2), ROW_STATES[p]);
  pieces.push_back({900, 0, 57, 77, Look::FILL, ROW_STATES[0], 0, nullptr, 0});  // R_G_Bg
  add_states(pieces, 0, 230, 60, 30, 61, 0, 4, RS_GREEN, "ADD", 9);              // add_
  add_states(pieces, 0, 262, 60, 30, 61, 0, 4, RS_RED, "DEL", 9);                // remove_
  add_states(pieces, 0, 294, 48, 30, 49, 0, 3, RS_GREEN, "OK", 9);               // ok_
  add_states(pieces, 0, 326, 48, 30, 49, 0, 4, RS_BLUE, "BACK", 8);              // bnback
  add_states(pieces, 250, 230, 20, 20, 21, 0, 4, RS_RED, "X", 9);                // Close
  add_states(pieces, 250, 252, 16, 16, 17, 0, 4, RS_BLUE, ">", 9);               // NextBu
  add_states(pieces, 250, 270, 16, 16, 17, 0, 4, RS_BLUE, "<", 9);               // PrevBu
  add_states(pieces, 340, 230, 20, 20, 21, 0, 4, 0xFF8A6A2Au, "?", 9);           // ReDesc
  pieces.push_back({250, 290, 32, 30, Look::BUTTON, GOLD, 0, "$", 10});          // Fund
  for (std::uint32_t k = 0; k < 3; ++k)                                          // FundBar0-2
    pieces.push_back({290 + 10 * k, 290, 8, 20, Look::FILL, 0xFF1A3024u, 0, nullptr, 0});
  pieces.push_back({250, 322, 32, 30, Look::BUTTON, GOLD, 0, "%", 10});          // progress
  pieces.push_back({290, 322, 24, 24, Look::ICON, GOLD, TICK, nullptr, 0});      // REnd
  add_frame_pieces(pieces, 330, 290, 8);                                         // TextBg0-8
  pieces.push_back({0, 360, 122, 22, Look::FILL, 0xFF101810u, 0, nullptr, 0});   // powerLBg
  pieces.push_back({0, 384, 120, 20, Look::FILL, 0xFF48C048u, 0, nullptr, 0});   // powerL
  pieces.push_back({0, 410, 178, 19, Look::FILL, 0xFFE8D84Eu, 0, nullptr, 0});   // Screen_O
  const char* const LABELS[] = {"RARE", "FATAL", "INFECT", "TIME", "PRICE", "STR", "DECOR"};
  for (std::uint32_t i = 0; i < std::size(LABELS); ++i)  // Rare .. Decor
    pieces.push_back({580 + 36 * i, 212, 34, 20, Look::BUTTON, RS_BLUE, 0, LABELS[i], 6});
  pieces.push_back({580, 236, 73, 15, Look::FILL, 0xFF101810u, 0, nullptr, 0});  // PowerBg
  pieces.push_back({660, 236, 69, 11, Look::FILL, 0xFFF0D020u, 0, nullptr, 0});  // Power
  pieces.push_back({740, 236, 26, 26, Look::ICON, 0xFFE0E0E0u, DISC, nullptr, 0});  // Clock
  const char* const SKILLS[] = {"N", "K", "D", "M"};  // H_Name, H_Know, H_Dili, H_Mora
  for (std::uint32_t i = 0; i < 4; ++i)
    pieces.push_back({770 + 30 * i, 236, i == 0 ? 24u : 28u, i == 0 ? 16u : 20u, Look::BUTTON, RS_BLUE, 0, SKILLS[i], 8});
  pieces.push_back({900, 236, 52, 60, Look::ICON, 0xFFE03020u, CROSS, nullptr, 0});  // Prohibit (RESEPREV)
  return atlas(1024, 512, pieces, research_notice_pixel);
}

}  // namespace datakit

namespace datakit {

namespace scenario_frame_pictures {

constexpr std::uint32_t SF_GREEN = 0xFF4A8A3Au, SF_DARK_WOOD = 0xFF3A2A1Au, SF_BLUE = 0xFF3A6A8Au;

}  // namespace scenario_frame_pictures

std::vector<std::uint8_t> scenario_frame_atlas() {
  using namespace scenario_frame_pictures;
  std::vector<Piece> pieces = {
      {0, 0, 64, 64, Look::FILL, SF_GREEN, 0, nullptr, 0},              // green_bg
      {0, 64, 1024, 44, Look::STRIP, 0, 0, nullptr, 0},                 // LBrwnTop
      {0, 110, 1024, 13, Look::FILL, SF_DARK_WOOD, 0, nullptr, 0},      // DBrwnTop
      {0, 125, 1024, 32, Look::FILL, SF_DARK_WOOD, 0, nullptr, 0},      // DBrwnBot
      {0, 160, 1024, 80, Look::STRIP, 0, 0, nullptr, 0},                // LBrwnBot
      {0, 244, 416, 60, Look::FILL, 0xFF3C9A3Cu, 0, nullptr, 0},        // grassTop
      {420, 244, 160, 216, Look::LEAF, 0, 0, nullptr, 0},               // grassBot
      {0, 470, 572, 224, Look::PANEL, 0, 0, "SCENARIO WON", 40},        // sc
      {580, 470, 400, 96, Look::PANEL, 0, 0, "CLICK TO GO ON", 16},     // scc
      {580, 570, 400, 96, Look::PANEL, 0, 0, "CLICK TO GO ON", 16},     // sfc
      {0, 700, 572, 224, Look::PANEL, 0, 0, "SCENARIO LOST", 40}};      // sf
  add_states(pieces, 600, 244, 56, 44, 57, 0, 4, 0xFF2F8A3Au, "GO", 12);   // bntick
  add_states(pieces, 600, 290, 56, 44, 57, 0, 4, SF_BLUE, "BACK", 10);     // bnback
  add_states(pieces, 600, 336, 56, 44, 57, 0, 4, 0xFF8A6A2Au, "KEY", 10);  // legend
  return atlas(1024, 1024, pieces);
}

std::vector<std::uint8_t> scenario_backdrop_atlas() {
  return atlas(1024, 1024, {{0, 0, 1024, 631, Look::SCENE, 0xFF9AC0E0u, 0, nullptr, 0}});  // scenBg
}

std::vector<std::uint8_t> scenario_forms_atlas() {
  std::vector<Piece> pieces = {
      {0, 0, 588, 96, Look::PANEL, 0, 0, nullptr, 0},              // frame0
      {0, 100, 588, 68, Look::PANEL, 0, 0, nullptr, 0},            // frame3
      {600, 0, 20, 280, Look::FRAME_PIECE, 0, 3, nullptr, 0},      // frame1, the left side
      {624, 0, 24, 280, Look::FRAME_PIECE, 0, 5, nullptr, 0},      // frame2, the right side
      {652, 0, 8, 8, Look::FRAME_PIECE, 0, 4, nullptr, 0},         // frame_sp
      {780, 0, 24, 24, Look::ICON, GOLD, DIAMOND, nullptr, 0},     // starS
      {0, 410, 394, 90, Look::FILL, 0xFF1E3A2Cu, 0, nullptr, 0},   // dbar
      {400, 410, 394, 90, Look::FILL, 0xFF2E5A44u, 0, nullptr, 0}  // lbar
  };
  add_states(pieces, 0, 172, 96, 32, 97, 0, 4, 0xFF2F8A3Au, "NEXT", 12);
  // The grades S, A, B, C and D.
  constexpr std::uint32_t GRADES[] = {GOLD, 0xFF2F8A3Au, 0xFF3A6A8Au, 0xFFB07030u, 0xFF707070u};
  static const char* const LETTERS[] = {"S", "A", "B", "C", "D"};
  for (std::uint32_t k = 0; k < 5; ++k) pieces.push_back({131 * k, 310, 130, 90, Look::BUTTON, GRADES[k], 0, LETTERS[k], 48});
  add_frame_pieces(pieces, 680, 0, 8, 0xFF3E6A50u);  // lkp_0
  add_frame_pieces(pieces, 710, 0, 8, 0xFF1A3024u);  // dkp_0
  add_frame_pieces(pieces, 740, 0, 12, 0xFFD8CCA8u);  // CM, a light card for dark words
  add_states(pieces, 660, 40, 32, 32, 33, 0, 4, 0xFF2F8A3Au, "ALL", 8);
  add_states(pieces, 660, 73, 32, 32, 33, 0, 4, 0xFF3A6A8Au, "YES", 8);
  add_states(pieces, 660, 106, 32, 32, 33, 0, 4, 0xFFB03A30u, "NO", 8);
  return atlas(1024, 512, pieces);
}

namespace scenario_preview_pictures {

void add_frame_in(std::vector<Piece>& pieces, std::uint32_t x, std::uint32_t y, std::uint32_t size,
                  std::uint32_t fill) {
  for (int k = 0; k < 9; ++k)
    pieces.push_back({x + size * static_cast<std::uint32_t>(k % 3), y + size * static_cast<std::uint32_t>(k / 3), size,
                      size, Look::FRAME_PIECE, fill, k, nullptr, 0});
}

}  // namespace scenario_preview_pictures

std::vector<std::uint8_t> scenario_preview2_atlas(
    const std::function<std::uint32_t(std::uint32_t, std::uint32_t)>& under) {
  using namespace scenario_preview_pictures;
  std::vector<Piece> pieces;
  add_frame_in(pieces, 0, 210, 16, 0);             // dg0-8, the window
  add_frame_in(pieces, 50, 210, 16, 0xFF2E5440u);  // lg0-8, the description and picture box
  add_frame_in(pieces, 100, 210, 8, 0xFF4A6A2Au);  // bb0-8, a section header
  add_frame_in(pieces, 130, 210, 8, 0xFF1E3A26u);  // db0-8, a dark row
  add_frame_in(pieces, 160, 210, 8, 0xFF2C5236u);  // lb0-8, a light row
  pieces.push_back({190, 210, 16, 8, Look::FILL, GOLD, 0, nullptr, 0});                    // lg9
  pieces.push_back({210, 210, 9, 9, Look::ICON, GOLD, DIAMOND, nullptr, 0});               // arrow_d
  pieces.push_back({220, 210, 9, 9, Look::ICON, GOLD, HALF_DIAMOND, nullptr, 0});          // arrow_u
  pieces.push_back({240, 210, 18, 30, Look::BUTTON, 0xFF4A7A3Au, 0, "A", 10});             // i_anim
  pieces.push_back({260, 210, 18, 30, Look::BUTTON, 0xFF8A6A2Au, 0, "$", 10});             // i_econ
  return atlas(512, 512, pieces, under);
}

}  // namespace datakit
