/*
 * Copies the message into the exception itself, so it outlives the caller's string.
 */
#include "engine/effects/particle_script_error.h"

#include <cstdio>

ParticleScriptError::ParticleScriptError(const char* text) { std::snprintf(text_, TEXT_SIZE, "%s", text); }

void throw_script_error(const char* text) { throw ParticleScriptError(text); }
