/*
 * Builds a small world in the global resource tables and drives a unit's task by hand inside it.
 * SetUp loads species, grounds, orders and the cage, and TearDown undoes this, since those tables
 * outlive a single test. A test adds a bear, starts a task, then alternates update, which lets the
 * task queue an order, with order_done, which reports that order's result without carrying it out.
 * queued and table_run read what was queued in between, so they must be called before order_done
 * empties the list.
 */
#pragma once
// The small zoo of the bear and species-step tests: one cage (cells 2..13),
// four bear subspecies (2 and 3 the brown bears, 4 the polar bear), ground
// types whose number is their terrain class, the bear's orders defined, and
// one task update or one order's end at a time.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/util.h"
#include "game/animals/species/unit_bear.h"
#include "game/data/order_res.h"
#include "game/data/species_res.h"
#include "game/data/terrain_res.h"
#include "game/units/task_type.h"
#include "game/units/unit_constants.h"
#include "game/zoo/cage.h"
#include "tests/support/order_map.h"
#include "tests/support/table_image.h"
#include "tests/support/terrain_tables.h"
#include "tests/support/test_orders.h"

// A sub-task stand-in: finishes on its first update with the result it was given.
struct BearStandIn : TaskType {
  explicit BearStandIn(std::int16_t result) : TaskType("STAND_IN", 0), result(result) {}
  // One entry per start, so a test can check both how often the task began and with which
  // argument.
  void begin(Unit& unit) override { starts.push_back(unit.task.argument); }
  void update(Unit& unit) override { unit.finish_task(static_cast<std::int8_t>(result)); }
  void step_done(Unit&, std::int16_t) override {}
  void end(Unit&) override {}
  bool applies_to(Unit&) override { return true; }
  std::int16_t result;
  std::vector<std::int32_t> starts;
};

class BearMap : public OrderMap {
 protected:
  static constexpr int GROUND_CLASSES = 14;

  // The order matters: the base class comes first because the painting and the cage need its zoo,
  // and each species table names codes from the one before it (BEAR refers to MAMMAL, B1 to BEAR).
  // The generator's seed is saved before the fixed one replaces it.
  void SetUp() override {
    OrderMap::SetUp();
    seed = util.get_seed();
    util.set_seed(11);
    TableImage types("CODE:C:8,NAME:C:32\nMAMMAL,Mammals\n");
    species_res.load_types(types.table);
    TableImage species("TYPE:C:8,CODE:C:8,NAME:C:32\nMAMMAL,BEAR,Bear\n");
    species_res.load_species(species.table);
    std::string rows = "SPECIES:C:8,CODE:C:8,NAME:C:32,DESC:C:128,RARE:C:1,REST:C:250,MORE:C:25\n";
    for (int n = 1; n <= UnitBear::POLAR_BEAR; ++n)
      rows += "BEAR,B" + std::to_string(n) + ",Bear " + std::to_string(n) + ",,N,,\n";
    TableImage subspecies(rows);
    species_res.load_subspecies(subspecies.table, nullptr, nullptr, SpeciesSettings{});
    std::vector<std::string> grounds;
    for (int c = 1; c <= GROUND_CLASSES; ++c) grounds.push_back("G" + std::to_string(c));
    load_test_terrains(grounds, 1, 1);
    for (std::int16_t c = 1; c <= GROUND_CLASSES; ++c) terrain_res[c].terrain_class = c;
    paint(0, 0, zoo->width, zoo->height, 5);
    for (const char* name : ORDERS) define_order(name);
    cage = zoo->cage_array.add_cage(zoo->id);
    cage->x1 = cage->y1 = 2;
    cage->x2 = cage->y2 = 13;
    // The cells carry the cage's area id as well as the cage having its bounds, so the two ranges
    // must change together.
    for (int z = 2; z <= 13; ++z)
      for (int x = 2; x <= 13; ++x) zoo->cell(x, z)->set_area_id(static_cast<std::uint16_t>(cage->area_id));
  }
  void TearDown() override {
    for (auto& [code, kind] : replaced) task_types.replace(code, std::move(kind));
    replaced.clear();
    order_res.release();
    OrderMap::TearDown();
    terrain_res.release();
    species_res.release();
    unit_constants = {};
    util.set_seed(seed);
  }
  static void define_order(const char* name) {
    define_test_order(name);
  }
  // The corners of tiles x1..x2, z1..z2 get the ground of terrain class `c`.
  void paint(int x1, int z1, int x2, int z2, int c) {
    // A tile has four corners, hence the + 1: paint(6, 6, 6, 6, 7) sets corners 6..7 both ways,
    // which the neighbouring tiles share. The clamp lets callers pass the zoo's full width and
    // height as the last tile.
    for (int z = z1; z <= std::min(z2 + 1, static_cast<int>(zoo->height)); ++z)
      for (int x = x1; x <= std::min(x2 + 1, static_cast<int>(zoo->width)); ++x)
        zoo->corner(x, z)->set_terrain_type(static_cast<std::uint8_t>(c));
  }
  // Unlike paint this does not clamp, so x2 and z2 must be tiles of the map.
  void under_water(int x1, int z1, int x2, int z2) {
    for (int z = z1; z <= z2 + 1; ++z)
      for (int x = x1; x <= x2 + 1; ++x) zoo->corner(x, z)->z = -40.0f;
  }
  // Task `code` runs the stand-in from now on.
  BearStandIn& stand_in(std::int32_t code, std::int16_t result) {
    auto kind = std::make_unique<BearStandIn>(result);
    BearStandIn& raw = *kind;
    replaced.emplace_back(code, task_types.replace(code, std::move(kind)));
    return raw;
  }
  UnitBear& bear(std::int16_t x, std::int16_t z, std::int16_t subspecies = 2, bool adult = true) {
    UnitBear& b = add_unit<UnitBear>(x, z);
    b.type = subspecies;
    b.is_adult = adult ? 1 : 0;
    b.health = UnitAnimal::HEALTH_EXCELLENT;
    b.stamina = 100.0f;
    // A bear placed outside cells 2..13 is left out of the cage's animals.
    if (b.cage() == cage) cage->add_animal(b.id);
    return b;
  }
  static void update(Unit& u) { u.process_task(); }
  // Clearing comes first so that an order queued by step_done itself survives.
  static void order_done(Unit& u, std::int16_t result) {
    u.clear_orders();
    u.step_done(result);
  }
  // A table order wins over a built-in one, searched from the highest index down; table_run
  // searches from the lowest up. With a walk alone the answer is "built-in 3".
  static std::string queued(const Unit& u) {
    for (int i = u.order_count - 1; i >= 0; --i)
      if (u.orders[i].kind == OrderRecord::TABLE && u.orders[i].run.definition)
        return u.orders[i].run.definition->name;
    return u.order_count > 0 ? "built-in " + std::to_string(u.orders[0].built_in.code) : "none";
  }
  // Null when only built-in orders are queued. The pointer leads into the unit's own order list,
  // so read it before that list changes.
  static const OrderRun* table_run(const Unit& u) {
    for (int i = 0; i < u.order_count; ++i)
      if (u.orders[i].kind == OrderRecord::TABLE) return &u.orders[i].run;
    return nullptr;
  }
  static std::int16_t queued_direction(const Unit& u) {
    const OrderRun* run = table_run(u);
    // -99 marks that no table order is queued.
    return run ? run->parameter2 : -99;
  }
  // Updates with the order, if any, ending in success each time, until the
  // task is over or `updates` have run; the table orders queued on the way.
  std::vector<std::string> run_through(Unit& u, int updates = 40) {
    // Each pass either ends the orders or updates, so an order queued by an update uses two of the
    // 40. Built-in orders are recorded too, as "built-in 3". Running out of passes is not
    // reported; callers check task.code.
    std::vector<std::string> orders;
    for (int i = 0; i < updates && u.task.code != 0; ++i) {
      if (u.order_count > 0) {
        orders.push_back(queued(u));
        order_done(u, 1);
      } else {
        update(u);
      }
    }
    return orders;
  }

  static constexpr const char* ORDERS[] = {
      "ORDER_BEAR_SCRATCH_EAR", "ORDER_DIG", "ORDER_BEAR_CLAW_TREE", "ORDER_BEAR_BITE_TREE",
      "ORDER_BEAR_TOUCH_HEAD1", "ORDER_BEAR_TOUCH_HEAD2", "ORDER_BEAR_PLAY_WITH_CHILD", "ORDER_BEAR_PLAY_WITH_ADULT",
      "ORDER_FEED_CHILD", "ORDER_BEAR_DRINK_MILK", "ORDER_BEAR_IDLE_LIE", "ORDER_BEAR_IDLE_SCARED",
      "ORDER_BEAR_PLAY_WITH_TOE", "ORDER_PLAY_WITH_BRANCHES", "ORDER_BEAR_PLAY_FIGHT1", "ORDER_BEAR_PLAY_FIGHT2",
      "ORDER_BEAR_PLAY_WITH_BARREL", "ORDER_BEAR_PLAY_SCRATCHING_POST", "ORDER_BEAR_PLAY_WITH_PBEAR_ROCK",
      "ORDER_BEAR_SWING_HEAD", "ORDER_BEAR_PICK_UP_FOOD", "ORDER_BEAR_EAT", "ORDER_BEAR_ROLL", "ORDER_BEAR_FISHING",
      "ORDER_BEAR_SICK_LIE", "ORDER_BEAR_LIE_ON_LOG", "ORDER_BEAR_SCRATCH_USE_LEG", "ORDER_PBEAR_LIE_ON_ICE",
      "ORDER_PBEAR_LIE_ON_ICE_IDLE", "ORDER_PBEAR_LIE_ON_ICE_SLIDE_ST", "ORDER_PBEAR_LIE_ON_ICE_SLIDE_END",
      "ORDER_PBEAR_LIE_ON_ICE_RIDLE", "ORDER_PBEAR_LIE_ON_ICE_ROLL", "ORDER_PBEAR_LIE_ON_ICE_GET_UP",
      "ORDER_PBEAR_LIE_ON_ITS_BACK", "ORDER_BEAR_SHAKE_HEAD", "ORDER_PBEAR_STEAL_COLA", "ORDER_PBEAR_DRINK_COLA"};

  std::int32_t seed = 0;
  Cage* cage = nullptr;
  std::vector<std::pair<std::int32_t, std::unique_ptr<TaskType>>> replaced;
};
