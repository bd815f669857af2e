#pragma once
// What a zoo's environment asks of the subsystems above it: the calendar's
// time of day, the zoo view's camera, the screens that
// silence the crows and the zoo's item revalidation. Those register their answers at start-up; until then
// the defaults below answer (the calendar through the items' hooks, the
// revalidation by the zoo itself).
#include <cstdint>

class Zoo;

class EnvironmentHooks {
 public:
  virtual ~EnvironmentHooks() = default;

  // Minutes of the day, 0 to 1440, and the minutes since such a time,
  // wrapping past midnight.
  virtual float time_of_day();
  virtual float minutes_since(float time);
  // The free-game panel, the scenario panel or the ending screen is open.
  virtual bool crows_silenced() { return false; }
  // The zoo removes the items a terrain change marked.
  virtual void revalidate_items(Zoo& zoo);
};

// nullptr puts the defaults back.
void set_environment_hooks(EnvironmentHooks* hooks);
EnvironmentHooks& environment_hooks();
