// The zoo's drawn planes built on the CPU side, without a device: water per
// zone and quality, the border strips, the flat fences and the track bed,
// and the drops that make the next draw build them again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/app/config.h"
#include "engine/model/plane.h"
#include "engine/model/water_body.h"
#include "engine/render/sector.h"
#include "game/objects/item_array.h"
#include "game/objects/item_res.h"
#include "game/objects/item_settings.h"
#include "game/objects/item_train_station.h"
#include "game/zoo/zone_list.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_array.h"
#include "game/zoo/zoo_draw_constants.h"
#include "tests/support/plane_items.h"
#include "tests/support/terrain_tables.h"

namespace {

constexpr std::int16_t T_FLAT_FENCE = 1, T_MODEL_FENCE = 2, T_STATION = 3, T_TYPES = 4;
constexpr std::int16_t KIND_TRAIN_STATION = 88;

// One vertex as the planes store it: position, normal, device colour, u, v.
struct Seen {
  float x, y, z, nx, ny, nz;
  std::uint8_t b, g, r, a;
  float u, v;
};

Seen vertex(Plane& plane, std::int32_t n) {
  std::uint32_t size = 0;
  const std::uint8_t* v = plane.get_vertices(&size) + std::size_t(n) * size;
  Seen s{};
  std::memcpy(&s.x, v, 24);
  std::memcpy(&s.b, v + 24, 4);
  std::memcpy(&s.u, v + 28, 8);
  return s;
}

class ZooPlanes : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_config = config;
    saved_constants = zoo_draw_constants;
    zoo_draw_constants.out_tile_size = 256;
    zoo_draw_constants.track_width = 24;
    zoo_draw_constants.track_foot_width = 4;
    zoo_draw_constants.track_depth = 4;
    zoo_draw_constants.track_width_per_height = 2;
    zoo_draw_constants.track_repeats = 4;
    item_res.release();
    item_res.classes.resize(40);
    item_res.kinds.resize(200);
    item_res.types.resize(T_TYPES);
    item_res.widest_fence = 4;
    type(T_FLAT_FENCE, "WIR_3", ITEM_KIND_FENCE, ITEM_CLASS_FENCE);
    ItemType& flat = item_res.types[T_FLAT_FENCE];
    flat.extent[0] = -30.0f;
    flat.extent[1] = 30.0f;
    flat.flags |= ITEM_TYPE_EXTENT_KNOWN;
    type(T_MODEL_FENCE, "FNC_3", ITEM_KIND_FENCE, ITEM_CLASS_FENCE);
    item_res.types[T_MODEL_FENCE].flags |= ITEM_TYPE_MODELLED_FENCE | ITEM_TYPE_EXTENT_KNOWN;
    type(T_STATION, "TRN_STATION", KIND_TRAIN_STATION, 30);
    zoo = zoo_array.add_zoo(nullptr, 1, 16, 16, false);
    ASSERT_NE(zoo, nullptr);
  }
  void TearDown() override {
    item_array.clear();
    zoo_array.release_all();
    item_res.release();
    terrain_res.release();
    config = saved_config;
    zoo_draw_constants = saved_constants;
  }
  static void type(std::int16_t index, const char* name, std::int16_t kind, std::int16_t item_class) {
    ItemType& t = define_item_type(index, name, kind, item_class);
    t.width = 1;
    t.depth = 1;
  }
  template <class T = Item>
  T* put(std::int16_t t, int x1, int z1, int x2, int z2, int direction) {
    return put_item<T>(*zoo, t, x1, z1, x2, z2, direction);
  }
  // Corners (5..7, 5..7) dip to -30; corner (11, 11) touches the water level.
  void dig_pond() {
    for (int j = 5; j <= 7; ++j)
      for (int i = 5; i <= 7; ++i) zoo->corner(i, j)->z = -30.0f;
    zoo->corner(11, 11)->z = -16.0f;
  }
  Plane* water_plane(std::int32_t n) {
    ZoneRecord* zone = zoo->zone(n);
    return zone && zone->sector ? zone->sector->plane : nullptr;
  }

  Config saved_config;
  ZooDrawConstants saved_constants;
  Zoo* zoo = nullptr;
};

}  // namespace

TEST_F(ZooPlanes, WaterCoversOnlyTheCellsBelowTheWaterLevel) {
  dig_pond();
  struct Case {
    std::uint8_t quality;
    std::int32_t quads;
    float lo, hi;  // alpha at the water level and at depth 24 below it
  } cases[] = {{0, 16, 40, 170}, {1, 16, 80, 200}, {3, 0, 0, 0}};
  for (const Case& c : cases) {
    config.reflection_quality = c.quality;
    zoo->update_water_zones(0, 0, 15, 15);
    zoo->build_water_planes(0, 0, 15, 15);
    ASSERT_EQ(zoo->zone_count(), 1) << int(c.quality);
    Plane* plane = water_plane(1);
    ASSERT_NE(plane, nullptr);
    EXPECT_EQ(plane->kind, Plane::KIND_WATER);
    EXPECT_EQ(plane->owner, static_cast<WaterBody*>(zoo->zone(1)));
    EXPECT_FALSE(plane->is_translucent());
    ASSERT_EQ(plane->vertex_count, c.quads * 4) << int(c.quality);
    EXPECT_EQ(plane->element_count, c.quads * 2);
    for (std::int32_t n = 0; n < plane->vertex_count; ++n) {
      const Seen v = vertex(*plane, n);
      const int i = int(v.x / 32), j = int(v.y / 32);
      EXPECT_TRUE(i >= 4 && i <= 8 && j >= 4 && j <= 8) << i << "," << j;
      EXPECT_EQ(v.z, -16.0f);
      EXPECT_EQ(v.nz, 1.0f);
      EXPECT_FLOAT_EQ(v.u, j / 5.0f);
      EXPECT_FLOAT_EQ(v.v, i / 5.0f);
      const float z = zoo->corner(i, j)->z;
      const float expected = std::clamp(std::trunc(c.hi + (-40 - z) * (c.hi - c.lo) / 24), c.lo, c.hi);
      EXPECT_EQ(v.a, std::uint8_t(expected)) << i << "," << j << " quality " << int(c.quality);
    }
    if (c.quads) {
      const Material& m = plane->materials[0];
      EXPECT_EQ(m.alpha_mode, 2u);
      EXPECT_EQ(mode_value(m.stage_mode), 1);
      EXPECT_EQ(plane->texture_mode, c.quality == 1 ? 2 : 0);
      // Without the effect table, plain water keeps texture mode 1 in its own colour.
      EXPECT_EQ(m.diffuse, c.quality == 0 ? 0xFF108296u : 0xFFFFFFFFu);
      if (c.quality == 1) {
        EXPECT_EQ(mode_value(m.blend_mode), 10);
      }
    }
  }
}

TEST_F(ZooPlanes, RiverWaterUsesLargeTilesAndOtherZonesEmptyUntilRenewed) {
  dig_pond();
  config.reflection_quality = 0;
  zoo->update_water_zones(0, 0, 15, 15);
  zoo->build_water_planes(0, 0, 15, 15);
  ASSERT_EQ(water_plane(1)->vertex_count, 64);

  // Switched to river water: the block zone no longer fits and empties.
  config.reflection_quality = 2;
  zoo->build_water_planes(0, 0, 15, 15);
  EXPECT_EQ(water_plane(1)->vertex_count, 0);

  // Renewed, a river zone covers the map in 15 x 15 tiles: only the first is wet.
  zoo->update_water_zones(0, 0, 15, 15);
  zoo->build_water_planes(0, 0, 15, 15);
  const std::int32_t river = zoo->find_zone(0, 0, 15, 15, 2);
  ASSERT_NE(river, 0);
  Plane* plane = water_plane(river);
  ASSERT_NE(plane, nullptr);
  ASSERT_EQ(plane->vertex_count, 4);
  const float corners[4][2] = {{0, 0}, {480, 0}, {0, 480}, {480, 480}};
  for (int n = 0; n < 4; ++n) {
    const Seen v = vertex(*plane, n);
    EXPECT_EQ(v.x, corners[n][0]);
    EXPECT_EQ(v.y, corners[n][1]);
    EXPECT_EQ(v.a, 170);
  }
}

TEST_F(ZooPlanes, ANewSceneGivesTheZonesNewWaterSectors) {
  dig_pond();
  config.reflection_quality = 0;
  zoo->update_water_zones(0, 0, 15, 15);
  zoo->build_water_planes(0, 0, 15, 15);
  ASSERT_NE(water_plane(1), nullptr);
  zoo->build_terrain_sectors();  // the old scene goes with the zone's sector
  EXPECT_EQ(zoo->zone(1)->sector, nullptr);
  zoo->build_water_planes(0, 0, 15, 15);
  ASSERT_NE(water_plane(1), nullptr);
  EXPECT_EQ(zoo->zone(1)->sector->scene, zoo->scene);
  EXPECT_EQ(water_plane(1)->vertex_count, 64);
}

TEST_F(ZooPlanes, ADryZoneGetsAnEmptyPlane) {
  config.reflection_quality = 0;
  ASSERT_NE(zoo->add_zone(0, 0, 3, 3, 0), nullptr);
  zoo->build_water_planes(0, 0, 15, 15);
  Plane* plane = water_plane(1);
  ASSERT_NE(plane, nullptr);
  EXPECT_EQ(plane->vertex_count, 0);
  EXPECT_EQ(plane->element_count, 0);
}

TEST_F(ZooPlanes, TheBorderStripsTileTheLandAroundTheMap) {
  zoo->build_border_planes();
  for (Sector* s : zoo->border_sectors) EXPECT_EQ(s->plane, nullptr);  // base terrain 0: no border

  load_test_terrains({"T_GRASS"}, 4, 4);  // a repeat of 128 world units
  zoo->base_terrain = 0xC1;               // type 1; the top bits are not the type
  struct Case {
    float tile;
    std::int32_t quads;  // in the east strip, x 512..768 by y -256..512
  } cases[] = {{300, 3}, {100, 12}};  // a tile below one repeat still moves on by one
  for (const Case& c : cases) {
    zoo_draw_constants.out_plane_tile_size = c.tile;
    zoo->invalidate_border_planes();
    zoo->build_border_planes();
    for (Sector* s : zoo->border_sectors) ASSERT_NE(s->plane, nullptr);
    Plane& east = *zoo->border_sectors[0]->plane;
    EXPECT_EQ(east.kind, Plane::KIND_TERRAIN);
    ASSERT_EQ(east.vertex_count, c.quads * 4) << c.tile;
    float area = 0;
    for (std::int32_t q = 0; q < c.quads; ++q) {
      const Seen a = vertex(east, q * 4), d = vertex(east, q * 4 + 3);
      area += (d.x - a.x) * (d.y - a.y);
      EXPECT_EQ(a.z, 0.0f);
      EXPECT_EQ(a.r, 150);  // the shore shade of height 0
      EXPECT_EQ(a.a, 255);
    }
    EXPECT_FLOAT_EQ(area, 256.0f * 768.0f) << c.tile;
  }
  zoo->invalidate_border_planes();
  for (Sector* s : zoo->border_sectors) EXPECT_EQ(s->plane, nullptr);
}

TEST_F(ZooPlanes, FlatFencesStandAsUprightQuadsFromCellMiddleToCellMiddle) {
  for (int j = 0; j <= 16; ++j)
    for (int i = 0; i <= 16; ++i) zoo->corner(i, j)->z = 2.0f * i;
  put(T_FLAT_FENCE, 4, 8, 6, 8, 0);     // 3 cells along x
  put(T_FLAT_FENCE, 10, 2, 10, 3, 2);   // 2 cells along y
  put(T_MODEL_FENCE, 4, 12, 6, 12, 0);  // drawn by its own model
  zoo->build_fence_plane();
  Plane* plane = zoo->fence_plane_sector->plane;
  ASSERT_NE(plane, nullptr);
  EXPECT_EQ(plane->kind, Plane::KIND_FENCE);
  ASSERT_EQ(plane->vertex_count, 8);
  ASSERT_EQ(plane->material_count, 1);  // both white fences share it
  EXPECT_EQ(plane->materials[0].side_mode, 258u);
  EXPECT_EQ(plane->materials[0].filter_mode, 3u);
  // Visited last to first: the fence along y, then the one along x.
  struct Expect {
    float x, y, z, u, v;
  } along_y[4] = {{336, 48, 21 + 30, 0, 0}, {336, 48, 21 - 30, 0, 1}, {336, 144, 21 + 30, 0.6f, 0}, {336, 144, 21 - 30, 0.6f, 1}},
    along_x[4] = {{112, 272, 7 + 30, 0, 0}, {112, 272, 7 - 30, 0, 1}, {240, 272, 15 + 30, 0.8f, 0}, {240, 272, 15 - 30, 0.8f, 1}};
  for (int n = 0; n < 8; ++n) {
    const Expect& e = n < 4 ? along_y[n] : along_x[n - 4];
    const Seen v = vertex(*plane, n);
    EXPECT_FLOAT_EQ(v.x, e.x) << n;
    EXPECT_FLOAT_EQ(v.y, e.y) << n;
    EXPECT_FLOAT_EQ(v.z, e.z) << n;
    EXPECT_FLOAT_EQ(v.u, e.u) << n;
    EXPECT_FLOAT_EQ(v.v, e.v) << n;
    EXPECT_EQ(n < 4 ? v.nx : v.ny, 1.0f) << n;
    EXPECT_EQ(v.r, 255);
  }
  // Built once: a second call keeps the plane until it is dropped.
  zoo->build_fence_plane();
  EXPECT_EQ(zoo->fence_plane_sector->plane, plane);
  zoo->invalidate_fence_plane();
  EXPECT_EQ(zoo->fence_plane_sector->plane, nullptr);
}

TEST_F(ZooPlanes, ADarkenedFenceIsShadedByItsDarkening) {
  item_res.kinds[ITEM_KIND_FENCE].flags = ITEM_BREAKDOWN_DARKEN << ITEM_KIND_BREAKDOWN_SHIFT;
  item_settings.dark_min_bl = 50.0f;
  Item* fence = put(T_FLAT_FENCE, 4, 8, 6, 8, 0);
  fence->damage = 100.0f;
  const auto grey = static_cast<std::uint8_t>(fence->darken_level());
  ASSERT_LT(grey, 255);
  zoo->build_fence_plane();
  Plane& plane = *zoo->fence_plane_sector->plane;
  ASSERT_EQ(plane.vertex_count, 4);
  EXPECT_EQ(vertex(plane, 0).g, grey);
  EXPECT_EQ(plane.materials[0].diffuse, 0xFF000000u | grey * 0x010101u);
  item_settings = ItemSettings{};
}

TEST_F(ZooPlanes, TheTrackBedFollowsEveryStationsPathButTheOneBeingEdited) {
  auto* station = put<ItemTrainStation>(T_STATION, 2, 2, 5, 3, 6);
  auto* line = new LineSegment;
  line->init({0, 0, 10}, {100, 0, 10});
  station->add_segment(line);
  zoo->build_track_plane(0);
  Plane* plane = zoo->track_plane_sector->plane;
  ASSERT_NE(plane, nullptr);
  EXPECT_EQ(plane->kind, Plane::KIND_TRACK);
  // A 100-unit line: the least ten slices of eight vertices and six triangles.
  ASSERT_EQ(plane->vertex_count, 80);
  EXPECT_EQ(plane->element_count, 60);
  // The first slice's cross-section: rails' edges 24 apart, the foot 4 wide and 4 lower.
  const float ys[4] = {-12, -2, 2, 12}, zs[4] = {10, 6, 6, 10}, vs[4] = {0, 20.0f / 24, 4.0f / 24, 1};
  for (int k = 0; k < 8; ++k) {
    const Seen v = vertex(*plane, k);
    EXPECT_FLOAT_EQ(v.x, k < 4 ? 0.0f : 10.0f) << k;
    EXPECT_FLOAT_EQ(v.y, ys[k % 4]) << k;
    EXPECT_FLOAT_EQ(v.z, zs[k % 4]) << k;
    EXPECT_FLOAT_EQ(v.u, k < 4 ? 0.0f : 4.0f) << k;
    EXPECT_FLOAT_EQ(v.v, vs[k % 4]) << k;
    EXPECT_NEAR(std::sqrt(v.nx * v.nx + v.ny * v.ny + v.nz * v.nz), 1.0f, 1e-5f) << k;
    EXPECT_EQ(v.r, 240);
  }
  EXPECT_EQ(plane->materials[0].side_mode, 258u);

  // The station being edited is left out of a new plane.
  zoo->invalidate_track_plane();
  EXPECT_EQ(zoo->track_plane_sector->plane, nullptr);
  zoo->build_track_plane(station->item_id);
  ASSERT_NE(zoo->track_plane_sector->plane, nullptr);
  EXPECT_EQ(zoo->track_plane_sector->plane->vertex_count, 0);
}
