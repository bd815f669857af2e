#pragma once
// An axis-aligned box. It is empty when any minimum exceeds its maximum (or
// compares false with it, as NaN does); a new box is empty.
#include <cfloat>

#include "engine/render/math_types.h"

class BoundingBox {
 public:
  void set_point(const Vector& p) { min = max = p; }
  // An empty box becomes the point; otherwise the box grows to take it in.
  void add_point(const Vector& p);
  // Grows to take in the other box; an empty other changes nothing.
  void merge(const BoundingBox& other);
  // Shrinks to the part shared with the other box (empty when none).
  void intersect(const BoundingBox& other);
  bool is_empty() const;
  void center(Vector& out) const;
  // Bounds included.
  bool contains(const Vector& p) const;
  // Boxes that touch at a face overlap.
  bool overlaps(const BoundingBox& other) const;

  Vector min{FLT_MAX, FLT_MAX, FLT_MAX};
  Vector max{-FLT_MAX, -FLT_MAX, -FLT_MAX};
};

static_assert(sizeof(BoundingBox) == 24);
