/*
 * Builds planes, scales them to unit normals and turns them into mirror matrices.
 */
#include "platform/math/plane_ops.h"

#include "platform/math/vector_ops.h"

namespace platform {

void plane_from_points(PlaneEquation& out, const Vector& a, const Vector& b, const Vector& c) {
  const Vector e1{b.x - a.x, b.y - a.y, b.z - a.z};
  const Vector e2{c.x - a.x, c.y - a.y, c.z - a.z};
  Vector normal;
  cross_product(normal, e1, e2);
  vector_normalize(normal);
  // Any of the three points would do, as all lie on the plane.
  plane_from_point_normal(out, a, normal);
  plane_normalize(out, out);
}

void plane_from_point_normal(PlaneEquation& out, const Vector& point, const Vector& normal) {
  out = PlaneEquation{normal.x, normal.y, normal.z, -dot_product(point, normal)};
}

void plane_normalize(PlaneEquation& out, const PlaneEquation& plane) {
  const float len = length(Vector{plane.a, plane.b, plane.c});
  if (len == 0.0f) {
    out = PlaneEquation{};
    return;
  }
  const float k = 1.0f / len;
  out = PlaneEquation{plane.a * k, plane.b * k, plane.c * k, plane.d * k};
}

void matrix_reflection(Matrix& out, const PlaneEquation& plane) {
  PlaneEquation p;
  plane_normalize(p, plane);
  const float n[4] = {p.a, p.b, p.c, p.d};
  for (int i = 0; i < 4; ++i) {
    // For the plane y = 2, which is (0, 1, 0, -2), row 1 becomes (0, -1, 0) and row 3 (0, 4, 0),
    // so y = 5 goes to -5 + 4 = -1. The zero plane gives the identity.
    for (int j = 0; j < 3; ++j) out.m[i * 4 + j] = (i == j ? 1.0f : 0.0f) - 2.0f * n[i] * n[j];
    out.m[i * 4 + 3] = i == 3 ? 1.0f : 0.0f;
  }
}

}  // namespace platform
