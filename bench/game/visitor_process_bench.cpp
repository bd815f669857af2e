// What 5,000 visitors cost in one update tick of a big zoo: every visitor's
// Unit::process with its needs steps due (a game minute passes each tick, so
// the one- and ten-minute steps come round), resting in an idle task so the
// route search does not swamp the visitors' own work.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/app/app.h"
#include "game/flow/calendar.h"
#include "game/people/unit_visitor.h"
#include "game/units/unit_array.h"
#include "game/units/unit_constants.h"
#include "game/units/unit_tasks.h"
#include "game/zoo/path_finder.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_array.h"

namespace {

constexpr int SIDE = 250;
constexpr int VISITORS = 5000;
constexpr std::int32_t LONG_REST = 1000000;

void BM_VisitorProcessFor5000Visitors(benchmark::State& state) {
  Zoo* zoo = zoo_array.add_zoo(nullptr, 1, SIDE, SIDE, false);
  zoo->close();  // no arrivals
  path_finder.init();
  VisitorSettings& c = unit_constants.visitor;
  const VisitorSettings saved = c;
  c.hl_procm = c.hl_procf = c.tl_procm = c.tl_procf = c.nc_proco = c.ti_procm = c.ti_procf = 1.0f;
  c.vd_proco = 0.01f;
  c.maxexp = 100.0f;
  std::vector<UnitVisitor*> crowd;
  for (int i = 0; i < VISITORS; ++i) {
    Unit* u = zoo->add_visitor(2 + (i * 2) % (SIDE - 4), 2 + (i * 2) / (SIDE - 4) * 2, 0, nullptr, nullptr);
    if (!u) break;
    UnitVisitor* v = u->as_visitor();
    v->cancel_all();
    v->entered = 1;
    v->visiting_desire = 90.0f;
    v->start_task(UNIT_TASK_IDLE, LONG_REST);
    crowd.push_back(v);
  }
  app.game_elapsed_ms = 33;
  for (auto _ : state) {
    calendar.minutes = calendar.minutes >= 1439.0f ? 0.0f : calendar.minutes + 1.0f;
    ++app.tick_count;
    for (UnitVisitor* v : crowd) v->process();
    benchmark::DoNotOptimize(crowd.front()->hungry_level);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(crowd.size()));
  zoo_array.release_all();
  unit_array.release_all();
  path_finder.deinit();
  c = saved;
  calendar.minutes = 0.0f;
}
BENCHMARK(BM_VisitorProcessFor5000Visitors)->Unit(benchmark::kMicrosecond);

}  // namespace
