#pragma once
// The small moves every built-in order's step is made of: playing an
// action, finishing, facing the order's direction, resuming a walk, turning
// about, the arrival at a reserved place, and action codes by name.
#include <cstdint>

#include "engine/core/byte_angle.h"

class Item;
class Unit;
struct BuiltInOrder;

namespace order_words {

// The action code of the animation action table's name; -1 for none.
std::int16_t action(const char* name);
// Sets the action, looping, blended by its animation entry's own time.
void play(Unit& unit, std::int16_t action_code);
// Plays IDLE and gives 1.
std::int32_t finish(Unit& unit);
bool turn_completed(const Unit& unit);
ByteAngle compass(std::int32_t direction);
// Turns toward the record's compass direction.
void face(Unit& unit, const BuiltInOrder& record);
// A WALK on toward the waypoints already listed.
void resume_walking(Unit& unit);
// The facing, at once, the opposite compass direction.
void turn_about(Unit& unit);
// Game clock in milliseconds.
std::uint32_t clock();
// Milliseconds since the record's start time exceed its parameter: the
// unsigned elapsed clock against the 16-bit parameter widened as a signed
// value.
bool time_is_up(const BuiltInOrder& record);
// The item or unit of an id a record holds; null for 0, a free slot or an
// id out of range.
Item* live_item(std::int32_t id);
Unit* live_unit(std::int32_t id);
// The item of the unit's first use-point reservation; null when none.
Item* reserved_item(Unit& unit);
// A carried item of a random type of the kind at the attach place.
void carry_new_of_kind(Unit& unit, std::int16_t kind, std::uint8_t attach_bit);

// The arrival rule of the place orders, for the completed action.
enum class Arrival { GOING_ON, ENDED, ARRIVED, OTHER };
// GOING_ON (faced the order or resumed the walk: continue), ENDED (WAIT:
// end), ARRIVED (a turn with no waypoint left) or OTHER (not an arrival action).
Arrival arrive(Unit& unit);

// Open waits (a wait with no animation, repeated every frame) end after
// this many repeats; the record's `extra` counts them.
inline constexpr std::int16_t MAX_WAIT_REPEATS = 100;
// Counts one repeat: 0 to go on waiting, 1 when the wait is over.
std::int32_t wait_again(BuiltInOrder& record);

}  // namespace order_words
