/*
 * Loads and releases effect textures through the texture manager; a missing name gives null, which
 * release accepts.
 */
#include "engine/effects/particle_textures.h"

#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"

Texture* load_effect_texture(const char* name) {
  if (name == nullptr || name[0] == 0) return nullptr;
  return texture_manager.load(name, TextureManager::LOAD_2D);
}

void release_effect_texture(Texture* texture) {
  if (texture != nullptr) Texture::release(texture);
}
