// Taking a young onto an adult's back and putting it down again.
#include "game/animals/species/baby_carry.h"

#include "game/animals/tasks/animal_life_task.h"
#include "game/animals/unit_animal.h"
#include "game/units/unit_hooks.h"

namespace baby_carry {

// Clearing the lowest bit rounds down: 5 becomes 4, and 4 stays 4.
std::uint8_t even_direction(const Unit& adult) { return static_cast<std::uint8_t>(adult.direction() & ~1u); }

void turn_to_even(Unit& adult) {
  const std::uint8_t d = even_direction(adult);
  // A byte angle splits the circle into 256, so each of the eight directions is 32 wide: direction
  // 6 is angle 192.
  if (adult.facing.differs(ByteAngle(static_cast<std::uint8_t>(d << 5))))
    animal_task::order(adult, "UNIT_ORDER_TURN", 0, 0, 0, d);
  else
    adult.step_done(1);
}

void take_up(UnitAnimal& adult, UnitAnimal& young) {
  adult.carry_start_clock = unit_hooks().game_clock();
  adult.riding_baby_id = young.id;
  young.riding_adult_id = adult.id;
  // The young gives up its cells before its tile changes, while the tile still tells where it
  // stood.
  young.unmark_occupancy();
  young.set_tile(adult.tile_x, adult.tile_z);  // riding, it marks no cell
}

void attach(UnitAnimal& young, UnitAnimal& adult, std::int32_t bone, const Vector& offset, const Vector& angles) {
  young.attach_to_owner(&adult, bone, offset, angles);
  // The owner is set first, so that the actor made after this removal is built with the new
  // attachment.
  young.remove_from_scene(false);
  young.flags |= Unit::FLAG_SHOW_AT_ONCE;
}

void put_down(UnitAnimal& adult, UnitAnimal& young, std::int16_t x, std::int16_t z, std::uint8_t direction,
              bool keep_clock) {
  adult.riding_baby_id = 0;
  if (!keep_clock) adult.carry_start_clock = 0;
  young.riding_adult_id = 0;
  young.set_position(x, z);
  young.set_direction(direction);
  young.attach_to_owner(nullptr, 0, Vector{}, Vector{});
  young.remove_from_scene(false);
  young.flags |= Unit::FLAG_SHOW_AT_ONCE;
}

// The corners are inclusive, hence the minus 1: a young of size 2 at (10, 20) covers 10 to 11 and
// 20 to 21.
bool fits(UnitAnimal& young, std::int16_t x, std::int16_t z) {
  return young.fits_in_area(x, z, static_cast<std::int16_t>(x + young.size - 1),
                            static_cast<std::int16_t>(z + young.size - 1), false);
}

bool room_on(UnitAnimal& adult, UnitAnimal& young, std::uint8_t side, SidePlace place, std::int16_t& x,
             std::int16_t& z, std::uint8_t& facing) {
  // The order matters: place fills in x and z, which the two later tests read. The area test looks
  // at the young's first cell and keeps it from being put down across a fence.
  return place(adult, side, young.size, x, z, facing) && fits(young, x, z) &&
         animal_task::area_at(adult, x, z) == animal_task::area_at(adult, adult.tile_x, adult.tile_z);
}

void turn_to_room(UnitAnimal& adult, SidePlace place) {
  UnitAnimal* young = adult.riding_baby();
  if (!young) {
    adult.step_done(0);
    return;
  }
  std::int16_t x = 0, z = 0;
  std::uint8_t facing = 0;
  // Steps of two visit the four even sides, starting from the faced one: an adult facing 6 tries
  // 6, 0, 2, 4.
  for (std::uint8_t turn = 0; turn < 8; turn += 2) {
    const auto side = static_cast<std::uint8_t>((even_direction(adult) + turn) % 8);
    if (!room_on(adult, *young, side, place, x, z, facing)) continue;
    if (adult.facing.differs(ByteAngle(static_cast<std::uint8_t>(side * 32))))
      animal_task::order(adult, "UNIT_ORDER_TURN", 0, 0, 0, side);
    else
      adult.step_done(1);
    return;
  }
  // No room still counts as success here, because the walk is started by young_to_set_down in the
  // following step.
  adult.step_done(1);
}

UnitAnimal* young_to_set_down(UnitAnimal& adult, SidePlace place, std::int16_t& x, std::int16_t& z,
                              std::uint8_t& facing) {
  constexpr std::int8_t WALKS = 5;
  UnitAnimal* young = adult.riding_baby();
  if (!young) {
    adult.step_done(0);
    return nullptr;
  }
  // The direction goes in unrounded, so a place function that refuses odd sides makes an odd
  // direction count as no room.
  if (room_on(adult, *young, adult.direction(), place, x, z, facing)) return young;
  // Counter values 0 to 4 each start a walk; the next failure finds 5 and ends the task, which
  // stops an endless search.
  if (adult.task.counter >= WALKS) {
    adult.finish_task(0);
    return nullptr;
  }
  ++adult.task.counter;
  animal_task::sub_task(adult, UNIT_TASK_ANIMAL_WALK_AROUND, 0);
  return nullptr;
}

bool turn_again_after_walk(UnitAnimal& adult, std::int32_t set_down_step) {
  // After a successful put_down the baby link is cleared, so this returns false and the caller
  // finishes the step normally.
  if (adult.task.step != set_down_step || !adult.riding_baby()) return false;
  // Steps back by one, so the turn step must come directly before the set-down step: the anteater
  // goes from 135 to 134.
  adult.task.step = set_down_step - 1;
  return true;
}

}  // namespace baby_carry
