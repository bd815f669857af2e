#pragma once
// Turns the words of an expression text into tokens. The tokens double as
// the nodes of the parse tree through their child and sibling links; they
// live only while one text is compiled.
#include <cstdint>

#include "engine/core/dyn_array.h"
#include "engine/core/script_lexer.h"

enum ExpressionTokenKind : std::int32_t {
  TOKEN_OPERATOR = 1,
  TOKEN_NAME = 2,
  TOKEN_NUMBER = 3,
  TOKEN_OPEN = 4,
  TOKEN_CLOSE = 5,
  TOKEN_COMMA = 6,
};

struct ExpressionToken {
  const char* text;
  std::int32_t kind;
  std::int8_t precedence;  // operators: from the operator table; names 9
  ExpressionToken* first_child;
  ExpressionToken* next_sibling;
  // "!" 1, other operators 2, a call its argument count, else 0; an operator
  // word missing from the operator table keeps 0.
  std::int8_t operand_count;
  std::int32_t position;  // 1-based character of the text where the word begins
};

class ExpressionTokenizer : public ScriptLexer {
 public:
  // Longest text accepted, in tokens; longer ones are refused by the compiler.
  static constexpr int MAX_TOKENS = 1024;

  ExpressionTokenizer() : tokens(sizeof(ExpressionToken), 20) {}

  // Word at the 1-based text position `position`.
  void add_word(const char* word, int position);
  ExpressionToken* token(int i) { return static_cast<ExpressionToken*>(tokens.item(i)); }
  int count() const { return tokens.count(); }
  void release() { tokens.release(); }

  // 1-based position of the first word longer than MAX_TOKEN, 0 when none.
  int first_cut_word = 0;
  // Set when the text has more than MAX_TOKENS tokens (the rest is dropped).
  bool too_long = false;

 protected:
  void on_token(const char* text, int line) override;

 private:
  void add_token(const char* text, int position);

  DynArray tokens;
};
