// Ground patch meshes on CPU-side planes: flat merging, the layers and masks
// of mixed cells, road pieces with their turns and dirt, height-only updates.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/app/config.h"
#include "engine/model/plane.h"
#include "engine/render/sector.h"
#include "engine/ui/interface_layouts.h"
#include "game/data/terrain_banks.h"
#include "game/data/terrain_res.h"
#include "game/zoo/road_piece_array.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_array.h"
#include "game/zoo/zoo_draw_constants.h"
#include "tests/support/road_blocks.h"
#include "tests/support/table_image.h"
#include "tests/support/terrain_tables.h"

namespace {

// The floats of one vertex that the tests look at. The members lie in copy order: vertices() fills
// x to z and u0 to v1 with two block copies, so moving or inserting a member would scramble them.
struct Vertex {
  float x, y, z;
  float u0, v0, u1, v1;
};

std::vector<Vertex> vertices(const Plane& plane) {
  std::vector<Vertex> out;
  std::uint32_t size = 0;
  const std::uint8_t* v = plane.get_vertices(&size);
  // The step is the vertex size the plane itself reports, so the loop holds for a vertex format of
  // another length as long as the two offsets used below stay put.
  for (std::int32_t i = 0; i < plane.vertex_count; ++i, v += size) {
    Vertex r;
    std::memcpy(&r.x, v, 12);
    // The position takes the first 12 bytes; both coordinate pairs sit together in the 16 bytes
    // from offset 28. Bytes 12 to 27 are skipped.
    std::memcpy(&r.u0, v + 28, 16);
    out.push_back(r);
  }
  return out;
}

// The four vertices of a cell's quad in the order v0..v3.
std::vector<Vertex> cell_quad(const std::vector<Vertex>& all, int x, int y) {
  // Quads are stored as four vertices in a row, and v0 and v3 are opposite corners, so those two
  // identify the cell. Comparing floats exactly works because multiples of 32 this small have no
  // rounding.
  for (std::size_t i = 0; i + 3 < all.size(); i += 4)
    if (all[i].x == x * 32.0f && all[i].y == y * 32.0f && all[i + 3].x == (x + 1) * 32.0f &&
        all[i + 3].y == (y + 1) * 32.0f)
      return {all[i], all[i + 1], all[i + 2], all[i + 3]};
  // An empty result means the cell has no quad of its own, as when it was merged into a larger
  // one. Callers that index the result check for four vertices first.
  return {};
}

class GroundPatchMesh : public ::testing::Test {
 protected:
  void SetUp() override {
    // The names become types 1 to 4 in this order, with an x repeat of 4 and a y repeat of 8. The
    // expected ground coordinates below rest on those two numbers.
    load_test_terrains({"T_A", "T_B", "T_C", "T_D"}, 4, 8);
    terrain_res[4].value2 = 0;  // a repeat of 0 counts as 1
    // The draw constants are shared by the whole program, so the old value is kept here and put
    // back in TearDown.
    saved_road_size = zoo_draw_constants.road_texture_size;
    zoo_draw_constants.road_texture_size = 248;
  }
  void TearDown() override {
    zoo_array.release_all();
    terrain_res.release();
    free_interface_layouts();
    zoo_draw_constants.road_texture_size = saved_road_size;
  }
  Zoo& make_zoo(int side) {
    zoo = zoo_array.add_zoo(nullptr, 1, side, side, false);
    EXPECT_NE(zoo, nullptr);
    return *zoo;
  }
  // The corners go along x first, then y: a and b are the row y = 0, c and d the row y = 1. The
  // digits in the names of the mask patterns follow the same order.
  void corner_types(int a, int b, int c, int d) {
    zoo->corner(0, 0)->set_terrain_type(static_cast<std::uint8_t>(a));
    zoo->corner(1, 0)->set_terrain_type(static_cast<std::uint8_t>(b));
    zoo->corner(0, 1)->set_terrain_type(static_cast<std::uint8_t>(c));
    zoo->corner(1, 1)->set_terrain_type(static_cast<std::uint8_t>(d));
  }
  // A full rebuild runs only when something was reported.
  void rebuild(int mode) {
    zoo->invalidate_all(7);
    zoo->rebuild_planes(mode);
  }
  GroundPatch& patch() { return *zoo->ground_patch(0, 0); }
  Plane& opaque() { return *patch().opaque_sector->plane; }
  Plane& blended() { return *patch().blended_sector->plane; }

  Zoo* zoo = nullptr;
  std::int16_t saved_road_size = 0;
};

TEST_F(GroundPatchMesh, AFlatPatchOfOneTypeIsOneQuadMergedAndAQuadACellOtherwise) {
  make_zoo(32);
  rebuild(0);
  EXPECT_EQ(patch().merged, 1);
  EXPECT_EQ(opaque().vertex_count, 4);
  EXPECT_EQ(opaque().element_count, 2);
  EXPECT_EQ(blended().vertex_count, 0);
  const std::vector<Vertex> v = vertices(opaque());
  // A patch spans 16 by 16 cells of 32 units, so the far corner of the merged quad lies at 512 on
  // both axes.
  EXPECT_EQ(v[3].x, 16 * 32.0f);
  EXPECT_EQ(v[3].y, 16 * 32.0f);
  rebuild(-1);
  EXPECT_EQ(patch().merged, 0);
  // Mode -1 keeps flat cells apart: 16 * 16 cells with 4 vertices give 1024, and with 2 triangles
  // each 512.
  EXPECT_EQ(opaque().vertex_count, 1024);
  EXPECT_EQ(opaque().element_count, 512);
  EXPECT_EQ(opaque().vertex_capacity, 1024);  // trimmed to what it holds
  EXPECT_EQ(opaque().material_count, 1);      // equal materials are shared
  EXPECT_EQ(opaque().kind, Plane::KIND_TERRAIN);

  // A sloping neighbour tilts the border corners: those cells do not merge.
  zoo->corner(17, 5)->z = 40.0f;
  patch().flags = 7;
  patch().build_mesh(1);
  // The patch's own corners run from 0 to 16, so the raised one at 17 lies outside it. More than 4
  // vertices shows that the neighbour's slope still stops the single quad.
  EXPECT_GT(opaque().vertex_count, 4);
}

TEST_F(GroundPatchMesh, MixedCornersGetAnOpaqueAndBlendedLayersWithTheirMaskPatterns) {
  make_zoo(1);
  corner_types(1, 1, 2, 2);  // A, A, B, B
  rebuild(-1);
  const std::vector<Vertex> a = vertices(opaque()), b = vertices(blended());
  ASSERT_EQ(a.size(), 4u);
  ASSERT_EQ(b.size(), 4u);
  // Each row holds u1 and v1 for v0 to v3. The second pattern is the first turned by half: every
  // value is 1.5 minus its partner, so 0.5 becomes 1 and 1 becomes 0.5.
  const float pattern_1100[4][2] = {{0.5f, 0.5f}, {0.5f, 1}, {1, 0.5f}, {1, 1}};
  const float pattern_0011[4][2] = {{1, 1}, {1, 0.5f}, {0.5f, 1}, {0.5f, 0.5f}};
  for (int n = 0; n < 4; ++n) {
    EXPECT_FLOAT_EQ(a[n].u1, pattern_1100[n][0]);
    EXPECT_FLOAT_EQ(a[n].v1, pattern_1100[n][1]);
    EXPECT_FLOAT_EQ(b[n].u1, pattern_0011[n][0]);
    EXPECT_FLOAT_EQ(b[n].v1, pattern_0011[n][1]);
  }
  // Ground coordinates: u along the row by the y repeat (8), v by the x repeat (4).
  EXPECT_FLOAT_EQ(a[3].u0, 1 / 8.0f);
  EXPECT_FLOAT_EQ(a[3].v0, 1 / 4.0f);
  EXPECT_EQ(blended().materials[0].stage_mode, BlendMode{18});
  EXPECT_EQ(blended().materials[0].blend_mode, TextureMode{6});
  EXPECT_EQ(blended().materials[0].filter_mode, 2u);
  EXPECT_EQ(opaque().materials[0].blend_mode, TextureMode{1});

  corner_types(1, 2, 3, 4);
  rebuild(-1);
  EXPECT_EQ(opaque().vertex_count, 4);
  // Four different corners make four layers: the first type is opaque, and the other three add a
  // blended quad each, 3 * 4 vertices.
  EXPECT_EQ(blended().vertex_count, 12);
  // A repeat of 0 counts as 1: type D's quad spans one whole repeat along v.
  const std::vector<Vertex> d = vertices(blended());
  EXPECT_FLOAT_EQ(d[11].v0 - d[10].v0, 1.0f);

  // A first corner of no valid type puts every layer in the blended plane.
  corner_types(0, 2, 2, 63);
  rebuild(-1);
  // Types 0 and 63 give no layer, and the two corners of type 2 share one, which leaves a single
  // blended quad.
  EXPECT_EQ(opaque().vertex_count, 0);
  EXPECT_EQ(blended().vertex_count, 4);
}

TEST_F(GroundPatchMesh, GroundTilesArePlacedInTheTerrainAtlasOfTheDetailSetting) {
  const std::string header = "NAME:C:8,TEXTURE:C:32,X1:N:4,Y1:N:4,X2:N:4,Y2:N:4,ROT:N:1,W:N:4,H:N:4\n";
  TableImage high(header + "T_A,TERRAIN0,0,512,511,1023,0,504,504\n");
  TableImage low(header + "T_A,TERRAINA,512,0,767,255,0,248,248\n");
  terrain_banks.load(0, high.table);
  terrain_banks.load(8, low.table);
  make_zoo(1);
  for (const std::uint8_t large : {0, 1}) {
    config.terrain_large = large;
    terrain_res[1].texture = nullptr;  // searched again under the new setting
    rebuild(-1);
    const std::vector<Vertex> v = vertices(opaque());
    ASSERT_EQ(v.size(), 4u);
    // The part's origin and tile size for each setting. With the small tile, u0 runs from 516 /
    // 1024 to (516 + 248 / 8) / 1024 = 547 / 1024; the 4 added to the origin keeps the tile off
    // the part's edge.
    const float px = large ? 0 : 512, py = large ? 512 : 0, tile = large ? 504 : 248;
    // Cell (0, 0): u runs 0 to 1/8 (y repeat 8), v 0 to 1/4 (x repeat 4).
    EXPECT_FLOAT_EQ(v[0].u0, (px + 4) / 1024);
    EXPECT_FLOAT_EQ(v[0].v0, (py + 4) / 1024);
    EXPECT_FLOAT_EQ(v[3].u0, (px + 4) / 1024 + tile / 8 / 1024);
    EXPECT_FLOAT_EQ(v[3].v0, (py + 4) / 1024 + tile / 4 / 1024);
  }
  config.terrain_large = 0;
  terrain_banks.release();
}

TEST_F(GroundPatchMesh, ALoneRoadBlockUsesTheStraightPieceInItsFirstTurn) {
  make_zoo(4);
  lay_block(*zoo, 0, 0);
  rebuild(-1);
  const std::vector<Vertex> all = vertices(opaque());
  // A road block covers 4 by 4 cells, and each cell keeps its own quad: 16 * 4 vertices.
  ASSERT_EQ(all.size(), 64u);
  EXPECT_EQ(blended().vertex_count, 0);
  const float t = 248, h = 124;
  // Maps 0..1 across the block to the second half of the road picture, kept inside its edges: 0
  // gives 125.5 / 248 and 1 gives 246.5 / 248.
  const auto u = [&](float f) { return (h + 1 + 0.5f + (t - 2 - (h + 1)) * f) / t; };
  for (int x = 0; x < 4; ++x)
    for (int y = 0; y < 4; ++y) {
      SCOPED_TRACE(testing::Message() << "cell " << x << "," << y);
      const std::vector<Vertex> q = cell_quad(all, x, y);
      ASSERT_EQ(q.size(), 4u);
      // The picture's u follows the cell's y and its v follows x, so a and b are crossed here.
      const float a = y / 4.0f, b = x / 4.0f;
      EXPECT_FLOAT_EQ(q[0].u0, u(a));
      EXPECT_FLOAT_EQ(q[0].v0, u(b));
      EXPECT_FLOAT_EQ(q[1].v0, u(b + 0.25f));
      EXPECT_FLOAT_EQ(q[2].u0, u(a + 0.25f));
      // Dirt coordinates reach 1 at the block's far edge.
      EXPECT_FLOAT_EQ(q[3].u1, y == 3 ? 1.0f : (y + 1) / 4.0f);
      EXPECT_FLOAT_EQ(q[3].v1, x == 3 ? 1.0f : (x + 1) / 4.0f);
    }
  EXPECT_EQ(opaque().materials[0].blend_mode, TextureMode{1});
}

TEST_F(GroundPatchMesh, RoadsOnEverySideGiveTheCrossingAndACornerTurns) {
  make_zoo(12);
  // Five blocks in a plus: (1, 1) has a road on each of its four sides, the others touch it on one
  // side.
  for (auto [bx, by] : {std::pair{1, 1}, {1, 0}, {0, 1}, {2, 1}, {1, 2}}) lay_block(*zoo, bx, by);
  rebuild(-1);
  const std::vector<Vertex> all = vertices(opaque());
  const float t = 248, h = 124;
  // The counterpart for the first half of the picture, from 1.5 / 248 to 122.5 / 248.
  const auto low = [&](float f) { return (1 + 0.5f + (h - 2 - 1) * f) / t; };
  const std::vector<Vertex> crossing = cell_quad(all, 4, 4);
  ASSERT_EQ(crossing.size(), 4u);
  EXPECT_FLOAT_EQ(crossing[0].u0, low(0));
  EXPECT_FLOAT_EQ(crossing[0].v0, low(0));
  // Block (1, 0) has a road only below it (0x0010): the straight piece.
  const std::vector<Vertex> end = cell_quad(all, 4, 0);
  ASSERT_EQ(end.size(), 4u);
  // The straight piece lies in the second half both ways, so even its first coordinate, 125.5 /
  // 248, is above 0.5.
  EXPECT_GT(end[0].u0, 0.5f);
  EXPECT_GT(end[0].v0, 0.5f);
}

TEST_F(GroundPatchMesh, ADirtyBlockKeepsOneDirtVariant) {
  TableImage dirt("NAME:C:8,TEXTURE:C:32,X1:N:4,Y1:N:4,X2:N:4,Y2:N:4,ROT:N:1,W:N:4,H:N:4\n"
                  "Dirty,DIRTROAD,0,0,255,255,0,248,248\nDirty1,DIRTROAD,256,0,511,255,0,248,248\n"
                  "Dirty2,DIRTROAD,0,256,255,511,0,248,248\nDirty3,DIRTROAD,256,256,511,511,0,248,248\n");
  ASSERT_TRUE(layout_dirtroad.read_table(dirt.table));
  make_zoo(16);
  for (auto [bx, by] : {std::pair{1, 1}, {2, 1}, {3, 2}, {2, 3}}) {
    lay_block(*zoo, bx, by);
    // The dirty bit is added to the piece's type, so the bits that were already set stay.
    zoo->road_piece_array.get(zoo->cell(bx * 4, by * 4)->road_piece_id())->type |= RoadPiece::DIRTY;
  }
  std::map<std::pair<int, int>, int> first_run;
  for (int run = 0; run < 2; ++run) {
    rebuild(-1);
    const std::vector<Vertex> all = vertices(opaque());
    for (auto [bx, by] : {std::pair{1, 1}, {2, 1}, {3, 2}, {2, 3}}) {
      std::set<int> variants;
      for (int x = bx * 4; x < bx * 4 + 4; ++x)
        for (int y = by * 4; y < by * 4 + 4; ++y)
          for (const Vertex& v : cell_quad(all, x, y)) {
            // The part's corner from the placed coordinate: (p + 4) / 512 + c * 248 / 512.
            const int px = static_cast<int>(v.u1 * 2) * 256, py = static_cast<int>(v.v1 * 2) * 256;
            // Doubling and truncating tells the halves apart: the left part ends at 252 / 512,
            // giving 0, and the right one starts at 260 / 512, giving 1. Column plus twice the row
            // numbers the four variants 0 to 3.
            variants.insert(px / 256 + (py / 256) * 2);
          }
      ASSERT_EQ(variants.size(), 1u) << "block " << bx << "," << by;
      // The first run records each block's variant and the second must meet the same one, so the
      // choice has to survive a full rebuild.
      if (run == 0) first_run[{bx, by}] = *variants.begin();
      EXPECT_EQ(first_run[std::make_pair(bx, by)], *variants.begin());
    }
    bool dirty_material = false;
    for (std::int32_t m = 0; m < opaque().material_count; ++m)
      dirty_material = dirty_material || opaque().materials[std::size_t(m)].blend_mode == TextureMode{2};
    EXPECT_TRUE(dirty_material);
  }
}

TEST_F(GroundPatchMesh, HeightsOnlyKeepTheTrianglesAndOtherChangesRebuild) {
  make_zoo(16);
  rebuild(-1);
  zoo->corner(3, 3)->z = 20.0f;
  // Flag 1 reports changed heights alone, so the vertices move while the 512 triangles stay as
  // they were.
  patch().flags = 1;
  patch().build_mesh(1);
  EXPECT_EQ(opaque().element_count, 512);
  EXPECT_EQ(patch().merged, 0);  // the height-only update keeps the flag
  bool moved = false;
  for (const Vertex& v : vertices(opaque())) moved = moved || (v.x == 96.0f && v.y == 96.0f && v.z == 20.0f);
  EXPECT_TRUE(moved);

  zoo->corner(3, 3)->z = 0.0f;
  // With the ground flat again, flags 3 ask for more than heights, and the rebuild in mode 1
  // merges the patch back to two triangles.
  patch().flags = 3;
  patch().build_mesh(1);
  EXPECT_EQ(opaque().element_count, 2);
  EXPECT_EQ(patch().merged, 1);
}

}  // namespace
