#pragma once
// A zoo of a given size with its firm and group, a small item table built in
// the test and the settings the zoo's edits read. Items and units made
// through it are freed on tear-down.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "game/people/staff_kinds.h"
#include "game/animals/unit_animal.h"
#include "game/data/game_play_res.h"
#include "game/flow/firm_array.h"
#include "game/flow/group_array.h"
#include "game/objects/item_array.h"
#include "game/objects/item_res.h"
#include "game/objects/item_settings.h"
#include "game/units/task_settings.h"
#include "game/units/unit_array.h"
#include "game/view/zoo_view.h"
#include "game/zoo/cage.h"
#include "game/zoo/id_list.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_array.h"
#include "game/units/unit_constants.h"

// One item type of the fixture's table. Kinds are unique per row, so the
// kind record carries the row's kind flags and kind-record class.
struct ItemRow {
  const char* name;
  std::int16_t item_class, kind;
  std::uint8_t kind_flags;  // 1 solid, 2 and 4 the cell overlays
  std::uint8_t type_flags;  // 0x10 walk-through, 0x40 barrier
  std::int16_t width, depth;
  float price;
  // Use points: per group one 1 x 1 point at (x, z) from the corner.
  std::vector<std::pair<int, int>> points = {};
  std::uint8_t max_inside = 0;
};

inline void fill_item_rows(const std::vector<ItemRow>& rows) {
  item_res.release();
  item_res.kinds.resize(200);
  for (const ItemRow& row : rows) {
    ItemType& t = item_res.types.emplace_back();
    t.set_defaults();
    t.id = static_cast<std::int16_t>(item_res.types.size() - 1);
    std::snprintf(t.name, sizeof t.name, "%s", row.name);
    t.item_class = row.item_class;
    t.kind = row.kind;
    t.flags = row.type_flags;
    t.width = row.width;
    t.depth = row.depth;
    t.price = row.price;
    t.slope_limit = 8.0f;
    t.max_live_inside = row.max_inside;
    for (const auto& [px, pz] : row.points) {
      ItemPart p;
      p.x = static_cast<std::int16_t>(px);
      p.z = static_cast<std::int16_t>(pz);
      p.size = 1;
      t.groups[t.group_count++].push_back(p);
    }
    ItemKind& k = item_res.kinds[static_cast<std::size_t>(row.kind)];
    k.id = row.kind;
    k.flags = row.kind_flags;
  }
}

class ZooEditFixture : public ::testing::Test {
 public:
  // Settings: a viewing distance of 2 cells, a viewing band 48 up and 64
  // down, the wider band 96 and 128, eating from 40, fence doors needing
  // 1 cell of space.
  void make_zoo(int side, const std::vector<ItemRow>& rows) {
    const std::string text =
        "{UVISITOR}\r\n[SEANMDIS]2\r\n[VUPROADH]48\r\n[VLOROADH]64\r\n[UPROADH]96\r\n[LOROADH]128\r\n"
        "{TASK}\r\n[DRINK]40\r\n[EAT]40\r\n[OR_C]50\r\n[SLEEP]60\r\n[MATING]60\r\n[VDRINK]40\r\n[VDRINK2]60\r\n"
        "[VDRINK3]80\r\n[VEAT]40\r\n[VEAT2]60\r\n[VEAT3]80\r\n[VPEE]50\r\n[VPEE2]70\r\n[VPEE3]90\r\n[VREST]40\r\n"
        "[VREST2]60\r\n[VREST3]80\r\n[IncThirs]1\r\n[IncHungr]1\r\n[IncSleep]1\r\n[DecSleep]1\r\n[IncMate]1\r\n";
    ASSERT_TRUE(game_play_res.parse(text.data(), text.size())) << game_play_res.error();
    cage_view_settings.loaded = false;
    load_task_settings();
    unit_constants.human.sloplim = 10.0f;
    unit_constants.animal.sloplim = 16.0f;
    unit_constants.animal.min_z = 0.0f;
    unit_constants.animal.min_z_s = -100.0f;
    item_settings.fence_door_space = 1;
    fill_item_rows(rows);
    // The zoo is the world's only one, whatever an earlier test left.
    zoo_array.release_all();
    firm_array.release();
    group_array.release();
    group = group_array.get(group_array.create_group(0.0f));
    zoo = zoo_array.add_zoo(nullptr, group->id(), side, side, false);
    ASSERT_NE(zoo, nullptr);
    zoo->recal_is_unit_passable(0, 0, side - 1, side - 1);
    zoo_view = ZooView{};
    zoo_view.in_handler = 1;  // the checks run as from a mode's handler, which takes their hints
  }
  void TearDown() override {
    zoo_array.release_all();
    item_array.clear();
    for (std::unique_ptr<Unit>& u : units) unit_array.remove(u->id);
    unit_array.release_all();
    firm_array.release();
    group_array.release();
    item_res.release();
    game_play_res.release();
    cage_view_settings.loaded = false;
    zoo_view = ZooView{};
  }

  // A unit of the zoo standing on a cell, filed in its lists.
  template <class T = UnitAnimal>
  T* add_unit(int x, int y, ZooList list) {
    auto unit = std::make_unique<T>();
    T* raw = unit.get();
    unit_array.add(raw);
    raw->zoo_index = zoo->id;
    raw->tile_x = static_cast<std::int16_t>(x);
    raw->tile_z = static_cast<std::int16_t>(y);
    add_id(zoo->list(ZOO_LIST_UNITS), raw->id);
    if (list != ZOO_LIST_UNITS) add_id(zoo->list(list), raw->id);
    units.push_back(std::move(unit));
    return raw;
  }

  Item* add(std::int16_t type, int x, int y, int facing = 0) { return zoo->add_item(type, facing, x, y, false, false); }
  void set_cash(double cash) { group->add_to_balance(0, cash - group->balance(0)); }

  Zoo* zoo = nullptr;
  Group* group = nullptr;
  std::vector<std::unique_ptr<Unit>> units;
};
