/*
 * Runs a state machine over the text one character at a time and hands finished tokens to
 * on_token. start() opens a token, add() extends it and deliver() stores it in the pool and passes
 * it on, along with the current line. The loop ends by flushing a pending token and then sending
 * the empty end token.
 */
#include "engine/core/script_lexer.h"

#include <cctype>
#include <cstring>

// strchr also matches the terminator of the set, so 0 is ruled out first.
bool is_punctuation(int c) { return c != 0 && std::strchr("(),\"{}/:", c) != nullptr; }

namespace {
bool is_space(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }
}  // namespace

void ScriptLexer::start(char c, State state) {
  length_ = 0;
  token_offset_ = offset_;
  token_cut_ = false;
  add(c);
  state_ = state;
}

void ScriptLexer::add(char c) {
  if (length_ < MAX_TOKEN)
    token_[length_++] = c;
  else
    token_cut_ = true;
}

void ScriptLexer::deliver() {
  token_[length_] = 0;
  const char* stored = pool_.add(token_, length_);
  length_ = 0;
  state_ = State::BETWEEN;
  on_token(stored != nullptr ? stored : "", line_);
}

void ScriptLexer::deliver_char(char c) {
  length_ = 0;
  token_offset_ = offset_;
  token_cut_ = false;
  add(c);
  deliver();
}

void ScriptLexer::tokenize(const char* text) {
  line_ = 1;
  length_ = 0;
  state_ = State::BETWEEN;
  const char* p = text;
  for (; *p != 0; ++p) {
    offset_ = static_cast<int>(p - text);
    const char c = *p;
    const bool comment_opener = c == '/' && (p[1] == '/' || p[1] == '*');
    switch (state_) {
      case State::WORD:
        if (!is_space(c) && !is_punctuation(c)) {
          add(c);
          break;
        }
        // The character that ends a word is then handled as if between tokens: "a(" gives "a" and
        // then "(".
        deliver();
        [[fallthrough]];
      case State::BETWEEN:
        if (comment_opener) {
          state_ = p[1] == '/' ? State::LINE_COMMENT : State::BLOCK_COMMENT;
          ++p;
        } else if (c == '"') {
          start(c, State::STRING);
        } else if (is_punctuation(c)) {
          deliver_char(c);
        } else if (!is_space(c)) {
          start(c, State::WORD);
        }
        break;
      case State::STRING:
        // String tokens keep both quotes, so an empty string arrives as two quote characters.
        add(c);
        if (c == '"') deliver();
        break;
      case State::LINE_COMMENT:
        if (c == '\n') state_ = State::BETWEEN;
        break;
      case State::BLOCK_COMMENT:
        if (c == '*' && p[1] == '/') {
          state_ = State::BETWEEN;
          ++p;
        }
        break;
    }
    // Counted after the switch, so a word ended by a newline still gets its own line number.
    if (c == '\n') ++line_;
  }
  // A pending word or unclosed string first, then the empty end token.
  if (length_ > 0 && (state_ == State::WORD || state_ == State::STRING)) deliver();
  length_ = 0;
  token_offset_ = static_cast<int>(p - text);
  token_cut_ = false;
  deliver();
}
