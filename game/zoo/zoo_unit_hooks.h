#pragma once
// What adding and removing a zoo's units asks of the screens that come
// later: the panels that list or show units. Those register their answers
// at start-up; until then no panel is open. The mini map and the cost
// read-out are reached through zoo_edit_hooks().
#include <cstdint>

class Zoo;

class ZooUnitHooks {
 public:
  virtual ~ZooUnitHooks() = default;

  // The visitor panel lists the zoo's units again (the zoo tells the animal
  // panel and the staff panel itself).
  virtual void refresh_visitor_list(Zoo& /*zoo*/) {}
  // A unit left the zoo: the visitor panel closes or refreshes when it
  // showed it (the zoo closes the notes and the rename dialog, and tells the
  // animal panel and the staff panel itself).
  virtual void unit_removed(Zoo& /*zoo*/, std::int16_t /*unit_id*/) {}
  // A manager left: the research panel and the research report refresh.
  virtual void managers_changed(Zoo& /*zoo*/) {}
};

// nullptr puts the defaults back.
void set_zoo_unit_hooks(ZooUnitHooks* hooks);
ZooUnitHooks& zoo_unit_hooks();
