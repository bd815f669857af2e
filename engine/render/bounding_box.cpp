/*
 * Grows, shrinks and tests a box held as its lowest and highest corners. add_point and merge ask
 * is_empty first, because an empty box left by intersect can hold leftover corners that would
 * distort the result.
 */
#include "engine/render/bounding_box.h"

#include <algorithm>

namespace {

bool in_range(float value, float low, float high) { return low <= value && value <= high; }

}  // namespace

void BoundingBox::add_point(const Vector& p) {
  if (is_empty()) {
    set_point(p);
    return;
  }
  min = Vector{std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z)};
  max = Vector{std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z)};
}

void BoundingBox::merge(const BoundingBox& other) {
  if (other.is_empty()) return;
  if (is_empty()) {
    *this = other;
    return;
  }
  min = Vector{std::min(min.x, other.min.x), std::min(min.y, other.min.y), std::min(min.z, other.min.z)};
  max = Vector{std::max(max.x, other.max.x), std::max(max.y, other.max.y), std::max(max.z, other.max.z)};
}

void BoundingBox::intersect(const BoundingBox& other) {
  // No test for a shared part is needed: x ranges 0 to 2 and 5 to 6 give minimum 5 and maximum 2,
  // which is_empty recognises.
  min = Vector{std::max(min.x, other.min.x), std::max(min.y, other.min.y), std::max(min.z, other.min.z)};
  max = Vector{std::min(max.x, other.max.x), std::min(max.y, other.max.y), std::min(max.z, other.max.z)};
}

// Negating the whole test makes a NaN corner count as empty, since comparisons with NaN are false.
bool BoundingBox::is_empty() const { return !(min.x <= max.x && min.y <= max.y && min.z <= max.z); }

void BoundingBox::center(Vector& out) const {
  out = Vector{(min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f, (min.z + max.z) * 0.5f};
}

bool BoundingBox::contains(const Vector& p) const {
  return in_range(p.x, min.x, max.x) && in_range(p.y, min.y, max.y) && in_range(p.z, min.z, max.z);
}

bool BoundingBox::overlaps(const BoundingBox& other) const {
  const auto axis = [](float a0, float a1, float b0, float b1) {
    // Two ranges meet when one starts inside the other. Both tests are needed: 0 does not lie in 3
    // to 4, but 3 lies in 0 to 10.
    return in_range(a0, b0, b1) || in_range(b0, a0, a1);
  };
  return axis(min.x, max.x, other.min.x, other.max.x) && axis(min.y, max.y, other.min.y, other.max.y) &&
         axis(min.z, max.z, other.min.z, other.max.z);
}
