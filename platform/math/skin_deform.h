#pragma once
// Software skinning: positions and normals of a body from its skin vertices and
// the world matrices of its bones.
#include <cstdint>

#include "platform/math/matrix.h"
#include "platform/math/simd_level.h"
#include "platform/math/skin_vertex.h"

namespace platform {

// For each vertex i below vertex_count, writes three floats at
// positions + i * position_stride (the weighted blend of each influence's offset
// transformed as a point) and at normals + i * normal_stride (the blend of the
// normals transformed as directions). Skin vertex i lies at skin_vertices +
// i * skin_vertex_stride, the matrix of bone b at first_bone_matrix +
// b * bone_matrix_stride (all strides in bytes). A normal stride of 0 lets every
// normal land in one scratch vector.
//
// Influences naming a bone outside 0..bone_count-1 are skipped, and an
// influence count outside 0..4 is clamped, because the model readers may write
// the records' fields directly.
void skin_deform(std::int32_t vertex_count, void* positions, std::uint32_t position_stride, void* normals,
                 std::uint32_t normal_stride, const SkinVertex* skin_vertices,
                 std::uint32_t skin_vertex_stride, const Matrix* first_bone_matrix,
                 std::uint32_t bone_matrix_stride, std::uint32_t bone_count);

// The same with the named instruction level (the scalar one when this
// processor lacks it); skin_deform takes the best level there is.
void skin_deform(SimdLevel level, std::int32_t vertex_count, void* positions, std::uint32_t position_stride,
                 void* normals, std::uint32_t normal_stride, const SkinVertex* skin_vertices,
                 std::uint32_t skin_vertex_stride, const Matrix* first_bone_matrix,
                 std::uint32_t bone_matrix_stride, std::uint32_t bone_count);

}  // namespace platform
