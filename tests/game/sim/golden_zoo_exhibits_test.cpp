// The golden zoo's family exhibits as their grown animals find them when the
// run begins: each can walk to its food's eating places of its own
// footprint, and the food has places enough, apart, for the grown animals
// of the family to eat side by side (two elephants shared two overlapping
// places, and a row of toys walled the pandas off from their bamboo).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "game/animals/species/unit_koala.h"
#include "game/animals/tasks/animal_needs_tasks.h"
#include "game/animals/unit_animal.h"
#include "game/data/species_res.h"
#include "game/objects/item.h"
#include "game/objects/item_array.h"
#include "game/objects/item_res.h"
#include "game/zoo/cage.h"
#include "game/zoo/zoo.h"
#include "game/units/unit_array.h"
#include "game/zoo/zoo_cell.h"
#include "tests/support/golden_trace_file.h"
#include "tests/support/headless_sim.h"
#include "tests/support/suite_sim.h"

namespace {

// A footprint's top-left cell where no item holds any of its cells and all
// lie in the area.
bool golden_exhibit_stands(Zoo& zoo, int x, int z, int size, std::uint16_t area) {
  for (int cz = z; cz < z + size; ++cz)
    for (int cx = x; cx < x + size; ++cx) {
      if (!zoo.in_map(cx, cz)) return false;
      const ZooCell& c = *zoo.cell(cx, cz);
      if (c.area_id() != area || c.occupancy_value() == OCCUPANCY_ITEM) return false;
    }
  return true;
}

// The standing places the animal reaches from its own tile by steps of one
// cell, marked by cell.
std::vector<char> golden_exhibit_reach(Zoo& zoo, UnitAnimal& a) {
  std::vector<char> seen(static_cast<std::size_t>(zoo.width * zoo.height));
  const auto at = [&](int x, int z) -> char& { return seen[static_cast<std::size_t>(z * zoo.width + x)]; };
  const std::uint16_t area = zoo.cell(a.tile_x, a.tile_z)->area_id();
  std::vector<std::pair<int, int>> todo{{a.tile_x, a.tile_z}};
  at(a.tile_x, a.tile_z) = 1;
  while (!todo.empty()) {
    const auto [x, z] = todo.back();
    todo.pop_back();
    for (const auto& [dx, dz] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
      const int nx = x + dx, nz = z + dz;
      if (zoo.in_map(nx, nz) && !at(nx, nz) && golden_exhibit_stands(zoo, nx, nz, a.size, area)) {
        at(nx, nz) = 1;
        todo.emplace_back(nx, nz);
      }
    }
  }
  return seen;
}

struct GoldenEatPlace {
  int x, z;
};

// The eating places of the animal's footprint at liked food of its cage that
// it can walk to, one per use-point group.
std::vector<GoldenEatPlace> golden_exhibit_eat_places(Zoo& zoo, UnitAnimal& a) {
  const Subspecies* s = a.subspecies_record();
  const std::vector<char> reach = golden_exhibit_reach(zoo, a);
  std::vector<GoldenEatPlace> out;
  for (std::int32_t n = 1; s && n <= zoo.item_count(true); ++n) {
    Item* item = zoo.item(n, true);
    if (!item || item->type_codes().item_class != ITEM_CLASS_ANIMAL_FOOD || !needs_step::in_same_cage(a, *item)) continue;
    if (s->food_index(item->type) < 1) continue;
    const ItemType& type = item->item_type();
    for (int g = 1; g <= std::min<int>(type.group_count, ItemType::GROUPS); ++g) {
      const std::vector<ItemPart>& parts = type.groups[static_cast<std::size_t>(g - 1)];
      for (std::size_t k = 0; k < parts.size(); ++k) {
        if (parts[k].size != a.size || std::string(parts[k].name) != "USE_ANIMAL_EAT") continue;
        const ItemPart p = type.placed_part(g, static_cast<int>(k) + 1, item->x1, item->z1, item->direction);
        if (zoo.in_map(p.x, p.z) && reach[static_cast<std::size_t>(p.z * zoo.width + p.x)]) {
          out.push_back({p.x, p.z});
          break;
        }
      }
    }
  }
  return out;
}

// The most places of footprint `size` no two of which share a cell.
int golden_exhibit_apart(const std::vector<GoldenEatPlace>& places, int size) {
  int best = 0;
  for (std::uint32_t set = 1; set < (1u << std::min<std::size_t>(places.size(), 12)); ++set) {
    bool apart = true;
    int count = 0;
    for (std::size_t i = 0; i < places.size() && apart; ++i) {
      if (!(set & (1u << i))) continue;
      ++count;
      for (std::size_t j = 0; j < i; ++j)
        if ((set & (1u << j)) && std::abs(places[i].x - places[j].x) < size && std::abs(places[i].z - places[j].z) < size)
          apart = false;
    }
    if (apart) best = std::max(best, count);
  }
  return best;
}

// The tests share one loaded game; each starts the golden zoo afresh.
class GoldenZooExhibits : public SuiteSimTest {};

TEST_F(GoldenZooExhibits, GrownAnimalsReachEnoughEatingPlacesApartAtTheirFood) {
  sim.set_tracing(false);
  sim.start(HEADLESS_SMALL_ZOO, GOLDEN_TRACE_SEED);
  Zoo* zoo = sim.zoo();
  ASSERT_NE(zoo, nullptr);
  int checked = 0;
  for (std::int32_t n = 1; n <= zoo->animal_count(); ++n) {
    UnitAnimal* a = zoo->animal(n);
    if (!a || !a->is_adult || !a->cage()) continue;
    int grown = 0;
    for (std::int32_t m = 1; m <= zoo->animal_count(); ++m)
      if (UnitAnimal* b = zoo->animal(m); b && b->is_adult && b->cage() == a->cage() && b->subspecies() == a->subspecies())
        ++grown;
    const std::vector<GoldenEatPlace> places = golden_exhibit_eat_places(*zoo, *a);
    const Subspecies& s = species_res.subspecies(a->subspecies());
    EXPECT_GE(golden_exhibit_apart(places, a->size), std::min(grown, 2))
        << s.code << " u" << a->id << " (footprint " << a->size << ") at " << a->tile_x << "," << a->tile_z << ": "
        << places.size() << " eating places within reach";
    ++checked;
  }
  EXPECT_GT(checked, 40);
}

// An exhibit's standing places of one footprint, over its cage's rectangle:
// `blocked` marks the cells no footprint may cover.
struct GoldenExhibitGrid {
  int x1, z1, x2, z2, size;

  std::size_t at(int x, int z) const { return static_cast<std::size_t>((z - z1) * (x2 - x1 + 1) + (x - x1)); }
  bool stands(const std::vector<char>& blocked, int x, int z) const {
    for (int cz = z; cz < z + size; ++cz)
      for (int cx = x; cx < x + size; ++cx)
        if (cx > x2 || cz > z2 || blocked[at(cx, cz)]) return false;
    return true;
  }
  // Every standing place reaches every other by steps of one cell.
  bool connected(const std::vector<char>& blocked) const {
    std::vector<char> seen(blocked.size());
    std::vector<std::pair<int, int>> todo;
    int places = 0, reached = 0;
    for (int z = z1; z <= z2; ++z)
      for (int x = x1; x <= x2; ++x)
        if (stands(blocked, x, z) && ++places == 1) todo.emplace_back(x, z), seen[at(x, z)] = 1;
    while (!todo.empty()) {
      const auto [x, z] = todo.back();
      todo.pop_back();
      ++reached;
      for (const auto& [dx, dz] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
        const int nx = x + dx, nz = z + dz;
        if (nx >= x1 && nz >= z1 && nx <= x2 && nz <= z2 && !seen[at(nx, nz)] && stands(blocked, nx, nz))
          seen[at(nx, nz)] = 1, todo.emplace_back(nx, nz);
      }
    }
    return reached == places;
  }
  // Standing there, one more grown animal parts the others' places.
  bool closes(const std::vector<char>& blocked, int x, int z) const {
    std::vector<char> with_animal = blocked;
    for (int cz = z; cz < z + size; ++cz)
      for (int cx = x; cx < x + size; ++cx) with_animal[at(cx, cz)] = 1;
    return !connected(with_animal);
  }
};

// Toys and rocks set up in an exhibit leave its grown animals lanes wide
// enough that one of them standing anywhere does not shut another off from
// part of the exhibit, wherever the bare exhibit (its fence, food, water and
// gum trees alone) left it a way. (The pandas' toys down the middle of their exhibit
// left lanes two cells wide: with one panda in a lane the other could not
// reach the far side of its bamboo, failed its pick-ups and starved.)
TEST_F(GoldenZooExhibits, NoItemLeavesALaneOneGrownAnimalCloses) {
  sim.set_tracing(false);
  sim.start(HEADLESS_SMALL_ZOO, GOLDEN_TRACE_SEED);
  Zoo* zoo = sim.zoo();
  ASSERT_NE(zoo, nullptr);
  std::vector<const Cage*> done;
  int checked = 0;
  for (std::int32_t n = 1; n <= zoo->animal_count(); ++n) {
    UnitAnimal* a = zoo->animal(n);
    const Cage* cage = a ? a->cage() : nullptr;
    if (!a || !a->is_adult || !cage || std::find(done.begin(), done.end(), cage) != done.end()) continue;
    done.push_back(cage);
    const GoldenExhibitGrid grid{cage->x1, cage->y1, cage->x2, cage->y2, a->size};
    std::vector<char> now((cage->x2 - cage->x1 + 1) * (cage->y2 - cage->y1 + 1)), bare(now.size());
    for (int z = cage->y1; z <= cage->y2; ++z)
      for (int x = cage->x1; x <= cage->x2; ++x) {
        const ZooCell& c = *zoo->cell(x, z);
        now[grid.at(x, z)] = c.area_id() != cage->area_id || c.occupancy_value() == OCCUPANCY_ITEM;
        bare[grid.at(x, z)] = c.area_id() != cage->area_id;
      }
    std::vector<Item*> items;
    zoo->items_in_area(items, cage->x1, cage->y1, cage->x2, cage->y2, true);
    for (Item* item : items)
      if (item->type_codes().item_class == ITEM_CLASS_ANIMAL_FOOD ||
          item->type_codes().kind == ITEM_KIND_WATER_CONTAINER || item->type == item_res.find("GUMTREE"))
        for (int z = std::max<int>(item->z1, cage->y1); z <= std::min<int>(item->z2, cage->y2); ++z)
          for (int x = std::max<int>(item->x1, cage->x1); x <= std::min<int>(item->x2, cage->x2); ++x)
            bare[grid.at(x, z)] = now[grid.at(x, z)];
    for (int z = cage->y1; z <= cage->y2; ++z)
      for (int x = cage->x1; x <= cage->x2; ++x)
        EXPECT_FALSE(grid.stands(now, x, z) && grid.closes(now, x, z) && !grid.closes(bare, x, z))
            << species_res.subspecies(a->subspecies()).code << " (footprint " << a->size
            << "): one grown animal at " << x << "," << z << " shuts the others off from part of the exhibit";
    ++checked;
  }
  EXPECT_GT(checked, 20);
}

// Each family's young starts beside its mother: a grown female of its own
// exhibit (she was once looked up over the whole zoo, and the grizzly's and
// the anteater's young got a mother in another exhibit, who could never
// feed or carry them).
TEST_F(GoldenZooExhibits, EachYoungsMotherIsAGrownFemaleOfItsOwnExhibit) {
  sim.set_tracing(false);
  sim.start(HEADLESS_SMALL_ZOO, GOLDEN_TRACE_SEED);
  Zoo* zoo = sim.zoo();
  ASSERT_NE(zoo, nullptr);
  int young = 0;
  for (std::int32_t n = 1; n <= zoo->animal_count(); ++n) {
    UnitAnimal* a = zoo->animal(n);
    if (!a || a->is_adult) continue;
    ++young;
    Unit* u = a->mother_id ? unit_array.get(a->mother_id) : nullptr;
    UnitAnimal* mother = u ? u->as_animal() : nullptr;
    const char* code = species_res.subspecies(a->subspecies()).code;
    ASSERT_NE(mother, nullptr) << code << " u" << a->id;
    EXPECT_TRUE(mother->is_adult && mother->sex() == 'F') << code << " u" << a->id;
    EXPECT_EQ(mother->subspecies(), a->subspecies()) << code << " u" << a->id;
    EXPECT_EQ(mother->cage(), a->cage()) << code << " u" << a->id << "'s mother u" << mother->id << " stands elsewhere";
  }
  EXPECT_GT(young, 20);
}

// A koala up any gum tree of the golden zoo can come down: it climbs from
// the tree's "USE_KOALA_CLIMB" place, the climb turns it a quarter
// (ORDER_KOALA_CLIMB_UP_TREE's TurnTo DIR_E) and it comes down on the cell
// its facing names. The koalas' first tree once stood with that cell on
// the trough: the female never came down, and the male that climbed her
// tree to mate waited on the climb-down step for good.
TEST_F(GoldenZooExhibits, AKoalaUpEachGumTreeFindsGroundToClimbDownTo) {
  sim.set_tracing(false);
  sim.start(HEADLESS_SMALL_ZOO, GOLDEN_TRACE_SEED);
  Zoo* zoo = sim.zoo();
  ASSERT_NE(zoo, nullptr);
  const int gum_tree = item_res.find("GUMTREE");
  constexpr int CLIMB_TURN = 2;  // DIR_E: two compass steps
  int trees = 0;
  for (std::int32_t n = 1; n <= zoo->animal_count(); ++n) {
    UnitAnimal* a = zoo->animal(n);
    UnitKoala* koala = a ? a->as_koala() : nullptr;
    if (!koala || !koala->is_adult || koala->riding_adult() || !koala->cage()) continue;
    for (std::int32_t i = 1; i <= item_array.size(); ++i) {
      Item* tree = item_array.get(i);
      if (!tree || tree->type != gum_tree || !needs_step::in_same_cage(*koala, *tree)) continue;
      const ItemType& type = tree->item_type();
      for (int g = 1; g <= std::min<int>(type.group_count, ItemType::GROUPS); ++g) {
        const std::vector<ItemPart>& parts = type.groups[static_cast<std::size_t>(g - 1)];
        for (std::size_t k = 0; k < parts.size(); ++k) {
          if (std::string(parts[k].name) != "USE_KOALA_CLIMB") continue;
          const ItemPart p = type.placed_part(g, static_cast<int>(k) + 1, tree->x1, tree->z1, tree->direction);
          koala->set_position(p.x, p.z);
          koala->set_direction(static_cast<std::uint8_t>(p.direction + CLIMB_TURN));
          koala->unmark_occupancy();  // up the tree it holds no cell
          koala->set_climb_down_place();
          EXPECT_TRUE(koala->can_move_to_tile(koala->climb_down_x, koala->climb_down_z))
              << "u" << koala->id << " up the tree at " << tree->x1 << "," << tree->z1 << " comes down to "
              << koala->climb_down_x << "," << koala->climb_down_z;
          ++trees;
        }
      }
    }
    break;  // one grown koala tries every tree of its exhibit
  }
  EXPECT_GE(trees, 2);
}

}  // namespace
