// Taking a young onto an adult's back and putting it down again.
#include "game/animals/species/baby_carry.h"

#include "game/animals/tasks/animal_life_task.h"
#include "game/animals/unit_animal.h"
#include "game/units/unit_hooks.h"

namespace baby_carry {

std::uint8_t even_direction(const Unit& adult) { return static_cast<std::uint8_t>(adult.direction() & ~1u); }

void turn_to_even(Unit& adult) {
  const std::uint8_t d = even_direction(adult);
  if (adult.facing.differs(ByteAngle(static_cast<std::uint8_t>(d << 5))))
    animal_task::order(adult, "UNIT_ORDER_TURN", 0, 0, 0, d);
  else
    adult.step_done(1);
}

void take_up(UnitAnimal& adult, UnitAnimal& young) {
  adult.carry_start_clock = unit_hooks().game_clock();
  adult.riding_baby_id = young.id;
  young.riding_adult_id = adult.id;
  young.unmark_occupancy();
  young.set_tile(adult.tile_x, adult.tile_z);  // riding, it marks no cell
}

void attach(UnitAnimal& young, UnitAnimal& adult, std::int32_t bone, const Vector& offset, const Vector& angles) {
  young.attach_to_owner(&adult, bone, offset, angles);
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

bool fits(UnitAnimal& young, std::int16_t x, std::int16_t z) {
  return young.fits_in_area(x, z, static_cast<std::int16_t>(x + young.size - 1),
                            static_cast<std::int16_t>(z + young.size - 1), false);
}

}  // namespace baby_carry
