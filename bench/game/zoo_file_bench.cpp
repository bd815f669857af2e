// Saving and loading a zoo map file of the largest map: 250 x 250 cells with
// 40 fenced enclosures and 3,000 items in all.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "engine/core/read_stream.h"
#include "game/data/game_play_res.h"
#include "game/flow/firm_array.h"
#include "game/objects/decor.h"
#include "game/objects/item_array.h"
#include "game/objects/item_res.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_array.h"
#include "game/zoo/zoo_file.h"
#include "game/units/unit_constants.h"
#include "platform/files/path_resolver.h"

namespace {

constexpr int SIDE = 250, ITEMS = 3000;
// These ids must follow the order of the rows in set_up_tables, which numbers types by their
// position.
enum : std::int16_t { T_FENCE = 1, T_BENCH };

void set_up_tables() {
  const std::string text =
      "{UVISITOR}\r\n[SEANMDIS]6\r\n[VUPROADH]64\r\n[VLOROADH]96\r\n[UPROADH]128\r\n[LOROADH]192\r\n";
  game_play_res.release();
  game_play_res.parse(text.data(), text.size());
  cage_view_settings.loaded = false;
  unit_constants.human.sloplim = 24.0f;
  unit_constants.animal.sloplim = 48.0f;
  unit_constants.animal.min_z = 0.0f;
  unit_constants.animal.min_z_s = -48.0f;
  item_res.release();
  item_res.kinds.resize(200);
  // Slot 0 stays a blank type, so the first row gets id 1 (T_FENCE) and the second id 2 (T_BENCH).
  item_res.types.resize(1);
  const struct {
    const char* name;
    std::int16_t item_class, kind, width;
  } rows[] = {{"FNC_4", 5, 42, 4}, {"BENCH", 30, 65, 1}};
  for (const auto& r : rows) {
    ItemType& t = item_res.types.emplace_back();
    t.set_defaults();
    t.id = static_cast<std::int16_t>(item_res.types.size() - 1);
    std::strcpy(t.name, r.name);
    t.item_class = r.item_class;
    t.kind = r.kind;
    t.width = r.width;
    t.depth = 1;
    if (r.item_class == 5) t.flags = ITEM_TYPE_BARRIER;
    item_res.kinds[static_cast<std::size_t>(r.kind)].flags = ITEM_KIND_LIST;
  }
}

// 40 rings of 4-cell fence pieces around 20 x 20 cells, benches for the rest.
void fill(Zoo& zoo) {
  int placed = 0;
  for (int row = 0; row < 5; ++row)
    for (int column = 0; column < 8; ++column) {
      // The last ring starts at x = 10 + 7 * 29 = 213 and y = 10 + 4 * 45 = 190; with its 20 cells
      // it ends at 233 and 210, inside the 250-cell map.
      const int x = 10 + column * 29, y = 10 + row * 45;
      for (int i = 0; i < 20; i += 4) {
        // Each side is five pieces long and starts where the previous side leaves a corner free,
        // so the four runs close the ring without sharing a cell: the top covers x to x + 19, the
        // bottom x + 1 to x + 20. That makes 20 pieces a ring and 800 in all.
        zoo.add_item(T_FENCE, 0, x + i, y, false, false);
        zoo.add_item(T_FENCE, 2, x + 20, y + i, false, false);
        zoo.add_item(T_FENCE, 0, x + 1 + i, y + 20, false, false);
        zoo.add_item(T_FENCE, 2, x, y + 1 + i, false, false);
        placed += 4;
      }
    }
  // Both loops test the count, so placing stops at once when the 800 fence pieces and 2,200
  // benches are reached. Stepping by two leaves a gap between neighbouring benches.
  for (int y = 1; y < SIDE - 1 && placed < ITEMS; y += 2)
    for (int x = 1; x < SIDE - 1 && placed < ITEMS; x += 2)
      if (zoo.cell(x, y)->occupancy_value() == OCCUPANCY_FREE && zoo.cell(x, y)->area_id() == 0) {
        zoo.add_item(T_BENCH, 0, x, y, false, false);
        ++placed;
      }
  // Enclosures are worked out once, after the last fence piece is down.
  zoo.recal_all_cages();
}

// Points the game root at a fresh temporary folder for its lifetime, so the benchmark's zoo file
// stays out of the real one.
struct BenchRoot {
  BenchRoot() {
    // mkdtemp overwrites the X's in place, hence a writable array rather than a literal.
    char folder[] = "/tmp/vantarra-bench-XXXXXX";
    path = mkdtemp(folder);
    previous = platform::game_root();
    platform::set_game_root(path);
  }
  ~BenchRoot() {
    platform::set_game_root(previous);
    // With an error code, remove_all reports a file system failure there instead of throwing out
    // of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::string path, previous;
};

void tear_down() {
  zoo_array.release_all();
  item_array.clear();
  decor_array.clear();
  firm_array.release();
  item_res.release();
  game_play_res.release();
}

void BM_ZooFileSave(benchmark::State& state) {
  // Declared first, so it is destroyed last: the folder outlives the zoo file object and the
  // tear-down.
  const BenchRoot root;
  set_up_tables();
  Zoo* zoo = zoo_array.add_zoo(nullptr, 1, SIDE, SIDE, false);
  fill(*zoo);
  ZooFile file("ZOO\\BENCH.ZOO");
  for (auto _ : state) benchmark::DoNotOptimize(file.save(*zoo));
  state.counters["items"] = zoo->item_count(true);
  state.counters["cages"] = zoo->cage_array.size();
  tear_down();
}
BENCHMARK(BM_ZooFileSave)->Unit(benchmark::kMillisecond);

void BM_ZooFileLoad(benchmark::State& state) {
  const BenchRoot root;
  set_up_tables();
  {
    Zoo* zoo = zoo_array.add_zoo(nullptr, 1, SIDE, SIDE, false);
    fill(*zoo);
    ZooFile("ZOO\\BENCH.ZOO").save(*zoo);
    // The built zoo goes once it is on disk, so the first timed load starts from empty arrays like
    // the later ones.
    zoo_array.release_all();
    item_array.clear();
  }
  const ZooFile file("ZOO\\BENCH.ZOO");
  for (auto _ : state) {
    Zoo* zoo = zoo_array.add_zoo(&file, 1, SIDE, SIDE, false);
    benchmark::DoNotOptimize(zoo);
    // Clearing up is not part of the load time, but has to happen every round or zoos and items
    // would pile up. The type tables stay for the next load.
    state.PauseTiming();
    zoo_array.release_all();
    item_array.clear();
    decor_array.clear();
    firm_array.release();
    state.ResumeTiming();
  }
  tear_down();
}
BENCHMARK(BM_ZooFileLoad)->Unit(benchmark::kMillisecond);

}  // namespace
