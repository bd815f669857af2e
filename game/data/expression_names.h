#pragma once
// What the variants of MathExpression share: their name tables, in which a
// name's code is its position plus 2, and the named constants several of
// them accept.
#include <cstdint>
#include <span>

struct ExpressionNode;

// The code of `word` in a variant's name table (exact comparison); 0 when absent.
std::uint16_t expression_name_code(std::span<const char* const> names, const char* word);

// An animation condition name ("COND_" names, any case) whose index is at
// least `lowest`: writes the index as a constant and answers true.
bool resolve_condition_constant(ExpressionNode& node, const char* word, int lowest);
// A health state name ("HEALTH_EXCELLENT" 1 to "HEALTH_DEATH" 5, any case).
bool resolve_health_constant(ExpressionNode& node, const char* word);
// A named constant of a variant's own, compared exactly.
struct ExpressionConstant {
  const char* name;
  float value;
};
// A word of `constants`: writes its value and answers true.
bool resolve_constant(ExpressionNode& node, const char* word, std::span<const ExpressionConstant> constants);

// The remainder of a by b on floats (the languages' "fmodf"); 0 when b is 0.
float expression_fmod(float a, float b);
