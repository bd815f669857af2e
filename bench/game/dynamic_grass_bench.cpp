// The grass follows the camera: each step the camera moves one cell and the
// rebuild pass drops the patches left behind and builds those come into
// reach, each of up to 36 merged tufts.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "engine/core/dbf_table.h"
#include "engine/core/res_archive.h"
#include "engine/model/model.h"
#include "engine/model/plane.h"
#include "engine/render/scene.h"
#include "game/data/model_res.h"
#include "game/data/terrain_res.h"
#include "game/zoo/dynamic_grass.h"
#include "game/zoo/dynamic_grass_res.h"
#include "game/zoo/zoo.h"
#include "tools/datakit/lib/archive_writer.h"
#include "tools/datakit/lib/csv_table.h"

namespace {

// Three blades crossed like the kit's tufts: 12 vertices, 6 triangles.
Plane* tuft() {
  // The plane comes from new and is not deleted here; the caller hands it to create_from_plane.
  auto* p = new Plane(1, false);
  p->create(12, 6, 1, 1);
  std::uint32_t size = 0;
  // get_vertices also reports the vertex size in bytes, which serves as the stride. The 12 bytes
  // copied per vertex are just its three position floats.
  std::uint8_t* v = p->get_vertices(&size);
  for (int blade = 0; blade < 3; ++blade) {
    // The three directions (4, 0), (-2, 3.5) and (-2, -3.5) are about 120 degrees apart and nearly
    // equal in length.
    const float dx = blade == 0 ? 4.0f : -2.0f, dy = blade == 0 ? 0.0f : (blade == 1 ? 3.5f : -3.5f);
    const float corners[4][3] = {{-dx, -dy, 0}, {dx, dy, 0}, {-dx, -dy, 10}, {dx, dy, 10}};
    for (int k = 0; k < 4; ++k) std::memcpy(v + std::size_t(blade * 4 + k) * size, corners[k], 12);
    const auto b = static_cast<std::uint16_t>(blade * 4);
    // Each blade is a quad cut along its diagonal, both halves wound the same way. Blade 1 owns
    // vertices 4 to 7 and gets triangles (4, 5, 6) and (6, 5, 7).
    p->set_triangle(blade * 2, 0, b, static_cast<std::uint16_t>(b + 1), static_cast<std::uint16_t>(b + 2));
    p->set_triangle(blade * 2 + 1, 0, static_cast<std::uint16_t>(b + 2), static_cast<std::uint16_t>(b + 1),
                    static_cast<std::uint16_t>(b + 3));
  }
  return p;
}

// Names link the data: the terrain row's GRASS column names the archive entry LAWN, and that
// script names the model tuft. Changing one of them means changing its partner.
void BM_GrassAroundAMovingCamera(benchmark::State& state) {
  model_res.add("MODEL\\", "tuft", 0);
  model_res.sort_entries();
  // The model is put straight into entry 0, which relies on tuft being the sole entry in
  // model_res.
  model_res.entries[0].loaded_model = std::make_unique<Model>();
  const Sphere bounds{{0, 0, 5}, 6};
  model_res.entries[0].loaded_model->create_from_plane(tuft(), &bounds);
  datakit::ArchiveWriter writer(LONG_NAME_ARCHIVE);
  const std::string script = "Model tuft\r\nMin_Quantity 24\r\nMax_Quantity 36\r\nDirection -1\r\n";
  writer.add("LAWN", std::vector<std::uint8_t>(script.begin(), script.end()));
  const auto archive = writer.build();
  ResFile grass;
  grass.open_memory(archive.data(), archive.size());
  dynamic_grass_res.load_archive(grass);

  const auto image = datakit::dbf_from_csv(
      "CLASS:C:12,TYPE:C:8,CODE:C:12,TEX:C:8,NAME:C:32,DISP:C:32,TEXT:C:128,FIRST:N:4,N1:N:3,N2:N:2,N3:N:2,"
      "F1:C:1,F2:C:1,F3:C:1,GRASS:C:32,R:N:3,G:N:3,B:N:3\nGRASS,NATURAL,LAWN,T,T,T,,0,80,32,32,,,,LAWN,1,1,1\n");
  DbfTable terrains;
  terrains.open_memory(image.data(), image.size());
  std::string error;
  terrain_res.load_terrains(terrains, error);

  Zoo zoo;
  zoo.init(nullptr, 1, 150, 150);
  dynamic_grass.zoo = &zoo;
  // At 32 units a cell this is a reach of 24 cells on a map 4800 units wide, so the camera's whole
  // path keeps the reach inside the map.
  dynamic_grass.distance = 768.0f;
  float x = 1000.0f;
  // The first fill happens before timing, so the loop starts with patches already standing.
  dynamic_grass.rebuild_around(Vector{x, 2400.0f, 100.0f});
  for (auto _ : state) {
    // x climbs from 1000 to 3816 in 88 steps, then jumps back. That one step in 89 moves farther
    // than twice the reach, so it replaces the whole surroundings instead of an edge.
    x = x >= 3800.0f ? 1000.0f : x + 32.0f;
    dynamic_grass.rebuild_around(Vector{x, 2400.0f, 100.0f});
  }
  state.counters["patches"] = dynamic_grass.live_patch_count();
  // dynamic_grass is global while zoo is local, so the patches and the pointer must go before the
  // zoo does.
  dynamic_grass.clear();
  dynamic_grass.zoo = nullptr;
  zoo.release();
  terrain_res.release();
  dynamic_grass_res.release();
  model_res.release();
}
BENCHMARK(BM_GrassAroundAMovingCamera);

}  // namespace
