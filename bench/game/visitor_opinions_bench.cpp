// Forming opinions with the kit's OPINION.RES: 1,000 visitors of a 100 x
// 100 zoo with its firm each form every one of the 37 opinions once a round
// (items are updates; the first rounds create the opinions, later ones
// refresh and voice them).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/res_archive.h"
#include "game/flow/firm_array.h"
#include "game/flow/group_array.h"
#include "game/people/opinion_res.h"
#include "game/people/unit_visitor.h"
#include "game/people/visitor_opinions.h"
#include "game/units/unit_array.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_array.h"
#include "tools/datakit/lib/data_kit.h"

namespace {

constexpr int VISITORS = 1000;

void BM_VisitorOpinionsUpdate(benchmark::State& state) {
  const std::vector<std::uint8_t> bytes = datakit::output_bytes(VANTARRA_DATA_DIR, "RESOURCE\\OPINION.RES");
  ResFile archive;
  if (!archive.open_memory(bytes.data(), bytes.size())) {
    state.SkipWithError("the kit's OPINION.RES does not open");
    return;
  }
  opinion_res.load(archive);
  Group* group = group_array.get(group_array.create_group(0.0f));
  Zoo* zoo = zoo_array.add_zoo(nullptr, group->id(), 100, 100, false);
  firm_array.create(zoo->id, "Zoo");
  std::vector<std::unique_ptr<UnitVisitor>> visitors;
  for (int i = 0; i < VISITORS; ++i) {
    auto v = std::make_unique<UnitVisitor>();
    v->type = 1;
    v->size = 1;
    v->zoo_index = zoo->id;
    v->tile_x = static_cast<std::int16_t>(i % 100);
    v->tile_z = static_cast<std::int16_t>(i / 100);
    v->id = unit_array.add(v.get());
    visitors.push_back(std::move(v));
  }
  for (auto _ : state)
    for (auto& v : visitors)
      for (int code = 1; code <= OPINION_COUNT; ++code)
        benchmark::DoNotOptimize(visitor_opinions.update(code, *v, nullptr));
  state.SetItemsProcessed(state.iterations() * VISITORS * OPINION_COUNT);
  opinion_array.release();
  for (auto& v : visitors) unit_array.remove(v->id);
  zoo_array.release_all();
  firm_array.release();
  group_array.release();
  opinion_res.release();
}
BENCHMARK(BM_VisitorOpinionsUpdate)->Unit(benchmark::kMillisecond);

}  // namespace
