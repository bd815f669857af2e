/*
 * Tests a point or another sphere against a sphere by comparing centre distance with the radii.
 */
#include "engine/render/sphere.h"

#include "engine/render/vector_math.h"

bool Sphere::contains(const Vector& p) const {
  Vector d;
  vector_subtract(d, p, center);
  return length(d) <= radius;
}

bool Sphere::overlaps(const Sphere& other) const {
  Vector d;
  vector_subtract(d, center, other.center);
  return length(d) <= radius + other.radius;
}
