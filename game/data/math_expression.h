#pragma once
// A compiled condition of the game's data: the text is compiled once, when
// its table loads, into a flat list of nodes in prefix order, and evaluated
// against a variable context as often as needed. This base knows numbers and
// operators only; the variants add variables, functions and named constants
// through evaluate_node and resolve_name.
#include <bit>
#include <cstdint>
#include <string>

#include "engine/core/dyn_array.h"

struct ExpressionToken;
class ExpressionTokenizer;

enum ExpressionNodeKind : std::int32_t {
  NODE_CODE = 1,      // operator, variable or function
  NODE_CONSTANT = 2,  // number or named constant
};

struct ExpressionNode {
  std::int32_t kind;
  std::uint32_t payload;  // code in the low 16 bits, or the float value
  std::int8_t argument_count;

  std::uint16_t code() const { return static_cast<std::uint16_t>(payload & 0xFFFF); }
  float value() const { return std::bit_cast<float>(payload); }
  void set_code(std::uint16_t code) {
    kind = NODE_CODE;
    payload = code;
  }
  void set_value(float value) {
    kind = NODE_CONSTANT;
    payload = std::bit_cast<std::uint32_t>(value);
  }
};

inline constexpr int MAX_EXPRESSION_ARGUMENTS = 8;

// The language's power function, also the game's general float power:
// both widened to double; callers round where they store the result.
double expression_pow(float a, float b);

class MathExpression {
 public:
  MathExpression() : nodes(sizeof(ExpressionNode), 20) {}
  virtual ~MathExpression() = default;
  MathExpression(const MathExpression&) = delete;
  MathExpression& operator=(const MathExpression&) = delete;

  // Appends the text's nodes. A malformed text appends nothing and gives
  // false; compile_message() then names the text, the word and its position.
  bool compile(const char* text);
  // Why the last compile refused its text, or the first unknown name it read
  // as 0 (the text was accepted then); empty when all was well.
  const std::string& compile_message() const { return message_; }

  // Appends the nodes of an expression that compiled a text and takes its
  // message: as compiling the same text again, without the parse.
  void copy_compiled(const MathExpression& other);

  // The value of the compiled expression; 0 when nothing was compiled.
  float evaluate();

  // The value of one node from its evaluated arguments (at most 8).
  virtual float evaluate_node(const ExpressionNode& node, const float* arguments) {
    return apply_operator(node, arguments);
  }
  // True when the word is a code word, the code written into the node;
  // false otherwise, a named constant having written its value.
  virtual bool resolve_name(ExpressionNode& node, const ExpressionToken& token) {
    return resolve_operator(node, token);
  }

  float apply_operator(const ExpressionNode& node, const float* arguments) const;
  bool resolve_operator(ExpressionNode& node, const ExpressionToken& token) const;

  int node_count() const { return nodes.count(); }
  const ExpressionNode* node(int i) const { return static_cast<const ExpressionNode*>(nodes.item(i)); }

 protected:
  // Evaluates the subtree at the 1-based `index` and moves the index past it.
  float evaluate_from(std::int32_t& index);

 private:
  void skip_operand(std::int32_t& index) const;
  void parse(ExpressionTokenizer& tokenizer, int first, int last, ExpressionToken** slot);
  void parse_call(ExpressionTokenizer& tokenizer, int first, int last, ExpressionToken** slot);
  void emit(const ExpressionToken* token, const char* text);

  DynArray nodes;
  std::string message_;
};
