#pragma once
// What items and rides ask of the subsystems above them: the calendar, the
// zoo's flocks and revalidation. Those register their answers at
// start-up; until then the defaults below answer.
#include <cstdint>
#include <vector>

class Unit;

class ItemHooks {
 public:
  virtual ~ItemHooks() = default;

  // Calendar: the time of day in game minutes (0 to 1440) and the minutes
  // since such a time, wrapping past midnight.
  virtual float calendar_time() { return 0.0f; }
  virtual float minutes_since(float time) {
    const float d = calendar_time() - time;
    return d < 0.0f ? d + 1440.0f : d;
  }
  // Zoo flocks: adds a flock with the script over the cell rectangle with the
  // model's size; finds the flock at a cell and grows it by one group (false
  // when there is none); whether the flock table lists the kind.
  virtual void add_flock(std::int16_t /*zoo*/, const char* /*script*/, int /*x1*/, int /*z1*/, int /*x2*/,
                         int /*z2*/, float /*size*/) {}
  virtual bool grow_flock_at(std::int16_t /*zoo*/, int /*x*/, int /*z*/) { return false; }
  virtual bool item_class_has_flock(std::int16_t /*kind*/) { return false; }
  // Every zoo of the zoo array removes its items marked for removal.
  virtual void revalidate_all_zoos();

  // The zoo's weather: it rains there now (the zoo's environment answers).
  virtual bool raining(std::int16_t zoo);
  // Animals: the animal (unit id) has its stuffed toy sold at the gift shops.
  virtual bool sells_stuffed_toy(std::int16_t /*animal*/) { return false; }
  virtual void set_sells_stuffed_toy(std::int16_t /*animal*/, bool /*on*/) {}
  // Visitors: the theater animal (unit id) the visitor watches; 0 none.
  virtual std::int16_t watched_animal(std::int16_t /*visitor*/) { return 0; }
  // Animals and people: the unit's own name; empty until units carry names.
  virtual const char* unit_name(std::int16_t /*unit*/) { return ""; }

  // Units on rides, as the unit core answers: the step of the unit's current
  // task and the item that task targets (its argument); the game time in ms
  // at which the unit was created (tells a unit from a later one with its
  // id); ending the current step with success or failure.
  virtual std::int16_t unit_task_step(Unit& unit);
  virtual std::int32_t unit_task_item(Unit& unit);
  virtual std::int32_t unit_stamp(Unit& unit);
  virtual void unit_step_done(Unit& unit, bool success);
};

// nullptr puts the defaults back.
void set_item_hooks(ItemHooks* hooks);
ItemHooks& item_hooks();
