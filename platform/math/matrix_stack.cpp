/*
 * Changes the top matrix in place.
 */
#include "platform/math/matrix_stack.h"

#include "platform/math/matrix_ops.h"

namespace platform {

bool MatrixStack::pop() {
  if (stack.size() <= 1) return false;
  stack.pop_back();
  return true;
}

void MatrixStack::multiply(const Matrix& m) { matrix_multiply(stack.back(), m); }

// The top is input and output at once, which matrix_multiply allows.
void MatrixStack::multiply_local(const Matrix& m) { matrix_multiply(stack.back(), m, stack.back()); }

}  // namespace platform
