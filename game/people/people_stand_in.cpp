// STAND-IN people behaviour (people_stand_in.h): the outing walk and the
// choice of an idle spell after it, over the units' orders, routes and fence-door passages.
#include "game/people/people_stand_in.h"

#include <memory>

#include "engine/core/util.h"
#include "game/objects/item_fence_door.h"
#include "game/people/unit_human.h"
#include "game/units/order_record.h"
#include "game/units/task_type.h"
#include "game/units/unit_tasks.h"
#include "game/units/unit_hooks.h"
#include "game/zoo/cage.h"
#include "game/zoo/road_piece_array.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_cell.h"

namespace {

constexpr std::int32_t STEP_WALK = 1;
constexpr int TILE_TRIES = 8;

std::int32_t pack_tile(std::int16_t x, std::int16_t z) {
  return static_cast<std::int32_t>((static_cast<std::uint32_t>(static_cast<std::uint16_t>(x)) << 16) |
                                   static_cast<std::uint16_t>(z));
}
std::int16_t packed_x(std::int32_t a) { return static_cast<std::int16_t>(static_cast<std::uint32_t>(a) >> 16); }
std::int16_t packed_z(std::int32_t a) { return static_cast<std::int16_t>(a & 0xFFFF); }

// A random road block on the person's side of the walls, then a random tile
// of it where the whole footprint fits and nobody stands; visitors outside
// stay outside.
bool road_target(UnitHuman& person, Zoo& zoo, std::int16_t& x, std::int16_t& z) {
  const std::int32_t slots = zoo.road_piece_array.size();
  if (slots <= 0 || !zoo.in_map(person.tile_x, person.tile_z)) return false;
  const bool outside = zoo.cell(person.tile_x, person.tile_z)->has(CELL_OUTSIDE);
  const int room = RoadPiece::SIZE - person.size;
  if (room < 0) return false;
  for (int i = 0; i < TILE_TRIES; ++i) {
    const RoadPiece* piece = zoo.road_piece_array.get(1 + util.random(static_cast<std::uint32_t>(slots)));
    if (!piece || piece->zoo_id != zoo.id) continue;
    const auto tx = static_cast<std::int16_t>(piece->x + util.random(static_cast<std::uint32_t>(room + 1)));
    const auto tz = static_cast<std::int16_t>(piece->y + util.random(static_cast<std::uint32_t>(room + 1)));
    if (!zoo.in_map(tx, tz) || zoo.cell(tx, tz)->has(CELL_OUTSIDE) != outside) continue;
    // A tile someone stands on would keep the walker waiting beside it.
    if (!person.fits_in_area(tx, tz, static_cast<std::int16_t>(tx + person.size - 1),
                             static_cast<std::int16_t>(tz + person.size - 1), false))
      continue;
    x = tx;
    z = tz;
    return true;
  }
  return false;
}

// A random door of the zoo, then a random cell of the exhibit on one of its
// sides where the person fits and nobody stands.
bool exhibit_target(UnitHuman& person, Zoo& zoo, std::int16_t& x, std::int16_t& z) {
  const std::int32_t doors = zoo.fence_door_count();
  if (doors <= 0) return false;
  for (int i = 0; i < TILE_TRIES; ++i) {
    const ItemFenceDoor* door = zoo.fence_door(1 + util.random(static_cast<std::uint32_t>(doors)));
    if (!door) continue;
    const std::int16_t area = door->side_areas[0] > 0 ? door->side_areas[0] : door->side_areas[1];
    const Cage* cage = area > 0 ? zoo.cage_array.get(area) : nullptr;
    if (!cage) continue;
    const auto tx = static_cast<std::int16_t>(util.random_range(cage->x1, cage->x2));
    const auto tz = static_cast<std::int16_t>(util.random_range(cage->y1, cage->y2));
    if (!zoo.in_map(tx, tz)) continue;
    const ZooCell& cell = *zoo.cell(tx, tz);
    if (cell.area_id() != area || !person.fits_in_area(tx, tz, static_cast<std::int16_t>(tx + person.size - 1),
                                                        static_cast<std::int16_t>(tz + person.size - 1), false))
      continue;
    x = tx;
    z = tz;
    return true;
  }
  return false;
}

// "UNIT_TASK_HUMAN_WALK_AROUND", stand-in: one move order to the tile in
// the argument; the order's end ends the task.
class StandInWalkTask : public TaskType {
 public:
  StandInWalkTask() : TaskType("UNIT_TASK_HUMAN_WALK_AROUND", 0) {}
  void begin(Unit& unit) override {
    unit.task.step = STEP_WALK;
    const std::int32_t a = unit.task.argument;
    if (unit.issue_order("UNIT_ORDER_MOVE", packed_x(a), packed_z(a)) == 0) unit.finish_task(0);
  }
  // Runs only without an order: the walk ended without a report.
  void update(Unit& unit) override { unit.finish_task(0); }
  void step_done(Unit& unit, std::int16_t result) override { unit.finish_task(static_cast<std::int8_t>(result)); }
  void end(Unit&) override {}
  bool applies_to(Unit& unit) override { return unit.as_human() != nullptr; }
};

}  // namespace

bool stand_in_walk_target(UnitHuman& person, std::int16_t& x, std::int16_t& z) {
  Zoo* zoo = person.zoo();
  if (!zoo) return false;
  return person.as_zoo_keeper() ? exhibit_target(person, *zoo, x, z) : road_target(person, *zoo, x, z);
}

void stand_in_choose_task(UnitHuman& person) {
  if (person.task.code != 0 || person.suspended_count > 0 || !person.has_no_orders()) return;
  if (person.last_task.code == STAND_IN_WALK_TASK) {
    person.start_task(UNIT_TASK_IDLE, util.random_range(STAND_IN_IDLE_MIN_MINUTES, STAND_IN_IDLE_MAX_MINUTES));
    return;
  }
  std::int16_t x = 0, z = 0;
  if (stand_in_walk_target(person, x, z)) person.start_task(STAND_IN_WALK_TASK, pack_tile(x, z));
}

void register_stand_in_people_tasks() {
  task_types.replace(STAND_IN_WALK_TASK, std::make_unique<StandInWalkTask>());
}
