/*
 * Checks in one pass from left to right that a tokenized infix expression is well made, and builds
 * the message for the first fault found. A flag tells whether an operand or an operator must come
 * next, and a stack holds the brackets still open. Each token is tested against both, then updates
 * them; whatever is left at the end decides the last faults. The tokenizer must already hold the
 * whole text, since the text itself is only quoted in messages.
 */
#include "game/data/expression_check.h"

#include <vector>

#include "game/data/expression_tokenizer.h"
#include "game/data/math_expression.h"

namespace {

// Longest piece of the text quoted in a message.
constexpr std::size_t QUOTED_TEXT_SIZE = 80;

// An open bracket with the name of its call (null for a group).
struct OpenBracket {
  const ExpressionToken* bracket;
  const ExpressionToken* name;
  // Arguments completed so far: raised at each comma and once more at the closing bracket, so "f (
  // a , b )" goes 0, 1, 2.
  int arguments;
};

class Checker {
 public:
  explicit Checker(ExpressionTokenizer& tokenizer) : tokens_(tokenizer) {}

  // Empty when the tokens are well made, else what is wrong.
  std::string run();

 private:
  std::string word(const ExpressionToken* token, const char* what) const {
    return "\"" + std::string(token->text) + "\" at character " + std::to_string(token->position) + " " +
           what;
  }
  std::string operand(const ExpressionToken* token, bool name_call);
  std::string open();
  std::string close(const ExpressionToken* token);
  std::string comma(const ExpressionToken* token);
  std::string op(const ExpressionToken* token);
  std::string end() const;

  ExpressionTokenizer& tokens_;
  std::vector<OpenBracket> open_;
  // Last token accepted, null before the first; it tells apart the reasons why an operand is
  // missing.
  const ExpressionToken* previous_ = nullptr;
  bool expect_operand_ = true;
  int i_ = 0;
};

std::string Checker::run() {
  // Tested before the walk because tokens past the limit were dropped, and a walk over the rest
  // could blame the wrong word.
  if (tokens_.too_long)
    return "it has more than " + std::to_string(ExpressionTokenizer::MAX_TOKENS) + " words";
  if (tokens_.first_cut_word != 0)
    return "the word at character " + std::to_string(tokens_.first_cut_word) + " is longer than " +
           std::to_string(ScriptLexer::MAX_TOKEN) + " characters";
  for (i_ = 1; i_ <= tokens_.count(); ++i_) {
    const ExpressionToken* token = tokens_.token(i_);
    std::string fault;
    switch (token->kind) {
      case TOKEN_NUMBER:
        fault = operand(token, false);
        break;
      case TOKEN_NAME:
        // A name directly before "(" is a call. The count test keeps the look ahead within the
        // list.
        fault = operand(token, i_ < tokens_.count() && tokens_.token(i_ + 1)->kind == TOKEN_OPEN);
        break;
      case TOKEN_OPEN:
        fault = expect_operand_ ? open() : word(token, "needs an operator before it");
        break;
      case TOKEN_CLOSE:
        fault = close(token);
        break;
      case TOKEN_COMMA:
        fault = comma(token);
        break;
      default:
        fault = op(token);
        break;
    }
    if (!fault.empty()) return fault;
    // Read again through i_, because a call has moved it on to its "(", which close() must see to
    // recognise "f ( )".
    previous_ = tokens_.token(i_);
  }
  return end();
}

std::string Checker::operand(const ExpressionToken* token, bool name_call) {
  if (!expect_operand_) return word(token, "needs an operator before it");
  if (!name_call) {
    expect_operand_ = false;
    return {};
  }
  // expect_operand_ stays true, as the first argument or ")" comes next.
  ++i_;  // the call's "(" is taken with its name
  open_.push_back({tokens_.token(i_), token, 0});
  return {};
}

std::string Checker::open() {
  open_.push_back({tokens_.token(i_), nullptr, 0});
  return {};
}

std::string Checker::close(const ExpressionToken* token) {
  if (open_.empty()) return word(token, "has no \"(\" before it");
  OpenBracket& bracket = open_.back();
  // An operand is still due, which is right only for a call without arguments. "( )", "f ( a , )"
  // and "( a + )" each get their own message.
  if (expect_operand_) {
    const bool empty_call =
        bracket.name != nullptr && bracket.arguments == 0 && previous_->kind == TOKEN_OPEN;
    if (!empty_call)
      return previous_->kind == TOKEN_OPERATOR ? word(previous_, "lacks an operand")
             : previous_->kind == TOKEN_COMMA  ? word(token, "follows an empty argument")
                                               : word(token, "closes empty brackets");
  } else if (bracket.name != nullptr) {
    ++bracket.arguments;
  }
  if (bracket.arguments > MAX_EXPRESSION_ARGUMENTS)
    return word(bracket.name, "is called with more than 8 arguments");
  open_.pop_back();
  expect_operand_ = false;
  return {};
}

std::string Checker::comma(const ExpressionToken* token) {
  if (expect_operand_)
    return previous_ != nullptr && previous_->kind == TOKEN_OPERATOR
               ? word(previous_, "lacks an operand")
               : word(token, "follows an empty argument");
  if (open_.empty() || open_.back().name == nullptr)
    return word(token, "stands outside the brackets of a call");
  // The comma ends one argument and promises another, hence >=: with a limit of 8, the eighth
  // comma already announces a ninth argument.
  if (++open_.back().arguments >= MAX_EXPRESSION_ARGUMENTS)
    return word(open_.back().name, "is called with more than 8 arguments");
  expect_operand_ = true;
  return {};
}

std::string Checker::op(const ExpressionToken* token) {
  if (token->operand_count == 0) return word(token, "is not an operator of the language");
  if (token->operand_count == 2) {
    // There is no sign operator, so "- 5" is refused here.
    if (expect_operand_) return word(token, "lacks an operand");
    expect_operand_ = true;
    return {};
  }
  if (!expect_operand_) return word(token, "needs an operator before it");
  // The parser would drop the first of two "!": ask for brackets instead.
  if (previous_ != nullptr && previous_->kind == TOKEN_OPERATOR && previous_->operand_count == 1)
    return word(token, "follows another \"!\"; write ! ( ! x )");
  return {};
}

std::string Checker::end() const {
  if (!open_.empty()) {
    // The innermost open bracket is the one reported.
    return word(open_.back().bracket, "is not closed");
  }
  if (previous_ == nullptr) return "the text holds no expression";
  // With no bracket open, only an operator can leave an operand due, so previous_ is that
  // operator.
  if (expect_operand_) return word(previous_, "lacks an operand");
  return {};
}

}  // namespace

std::string expression_message(const char* text, const std::string& what) {
  std::string quoted(text);
  if (quoted.size() > QUOTED_TEXT_SIZE) quoted = quoted.substr(0, QUOTED_TEXT_SIZE) + "...";
  return "Expression \"" + quoted + "\": " + what;
}

bool check_expression(ExpressionTokenizer& tokenizer, const char* text, std::string& message) {
  Checker checker(tokenizer);
  const std::string fault = checker.run();
  if (fault.empty()) return true;
  // Written only on failure; on success the caller's message keeps its old content.
  message = expression_message(text, fault);
  return false;
}
