/*
 * Keeps the counted texture references right while materials are moved, copied, changed and
 * destroyed, and compares or converts their fields. A non-null slot stands for one reference:
 * set_texture and copy_from take a new one, a move hands it on, and release_textures gives it back
 * and clears the slot.
 */
#include "engine/model/material.h"

#include <cstring>
#include <utility>

#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"

namespace {

// Compares representations, not values: 0.0f and -0.0f differ, while a NaN equals an identical
// NaN.
template <typename T>
bool same_bytes(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// Splits 0xAARRGGBB into red, green, blue and alpha from 0 to 1: 0xFFF0F0F0 gives about 0.94 for
// each colour and alpha 1.
platform::gfx::ColorValue color_value(std::uint32_t argb) {
  return {float((argb >> 16) & 0xFF) / 255.0f, float((argb >> 8) & 0xFF) / 255.0f,
          float(argb & 0xFF) / 255.0f, float(argb >> 24) / 255.0f};
}

}  // namespace

// The member initialisers run first, so the assignment finds null slots and releases nothing.
Material::Material(Material&& other) noexcept { *this = std::move(other); }

Material& Material::operator=(Material&& other) noexcept {
  if (this == &other) return *this;
  release_textures();
  diffuse = other.diffuse;
  ambient = other.ambient;
  specular = other.specular;
  emissive = other.emissive;
  power = other.power;
  reflection_color = other.reflection_color;
  reflection_amount = other.reflection_amount;
  tint = other.tint;
  side_mode = other.side_mode;
  // Emptying the source's slots keeps its destructor from releasing references this material now
  // owns.
  for (int i = 0; i < TEXTURE_SLOTS; ++i) textures[i] = std::exchange(other.textures[i], nullptr);
  blend_mode = other.blend_mode;
  stage_mode = other.stage_mode;
  filter_mode = other.filter_mode;
  alpha_mode = other.alpha_mode;
  std::memcpy(frame_times, other.frame_times, sizeof frame_times);
  return *this;
}

void Material::release_textures() {
  for (Texture*& t : textures) {
    if (t != nullptr) Texture::release(t);
    // Clearing the slot makes a second call harmless, as when the destructor runs after an
    // explicit release.
    t = nullptr;
  }
}

void Material::copy_from(const Material& other) {
  if (this == &other) return;
  diffuse = other.diffuse;
  ambient = other.ambient;
  specular = other.specular;
  emissive = other.emissive;
  power = other.power;
  reflection_color = other.reflection_color;
  reflection_amount = other.reflection_amount;
  tint = other.tint;
  // Going through set_texture gives back the texture held before and takes a reference on the new
  // one.
  for (int i = 0; i < TEXTURE_SLOTS; ++i) set_texture(i, other.textures[i]);
  blend_mode = other.blend_mode;
  stage_mode = other.stage_mode;
  filter_mode = other.filter_mode;
  alpha_mode = other.alpha_mode;
  side_mode = other.side_mode;
}

// Field by field so that padding never takes part; each field compares as bytes.
bool Material::equals(const Material& other) const {
  // Textures compare by pointer, so two objects with the same picture count as different.
  return diffuse == other.diffuse && ambient == other.ambient && specular == other.specular &&
         emissive == other.emissive && same_bytes(power, other.power) &&
         reflection_color == other.reflection_color &&
         same_bytes(reflection_amount, other.reflection_amount) && tint == other.tint &&
         side_mode == other.side_mode && same_bytes(textures, other.textures) &&
         blend_mode == other.blend_mode && stage_mode == other.stage_mode &&
         filter_mode == other.filter_mode && alpha_mode == other.alpha_mode &&
         same_bytes(frame_times, other.frame_times);
}

void Material::set_specular(std::uint32_t colour, float new_power) {
  specular = colour;
  power = new_power;
}

void Material::set_reflection(std::uint32_t colour, float amount) {
  reflection_color = colour;
  reflection_amount = amount;
}

void Material::set_texture(int slot, Texture* texture) {
  if (slot < 0 || slot >= TEXTURE_SLOTS) return;
  // Null is allowed and just empties the slot.
  if (texture != nullptr) texture->manager->add_ref(texture);
  Texture* old = std::exchange(textures[slot], texture);
  if (old != nullptr) Texture::release(old);
}

platform::gfx::Material Material::to_d3d_material() const {
  platform::gfx::Material m;
  m.diffuse = color_value(diffuse);
  m.ambient = color_value(ambient);
  m.specular = color_value(specular);
  m.emissive = color_value(emissive);
  m.power = power;
  return m;
}
