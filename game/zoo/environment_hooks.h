#pragma once
// What a zoo's environment asks of the calendar and of its zoo: the time of
// day and the zoo's item revalidation. The defaults below are the real
// answers (the calendar through the items' hooks); tests put fakes in their
// place.
#include <cstdint>

class Zoo;

class EnvironmentHooks {
 public:
  virtual ~EnvironmentHooks() = default;

  // Minutes of the day, 0 to 1440, and the minutes since such a time,
  // wrapping past midnight.
  virtual float time_of_day();
  virtual float minutes_since(float time);
  // The zoo removes the items a terrain change marked.
  virtual void revalidate_items(Zoo& zoo);
};

// nullptr puts the defaults back.
void set_environment_hooks(EnvironmentHooks* hooks);
EnvironmentHooks& environment_hooks();
