#pragma once
// A 20 x 20 zoo for unit tests with a small item table (a tree with use
// points, two carried kinds, a fence door, an animal theater) and the units the test adds,
// filed in unit_array and the zoo; all freed on tear-down.
#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <memory>
#include <utility>
#include <vector>

#include "game/flow/firm_array.h"
#include "game/objects/item_array.h"
#include "game/objects/item_res.h"
#include "game/units/unit.h"
#include "game/units/unit_array.h"
#include "game/zoo/cage.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_array.h"
#include "tests/support/bare_unit.h"

// Records the cells a search tests, in order; `open` says whether they pass.
struct ProbeUnit : BareUnit {
  bool can_enter_cell(const ZooCell& c) override {
    const Zoo& map = *zoo();
    const auto i = &c - map.cell(0, 0);
    tested.emplace_back(static_cast<int>(i % map.width), static_cast<int>(i / map.width));
    return open;
  }
  std::int32_t handle_event(std::int32_t code, std::va_list args) override {
    events.emplace_back(code, va_arg(args, int));
    return 0;
  }
  std::vector<std::pair<int, int>> tested;
  std::vector<std::pair<int, int>> events;
  bool open = true;
};

enum : std::int16_t { T_TREE = 1, T_BUCKET, T_BOTTLE, T_DOOR, T_THEATER };

inline ItemPart use_part(const char* name, std::uint8_t side) {
  ItemPart p;
  std::snprintf(p.name, sizeof p.name, "%s", name);
  p.size = side;
  return p;
}

inline void fill_unit_map_items() {
  item_res.release();
  item_res.kinds.resize(100);
  const std::int16_t classes[] = {3, 15, 16, 5, 19}, kinds[] = {10, 20, 21, 44, 90};
  for (int i = 0; i < 5; ++i) {
    ItemType& t = item_res.types.emplace_back();
    t.set_defaults();
    t.id = static_cast<std::int16_t>(i + 1);
    t.item_class = classes[i];
    t.kind = kinds[i];
    t.width = t.depth = 1;
    item_res.kinds[static_cast<std::size_t>(kinds[i])].id = kinds[i];
    item_res.kinds[static_cast<std::size_t>(kinds[i])].flags = ITEM_KIND_LIST;
  }
  // The tree: point 1 has a climbing place for size 1 and one for size 3,
  // point 2 one for size 1, point 3 a place of another name.
  ItemType& tree = item_res.types[T_TREE];
  tree.groups[0] = {use_part("USE_TREE_CLIMB", 1), use_part("use_tree_climb", 3)};
  tree.groups[1] = {use_part("USE_TREE_CLIMB", 1)};
  tree.groups[2] = {use_part("USE_TREE_EAT", 1)};
  tree.group_count = 3;
  tree.max_live_inside = 4;
  item_res.types[T_THEATER].max_live_inside = 4;
}

class UnitMapFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    fill_unit_map_items();
    zoo = zoo_array.add_zoo(nullptr, 1, 20, 20, false);
    ASSERT_NE(zoo, nullptr);
  }
  void TearDown() override {
    for (auto& u : units) {
      u->release();
      unit_array.remove(u->id);
    }
    units.clear();
    item_array.clear();
    zoo_array.release_all();
    firm_array.release();
    item_res.release();
  }
  template <class T = ProbeUnit>
  T& add(int x, int z, int side) {
    auto u = std::make_unique<T>();
    u->init(zoo->id, static_cast<std::int16_t>(x), static_cast<std::int16_t>(z), static_cast<std::int16_t>(side));
    unit_array.add(u.get());
    zoo->register_unit(u->id);
    T& raw = *u;
    units.push_back(std::move(u));
    return raw;
  }
  void mark(Unit& u) {
    zoo->mark_unit_footprint(u.tile_x, u.tile_z, u.tile_x2(), u.tile_z2(), true);
    u.flags |= Unit::FLAG_OCCUPANCY_MARKED;
  }
  void block(int x, int z) { zoo->cell(x, z)->set_occupancy_value(OCCUPANCY_ITEM); }
  TileSearch rings(Unit& u, int radius) {
    TileSearch s;
    s.from_unit(u);
    s.random = 0;
    s.radius = static_cast<std::int16_t>(radius);
    return s;
  }

  Zoo* zoo = nullptr;
  std::vector<std::unique_ptr<Unit>> units;
};

