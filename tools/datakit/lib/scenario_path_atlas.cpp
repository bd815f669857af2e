/*
 * Builds one 1024 x 1024 picture in memory from rectangular parts, each with a function that
 * colours a pixel from coordinates local to its rectangle. The path texts are first parsed into
 * polylines in picture coordinates, then the part list is built around them, and last each pixel
 * is given to the first part that contains it. Nothing is drawn in layers: inside a paint function
 * the order of the tests decides what lies on top. The paints keep no changing state, so pixels
 * may be asked for in any order.
 */
#include "tools/datakit/lib/scenario_path_atlas.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

#include "tools/datakit/lib/kit_error.h"
#include "tools/datakit/lib/picture_files.h"

namespace datakit {

namespace scenario_path_pictures {

// Colours are packed as alpha, red, green, blue from the top byte down; power_paint builds its own
// the same way.
constexpr std::uint32_t CLEAR = 0x00000000u;
constexpr std::uint32_t GRASS = 0xFF5C8A3Cu, GRASS_DARK = 0xFF4E7A34u, EARTH = 0xFFB08A58u,
                        EARTH_EDGE = 0xFF7A5A34u;
constexpr std::uint32_t STONE = 0xFFA8A8A0u, GOLD = 0xFFE0B040u, RIM = 0xFF7FA860u, PANEL = 0xE0284A3Cu;
constexpr std::uint32_t OPEN_GREEN = 0xFF40D040u, FAIL_RED = 0xFFD03030u, LOCK_GREY = 0xFF808080u;
constexpr std::uint32_t SKIN = 0xFFE0B090u, LEGS = 0xFF303030u, DARK = 0xFF202020u, WHITE = 0xFFFFFFFFu;
constexpr std::uint32_t MALE_SHIRT = 0xFF3060C0u, FEMALE_SHIRT = 0xFFC03080u;
// The small paints use fixed coordinates around (16, 16), so TILE cannot be changed alone.
constexpr std::uint32_t MAP_W = 416, MAP_H = 512, TILE = 32;

using Paint = std::function<std::uint32_t(int x, int y)>;

// The rectangle is in atlas pixels, but paint receives x and y counted from the rectangle's own
// corner.
struct Part {
  std::uint32_t x, y, w, h;
  Paint paint;
};

struct Point {
  float x, y;
};
using Polyline = std::vector<Point>;

bool in_disc(int x, int y, int cx, int cy, int r) {
  return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
}

// "cx,cy/cx,cy/...": the centres of the cells in the picture.
Polyline read_polyline(const std::string& text) {
  // An empty text gives an empty polyline, and one trailing '/' is accepted; an empty cell between
  // two slashes throws.
  Polyline line;
  std::size_t at = 0;
  while (at < text.size()) {
    // Without a further '/', find gives npos and min turns it into the text's end, so the last
    // cell needs no separator.
    const std::size_t end = std::min(text.find('/', at), text.size());
    int cx = 0, cy = 0;
    if (std::sscanf(text.substr(at, end - at).c_str(), "%d,%d", &cx, &cy) != 2)
      throw KitError("scenario_path_atlas: a path cell is \"cx,cy\", not \"" + text.substr(at, end - at) +
                     "\"");
    line.push_back({static_cast<float>(path_picture_x(cx)), static_cast<float>(path_picture_y(cy))});
    at = end + 1;
  }
  return line;
}

// Projects the point on the segment's line and clamps t to 0..1, so beyond an end the distance is
// to that end point, which rounds off the path's ends and corners. A repeated cell has length 0; t
// is then 0 to avoid dividing by zero.
float distance_to_segment(float x, float y, Point a, Point b) {
  const float dx = b.x - a.x, dy = b.y - a.y, len = dx * dx + dy * dy;
  const float t = len == 0.0f ? 0.0f : std::clamp(((x - a.x) * dx + (y - a.y) * dy) / len, 0.0f, 1.0f);
  const float px = a.x + t * dx - x, py = a.y + t * dy - y;
  return std::sqrt(px * px + py * py);
}

Paint map_paint(const std::vector<Polyline>& paths) {
  // Only the first polyline sets the start. With none, (-100, -100) is over 140 pixels from the
  // map's nearest pixel, so the ring of radius 9 to 14 never shows.
  const Point start = paths.empty() || paths.front().empty() ? Point{-100, -100} : paths.front().front();
  // The polylines are captured by value, so the paint does not depend on the caller's vector.
  return [paths, start](int x, int y) {
    if (x < 3 || y < 3 || x + 3 >= int(MAP_W) || y + 3 >= int(MAP_H)) return RIM;
    // A polyline of one cell has no segment and leaves this value as it is: it draws no path,
    // though as the first one it still gets its ring.
    float nearest = 1e9f;
    for (const Polyline& line : paths)
      for (std::size_t i = 1; i < line.size(); ++i)
        nearest = std::min(nearest, distance_to_segment(float(x), float(y), line[i - 1], line[i]));
    const float sx = float(x) - start.x, sy = float(y) - start.y, ring = std::sqrt(sx * sx + sy * sy);
    // Tested before the path so that the stones stay whole where the path crosses them.
    if (ring >= 9.0f && ring <= 14.0f) return STONE;
    if (nearest <= 3.0f) return EARTH;
    if (nearest <= 5.0f) return EARTH_EDGE;
    return ((x / 8 + y / 8) % 5 == 0) ? GRASS_DARK : GRASS;
  };
}

// With r 12 the colour reaches radius 10 and a dark outline runs from there to 12. An inner of 0
// means no centre spot.
Paint disc_paint(std::uint32_t colour, int r, std::uint32_t centre, int inner) {
  return [=](int x, int y) {
    if (inner > 0 && in_disc(x, y, 16, 16, inner)) return centre;
    if (in_disc(x, y, 16, 16, r - 2)) return colour;
    return in_disc(x, y, 16, 16, r) ? DARK : CLEAR;
  };
}

Paint fail_paint() {
  const Paint disc = disc_paint(FAIL_RED, 12, FAIL_RED, 0);
  return [disc](int x, int y) {
    const int dx = x - 16, dy = y - 16;
    // The two diagonals, about three pixels thick, tested before the disc so that they lie over
    // it.
    if (std::abs(std::abs(dx) - std::abs(dy)) <= 1 && std::abs(dx) <= 6) return DARK;
    return disc(x, y);
  };
}

Paint locked_paint() {
  const Paint disc = disc_paint(LOCK_GREY, 12, LOCK_GREY, 0);
  return [disc](int x, int y) {
    if (x >= 12 && x <= 20 && y >= 14 && y <= 21) return DARK;  // the padlock's body
    // The shackle: a ring between radius 2 and 4, cut off below row 14, where the body begins.
    if (in_disc(x, y, 16, 13, 4) && !in_disc(x, y, 16, 13, 2) && y <= 14) return DARK;
    return disc(x, y);
  };
}

Paint flag_paint() {
  return [](int x, int y) {
    if (x >= 22 && x <= 23 && y >= 1 && y <= 18) return DARK;
    if (x >= 24 && x <= 31 && y >= 1 && y <= 8 && (x - 24) <= 2 * (8 - std::abs(y - 4))) return WHITE;
    return CLEAR;
  };
}

// The figure from above and in front: a head, a shirt and two legs whose
// step (1 together, 2 and 3 apart) shows the walk; the face tells the way.
Paint figure_paint(std::uint32_t shirt, char facing, int step) {
  return [=](int x, int y) {
    if (in_disc(x, y, 16, 7, 5)) {
      const bool eye_left = (facing == 'F' || facing == 'L') && x == 14 && y == 6;
      const bool eye_right = (facing == 'F' || facing == 'R') && x == 18 && y == 6;
      if (eye_left || eye_right) return DARK;
      if (facing == 'B' && y <= 8) return 0xFF5A3A20u;  // the hair, seen from behind
      return SKIN;
    }
    if (x >= 11 && x <= 21 && y >= 12 && y <= 22) return shirt;
    // The legs stand at columns 12-14 and 18-20 in step 1, 10-12 and 20-22 in step 2, and 14-16
    // and 16-18 in step 3.
    const int spread = step == 1 ? 0 : step == 2 ? 2 : -2;
    const bool left_leg = x >= 12 - spread && x <= 14 - spread && y >= 23 && y <= 30;
    const bool right_leg = x >= 18 + spread && x <= 20 + spread && y >= 23 && y <= 30;
    return left_leg || right_leg ? LEGS : CLEAR;
  };
}

Paint panel_paint(std::uint32_t w, std::uint32_t h) {
  return [w, h](int x, int y) {
    const bool rim = x < 2 || y < 2 || x + 2 >= int(w) || y + 2 >= int(h);
    return rim ? RIM : PANEL;
  };
}

// k counts the nine pieces row by row. Only the frame's outer sides get a rim: k 5 is column 2,
// row 1, so just its right side, and k 4 has none. The tests for 4 and up rely on pieces 6 pixels
// wide and high.
Paint frame_piece_paint(int k) {
  return [k](int x, int y) {
    const int col = k % 3, row = k / 3;
    const bool rim =
        (col == 0 && x < 2) || (col == 2 && x >= 4) || (row == 0 && y < 2) || (row == 2 && y >= 4);
    return rim ? GOLD : 0xFF1A3024u;
  };
}

Paint power_paint() {
  return [](int x, int) {
    // Red runs from 64 at x 0 to 200 at x 68, the last column of the 69 wide bar; from x 96 on it
    // would no longer fit its byte.
    const std::uint32_t red = 0x40 + std::uint32_t(x) * 2, green = 0xC0;
    return 0xFF000000u | red << 16 | green << 8 | 0x30u;
  };
}

Paint animal_paint() {
  return [](int x, int y) {
    if (in_disc(x, y, 16, 20, 7) || in_disc(x, y, 8, 11, 3) || in_disc(x, y, 16, 8, 3) ||
        in_disc(x, y, 24, 11, 3))
      return 0xFF8A5A2Au;
    return CLEAR;
  };
}

Paint econ_paint() {
  return [](int x, int y) {
    if (x >= 15 && x <= 17 && y >= 8 && y <= 24) return 0xFF7A5A10u;
    if (in_disc(x, y, 16, 16, 12)) return in_disc(x, y, 16, 16, 10) ? GOLD : 0xFFB08020u;
    return CLEAR;
  };
}

// The positions and the order of the tiles must agree with the layout described in the header, as
// nothing here names a part.
std::vector<Part> parts(const std::vector<Polyline>& paths) {
  std::vector<Part> list;
  list.push_back({0, 0, MAP_W, MAP_H, map_paint(paths)});
  const Paint tiles[] = {disc_paint(OPEN_GREEN, 10, 0xFFA0F0A0u, 4),
                         disc_paint(OPEN_GREEN, 12, 0xFFA0F0A0u, 5),
                         disc_paint(OPEN_GREEN, 14, 0xFFC0FFC0u, 6),
                         disc_paint(GOLD, 12, GOLD, 0),
                         disc_paint(GOLD, 12, WHITE, 5),
                         fail_paint(),
                         locked_paint(),
                         flag_paint(),
                         animal_paint(),
                         econ_paint()};
  // A step of 33 for 32 wide tiles leaves a clear column between neighbours.
  for (std::uint32_t k = 0; k < std::size(tiles); ++k)
    list.push_back({420 + 33 * k, 0, TILE, TILE, tiles[k]});
  const std::uint32_t shirts[] = {MALE_SHIRT, FEMALE_SHIRT};
  for (std::uint32_t g = 0; g < 2; ++g) {
    const std::uint32_t y = 40 + 33 * g;
    std::uint32_t k = 0;
    for (char facing : {'R', 'L', 'F', 'B'})
      for (int step = 1; step <= 3; ++step)
        list.push_back({420 + 33 * k++, y, TILE, TILE, figure_paint(shirts[g], facing, step)});
    // The standing figure repeats the front view's step 1. Its x follows the twelve walking
    // pictures: 420 + 33 * 12 = 816.
    list.push_back({816, y, TILE, TILE, figure_paint(shirts[g], 'F', 1)});
  }
  list.push_back({420, 110, 184, 240, panel_paint(184, 240)});
  for (int k = 0; k < 9; ++k)
    list.push_back(
        {610 + 6 * std::uint32_t(k % 3), 110 + 6 * std::uint32_t(k / 3), 6, 6, frame_piece_paint(k)});
  list.push_back({610, 140, 69, 11, power_paint()});
  return list;
}

}  // namespace scenario_path_pictures

// A malformed path throws KitError before any pixel is painted; an empty list gives the map
// without paths or start ring.
std::vector<std::uint8_t> scenario_path_atlas(const std::vector<std::string>& paths) {
  using namespace scenario_path_pictures;
  std::vector<Polyline> lines;
  for (const std::string& text : paths) lines.push_back(read_polyline(text));
  const std::vector<Part> list = parts(lines);
  // The first matching part wins, so an overlapping part added later in the list would be hidden;
  // what no part covers stays clear.
  return tga_picture(1024, 1024, [&list](std::uint32_t x, std::uint32_t y) {
    for (const Part& p : list)
      if (x >= p.x && y >= p.y && x < p.x + p.w && y < p.y + p.h) return p.paint(int(x - p.x), int(y - p.y));
    return scenario_path_pictures::CLEAR;
  });
}

}  // namespace datakit
