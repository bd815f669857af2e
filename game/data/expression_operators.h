#pragma once
// The operator table of the expression language.
#include <cstdint>

struct ExpressionOperator {
  const char* word;
  std::int8_t precedence;  // higher binds tighter
  std::int8_t operands;
  std::uint16_t code;
};

inline constexpr std::uint16_t OP_NOT = 0x8001;
inline constexpr std::uint16_t OP_ADD = 0x8002;
inline constexpr std::uint16_t OP_SUBTRACT = 0x8003;
inline constexpr std::uint16_t OP_MULTIPLY = 0x8004;
inline constexpr std::uint16_t OP_DIVIDE = 0x8005;
inline constexpr std::uint16_t OP_POWER = 0x8006;
inline constexpr std::uint16_t OP_LESS = 0x8007;
inline constexpr std::uint16_t OP_GREATER = 0x8008;
inline constexpr std::uint16_t OP_LESS_EQUAL = 0x8009;
inline constexpr std::uint16_t OP_GREATER_EQUAL = 0x800A;
inline constexpr std::uint16_t OP_NOT_EQUAL = 0x800B;
inline constexpr std::uint16_t OP_EQUAL = 0x800C;
inline constexpr std::uint16_t OP_AND = 0x800D;
inline constexpr std::uint16_t OP_OR = 0x800E;

// Precedence given to names; above every operator.
inline constexpr std::int8_t NAME_PRECEDENCE = 9;

// The entry whose word equals `word` exactly; null when none.
const ExpressionOperator* find_operator(const char* word);
