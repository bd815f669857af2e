// The penguins of an exhibit together: looking around near the eldest,
// running around by one shared offset, and idling and grooming in a group.
// A group task starts its work on a share of the other penguins, then runs
// the same work itself as a sub-task and ends with that sub-task's result.
#include <memory>

#include "engine/core/util.h"
#include "game/animals/species/penguin_task.h"
#include "game/units/task_type.h"
#include "game/units/tile_search.h"
#include "game/units/unit_tasks.h"
#include "game/zoo/cage.h"

using namespace species_step;
using animal_task::guarded_sub_task;

namespace {

// Walks in the group: the move style of the penguins' group walks.
constexpr std::int16_t MOVE_GROUP = 2;

// A free tile near the tile packed in the task argument, by the animal's
// own search (dry ground; for a thirsty penguin water).
bool tile_near_argument(UnitPenguin& p, std::int16_t& x, std::int16_t& z) {
  if (p.task.argument <= 0) return false;
  TileSearch near = p.rest_tile_search(0);
  near.x = penguin_step::packed_x(p.task.argument);
  near.z = penguin_step::packed_z(p.task.argument);
  return p.find_free_tile(x, z, &near);
}

void group_walk(UnitPenguin& p, std::int16_t x, std::int16_t z) {
  order(p, "UNIT_ORDER_MOVE", x, z, 0, 0, -1, MOVE_GROUP);
}

// 270, 878-881: a walk to near the packed tile of its argument (none: it
// stays), then it looks around 2 to 5 times on dry ground.
class LookAround : public PenguinTask {
 public:
  LookAround() : PenguinTask("UNIT_TASK_PENGUIN_LOOK_AROUND", 878, 881) {}

 protected:
  void on_update(UnitPenguin& p) override {
    if (p.task.step == 879) {
      std::int16_t x = 0, z = 0;
      if (tile_near_argument(p, x, z))
        group_walk(p, x, z);
      else
        p.step_done(1);
    } else if (p.task.step == 880) {
      if (penguin_step::on_dry_ground(p))
        order(p, "ORDER_PENGUIN_LOOK_AROUND", 0, 0, 0, static_cast<std::int16_t>(util.random_range(2, 5)));
      else
        p.step_done(0);
    }
  }
  // A failed walk still looks around.
  void on_step_done(UnitPenguin& p, std::int16_t result) override {
    if (!result && p.task.step == 879)
      p.task.step = 880;
    else
      PenguinTask::on_step_done(p, result);
  }
};

// 271, 882: the others of the cage are drawn to look around near the
// eldest, and so does it; outside a cage or with no tile there it looks
// around on the spot.
class GroupLookAround : public PenguinTask {
 public:
  GroupLookAround() : PenguinTask("UNIT_TASK_PENGUIN_GROUP_LOOK_AROUND", 882, 882) {}

 protected:
  void on_update(UnitPenguin& p) override {
    std::int16_t x = 0, z = 0;
    std::int32_t target = 0;
    if (p.cage() && penguin_step::tile_near_eldest(p, x, z)) {
      target = penguin_step::pack_tile(x, z);
      penguin_step::gather(p, UNIT_TASK_PENGUIN_LOOK_AROUND, target);
    }
    guarded_sub_task(p, UNIT_TASK_PENGUIN_LOOK_AROUND, target);
  }
  void on_step_done(UnitPenguin& p, std::int16_t result) override { p.finish_task(result ? 1 : 0); }
};

// 272, 883: a run to near the packed tile of its argument; without one it fails.
class RunAround : public PenguinTask {
 public:
  RunAround() : PenguinTask("UNIT_TASK_PENGUIN_RUN_AROUND", 883, 883) {}

 protected:
  void on_begin(UnitPenguin& p) override { p.animal_flags |= UnitAnimal::FLAG_RUNNING; }
  void on_update(UnitPenguin& p) override {
    std::int16_t x = 0, z = 0;
    if (tile_near_argument(p, x, z))
      group_walk(p, x, z);
    else
      p.step_done(0);
  }
  void on_step_done(UnitPenguin& p, std::int16_t result) override { p.finish_task(result ? 1 : 0); }
  void on_end(UnitPenguin& p) override {
    p.animal_flags = static_cast<std::uint8_t>(p.animal_flags & ~UnitAnimal::FLAG_RUNNING);
  }
};

// 273, 884: a random tile of its area sets the offset every penguin of its
// subspecies in the cage runs by, each from its own tile; it runs too.
class GroupRunAround : public PenguinTask {
 public:
  GroupRunAround() : PenguinTask("UNIT_TASK_PENGUIN_GROUP_RUN_AROUND", 884, 884) {}

 protected:
  void on_update(UnitPenguin& p) override {
    Cage* home = p.cage();
    TileSearch anywhere;
    anywhere.from_unit(p);
    anywhere.x = anywhere.z = -1;
    std::int16_t x = 0, z = 0;
    if (!home || !p.find_free_tile(x, z, &anywhere)) {
      // It fails at once without a target and hands the failure back.
      guarded_sub_task(p, UNIT_TASK_PENGUIN_RUN_AROUND, 0);
      return;
    }
    const std::int32_t dx = x - p.tile_x, dz = z - p.tile_z;
    for (std::int32_t n = home->animal_count(); n >= 1; --n) {
      UnitAnimal* other = home->animal(n);
      if (!other || other == &p || other->subspecies() != p.subspecies() ||
          !other->can_start_task(UNIT_TASK_PENGUIN_RUN_AROUND))
        continue;
      other->start_task(UNIT_TASK_PENGUIN_RUN_AROUND,
                        penguin_step::pack_tile(other->tile_x + dx, other->tile_z + dz));
    }
    guarded_sub_task(p, UNIT_TASK_PENGUIN_RUN_AROUND, penguin_step::pack_tile(x, z));
  }
  void on_step_done(UnitPenguin& p, std::int16_t result) override { p.finish_task(result ? 1 : 0); }
};

// Steps of "UNIT_TASK_PENGUIN_IDLE_IN_GROUP".
enum IdleStep : std::int32_t {
  IDLE_START = 909,
  IDLE_GATHER = 910,
  IDLE_TOGETHER = 911,
  IDLE_GROOM = 912,
  IDLE_DONE = 913
};

// 280, 909-913: to the eldest (which draws others along), then idling and
// grooming by turns until a draw ends it.
class IdleInGroup : public PenguinTask {
 public:
  IdleInGroup() : PenguinTask("UNIT_TASK_PENGUIN_IDLE_IN_GROUP", IDLE_START, IDLE_DONE) {}

 protected:
  void on_update(UnitPenguin& p) override {
    switch (p.task.step) {
      case IDLE_GATHER:
        gather_round(p);
        break;
      case IDLE_TOGETHER:
        idle_together(p);
        break;
      case IDLE_GROOM:
        groom(p);
        break;
      default:
        break;
    }
  }
  void on_step_done(UnitPenguin& p, std::int16_t result) override {
    std::int32_t& step = p.task.step;
    if (!result) {
      if (step >= IDLE_GATHER && step <= IDLE_GROOM) step = IDLE_DONE;
      return;
    }
    switch (step) {
      case IDLE_START:
      case IDLE_GATHER:
        ++step;
        break;
      case IDLE_TOGETHER:
        step = util.random_range(0, 5) > 1 ? IDLE_DONE : IDLE_GROOM;
        break;
      case IDLE_GROOM:
        step = util.random_range(0, 5) > 1 ? IDLE_TOGETHER : IDLE_DONE;
        break;
      case IDLE_DONE:
        p.finish_task(1);
        break;
      default:
        break;
    }
  }

 private:
  static void gather_round(UnitPenguin& p) {
    std::int16_t x = 0, z = 0;
    if (!p.cage() || !penguin_step::tile_near_eldest(p, x, z)) {
      p.step_done(0);
      return;
    }
    if (p.group_eldest() == &p) penguin_step::gather(p, UNIT_TASK_PENGUIN_IDLE_IN_GROUP, 0);
    group_walk(p, x, z);
  }
  static void idle_together(UnitPenguin& p) {
    if (p.cage()) penguin_step::gather_random(p, UNIT_TASK_IDLE, IDLE_MINUTES_LO, IDLE_MINUTES_HI);
    guarded_sub_task(p, UNIT_TASK_IDLE, util.random_range(IDLE_MINUTES_LO, IDLE_MINUTES_HI));
  }
  static void groom(UnitPenguin& p) {
    if (!penguin_step::on_dry_ground(p)) {
      p.step_done(0);
      return;
    }
    static constexpr const char* GROOMING[] = {"ORDER_PENGUIN_LICK_FLIPPER", "ORDER_PENGUIN_SWING_HEAD",
                                               "ORDER_PENGUIN_SWING_FLIPPER"};
    order(p, GROOMING[util.random_range(1, 3) - 1], 0, 0, 0, 1);
  }
  // The idle pause of each penguin of the group, in game minutes.
  static constexpr std::int32_t IDLE_MINUTES_LO = 10, IDLE_MINUTES_HI = 20;
};

}  // namespace

void register_penguin_group_tasks() {
  task_types.replace(UNIT_TASK_PENGUIN_LOOK_AROUND, std::make_unique<LookAround>());
  task_types.replace(UNIT_TASK_PENGUIN_GROUP_LOOK_AROUND, std::make_unique<GroupLookAround>());
  task_types.replace(UNIT_TASK_PENGUIN_RUN_AROUND, std::make_unique<RunAround>());
  task_types.replace(UNIT_TASK_PENGUIN_GROUP_RUN_AROUND, std::make_unique<GroupRunAround>());
  task_types.replace(UNIT_TASK_PENGUIN_IDLE_IN_GROUP, std::make_unique<IdleInGroup>());
}
