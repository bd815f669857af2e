#pragma once
// The 40 orders whose behaviour is program code ("UNIT_ORDER_IDLE" to
// "UNIT_ORDER_KDRAGON_CLIMB_HOLLOW_LOG"): per row its name, its begin and
// step functions and its flag bits. Codes are 1-based rows.
#include <cstdint>

class Unit;
struct BuiltInOrder;

struct BuiltInOrderRow {
  // Called once when the order starts at its place; may change the record.
  using Begin = void (*)(Unit& unit, BuiltInOrder& record);
  // Called when the current action is complete: 1 finished, 2 failed, else
  // the order goes on (having set the next action).
  using Step = std::int32_t (*)(Unit& unit);

  const char* name;
  Begin begin;
  Step step;
  std::uint8_t flags;
};

// Flag bits of a row.
inline constexpr std::uint8_t BUILT_IN_HAS_PLACE = 1;     // walk to the place first
inline constexpr std::uint8_t BUILT_IN_NO_WALK = 2;       // suppresses that walk
inline constexpr std::uint8_t BUILT_IN_USE_POINT = 4;     // the place is the reserved use point
inline constexpr std::uint8_t BUILT_IN_INTERRUPTIBLE = 8;

// Codes the unit machinery tests by number.
inline constexpr std::int32_t ORDER_IDLE = 1, ORDER_TURN = 2, ORDER_MOVE = 3, ORDER_SLEEP = 4,
                              ORDER_CHASING = 17, ORDER_CHASED = 18;

// The row of code 1 to 40; null for any other code.
const BuiltInOrderRow* built_in_order_row(std::int32_t code);
// The code whose name equals `name` ignoring case; 0 for none.
std::int16_t built_in_order_code(const char* name);

// The row's flag bits by the record's code (0 for a code out of range).
bool built_in_order_flag_1(const BuiltInOrder& record);
bool built_in_order_flag_2(const BuiltInOrder& record);
bool built_in_order_flag_4(const BuiltInOrder& record);
bool built_in_order_flag_8(const BuiltInOrder& record);
