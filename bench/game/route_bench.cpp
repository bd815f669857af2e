// Route searches per second on a 250 x 250 zoo of fenced enclosures, lakes
// and a road grid, for a visitor (1 x 1) and a large animal (3 x 3), at the
// default budget and at the per-decision budget we want to afford; road
// routes on a 62 x 62-block road grid; and road network edits.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "game/zoo/path_finder.h"
#include "game/zoo/road_finder.h"
#include "game/zoo/zoo.h"
#include "tests/support/road_blocks.h"

namespace {

constexpr int SIDE = 250;
constexpr std::uint16_t BIG_ENCLOSURE = 1;

void lake(Zoo& zoo, int x1, int y1, int x2, int y2) {
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) {
      zoo.cell(x, y)->set_human_passable(false);
      zoo.cell(x, y)->set_flag(CELL_ANIMAL, false);
    }
}

// A fence ring with a gate in its south side; the inside gets the area id.
void enclosure(Zoo& zoo, int x1, int y1, int x2, int y2, std::uint16_t area) {
  zoo.set_occupancy(x1, y1, x2, y1, OCCUPANCY_ITEM);
  zoo.set_occupancy(x1, y2, x2, y2, OCCUPANCY_ITEM);
  zoo.set_occupancy(x1, y1, x1, y2, OCCUPANCY_ITEM);
  zoo.set_occupancy(x2, y1, x2, y2, OCCUPANCY_ITEM);
  zoo.set_occupancy((x1 + x2) / 2, y2, (x1 + x2) / 2, y2, OCCUPANCY_GATE);
  for (int y = y1 + 1; y < y2; ++y)
    for (int x = x1 + 1; x < x2; ++x) zoo.cell(x, y)->set_area_id(area);
}

// Roads every 32 cells; blocks of enclosures between them, lakes here and
// there; one big enclosure with lakes inside for the animals.
struct ParkMap {
  ParkMap() {
    zoo.init(nullptr, 1, SIDE, SIDE);
    for (int by = 0; by < SIDE / 4; ++by)
      for (int bx = 0; bx < SIDE / 4; ++bx)
        if (bx % 8 == 0 || by % 8 == 0) lay_block(zoo, bx, by);
    std::uint16_t area = 2;
    for (int y = 6; y + 22 < SIDE; y += 32)
      for (int x = 6; x + 22 < SIDE; x += 32) {
        if (x >= 128 && y >= 128) continue;  // the big enclosure's place
        if ((x / 32 + y / 32) % 3 == 0)
          lake(zoo, x + 4, y + 4, x + 18, y + 18);
        else
          enclosure(zoo, x, y, x + 22, y + 22, area++);
      }
    enclosure(zoo, 134, 134, 245, 245, BIG_ENCLOSURE);
    lake(zoo, 150, 150, 200, 170);
    lake(zoo, 180, 190, 230, 215);
    lake(zoo, 140, 200, 165, 240);
    path_finder.init();
  }
  Zoo zoo;
};

void BM_PathFinderVisitor(benchmark::State& state) {
  static ParkMap park;
  path_finder.set_mover(1, 1, PATH_CLASS_HUMAN, 0, 0, nullptr);
  for (auto _ : state) {
    const bool found = path_finder.find_path(park.zoo, 2, 2, 125, 247, 0, 0, -1, -1, false, false,
                                             static_cast<std::int32_t>(state.range(0)), 0);
    benchmark::DoNotOptimize(found);
    state.counters["reached"] = found;
  }
  state.counters["nodes"] = path_finder.node_count();
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PathFinderVisitor)->Arg(8000)->Arg(15000);

// A goal inside an enclosure: the whole budget is spent, then the closest node.
void BM_PathFinderVisitorUnreachable(benchmark::State& state) {
  static ParkMap park;
  path_finder.set_mover(1, 1, PATH_CLASS_HUMAN, 0, 0, nullptr);
  RoutePoint* points = nullptr;
  std::int16_t capacity = 0;
  for (auto _ : state) {
    path_finder.find_path(park.zoo, 2, 2, 49, 17, 0, 0, -1, -1, false, false,
                          static_cast<std::int32_t>(state.range(0)), 0);
    std::int32_t count = 0, length = 0;
    benchmark::DoNotOptimize(path_finder.retrieve(count, length, points, capacity));
  }
  std::free(points);
  state.counters["nodes"] = path_finder.node_count();
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PathFinderVisitorUnreachable)->Arg(8000)->Arg(15000);

void BM_PathFinderAnimal(benchmark::State& state) {
  static ParkMap park;
  path_finder.set_mover(3, 3, PATH_CLASS_ANIMAL, 0, BIG_ENCLOSURE, nullptr);
  for (auto _ : state) {
    const bool found = path_finder.find_path(park.zoo, 136, 136, 236, 236, 0, 0, -1, -1, false, false,
                                             static_cast<std::int32_t>(state.range(0)), 0);
    benchmark::DoNotOptimize(found);
    state.counters["reached"] = found;
  }
  state.counters["nodes"] = path_finder.node_count();
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PathFinderAnimal)->Arg(8000)->Arg(15000);

// Roads on every fourth block row and column of 62 x 62 blocks.
struct RoadGrid {
  RoadGrid() {
    zoo.init(nullptr, 1, 248, 248);
    for (int by = 0; by < 62; ++by)
      for (int bx = 0; bx < 62; ++bx)
        if (bx % 4 == 0 || by % 4 == 0) lay_block(zoo, bx, by);
  }
  Zoo zoo;
};

void BM_RoadFinderAcrossTheGrid(benchmark::State& state) {
  static RoadGrid grid;
  RoutePoint* points = nullptr;
  std::int16_t capacity = 0;
  for (auto _ : state) {
    road_finder.find_path(grid.zoo, 1, 1, 241, 246, 0);
    std::int32_t count = 0, length = 0;
    benchmark::DoNotOptimize(road_finder.retrieve(count, length, points, capacity));
  }
  std::free(points);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RoadFinderAcrossTheGrid);

void BM_RoadGraphRemoveAndAdd(benchmark::State& state) {
  static RoadGrid grid;
  for (auto _ : state) {
    lift_block(grid.zoo, 30, 28);  // the middle of a run
    lay_block(grid.zoo, 30, 28);
    lift_block(grid.zoo, 28, 30);  // a branch of a junction
    lay_block(grid.zoo, 28, 30);
  }
  state.SetItemsProcessed(state.iterations() * 4);
}
BENCHMARK(BM_RoadGraphRemoveAndAdd);

}  // namespace
