// Every fence placed rebuilds the cages of the whole map, so the rebuild must
// stay linear in the cells even with many enclosures.
#include <benchmark/benchmark.h>

#include "game/zoo/zoo.h"

namespace {

// 40 fenced enclosures of 20 x 20 cells in 8 columns and 5 rows.
void fence_enclosures(Zoo& zoo) {
  for (int row = 0; row < 5; ++row)
    for (int column = 0; column < 8; ++column) {
      const int x1 = 10 + column * 29, y1 = 10 + row * 45;
      for (int i = 0; i <= 21; ++i) {
        zoo.cell(x1 + i, y1)->set_flag(CELL_BARRIER, true);
        zoo.cell(x1 + i, y1 + 21)->set_flag(CELL_BARRIER, true);
        zoo.cell(x1, y1 + i)->set_flag(CELL_BARRIER, true);
        zoo.cell(x1 + 21, y1 + i)->set_flag(CELL_BARRIER, true);
      }
    }
}

void BM_RecalAllCages(benchmark::State& state) {
  Zoo zoo;
  zoo.init(nullptr, 1, 250, 250);
  fence_enclosures(zoo);
  zoo.recal_all_cages();
  for (auto _ : state) zoo.recal_all_cages();
  state.counters["cages"] = zoo.cage_array.size();
  state.SetItemsProcessed(state.iterations() * 250 * 250);
}
BENCHMARK(BM_RecalAllCages);

}  // namespace
