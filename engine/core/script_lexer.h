#pragma once
// Splits a script into words, quoted strings and single punctuation
// characters, skipping comments, and hands each token with its line number
// to the derived class.
#include "engine/core/string_pool.h"

// The eight punctuation characters: ( ) , " { } / :
bool is_punctuation(int c);

class ScriptLexer {
 public:
  // Longest token kept; the rest of a longer token is dropped.
  static constexpr int MAX_TOKEN = 255;

  ScriptLexer() = default;
  virtual ~ScriptLexer() = default;
  ScriptLexer(const ScriptLexer&) = delete;
  ScriptLexer& operator=(const ScriptLexer&) = delete;

  // Ends with an empty token, which derived classes take as the end.
  void tokenize(const char* text);

 protected:
  // The token text stays valid until the lexer is destroyed.
  virtual void on_token(const char* text, int line) = 0;
  // While on_token runs: where the token begins in the text (0-based; the end
  // token gives the text's length) and whether it was longer than MAX_TOKEN.
  int token_offset() const { return token_offset_; }
  bool token_cut() const { return token_cut_; }

 private:
  enum class State { BETWEEN, WORD, STRING, LINE_COMMENT, BLOCK_COMMENT };

  void start(char c, State state);
  void add(char c);
  void deliver();
  void deliver_char(char c);

  StringPool pool_;
  char token_[MAX_TOKEN + 1] = {};
  int length_ = 0;
  int line_ = 1;
  int offset_ = 0;
  int token_offset_ = 0;
  bool token_cut_ = false;
  State state_ = State::BETWEEN;
};
