#pragma once
// The cell and facing of the use point a unit holds on an item.
#include <cstdint>

class Unit;

// The map cell of the unit's reservation on the item `item_id` and the
// compass direction (0 to 7) of its use point; false, outputs untouched,
// when the item is gone or the unit holds no use point on it.
bool reserved_place(Unit& unit, std::int32_t item_id, std::int16_t& x, std::int16_t& z, std::uint8_t& direction);
