#pragma once
// The cell and facing of the use point a unit holds on an item.
#include <cstdint>

class Unit;
struct ItemPart;

// The placed footprint cell of the unit's reservation on the item; false when
// the item is gone or the unit holds no use point on it.
bool reserved_part(Unit& unit, std::int32_t item_id, ItemPart& part);

// The map cell of the unit's reservation on the item `item_id` and the
// compass direction (0 to 7) of its use point; false, outputs untouched,
// when the item is gone or the unit holds no use point on it.
bool reserved_place(Unit& unit, std::int32_t item_id, std::int16_t& x, std::int16_t& z, std::uint8_t& direction);

// The unit's footprint stands at cell (x, z) within the arrival tolerance:
// half a world unit, or with move flag bit 2 one and a half footprints.
bool stands_at_place(const Unit& unit, std::int16_t x, std::int16_t z, std::int16_t move_flags);

// Puts a unit that sits on an item, off the occupancy map, back on the
// ground at the cell of its reservation on the item: there when its
// footprint fits, else at the nearest free tile within 5 cells of it, else
// on that cell anyway. False, nothing moved, when the unit holds no use
// point on the item.
bool put_back_on_ground(Unit& unit, std::int32_t item_id);
