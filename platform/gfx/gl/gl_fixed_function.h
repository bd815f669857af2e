#pragma once
// The fixed-function pipeline as GLSL: a key made from the applied states
// selects a generated program (texture stages, texture-coordinate
// generation, lights and material, fog, alpha test); the numbers the key
// leaves out (colours, matrices, reference values) travel as uniforms.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/gfx/device.h"

namespace platform::gfx {

constexpr int GL_FIXED_STAGES = 8;
constexpr int GL_FIXED_LIGHTS = 8;

// All bytes, so keys compare and hash as plain memory.
struct GlStageKey {
  std::uint8_t colour_op = 0, colour_arg1 = 0, colour_arg2 = 0, colour_arg0 = 0;
  std::uint8_t alpha_op = 0, alpha_arg1 = 0, alpha_arg2 = 0, alpha_arg0 = 0;
  std::uint8_t result_temp = 0;
  std::uint8_t coord_set = 0, coord_source = 0;  // TexCoordIndex's set and source (>> 16)
  std::uint8_t transform_count = 0, projected = 0;
  std::uint8_t texture = 0;  // 0 none, 1 plain, 2 cube
};

struct GlFixedKey {
  std::uint8_t user_vertex_shader = 0;
  std::uint8_t pretransformed = 0, has_normal = 0, has_diffuse = 0, has_specular = 0;
  std::array<std::uint8_t, 8> tex_dims{};
  std::uint8_t stage_count = 0;
  std::array<GlStageKey, GL_FIXED_STAGES> stages{};
  std::uint8_t lighting = 0, local_viewer = 0, specular = 0, normalize = 0, colour_vertex = 0;
  std::array<std::uint8_t, GL_FIXED_LIGHTS> light_types{};  // 0 none, else LightType
  std::uint8_t diffuse_source = 0, ambient_source = 0, specular_source = 0, emissive_source = 0;
  std::uint8_t fog_mode = 0, fog_range = 0;  // FogMode of the vertex or table fog
  std::uint8_t alpha_func = 0;               // 0 no test
  std::string bytes() const;
};

// What the device gathers for a draw.
struct GlFixedInputs {
  const Device* device = nullptr;
  std::vector<VertexElement> elements;
  std::array<std::uint8_t, GL_FIXED_STAGES> texture_kinds{};  // as GlStageKey::texture
  std::vector<Light> lights;                                  // enabled ones, at most GL_FIXED_LIGHTS
  bool user_vertex_shader = false;
};

GlFixedKey make_fixed_key(const GlFixedInputs& in);
std::string fixed_vertex_source(const GlFixedKey& key);
std::string fixed_fragment_source(const GlFixedKey& key);

struct GlFixedUniforms {
  int world_view = -1, world1_view = -1, tex_matrix = -1;
  int light_position = -1, light_direction = -1, light_diffuse = -1, light_specular = -1, light_ambient = -1;
  int light_attenuation = -1, light_spot = -1;
  int material_diffuse = -1, material_ambient = -1, material_specular = -1, material_emissive = -1;
  int material_power = -1, global_ambient = -1, fog = -1;
  int tfactor = -1, bump = -1, bump_luminance = -1, fog_colour = -1, alpha_ref = -1;
};
// Locations, with the stage samplers bound to units 0-7.
GlFixedUniforms locate_fixed_uniforms(unsigned program);
void upload_fixed_uniforms(const GlFixedUniforms& u, const GlFixedInputs& in);

}  // namespace platform::gfx
