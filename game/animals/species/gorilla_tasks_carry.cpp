// A young gorilla taken up on an adult's back and put down again: the adult
// squares itself to an even direction, the young steps beside it, and in one
// update the two are linked, the young leaves the map's cells and both play
// their orders; once the adult's order is done the young's model hangs on
// the adult's spine. Putting down is the adult's own choice: it turns to an
// even direction, sets the young beside it and starts the young's unride.
#include <memory>

#include "game/animals/species/baby_carry.h"
#include "game/animals/species/species_task.h"
#include "game/animals/species/unit_gorilla.h"
#include "game/units/task_type.h"
#include "game/units/unit_array.h"
#include "game/units/unit_hooks.h"

using namespace species_step;

namespace {

using GorillaTask = SpeciesTask<UnitGorilla, &Unit::as_gorilla>;

// The young hangs on bone 4, "bip01 spine1".
constexpr std::int32_t SPINE_BONE = 4;
const Vector RIDE_OFFSET{-2.21844f, -15.1155f, 1.15295f};
const Vector RIDE_ANGLES{0.711496f, -0.0092996f, 1.57691f};

// The adult's steps the young waits on, and the young's the adult waits on.
constexpr std::int32_t ADULT_LOADS = 458, BABY_READY = 453;

// The partner when it is a valid partner and a gorilla; the step failed otherwise.
UnitGorilla* gorilla_partner(Unit& unit) {
  Unit* partner = valid_partner(unit);
  UnitGorilla* g = partner ? partner->as_gorilla() : nullptr;
  if (!g) unit.step_done(0);
  return g;
}

// Its actor goes without fading and is made again at once, hung on its new owner or on none.
void show_again(Unit& unit) {
  unit.remove_from_scene(false);
  unit.flags |= Unit::FLAG_SHOW_AT_ONCE;
}

// "UNIT_TASK_GORILLA_CARRY_BABY", 456 to 459: the adult's side.
class CarryBabyTask : public GorillaTask {
 public:
  CarryBabyTask() : GorillaTask("UNIT_TASK_GORILLA_CARRY_BABY", 456, 459, true) {}

 protected:
  void on_update(UnitGorilla& g) override {
    if (g.task.step == 457) order(g, "UNIT_ORDER_MOVE", g.tile_x, g.tile_z, 0, 0, baby_carry::even_direction(g));
    else if (g.task.step == ADULT_LOADS) load(g);
  }
  void on_step_done(UnitGorilla& g, std::int16_t result) override {
    if (g.task.step == ADULT_LOADS && result) {
      Unit* partner = g.partner_id > 0 ? unit_array.get(g.partner_id) : nullptr;
      if (UnitGorilla* baby = partner ? partner->as_gorilla() : nullptr) {
        baby->attach_to_owner(&g, SPINE_BONE, RIDE_OFFSET, RIDE_ANGLES);
        show_again(*baby);
      }
    }
    GorillaTask::on_step_done(g, result);
  }

 private:
  static void load(UnitGorilla& g) {
    UnitGorilla* baby = gorilla_partner(g);
    if (!baby || baby->task.step != BABY_READY) return;
    g.carry_start_clock = unit_hooks().game_clock();
    g.riding_baby_id = baby->id;
    baby->riding_adult_id = g.id;
    baby->unmark_occupancy();
    baby->set_tile(g.tile_x, g.tile_z);  // riding, it marks no cells and keeps its world place
    order(g, "ORDER_GORILLA_CARRY_BABY");
    order(*baby, "ORDER_GORILLA_RIDE_ADULT", 0, 0, 0, g.id);
  }
};

// "UNIT_TASK_GORILLA_RIDE_ADULT", 451 to 454: the young's side.
class RideAdultTask : public GorillaTask {
 public:
  RideAdultTask() : GorillaTask("UNIT_TASK_GORILLA_RIDE_ADULT", 451, 454, true) {}

 protected:
  void on_update(UnitGorilla& g) override {
    UnitGorilla* adult = gorilla_partner(g);
    if (!adult || g.task.step != 452 || adult->task.step != ADULT_LOADS) return;
    std::int16_t x = 0, z = 0;
    std::uint8_t facing = 0;
    if (gorilla_place_beside(*adult, g.size, x, z, facing) &&
        g.fits_in_area(x, z, static_cast<std::int16_t>(x + g.size - 1), static_cast<std::int16_t>(z + g.size - 1),
                       false) &&
        animal_task::area_at(g, x, z) == animal_task::area_at(g, g.tile_x, g.tile_z))
      order(g, "UNIT_ORDER_MOVE", x, z, 0, 0, facing);
    else
      g.step_done(0);
  }
};

// "UNIT_TASK_GORILLA_UNCARRY_BABY", 460 to 463: the adult puts its young
// down. Trying only the side it faced, an adult beside a fence or a
// neighbour gave up, chose the same again, and its young starved on its
// back: it turns to the first side with room, from the one it faces round,
// and with room on no side walks on and tries again.
class UncarryBabyTask : public GorillaTask {
 public:
  UncarryBabyTask() : GorillaTask("UNIT_TASK_GORILLA_UNCARRY_BABY", 460, 463, true) {}

 protected:
  void on_update(UnitGorilla& g) override {
    if (g.task.step == 461) baby_carry::turn_to_room(g, gorilla_place_on_side);
    else if (g.task.step == 462) unload(g);
  }
  void on_step_done(UnitGorilla& g, std::int16_t result) override {
    if (!baby_carry::turn_again_after_walk(g, 462)) GorillaTask::on_step_done(g, result);
  }

 private:
  static void unload(UnitGorilla& g) {
    std::int16_t x = 0, z = 0;
    std::uint8_t facing = 0;
    UnitAnimal* baby = baby_carry::young_to_set_down(g, gorilla_place_on_side, x, z, facing);
    if (!baby) return;
    g.riding_baby_id = 0;
    g.carry_start_clock = 0;
    baby->riding_adult_id = 0;
    baby->set_position(x, z);
    baby->set_direction(facing);
    baby->attach_to_owner(nullptr, 0, Vector{}, Vector{});
    show_again(*baby);
    baby->start_task(UNIT_TASK_GORILLA_UNRIDE_ADULT, 0);
    order(g, "ORDER_GORILLA_UNCARRY_BABY");
    order(*baby, "ORDER_GORILLA_UNRIDE_ADULT", 0, 0, 0, g.id);
  }
};

// "UNIT_TASK_GORILLA_UNRIDE_ADULT", 455: the young's unride order, which
// its adult issued, is the whole task.
class UnrideAdultTask : public GorillaTask {
 public:
  UnrideAdultTask() : GorillaTask("UNIT_TASK_GORILLA_UNRIDE_ADULT", 455, 455, true) {}

 protected:
  void on_update(UnitGorilla&) override {}
  void on_step_done(UnitGorilla& g, std::int16_t result) override { g.finish_task(result ? 1 : 0); }
};

}  // namespace

void register_gorilla_carry_tasks() {
  task_types.replace(UNIT_TASK_GORILLA_RIDE_ADULT, std::make_unique<RideAdultTask>());
  task_types.replace(UNIT_TASK_GORILLA_UNRIDE_ADULT, std::make_unique<UnrideAdultTask>());
  task_types.replace(UNIT_TASK_GORILLA_CARRY_BABY, std::make_unique<CarryBabyTask>());
  task_types.replace(UNIT_TASK_GORILLA_UNCARRY_BABY, std::make_unique<UncarryBabyTask>());
}
