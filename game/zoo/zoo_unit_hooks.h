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
  // The staff list and the visitor panel list the zoo's units again (the
  // zoo tells the animal panel itself).
  virtual void refresh_staff_list(Zoo& /*zoo*/) {}
  virtual void refresh_visitor_list(Zoo& /*zoo*/) {}
  // A unit left the zoo: the staff panel and the visitor panel close or
  // refresh when they showed it (the zoo tells the notes, the rename dialog
  // and the animal panel itself).
  virtual void unit_removed(Zoo& /*zoo*/, std::int16_t /*unit_id*/) {}
  // A manager left: the research panel and the research report refresh.
  virtual void managers_changed(Zoo& /*zoo*/) {}
};

// nullptr puts the defaults back.
void set_zoo_unit_hooks(ZooUnitHooks* hooks);
ZooUnitHooks& zoo_unit_hooks();
