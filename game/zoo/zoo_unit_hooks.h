#pragma once
// What adding and removing a zoo's units asks of the research screens that
// come later: their refresh when a manager leaves. Those register their
// answers at start-up; until then nothing is open. The zoo tells the unit
// panels itself; the mini map and the cost read-out are reached through
// zoo_edit_hooks().
#include <cstdint>

class Zoo;

class ZooUnitHooks {
 public:
  virtual ~ZooUnitHooks() = default;

  // A manager left: the research panel and the research report refresh.
  virtual void managers_changed(Zoo& /*zoo*/) {}
};

// nullptr puts the defaults back.
void set_zoo_unit_hooks(ZooUnitHooks* hooks);
ZooUnitHooks& zoo_unit_hooks();
