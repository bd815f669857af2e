/*
 * Builds the quads of a sample board for one road type: a ring of road between an outer ring and a
 * centre of ground. build_road_sample_board fills the preview's own plane and aims the camera,
 * while build_road_sample_plane does the geometry and works on whatever plane it is given. It adds
 * two materials, picks a ground tile and a road tile, and walks the squares row by row. Texture
 * coordinates are worked out as fractions of one picture and go through the tile's place() before
 * they are stored.
 */
#include "game/screens/animal/road_sample_board.h"

#include <cmath>

#include "engine/model/plane.h"
#include "engine/ui/interface_layouts.h"
#include "game/screens/kit/panel_preview.h"
#include "game/screens/kit/preview_quads.h"
#include "game/zoo/ground_tiles.h"
#include "game/zoo/road_res.h"
#include "game/zoo/zoo_draw_constants.h"

namespace {

// The ground's repeat counts are in cells, and a square spans four of them.
constexpr float SQUARE = 128.0f, CELL = 32.0f;
constexpr int SIDE = 7;
// BOARD_MIDDLE is SIDE * SQUARE / 2 = 7 * 128 / 2 and has to follow if either changes.
constexpr float BOARD_MIDDLE = 448.0f, BOARD_DISTANCE = 1000.0f;
constexpr float BANK_SIDE = 1024.0f, ROAD_TILE = 248.0f;
constexpr std::int16_t DEFAULT_ROAD_TEXTURE_SIZE = 256;

enum Piece { CORNER_NW, TOP, CORNER_NE, RIGHT, CORNER_SE, CORNER_SW };

// Texel corners (first, second) of the four quad corners in halves h of the
// road picture: a value v stands for v.a * h + v.b.
struct Texel {
  // The adds of 1 and -1 keep a corner one texel inside its half of the picture.
  int first_h, first_add, second_h, second_add;
};
// Indexed by Piece, so the rows keep the enum's order. With a picture of 256 texels h is 128:
// CORNER_NW's first corner reads (255, 127) and its last (129, 1), which is one quarter of the
// picture, turned by the order of its corners.
constexpr Texel PIECE_TEXELS[6][4] = {
    {{2, -1, 1, -1}, {2, -1, 0, 1}, {1, 1, 1, -1}, {1, 1, 0, 1}},  // (128, 128)
    {{1, 1, 2, -1}, {2, -1, 2, -1}, {1, 1, 1, 1}, {2, -1, 1, 1}},  // top and bottom rows
    {{1, 1, 1, -1}, {2, -1, 1, -1}, {1, 1, 0, 1}, {2, -1, 0, 1}},  // (640, 128)
    {{1, 1, 1, 1}, {1, 1, 2, -1}, {2, -1, 1, 1}, {2, -1, 2, -1}},  // left and right columns
    {{1, 1, 0, 1}, {1, 1, 1, -1}, {2, -1, 0, 1}, {2, -1, 1, -1}},  // (640, 640)
    {{2, -1, 0, 1}, {1, 1, 0, 1}, {2, -1, 1, -1}, {1, 1, 1, -1}},  // (128, 640)
};

// The road piece of the ring square at column x, row y (1..5).
Piece piece_at(int x, int y) {
  // The top and bottom rows share TOP and the two side columns share RIGHT, so six pieces serve
  // the 16 squares of the ring.
  if (y == 1) return x == 1 ? CORNER_NW : x == 5 ? CORNER_NE : TOP;
  if (y == 5) return x == 1 ? CORNER_SW : x == 5 ? CORNER_SE : TOP;
  return RIGHT;
}

float fraction(float f) { return f - std::floor(f); }

// The four corners of a square from (x0, y0) to (x1, y1).
void square_corners(float x0, float y0, float x1, float y1, QuadCorner (&q)[4]) {
  // Corners 1 and 3 lie at x1, corners 2 and 3 at y1; PIECE_TEXELS and the edge tests in
  // add_terrain_square rely on this order.
  q[0].position = {x0, y0, 0};
  q[1].position = {x1, y0, 0};
  q[2].position = {x0, y1, 0};
  q[3].position = {x1, y1, 0};
}

void add_terrain_square(Plane& plane, std::int32_t material, float x0, float y0, float x1, float y1,
                        const Tile& tile, float rep_x, float rep_y) {
  QuadCorner q[4];
  square_corners(x0, y0, x1, y1, q);
  for (int i = 0; i < 4; ++i) {
    // The first coordinate runs with y, the second with x. With rep_x = 8 the square from x = 128
    // to 256 reads 128 / 32 / 8 = 0.5 on its left and 1.0 on its right, which fraction folds to 0.
    float first = fraction(q[i].position.y / CELL / rep_y), second = fraction(q[i].position.x / CELL / rep_x);
    // The far edges read 1, not 0, so that a whole repeat ends where it should.
    if ((i == 1 || i == 3) && second == 0) second = 1.0f;
    if ((i == 2 || i == 3) && first == 0) first = 1.0f;
    q[i].tex = {tile.place(first, true), tile.place(second, false)};
  }
  add_preview_quad(plane, material, q, {0, 0, 1});
}

void add_road_square(Plane& plane, std::int32_t material, int column, int row, const Tile& tile, float size) {
  QuadCorner q[4];
  const float x0 = static_cast<float>(column) * SQUARE, y0 = static_cast<float>(row) * SQUARE;
  square_corners(x0, y0, x0 + SQUARE, y0 + SQUARE, q);
  const float h = size / 2;
  const Texel(&texels)[4] = PIECE_TEXELS[piece_at(column, row)];
  for (int i = 0; i < 4; ++i) {
    const Texel& t = texels[i];
    // The largest table value, 2 * h - 1, stays below the full size, so fraction leaves it as it
    // is: 255 / 256 for h = 128.
    const float first = fraction((static_cast<float>(t.first_h) * h + static_cast<float>(t.first_add)) / size);
    const float second = fraction((static_cast<float>(t.second_h) * h + static_cast<float>(t.second_add)) / size);
    q[i].tex = {tile.place(first, true), tile.place(second, false)};
  }
  add_preview_quad(plane, material, q, {0, 0, 1});
}

bool in_centre(int x, int y) { return x >= 2 && x <= 4 && y >= 2 && y <= 4; }
bool on_outer_ring(int x, int y) { return x == 0 || y == 0 || x == SIDE - 1 || y == SIDE - 1; }

}  // namespace

void build_road_sample_board(PanelPreview& preview, int road_type) {
  build_road_sample_plane(preview.own_plane(), road_type);
  CameraState camera = preview.saved_camera;
  camera.focus = {BOARD_MIDDLE, BOARD_MIDDLE, 0};
  camera.distance = BOARD_DISTANCE;
  // The rest of the camera starts from the saved one, but the heading is the live one, so building
  // the board again does not turn the view back.
  camera.heading = preview.camera().heading;
  preview.set_camera(camera);
}

void build_road_sample_plane(Plane& plane, int road_type) {
  const std::int32_t terrain_material = plane.add_materials(1);
  const std::int32_t road_material = plane.add_materials(1);
  // A negative index means a material could not be added; the plane then gets no quads.
  if (terrain_material < 0 || road_material < 0) return;
  const PreviewGround dressed =
      dress_preview_ground(plane.materials[static_cast<std::size_t>(terrain_material)], "Terrain");
  const Tile& ground = dressed.tile;
  const float rep_x = dressed.rep_x, rep_y = dressed.rep_y;
  const RoadType& road = road_res[road_type];
  const Tile paving = find_tile(layout_roadall.find_part(road.code), road.key, BANK_SIDE, ROAD_TILE);
  set_preview_texture(plane.materials[static_cast<std::size_t>(road_material)], paving.texture, "Road");
  // A size of 2 or less leaves no room for the one-texel insets, so the default is used.
  const std::int16_t texels = zoo_draw_constants.road_texture_size > 2 ? zoo_draw_constants.road_texture_size
                                                                       : DEFAULT_ROAD_TEXTURE_SIZE;
  for (int y = 0; y < SIDE; ++y)
    for (int x = 0; x < SIDE; ++x) {
      const float x0 = static_cast<float>(x) * SQUARE, y0 = static_cast<float>(y) * SQUARE;
      // The nine centre squares get nothing in this loop; the single quad after it covers them,
      // from 256 to 640 on both axes.
      if (on_outer_ring(x, y))
        add_terrain_square(plane, terrain_material, x0, y0, x0 + SQUARE, y0 + SQUARE, ground, rep_x, rep_y);
      else if (!in_centre(x, y))
        add_road_square(plane, road_material, x, y, paving, static_cast<float>(texels));
    }
  add_terrain_square(plane, terrain_material, 2 * SQUARE, 2 * SQUARE, 5 * SQUARE, 5 * SQUARE, ground, rep_x, rep_y);
  finish_preview_plane(plane);
}
