/*
 * Sorts each word from the lexer into a token kind by its first character, and gives operators
 * their precedence and operand count from the table.
 */
#include "game/data/expression_tokenizer.h"

#include <cctype>

#include "game/data/expression_operators.h"

void ExpressionTokenizer::on_token(const char* text, int) {
  if (token_cut() && first_cut_word == 0) first_cut_word = token_offset() + 1;
  add_word(text, token_offset() + 1);
}

void ExpressionTokenizer::add_word(const char* word, int position) {
  if (word[0] == 0) return;
  // "!name" is a negation of the name; "!=" stays one operator.
  if (word[0] == '!' && word[1] != '=') {
    // "!x" at 5 becomes "!" at 5 and "x" at 6. Only one "!" is split off.
    add_token("!", position);
    if (word[1] != 0) add_token(word + 1, position + 1);
    return;
  }
  add_token(word, position);
}

void ExpressionTokenizer::add_token(const char* text, int position) {
  if (tokens.count() >= MAX_TOKENS) {
    too_long = true;
    return;
  }
  // Starts as an operator with 0 operands; a word that matches nothing below stays so, and the
  // checker refuses it. Only the pointer to the text is kept, so the characters must outlive the
  // token.
  ExpressionToken token{text, TOKEN_OPERATOR, 0, nullptr, nullptr, 0, position};
  const unsigned char first = static_cast<unsigned char>(text[0]);
  if (std::isdigit(first)) {
    token.kind = TOKEN_NUMBER;
  } else if (std::isalpha(first) || first == '_') {
    token.kind = TOKEN_NAME;
    token.precedence = NAME_PRECEDENCE;
  } else if (first == '(' || first == ')' || first == ',') {
    token.kind = first == '(' ? TOKEN_OPEN : first == ')' ? TOKEN_CLOSE : TOKEN_COMMA;
  } else if (const ExpressionOperator* op = find_operator(text)) {
    token.precedence = op->precedence;
    token.operand_count = op->operands;
  }
  tokens.add(&token);
}
