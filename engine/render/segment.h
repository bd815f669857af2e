#pragma once
// A segment from p0 to p1: the parameter t names the point p0 + (p1 - p0) * t,
// so t = 0 is p0 and t = 1 is p1. Rays are segments read beyond their ends.
#include <cstdint>

#include "engine/render/bounding_box.h"
#include "engine/render/math_types.h"
#include "engine/render/sphere.h"

struct Segment {
  Vector p0;
  Vector p1;
};

void segment_point_at(Vector& out, const Segment& s, float t);

// t of the point of the segment's line nearest to p, not limited to 0..1; 0
// for a segment of no length.
float segment_project(const Segment& s, const Vector& p);

// 1 and t where the coordinate reaches the value. A segment whose coordinate
// is constant gives -1 when it equals the value and 0 otherwise (t unwritten).
std::int32_t segment_at_x(float& t, const Segment& s, float value);
std::int32_t segment_at_y(float& t, const Segment& s, float value);
std::int32_t segment_at_z(float& t, const Segment& s, float value);

// 1 and t where the segment's line meets the plane; parallel to it: -1 when p0
// lies in the plane, 0 otherwise (t unwritten).
std::int32_t segment_plane_intersect(float& t, const Segment& s, const PlaneEquation& plane);

bool segment_hits_box(const Segment& s, const BoundingBox& box);

// True when an end point or the nearest point of the segment's whole line lies
// within the radius.
bool segment_hits_sphere(const Segment& s, const Sphere& sphere);

// 1 with t, u and v when the line from p0 through p1 crosses the triangle, else
// 0. cull > 0 takes only front faces (the segment runs against the normal
// (v1 - v0) x (v2 - v0)), cull < 0 only back faces, cull = 0 both. t is in
// segment lengths and negative for a hit behind p0.
std::int32_t ray_triangle_intersect(float& t, const Segment& s, const Vector& v0, const Vector& v1,
                                    const Vector& v2, float& u, float& v, std::int32_t cull);
