#include "engine/effects/particle_textures.h"

// Until the texture manager is there, nothing is found.
Texture* load_effect_texture(const char*) { return nullptr; }

void release_effect_texture(Texture*) {}
