#pragma once
// What a zoo asks of the subsystems above and beside it that come later: the
// main menu and the weather (its firm and its visitors it asks directly).
// The zoo's scene is asked through zoo_scene_hooks(). Those register their
// answers at start-up; until then the defaults below answer. The calendar is
// asked through item_hooks().
#include <cstdint>

class Zoo;

class ZooHooks {
 public:
  virtual ~ZooHooks() = default;

  // The zoo's own weather answers unless a test fakes it.
  virtual bool raining(const Zoo& zoo);
  virtual bool snowing(const Zoo& zoo);
};

// nullptr puts the defaults back.
void set_zoo_hooks(ZooHooks* hooks);
ZooHooks& zoo_hooks();
