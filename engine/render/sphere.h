#pragma once
// A sphere: centre and radius. Bounds are included in both tests.
#include "engine/render/math_types.h"

struct Sphere {
  bool contains(const Vector& p) const;
  bool overlaps(const Sphere& other) const;

  Vector center;
  float radius = 0.0f;
};

static_assert(sizeof(Sphere) == 16);
