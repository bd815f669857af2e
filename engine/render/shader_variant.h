#pragma once
// One linked vertex shader of the shader builder: the vertex format, feature
// flags and fog stage it was built for, its program and declaration, the
// constants it uses and how many lights of each kind it serves.
#include <cstdint>
#include <memory>

#include "engine/render/vertex_formats.h"
#include "platform/gfx/fragment_linker.h"
#include "platform/gfx/resources.h"

struct ShaderConstantSlot {
  std::int32_t number = 0;           // 0..56
  std::int32_t register_index = -1;  // -1: the shader does not use it
  std::int32_t register_count = 0;
  platform::gfx::ConstantType type = platform::gfx::ConstantType::Float;
};

struct ShaderVariant {
  static constexpr int CONSTANT_COUNT = 57;

  const VertexFormat* vertex_format = nullptr;
  std::uint32_t flags = 0;
  std::int32_t fog_stage = -1;
  const platform::gfx::FragmentLinker* linker = nullptr;
  platform::gfx::ConstantTable constant_table;
  // Filled on the first constant set; the draw path only reads the table.
  mutable ShaderConstantSlot constant_map[CONSTANT_COUNT];
  mutable bool map_ready = false;
  std::shared_ptr<platform::gfx::VertexShader> shader;
  std::shared_ptr<platform::gfx::VertexDeclaration> declaration;
  std::int32_t point_lights = 0, directional_lights = 0, spot_lights = 0;  // capacities
};
