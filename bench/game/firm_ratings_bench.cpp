// Every arriving visitor and every staff morale step reads the zoo rating,
// which walks the animals each time; the cached components walk the animals
// or the items again whenever something marks them. Measured on a full zoo:
// 500 animals of 40 species and 3,000 items, half of them rated.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "game/animals/unit_animal.h"
#include "game/flow/firm.h"
#include "game/flow/firm_array.h"
#include "game/flow/firm_constants.h"
#include "game/flow/group_array.h"
#include "game/objects/item.h"
#include "game/objects/item_array.h"
#include "game/objects/item_res.h"
#include "game/units/unit_array.h"
#include "game/zoo/id_list.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_array.h"

namespace {

constexpr int SIDE = 250, ANIMALS = 500, ITEMS = 3000, KINDS = 30;

struct FullZoo {
  FullZoo() {
    FirmConstants& c = firm_constants;
    c.happiness_weight = c.reputation_weight = c.variety_weight = c.facility_variety_weight = 1.0f;
    c.decor_weight = c.hygiene_weight = c.satisfaction_weight = c.rating_divisor_factor = 1.0f;
    c.variety_kinds = c.facility_kinds = 70.0f;
    c.variety_number_cap = c.facility_number_cap = 30.0f;
    c.variety_number_factor = c.facility_number_factor = 0.1f;
    c.decor_mean_weight = c.decor_density_weight = 0.5f;
    c.decor_area_factor = 0.01f;
    c.max_hygiene = 100.0f, c.rubbish_weight = c.droppings_weight = c.dirty_path_weight = 1.0f;
    c.hygiene_area = 100.0f;
    c.standard_fee = 10.0f, c.max_fee = 40.0f;
    // Kinds 1 to 30 rated, 31 to 60 not; kind 62 droppings, 63 rubbish.
    item_res.release();
    item_res.kinds.resize(70);
    for (int t = 1; t <= 2 * KINDS + 2; ++t) {
      ItemType& type = item_res.types.emplace_back();
      type.set_defaults();
      type.id = static_cast<std::int16_t>(t);
      type.kind = static_cast<std::int16_t>(t <= 2 * KINDS ? t : 60 + (t - 2 * KINDS) + 1);
      type.decoration = static_cast<std::uint8_t>(t % 20);
      ItemKind& kind = item_res.kinds[std::size_t(type.kind)];
      kind.id = type.kind;
      kind.flags = static_cast<std::uint8_t>(1 | (t <= KINDS ? 2 : 0));
    }
    Group* group = group_array.get(group_array.create_group(0.0f));
    zoo = zoo_array.add_zoo(nullptr, group->id(), SIDE, SIDE, false);
    firm = zoo->firm();
    for (int i = 0; i < ITEMS; ++i) {
      auto* item = new Item;
      item->type = static_cast<std::int16_t>(1 + i % (2 * KINDS + 2));
      item->zoo_id = zoo->id;
      item->x1 = item->x2 = static_cast<std::int16_t>(i % SIDE);
      item->z1 = item->z2 = static_cast<std::int16_t>(i / SIDE * 4);
      item_array.add(item);
      zoo->register_item(*item);
    }
    for (int i = 0; i < ANIMALS; ++i) {
      auto& a = animals.emplace_back(std::make_unique<UnitAnimal>());
      a->type = static_cast<std::int16_t>(1 + i % 40);
      a->seen_reputation = static_cast<float>(i % 90);
      unit_array.add(a.get());
      a->zoo_index = zoo->id;
      add_id(zoo->list(ZOO_LIST_UNITS), a->id);
      add_id(zoo->list(ZOO_LIST_ANIMALS), a->id);
    }
    firm->init_ratings();
  }
  ~FullZoo() {
    zoo_array.release_all();
    item_array.clear();
    for (auto& a : animals) unit_array.remove(a->id);
    firm_array.release();
    group_array.release();
    item_res.release();
    firm_constants = FirmConstants{};
  }

  Zoo* zoo = nullptr;
  Firm* firm = nullptr;
  std::vector<std::unique_ptr<UnitAnimal>> animals;
};

// The components cached: the call walks the animals for happiness only.
void BM_ZooRating(benchmark::State& state) {
  FullZoo full;
  full.firm->zoo_rating();
  for (auto _ : state) benchmark::DoNotOptimize(full.firm->zoo_rating());
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ZooRating);

// Every component marked before each call: the walks over the animals, the
// items and the road pieces a change sets off.
void BM_ZooRatingAllDirty(benchmark::State& state) {
  FullZoo full;
  for (auto _ : state) {
    full.firm->clear_dirty_marks(0);
    full.firm->mark_reputation_dirty();
    full.firm->mark_variety_dirty();
    full.firm->mark_facility_variety_dirty();
    full.firm->mark_decor_dirty();
    full.firm->mark_hygiene_dirty();
    full.firm->mark_fee_rating_dirty();
    benchmark::DoNotOptimize(full.firm->zoo_rating());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ZooRatingAllDirty);

// One component at a time, as an animal or an item added marks it.
void BM_DirtyComponent(benchmark::State& state) {
  FullZoo full;
  const auto which = state.range(0);
  for (auto _ : state) {
    switch (which) {
      case 0: full.firm->mark_variety_dirty(); benchmark::DoNotOptimize(full.firm->variety_rating()); break;
      case 1:
        full.firm->mark_facility_variety_dirty();
        benchmark::DoNotOptimize(full.firm->facility_variety_rating());
        break;
      case 2: full.firm->mark_decor_dirty(); benchmark::DoNotOptimize(full.firm->decor_rating()); break;
      default: full.firm->mark_hygiene_dirty(); benchmark::DoNotOptimize(full.firm->hygiene_level()); break;
    }
  }
  state.SetLabel(which == 0 ? "variety" : which == 1 ? "facility variety" : which == 2 ? "decor" : "hygiene");
}
BENCHMARK(BM_DirtyComponent)->DenseRange(0, 3);

}  // namespace
