// Every tick the zoo steps its flocks: one update of 20 bird flocks of 49
// boids each (seven groups of seven), the steering and wall tests of every
// boid, without actors.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/res_format.h"
#include "game/data/game_play_res.h"
#include "game/flow/firm_array.h"
#include "game/zoo/flock_array.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_array.h"
#include "platform/files/path_resolver.h"
#include "platform/window/message_box.h"
#include "tools/datakit/lib/archive_writer.h"

namespace {

// The {BIRD} section carries the same name as the TYPE in SCRIPT; keep the two in step.
constexpr const char* SETTINGS =
    "{FLOCK}\r\n[MAXFLOCK]7\r\n"
    "{BIRD}\r\n[MAXSPEED]4.0\r\n[MAXURGEN]0.2\r\n[KEEPAWAY]32\r\n[SEPARATE]48\r\n[DEFRANGE]256\r\n"
    "[USETRUTH]N\r\n[REACTENE]Y\r\n";
constexpr const char* SCRIPT = "TYPE BIRD\r\nNUMFLOCK 7\r\nNUMENTITY 7\r\n";

// Builds a throwaway game root holding only RESOURCE/FLOCK.RES, so the flocks can be created by
// script name without the game's own data. The settings, zoo and flocks are all set up before
// timing starts.
void BM_UpdateTwentyFlocks(benchmark::State& state) {
  // The process id keeps runs going on at the same time from overwriting or deleting each other's
  // directory.
  const std::filesystem::path root =
      std::filesystem::temp_directory_path() / ("vantarra-flock-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(root / "RESOURCE");
  datakit::ArchiveWriter writer(LONG_NAME_ARCHIVE);
  writer.add("BIRDS", std::vector<std::uint8_t>(SCRIPT, SCRIPT + std::strlen(SCRIPT)));
  const auto archive = writer.build();
  // The stream is a temporary, so the file is flushed and closed by the end of this statement,
  // before a flock asks for it.
  std::ofstream(root / "RESOURCE" / "FLOCK.RES", std::ios::binary)
      .write(reinterpret_cast<const char*>(archive.data()), static_cast<std::streamsize>(archive.size()));
  // The root is process-wide, so the old one is kept and restored at the end for the benchmarks
  // that follow.
  const std::string previous = platform::game_root();
  platform::set_game_root(root.string());
  // The missing flock models warn once; the box is answered at once.
  platform::set_message_box_hook([](const platform::MessageBoxRequest&) { return platform::BoxAnswer::no; });
  game_play_res.parse(SETTINGS, std::strlen(SETTINGS));
  Zoo* zoo = zoo_array.add_zoo(nullptr, 1, 150, 150, false);
  Flock* flocks[20];
  // Taking each pointer by reference fills the array itself, which the timed loop then walks
  // directly.
  for (Flock*& f : flocks) {
    f = flock_array.get(flock_array.create(zoo->id, 0, 0, 149, 149, 200.0f, "BIRDS", nullptr));
    f->set_mode(1);
  }
  for (auto _ : state)
    for (Flock* f : flocks) f->update();
  // All 20 flocks come from one script, so the first one's count stands for each: 49 members give
  // 980 boids.
  state.counters["boids"] = flocks[0]->member_count() * 20;
  state.SetItemsProcessed(state.iterations() * 20 * flocks[0]->member_count());
  // The flocks are cleared before the zoo they were created in, and the directory is removed last,
  // once the game root no longer points to it.
  flock_array.clear_all();
  zoo_array.release_all();
  firm_array.release();
  game_play_res.release();
  platform::set_message_box_hook(nullptr);
  platform::set_game_root(previous);
  std::filesystem::remove_all(root);
}
BENCHMARK(BM_UpdateTwentyFlocks);

}  // namespace
