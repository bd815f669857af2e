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
  // People: a person's walking-speed factor (1 until the people keep one).
  virtual float walking_factor(Unit& /*person*/) { return 1.0f; }
  // A zoo keeper's skill; negative while the staff records keep none, which
  // leaves the keeper's pace at the person's own.
  virtual float keeper_skill(Unit& /*keeper*/) { return -1.0f; }
  // The visitors' opinion store (until it lands the visitors hold no
  // opinions): re-evaluates opinion `opinion` of the visitor, with the
  // subject (the animal or item it is about) when there is one; voices the
  // wish of a visitor that wants to leave; the number of held opinions of
  // list 0 (remarks) or 1 (complaints) and the sum of their levels; the
  // released visitor's opinions forget it.
  virtual void update_opinion(int /*opinion*/, Unit& /*visitor*/, GameObject* /*subject*/) {}
  virtual void voice_wish(Unit& /*visitor*/) {}
  virtual std::int32_t opinion_count(Unit& /*visitor*/, int /*list*/) { return 0; }
  virtual std::int32_t opinion_level_sum(Unit& /*visitor*/, int /*list*/) { return 0; }
  virtual void release_opinions(Unit& /*visitor*/) {}
  // A panda's idle flag, read by the panda's own tasks; nothing until the
  // panda keeps one.
  virtual void set_panda_idle(Unit& /*panda*/) {}
};

// nullptr puts the defaults back.
void set_unit_hooks(UnitHooks* hooks);
UnitHooks& unit_hooks();
