#pragma once
// A stack of matrices whose top starts as the identity; the renderer keeps one.
#include <vector>

#include "platform/math/matrix.h"

namespace platform {

class MatrixStack {
 public:
  MatrixStack() : stack{IDENTITY_MATRIX} {}

  const Matrix& top() const { return stack.back(); }
  // Duplicates the top.
  void push() { stack.push_back(stack.back()); }
  // Drops the top; the last matrix is never dropped, so top() stays valid.
  bool pop();
  void load_identity() { stack.back() = IDENTITY_MATRIX; }
  void load(const Matrix& m) { stack.back() = m; }
  // top = top x m (m applied after the top).
  void multiply(const Matrix& m);
  // top = m x top (m applied before the top).
  void multiply_local(const Matrix& m);
  std::size_t depth() const { return stack.size(); }

 private:
  std::vector<Matrix> stack;
};

}  // namespace platform
