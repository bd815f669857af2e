#pragma once
// What the unit core asks of the subsystems above it: the calendar, the
// staff screens' idle text and the visitors' opinion store. Those register
// their answers at start-up; until then the defaults below answer (the
// calendar's time of the month through the items' stand-in, date 0, the
// engine's game clock, no idle text).
#include <cstdint>

class GameObject;
class Unit;

class UnitHooks {
 public:
  virtual ~UnitHooks() = default;

  // Calendar: the date (a day number) and the time of the month in game
  // minutes, 0 to below 1440.
  virtual std::int32_t calendar_date() { return 0; }
  virtual float calendar_time();
  // The game clock in milliseconds.
  virtual std::uint32_t game_clock();
  // People: a person's walking-speed factor.
  virtual float walking_factor(Unit& /*person*/) { return 1.0f; }
};

// nullptr puts the defaults back.
void set_unit_hooks(UnitHooks* hooks);
UnitHooks& unit_hooks();
