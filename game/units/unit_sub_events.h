#pragma once
// What the named program ends of table orders leave on the map.
#include <cstdint>

class Unit;

// The tile on the rear edge of the unit's footprint, by its compass
// direction, where its droppings fall.
void droppings_tile(const Unit& unit, std::int16_t& x, std::int16_t& z);
