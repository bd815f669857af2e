// Drawn planes built while the player edits: the water of a 50 x 50 block
// of lake, rebuilt for every terrain stroke over it, and the bed under a
// long train track, rebuilt whenever the track changes.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/app/config.h"
#include "game/objects/item_array.h"
#include "game/objects/item_res.h"
#include "game/objects/item_train_station.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_array.h"
#include "game/zoo/zoo_draw_constants.h"

namespace {

// Runs once for each reflection_quality argument, 0 and 1, over the same lake. Only
// build_water_planes is timed; the terrain and the water zones are made once beforehand.
void BM_WaterPlaneOfALakeBlock(benchmark::State& state) {
  config.reflection_quality = static_cast<std::uint8_t>(state.range(0));
  Zoo& zoo = *zoo_array.add_zoo(nullptr, 1, 100, 100, false);
  // Corners outnumber cells by one along each side, so 100 cells need indices 0 to 100. The
  // heights stay between -35 and -5, so the whole terrain lies below zero.
  for (int j = 0; j <= 100; ++j)
    for (int i = 0; i <= 100; ++i) zoo.corner(i, j)->z = -20.0f - 15.0f * std::sin(i * 0.2f) * std::cos(j * 0.3f);
  zoo.update_water_zones(0, 0, 99, 99);
  for (auto _ : state) zoo.build_water_planes(10, 10, 20, 20);
  state.SetItemsProcessed(state.iterations() * 2500);
  zoo_array.release_all();
  // config is global, so the quality is put back to 0 before another benchmark runs.
  config.reflection_quality = 0;
}
BENCHMARK(BM_WaterPlaneOfALakeBlock)->Arg(0)->Arg(1);

void BM_TrackPlaneOfALongTrack(benchmark::State& state) {
  zoo_draw_constants.track_width = 24;
  zoo_draw_constants.track_foot_width = 4;
  zoo_draw_constants.track_depth = 4;
  zoo_draw_constants.track_width_per_height = 2;
  zoo_draw_constants.track_repeats = 4;
  // The station uses type index 1, so the list needs at least two entries.
  item_res.types.resize(2);
  item_res.kinds.resize(100);
  Zoo& zoo = *zoo_array.add_zoo(nullptr, 1, 100, 100, false);
  auto* station = new ItemTrainStation;
  station->type = 1;
  station->zoo_id = zoo.id;
  item_array.add(station);
  zoo.register_item(*station);
  // Forty curves round a circle of 1200 units.
  for (int n = 0; n < 40; ++n) {
    // 40 steps of 0.157 make 6.28 radians, just under a full turn, so the last curve ends about 4
    // units short of the first one's start.
    const float a = n * 0.157f, b = (n + 1) * 0.157f;
    const platform::Vector p{1600 + 1200 * std::cos(a), 1600 + 1200 * std::sin(a), 40};
    const platform::Vector q{1600 + 1200 * std::cos(b), 1600 + 1200 * std::sin(b), 40};
    auto* curve = new CurveSegment;
    // The two inner points lie 30 units along the tangent, ahead of p and behind q. Neighbouring
    // curves therefore meet in the same direction: at n = 0, p is (2800, 1600) and its inner point
    // (2800, 1630).
    curve->init(p, {p.x - 30 * std::sin(a), p.y + 30 * std::cos(a), 40}, q,
                {q.x + 30 * std::sin(b), q.y - 30 * std::cos(b), 40});
    station->add_segment(curve);
  }
  for (auto _ : state) {
    zoo.invalidate_track_plane();
    zoo.build_track_plane(0);
  }
  state.SetItemsProcessed(state.iterations() * 40);
  // The station refers to its zoo by id and to its type by index, so the items go before both.
  item_array.clear();
  zoo_array.release_all();
  item_res.release();
}
BENCHMARK(BM_TrackPlaneOfALongTrack);

}  // namespace
