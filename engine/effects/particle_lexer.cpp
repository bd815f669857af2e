/*
 * Collects the base lexer's tokens into an array, classifying each as it arrives, and then hands
 * them out one by one to the compiler.
 */
#include "engine/effects/particle_lexer.h"

#include "engine/effects/particle_script_error.h"

namespace {
const ParticleToken NO_TOKEN{"", static_cast<ParticleScriptToken>(0)};
}

void ParticleLexer::read(const char* text) {
  tokens_.clear();
  tokenize(text);
  tokens_.first();
}

void ParticleLexer::on_token(const char* text, int /*line*/) {
  // Keeps empty text for NO_TOKEN alone.
  if (text[0] == 0) return;
  // Doubling keeps long scripts linear; the array alone grows by its step.
  if (tokens_.count() == tokens_.capacity())
    tokens_.set_capacity(tokens_.capacity() * 2 + tokens_.grow_step());
  const ParticleToken token{text, classify_particle_token(text)};
  tokens_.add(&token);
}

// The reference points into the array, so it holds only until the array changes.
const ParticleToken& ParticleLexer::current() const {
  const void* token = tokens_.item(tokens_.cursor());
  return token != nullptr ? *static_cast<const ParticleToken*>(token) : NO_TOKEN;
}

const ParticleToken& ParticleLexer::advance() {
  // Checked before moving, so the cursor stays on the last token when this fails.
  if (tokens_.cursor() >= tokens_.count()) throw_script_error("Unexpected end-of-file.");
  tokens_.seek(tokens_.cursor() + 1);
  return current();
}
