#pragma once
// Where the render-state cache gets a vertex-shader variant for the applied
// modes. The shader builder registers itself; without one every draw takes
// the fixed pipeline with the vertex type's FVF code.
#include <cstdint>

#include "engine/render/shader_variant.h"

class ShaderVariantSource {
 public:
  virtual ~ShaderVariantSource() = default;
  // Null when the fixed pipeline draws these modes.
  virtual const ShaderVariant* get_variant(std::uint8_t vertex_type, std::int32_t blend_mode,
                                           std::int32_t texture_mode, std::int32_t feature_flags) = 0;
  // Sends the variant's constants once it is bound.
  virtual void send_constants(const ShaderVariant& variant) = 0;
};
