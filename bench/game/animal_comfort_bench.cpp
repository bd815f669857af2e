// A change of a cage marks every animal in it stale; the next frame each one
// works its comfort out again from the zoo's items and its cage mates. Here:
// 16 animals of two subspecies in a 30 x 30 cage of a 100 x 100 zoo whose
// main list holds 300 items, the cage changed before every round.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/dbf_table.h"
#include "game/animals/unit_animal.h"
#include "game/data/species_res.h"
#include "game/objects/item.h"
#include "game/objects/item_array.h"
#include "game/objects/item_res.h"
#include "game/units/unit_array.h"
#include "game/units/unit_constants.h"
#include "game/zoo/cage.h"
#include "game/zoo/id_list.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_array.h"
#include "tools/datakit/lib/csv_table.h"

namespace {

constexpr int ANIMALS = 16, ITEMS = 300;

// The bytes go into the caller's vector, so the pointer given to open_memory stays good after the
// return.
void load_table(DbfTable& table, std::vector<std::uint8_t>& image, const std::string& csv) {
  image = datakit::dbf_from_csv(csv);
  table.open_memory(image.data(), image.size());
}

struct ComfortZoo {
  ComfortZoo() {
    // Declared before the tables and so destroyed after them: no table outlives its bytes.
    std::vector<std::uint8_t> a, b, c, d;
    DbfTable types, species, subspec, relations;
    load_table(types, a, "CODE:C:8,NAME:C:32\nMAMMAL,Mammals\n");
    species_res.load_types(types);
    load_table(species, b, "TYPE:C:8,CODE:C:8,NAME:C:32\nMAMMAL,ZEBRA,Zebra\n");
    species_res.load_species(species);
    load_table(subspec, c,
               "SPECIES:C:8,CODE:C:8,NAME:C:32,DESC:C:128,RARE:C:1,REST:C:250,MORE:C:25\n"
               "ZEBRA,PLAINS,Plains,,N,,\nZEBRA,GREVY,Grevy,,N,,\n");
    species_res.load_subspecies(subspec, nullptr, nullptr, SpeciesSettings{});
    load_table(relations, d, "ROW:C:20,C01:C:10,C02:C:10\n");
    species_res.load_relations(relations);
    for (int i = 1; i <= 2; ++i) {
      Subspecies& s = species_res.subspecies(static_cast<std::int16_t>(i));
      // The entries are 2, 4, 6 and 8: the item kinds 1 to 4 set below, each shifted left by one
      // bit.
      for (int k = 0; k < 4; ++k)
        s.like_item[k] = LikedItem{static_cast<std::uint16_t>((k + 1) << 1), 25.0f, 50.0f};
      s.like_item_count = 4;
      s.like_terrain[0] = LikedTerrain{1, 1.0f};
      s.like_terrain_count = 1;
      s.best_space = 60;
      s.best_companion = 4;
      s.shyness = 50;
      // Animals accept their own subspecies and dislike the other, so each one has both sorts of
      // cage mate.
      for (int j = 1; j <= 2; ++j) *species_res.relation(i, j) = i == j ? RELATION_OK : RELATION_DONT_LIKE;
    }
    AnimalSettings& k = unit_constants.animal;
    k.comforta = k.comfortb = k.comfortc = k.comfortd = k.comforte = k.comfortf = k.comfortg = k.comforth =
        1.0f;
    k.cfcpwei1 = k.cfcpwei2 = k.cfcpwei3 = 1.0f;
    k.stiflvll = 30.0f, k.stiflvlh = 70.0f;

    zoo = zoo_array.add_zoo(nullptr, 1, 100, 100, false);
    cage = zoo->cage_array.add_cage(zoo->id);
    // Both corners are inclusive: 10 to 39 is 30 cells a side, hence the 900 below.
    cage->x1 = cage->y1 = 10;
    cage->x2 = cage->y2 = 39;
    cage->cell_count = 900;
    for (int z = 10; z <= 39; ++z)
      for (int x = 10; x <= 39; ++x) zoo->cell(x, z)->set_area_id(static_cast<std::uint16_t>(cage->area_id));
    // Item types 1 to 4 of kinds 1 to 4, the liked ones.
    item_res.types.resize(5);
    for (int t = 1; t <= 4; ++t)
      item_res.types[static_cast<std::size_t>(t)].kind = static_cast<std::int16_t>(t);
    // Three rows of 100 items, at z 5, 20 and 35. Item 137 lands at x 37, z 20 with type 2. The
    // last two rows cross the cage, which puts 60 of the 300 inside it.
    for (int i = 0; i < ITEMS; ++i) {
      auto* item = new Item;
      item->x1 = item->x2 = static_cast<std::int16_t>(i % 100);
      item->z1 = item->z2 = static_cast<std::int16_t>(5 + (i / 100) * 15);
      item->type = static_cast<std::int16_t>(1 + i % 4);
      add_id(zoo->list(ZOO_LIST_MAIN_A), item_array.add(item));
    }
    for (int i = 0; i < ANIMALS; ++i) {
      auto animal = std::make_unique<UnitAnimal>();
      // unit_array gets the raw pointer while the animals vector keeps ownership; moving the
      // unique_ptr later leaves the object where it is. The id must be set before the cage is
      // given it.
      animal->id = unit_array.add(animal.get());
      animal->init(zoo->id, static_cast<std::int16_t>(12 + i), 20, 1);
      animal->type = static_cast<std::int16_t>(1 + i % 2);
      // Types alternate and sexes change every two animals, so each subspecies gets four males and
      // four females.
      animal->sex_letter = i % 4 < 2 ? 'M' : 'F';
      cage->add_animal(animal->id);
      animals.push_back(std::move(animal));
    }
  }
  // Animals leave unit_array before their objects are freed, which happens when the vector is
  // destroyed after this body. The tables and constants are global, so they are emptied for
  // whatever runs next in the process.
  ~ComfortZoo() {
    for (auto& a : animals) {
      unit_array.remove(a->id);
      a->release();
    }
    zoo_array.release_all();
    item_array.clear();
    item_res.release();
    species_res.release();
    unit_constants = {};
  }
  Zoo* zoo = nullptr;
  Cage* cage = nullptr;
  std::vector<std::unique_ptr<UnitAnimal>> animals;
};

void BM_AnimalComfortAfterCageChange(benchmark::State& state) {
  ComfortZoo z;
  float sum = 0.0f;
  for (auto _ : state) {
    // Setting the flags stands for the cage change. It is a pass of its own, so the whole herd is
    // stale before the first comfort is worked out.
    for (auto& a : z.animals) a->add_flags(UnitAnimal::ALL_COMFORT_FACTORS);
    for (auto& a : z.animals) sum += a->comfort();
  }
  benchmark::DoNotOptimize(sum);
  state.SetItemsProcessed(state.iterations() * ANIMALS);
}
BENCHMARK(BM_AnimalComfortAfterCageChange);

}  // namespace
