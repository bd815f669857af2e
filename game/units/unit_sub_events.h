#pragma once
// What the named program ends of table orders leave on the map.
#include <cstdint>

class Item;
class Unit;

// The tile on the rear edge of the unit's footprint, by its compass
// direction, where its droppings fall.
void droppings_tile(const Unit& unit, std::int16_t& x, std::int16_t& z);

// One portion of the food at the unit's use point is eaten: from the
// container's slot of the point, or the food item itself (marked used up
// once eaten up, and taken away when the zoo allows).
void eat_food_portion(Unit& unit, Item& item, std::int16_t use_point);
