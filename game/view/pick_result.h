#pragma once
// What lies under a screen point: the plane hit (a sector's terrain plane or
// the main plane of the actor hit), the actor (null for the ground) and the
// world point. All zero when nothing was hit.
#include "engine/render/math_types.h"

class Actor;
class Plane;

struct PickResult {
  Plane* plane = nullptr;
  Actor* actor = nullptr;
  Vector point{};

  bool hit() const { return plane != nullptr; }
};
