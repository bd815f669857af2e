// Every fence placed rebuilds the cages of the whole map and marks the land
// outside the zoo again, so both must stay fast on the largest map with
// many enclosures.
#include <benchmark/benchmark.h>

#include <string>

#include "game/data/game_play_res.h"
#include "game/flow/firm_array.h"
#include "game/objects/item_array.h"
#include "game/objects/item_res.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_array.h"
#include "game/units/unit_constants.h"

namespace {

// The settings the rebuild's lists read.
void load_settings() {
  const std::string text =
      "{UVISITOR}\r\n[SEANMDIS]6\r\n[VUPROADH]64\r\n[VLOROADH]96\r\n[UPROADH]128\r\n[LOROADH]192\r\n";
  game_play_res.release();
  game_play_res.parse(text.data(), text.size());
  cage_view_settings.loaded = false;
  unit_constants.human.sloplim = 24.0f;
  unit_constants.animal.sloplim = 48.0f;
  unit_constants.animal.min_z = 0.0f;
  unit_constants.animal.min_z_s = -48.0f;
}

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
  load_settings();
  Zoo zoo;
  zoo.init(nullptr, 1, 250, 250);
  fence_enclosures(zoo);
  zoo.recal_all_cages();
  for (auto _ : state) zoo.recal_all_cages();
  state.counters["cages"] = zoo.cage_array.size();
  state.SetItemsProcessed(state.iterations() * 250 * 250);
  game_play_res.release();
}
BENCHMARK(BM_RecalAllCages);

// An entrance and no walls: fences do not stop people, so the outside
// spreads over the whole map, sweep after sweep.
void BM_RecalIsOutsideArea(benchmark::State& state) {
  load_settings();
  item_res.release();
  item_res.kinds.resize(56);
  ItemType& entrance = item_res.types.emplace_back();
  entrance.item_class = 36;
  entrance.kind = 55;
  entrance.width = entrance.depth = 1;
  Zoo& zoo = *zoo_array.add_zoo(nullptr, 1, 250, 250, false);
  zoo.zoo_x1 = 0, zoo.zoo_y1 = 0, zoo.zoo_x2 = 249, zoo.zoo_y2 = 3;
  fence_enclosures(zoo);
  Item* gate = create_item(1);
  item_array.add(gate);
  gate->place(zoo.id, 1, 0, 125, 4);
  zoo.register_item(*gate);
  for (auto _ : state) zoo.recal_is_outside_area();
  state.SetItemsProcessed(state.iterations() * 250 * 250);
  zoo_array.release_all();
  item_array.clear();
  firm_array.release();
  item_res.release();
  game_play_res.release();
}
BENCHMARK(BM_RecalIsOutsideArea);

}  // namespace
