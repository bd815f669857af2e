#pragma once
// One of a plane's materials: its textures and the modes it hands the
// render-state cache. Only what the particle, billboard and scene code touch
// is here.
#include <cstdint>

class Texture;

struct Material {
  static constexpr int TEXTURE_SLOTS = 4;

  Material() = default;
  ~Material() { release_textures(); }
  Material(const Material&) = delete;
  Material& operator=(const Material&) = delete;
  Material(Material&& other) noexcept;
  Material& operator=(Material&& other) noexcept;

  // Takes a reference on the new texture and gives back the old one.
  void set_texture(int slot, Texture* texture);
  void release_textures();

  Texture* textures[TEXTURE_SLOTS] = {};
  std::int32_t face_mode = 0;
  std::int32_t texture_mode = 1;
  std::int32_t blend_mode = 0;
  std::int32_t filter_mode = 0;
  float reflection = 0.0f;
  std::int32_t pass = 1;
  std::uint32_t colour = 0xFFFFFFFFu;  // white, 0xAARRGGBB
};
