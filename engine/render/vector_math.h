#pragma once
// Vector arithmetic. Every output may be one of the inputs.
#include "engine/render/math_types.h"

inline void vector_negate(Vector& out, const Vector& v) { out = Vector{-v.x, -v.y, -v.z}; }

inline void vector_add(Vector& out, const Vector& a, const Vector& b) {
  out = Vector{a.x + b.x, a.y + b.y, a.z + b.z};
}

inline void vector_subtract(Vector& out, const Vector& a, const Vector& b) {
  out = Vector{a.x - b.x, a.y - b.y, a.z - b.z};
}

inline void vector_scale(Vector& out, const Vector& v, float s) { out = Vector{v.x * s, v.y * s, v.z * s}; }

inline void scalar_times_vector(Vector& out, float s, const Vector& v) { vector_scale(out, v, s); }

inline void vector_add_to(Vector& v, const Vector& w) { vector_add(v, v, w); }

inline void vector_subtract_from(Vector& v, const Vector& w) { vector_subtract(v, v, w); }

inline void vector_scale_by(Vector& v, float s) { vector_scale(v, v, s); }

// Exact comparisons: callers use them to tell whether a value was changed.
inline bool vector_equals(const Vector& a, const Vector& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

inline bool vector_differs(const Vector& a, const Vector& b) { return !vector_equals(a, b); }

// v with y negated: between world space and the y-down camera space.
inline void vector_negate_y(Vector& out, const Vector& v) { out = Vector{v.x, -v.y, v.z}; }
