/*
 * Answers where a segment, or the line through it, meets planes, boxes, spheres and triangles.
 * Most tests work from the direction p1 - p0 and solve for the parameter t; the box test builds on
 * the axis solvers by trying each face in turn.
 */
#include "engine/render/segment.h"

#include <cmath>

#include "engine/render/plane_math.h"
#include "engine/render/vector_math.h"

namespace {

Vector direction(const Segment& s) {
  Vector d;
  vector_subtract(d, s.p1, s.p0);
  return d;
}

// From 2 to 6, the value 3 gives t = 0.25, and 10 gives t = 2, past the end. Callers that need the
// segment itself must check the range of t.
std::int32_t segment_at(float& t, float from, float to, float value) {
  if (from == to) return from == value ? -1 : 0;
  t = (value - from) / (to - from);
  return 1;
}

bool within_radius(const Vector& p, const Sphere& sphere) {
  Vector d;
  vector_subtract(d, p, sphere.center);
  return length_sq(d) <= sphere.radius * sphere.radius;
}

// The segment's point at t on a face of the box, exactly on the face, inside the box.
bool hits_face(const Segment& s, const BoundingBox& box, int axis, float value) {
  float Vector::*const coord[3] = {&Vector::x, &Vector::y, &Vector::z};
  const auto at = axis == 0 ? segment_at_x : axis == 1 ? segment_at_y : segment_at_z;
  float t = 0.0f;
  // A segment lying in the face's plane gives -1 and is refused here. If it passes through the box
  // with both ends outside, one of the other faces finds it.
  if (at(t, s, value) != 1 || t < 0.0f || t > 1.0f) return false;
  Vector p;
  segment_point_at(p, s, t);
  // Rounding could leave the computed coordinate just outside the face and make contains fail, so
  // the exact value is put in.
  p.*coord[axis] = value;
  return box.contains(p);
}

}  // namespace

void segment_point_at(Vector& out, const Segment& s, float t) {
  Vector d = direction(s);
  vector_scale_by(d, t);
  vector_add(out, s.p0, d);
}

// For p0 = (0,0,0), p1 = (4,0,0) and p = (1,5,0) the result is 4 / 16 = 0.25.
float segment_project(const Segment& s, const Vector& p) {
  const Vector d = direction(s);
  const float dd = dot_product(d, d);
  if (dd == 0.0f) return 0.0f;
  Vector w;
  vector_subtract(w, p, s.p0);
  return dot_product(w, d) / dd;
}

std::int32_t segment_at_x(float& t, const Segment& s, float value) {
  return segment_at(t, s.p0.x, s.p1.x, value);
}
std::int32_t segment_at_y(float& t, const Segment& s, float value) {
  return segment_at(t, s.p0.y, s.p1.y, value);
}
std::int32_t segment_at_z(float& t, const Segment& s, float value) {
  return segment_at(t, s.p0.z, s.p1.z, value);
}

std::int32_t segment_plane_intersect(float& t, const Segment& s, const PlaneEquation& plane) {
  const Vector d = direction(s);
  const float along = plane.a * d.x + plane.b * d.y + plane.c * d.z;
  const float start = plane_distance(plane, s.p0);
  if (along == 0.0f) return start == 0.0f ? -1 : 0;
  // The distance changes by along over one segment length: a start of 6 and an along of -3 give t
  // = 2, beyond p1.
  t = -start / along;
  return 1;
}

bool segment_hits_box(const Segment& s, const BoundingBox& box) {
  if (box.contains(s.p0) || box.contains(s.p1)) return true;
  BoundingBox own;
  own.set_point(s.p0);
  own.add_point(s.p1);
  // Cheap rejection: without overlap of the bounding boxes no face can be hit.
  if (!own.overlaps(box)) return false;
  const float faces[3][2] = {{box.min.x, box.max.x}, {box.min.y, box.max.y}, {box.min.z, box.max.z}};
  for (int axis = 0; axis < 3; ++axis) {
    for (float value : faces[axis]) {
      if (hits_face(s, box, axis, value)) return true;
    }
  }
  return false;
}

bool segment_hits_sphere(const Segment& s, const Sphere& sphere) {
  if (within_radius(s.p0, sphere) || within_radius(s.p1, sphere)) return true;
  Vector nearest;
  segment_point_at(nearest, s, segment_project(s, sphere.center));
  return within_radius(nearest, sphere);
}

// Solves for t, u and v with cross products, without computing the triangle's plane. A segment
// from (0.25,0.25,1) to (0.25,0.25,0) against (0,0,0), (1,0,0), (0,1,0) gives det = 1, u = v =
// 0.25 and t = 1. The outputs u and v may be written even when the result is 0.
std::int32_t ray_triangle_intersect(float& t, const Segment& s, const Vector& v0, const Vector& v1,
                                    const Vector& v2, float& u, float& v, std::int32_t cull) {
  constexpr float EPSILON = 1e-5f;
  const Vector d = direction(s);
  Vector e1, e2, pvec, tvec, qvec;
  vector_subtract(e1, v1, v0);
  vector_subtract(e2, v2, v0);
  cross_product(pvec, d, e2);
  const float det = dot_product(e1, pvec);
  // The sign of det tells the side being hit, and a value near zero means the line is almost
  // parallel to the triangle, where dividing by det would blow up.
  const bool accepted = cull > 0 ? det >= EPSILON : cull < 0 ? det <= -EPSILON : std::fabs(det) >= EPSILON;
  if (!accepted) return 0;
  const float inv = 1.0f / det;
  vector_subtract(tvec, s.p0, v0);
  u = dot_product(tvec, pvec) * inv;
  if (u < 0.0f || u > 1.0f) return 0;
  cross_product(qvec, tvec, e1);
  v = dot_product(d, qvec) * inv;
  if (v < 0.0f || u + v > 1.0f) return 0;
  t = dot_product(e2, qvec) * inv;
  return 1;
}
