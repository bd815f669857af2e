#pragma once
// What the zoo view's camera can show of the zoo's units this frame. A unit
// whose actor could be seen neither where it was last drawn nor where the
// unit stands now is only kept in place: its actor is not moved between
// terrain sectors, and it is posed and skinned again once it comes into view.
// Units that carry something, wear effects or a marker, ride on another or
// have no actor yet are always prepared in full.
#include "engine/render/math_types.h"

class Unit;
class View3D;

class UnitSight {
 public:
  // Takes the view's frustum as the camera stands now. Off (every unit is
  // prepared) without a view, and while mirrors draw the scene from cameras
  // of their own.
  void look(View3D* view);
  bool on() const { return on_; }
  // The unit's actor may be seen this frame, or the unit needs its full
  // preparation anyway.
  bool may_show(Unit& unit) const;
  // A sphere around `centre` of `radius` reaches into the frustum.
  bool reaches(const Vector& centre, float radius) const;

 private:
  bool on_ = false;
  PlaneEquation planes_[6]{};
};

// Puts the unit's actor where the unit stands (not a carried unit's).
void keep_unit_actor_placed(Unit& unit);
// A unit the camera cannot see: its actor follows it, and its voice sounds
// where it stands, as for every unit.
void keep_unseen_unit_placed(Unit& unit);
