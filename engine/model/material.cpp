#include "engine/model/material.h"

#include <utility>

#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"

Material::Material(Material&& other) noexcept { *this = std::move(other); }

Material& Material::operator=(Material&& other) noexcept {
  if (this == &other) return *this;
  release_textures();
  for (int i = 0; i < TEXTURE_SLOTS; ++i) textures[i] = std::exchange(other.textures[i], nullptr);
  face_mode = other.face_mode;
  texture_mode = other.texture_mode;
  blend_mode = other.blend_mode;
  filter_mode = other.filter_mode;
  reflection = other.reflection;
  pass = other.pass;
  colour = other.colour;
  return *this;
}

void Material::set_texture(int slot, Texture* texture) {
  if (slot < 0 || slot >= TEXTURE_SLOTS) return;
  if (texture != nullptr) texture->manager->add_ref(texture);
  if (textures[slot] != nullptr) Texture::release(textures[slot]);
  textures[slot] = texture;
}

void Material::release_textures() {
  for (Texture*& t : textures) {
    if (t != nullptr) Texture::release(t);
    t = nullptr;
  }
}
