#pragma once
// The vertex-shader builder: turns a vertex format, feature flags and the
// device's fixed-function state (lights, lighting switches, material colour
// sources) into a vertex shader linked from the named fragments of
// RESOURCE\VS2_0.RES or RESOURCE\VS1_1.RES, and caches every variant for the
// device's lifetime. When the flags ask for nothing the fixed pipeline can
// do, there is no shader and the renderer draws with the fixed pipeline.
// Each variant's constants follow the device state (shader_constants.cpp).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/scattering_constants.h"
#include "engine/render/shader_variant.h"
#include "engine/render/shader_variant_source.h"
#include "platform/gfx/device.h"
#include "platform/gfx/fragment_linker.h"

class Renderer;
class ResFile;

class Shader : public ShaderVariantSource {
 public:
  // Feature flags.
  static constexpr std::uint32_t SUN_LIGHTING = 0x01, DEVICE_FOG = 0x02, LINEAR_TEXTURE_FOG = 0x04,
                                 HEIGHT_TEXTURE_FOG = 0x08, SCATTERING = 0x40;
  static constexpr std::uint32_t NEEDS_SHADER = 0x4D;
  static constexpr int SKINNED_TYPE = 8;
  // Bones a hardware-skinned body may have, by vertex-shader major version.
  static constexpr std::int32_t BONES_VS1 = 24, BONES_VS2 = 40;
  static constexpr int MAX_HANDLES = 100;

  // The shader constants by number; NAMES holds the names the fragments use.
  enum Constant : std::int32_t {
    FOG_CONSTANT,
    AMBIENT_COLOR,
    POINT_LIGHT_POSITION,
    POINT_LIGHT_ATTENUATION,
    POINT_LIGHT_AMBIENT,
    POINT_LIGHT_DIFFUSE,
    POINT_LIGHT_SPECULAR,
    DIRECTIONAL_LIGHT_DIRECTION,
    DIRECTIONAL_LIGHT_AMBIENT,
    DIRECTIONAL_LIGHT_DIFFUSE,
    DIRECTIONAL_LIGHT_SPECULAR,
    SPOT_LIGHT_POSITION,
    SPOT_LIGHT_DIRECTION,
    SPOT_LIGHT_ATTENUATION,
    SPOT_LIGHT_AMBIENT,
    SPOT_LIGHT_DIFFUSE,
    SPOT_LIGHT_SPECULAR,
    SPOT_LIGHT_FALLOFF,
    DOT3_LIGHT_DIRECTION,
    DOT3_LIGHT_DIFFUSE,
    SUN_DIRECTION,
    SUN_COLOR,
    F_HG,
    BETA1_PLUS_BETA2,
    ONE_OVER_BETA1_PLUS_BETA2,
    BETA_DASH_1,
    BETA_DASH_2,
    TERRAIN_REFLECTANCE,
    TERM_MULTPLIERS,
    TEXTURE_COORDINATE_TRANSFORMATION1_1,
    TEXTURE_COORDINATE_TRANSFORMATION1_2,
    WORLD_0,
    WORLD_1,
    WORLD_2,
    WORLD_3,
    EYE,
    MATERIAL_AMBIENT,
    MATERIAL_DIFFUSE,
    MATERIAL_SPECULAR,
    MATERIAL_EMISSIVE,
    MATERIAL_SPECULAR_POWER,
    CONSTANT_VALUES,
    WORLDVIEWPROJ_0,
    WORLDVIEWPROJ_1,
    WORLDVIEWPROJ_2,
    WORLDVIEWPROJ_3,
    WORLD_AMBIENT,
    WORLDVIEW_0,
    WORLDVIEW_1,
    WORLDVIEW_2,
    WORLDVIEWIT_0,
    WORLDVIEWIT_1,
    WORLDVIEWIT_2,
    ACCOUNT_POINT_LIGHT,
    ACCOUNT_DIRECTIONAL_LIGHT,
    ACCOUNT_SPOT_LIGHT,
    HARDWARE_BONE_MATRIX,
  };
  static const char* const NAMES[ShaderVariant::CONSTANT_COUNT];
  // The fragment groups, in the order they are added.
  static const char* const GROUPS[6];

  struct Key {
    const VertexFormat* row = nullptr;
    std::uint32_t flags = 0;
    std::int32_t fog_stage = -1;
  };
  struct LightCounts {
    std::int32_t point = 0, directional = 0, spot = 0;
  };

  // `owner` is the renderer whose device the shaders are made on (the global one when null).
  explicit Shader(Renderer* owner = nullptr);
  ~Shader() override;
  Shader(const Shader&) = delete;
  Shader& operator=(const Shader&) = delete;

  void release();
  void release_variants();
  // Null when the fixed pipeline draws this type with these flags, or when the build failed.
  ShaderVariant* get_variant(std::int32_t vertex_type, std::uint32_t flags);
  // The render-state cache's view of the two above.
  const ShaderVariant* get_variant(std::uint8_t vertex_type, std::int32_t, std::int32_t,
                                   std::int32_t feature_flags) override {
    return get_variant(static_cast<std::int32_t>(vertex_type), static_cast<std::uint32_t>(feature_flags));
  }
  void send_constants(const ShaderVariant& variant) override { apply_constants(variant); }
  ShaderVariant* find_variant(const Key& key);
  ShaderVariant* create_variant(const Key& key);
  platform::gfx::FragmentLinker* load_fragments();
  // Fills `handles` (ended by a 0 handle) and the variant's light capacities; the count.
  int assemble_fragments(ShaderVariant& variant, std::uint32_t* handles);
  // The names `assemble_fragments` would append, for the variant's key.
  std::vector<std::string> fragment_names(ShaderVariant& variant);
  std::shared_ptr<platform::gfx::VertexDeclaration> generate_declaration(const VertexFormat& row);
  bool build_constant_table(ShaderVariant& variant);
  // The register written, or -1 when the shader lacks the constant or it lies beyond the device.
  std::int32_t set_constant(const ShaderVariant* variant, std::int32_t number, const float* data,
                            std::uint32_t count, std::uint32_t offset);
  void set_sun_light(std::int32_t index) { sun_light_index = index; }
  void set_scattering(const ScatteringConstants& constants) { scattering = constants; }
  // Lights the device has on, counted as the look-up and the build count them.
  LightCounts count_lights(const VertexFormat& row, std::uint32_t flags, bool cut_to_skin) const;
  // Bones a hardware-skinned body may have on this device (0 without vertex shaders).
  std::int32_t bone_limit() const;
  // Variants whose link failure was reported (each once).
  const std::vector<std::string>& link_failures() const { return reported_; }

  // --- constants (shader_constants.cpp) ---
  void apply_constants(const ShaderVariant& variant);
  void apply_material_constants(const ShaderVariant& variant);
  void apply_transform_constants(const ShaderVariant& variant);
  void apply_light_constants(const ShaderVariant& variant);
  void apply_skin_constants(const ShaderVariant& variant);
  void apply_scatter_constants(const ShaderVariant& variant);
  void reset_default_constants(const ShaderVariant& variant);

  // --- fields ---
  std::unique_ptr<platform::gfx::FragmentLinker> fragment_linker;
  const ShaderVariant* last_applied = nullptr;
  std::uint8_t projection_changed = 0, view_changed = 0;
  std::vector<std::unique_ptr<ShaderVariant>> variants;  // capacity grows by 8
  ShaderVariant* current = nullptr;
  std::int32_t sun_light_index = -1;
  ScatteringConstants scattering;

 private:
  Renderer& owner() const;
  platform::gfx::Device* device() const;
  std::int32_t current_fog_stage() const;
  std::string archive_path() const;
  const char* profile() const;
  void report_link_failure(const ShaderVariant& variant, const std::string& error);
  bool lighting_on() const;
  std::uint32_t state(platform::gfx::RenderState s) const;

  Renderer* renderer_;
  std::vector<std::string> reported_;  // variants whose link failure was reported
  bool library_failed_ = false;
};

// The fragment groups of a vertex-shader archive gathered into one linker;
// null, with the reason in `error`, when a group is missing or does not parse.
std::unique_ptr<platform::gfx::FragmentLinker> read_fragment_library(ResFile& archive, std::string* error);
