#pragma once
// A piece of a track path in world space: a point and a tangent for every
// parameter t from 0 (start) to 1 (end), and its length in world units.
#include <cstdint>
#include <vector>

#include "platform/math/vector.h"

class PathSegment {
 public:
  virtual ~PathSegment() = default;
  virtual platform::Vector point_at(float t) const = 0;
  virtual platform::Vector tangent_at(float t) const = 0;

  void set_length(float new_length) { length = new_length; }

  std::int32_t kind = 0;  // 1 line, 2 curve
  float length = 0.0f;
};

class LineSegment : public PathSegment {
 public:
  LineSegment() { kind = 1; }
  void init(const platform::Vector& from, const platform::Vector& to);
  platform::Vector point_at(float t) const override;
  platform::Vector tangent_at(float t) const override;

  platform::Vector start;
  platform::Vector delta;
};

class CurveSegment : public PathSegment {
 public:
  CurveSegment() { kind = 2; }
  // Argument order: start, control near the start, end, control near the end.
  void init(const platform::Vector& p0, const platform::Vector& p1, const platform::Vector& p3,
            const platform::Vector& p2);
  platform::Vector point_at(float t) const override;
  platform::Vector tangent_at(float t) const override;

  platform::Vector points[4];  // in init's argument order
  platform::Vector a, b, c;
};

// Number of chords a curve's length and parameter are measured with.
inline constexpr std::int32_t kPathChords = 200;

// Length of a segment's polyline of `kPathChords` chords.
float chord_length(const PathSegment& segment);

// The parameter t at `distance` along the segment, measured by its chords;
// 0 for a segment of length 0.
float path_parameter_at(const PathSegment& segment, float distance);

// Brings (segment, position) onto the path (segments 1-based, wrapping).
// Segments of length 0 are passed over; false, with nothing changed, when
// the whole path has length 0 or no segments.
bool path_normalize_position(const std::vector<PathSegment*>& path, std::int32_t& segment,
                             float& position);
