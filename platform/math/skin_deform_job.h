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

// An influence as the packed kernels read it: offset and weight, then normal
// and bone, each half one 16-byte load and the whole one 32-byte load.
struct alignas(32) PackedInfluence {
  float offset[3];
  float weight;
  float normal[3];
  std::uint32_t bone;  // a negative bone of the record wraps past every bone count
};
static_assert(sizeof(PackedInfluence) == 32);

// The arguments of one packed deform: vertex i has counts[i] influences, the
// vertices' influences follow each other in `influences`.
struct PackedSkinJob {
  std::int32_t vertex_count;
  std::byte* positions;
  std::uint32_t position_stride;
  std::byte* normals;
  std::uint32_t normal_stride;
  const std::uint8_t* counts;
  const PackedInfluence* influences;
  const std::byte* bone_matrices;
  std::uint32_t bone_matrix_stride;
  std::uint32_t bone_count;
};

// The scalar reference's sums in its order, from the packed influences.
void skin_deform_packed_scalar(const PackedSkinJob& job);

}  // namespace platform
