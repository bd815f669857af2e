// The built-in orders of the people at work: the keepers' feeding, gun,
// car, tranquilizing and droppings, the maintenance worker's repair and the
// grounds keeper's rubbish and road cleaning.
#include <array>
#include <cstdio>

#include "engine/core/util.h"
#include "game/objects/item.h"
#include "game/objects/item_array.h"
#include "game/objects/item_res.h"
#include "game/people/staff_kinds.h"
#include "game/units/built_in_order_words.h"
#include "game/units/built_in_orders.h"
#include "game/units/task_type.h"
#include "game/units/unit.h"
#include "game/units/unit_array.h"
#include "game/units/unit_constants.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_cell.h"

using order_words::action;
using order_words::Arrival;
using order_words::finish;
using order_words::live_item;
using order_words::live_unit;
using order_words::play;

namespace {

// Plays each staff order as a chain of named actions. A begin function starts the first action;
// the matching step function compares unit.action.code, the action just played, with the chain,
// applies that stage's effect to the zoo, the carried items or the staff member, and plays the
// next one. Steps return 0 after starting something, finish's result at the end of the chain, and
// 1 when there is no head order or the action is not theirs. The order record carries the target
// between calls, so it is looked up again at each stage and may be gone by then.
constexpr std::int16_t KIND_DROPPINGS = 62, KIND_RUBBISH = 63, KIND_FEEDING_TOOL = 68, KIND_GUN = 78;
constexpr std::int16_t KIND_CAR_GUN = 79, KIND_CAR = 80, KIND_ANTEATER_FOOD = 153, KIND_PENGUIN_FOOD = 157;
constexpr std::int16_t KIND_CAR_COMPANION = 165;
constexpr std::int16_t CLASS_FENCE = 5;
constexpr std::int32_t AIM_DEGREES = 30;

// Caps the skill at 100: 99.5 raised by 1 gives 100, not 100.5. There is no lower limit, so a
// negative step would pass through unchecked.
void raise_skill(float& skill, float by) { skill = skill + by > 100.0f ? 100.0f : skill + by; }

void remove_from_zoo(Unit& unit, Item& item, bool rebuild, bool scene) {
  if (Zoo* map = unit.zoo()) map->remove_item(item, false, rebuild, scene);
}

// --- feeding ---

struct FoodActions {
  // The ordinary chain has three actions, the penguin one a single action and the anteater one
  // four. step_food tells them apart by these codes alone.
  std::int16_t add1 = action("ADD_FOOD1"), add2 = action("ADD_FOOD2"), add3 = action("ADD_FOOD3");
  std::int16_t penguin = action("ADD_FOOD_PENGUIN");
  std::int16_t anteater[4] = {action("ADD_FOOD_ANTEATER1"), action("ADD_FOOD_ANTEATER2"),
                              action("ADD_FOOD_ANTEATER3"), action("ADD_FOOD_ANTEATER4")};
};

const FoodActions& food_actions() {
  // Built on the first call, so the name lookups run once and not during static initialisation.
  // The other action tables here work the same way.
  static const FoodActions a;
  return a;
}

std::int16_t kind_of_type(std::int16_t item_type) { return item_res[item_type].kind; }

// The food goes down: on the ground at the keeper, or into the shelter.
void put_food(Unit& unit, const BuiltInOrder& record, bool shelter) {
  // Units that are not keepers put nothing down, though their actions still play. The shelter case
  // reads the container from target_id; the ground case reads the food's item type from parameter.
  UnitZooKeeper* keeper = unit.as_zoo_keeper();
  if (!keeper) return;
  if (shelter) {
    keeper->fill_food_container(record.target_id);
  } else {
    keeper->place_food(record.parameter);
  }
}

std::int32_t after_feeding(Unit& unit) {
  // Runs at the end of every feeding chain, on the ground or in a shelter, before the order is
  // finished.
  if (UnitZooKeeper* keeper = unit.as_zoo_keeper()) keeper->clear_eating_history();
  return finish(unit);
}

// Ordinary food goes down between ADD_FOOD1 and ADD_FOOD2. The anteater chain takes the feeding
// tool after its first action, puts the food down after the second and drops the tool after the
// third. The penguin action only ends the order, because its food was put down before it started.
// The first three anteater stages are for ground feeding only.
std::int32_t step_food(Unit& unit, const BuiltInOrder& record, bool shelter) {
  const FoodActions& a = food_actions();
  const std::int16_t done = unit.action.code;
  if (done == a.add1) {
    put_food(unit, record, shelter);
    play(unit, a.add2);
  } else if (done == a.add2) {
    play(unit, a.add3);
  } else if (done == a.add3 || done == a.penguin || done == a.anteater[3]) {
    return after_feeding(unit);
  } else if (!shelter && done == a.anteater[0]) {
    order_words::carry_new_of_kind(unit, KIND_FEEDING_TOOL, 1);
    play(unit, a.anteater[1]);
  } else if (!shelter && done == a.anteater[1]) {
    put_food(unit, record, false);
    play(unit, a.anteater[2]);
  } else if (!shelter && done == a.anteater[2]) {
    unit.drop_carried_items(false);
    play(unit, a.anteater[3]);
  } else {
    return 1;
  }
  return 0;
}

// --- the car ---

// The companion item's id, kept in the record's parameter (high half) and
// direction (low half).
std::int32_t companion_id(const BuiltInOrder& record) {
  // Both halves go through uint16_t so that a negative low half is not sign-extended over the high
  // half. An id of 40000 is stored as parameter 0 and direction -25536; the cast turns -25536 back
  // into 40000.
  return static_cast<std::int32_t>((static_cast<std::uint32_t>(static_cast<std::uint16_t>(record.parameter)) << 16) |
                                   static_cast<std::uint16_t>(record.direction));
}

void set_companion_id(BuiltInOrder& record, std::int32_t id) {
  // Overwrites whatever parameter and direction held, so a record used this way cannot also carry
  // an ordinary parameter. An id of 70000 becomes 1 and 4464, and 1 * 65536 + 4464 gives 70000
  // again.
  record.parameter = static_cast<std::int16_t>(static_cast<std::uint32_t>(id) >> 16);
  record.direction = static_cast<std::int16_t>(id & 0xFFFF);
}

// The side of the car the keeper is on: 1 left, 0 right, -1 an odd car
// direction (or no car).
std::int32_t car_side(Unit& unit, const Item* car) {
  // Only the car's x1, z1 corner is compared, on the axis across its direction. For direction 0
  // and z1 = 10, a keeper at tile_z 12 is on the left (1), while one at tile_z 10 is on the right
  // (0), as a tie counts as right.
  if (!car) return -1;
  switch (car->direction) {
    case 0: return car->z1 < unit.tile_z ? 1 : 0;
    case 2: return unit.tile_x < car->x1 ? 1 : 0;
    case 4: return unit.tile_z < car->z1 ? 1 : 0;
    case 6: return car->x1 < unit.tile_x ? 1 : 0;
    default: return -1;
  }
}

// Each side has its own pair of actions for getting on and off. The side is chosen once by the
// begin function; after that the finished action's code tells the step which side to continue on.
struct CarActions {
  std::int16_t on_l1 = action("GET_ON_CAR_L1"), on_l2 = action("GET_ON_CAR_L2");
  std::int16_t on_r1 = action("GET_ON_CAR_R1"), on_r2 = action("GET_ON_CAR_R2");
  std::int16_t off_l1 = action("GET_OFF_CAR_L1"), off_l2 = action("GET_OFF_CAR_L2");
  std::int16_t off_r1 = action("GET_OFF_CAR_R1"), off_r2 = action("GET_OFF_CAR_R2");
};

const CarActions& car_actions() {
  static const CarActions a;
  return a;
}

// The keeper takes the car's footprint and place. Its old footprint's marks
// go first, with the old size, so no other unit's marks are cleared.
void take_car_place(Unit& unit, const Item& car) {
  unit.unmark_occupancy();
  // The size comes from the x extent alone, both ends included: x1 = 4 and x2 = 6 give 3. It must
  // be set after the old marks are cleared and before set_position.
  unit.size = static_cast<std::int16_t>(car.x2 - car.x1 + 1);
  unit.set_position(car.x1, car.z1);
  unit.facing = order_words::compass(car.direction);
}

// The car changes from an item in the zoo to one the keeper carries. Its place and direction are
// copied before it is removed from the zoo, since they are read from the item itself. With no live
// car the keeper still gets the carried one, but stays where he is.
void get_into_car(Unit& unit, Item* car) {
  order_words::carry_new_of_kind(unit, KIND_CAR, 8);
  if (car) take_car_place(unit, *car);
  unit.remove_from_scene(false);
  unit.flags |= Unit::FLAG_SHOW_AT_ONCE;
  // The loop stops at MAX_CARRIED as well as at carried_count, so it cannot run past that limit.
  // Slots whose item is no longer live are skipped.
  for (int i = 0; i < unit.carried_count && i < Unit::MAX_CARRIED; ++i)
    if (Item* item = live_item(unit.carried[i].item_id)) item->flags |= ITEM_NOT_PLACED_BY_PLAYER;
  if (car) remove_from_zoo(unit, *car, false, false);
  if (UnitZooKeeper* keeper = unit.as_zoo_keeper()) keeper->car_item = 0;
}

// Puts an item of the companion kind on the car's own tile, facing the same way. Its id is kept
// twice, in the keeper and in the order record, and remove_companion finds it again through the
// record. Without a type, zoo, car or new item, neither id is written.
void place_companion(Unit& unit, BuiltInOrder& record, const Item* car) {
  const ItemType* type = item_res.random_of_kind(KIND_CAR_COMPANION);
  Zoo* map = unit.zoo();
  if (!type || !map || !car) return;
  Item* companion = map->add_item(type->id, car->direction, car->x1, car->z1, false, false);
  if (!companion) return;
  companion->flags |= ITEM_NOT_PLACED_BY_PLAYER;
  if (UnitZooKeeper* keeper = unit.as_zoo_keeper()) keeper->second_car_item = companion->item_id;
  set_companion_id(record, companion->item_id);
}

void remove_companion(Unit& unit, const BuiltInOrder& record) {
  // The companion may already be gone, so only a live one is removed. The keeper's second_car_item
  // is cleared either way.
  if (Item* companion = live_item(companion_id(record))) remove_from_zoo(unit, *companion, false, false);
  if (UnitZooKeeper* keeper = unit.as_zoo_keeper()) keeper->second_car_item = 0;
}

// --- tranquilizing ---

struct ShootActions {
  // On foot the shot is a chain of three actions with the dart after the second; on the car a
  // single action covers it all.
  std::int16_t shoot1 = action("SHOOT_ANIMAL1"), shoot2 = action("SHOOT_ANIMAL2"), shoot3 = action("SHOOT_ANIMAL3");
  std::int16_t on_car = action("SHOOT_ANIMAL_ON_CAR");
};

const ShootActions& shoot_actions() {
  static const ShootActions a;
  return a;
}

// From the keeper's footprint centre to the animal's, in tiles.
struct Aim {
  float dx = 0.0f, dz = 0.0f;
  ByteAngle direction;
};

Aim aim_at(const Unit& keeper, const Unit& animal) {
  Aim a;
  // Half the size is added to each tile position to reach the centre. A keeper at x 10 with size 1
  // and an animal at x 14 with size 3 give 14 + 1.5 - 10 - 0.5 = 5 tiles.
  a.dx = animal.tile_x + animal.size * 0.5f - keeper.tile_x - keeper.size * 0.5f;
  a.dz = animal.tile_z + animal.size * 0.5f - keeper.tile_z - keeper.size * 0.5f;
  a.direction.set_from_vector(a.dx, a.dz);
  return a;
}

bool off_aim(const Unit& keeper, const Aim& aim) {
  // Facing is measured in 256ths of a turn, and both sides are multiplied out to avoid a rounding
  // division. The limit is 30 * 256 = 7680: 21 steps give 7560 and pass, 22 give 7920 and are off.
  return keeper.facing.distance_to(aim.direction) * 360 > AIM_DEGREES * 256;
}

std::int32_t being_tranquilized_task() {
  static const std::int32_t code = task_code_by_name("UNIT_TASK_ANIMAL_BEING_TRANQUILIZED");
  return code;
}

// A dart counts when the animal is of the keeper's zoo, not yet being
// tranquilized, out of every exhibit, in range and in the aim.
bool shot_counts(Unit& keeper, Unit* animal) {
  // The null test must come first, as the rest reads the animal. An animal already under the task
  // is refused, so it cannot be put through it twice.
  if (!animal || animal->zoo_index != keeper.zoo_index || animal->task.code == being_tranquilized_task()) return false;
  const Zoo* map = animal->zoo();
  // in_map has to be checked before the cell is fetched, as the tile is used to look it up.
  if (!map || !map->in_map(animal->tile_x, animal->tile_z) || map->cell(animal->tile_x, animal->tile_z)->area_id() != 0)
    return false;
  const Aim aim = aim_at(keeper, *animal);
  UnitZooKeeper* zoo_keeper = keeper.as_zoo_keeper();
  // A shooter who is not a keeper has range 0, which passes only when both centres coincide.
  // Distances are compared squared, so no square root is needed: range 5 reaches dx = 3, dz = 4,
  // since 25 >= 25.
  const float range = zoo_keeper ? zoo_keeper->dart_range() : 0.0f;
  return range * range >= aim.dx * aim.dx + aim.dz * aim.dz && !off_aim(keeper, aim);
}

void tranquilize(Unit& keeper, Unit& animal) {
  // What the animal was doing is cancelled before asking whether the task can start, so the answer
  // is given for the animal without its old orders.
  animal.cancel_all(0);
  const std::int32_t task = being_tranquilized_task();
  if (animal.can_start_task(task)) {
    bool placed = (animal.flags & Unit::FLAG_OCCUPANCY_MARKED) != 0;
    // The task starts only on an animal that holds its tile. One without occupancy marks is first
    // set on its current tile if it can move there; otherwise the task is left out.
    if (!placed && animal.can_move_to_tile(animal.tile_x, animal.tile_z)) {
      animal.set_tile(animal.tile_x, animal.tile_z);
      placed = true;
    }
    if (placed) animal.start_task(task, 0);
  }
  UnitZooKeeper* zoo_keeper = keeper.as_zoo_keeper();
  // A keeper who is the player's character gains no skill from this; only the others do.
  if (zoo_keeper && !keeper.as_player_character()) raise_skill(zoo_keeper->subdue, unit_constants.worker.wsupazsd);
}

// SHOOT_ANIMAL2 or SHOOT_ANIMAL_ON_CAR has played: the dart.
std::int32_t shoot(Unit& unit, const BuiltInOrder& record) {
  const ShootActions& a = shoot_actions();
  const std::int16_t done = unit.action.code;
  Unit* animal = live_unit(record.parameter);
  UnitZooKeeper* keeper = unit.as_zoo_keeper();
  // A shot that counts adds to dart_count before the hit is decided, so misses are counted too. A
  // miss plays the same action again, which leads back here for another dart until one hits or the
  // shot no longer counts. A shot that does not count uses no dart and moves on to the end of the
  // chain.
  if (shot_counts(unit, animal)) {
    if (keeper) ++keeper->dart_count;
    if (keeper && !keeper->dart_hits()) {
      play(unit, done);
      return 0;
    }
    tranquilize(unit, *animal);
  }
  if (done == a.on_car) return finish(unit);
  play(unit, a.shoot3);
  return 0;
}

// --- repairing ---

struct RepairChains {
  // Index 0 holds step 1, so REPAIR_FENCE1 is fence[0] and REPAIR_FENCE7 is fence[6]. Code that
  // uses the 1-based step as an index therefore gets the next action.
  std::array<std::int16_t, 7> fence{}, item{};
  RepairChains() {
    char name[32];
    for (int i = 0; i < 7; ++i) {
      std::snprintf(name, sizeof name, "REPAIR_FENCE%d", i + 1);
      fence[static_cast<std::size_t>(i)] = action(name);
      std::snprintf(name, sizeof name, "REPAIR_ITEM%d", i + 1);
      item[static_cast<std::size_t>(i)] = action(name);
    }
  }
};

const RepairChains& repair_chains() {
  static const RepairChains c;
  return c;
}

// The 1-based step of the action in the chain; 0 when not in it.
int chain_step(const std::array<std::int16_t, 7>& chain, std::int16_t code) {
  for (std::size_t i = 0; i < chain.size(); ++i)
    if (chain[i] == code) return static_cast<int>(i) + 1;
  return 0;
}

// Applies what follows a finished step, the same for both chains. The worker's usual tool is put
// down after step 1 and taken again after step 6; the repair tool is carried from step 2 to step
// 5. Steps 3 and 4 change nothing.
void repair_effect(Unit& unit, const BuiltInOrder& record, int step) {
  UnitMaintenance* worker = unit.as_maintenance();
  switch (step) {
    case 1:
      if (worker) {
        unit.drop_carried_items_of_type(worker->tool_type, false);
        // Only a fence under repair gets the sign beside it.
        const Item* item = live_item(record.target_id);
        if (item && item->type_codes().item_class == CLASS_FENCE) worker->place_sign();
      }
      break;
    case 2:
      // A repair_tool_type of 0 or less means there is nothing to carry, and the chain goes on
      // empty-handed.
      if (worker && worker->repair_tool_type > 0)
        unit.carry_new_item(worker->repair_tool_type, 2, false, Vector{}, Vector{});
      break;
    case 5:
      if (worker) unit.drop_carried_items_of_type(worker->repair_tool_type, false);
      // The item may have vanished during the earlier steps. The damage is then left alone and no
      // skill is gained, but the chain still plays to its end.
      if (Item* item = live_item(record.target_id)) {
        item->set_damage(0.0f);
        if (worker) raise_skill(worker->technical, unit_constants.worker.wsupamtc);
      }
      break;
    case 6:
      if (worker) worker->take_tool(false);
      break;
    default: break;
  }
}

// --- cleaning ---

struct SweepActions {
  std::int16_t sweep1 = action("SWEEP_WITH_BROOM1"), sweep2 = action("SWEEP_WITH_BROOM2");
  std::int16_t sweep3 = action("SWEEP_WITH_BROOM3");
  std::int16_t pick1 = action("PICK_UP_RUBBISH1"), pick2 = action("PICK_UP_RUBBISH2");
};

const SweepActions& sweep_actions() {
  static const SweepActions a;
  return a;
}

// The item of the order when it lies in the unit's zoo and is of the kind.
Item* item_to_clear(Unit& unit, const BuiltInOrder& record, std::int16_t kind) {
  // Checking the zoo and kind again keeps the order from removing something else that target_id
  // may name by now. Callers get null and do nothing in that case.
  Item* item = live_item(record.target_id);
  return item && item->zoo_id == unit.zoo_index && item->type_codes().kind == kind ? item : nullptr;
}

void clear_droppings(Unit& unit, const BuiltInOrder& record) {
  Item* item = item_to_clear(unit, record, KIND_DROPPINGS);
  if (!item) return;
  remove_from_zoo(unit, *item, true, true);
  UnitZooKeeper* keeper = unit.as_zoo_keeper();
  // Reached only when droppings were really removed, so an order whose target has gone earns
  // nothing. The player's character is left out here too.
  if (keeper && !unit.as_player_character()) raise_skill(keeper->care, unit_constants.worker.wsupazac);
}

void raise_cleaning(Unit& unit) {
  if (UnitGroundsKeeper* cleaner = unit.as_grounds_keeper())
    raise_skill(cleaner->cleaning, unit_constants.worker.wsupagcl);
}

void clear_rubbish(Unit& unit, const BuiltInOrder& record) {
  Item* item = item_to_clear(unit, record, KIND_RUBBISH);
  if (!item) return;
  remove_from_zoo(unit, *item, true, true);
  raise_cleaning(unit);
}

void clean_road(Unit& unit, const BuiltInOrder& record) {
  Zoo* map = unit.zoo();
  // For this order, direction holds the road piece's index, not a facing. Indexes of 0 or less and
  // free slots are turned down before get is called.
  if (!map || record.direction <= 0 || map->road_piece_array.is_free(record.direction)) return;
  map->road_piece_array.get(record.direction)->set_dirty(false);
  raise_cleaning(unit);
}

// SWEEP_WITH_BROOM1, 2 (the effect) and 3.
std::int32_t step_sweep(Unit& unit, void (*effect)(Unit&, const BuiltInOrder&)) {
  // The three broom orders share this chain and differ only in the effect passed in. The effect
  // runs once, between the second and third actions, and may do nothing if its target is gone; the
  // sweeping still ends normally.
  const SweepActions& a = sweep_actions();
  const BuiltInOrder* head = unit.head_built_in_order();
  const std::int16_t done = unit.action.code;
  if (!head) return 1;
  if (done == a.sweep1) {
    play(unit, a.sweep2);
  } else if (done == a.sweep2) {
    effect(unit, *head);
    play(unit, a.sweep3);
  } else if (done == a.sweep3) {
    return finish(unit);
  } else {
    return 1;
  }
  return 0;
}

}  // namespace

// --- feeding ---

void begin_add_food_order(Unit& unit, BuiltInOrder& record) {
  const FoodActions& a = food_actions();
  const std::int16_t kind = kind_of_type(record.parameter);
  // Penguin food is put down at once because its chain is a single action, after which step_food
  // only finishes. The other foods wait for a later stage of their chain.
  if (kind == KIND_PENGUIN_FOOD) {
    put_food(unit, record, false);
    play(unit, a.penguin);
  } else {
    play(unit, kind == KIND_ANTEATER_FOOD ? a.anteater[0] : a.add1);
  }
}

std::int32_t step_add_food_order(Unit& unit) {
  const BuiltInOrder* head = unit.head_built_in_order();
  return head ? step_food(unit, *head, false) : 1;
}

std::int32_t step_add_food_to_shelter_order(Unit& unit) {
  BuiltInOrder* head = unit.head_built_in_order();
  if (!head) return 1;
  // Walking comes first, and arrive reports on it. ARRIVED starts the feeding chain, while OTHER
  // means the finished action was not part of the walk and is left to step_food below.
  switch (order_words::arrive(unit)) {
    case Arrival::GOING_ON: return 0;
    case Arrival::ENDED: return 1;
    case Arrival::ARRIVED: {
      const UnitZooKeeper* keeper = unit.as_zoo_keeper();
      // The animation is chosen by the first entry of the keeper's food list, not by the record's
      // parameter. Anteater food has no chain of its own here and uses ADD_FOOD1.
      if (keeper && kind_of_type(keeper->food_list[0]) == KIND_PENGUIN_FOOD) {
        put_food(unit, *head, true);
        play(unit, food_actions().penguin);
      } else {
        play(unit, food_actions().add1);
      }
      return 0;
    }
    case Arrival::OTHER: break;
  }
  return step_food(unit, *head, true);
}

// --- the gun ---

void begin_carry_gun_order(Unit& unit, BuiltInOrder&) { play(unit, action("PICK_UP_GUN1")); }

std::int32_t step_carry_gun_order(Unit& unit) {
  static const std::int16_t up1 = action("PICK_UP_GUN1"), up2 = action("PICK_UP_GUN2");
  if (unit.action.code == up1) {
    // The gun appears in hand between the two actions, so the second one already shows it carried.
    order_words::carry_new_of_kind(unit, KIND_GUN, 2);
    play(unit, up2);
    return 0;
  }
  return unit.action.code == up2 ? finish(unit) : 1;
}

void begin_uncarry_gun_order(Unit& unit, BuiltInOrder&) { play(unit, action("PICK_DOWN_GUN1")); }

std::int32_t step_uncarry_gun_order(Unit& unit) {
  static const std::int16_t down1 = action("PICK_DOWN_GUN1"), down2 = action("PICK_DOWN_GUN2");
  if (unit.action.code == down1) {
    // Drops everything carried, not just the gun.
    unit.drop_carried_items(false);
    play(unit, down2);
    return 0;
  }
  return unit.action.code == down2 ? finish(unit) : 1;
}

// --- the car ---

void begin_carry_car_order(Unit& unit, BuiltInOrder& record) {
  const CarActions& a = car_actions();
  const std::int32_t side = car_side(unit, live_item(record.target_id));
  // With no live car or an odd direction, side is -1 and no action is started; the unit keeps the
  // one it had.
  if (side >= 0) play(unit, side == 1 ? a.on_l1 : a.on_r1);
}

std::int32_t step_carry_car_order(Unit& unit) {
  const CarActions& a = car_actions();
  const BuiltInOrder* head = unit.head_built_in_order();
  const std::int16_t done = unit.action.code;
  if (!head) return 1;
  if (done == a.on_l1 || done == a.on_r1) {
    // The companion is looked up through the record's parameter and direction, so the order must
    // arrive with its id packed there. It leaves the zoo before the keeper takes the car gun.
    remove_companion(unit, *head);
    order_words::carry_new_of_kind(unit, KIND_CAR_GUN, 2);
    play(unit, done == a.on_l1 ? a.on_l2 : a.on_r2);
    return 0;
  }
  if (done == a.on_l2 || done == a.on_r2) {
    // The car is looked up afresh because an action has played since the first stage. get_into_car
    // accepts null.
    get_into_car(unit, live_item(head->target_id));
    return finish(unit);
  }
  return 1;
}

void begin_uncarry_car_order(Unit& unit, BuiltInOrder& record) {
  const CarActions& a = car_actions();
  const std::int32_t side = car_side(unit, live_item(record.target_id));
  if (side >= 0) play(unit, side == 1 ? a.off_l1 : a.off_r1);
}

std::int32_t step_uncarry_car_order(Unit& unit) {
  const CarActions& a = car_actions();
  BuiltInOrder* head = unit.head_built_in_order();
  const std::int16_t done = unit.action.code;
  if (!head) return 1;
  if (done == a.off_l1 || done == a.off_r1) {
    unit.drop_carried_items(false);
    // This writes the companion's id into the head record, which is why head is not const here.
    // The second stage reads it back, so parameter and direction must stay untouched in between.
    place_companion(unit, *head, live_item(head->target_id));
    play(unit, done == a.off_l1 ? a.off_l2 : a.off_r2);
    return 0;
  }
  if (done == a.off_l2 || done == a.off_r2) {
    // Getting off ends with both the car and the companion out of the zoo, and with the keeper's
    // references to them cleared even if the items had already gone.
    if (Item* car = live_item(head->target_id)) remove_from_zoo(unit, *car, false, false);
    if (UnitZooKeeper* keeper = unit.as_zoo_keeper()) keeper->car_item = 0;
    remove_companion(unit, *head);
    return finish(unit);
  }
  return 1;
}

// --- tranquilizing ---

void begin_tranquilize_order(Unit& unit, BuiltInOrder& record) {
  // The record's parameter is the animal's unit id. If the animal is no longer live, no turn is
  // started.
  if (Unit* animal = live_unit(record.parameter)) unit.turn_to(aim_at(unit, *animal).direction);
}

std::int32_t step_tranquilize_order(Unit& unit) {
  const ShootActions& a = shoot_actions();
  const BuiltInOrder* head = unit.head_built_in_order();
  const std::int16_t done = unit.action.code;
  if (!head) return 1;
  if (order_words::turn_completed(unit)) {
    Unit* animal = live_unit(head->parameter);
    if (animal) {
      const Aim aim = aim_at(unit, *animal);
      // The animal may have moved during the turn, so the aim is worked out again and the turn
      // repeated until it is within the limit. If the animal is gone the shooting still plays, and
      // shot_counts then refuses the dart.
      if (off_aim(unit, aim)) {
        unit.turn_to(aim.direction);
        return 0;
      }
    }
    const UnitHuman* person = unit.as_human();
    play(unit, person && person->carried_item_index(KIND_CAR) != 0 ? a.on_car : a.shoot1);
    return 0;
  }
  if (done == a.shoot1) {
    play(unit, a.shoot2);
    return 0;
  }
  if (done == a.shoot2 || done == a.on_car) return shoot(unit, *head);
  if (done == a.shoot3) return finish(unit);
  return 1;
}

// --- repairing ---

void begin_repair_order(Unit& unit, BuiltInOrder& record) {
  const RepairChains& c = repair_chains();
  const Item* item = live_item(record.target_id);
  // An item that is no longer live falls back to the ordinary item chain, so an action is started
  // in either case.
  play(unit, item && item->type_codes().item_class == CLASS_FENCE ? c.fence[0] : c.item[0]);
}

std::int32_t step_repair_order(Unit& unit) {
  const RepairChains& c = repair_chains();
  const BuiltInOrder* head = unit.head_built_in_order();
  if (!head) return 1;
  const std::int16_t done = unit.action.code;
  const int fence_step = chain_step(c.fence, done);
  const int step = fence_step != 0 ? fence_step : chain_step(c.item, done);
  if (step == 0) return 1;
  // Must come before the lookup below: step 7 has no following action, and index 7 would be past
  // the end of the array.
  if (step == 7) return finish(unit);
  repair_effect(unit, *head, step);
  // The step is 1-based and the array 0-based, so after REPAIR_FENCE3 the step is 3 and fence[3]
  // is REPAIR_FENCE4. The finished action decides the chain, so it stays the same even if the
  // target disappears midway.
  play(unit, (fence_step != 0 ? c.fence : c.item)[static_cast<std::size_t>(step)]);
  return 0;
}

// --- cleaning ---

void begin_sweep_order(Unit& unit, BuiltInOrder&) { play(unit, sweep_actions().sweep1); }

std::int32_t step_pick_up_c_order(Unit& unit) { return step_sweep(unit, clear_droppings); }

std::int32_t step_wash_rubbish_order(Unit& unit) { return step_sweep(unit, clear_rubbish); }

std::int32_t step_wash_road_order(Unit& unit) { return step_sweep(unit, clean_road); }

void begin_pick_up_rubbish_order(Unit& unit, BuiltInOrder&) { play(unit, sweep_actions().pick1); }

std::int32_t step_pick_up_rubbish_order(Unit& unit) {
  const SweepActions& a = sweep_actions();
  const BuiltInOrder* head = unit.head_built_in_order();
  if (!head) return 1;
  if (unit.action.code == a.pick1) {
    // Uses the same removal and skill gain as sweeping rubbish with the broom, but in a two-action
    // chain: the rubbish goes after the first action and the order ends after the second.
    clear_rubbish(unit, *head);
    play(unit, a.pick2);
    return 0;
  }
  return unit.action.code == a.pick2 ? finish(unit) : 1;
}
