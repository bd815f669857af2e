// Least bodies of the placement operations; each moves to its own file.
#include "game/units/unit.h"

// Seeds a tile search from a unit, turns footprint edges into world coordinates and gives the
// remaining operations fixed answers. from_unit copies the unit's tile and a square footprint and
// resets the other fields it lists, so anything a caller sets in those before the call is
// overwritten. The fixed answers are false, 0 or -1 and change no argument, so code that asks
// takes its negative branch.
void TileSearch::from_unit(Unit& unit) {
  x = unit.tile_x;
  z = unit.tile_z;
  size_x = size_z = unit.size;
  area = 0;
  tries = 0;
  random = 1;
  on_road = 0;
  water = 0;
  radius = 0;
  exclusive = 0;
  inside_zoo = -1;
  visitor_spot = -1;
}

// Adds half the footprint, 16 for each tile of size, so x holds its middle: size 2 with left 64
// gives 96.
void Unit::set_world_x(float left) { x = left + static_cast<float>(size) * 16.0f; }
void Unit::set_world_z(float top) { z = top + static_cast<float>(size) * 16.0f; }
// Both references keep the values passed in. move_to_free_tile moves a unit only on true, so here
// the unit keeps its place.
bool Unit::find_free_tile(std::int16_t&, std::int16_t&, const TileSearch*) { return false; }
bool Unit::can_stand_at(std::int16_t, std::int16_t, const TileSearch&) { return false; }
bool Unit::fits_in_area(std::int16_t, std::int16_t, std::int16_t, std::int16_t, bool) { return false; }
bool Unit::is_on_free_tile() { return false; }
void Unit::push_away_units(std::int16_t, std::int16_t, std::int16_t, std::int16_t) {}
bool Unit::check_cells(std::int16_t, std::int16_t, std::int16_t, std::int8_t, bool) { return false; }
bool Unit::find_use_point(Item&, std::int16_t*, std::int16_t*, const char*) { return false; }
void Unit::reserve_use_point(Item&, std::int16_t, std::int16_t) {}
void Unit::release_use_point(Item&) {}
void Unit::release_use_points() {}
void Unit::carry_new_item(std::int16_t, std::uint8_t, bool, const Vector&, const Vector&) {}
void Unit::drop_carried_items(bool) {}
void Unit::drop_carried_items_of_attach(std::uint8_t, bool) {}
void Unit::drop_carried_items_of_type(std::int16_t, bool) {}
void Unit::drop_carried_items_of_kind(std::int16_t, bool) {}
void Unit::drop_carried_items_of_class(std::int16_t, bool) {}
void Unit::drop_carried_item(Item&, bool) {}
std::int32_t Unit::attach_place(std::uint8_t) { return 0; }
void Unit::enter_item(Item&) {}
void Unit::enter_item_by_id(std::int32_t) {}
bool Unit::leave_item(std::int16_t, std::int16_t) { return false; }
bool Unit::can_chase(Unit&) { return false; }
bool Unit::can_mate_with(Unit&) { return false; }
void Unit::link_pair(Unit&, std::int16_t, std::int16_t, std::uint8_t, std::uint8_t) {}
bool Unit::is_running() { return false; }
bool Unit::is_fighting() { return false; }
bool Unit::is_seated() const { return false; }
std::int32_t Unit::find_route(std::int16_t, std::int16_t, bool) { return -1; }
std::int32_t Unit::plan_passages(std::int16_t, std::int16_t) { return 0; }
// Writes neither offset, so a caller must set both beforehand, as scatter_rubbish does with zeros.
void Unit::direction_offset(std::int32_t, std::int16_t&, std::int16_t&) {}
bool Unit::add_particle_effect(const char*) { return false; }
bool Unit::add_particle_effect(const char*, std::uint8_t, std::uint8_t, std::int32_t, const Vector&, const Vector&) {
  return false;
}
void Unit::remove_effect(std::int32_t) {}
void Unit::remove_particle_effect(const char*) {}
void UnitRoute::join(UnitRoute&) {}
