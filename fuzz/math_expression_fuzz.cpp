// Conditions come from data tables a data author writes: any text must
// compile into one whole expression or be refused with a message, and
// evaluating either must never crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/data/math_expression_task.h"

namespace {

// The node list holds exactly one prefix expression: each node's arguments
// follow it, and the last node closes the first.
bool is_one_expression(const MathExpression& expression) {
  int pending = 1;
  for (int i = 1; i <= expression.node_count(); ++i) {
    if (pending == 0) return false;
    pending += expression.node(i)->argument_count - 1;
  }
  return pending == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  MathExpressionTask expression;
  const bool ok = expression.compile(text.c_str());
  if (ok ? !is_one_expression(expression) : expression.node_count() != 0) __builtin_trap();
  if (!ok && expression.compile_message().empty()) __builtin_trap();
  const float value = expression.evaluate_for(nullptr);
  if (!ok && value != 0) __builtin_trap();
  return 0;
}
