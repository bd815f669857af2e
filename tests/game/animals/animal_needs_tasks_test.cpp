// The needs tasks step by step on a small zoo with a cage (cells 2..11) and a
// pond in its east part (cells 8..11): the tasks' orders are checked as they
// are issued and their ends reported by hand; the sub-tasks they start are
// stand-ins that record their start and end with a chosen result.
#include "game/animals/tasks/animal_needs_tasks.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/util.h"
#include "game/animals/animal_species.h"
#include "game/data/order_res.h"
#include "game/data/species_res.h"
#include "game/objects/item_animal_food.h"
#include "game/units/built_in_order_table.h"
#include "game/units/task_res.h"
#include "game/units/unit_constants.h"
#include "game/units/walk_stop_test.h"
#include "game/zoo/cage.h"
#include "tests/support/order_map.h"
#include "tests/support/species_rules.h"
#include "tests/support/table_image.h"
#include "tests/support/test_orders.h"

namespace {

// A sub-task stand-in: applies to every unit and finishes on its first
// update with the result it was given, noting each start.
struct StandIn : TaskType {
  explicit StandIn(std::int16_t result) : TaskType("STAND_IN", 0), result(result) {}
  void begin(Unit& unit) override { starts.push_back({unit.id, unit.task.argument}); }
  void update(Unit& unit) override { unit.finish_task(static_cast<std::int8_t>(result)); }
  void step_done(Unit&, std::int16_t) override {}
  void end(Unit&) override {}
  bool applies_to(Unit&) override { return true; }
  std::int16_t result;
  std::vector<std::pair<std::int16_t, std::int32_t>> starts;  // unit, argument
};

constexpr std::int16_t KIND_LIKED = 150, KIND_OTHER = 151;
constexpr int LEOPARDS = 21;  // subspecies 1 to 21; 21 eats as the others do

class NeedsTasks : public OrderMap {
 protected:
  void SetUp() override {
    OrderMap::SetUp();
    seed = util.get_seed();
    util.set_seed(7);
    load_species();
    for (const char* name :
         {"ORDER_EAT", "ORDER_LEOPARD_EAT", "ORDER_EAT_ELEPHANT", "ORDER_EAT_BABY_PENGUIN", "ORDER_DRINK",
          "ORDER_DRINK_ELEPHANT", "ORDER_USE_WATER_CONTAINER", "ORDER_FISH"})
      define_order(name);
    cage = zoo->cage_array.add_cage(zoo->id);
    cage->x1 = cage->y1 = 2;
    cage->x2 = cage->y2 = 11;
    for (int z = 2; z <= 11; ++z)
      for (int x = 2; x <= 11; ++x) zoo->cell(x, z)->set_area_id(static_cast<std::uint16_t>(cage->area_id));
    for (int z = 2; z <= 12; ++z)
      for (int x = 8; x <= 12; ++x) zoo->corner(x, z)->z = -40.0f;
  }
  void TearDown() override {
    for (auto& [code, kind] : replaced) task_types.replace(code, std::move(kind));
    replaced.clear();
    task_res.release();
    order_res.release();
    OrderMap::TearDown();
    species_res.release();
    unit_constants = {};
    util.set_seed(seed);
  }
  static void load_species() {
    TableImage types("CODE:C:8,NAME:C:32\nMAMMAL,Mammals\n");
    species_res.load_types(types.table);
    TableImage species("TYPE:C:8,CODE:C:8,NAME:C:32\nMAMMAL,CAT,Cat\n");
    species_res.load_species(species.table);
    std::string rows = "SPECIES:C:8,CODE:C:8,NAME:C:32,DESC:C:128,RARE:C:1,REST:C:250,MORE:C:25\n";
    for (int n = 1; n <= LEOPARDS; ++n)
      rows += "CAT,S" + std::to_string(n) + ",Cat " + std::to_string(n) + ",,N,,\n";
    TableImage subspecies(rows);
    species_res.load_subspecies(subspecies.table, nullptr, nullptr, SpeciesSettings{});
  }
  static void define_order(const char* name) {
    define_test_order(name);
  }
  // Task `code` runs the stand-in from now on.
  StandIn& stand_in(std::int32_t code, std::int16_t result) {
    auto kind = std::make_unique<StandIn>(result);
    StandIn& raw = *kind;
    replaced.emplace_back(code, task_types.replace(code, std::move(kind)));
    return raw;
  }
  template <class T = UnitAnimal>
  T& beast(std::int16_t x, std::int16_t z, std::int16_t subspecies = 1) {
    T& a = add_unit<T>(x, z);
    a.type = subspecies;
    a.is_adult = 1;
    a.health = UnitAnimal::HEALTH_EXCELLENT;
    a.stamina = 100.0f;
    if (a.cage() == cage) cage->add_animal(a.id);
    return a;
  }
  // One update of the task while no order is queued.
  static void update(Unit& u) { u.process_task(); }
  // The queued order ends with the result.
  static void order_done(Unit& u, std::int16_t result) {
    u.clear_orders();
    u.step_done(result);
  }
  // The name of the queued order: the table order's, else the built-in code's.
  static std::string queued(const Unit& u) {
    for (int i = u.order_count - 1; i >= 0; --i)
      if (u.orders[i].kind == OrderRecord::TABLE && u.orders[i].run.definition)
        return u.orders[i].run.definition->name;
    return u.order_count > 0 ? "built-in " + std::to_string(u.orders[0].built_in.code) : "none";
  }
  static const OrderRun* table_run(const Unit& u) {
    for (int i = 0; i < u.order_count; ++i)
      if (u.orders[i].kind == OrderRecord::TABLE) return &u.orders[i].run;
    return nullptr;
  }
  // A food type of the kind: class 15, one point of each name on its west and east.
  static std::int16_t food_type(std::int16_t kind) {
    const std::int16_t t = add_type(kind, ITEM_CLASS_ANIMAL_FOOD);
    add_point(t, 1, "USE_ANIMAL_EAT", -1, 0);
    add_point(t, 2, "USE_ANIMAL_EAT", 1, 0);
    item_res.kinds[static_cast<std::size_t>(kind)].flags = ITEM_KIND_LIST;
    return t;
  }
  Item& placed(std::int16_t type, int x, int z) {
    Item& item = add_item(type, x, z);
    zoo->register_item(item);
    return item;
  }

  std::int32_t seed = 0;
  Cage* cage = nullptr;
  std::vector<std::pair<std::int32_t, std::unique_ptr<TaskType>>> replaced;
};

// An animal in a cage with a food container holding liked and other food
// and a bale of liked loose food: it eats from the container's liked slot
// only; the meal takes one portion, frees the point and ends its hunger.
TEST_F(NeedsTasks, AContainerBeatsLooseFoodAndOnlyLikedFoodIsEaten) {
  stand_in(7, 1);
  Subspecies& s = species_res.subspecies(1);
  s.food[0] = {KIND_LIKED, 10};
  s.food_count = 1;
  const std::int16_t liked = food_type(KIND_LIKED), other = food_type(KIND_OTHER);
  const std::int16_t dispenser = add_type(ITEM_KIND_FOOD_CONTAINER, 38);
  for (int g = 1; g <= 4; ++g)
    add_point(dispenser, g, "USE_ANIMAL_EAT", g == 1 ? -1 : g == 2 ? 1 : 0, g <= 2 ? 0 : g == 3 ? -1 : 1);
  item_res.kinds[ITEM_KIND_FOOD_CONTAINER].flags = ITEM_KIND_LIST;
  auto& container = static_cast<ItemAnimalFood&>(placed(dispenser, 5, 5));
  ASSERT_NE(container.as_animal_food(), nullptr);
  container.set_food(0, other);
  container.set_food(3, liked);
  container.food(0)->portion_count = 3;
  container.food(3)->portion_count = 3;
  Item& bale = placed(liked, 8, 3);
  bale.portion_count = 5;

  UnitAnimal& a = beast(3, 8);
  a.hungry_level = 57.0f;
  for (int round = 0; round < 3; ++round) {
    a.start_task(UNIT_TASK_ANIMAL_EAT, 0);
    update(a);
    ASSERT_EQ(a.task.step, STEP_EAT_FIND_FOOD);
    update(a);
    ASSERT_EQ(queued(a), "ORDER_EAT") << round;
    ASSERT_EQ(a.use_point_count, 1);
    EXPECT_EQ(a.use_points[0].item_id, container.item_id)
        << "the liked slot of the container, round " << round;
    EXPECT_EQ(a.use_points[0].use_point, 4);
    EXPECT_EQ(table_run(a)->parameter1, 5) << "hunger / 10";
    order_done(a, 1);
    EXPECT_EQ(a.hungry_level, 0.0f);
    EXPECT_TRUE(a.animal_flags & UnitAnimal::FLAG_HAS_EAT);
    EXPECT_EQ(a.use_point_count, 0);
    EXPECT_EQ(container.use_point_user(4), 0);
    update(a);  // the walk after the meal
    update(a);
    EXPECT_EQ(a.task.step, STEP_EAT_DONE);
    update(a);
    EXPECT_EQ(a.task.code, 0);
    a.hungry_level = 57.0f;
  }
  EXPECT_EQ(container.food(3), nullptr) << "three portions eaten: the slot is empty";
  EXPECT_EQ(container.food(0)->portion_count, 3) << "the other food is never eaten";
  EXPECT_EQ(bale.portion_count, 5);
  // Only now does the loose food count.
  a.start_task(UNIT_TASK_ANIMAL_EAT, 0);
  update(a);
  update(a);
  ASSERT_EQ(a.use_point_count, 1);
  EXPECT_EQ(a.use_points[0].item_id, bale.item_id);
  order_done(a, 1);
  EXPECT_EQ(bale.portion_count, 4);
  // The last portion: the bale is used up and goes (or is marked to go).
  a.end_all_tasks();
  bale.portion_count = 1;
  const std::int32_t bale_id = bale.item_id;
  a.start_task(UNIT_TASK_ANIMAL_EAT, 0);
  update(a);
  update(a);
  ASSERT_EQ(a.use_point_count, 1);
  order_done(a, 1);
  const Item* left = item_array.get(bale_id);
  EXPECT_TRUE(!left || (left->flags & ITEM_MARKED_FOR_REMOVAL));
  // Nothing it likes left anywhere: the task ends without a meal.
  a.end_all_tasks();
  a.hungry_level = 57.0f;
  a.start_task(UNIT_TASK_ANIMAL_EAT, 0);
  update(a);
  update(a);
  EXPECT_EQ(a.task.step, STEP_EAT_DONE);
  EXPECT_EQ(a.hungry_level, 57.0f);
}

// Idle animals on the only eating places of a store once starved a hungry
// cage mate beside it: an idler's place counts (its walk there pushes the
// idler aside), one busy at an item keeps its place, and the search leaves
// the idler's cells marked.
TEST_F(NeedsTasks, AnIdlerOnTheEatingPlaceStepsAsideButABusyOneKeepsIt) {
  Subspecies& s = species_res.subspecies(1);
  s.food[0] = {KIND_LIKED, 10};
  s.food_count = 1;
  Item& hay = placed(food_type(KIND_LIKED), 6, 6);
  hay.portion_count = 5;
  Item& other = placed(food_type(KIND_OTHER), 3, 3);
  UnitAnimal& idler = beast(5, 6);  // on the west place
  UnitAnimal& busy = beast(7, 6);   // on the east place, at another item's point
  busy.reserve_use_point(other, 1, 1);
  UnitAnimal& hungry = beast(3, 8);
  // In the zoo's unit list, as the game's animals are: the search finds who stands where.
  for (Unit* u : {static_cast<Unit*>(&idler), static_cast<Unit*>(&busy), static_cast<Unit*>(&hungry)})
    zoo->register_unit(u->id);
  hungry.hungry_level = 57.0f;
  hungry.start_task(UNIT_TASK_ANIMAL_EAT, 0);
  update(hungry);
  update(hungry);
  ASSERT_EQ(queued(hungry), "ORDER_EAT");
  ASSERT_EQ(hungry.use_point_count, 1);
  EXPECT_EQ(hungry.use_points[0].item_id, hay.item_id);
  EXPECT_EQ(hungry.use_points[0].use_point, 1) << "the idler's place, not the busy one's";
  EXPECT_NE(zoo->cell(5, 6)->occupancy_value(), OCCUPANCY_FREE) << "the idler still holds its cell";
  EXPECT_TRUE(idler.flags & Unit::FLAG_OCCUPANCY_MARKED);
  hungry.end_all_tasks();

  // Both places held by animals busy at items: nothing to eat for now.
  idler.reserve_use_point(other, 2, 1);
  hungry.start_task(UNIT_TASK_ANIMAL_EAT, 0);
  update(hungry);
  update(hungry);
  EXPECT_EQ(hungry.task.step, STEP_EAT_DONE);
  EXPECT_EQ(hungry.use_point_count, 0);
}

TEST_F(NeedsTasks, TheEatingOrderFollowsTheSpecies) {
  const std::int16_t hay = food_type(KIND_LIKED);
  add_point(hay, 3, "USE_ANIMAL_EAT_ELEPHANT", 0, 1);
  for (int n = 1; n <= LEOPARDS; ++n) {
    species_res.subspecies(static_cast<std::int16_t>(n)).food[0] = {KIND_LIKED, 1};
    species_res.subspecies(static_cast<std::int16_t>(n)).food_count = 1;
  }
  placed(hay, 6, 6).portion_count = 9;
  struct Case {
    UnitAnimal* animal;
    const char* order;
  };
  const Case cases[] = {
      {&beast<UnitLeopard>(4, 6, 3), "ORDER_LEOPARD_EAT"},
      {&beast<UnitLeopard>(4, 6, LEOPARDS), "ORDER_EAT"},
      {&beast<UnitElephant>(4, 6), "ORDER_EAT_ELEPHANT"},
      {&beast<UnitZebra>(4, 6), "ORDER_EAT"},
  };
  for (const Case& c : cases) {
    c.animal->start_task(UNIT_TASK_ANIMAL_EAT, 0);
    update(*c.animal);
    update(*c.animal);
    EXPECT_EQ(queued(*c.animal), c.order) << c.animal->subspecies();
    c.animal->end_all_tasks();
  }
}

TEST_F(NeedsTasks, ASleeperFindsARestingTileAndSleepsThere) {
  StandIn& shelter = stand_in(28, 0);
  UnitAnimal& a = beast(4, 4);
  a.sleepy_level = 80.0f;
  a.start_task(UNIT_TASK_ANIMAL_SLEEP, 0);
  update(a);
  EXPECT_EQ(a.task.step, STEP_SLEEP_SHELTER);
  // Four times in five it first tries a shelter (for sleep, -2); here none.
  for (int i = 0; i < 3 && a.task.step != STEP_SLEEP_FIND_PLACE; ++i) update(a);
  EXPECT_EQ(a.task.step, STEP_SLEEP_FIND_PLACE);
  ASSERT_FALSE(shelter.starts.empty());
  EXPECT_EQ(shelter.starts[0].second, -2);
  update(a);
  ASSERT_EQ(a.order_count, 1);
  EXPECT_EQ(a.orders[0].built_in.code, ORDER_MOVE);
  EXPECT_EQ(a.orders[0].built_in.move_flags, 2);
  a.set_position(a.orders[0].built_in.x, a.orders[0].built_in.z);
  order_done(a, 1);
  EXPECT_EQ(a.task.step, STEP_SLEEP_SLEEP);
  update(a);
  ASSERT_EQ(a.order_count, 1);
  EXPECT_EQ(a.orders[0].built_in.code, ORDER_SLEEP);
  order_done(a, 1);
  update(a);
  EXPECT_EQ(a.task.code, 0) << "slept: done";
}

// Three zebras of one cage: the group sleep's starter finds the tile, the
// mate whose rules allow it lies down there with the higher sleepiness, the
// one busy with a more urgent task is left alone.
TEST_F(NeedsTasks, AGroupSleepSendsTheWillingCageMatesToTheSameTile) {
  load_species_rules(1,
                     "task_code UNIT_TASK_ANIMAL_MATE priority 7 frequency 0\r\n"
                     "task_code UNIT_TASK_ANIMAL_SLEEP priority 6 frequency 0\r\n"
                     "task_code UNIT_TASK_ANIMAL_GROUP_SLEEP priority 5 frequency 0\r\n");
  UnitZebra& starter = beast<UnitZebra>(4, 4);
  UnitZebra& willing = beast<UnitZebra>(6, 4);
  UnitZebra& busy = beast<UnitZebra>(4, 7);
  starter.sleepy_level = 90.0f;
  willing.sleepy_level = 40.0f;
  busy.sleepy_level = 10.0f;
  busy.task.code = 9;  // mating, which outranks sleep
  starter.start_task(UNIT_TASK_ANIMAL_GROUP_SLEEP, 0);
  update(starter);
  ASSERT_EQ(starter.task.code, UNIT_TASK_ANIMAL_SLEEP);
  ASSERT_EQ(starter.suspended_count, 1);
  EXPECT_EQ(starter.suspended[0].code, UNIT_TASK_ANIMAL_GROUP_SLEEP);
  const std::int32_t tile = starter.task.argument;
  EXPECT_GT(tile, 0);
  EXPECT_EQ(willing.task.code, UNIT_TASK_ANIMAL_SLEEP);
  EXPECT_EQ(willing.task.argument, tile);
  EXPECT_EQ(willing.sleepy_level, 90.0f);
  EXPECT_EQ(busy.task.code, 9);
  EXPECT_EQ(busy.sleepy_level, 10.0f);
  // The sleep's end finishes the group sleep with its result.
  starter.finish_task(1);
  EXPECT_EQ(starter.task.code, 0);
  EXPECT_EQ(starter.history[starter.history_count - 1].code, UNIT_TASK_ANIMAL_GROUP_SLEEP);
  busy.task.clear();
}

// A group drinker with the group's water tile and no trough walks to the
// water, turns to it, drinks, is no longer thirsty and waits while a cage
// mate is still before its drinking.
TEST_F(NeedsTasks, AGroupDrinkerDrinksAtTheWaterTileAndWaitsForItsMates) {
  stand_in(UNIT_TASK_ANIMAL_USE_WATER_CONTAINER, 0);
  UnitAnimal& a = beast(5, 5);
  UnitAnimal& mate = beast(4, 9);
  a.thirsty_level = 64.0f;
  mate.task.code = UNIT_TASK_ANIMAL_DRINK;
  mate.task.step = STEP_DRINK_GO_TO_WATER;
  a.start_task(UNIT_TASK_ANIMAL_DRINK, pack_tile(9, 6));
  update(a);
  EXPECT_EQ(a.task.step, STEP_DRINK_CONTAINER);
  update(a);  // the trough stand-in starts
  update(a);  // and fails
  EXPECT_EQ(a.task.step, STEP_DRINK_GO_TO_WATER);
  update(a);
  ASSERT_EQ(a.order_count, 1);
  ASSERT_EQ(a.orders[0].built_in.code, ORDER_MOVE);
  const std::int16_t wx = a.orders[0].built_in.x, wz = a.orders[0].built_in.z;
  EXPECT_GE(wx, 8);
  a.set_position(wx, wz);
  a.set_direction(4);
  order_done(a, 1);
  update(a);
  ASSERT_EQ(a.order_count, 1);
  EXPECT_EQ(a.orders[0].built_in.code, ORDER_TURN);
  const std::int16_t toward = a.orders[0].built_in.parameter;
  EXPECT_TRUE(toward % 2 == 0);
  a.set_direction(static_cast<std::uint8_t>(toward));
  order_done(a, 1);
  update(a);
  ASSERT_EQ(queued(a), "ORDER_DRINK");
  EXPECT_EQ(table_run(a)->parameter1, 6);
  order_done(a, 1);
  EXPECT_EQ(a.thirsty_level, 0.0f);
  EXPECT_EQ(a.task.step, STEP_DRINK_WAIT_GROUP);
  for (int i = 0; i < 3; ++i) update(a);
  EXPECT_EQ(a.task.step, STEP_DRINK_WAIT_GROUP) << "its mate has not drunk yet";
  mate.task.step = STEP_DRINK_WAIT_GROUP;
  update(a);
  update(a);
  EXPECT_EQ(a.task.code, 0);
  mate.task.clear();
}

// A single drinker without a trough goes to the river and drinks there;
// thirst ends whatever the group. A camel's order counts its thirst in
// thirds, an elephant drinks its own way.
TEST_F(NeedsTasks, ASingleDrinkerGoesToTheRiverAndDrinks) {
  stand_in(UNIT_TASK_ANIMAL_USE_WATER_CONTAINER, 0);
  StandIn& river = stand_in(UNIT_TASK_ANIMAL_GO_RIVER, 1);
  struct Case {
    UnitAnimal* animal;
    const char* order;
    std::int16_t repetitions;
  };
  const Case cases[] = {{&beast(8, 5), "ORDER_DRINK", 6},
                        {&beast<UnitCamel>(8, 7), "ORDER_DRINK", 20},
                        {&beast<UnitElephant>(8, 9), "ORDER_DRINK_ELEPHANT", 6}};
  for (const Case& c : cases) {
    UnitAnimal& a = *c.animal;
    a.thirsty_level = 61.0f;
    a.set_direction(0);  // the pond lies to the east
    a.start_task(UNIT_TASK_ANIMAL_DRINK, 0);
    for (int i = 0; i < 6 && a.order_count == 0 && a.task.code != 0; ++i) update(a);
    ASSERT_EQ(queued(a), c.order);
    EXPECT_EQ(table_run(a)->parameter1, c.repetitions);
    order_done(a, 1);
    EXPECT_EQ(a.thirsty_level, 0.0f);
    update(a);
    EXPECT_EQ(a.task.code, 0);
  }
  EXPECT_EQ(river.starts.size(), 3u);
}

TEST_F(NeedsTasks, AWaterContainerQuenchesTheThirstAndFreesItsPoint) {
  stand_in(7, 1);
  const std::int16_t trough = add_type(ITEM_KIND_WATER_CONTAINER, 12);
  add_point(trough, 1, "USE_ANIMAL_DRINK", 0, 1);
  add_point(trough, 2, "USE_ANIMAL_DRINK_LEFT", 0, -1);
  item_res.kinds[ITEM_KIND_WATER_CONTAINER].flags = ITEM_KIND_LIST;
  Item& water = placed(trough, 4, 4);
  UnitAnimal& a = beast(3, 8);
  UnitGorilla& gorilla = beast<UnitGorilla>(6, 8);
  a.thirsty_level = gorilla.thirsty_level = 45.0f;
  a.start_task(UNIT_TASK_ANIMAL_USE_WATER_CONTAINER, 0);
  update(a);
  update(a);
  ASSERT_EQ(queued(a), "ORDER_USE_WATER_CONTAINER");
  EXPECT_EQ(a.use_points[0].use_point, 1);
  EXPECT_EQ(table_run(a)->parameter1, 4);
  gorilla.start_task(UNIT_TASK_ANIMAL_USE_WATER_CONTAINER, 0);
  update(gorilla);
  update(gorilla);
  EXPECT_EQ(gorilla.use_points[0].use_point, 2) << "an adult gorilla drinks from the left";
  order_done(a, 1);
  EXPECT_EQ(a.thirsty_level, 0.0f);
  EXPECT_EQ(water.use_point_user(1), 0);
  for (int i = 0; i < 3; ++i) update(a);  // the walk after drinking, then done
  EXPECT_EQ(a.task.code, 0);
  EXPECT_EQ(a.last_task.code, UNIT_TASK_ANIMAL_USE_WATER_CONTAINER);
  // Both points held: the next one fails.
  UnitAnimal& late = beast(9, 3);
  late.start_task(UNIT_TASK_ANIMAL_USE_WATER_CONTAINER, 0);
  update(late);
  update(late);
  ASSERT_EQ(late.use_point_count, 1);
  a.start_task(UNIT_TASK_ANIMAL_USE_WATER_CONTAINER, 0);
  update(a);
  update(a);
  EXPECT_EQ(a.task.step, STEP_WATER_FAILED);
  gorilla.end_all_tasks();
  EXPECT_EQ(water.use_point_user(2), 0) << "the end gives the point back";
}

// Going to the river: a walk to a tile of its area with water ahead that
// stops at the first tile where the whole footprint's cells ahead are under
// water; an animal already facing water is there at once.
TEST_F(NeedsTasks, TheRiverWalkEndsWhereWaterLiesAhead) {
  const WalkStopTest river = walk_stop_test(WALK_STOP_RIVER);
  ASSERT_NE(river, nullptr);
  UnitAnimal& a = beast(5, 5);
  a.set_direction(0);
  EXPECT_NE(river(a, 9, 5), 0);
  EXPECT_EQ(river(a, 5, 5), 0);
  a.start_task(UNIT_TASK_ANIMAL_GO_RIVER, 0);
  update(a);
  update(a);
  ASSERT_EQ(a.order_count, 1);
  ASSERT_EQ(a.orders[0].built_in.code, ORDER_MOVE);
  EXPECT_EQ(a.walk_stop, river);
  const std::int16_t x = a.orders[0].built_in.x, z = a.orders[0].built_in.z;
  EXPECT_GE(x, 8) << "a tile of the pond";
  a.set_position(x, z);
  a.set_direction(static_cast<std::uint8_t>(a.orders[0].built_in.direction));
  order_done(a, 1);
  update(a);
  EXPECT_EQ(a.task.code, 0);
  EXPECT_EQ(a.last_task.code, UNIT_TASK_ANIMAL_GO_RIVER);
  // Already at the water: no walk.
  a.start_task(UNIT_TASK_ANIMAL_GO_RIVER, 0);
  update(a);
  update(a);
  EXPECT_EQ(a.order_count, 0);
  EXPECT_EQ(a.task.step, STEP_RIVER_CHECK);
}

TEST_F(NeedsTasks, AFisherGoesToTheRiverAndFishesAtASpotWithinReach) {
  StandIn& river = stand_in(UNIT_TASK_ANIMAL_GO_RIVER, 1);
  const std::int16_t lily = add_type(ITEM_KIND_FISHING_SPOT, 2);
  add_point(lily, 1, "USE_FISHING", -1, 0);
  Item& far = placed(lily, 22, 22);
  Item& near = placed(lily, 10, 6);
  UnitAnimal& a = beast(9, 6);
  a.start_task(UNIT_TASK_ANIMAL_FISHING, 0);
  for (int i = 0; i < 4 && a.order_count == 0; ++i) update(a);
  ASSERT_EQ(river.starts.size(), 1u);
  ASSERT_EQ(queued(a), "ORDER_FISH");
  EXPECT_EQ(table_run(a)->item, near.item_id);
  EXPECT_EQ(near.use_point_user(1), a.id);
  EXPECT_EQ(far.use_point_user(1), 0);
  order_done(a, 1);
  update(a);
  EXPECT_EQ(a.task.code, 0);
  EXPECT_EQ(near.use_point_user(1), 0) << "the end gives the spot back";
}

// A sub-task needs room on the stack of put-aside tasks: with three there
// already, the step fails and the task and the stack stay as they were.
TEST_F(NeedsTasks, ASubTaskWithNoRoomLeftFailsItsStep) {
  StandIn& walk = stand_in(7, 1);
  UnitAnimal& a = beast(4, 4);
  a.start_task(UNIT_TASK_ANIMAL_EAT, 0);
  a.task.step = STEP_EAT_WALK;
  a.suspended_count = Unit::MAX_SUSPENDED;
  for (TaskRecord& r : a.suspended) r.code = UNIT_TASK_ANIMAL_DRINK;
  update(a);
  EXPECT_TRUE(walk.starts.empty());
  EXPECT_EQ(a.task.code, UNIT_TASK_ANIMAL_EAT);
  EXPECT_EQ(a.task.step, STEP_EAT_DONE);
  EXPECT_EQ(a.suspended_count, Unit::MAX_SUSPENDED);
  a.suspended_count = 0;
  for (TaskRecord& r : a.suspended) r.clear();
  a.end_all_tasks();
}

// An order the unit cannot queue (here: no eating order in the table)
// fails its step at once; the task ends and gives its point back.
TEST_F(NeedsTasks, AnOrderTheUnitRefusesFailsItsStep) {
  const std::int16_t hay = food_type(KIND_LIKED);
  species_res.subspecies(1).food[0] = {KIND_LIKED, 1};
  species_res.subspecies(1).food_count = 1;
  Item& bale = placed(hay, 6, 6);
  bale.portion_count = 3;
  order_res.release();
  UnitAnimal& a = beast(4, 6);
  a.start_task(UNIT_TASK_ANIMAL_EAT, 0);
  update(a);
  update(a);
  EXPECT_EQ(a.order_count, 0);
  EXPECT_EQ(a.task.step, STEP_EAT_DONE);
  update(a);
  EXPECT_EQ(a.task.code, 0);
  EXPECT_EQ(a.use_point_count, 0);
  EXPECT_EQ(bale.portion_count, 3);
}

}  // namespace
