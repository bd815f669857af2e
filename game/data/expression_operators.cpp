/*
 * Holds the fixed operator table and looks words up in it by linear search.
 */
#include "game/data/expression_operators.h"

#include <cstring>

namespace {

constexpr ExpressionOperator OPERATORS[] = {
    {"!", 8, 1, OP_NOT},         {"+", 5, 2, OP_ADD},
    {"-", 5, 2, OP_SUBTRACT},    {"*", 6, 2, OP_MULTIPLY},
    {"/", 6, 2, OP_DIVIDE},      {"^", 7, 2, OP_POWER},
    {"<", 4, 2, OP_LESS},        {">", 4, 2, OP_GREATER},
    {"<=", 4, 2, OP_LESS_EQUAL}, {">=", 4, 2, OP_GREATER_EQUAL},
    {"!=", 4, 2, OP_NOT_EQUAL},  {"==", 4, 2, OP_EQUAL},
    {"&&", 3, 2, OP_AND},        {"||", 2, 2, OP_OR},
};

}  // namespace

// The whole word must match, so "<" never hides "<=" and row order is free. The result points into
// static storage and must not be freed.
const ExpressionOperator* find_operator(const char* word) {
  for (const ExpressionOperator& op : OPERATORS)
    if (std::strcmp(op.word, word) == 0) return &op;
  return nullptr;
}
