// Saving and loading the big headless zoo (250 x 250, 40 exhibits, 500
// animals, 5,000 visitors, 150 staff; tests/support/headless_sim.h): the
// whole save file written and read back, compressed and plain. The goal is
// under 200 ms each. Items are saves or loads; the counter is the file size.
#include <benchmark/benchmark.h>

#include <cstring>

#include "bench/support/resident_memory.h"
#include "engine/core/file.h"
#include "engine/core/util.h"
#include "game/flow/game.h"
#include "game/flow/game_file.h"
#include "game/flow/save_sections.h"
#include "platform/files/find_files.h"
#include "tests/support/golden_trace_file.h"
#include "tests/support/headless_sim.h"

namespace {

constexpr const char* SAVE_PATH = "SAVE\\BENCH.SAV";

// A save whose body stays plain: the body, then the trailer saying so.
bool save_plain(GameFile& file) {
  File out;
  if (!out.create_replacing(file.path, false, true, FileUse::quiet) || !save_game_sections(out)) return false;
  file.header.fill(false, "bench", GameHeader::SAVED_FROM_SCREEN);
  out.sized_blocks = false;
  return file.write_trailer(out) && out.commit();
}

bool save(GameFile& file, bool compressed) { return compressed ? file.save("bench", 0) : save_plain(file); }

std::uint64_t file_size(const char* path) {
  platform::FileEntry entry;
  return platform::stat_game_path(path, entry) ? entry.size : 0;
}

void BM_SaveBigZoo(benchmark::State& state) {
  const bool compressed = state.range(0) != 0;
  HeadlessSim sim;
  sim.start(HEADLESS_BENCH_ZOO, GOLDEN_TRACE_SEED);
  Util::create_folder("SAVE");
  GameFile file;
  file.open_header(SAVE_PATH, false);
  for (auto _ : state)
    if (!save(file, compressed)) state.SkipWithError("the save failed");
  state.SetItemsProcessed(state.iterations());
  state.counters["bytes"] = static_cast<double>(file_size(SAVE_PATH));
}
BENCHMARK(BM_SaveBigZoo)->ArgName("compressed")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_LoadBigZoo(benchmark::State& state) {
  const bool compressed = state.range(0) != 0;
  HeadlessSim sim;
  sim.start(HEADLESS_BENCH_ZOO, GOLDEN_TRACE_SEED);
  Util::create_folder("SAVE");
  GameFile file;
  file.open_header(SAVE_PATH, false);
  if (!save(file, compressed) || !file.open_header(SAVE_PATH, true)) state.SkipWithError("the save failed");
  for (auto _ : state) {
    state.PauseTiming();
    game.end_game();  // a load goes into an emptied world
    state.ResumeTiming();
    if (!file.load()) state.SkipWithError("the load failed");
    // Ready, as Game::load_saved_game leaves it: the next round and the
    // simulation's end empty it (a world left standing was freed twice at exit).
    game.world_ready = 1;
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["bytes"] = static_cast<double>(file_size(SAVE_PATH));
  state.counters["resident_MB"] = resident_memory().now_mb;  // the process with the loaded zoo
}
BENCHMARK(BM_LoadBigZoo)->ArgName("compressed")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace
