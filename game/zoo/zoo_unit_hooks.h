#pragma once
// What adding and removing a zoo's units asks of the screens that come
// later: the management screen's advertising toggle, and the panels that
// list or show units. Those register their answers at start-up; until then
// nothing is pressed and no panel is open. The mini map and the cost
// read-out are reached through zoo_edit_hooks().
#include <cstdint>

class Zoo;

class ZooUnitHooks {
 public:
  virtual ~ZooUnitHooks() = default;

  // The management screen's automatic advertising of new animals is pressed.
  virtual bool auto_advertise() { return false; }
  // The animal panel (when open and not held) and the visitor panel list
  // the zoo's units again (the staff panel is called directly).
  virtual void refresh_animal_list(Zoo& /*zoo*/) {}
  virtual void refresh_visitor_list(Zoo& /*zoo*/) {}
  // A unit left the zoo: the animal panel and the visitor panel close or
  // refresh when they showed it (the zoo closes the notes and the rename
  // dialog itself, and calls the staff panel directly).
  virtual void unit_removed(Zoo& /*zoo*/, std::int16_t /*unit_id*/) {}
  // A manager left: the research panel and the research report refresh.
  virtual void managers_changed(Zoo& /*zoo*/) {}
};

// nullptr puts the defaults back.
void set_zoo_unit_hooks(ZooUnitHooks* hooks);
ZooUnitHooks& zoo_unit_hooks();
