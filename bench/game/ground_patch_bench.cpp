// A ground patch is rebuilt whenever the player edits the ground under it:
// full builds, merged builds and the height-only update of a brush stroke,
// on a hilly 16 x 16 patch with a road and four ground types.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "engine/core/dbf_table.h"
#include "game/data/terrain_res.h"
#include "game/zoo/road_piece_array.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_array.h"
#include "game/zoo/zoo_draw_constants.h"
#include "tools/datakit/lib/csv_table.h"

namespace {

void load_terrains() {
  const auto table = [](const std::string& csv, auto load) {
    const std::vector<std::uint8_t> image = datakit::dbf_from_csv(csv);
    DbfTable t;
    t.open_memory(image.data(), image.size());
    load(t);
  };
  table("CODE:C:12,NAME:C:32,BIOMES:C:64\nGRASS,Grass,\n", [](DbfTable& t) { terrain_res.load_classes(t); });
  table("CODE:C:8,NAME:C:32,SHORT:C:6\nNATURAL,Natural,NAT\n", [](DbfTable& t) { terrain_res.load_types(t); });
  std::string csv =
      "CLASS:C:12,TYPE:C:8,CODE:C:12,TEX:C:8,NAME:C:32,DISP:C:32,TEXT:C:128,FIRST:N:4,N1:N:3,N2:N:2,N3:N:2,"
      "F1:C:1,F2:C:1,F3:C:1,GRASS:C:32,R:N:3,G:N:3,B:N:3\n";
  for (const char* code : {"A", "B", "C", "D"})
    csv += std::string("GRASS,NATURAL,") + code + ",T_" + code + "," + code + "," + code + ",,0,80,8,8,,,,,1,1,1\n";
  table(csv, [](DbfTable& t) {
    std::string error;
    terrain_res.load_terrains(t, error);
  });
}

// Hills, four ground types in bands and a road block in the middle.
Zoo& hilly_patch() {
  load_terrains();
  zoo_draw_constants.road_texture_size = 248;
  Zoo& zoo = *zoo_array.add_zoo(nullptr, 1, 16, 16, false);
  for (int j = 0; j <= 16; ++j)
    for (int i = 0; i <= 16; ++i) {
      zoo.corner(i, j)->z = 20.0f * std::sin(i * 0.4f) * std::cos(j * 0.3f);
      zoo.corner(i, j)->set_terrain_type(static_cast<std::uint8_t>(1 + (i / 2 + j / 3) % 4));
    }
  // A flat corner of one type, so merging has something to join.
  for (int j = 0; j <= 5; ++j)
    for (int i = 0; i <= 5; ++i) {
      zoo.corner(i, j)->z = 0.0f;
      zoo.corner(i, j)->set_terrain_type(1);
    }
  const std::int16_t id = zoo.road_piece_array.add_piece(zoo.id, 8, 8, 1);
  for (int y = 8; y < 12; ++y)
    for (int x = 8; x < 12; ++x) zoo.cell(x, y)->set_road_piece_id(static_cast<std::uint16_t>(id));
  zoo.rebuild_planes(-1);
  return zoo;
}

void build(benchmark::State& state, std::uint8_t flags, std::uint8_t merge) {
  Zoo& zoo = hilly_patch();
  GroundPatch& patch = *zoo.ground_patch(0, 0);
  for (auto _ : state) {
    patch.flags = flags;
    patch.build_mesh(merge);
  }
  state.SetItemsProcessed(state.iterations() * 256);
  zoo_array.release_all();
  terrain_res.release();
}

void BM_GroundPatchFull(benchmark::State& state) { build(state, 7, 0); }
void BM_GroundPatchMerged(benchmark::State& state) { build(state, 7, 1); }
void BM_GroundPatchHeightsOnly(benchmark::State& state) { build(state, 1, 0); }
BENCHMARK(BM_GroundPatchFull);
BENCHMARK(BM_GroundPatchMerged);
BENCHMARK(BM_GroundPatchHeightsOnly);

}  // namespace
