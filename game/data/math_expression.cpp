/*
 * Turns infix text into a flat prefix list of nodes and computes its value. compile splits the
 * text into tokens, checks them, links them into a tree through first_child and next_sibling, and
 * emit then walks that tree to append the nodes. Evaluation runs over the list with one shared
 * index, each call consuming exactly the nodes of its own subtree. Derived classes join in at two
 * points: resolve_name while compiling and evaluate_node while evaluating.
 */
#include "game/data/math_expression.h"

#include <cmath>
#include <cstdlib>

#include "game/data/expression_check.h"
#include "game/data/expression_operators.h"
#include "game/data/expression_tokenizer.h"

double expression_pow(float a, float b) { return std::pow(double{a}, double{b}); }

// A null text counts as empty. Only the message is reset: nodes of an earlier compile stay, and
// evaluate starts at node 1, so an object serves one text.
bool MathExpression::compile(const char* text) {
  message_.clear();
  if (text == nullptr) text = "";
  ExpressionTokenizer tokenizer;
  tokenizer.tokenize(text);
  if (!check_expression(tokenizer, text, message_)) {
    tokenizer.release();
    return false;
  }
  ExpressionToken* root = nullptr;
  parse(tokenizer, 1, tokenizer.count(), &root);
  // The tree is made of the tokenizer's own tokens, so it must be emitted before the release.
  emit(root, text);
  tokenizer.release();
  return true;
}

void MathExpression::copy_compiled(const MathExpression& other) {
  for (int i = 1; i <= other.node_count(); ++i) nodes.add(other.node(i));
  message_ = other.message_;
}

// The operator of lowest precedence at bracket depth 0 (the later one on
// equal precedence, so equal operators group to the left); 0 when none.
static int lowest_operator(ExpressionTokenizer& tokenizer, int first, int last) {
  int chosen = 0;
  int depth = 0;
  for (int i = first; i <= last; ++i) {
    const ExpressionToken* token = tokenizer.token(i);
    if (token->kind == TOKEN_OPEN) ++depth;
    if (token->kind == TOKEN_CLOSE) --depth;
    // The <= makes the later of two equals the root: 8 - 3 - 2 splits at the second minus and
    // gives 3, where < would give 7.
    if (depth == 0 && token->kind == TOKEN_OPERATOR &&
        (chosen == 0 || token->precedence <= tokenizer.token(chosen)->precedence))
      chosen = i;
  }
  return chosen;
}

void MathExpression::parse(ExpressionTokenizer& tokenizer, int first, int last, ExpressionToken** slot) {
  if (first > last) return;
  ExpressionToken* head = tokenizer.token(first);
  if (first == last) {
    *slot = head;
    return;
  }
  if (const int chosen = lowest_operator(tokenizer, first, last)) {
    ExpressionToken* op = tokenizer.token(chosen);
    *slot = op;
    // A one-operand operator stands before its operand, so only the right side is parsed.
    if (op->operand_count == 1) {
      parse(tokenizer, chosen + 1, last, &op->first_child);
    } else {
      parse(tokenizer, first, chosen - 1, &op->first_child);
      // The right operand hangs on the left one as its sibling, so it can be linked only once the
      // left exists.
      if (op->first_child != nullptr) parse(tokenizer, chosen + 1, last, &op->first_child->next_sibling);
    }
    return;
  }
  const ExpressionToken* tail = tokenizer.token(last);
  // No operator was found outside brackets, so this is a bracketed group or a call. Brackets shape
  // the tree but leave no node.
  if (head->kind == TOKEN_OPEN && tail->kind == TOKEN_CLOSE) {
    parse(tokenizer, first + 1, last - 1, slot);
  } else if (head->kind == TOKEN_NAME && tail->kind == TOKEN_CLOSE && last - first >= 2) {
    parse_call(tokenizer, first, last, slot);
  }
}

// name ( a , b , ... ): the arguments split at the commas of depth 0.
void MathExpression::parse_call(ExpressionTokenizer& tokenizer, int first, int last, ExpressionToken** slot) {
  ExpressionToken* name = tokenizer.token(first);
  // Counted afresh from the arguments found. In f(a, b), tokens 1 to 6, the pieces are token 3 and
  // token 5, giving 2; in f() the closing bracket falls on start and the count stays 0.
  name->operand_count = 0;
  *slot = name;
  ExpressionToken** link = &name->first_child;
  int start = first + 2;
  int depth = 0;
  for (int i = first + 2; i <= last; ++i) {
    const ExpressionToken* token = tokenizer.token(i);
    if (token->kind == TOKEN_OPEN) ++depth;
    if (token->kind == TOKEN_CLOSE) --depth;
    const bool piece_ends = i == last || (depth == 0 && token->kind == TOKEN_COMMA);
    if (!piece_ends || i == start) continue;
    parse(tokenizer, start, i - 1, link);
    if (*link == nullptr) return;
    link = &(*link)->next_sibling;
    ++name->operand_count;
    start = i + 1;
  }
}

// Emits the token, its children, then its siblings, so operands follow their operator in order: a
// + 2 * b becomes + a * 2 b.
void MathExpression::emit(const ExpressionToken* token, const char* text) {
  if (token == nullptr || token->kind >= TOKEN_OPEN) return;
  // The kind starts at 0, which lets the last branch tell an unknown name from a named constant,
  // where resolve_name also returns false but has set the kind.
  ExpressionNode node{};
  if (token->kind == TOKEN_NUMBER) {
    node.set_value(static_cast<float>(std::strtod(token->text, nullptr)));
  } else if (resolve_name(node, *token)) {
    node.kind = NODE_CODE;
  } else if (node.kind != NODE_CONSTANT) {
    node.set_value(0);  // a name nobody knows
    if (message_.empty())
      message_ = expression_message(text, "unknown name \"" + std::string(token->text) + "\" at character " +
                                              std::to_string(token->position) + " reads as 0");
  }
  node.argument_count = token->operand_count;
  nodes.add(&node);
  emit(token->first_child, text);
  emit(token->next_sibling, text);
}

float MathExpression::evaluate() {
  std::int32_t index = 1;
  return evaluate_from(index);
}

float MathExpression::evaluate_from(std::int32_t& index) {
  const ExpressionNode* node = this->node(index);
  if (node == nullptr) return 0;
  ++index;
  // AND and OR stop early: a false left side settles AND and a true one settles OR. The unused
  // right side must still be stepped over, or the caller would read its nodes as the next operand.
  if (node->kind == NODE_CODE && (node->code() == OP_AND || node->code() == OP_OR)) {
    const bool left = evaluate_from(index) != 0;
    if (left == (node->code() == OP_OR)) {
      skip_operand(index);
      return left ? 1.0f : 0.0f;
    }
    return evaluate_from(index) != 0 ? 1.0f : 0.0f;
  }
  float arguments[MAX_EXPRESSION_ARGUMENTS] = {};
  for (int i = 0; i < node->argument_count && i < MAX_EXPRESSION_ARGUMENTS; ++i)
    arguments[i] = evaluate_from(index);
  return evaluate_node(*node, arguments);
}

// pending is the number of subtrees still to pass. Over * 2 b it goes 1, 2, 1, 0, and the index
// moves on by three nodes.
void MathExpression::skip_operand(std::int32_t& index) const {
  for (int pending = 1; pending > 0 && index <= nodes.count(); ++index)
    pending += node(index)->argument_count - 1;
}

float MathExpression::apply_operator(const ExpressionNode& node, const float* a) const {
  if (node.kind == NODE_CONSTANT) return node.value();
  if (node.kind != NODE_CODE) return 0;
  // NOT is the one operator with a single operand that has a value here; other codes give 0.
  if (node.argument_count == 1) return node.code() == OP_NOT && a[0] == 0 ? 1.0f : 0.0f;
  if (node.argument_count != 2) return 0;
  switch (node.code()) {
    case OP_ADD:
      return a[0] + a[1];
    case OP_SUBTRACT:
      return a[0] - a[1];
    case OP_MULTIPLY:
      return a[0] * a[1];
    case OP_DIVIDE:
      return a[0] / a[1];
    case OP_POWER:
      return static_cast<float>(expression_pow(a[0], a[1]));
    case OP_LESS:
      return a[0] < a[1] ? 1.0f : 0.0f;
    case OP_GREATER:
      return a[0] > a[1] ? 1.0f : 0.0f;
    case OP_LESS_EQUAL:
      return a[0] <= a[1] ? 1.0f : 0.0f;
    case OP_GREATER_EQUAL:
      return a[0] >= a[1] ? 1.0f : 0.0f;
    case OP_NOT_EQUAL:
      return a[0] != a[1] ? 1.0f : 0.0f;
    case OP_EQUAL:
      return a[0] == a[1] ? 1.0f : 0.0f;
    // evaluate_from settles AND and OR itself, so these two cases serve direct callers.
    case OP_AND:
      return a[0] != 0 && a[1] != 0 ? 1.0f : 0.0f;
    case OP_OR:
      return a[0] != 0 || a[1] != 0 ? 1.0f : 0.0f;
    default:
      return 0;
  }
}

bool MathExpression::resolve_operator(ExpressionNode& node, const ExpressionToken& token) const {
  const ExpressionOperator* op = find_operator(token.text);
  if (op == nullptr) return false;
  node.set_code(op->code);
  return true;
}
