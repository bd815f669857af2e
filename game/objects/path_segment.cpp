/*
 * Evaluates the straight and cubic pieces of a closed path and finds places on them by distance. A
 * segment's init must come first: it fills the coefficients the evaluators use and the length the
 * distance functions divide by or sum. A curve's length and its distance lookup walk the same
 * chords, so the two agree, while wrapping a position along the path needs the stored lengths
 * alone.
 */
#include "game/objects/path_segment.h"

#include <cmath>

#include "platform/math/vector_ops.h"

namespace {

using platform::Vector;

Vector add(const Vector& p, const Vector& q) { return {p.x + q.x, p.y + q.y, p.z + q.z}; }
Vector sub(const Vector& p, const Vector& q) { return {p.x - q.x, p.y - q.y, p.z - q.z}; }
Vector scale(const Vector& p, float k) { return {p.x * k, p.y * k, p.z * k}; }

}  // namespace

void LineSegment::init(const Vector& from, const Vector& to) {
  start = from;
  delta = sub(to, from);
  set_length(platform::length(delta));
}

Vector LineSegment::point_at(float t) const { return add(start, scale(delta, t)); }

// Not a unit vector: it is as long as the segment, so callers wanting a direction must normalise
// it.
Vector LineSegment::tangent_at(float) const { return delta; }

void CurveSegment::init(const Vector& p0, const Vector& p1, const Vector& p3, const Vector& p2) {
  points[0] = p0;
  points[1] = p1;
  points[2] = p3;
  points[3] = p2;
  // Bezier to polynomial form, a*t^3 + b*t^2 + c*t + p0. On one axis, p0=0, p1=1, p2=2, p3=3 give
  // c=3, b=0, a=0, so the point is 3t.
  c = scale(sub(p1, p0), 3.0f);
  b = sub(scale(sub(p2, p1), 3.0f), c);
  a = sub(sub(sub(p3, p0), c), b);
  // Must stay last, because measuring calls point_at, which reads a, b, c and points[0].
  set_length(chord_length(*this));
}

Vector CurveSegment::point_at(float t) const {
  return add(scale(add(scale(add(scale(a, t), b), t), c), t), points[0]);
}

Vector CurveSegment::tangent_at(float t) const {
  // The derivative 3a*t^2 + 2b*t + c, again unnormalised; at t=0 it is c.
  return add(scale(add(scale(a, 3.0f * t), scale(b, 2.0f)), t), c);
}

float chord_length(const PathSegment& segment) {
  float sum = 0.0f;
  Vector prev = segment.point_at(0.0f);
  for (std::int32_t i = 1; i <= kPathChords; ++i) {
    const Vector next = segment.point_at(static_cast<float>(i) / kPathChords);
    sum += platform::length(sub(next, prev));
    prev = next;
  }
  return sum;
}

float path_parameter_at(const PathSegment& segment, float distance) {
  if (!(segment.length > 0.0f)) return 0.0f;
  float sum = 0.0f;
  Vector prev = segment.point_at(0.0f);
  for (std::int32_t i = 0; i < kPathChords; ++i) {
    const Vector next = segment.point_at(static_cast<float>(i + 1) / kPathChords);
    const float chord = platform::length(sub(next, prev));
    // Within a chord the rest is divided by the whole length, which is exact when chords are
    // equal. On a line of length 10, distance 2.52 passes 50 chords (2.5), giving 0.02/10 + 50/200
    // = 0.252.
    if (sum + chord > distance)
      return (distance - sum) / segment.length + static_cast<float>(i) / kPathChords;
    sum += chord;
    prev = next;
  }
  return 1.0f;
}

// With lengths 4 and 6, segment 1 at 27 drops to 7 after whole laps and lands on segment 2 at 3;
// segment 1 at -1 becomes segment 2 at 5.
bool path_normalize_position(const std::vector<PathSegment*>& path, std::int32_t& segment,
                             float& position) {
  const auto count = static_cast<std::int32_t>(path.size());
  float total = 0.0f;
  for (const PathSegment* s : path) total += s->length;
  // A positive total is what lets the loops below end, and keeps fmod from dividing by zero.
  if (count == 0 || !(total > 0.0f) || segment < 1 || segment > count) return false;
  auto len = [&](std::int32_t s) { return path[static_cast<std::size_t>(s - 1)]->length; };
  std::int32_t s = segment;
  float p = position;
  // Whole laps first, exactly and in one step, so no step can loop for long
  // (laps counted in an integer overflowed it, and a remainder taken off in
  // floats stayed as large as the step).
  if (p >= total || p < -total) p = std::fmod(p, total);
  while (p >= len(s)) {  // ends: a zero-length segment is always passed over
    p -= len(s);
    s = s == count ? 1 : s + 1;
  }
  // fmod keeps the sign, so a backward step can still be negative here.
  while (p < 0.0f) {
    s = s == 1 ? count : s - 1;
    p += len(s);
  }
  // Rounding may leave p on a segment's end, or on one of length 0.
  std::int32_t guard = count;
  // A tiny negative p plus the length can round to the length itself; that place is the next
  // segment's start. The guard limits the walk to one lap.
  while (p >= len(s) && guard-- > 0) {
    p = 0.0f;
    s = s == count ? 1 : s + 1;
  }
  segment = s;
  position = p;
  return true;
}
