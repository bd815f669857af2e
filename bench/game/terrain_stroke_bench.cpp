// One frame of a held terrain stroke: the size-12 round raise brush on a
// 250 x 250 map (the brush, the money test and the redraw marks). A held
// stroke must keep 30 frames a second. Frames alternate raising and
// lowering so the ground stays within its range.
#include <benchmark/benchmark.h>

#include "engine/app/input.h"
#include "engine/app/key_names.h"
#include "game/flow/firm_array.h"
#include "game/flow/group.h"
#include "game/flow/group_array.h"
#include "game/objects/item_res.h"
#include "game/screens/screens.h"
#include "game/view/zoo_view.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_array.h"

namespace {

constexpr int SIDE = 250;
constexpr std::int16_t SIZE = 12, BORDER = 4;

void BM_TerrainStrokeFrame(benchmark::State& state) {
  item_res.release();
  item_res.kinds.resize(200);
  Group* group = group_array.get(group_array.create_group(1e12f));
  Zoo* zoo = zoo_array.add_zoo(nullptr, group->id(), SIDE, SIDE, false);
  if (!zoo) {
    state.SkipWithError("no zoo");
    return;
  }
  zoo_view = ZooView{};
  zoo_view.zoo_id = zoo->id;
  zoo_view.set_mode(ZOOVIEW_MODE_TERRAIN_RAISE_TYPE, false);
  // The brush is placed where the mouse rests, so no frame picks again.
  input.mouse_x = input.mouse_y = 100;
  zoo_view.brush_mouse_x = zoo_view.brush_mouse_y = 100;
  zoo_view.brush_pick = true;
  zoo_view.brush_pick_x = zoo_view.brush_pick_y = SIDE * 16.0f;
  input.current = CurrentEvent{};
  input.held[0] = 1;
  bool lower = false;
  for (auto _ : state) {
    input.modifiers = lower ? MOD_LEFT_SHIFT : 0;
    zoo_view.detect_terrain_brush(TerrainEditor::CIRCLE, SIZE, BORDER, 1);
    lower = !lower;
  }
  input.held[0] = 0;
  input.modifiers = 0;
  zoo_view.set_mode(ZOOVIEW_MODE_SELECT, false);
  zoo_view = ZooView{};
  zoo_array.release_all();
  firm_array.release();
  group_array.release();
  item_res.release();
}
BENCHMARK(BM_TerrainStrokeFrame)->Unit(benchmark::kMillisecond);

}  // namespace
