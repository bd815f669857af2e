/*
 * Draws zoo maps from above into 32-bit pixel buffers and hands them on as picture bytes for the
 * kit's generators. The generators check their arguments, then build one described zoo at a time
 * and rasterise it through draw_view, which asks cell_colour for the pixel of a map cell. The zoo
 * exists only inside the with_described_zoo callback, so drawing happens there and just the pixel
 * buffer outlives it. The finished buffer is then read back pixel by pixel by the picture or atlas
 * writer.
 */
#include "tools/datakit/zoomaps/zoo_map_preview.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "game/data/terrain_res.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_cell.h"
#include "tools/datakit/lib/generators.h"
#include "tools/datakit/lib/kit_error.h"
#include "tools/datakit/lib/picture_files.h"
#include "tools/datakit/lib/screen_atlases.h"
#include "tools/datakit/zoomaps/zoo_map_maker.h"

namespace datakit {

namespace {

// The grid fills the atlas exactly in height: the fifth row starts at 4 * 205 = 820 and ends at
// 1024. The fourth column ends at 3 * 250 + 244 = 994. A change to a size, pitch or VIEWS must
// keep both within ATLAS.
constexpr std::uint32_t ATLAS = 1024, VIEW_W = 244, VIEW_H = 204, PITCH_X = 250, PITCH_Y = 205, VIEWS = 20;
constexpr std::uint32_t MARGIN = 0xFF23381Fu, WATER = 0xFF3A6EA5u, ROAD = 0xFF9C948Au, WALL = 0xFF7A6A5Au,
                        FENCE = 0xFF5A3A1Au, ROOF = 0xFFD8C8A8u, ROOF_EDGE = 0xFF8A7A64u;

// Clamps before packing, so a brightened channel cannot spill into its neighbour: 200 * 1.3 gives
// 255, not 260. Alpha always comes out opaque.
std::uint32_t scaled(std::uint32_t colour, float f) {
  const auto c = [f](std::uint32_t v) {
    return static_cast<std::uint32_t>(std::clamp(float(v) * f, 0.0f, 255.0f));
  };
  return 0xFF000000u | c(colour >> 16 & 255) << 16 | c(colour >> 8 & 255) << 8 | c(colour & 255);
}

// The corner at (x, y) speaks for the whole cell. Terrain types count from 1; a value outside the
// table gets a plain green instead of an out-of-range read.
std::uint32_t terrain_colour(const Zoo& zoo, int x, int y) {
  const std::int16_t t = zoo.corner(x, y)->terrain_type();
  if (t < 1 || t > terrain_res.count()) return 0xFF4F8A32u;
  const std::uint8_t* c = terrain_res[t].colour;
  return 0xFF000000u | std::uint32_t(c[0]) << 16 | std::uint32_t(c[1]) << 8 | c[2];
}

// Reads corners up to x + 1 and y + 1, so the last cell needs the corner row and column beyond it.
float mean_height(const Zoo& zoo, int x, int y) {
  return (zoo.corner(x, y)->z + zoo.corner(x + 1, y)->z + zoo.corner(x, y + 1)->z +
          zoo.corner(x + 1, y + 1)->z) /
         4.0f;
}

// Off-map cells count as empty, which lets cell_colour ask about x - 1 and y - 1 at the border.
bool built_on(const Zoo& zoo, int x, int y) {
  if (!zoo.in_map(x, y)) return false;
  const std::uint16_t o = zoo.cell(x, y)->occupancy_value();
  return o == OCCUPANCY_ITEM || o == OCCUPANCY_GATE;
}

// Cell (x, y) seen from above; the light comes from the north-west.
std::uint32_t cell_colour(const Zoo& zoo, int x, int y) {
  const ZooCell& cell = *zoo.cell(x, y);
  const float z = mean_height(zoo, x, y);
  // The tests run from strongest to weakest, so water hides whatever else the cell holds. Water
  // darkens with depth: 16 below the level gives 0.75, and from about 26 down it stays at 0.6.
  if (z <= WATER_LEVEL) return scaled(WATER, std::clamp(1.0f + (z - WATER_LEVEL) / 64.0f, 0.6f, 1.0f));
  if (cell.has(CELL_WALL)) return WALL;
  if (cell.has(CELL_FENCE)) return FENCE;
  if (built_on(zoo, x, y)) {
    // Only the west and north neighbours are tested, so items that touch merge under one roof.
    const bool edge = !built_on(zoo, x - 1, y) || !built_on(zoo, x, y - 1);
    return edge ? ROOF_EDGE : ROOF;
  }
  if (cell.road_piece_id() != 0) return ROAD;
  const float slope = zoo.corner(x, y)->z - zoo.corner(x + 1, y + 1)->z;
  float light = std::clamp(1.0f + slope / 40.0f, 0.7f, 1.3f);
  if (cell.has(CELL_OUTSIDE)) light *= 0.8f;
  // A faint grain of eight shades, so the ground reads as ground and not as flat paint.
  const auto grain =
      (static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(y) * 19349663u) >> 7 & 7u;
  // The factor runs from 0.93 to 1.07 and depends on the coordinates alone, so the same map gives
  // the same picture each time.
  light *= 0.93f + 0.02f * float(grain);
  return scaled(terrain_colour(zoo, x, y), light);
}

// A view of w x h with its top-left corner at (left, top) of `picture`, a
// picture `stride` pixels wide: the map fitted in, the margin dark.
struct View {
  std::uint32_t left, top, w, h, stride;
};

void draw_view(const Zoo& zoo, const View& v, std::vector<std::uint32_t>& picture) {
  // Pixels per cell, the smaller ratio so that the whole map fits. A 100 x 100 map in a 244 x 204
  // view gets 2.04 and a margin of 20 pixels left and right.
  const float scale = std::min(float(v.w) / float(zoo.width), float(v.h) / float(zoo.height));
  const float x0 = (float(v.w) - float(zoo.width) * scale) / 2.0f,
              y0 = (float(v.h) - float(zoo.height) * scale) / 2.0f;
  for (std::uint32_t py = 0; py < v.h; ++py)
    for (std::uint32_t px = 0; px < v.w; ++px) {
      // Samples at the pixel's centre. The floor matters: in that example pixel 19 gives -0.25,
      // which must become cell -1 and thus margin, where a plain cast would give cell 0.
      const int cx = int(std::floor((float(px) + 0.5f - x0) / scale));
      const int cy = int(std::floor((float(py) + 0.5f - y0) / scale));
      const bool inside = cx >= 0 && cy >= 0 && cx < zoo.width && cy < zoo.height;
      picture[std::size_t(v.top + py) * v.stride + v.left + px] = inside ? cell_colour(zoo, cx, cy) : MARGIN;
    }
}

// The views of the descriptions, the first at (0, 0), in a picture ATLAS wide and `rows` high.
std::vector<std::uint32_t> draw_views(const std::vector<std::string>& sources, std::uint32_t rows,
                                      const TreeContext& tree) {
  // Pixels between and beyond the views stay 0, fully transparent.
  std::vector<std::uint32_t> atlas(std::size_t(ATLAS) * rows, 0);
  for (std::size_t i = 0; i < sources.size(); ++i) {
    const auto left = std::uint32_t(i % 4) * PITCH_X, top = std::uint32_t(i / 4) * PITCH_Y;
    with_described_zoo(sources[i], tree, [&](Zoo& zoo) {
      draw_view(zoo, {left, top, VIEW_W, VIEW_H, ATLAS}, atlas);
    });
  }
  return atlas;
}

}  // namespace

std::vector<std::uint8_t> zoo_preview_atlas(const std::vector<std::string>& args, const TreeContext& tree) {
  // A 21st view would start at row 1025, past the end of the buffer.
  if (args.empty() || args.size() > VIEWS)
    throw KitError("zoo_preview_atlas: give 1 to " + std::to_string(VIEWS) + " zoo descriptions");
  const std::vector<std::uint32_t> atlas = draw_views(args, ATLAS, tree);
  return tga_picture(
      ATLAS, ATLAS, [&atlas](std::uint32_t x, std::uint32_t y) { return atlas[std::size_t(y) * ATLAS + x]; });
}

std::vector<std::uint8_t> zoo_preview2_atlas(const std::vector<std::string>& args, const TreeContext& tree) {
  if (args.size() != 2) throw KitError("zoo_preview2_atlas: give the two zoo descriptions");
  const std::vector<std::uint32_t> views = draw_views(args, VIEW_H, tree);
  return scenario_preview2_atlas([&views](std::uint32_t x, std::uint32_t y) {
    // The buffer holds a single row of views, so coordinates beyond it read as 0.
    return y < VIEW_H && x < ATLAS ? views[std::size_t(y) * ATLAS + x] : 0u;
  });
}

std::vector<std::uint8_t> zoo_free_game_atlas(const std::vector<std::string>& args, const TreeContext& tree) {
  constexpr std::uint32_t W = 1024, H = 512, MAPS = 9;
  if (args.size() != MAPS + 1 || (args[0] != "large" && args[0] != "small"))
    throw KitError("zoo_free_game_atlas: give large or small and the nine special maps' descriptions");
  const bool large = args[0] == "large";
  const std::uint32_t w = large ? 63 : 49, h = large ? 53 : 39;
  std::vector<std::uint32_t> views(std::size_t(W) * H, 0);
  for (std::uint32_t k = 0; k < MAPS; ++k)
    with_described_zoo(args[k + 1], tree, [&](Zoo& zoo) {
      // Drawn at the place the lookup below reads from; the ninth large view ends at 440 + 512 +
      // 63 = 1015, inside W.
      draw_view(zoo, {440 + 64 * k, 376, w, h, W}, views);
    });
  return free_game_atlas(large, [&views](std::uint32_t x, std::uint32_t y) {
    return x < W && y < H ? views[std::size_t(y) * W + x] : 0u;
  });
}

std::vector<std::uint8_t> zoo_map_picture(const std::vector<std::string>& args, const TreeContext& tree) {
  if (args.size() != 3) throw KitError("zoo_map_picture: give the zoo description, the width and the height");
  // Text that is no number becomes 0 and fails the range check, which also stops negatives before
  // the unsigned casts.
  const int w = std::atoi(args[1].c_str()), h = std::atoi(args[2].c_str());
  if (w < 32 || h < 32 || w > 1024 || h > 1024)
    throw KitError("zoo_map_picture: the size is 32 to 1024 pixels a side");
  const View v{0, 0, std::uint32_t(w), std::uint32_t(h), std::uint32_t(w)};
  std::vector<std::uint32_t> picture(std::size_t(v.w) * v.h, 0);
  with_described_zoo(args[0], tree, [&](Zoo& zoo) { draw_view(zoo, v, picture); });
  return tga_picture(v.w, v.h,
                     [&](std::uint32_t x, std::uint32_t y) { return picture[std::size_t(y) * v.w + x]; });
}

}  // namespace datakit
