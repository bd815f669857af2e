#pragma once
// The arguments of one skin_deform call, handed to the scalar reference and to
// the vector kernels alike. A plain record: code compiled for AVX2 uses it, and
// an inline member compiled there could replace the portable copy at link time.
#include <cstddef>
#include <cstdint>

#include "platform/math/matrix.h"
#include "platform/math/skin_vertex.h"

namespace platform {

struct SkinDeformJob {
  std::int32_t vertex_count;
  std::byte* positions;
  std::uint32_t position_stride;
  std::byte* normals;
  std::uint32_t normal_stride;
  const std::byte* skin_vertices;
  std::uint32_t skin_vertex_stride;
  const std::byte* bone_matrices;
  std::uint32_t bone_matrix_stride;
  std::uint32_t bone_count;
};

// One vertex at a time; the vector kernels finish their odd vertices with it.
void skin_deform_scalar(const SkinDeformJob& job);

}  // namespace platform
