#pragma once
// Token classes of particle-system scripts and the keyword look-up that
// assigns them.
#include <cstdint>

enum ParticleScriptToken : std::int32_t {
  PST_NUMBER = 1,
  PST_EQUALS = 2,
  PST_COMMA = 3,
  PST_OPEN_PAREN = 4,
  PST_CLOSE_PAREN = 5,
  PST_OPEN_BRACE = 6,
  PST_CLOSE_BRACE = 7,
  PST_QUOTED = 8,
  PST_PARTICLESYSTEM = 9,
  PST_EVENTSEQUENCE = 10,
  PST_RANDOM = 11,
  PST_XYZ = 12,
  PST_RGBA = 13,
  PST_TEXTURE = 14,
  PST_MODEL = 15,
  PST_FADE = 16,
  PST_SO = 17,
  PST_AT = 18,
  PST_INITIAL = 19,
  PST_FINAL = 20,
  PST_COLOR_OP = 21,
  PST_ALPHA_OP = 22,
  PST_POSITION = 23,
  PST_NUMERIC_PROPERTY = 24,
  PST_VECTOR_PROPERTY = 25,
  PST_COLOROP = 26,
  PST_ALPHAOP = 27,
  PST_EVENT_PROPERTY = 28,
  PST_VELOCITY = 29,
  PST_COLOR = 30,
  PST_UNRECOGNISED = 31,
};

// The class of a non-empty token text.
ParticleScriptToken classify_particle_token(const char* text);
