// The zoos section of a saved game from arbitrary bytes: the slot list of
// zoo records, each with its grids, sectors, analyser, lists, cages, road
// pieces, environment and bus line. Whatever the bytes, the read refuses or
// leaves zoos whose grids, road graph and analyser fit their maps; the zoos
// then run a tick of their analyser and are released.
#include <cstddef>
#include <cstdint>

#include "engine/core/file.h"
#include "fuzz/fuzz_files.h"
#include "game/flow/save_sections.h"
#include "game/zoo/hot_area_analyzer.h"
#include "game/zoo/road_graph.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_array.h"

namespace {

void check(Zoo& zoo) {
  if (zoo.width < 1 || zoo.height < 1 || zoo.width > Zoo::MAX_SIDE || zoo.height > Zoo::MAX_SIDE) __builtin_trap();
  if (!zoo.road_graph || !zoo.hot_area_analyzer || zoo.flock_count() != 0) __builtin_trap();
  if (!zoo.road_graph->check_invariants().empty()) __builtin_trap();
  HotAreaAnalyzer& analyser = *zoo.hot_area_analyzer;
  for (const HotAreaLevel& level : analyser.levels)
    for (const auto& [x, y] : level.blocks)
      if (!zoo.in_map(x, y)) __builtin_trap();
  for (int y = 0; y < zoo.height; y += 4)
    for (int x = 0; x < zoo.width; x += 4)
      if (!analyser.cell(x, y)) __builtin_trap();
  analyser.process();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::put_file("ZOOS.SAV", data, size);
  File file;
  if (!file.open_read("ZOOS.SAV", false, true)) return 0;
  if (read_zoos_section(file)) {
    for (std::int32_t id = 1; id <= zoo_array.size(); ++id)
      if (Zoo* zoo = zoo_array.get(id)) check(*zoo);
  }
  zoo_array.release_all();
  return 0;
}
