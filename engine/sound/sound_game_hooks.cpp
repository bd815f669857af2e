/*
 * Keeps a plain pointer to the registered hooks, which must therefore outlive their registration.
 */
#include "engine/sound/sound_game_hooks.h"

namespace {
SoundGameHooks default_hooks;
SoundGameHooks* current = nullptr;
}  // namespace

SoundGameHooks& sound_game_hooks() { return current ? *current : default_hooks; }
void set_sound_game_hooks(SoundGameHooks* hooks) { current = hooks; }
