#pragma once
// Flexible vertex-format codes: the bit set that names which fields a
// vertex has, in their fixed order (position, blend weights, normal, point
// size, diffuse, specular, texture coordinates).
#include <cstdint>
#include <vector>

#include "platform/gfx/device_types.h"

namespace platform::gfx {

enum Fvf : std::uint32_t {
  FVF_XYZ = 0x2,
  FVF_XYZRHW = 0x4,
  FVF_XYZB1 = 0x6,
  FVF_XYZB2 = 0x8,
  FVF_XYZB3 = 0xA,
  FVF_XYZB4 = 0xC,
  FVF_XYZB5 = 0xE,
  FVF_POSITION_MASK = 0xE,
  FVF_NORMAL = 0x10,
  FVF_PSIZE = 0x20,
  FVF_DIFFUSE = 0x40,
  FVF_SPECULAR = 0x80,
  FVF_TEXCOUNT_MASK = 0xF00,
  FVF_TEXCOUNT_SHIFT = 8,
};
constexpr std::uint32_t fvf_tex(std::uint32_t sets) { return sets << FVF_TEXCOUNT_SHIFT; }
// Set `set` has three coordinates instead of two.
constexpr std::uint32_t fvf_texcoord_size3(std::uint32_t set) { return 1u << (set * 2 + 16); }

// The elements of a vertex with the code; empty for code 0.
std::vector<VertexElement> declaration_from_fvf(std::uint32_t fvf);
std::uint32_t fvf_vertex_size(std::uint32_t fvf);
std::uint32_t decl_type_size(DeclType type);
// Number of components of an element type.
int decl_type_components(DeclType type);

}  // namespace platform::gfx
