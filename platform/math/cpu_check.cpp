#include "platform/math/cpu_check.h"

#include "platform/math/matrix_ops.h"
#include "platform/math/vector_ops.h"

namespace platform {

std::int32_t vertexf_check_cpu() {
  // Small integers keep every step exact, so any difference is a real fault.
  Matrix a{{0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 2, 0, 3, 4, 5, 1}};
  Matrix b = a;
  matrix_multiply(b, a);
  Vector p{1, 2, 3};
  point_transform(p, b);
  const Vector expected{-2, 5, 27};
  return p.x == expected.x && p.y == expected.y && p.z == expected.z ? 1 : 0;
}

}  // namespace platform
