#pragma once
// The small open zoo of the unit tests with an item table for the built-in
// orders: a tree, rocks, seats, a stall and the carried kinds, and a trace
// of the actions a unit plays frame by frame.
#include <string>
#include <vector>

#include "game/data/animation_names.h"
#include "game/objects/item.h"
#include "game/objects/item_array.h"
#include "game/objects/item_res.h"
#include "tests/support/unit_map.h"
#include "tests/support/unit_map_fixture.h"

class OrderMap : public UnitMap {
 protected:
  void SetUp() override {
    UnitMap::SetUp();
    fill_unit_map_items();
    item_res.kinds.resize(200);
  }
  void TearDown() override {
    for (auto& u : units) u->drop_carried_items(false);
    item_array.clear();
    // Last first, so unit_array's slots shrink back to none.
    while (!units.empty()) remove_last();
    UnitMap::TearDown();
    item_res.release();
  }
  // A new item type of the kind and class, `width` cells square; its number.
  static std::int16_t add_type(std::int16_t kind, std::int16_t item_class, std::int16_t width = 1) {
    ItemType& t = item_res.types.emplace_back();
    t.set_defaults();
    t.id = static_cast<std::int16_t>(item_res.types.size() - 1);
    t.kind = kind;
    t.item_class = item_class;
    t.width = t.depth = width;
    item_res.kinds[static_cast<std::size_t>(kind)].id = kind;
    item_res.kinds[static_cast<std::size_t>(kind)].item_class = item_class;
    return t.id;
  }
  // Use point `group` of the type: one place at (x, z) of a 1-cell unit.
  static void add_point(std::int16_t type, int group, const char* name, std::int16_t x = 0, std::int16_t z = 0,
                        std::uint8_t direction = 0) {
    ItemType& t = item_res[type];
    ItemPart p = use_part(name, 1);
    p.x = x;
    p.z = z;
    p.direction = direction;
    t.groups[group - 1].push_back(p);
    if (t.group_count < group) t.group_count = static_cast<std::int16_t>(group);
  }
  Item& add_item(std::int16_t type, int x, int z, int direction = 0) {
    return *item_array.get(item_array.create(zoo->id, type, static_cast<std::uint8_t>(direction),
                                             static_cast<std::int16_t>(x), static_cast<std::int16_t>(z)));
  }
  // One frame of the unit's orders; the action it plays afterwards, when
  // it set one (a new action or the same again), goes to `played`.
  void step(Unit& u) {
    const std::uint32_t clock = u.action_clock;
    const std::int16_t code = u.action.code;
    frame();
    u.process_action();
    if (u.action_clock != clock || u.action.code != code) played.emplace_back(action_name(u.action.code));
  }
  // Starts the trace at the unit's current action.
  void trace(const Unit& u) { played.assign(1, action_name(u.action.code)); }
  // Frames until the queue is empty (at most `frames`); true when it is.
  bool run(Unit& u, int frames = 2000) {
    for (int i = 0; i < frames && u.order_count > 0; ++i) step(u);
    return u.order_count == 0;
  }
  // `played` with runs of one action folded into one.
  std::vector<std::string> folded() const {
    std::vector<std::string> out;
    for (const std::string& s : played)
      if (out.empty() || out.back() != s) out.push_back(s);
    return out;
  }

  std::vector<std::string> played;
};
