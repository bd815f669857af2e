// The visitors' activity choice on a big zoo: 250 x 250 cells with a road
// block on every block row and column divisible by 3, 3,000 usable items
// beside the roads (phones, and every tenth a restaurant) and 5,000
// visitors who have seen a phone. BM_VisitorMainCycleFor5000Visitors is one
// main-task cycle per visitor: rating every road block, choosing a
// destination and watching a walk across four blocks;
// BM_VisitorPressingNeedFor5000Visitors is the hungry visitors' search for
// the four nearest restaurants.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/app/app.h"
#include "engine/core/util.h"
#include "game/objects/item_array.h"
#include "game/objects/item_res.h"
#include "game/people/unit_visitor.h"
#include "game/units/unit_array.h"
#include "game/units/unit_constants.h"
#include "game/zoo/hot_area_analyzer.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_array.h"
#include "game/zoo/zoo_hot_area_hooks.h"
#include "tests/support/road_blocks.h"

namespace {

constexpr int SIDE = 250, ITEMS = 3000, VISITORS = 5000;
constexpr std::int16_t PHONE = 1, RESTAURANT = 2;

void add_type(std::int16_t kind) {
  ItemType& t = item_res.types.emplace_back();
  t.set_defaults();
  t.id = static_cast<std::int16_t>(item_res.types.size() - 1);
  t.item_class = 9;
  t.kind = kind;
  t.width = t.depth = 1;
  t.slope_limit = 8.0f;
  t.exp = 20.0f;
  ItemPart p;
  p.size = 1;
  t.groups[t.group_count++].push_back(p);
  item_res.kinds[static_cast<std::size_t>(kind)].id = kind;
  item_res.kinds[static_cast<std::size_t>(kind)].flags = 1;
}

struct ChoiceZoo {
  ChoiceZoo() {
    saved = unit_constants.visitor;
    VisitorSettings& s = unit_constants.visitor;
    s.hotdada[1] = 8, s.hotdada[2] = 16, s.hotdada[3] = 32;
    s.hotpsbic = s.hotpsbac = 101.0f;  // the walk looks at blocks but stops nowhere
    s.hotmnhlr = 20.0f, s.hotmxhld = 80.0f, s.hotbshli = 1.0f;
    item_res.release();
    item_res.types.resize(1);
    item_res.kinds.resize(200);
    add_type(109);
    add_type(103);
    set_hot_area_hooks(&zoo_hot_area_hooks);
    zoo = zoo_array.add_zoo(nullptr, 1, SIDE, SIDE, false);
    zoo->close();
    for (int bx = 0; bx < SIDE / 4; ++bx)
      for (int bz = 0; bz < SIDE / 4; ++bz)
        if (bx % 3 == 0 || bz % 3 == 0) lay_block(*zoo, bx, bz);
    // The items on the cells beside the roads, inside the grid's holes.
    Util place;
    place.set_seed(7);
    for (int i = 0; i < ITEMS; ++i) {
      const int hole_x = 3 * place.random_range(0, SIDE / 12 - 1), hole_z = 3 * place.random_range(0, SIDE / 12 - 1);
      const int x = (hole_x + 1) * 4 + place.random_range(0, 7), z = (hole_z + 1) * 4 + place.random_range(0, 7);
      zoo->add_item(i % 10 == 0 ? RESTAURANT : PHONE, 0, x, z, false, false);
    }
    // Enough analyser passes to score every block and rank them.
    for (int pass = 0; pass < 200; ++pass) zoo->hot_area_analyzer->process();
    for (int i = 0; i < VISITORS; ++i) {
      UnitVisitor* v = zoo->add_visitor(place.random_range(0, SIDE - 1), 12 * (place.random_range(0, SIDE / 12 - 1)),
                                        'M', nullptr, nullptr)
                           ->as_visitor();
      v->cancel_all();
      v->entered = 1;
      v->visits.push_back({0, 0, PHONE, 1});
      crowd.push_back(v);
    }
  }
  ~ChoiceZoo() {
    zoo_array.release_all();
    item_array.clear();
    unit_array.release_all();
    item_res.release();
    set_hot_area_hooks(nullptr);
    unit_constants.visitor = saved;
  }
  Zoo* zoo = nullptr;
  std::vector<UnitVisitor*> crowd;
  VisitorSettings saved;
};

// The cycle from checking the destination to the walk's start.
void choose_destination(UnitVisitor& v) {
  v.cancel_all();
  v.start_task(UNIT_TASK_VISITOR_MAIN, 0);
  v.task.step = STEP_MAIN_CHECK;
  for (int frame = 0; frame < 200 && v.has_no_orders(); ++frame) {
    const std::int32_t step = v.task.step;
    v.process_task();
    if (step == STEP_MAIN_WALK) break;
  }
  v.clear_orders();
}

void BM_VisitorMainCycleFor5000Visitors(benchmark::State& state) {
  ChoiceZoo big;
  for (auto _ : state) {
    for (UnitVisitor* v : big.crowd) {
      choose_destination(*v);
      for (std::int16_t x = 0; x < 16; ++x)
        benchmark::DoNotOptimize(UnitVisitor::watch_walk(*v, (v->tile_x + x) % SIDE, v->tile_z));
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(big.crowd.size()));
}
BENCHMARK(BM_VisitorMainCycleFor5000Visitors)->Unit(benchmark::kMillisecond);

void BM_VisitorPressingNeedFor5000Visitors(benchmark::State& state) {
  ChoiceZoo big;
  for (UnitVisitor* v : big.crowd) {
    v->hungry_level = 90.0f;
    v->start_task(UNIT_TASK_VISITOR_MAIN, 0);
  }
  for (auto _ : state) {
    for (UnitVisitor* v : big.crowd) {
      v->task.step = STEP_MAIN_NEED;
      v->process_task();
      v->clear_orders();
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(big.crowd.size()));
}
BENCHMARK(BM_VisitorPressingNeedFor5000Visitors)->Unit(benchmark::kMillisecond);

}  // namespace
