/*
 * Evaluates plane equations at points and at the extreme corners of axis-aligned boxes. The range
 * function calls the minimum and maximum ones, and these share a helper that picks one corner from
 * the signs of the normal, so a single evaluation replaces testing eight corners.
 */
#include "engine/render/plane_math.h"

namespace {

// The corner picked per axis: towards the normal's direction when `highest`.
Vector extreme_corner(const PlaneEquation& plane, const BoundingBox& box, bool highest) {
  // With highest set, a component of 0 or more takes the box maximum and a negative one the
  // minimum; otherwise the reverse. For normal (1, -2, 0) the highest corner is (max.x, min.y,
  // max.z).
  const auto pick = [highest](float n, float low, float high) { return (n >= 0.0f) != highest ? low : high; };
  return Vector{pick(plane.a, box.min.x, box.max.x), pick(plane.b, box.min.y, box.max.y),
                pick(plane.c, box.min.z, box.max.z)};
}

float distance_to_corner(const PlaneEquation& plane, const BoundingBox& box, Vector* corner, bool highest) {
  const Vector c = extreme_corner(plane, box, highest);
  if (corner) *corner = c;
  return plane_distance(plane, c);
}

}  // namespace

void plane_normal(Vector& out, const PlaneEquation& plane) {
  vector_normalize(out, Vector{plane.a, plane.b, plane.c});
}

// A true signed distance only when (a, b, c) has unit length; otherwise the result is scaled by
// that length.
float plane_distance(const PlaneEquation& plane, const Vector& p) {
  return plane.a * p.x + plane.b * p.y + plane.c * p.z + plane.d;
}

float plane_box_min_distance(const PlaneEquation& plane, const BoundingBox& box, Vector* corner) {
  return distance_to_corner(plane, box, corner, false);
}

float plane_box_max_distance(const PlaneEquation& plane, const BoundingBox& box, Vector* corner) {
  return distance_to_corner(plane, box, corner, true);
}

void plane_box_range(const PlaneEquation& plane, const BoundingBox& box, float& low, float& high) {
  low = plane_box_min_distance(plane, box, nullptr);
  high = plane_box_max_distance(plane, box, nullptr);
}
