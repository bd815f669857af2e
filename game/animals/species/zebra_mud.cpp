// The herd's mud bath (319, steps 1033-1037): the zebra finds the first mud
// corner of its cage, heads there and, as the eldest, starts the others on
// the same bath; they scan the same cage the same way and find the same
// cell. It rolls, walks off and shakes the mud off.
#include <memory>

#include "game/animals/species/species_task.h"
#include "game/animals/species/unit_zebra.h"
#include "game/units/task_type.h"
#include "game/units/tile_search.h"
#include "game/zoo/cage.h"
#include "game/zoo/zoo.h"

namespace {

using species_step::order;
using ZebraTask = SpeciesTask<UnitZebra, &Unit::as_zebra>;

constexpr std::int16_t MUD_CLASS = 10;
// Mud under water does not count: the corner must stand above this height.
constexpr float MUD_ABOVE = -16.0f;
// Outside a cage the search looks this far around the zebra.
constexpr std::int32_t OUTSIDE_MARGIN = 20;
constexpr std::int16_t NEAR_MUD = 5, SHAKE_RANGE = 10;
// The move's style when no free tile lies near the mud.
constexpr std::int16_t MOVE_STYLE_ONTO_MUD = 5;

bool is_mud(UnitZebra& z, std::int32_t x, std::int32_t cz) {
  return species_step::corner_terrain_class(z, x, cz) == MUD_CLASS;
}

// The first mud corner above the water, column by column, each from its
// smallest row.
bool find_mud(UnitZebra& z, std::int16_t& mud_x, std::int16_t& mud_z) {
  Zoo* zoo = z.zoo();
  if (!zoo) return false;
  std::int32_t x1 = z.tile_x - OUTSIDE_MARGIN, z1 = z.tile_z - OUTSIDE_MARGIN;
  std::int32_t x2 = z.tile_x2() + OUTSIDE_MARGIN, z2 = z.tile_z2() + OUTSIDE_MARGIN;
  if (Cage* home = z.cage()) x1 = home->x1, z1 = home->y1, x2 = home->x2, z2 = home->y2;
  for (std::int32_t x = x1; x <= x2; ++x) {
    for (std::int32_t cz = z1; cz <= z2; ++cz) {
      if (x < 0 || cz < 0 || x > zoo->width || cz > zoo->height) continue;
      if (zoo->corner(x, cz)->z > MUD_ABOVE && is_mud(z, x, cz)) {
        mud_x = static_cast<std::int16_t>(x);
        mud_z = static_cast<std::int16_t>(cz);
        return true;
      }
    }
  }
  return false;
}

class CleanInMudTask : public ZebraTask {
 public:
  CleanInMudTask() : ZebraTask("UNIT_TASK_ZEBRA_CLEAN_IN_MUD", STEP_ZEBRA_MUD_START, STEP_ZEBRA_MUD_DONE) {}

 protected:
  void on_update(UnitZebra& z) override {
    switch (z.task.step) {
      case STEP_ZEBRA_MUD_FIND: go_to_mud(z); break;
      case STEP_ZEBRA_MUD_BATHE: bathe(z); break;
      case STEP_ZEBRA_MUD_SHAKE_OFF: shake_off(z); break;
      default: break;
    }
  }
  void on_end(UnitZebra& z) override { z.clear_herd_target(); }

 private:
  // The move's result decides the step.
  static void go_to_mud(UnitZebra& z) {
    std::int16_t mud_x = 0, mud_z = 0;
    if (!find_mud(z, mud_x, mud_z)) {
      z.step_done(0);
      return;
    }
    TileSearch near;
    near.from_unit(z);
    near.x = mud_x;
    near.z = mud_z;
    near.radius = NEAR_MUD;
    std::int16_t x = 0, cz = 0;
    if (z.find_free_tile(x, cz, &near)) order(z, "UNIT_ORDER_MOVE", x, cz);
    else order(z, "UNIT_ORDER_MOVE", mud_x, mud_z, 0, 0, -1, MOVE_STYLE_ONTO_MUD);
    z.set_herd_target(mud_x, mud_z);
    call_the_herd(z);
  }
  // The eldest of a cage starts every other zebra there on the bath, but
  // none already bathing.
  static void call_the_herd(UnitZebra& z) {
    Cage* home = z.cage();
    UnitZebra* eldest = z.herd_eldest();
    if (!home || (eldest && eldest != &z)) return;
    for (std::int32_t n = 1; n <= home->animal_count(); ++n) {
      UnitAnimal* other = home->animal(n);
      UnitZebra* member = other ? other->as_zebra() : nullptr;
      if (!member || member == &z || member->task.code == UNIT_TASK_ZEBRA_CLEAN_IN_MUD) continue;
      if (member->can_start_task(UNIT_TASK_ZEBRA_CLEAN_IN_MUD)) member->start_task(UNIT_TASK_ZEBRA_CLEAN_IN_MUD, 0);
    }
  }
  // Every corner under it must be mud.
  static void bathe(UnitZebra& z) {
    for (std::int32_t cz = z.tile_z; cz <= z.tile_z2(); ++cz)
      for (std::int32_t x = z.tile_x; x <= z.tile_x2(); ++x)
        if (!is_mud(z, x, cz)) {
          z.step_done(0);
          return;
        }
    order(z, "ORDER_ZEBRA_CLEAN_IN_MUD", 0, 0, 0, static_cast<std::int16_t>(z.task.argument));
  }
  static void shake_off(UnitZebra& z) {
    TileSearch around;
    around.from_unit(z);
    around.radius = SHAKE_RANGE;
    std::int16_t x = z.tile_x, cz = z.tile_z;
    if (!z.find_free_tile(x, cz, &around)) x = z.tile_x, cz = z.tile_z;
    order(z, "ORDER_ZEBRA_SHAKE_OFF_MUD", x, cz, 0, static_cast<std::int16_t>(z.task.argument));
  }
};

}  // namespace

void register_zebra_mud_task() {
  task_types.replace(UNIT_TASK_ZEBRA_CLEAN_IN_MUD, std::make_unique<CleanInMudTask>());
}
