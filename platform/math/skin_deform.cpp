/*
 * Blends each vertex's position and normal from its bone influences. The public calls pack their
 * arguments into one SkinDeformJob and hand it to the kernel of the chosen level. The scalar loop
 * here is both the fallback and the finisher for vertices that don't fill a vector batch, so its
 * rules on counts and bones must match those of the vector kernels.
 */
#include "platform/math/skin_deform.h"

#include <cstddef>
#include <cstring>

#include "platform/math/simd_kernels.h"
#include "platform/math/skin_deform_job.h"

namespace platform {

void skin_deform_scalar(const SkinDeformJob& job) {
  for (std::int32_t i = 0; i < job.vertex_count; ++i) {
    const auto& sv =
        *reinterpret_cast<const SkinVertex*>(job.skin_vertices + std::size_t(i) * job.skin_vertex_stride);
    const std::int32_t n =
        sv.count < 0 ? 0 : (sv.count > SkinVertex::MAX_INFLUENCES ? SkinVertex::MAX_INFLUENCES : sv.count);
    float p[3] = {0, 0, 0};
    float nr[3] = {0, 0, 0};
    for (std::int32_t k = 0; k < n; ++k) {
      const SkinInfluence& in = sv.influences[k];
      // A skipped influence's weight is not shared out among the others, so the blend then sums to
      // less than the full weight.
      if (in.bone < 0 || static_cast<std::uint32_t>(in.bone) >= job.bone_count) continue;
      const float* m = reinterpret_cast<const Matrix*>(job.bone_matrices +
                                                       std::size_t(in.bone) * job.bone_matrix_stride)
                           ->m;
      const Vector& o = in.offset;
      const Vector& d = in.normal;
      const float w = in.weight;
      for (int c = 0; c < 3; ++c) {
        // Weights 0.75 and 0.25 on transformed x values 2 and 6 give 1.5 + 1.5 = 3.
        p[c] += w * (o.x * m[c] + o.y * m[4 + c] + o.z * m[8 + c] + m[12 + c]);
        // No m[12 + c] here, as directions don't translate. The sum is not rescaled to unit
        // length.
        nr[c] += w * (d.x * m[c] + d.y * m[4 + c] + d.z * m[8 + c]);
      }
    }
    // Copied as bytes, so the output needs no float alignment. A vertex without usable influences
    // is written as zeros.
    std::memcpy(job.positions + std::size_t(i) * job.position_stride, p, sizeof p);
    std::memcpy(job.normals + std::size_t(i) * job.normal_stride, nr, sizeof nr);
  }
}

void skin_deform(SimdLevel level, std::int32_t vertex_count, void* positions, std::uint32_t position_stride,
                 void* normals, std::uint32_t normal_stride, const SkinVertex* skin_vertices,
                 std::uint32_t skin_vertex_stride, const Matrix* first_bone_matrix,
                 std::uint32_t bone_matrix_stride, std::uint32_t bone_count) {
  // Filled by position, so the order must follow the fields of SkinDeformJob; two swapped strides
  // would still compile.
  const SkinDeformJob job{vertex_count,
                          static_cast<std::byte*>(positions),
                          position_stride,
                          static_cast<std::byte*>(normals),
                          normal_stride,
                          reinterpret_cast<const std::byte*>(skin_vertices),
                          skin_vertex_stride,
                          reinterpret_cast<const std::byte*>(first_bone_matrix),
                          bone_matrix_stride,
                          bone_count};
  // Must come before the switch, or an unsupported level would run instructions this processor
  // lacks.
  if (!simd_level_supported(level)) level = SimdLevel::scalar;
  switch (level) {
#if defined(__x86_64__)
    case SimdLevel::avx2:
      return simd::skin_deform_avx2(job);
    case SimdLevel::sse:
      return simd::skin_deform_sse(job);
#endif
    default:
      return skin_deform_scalar(job);
  }
}

void skin_deform(std::int32_t vertex_count, void* positions, std::uint32_t position_stride, void* normals,
                 std::uint32_t normal_stride, const SkinVertex* skin_vertices,
                 std::uint32_t skin_vertex_stride, const Matrix* first_bone_matrix,
                 std::uint32_t bone_matrix_stride, std::uint32_t bone_count) {
  skin_deform(best_simd_level(), vertex_count, positions, position_stride, normals, normal_stride,
              skin_vertices, skin_vertex_stride, first_bone_matrix, bone_matrix_stride, bone_count);
}

}  // namespace platform
