#pragma once
// Planes: building, normalising and reflecting through them.
#include "platform/math/matrix.h"
#include "platform/math/plane_equation.h"
#include "platform/math/vector.h"

namespace platform {

// The plane through three points, normal (b - a) x (c - a) of unit length.
// Points on one line give the zero plane.
void plane_from_points(PlaneEquation& out, const Vector& a, const Vector& b, const Vector& c);

// The plane through the point with the normal as given (not normalised).
void plane_from_point_normal(PlaneEquation& out, const Vector& point, const Vector& normal);

// All four values divided by the length of (a, b, c); the zero plane stays zero.
void plane_normalize(PlaneEquation& out, const PlaneEquation& plane);

// The mirror matrix at the plane (normalised first).
void matrix_reflection(Matrix& out, const PlaneEquation& plane);

}  // namespace platform
