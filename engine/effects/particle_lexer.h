#pragma once
// The particle compiler's token stream: the script lexer's tokens, each with
// its class, walked with a 1-based cursor. Lives for one compile run.
#include <cstdint>

#include "engine/core/dyn_array.h"
#include "engine/core/script_lexer.h"
#include "engine/effects/particle_script_tokens.h"

struct ParticleToken {
  const char* text;  // owned by the lexer's string pool
  ParticleScriptToken kind;
};

class ParticleLexer : public ScriptLexer {
 public:
  ParticleLexer() : tokens_(sizeof(ParticleToken), 30) {}

  // Tokenises the text and puts the cursor on the first token.
  void read(const char* text);

  std::int32_t count() const { return tokens_.count(); }
  // The token under the cursor; an empty text of class 0 when there is none.
  const ParticleToken& current() const;
  // Moves one token on; "Unexpected end-of-file." on the last token.
  const ParticleToken& advance();

 protected:
  void on_token(const char* text, int line) override;

 private:
  DynArray tokens_;
};
