// "UNIT_TASK_ZKEEPER_CAPTURE_ANIMAL": the keeper recaptures the nearest
// animal standing outside every enclosure. It walks out of an enclosure
// first, takes a car (a skilled keeper) or the gun, closes in until the
// animal is within its dart range, shoots, and puts the car or gun away.
// The task ends with 0 even after a hit, so the main task goes on.
#include <algorithm>
#include <memory>

#include "engine/core/util.h"
#include "game/animals/tasks/animal_life_task.h"
#include "game/animals/unit_animal.h"
#include "game/data/human_res.h"
#include "game/objects/item.h"
#include "game/objects/item_array.h"
#include "game/objects/item_res.h"
#include "game/people/human_tasks.h"
#include "game/people/manager_task_parts.h"
#include "game/people/zoo_keeper_task_parts.h"
#include "game/units/tile_search.h"
#include "game/units/unit_array.h"
#include "game/units/unit_constants.h"
#include "game/units/unit_tasks.h"
#include "game/zoo/zoo.h"

namespace {

using namespace keeper_tasks;

// Runs the capture as a loop of steps: update() acts on the current step, and step_done() picks
// the next from the result and from whether the keeper carries anything. Choosing and pursuing
// alternate until no target is left; then the keeper squares up, puts its load away and squares up
// again before finishing. The target is held in partner_id, which pursuit_test() also reads during
// a walk. Car and chocks are held by item id, so that end() can take them out of the zoo.
constexpr std::int16_t KIND_CAR_COMPANION = 165, KIND_PARKED_CAR = 166, KIND_CAR = 80;
constexpr std::int16_t WALK_OUT_COUNTDOWN = 5, MOVE_GIVE_UP_NEAR = 7;

// The animal the capture is after: alive, an animal of the keeper's zoo,
// not yet tranquilized and still outside every enclosure.
UnitAnimal* live_target(UnitZooKeeper& keeper) {
  // The id can outlast the animal it names, so a freed slot counts as no target; the later checks
  // turn away a unit that is no animal of this zoo.
  Unit* unit = keeper.partner_id > 0 && !unit_array.is_free(keeper.partner_id) ? unit_array.get(keeper.partner_id) : nullptr;
  UnitAnimal* animal = unit ? unit->as_animal() : nullptr;
  if (!animal || animal->zoo_index != keeper.zoo_index) return nullptr;
  if (animal->task.code == UNIT_TASK_ANIMAL_BEING_TRANQUILIZED || animal->area() != 0) return nullptr;
  return animal;
}

// Area 0 is the ground outside every enclosure. A koala with a young riding on it is passed over,
// as is a busy one.
bool escaped(UnitAnimal& animal) {
  if (animal.inside_item != 0 || under_treatment(animal) || animal.area() != 0) return false;
  return !koala_busy(animal) && !(animal.as_koala() && animal.riding_baby());
}

// The escaped animal nearest to the keeper; the first found wins a tie.
UnitAnimal* choose_target(UnitZooKeeper& keeper) {
  Zoo* map = keeper.zoo();
  if (!map) return nullptr;
  UnitAnimal* best = nullptr;
  std::int32_t best_d2 = 0;
  for (std::int32_t n = map->animal_count(); n >= 1; --n) {
    UnitAnimal* animal = map->animal(n);
    if (!animal || !escaped(*animal)) continue;
    // A keeper sent by the player may pick an animal another keeper is already after; choose() or
    // walk_out() then cancels that keeper's work.
    if (keeper.player_ordered == 0 && other_keeper_on(keeper, UNIT_TASK_ZKEEPER_CAPTURE_ANIMAL, animal->id)) continue;
    const std::int32_t dx = animal->tile_x - keeper.tile_x, dz = animal->tile_z - keeper.tile_z;
    // Squared distances order the same way as real ones, so no root is needed: offsets 3 and 4
    // give 25.
    const std::int32_t d2 = dx * dx + dz * dz;
    if (!best || d2 < best_d2) best = animal, best_d2 = d2;
  }
  return best;
}

// From the keeper's footprint centre to the animal's, squared, in tiles.
float centre_distance2(const Unit& keeper, const Unit& animal) {
  // Half of each size is added because tile_x is the footprint's edge. A keeper of size 2 at 10
  // and an animal of size 1 at 14 are 14.5 - 11 = 3.5 apart.
  const float dx = animal.tile_x + animal.size * 0.5f - keeper.tile_x - keeper.size * 0.5f;
  const float dz = animal.tile_z + animal.size * 0.5f - keeper.tile_z - keeper.size * 0.5f;
  return dx * dx + dz * dz;
}

bool footprints_overlap(const Unit& keeper, const Unit& animal) {
  return keeper.overlaps(animal.tile_x, animal.tile_z, animal.tile_x2(), animal.tile_z2());
}

// The footprint on foot, read from the human type's record because keeper.size may hold the car's
// footprint at the time. A type outside the table counts as one tile.
std::int16_t person_size(UnitZooKeeper& keeper) {
  const std::int16_t type = keeper.human_type();
  if (type < 1 || type > human_res.count()) return 1;
  return std::max<std::int16_t>(1, human_res.record(type).footprint_size);
}

// The two spots beside a footprint of `size` at (x, z) for a direction,
// one on each side, for a footprint of `other` cells.
void side_spots(int x, int z, int size, int other, int direction, int spots[2][2]) {
  std::int16_t dx = 0, dz = 0;
  // Two of the eight directions make a quarter turn, and the remainder wraps it: direction 6
  // becomes 0.
  Unit::direction_offset((direction + 2) % 8, dx, dz);
  spots[0][0] = x + dx * size, spots[0][1] = z + dz * size;
  spots[1][0] = x - dx * other, spots[1][1] = z - dz * other;
}

}  // namespace

namespace keeper_tasks {

// Stop test for the walk that pursue() starts. It gives 1 when walking on has no more use: the
// task has changed, the target is gone or the animal is close enough.
std::int32_t pursuit_test(Unit& unit, std::int16_t, std::int16_t) {
  UnitZooKeeper* keeper = unit.as_zoo_keeper();
  if (!keeper || keeper->task.code != UNIT_TASK_ZKEEPER_CAPTURE_ANIMAL) return 1;
  UnitAnimal* animal = live_target(*keeper);
  if (!animal) return 1;
  // pursue() does not shoot from inside an enclosure, so being in range there is no reason to
  // stop.
  if (unit.area() != 0) return 0;
  // Stops two tiles short of full range, which leaves the animal some room to move before the
  // shot: with a range of 8 the walk ends at 6, while pursue() still shoots at 8. The sign must be
  // tested before squaring, or a range of 1 would give -1 and pass as 1.
  const float reach = keeper->dart_range() - 2.0f;
  return reach > 0.0f && reach * reach >= centre_distance2(unit, *animal) && !footprints_overlap(unit, *animal) ? 1 : 0;
}

}  // namespace keeper_tasks

namespace {

class CaptureTask : public KeeperTask {
 public:
  CaptureTask() : KeeperTask("UNIT_TASK_ZKEEPER_CAPTURE_ANIMAL") {}
  void begin(Unit& unit) override { first_step(unit, STEP_CAPTURE_START); }
  void update(Unit& unit) override {
    UnitZooKeeper& keeper = *unit.as_zoo_keeper();
    switch (unit.task.step) {
      case STEP_CAPTURE_START: unit.step_done(1); break;
      case STEP_CAPTURE_TURN:
        // square_up() returns false when there is nothing to wait for. A keeper with a load skips
        // the turn, so each later round goes straight on to choosing.
        if (unit.carried_count > 0 || !square_up(unit)) unit.step_done(1);
        break;
      case STEP_CAPTURE_CHOOSE: choose(keeper); break;
      case STEP_CAPTURE_PURSUE: pursue(keeper); break;
      case STEP_CAPTURE_WALK_AROUND: sub_task(unit, UNIT_TASK_HUMAN_WALK_AROUND, 0); break;
      case STEP_CAPTURE_PUT_AWAY: put_away(keeper); break;
      case STEP_CAPTURE_SQUARE_UP:
        if (!square_up(unit)) unit.step_done(1);
        break;
      default: break;
    }
  }
  void step_done(Unit& unit, std::int16_t result) override {
    std::int32_t& step = unit.task.step;
    const bool carrying = unit.carried_count > 0;
    switch (step) {
      case STEP_CAPTURE_START:
      case STEP_CAPTURE_TURN: ++step; break;
      case STEP_CAPTURE_CHOOSE:
        // The load tells two successes apart: after fetching car or gun the pursuit can begin,
        // while after walking out of an enclosure the round starts again to fetch one. On failure,
        // a partner_id of 0 means no target and leads to putting away; with a target still set,
        // only the attempt failed and it is made again.
        if (result != 0) step = carrying ? STEP_CAPTURE_PURSUE : STEP_CAPTURE_START;
        else step = unit.partner_id == 0 ? STEP_CAPTURE_SQUARE_UP : STEP_CAPTURE_START;
        break;
      case STEP_CAPTURE_PURSUE: step = result != 0 ? STEP_CAPTURE_START : STEP_CAPTURE_WALK_AROUND; break;
      case STEP_CAPTURE_WALK_AROUND: step = STEP_CAPTURE_START; break;
      case STEP_CAPTURE_PUT_AWAY: step = STEP_CAPTURE_SQUARE_UP; break;
      case STEP_CAPTURE_SQUARE_UP:
        // A failed turn leaves the step as it is, so the next update tries again.
        if (result == 0) break;
        // Putting away leads back here, so the task cannot finish while anything is still carried.
        if (carrying) step = STEP_CAPTURE_PUT_AWAY;
        else unit.finish_task(0);
        break;
      default: break;
    }
  }
  void end(Unit& unit) override {
    UnitZooKeeper& keeper = *unit.as_zoo_keeper();
    // The task may end while the keeper still has the car's footprint, so its own size is restored
    // whatever the step was.
    restore_person(keeper);
    // Either item may already be gone, so each id is checked before removal and cleared in both
    // cases.
    for (std::int32_t* id : {&keeper.car_item, &keeper.second_car_item}) {
      if (Item* item = manager_tasks::existing_item(*id))
        if (Zoo* map = keeper.zoo()) map->remove_item(*item, false, false, true);
      *id = 0;
    }
    keeper.partner_id = 0;
    end_job(keeper);
  }

 private:
  static void restore_person(UnitZooKeeper& keeper) {
    const std::int16_t size = person_size(keeper);
    if (keeper.size == size) return;
    // The marks come off while size still describes the old footprint; with the size changed
    // first, the wrong tiles would be cleared.
    keeper.unmark_occupancy();
    keeper.size = size;
    keeper.set_position(keeper.tile_x, keeper.tile_z);
  }

  static void choose(UnitZooKeeper& keeper) {
    UnitAnimal* target = choose_target(keeper);
    const bool carrying = keeper.carried_count > 0, inside = keeper.area() != 0;
    // A loaded keeper inside an enclosure gives up the target as well. Clearing partner_id
    // together with result 0 is what sends step_done() on to putting away.
    if (!target || (carrying && inside)) {
      keeper.partner_id = 0;
      keeper.step_done(0);
      return;
    }
    UnitZooKeeper* other = other_keeper_on(keeper, UNIT_TASK_ZKEEPER_CAPTURE_ANIMAL, target->id);
    keeper.partner_id = target->id;
    keeper.dart_count = 0;
    if (inside) {
      walk_out(keeper, *target, other);
    } else if (carrying) {
      keeper.step_done(1);
    } else {
      if (other) other->cancel_all();
      // The car needs enough subdue skill and a free spot; failing either, the keeper takes the
      // gun. If that order is refused too, the kept partner_id makes step_done() start the round
      // again.
      if (keeper.subdue < unit_constants.worker.zkcmincs || !take_car(keeper))
        if (keeper.issue_order("UNIT_ORDER_CARRY_GUN") == 0) keeper.step_done(0);
    }
  }

  // Out of the enclosure to a free tile near the animal; the watch stops
  // the walk a few steps after the keeper is out.
  static void walk_out(UnitZooKeeper& keeper, UnitAnimal& target, UnitZooKeeper* other) {
    TileSearch search;
    search.from_unit(keeper);
    search.x = target.tile_x;
    search.z = target.tile_z;
    // Area 0 limits the search to ground outside the enclosures, near the target's tile.
    search.area = 0;
    std::int16_t x = 0, z = 0;
    if (!keeper.find_free_tile(x, z, &search)) {
      keeper.step_done(0);
      return;
    }
    if (other) other->cancel_all();
    keeper.watched_cage = 0;
    keeper.watch_countdown = WALK_OUT_COUNTDOWN;
    keeper.pending_walk_stop = watch_test;
    if (keeper.issue_order("UNIT_ORDER_MOVE", x, z) == 0) {
      // No walk began, so the stop test is withdrawn; left in place it could act on a later walk.
      keeper.pending_walk_stop = nullptr;
      keeper.step_done(0);
    }
  }

  // A car of kind 166 and its chocks (kind 165) beside the keeper, on
  // whichever side has room, starting with a random one; false for none.
  static bool take_car(UnitZooKeeper& keeper) {
    Zoo* map = keeper.zoo();
    const ItemType* car_type = item_res.random_of_kind(KIND_PARKED_CAR);
    const ItemType* chocks = item_res.random_of_kind(KIND_CAR_COMPANION);
    if (!map || !car_type || !chocks) return false;
    // Integer division rounds down to a main direction, so 5 becomes 4.
    const int d = keeper.direction() / 2 * 2;
    // The longer side serves for both axes, so the space tested is enough however the car is
    // turned: 2 by 3 tiles are tested as 3 by 3.
    const int extent = std::max<int>(car_type->width, car_type->depth);
    int spots[2][2];
    side_spots(keeper.tile_x, keeper.tile_z, keeper.size, extent, d, spots);
    const int first = util.random_range(0, 1);
    // With first at 1 the order is spot 1, then spot 0, so both sides are tried once.
    for (int i = 0; i < 2; ++i) {
      const int x = spots[(first + i) % 2][0], z = spots[(first + i) % 2][1];
      if (!keeper.fits_in_area(static_cast<std::int16_t>(x), static_cast<std::int16_t>(z),
                               static_cast<std::int16_t>(x + extent - 1), static_cast<std::int16_t>(z + extent - 1), false))
        continue;
      if (!map->can_place_in_area(car_type->id, d, x, z, false, nullptr)) continue;
      Item* car = map->add_item(car_type->id, d, x, z, false, false);
      if (!car) continue;
      car->flags |= ITEM_NOT_PLACED_BY_PLAYER;
      Item* second = map->add_item(chocks->id, d, x, z, false, false);
      if (second) second->flags |= ITEM_NOT_PLACED_BY_PLAYER;
      // The ids are stored before the order is issued, because end() finds the items through them.
      // The car can do without chocks, whose id is then 0.
      keeper.car_item = car->item_id;
      keeper.second_car_item = second ? second->item_id : 0;
      // The id is cut into two 16-bit halves: 70000 becomes 1 and 4464. A low half of 40000 is
      // stored as -25536, so whoever joins them must mask it with 0xFFFF.
      const std::int32_t companion = keeper.second_car_item;
      // The order keeps the chocks' id in its parameter (high half) and direction (low half).
      if (keeper.issue_order("UNIT_ORDER_CARRY_CAR", 0, 0, car->item_id, static_cast<std::int16_t>(companion >> 16),
                             static_cast<std::int16_t>(companion & 0xFFFF)) != 0)
        return true;
      return false;
    }
    return false;
  }

  static void pursue(UnitZooKeeper& keeper) {
    UnitAnimal* target = live_target(keeper);
    if (!target) {
      keeper.step_done(0);
      return;
    }
    const float range = keeper.dart_range();
    const bool inside = keeper.area() != 0;
    // The shot needs range, open ground and footprints that do not overlap; otherwise the keeper
    // looks for a better tile.
    if (range * range >= centre_distance2(keeper, *target) && !footprints_overlap(keeper, *target) && !inside) {
      if (keeper.issue_order("UNIT_ORDER_TRANQUILIZE_ANIMAL", 0, 0, 0, target->id) == 0) keeper.step_done(0);
      return;
    }
    TileSearch search;
    search.from_unit(keeper);
    search.x = target->tile_x;
    search.z = target->tile_z;
    search.area = 0;
    // Half the dart range, but at least 3, with the fraction cut off: a range of 10 gives 5, 9
    // gives 4 and 4 gives 3.
    search.radius = static_cast<std::int16_t>(std::max(3.0f, range / 2.0f));
    std::int16_t x = 0, z = 0;
    if (!keeper.find_free_tile(x, z, &search)) {
      keeper.step_done(0);
      return;
    }
    keeper.pending_walk_stop = pursuit_test;
    if (keeper.issue_order("UNIT_ORDER_MOVE", x, z, 0, 0, -1, MOVE_GIVE_UP_NEAR) == 0) {
      keeper.pending_walk_stop = nullptr;
      keeper.step_done(0);
    }
  }

  static void put_away(UnitZooKeeper& keeper) {
    if (keeper.carried_item_index(KIND_CAR) == 0) {
      if (keeper.issue_order("UNIT_ORDER_UNCARRY_GUN") == 0) keeper.step_done(0);
      return;
    }
    // Without room to get out, the keeper drives to another tile, or idles briefly if it cannot.
    // Both lead through squaring up back to this step while the car is still carried.
    if (park_car(keeper)) return;
    TileSearch search;
    search.from_unit(keeper);
    std::int16_t x = 0, z = 0;
    if (keeper.find_free_tile(x, z, &search) && keeper.issue_order("UNIT_ORDER_MOVE", x, z) != 0) return;
    sub_task(keeper, UNIT_TASK_IDLE, util.random_range(3, 7));
  }

  // The keeper gets out beside the car, which is parked where it stood;
  // false, the car's footprint back, when neither side has room.
  static bool park_car(UnitZooKeeper& keeper) {
    Zoo* map = keeper.zoo();
    const ItemType* parked = item_res.random_of_kind(KIND_PARKED_CAR);
    if (!map || !parked) return false;
    // Place and size are saved first, since the parked car takes over this spot and a failed
    // attempt must put them back.
    const std::int16_t car_x = keeper.tile_x, car_z = keeper.tile_z, car_size = keeper.size;
    const int d = keeper.direction() / 2 * 2;
    // The car's own marks are lifted before the room test, so that they do not count against the
    // keeper.
    keeper.unmark_occupancy();
    keeper.size = person_size(keeper);
    int spots[2][2];
    side_spots(car_x, car_z, car_size, keeper.size, d, spots);
    const int first = util.random_range(0, 1);
    for (int i = 0; i < 2; ++i) {
      const auto x = static_cast<std::int16_t>(spots[(first + i) % 2][0]);
      const auto z = static_cast<std::int16_t>(spots[(first + i) % 2][1]);
      if (!map->in_map(x, z) || !keeper.fits_in_area(x, z, x + keeper.size - 1, z + keeper.size - 1, false)) continue;
      keeper.set_position(x, z);
      keeper.set_direction(static_cast<std::uint8_t>(d));
      // The carried car is dropped before the parked one is added, so the next put_away() finds no
      // car and turns to the gun.
      keeper.drop_carried_items_of_kind(KIND_CAR, false);
      Item* car = map->add_item(parked->id, d, car_x, car_z, false, false);
      if (!car) return true;  // the step runs again and puts the gun away
      car->flags |= ITEM_NOT_PLACED_BY_PLAYER;  // parked by the keeper
      keeper.car_item = car->item_id;
      if (keeper.issue_order("UNIT_ORDER_UNCARRY_CAR", 0, 0, car->item_id) == 0) keeper.step_done(0);
      return true;
    }
    // Undoes the shrinking above: the car's size first, then the position, so that the keeper is
    // placed with the full footprint.
    keeper.size = car_size;
    keeper.set_position(car_x, car_z);
    return false;
  }
};

}  // namespace

void register_zoo_keeper_capture_task() {
  task_types.replace(UNIT_TASK_ZKEEPER_CAPTURE_ANIMAL, std::make_unique<CaptureTask>());
}
