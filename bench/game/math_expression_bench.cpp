// A task condition is compiled once when the rules load and evaluated for
// every unit's every task choice; thousands of visitors make the second cheap.
#include <benchmark/benchmark.h>

#include "game/data/math_expression_task.h"

namespace {

constexpr const char* TASK_CONDITION =
    "hungry_level > TASK_START_EAT_LEVEL && is_in_cage && !is_night || "
    "if_else(is_adult, random_range(0, 1), 0) > 0.5 && health <= HEALTH_SICK";

void BM_CompileTaskCondition(benchmark::State& state) {
  for (auto _ : state) {
    MathExpressionTask expression;
    benchmark::DoNotOptimize(expression.compile(TASK_CONDITION));
  }
}
BENCHMARK(BM_CompileTaskCondition);

void BM_EvaluateTaskCondition(benchmark::State& state) {
  MathExpressionTask expression;
  expression.compile(TASK_CONDITION);
  for (auto _ : state) benchmark::DoNotOptimize(expression.evaluate_for(nullptr));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EvaluateTaskCondition);

}  // namespace
