#pragma once
// One surface of a plane: the lighting colours of the fixed pipeline, four
// textures (one reference held on each), the modes the render-state cache
// turns into states, and the pass that draws it (alpha mode 1 opaque, 2
// transparent). `blend_mode` carries the renderer's texture mode and
// `stage_mode` its blend mode; their types keep the two apart.
#include <cstdint>

#include "engine/render/render_modes.h"
#include "platform/gfx/device_types.h"

class Texture;

// Diffuse and ambient of a new material: (240, 240, 240, 255) as 0xAARRGGBB.
inline constexpr std::uint32_t DEFAULT_MATERIAL_COLOR = 0xFFF0F0F0u;

struct Material {
  static constexpr int TEXTURE_SLOTS = 4;
  // Texture mode 14: the scattered sky.
  static constexpr TextureMode SCATTERING_SKY{14};
  // Blend mode 14: a stencil mirror.
  static constexpr BlendMode STENCIL_MIRROR{14};

  Material() = default;
  ~Material() { release_textures(); }
  Material(const Material&) = delete;
  Material& operator=(const Material&) = delete;
  // Moving hands the texture references over.
  Material(Material&& other) noexcept;
  Material& operator=(Material&& other) noexcept;

  void release_textures();
  // Everything but the frame times; the textures take their own references.
  void copy_from(const Material& other);
  // All fields, texture pointers and frame times included.
  bool equals(const Material& other) const;
  bool differs(const Material& other) const { return !equals(other); }

  void set_diffuse(std::uint32_t colour) { diffuse = colour; }
  void set_ambient(std::uint32_t colour) { ambient = colour; }
  void set_emissive(std::uint32_t colour) { emissive = colour; }
  void set_specular(std::uint32_t colour, float new_power);
  void set_reflection(std::uint32_t colour, float amount);
  // Takes a reference on the new texture before giving back the old one, so
  // setting the texture a slot holds is safe. Slots outside 0 to 3 are ignored.
  void set_texture(int slot, Texture* texture);
  platform::gfx::Material to_d3d_material() const;

  // Side-mode word: bits 0-3 the culling side, bits 8-11 the alpha reference.
  std::uint32_t side() const { return side_mode & 0xF; }

  std::uint32_t diffuse = DEFAULT_MATERIAL_COLOR;  // 0xAARRGGBB
  std::uint32_t ambient = DEFAULT_MATERIAL_COLOR;
  std::uint32_t specular = 0;
  std::uint32_t emissive = 0;
  float power = 0.0f;
  std::uint32_t reflection_color = 0;
  float reflection_amount = 0.0f;  // above 0: a projected reflection shows
  std::uint32_t tint = 0xFFFFFFFFu;
  std::uint32_t side_mode = 0;  // 0 one-sided, 1 the other winding, 2 two-sided
  Texture* textures[TEXTURE_SLOTS] = {};
  TextureMode blend_mode{1};
  BlendMode stage_mode{0};
  std::uint32_t filter_mode = 0;
  std::uint32_t alpha_mode = 1;
  std::uint32_t frame_times[TEXTURE_SLOTS] = {};  // ms of the last animation frame change
};
