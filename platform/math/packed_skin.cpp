/*
 * Copies skin records into two parallel streams, a count per vertex and the used influences back
 * to back, then deforms from them. pack() must run first, since deform() handles no more vertices
 * than were packed. deform() gathers its arguments into one job and hands it to the kernel of the
 * chosen level, with the scalar kernel here as the fallback.
 */
#include "platform/math/packed_skin.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "platform/math/simd_kernels.h"

namespace platform {

void PackedSkin::pack(const SkinVertex* records, std::int32_t count) {
  clear();
  if (count <= 0) return;
  counts_.resize(static_cast<std::size_t>(count));
  // Two per vertex is only a starting guess; the vector still grows if more are used.
  influences_.reserve(static_cast<std::size_t>(count) * 2);
  for (std::int32_t i = 0; i < count; ++i) {
    const SkinVertex& sv = records[i];
    const std::int32_t n = std::clamp(sv.count, 0, SkinVertex::MAX_INFLUENCES);
    counts_[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(n);
    for (std::int32_t k = 0; k < n; ++k) {
      const SkinInfluence& in = sv.influences[k];
      influences_.push_back(PackedInfluence{{in.offset.x, in.offset.y, in.offset.z},
                                            in.weight,
                                            {in.normal.x, in.normal.y, in.normal.z},
                                            static_cast<std::uint32_t>(in.bone)});
    }
  }
}

void PackedSkin::clear() {
  counts_.clear();
  influences_.clear();
}

void PackedSkin::deform(SimdLevel level, std::int32_t vertex_count, void* positions,
                        std::uint32_t position_stride, void* normals, std::uint32_t normal_stride,
                        const Matrix* first_bone_matrix, std::uint32_t bone_matrix_stride,
                        std::uint32_t bone_count) const {
  const PackedSkinJob job{std::min(vertex_count, this->vertex_count()),
                          static_cast<std::byte*>(positions),
                          position_stride,
                          static_cast<std::byte*>(normals),
                          normal_stride,
                          counts_.data(),
                          influences_.data(),
                          reinterpret_cast<const std::byte*>(first_bone_matrix),
                          bone_matrix_stride,
                          bone_count};
  if (job.vertex_count <= 0) return;
  // An unsupported level would run instructions the processor lacks, so it drops to scalar.
  if (!simd_level_supported(level)) level = SimdLevel::scalar;
  switch (level) {
#if defined(__x86_64__)
    case SimdLevel::avx2:
      return simd::skin_deform_packed_avx2(job);
    case SimdLevel::sse:
      return simd::skin_deform_packed_sse(job);
#endif
    default:
      return skin_deform_packed_scalar(job);
  }
}

void PackedSkin::deform(std::int32_t vertex_count, void* positions, std::uint32_t position_stride,
                        void* normals, std::uint32_t normal_stride, const Matrix* first_bone_matrix,
                        std::uint32_t bone_matrix_stride, std::uint32_t bone_count) const {
  deform(best_simd_level(), vertex_count, positions, position_stride, normals, normal_stride,
         first_bone_matrix, bone_matrix_stride, bone_count);
}

// The influence pointer runs on across vertices and is never reset: with counts 2 and 1, vertex 0
// reads influences 0 and 1 and vertex 1 reads influence 2. Vertices must therefore be taken in
// order from the first. A vertex with no usable influence is written as zeros.
void skin_deform_packed_scalar(const PackedSkinJob& job) {
  const PackedInfluence* in = job.influences;
  for (std::int32_t i = 0; i < job.vertex_count; ++i) {
    float p[3] = {0, 0, 0};
    float nr[3] = {0, 0, 0};
    for (const PackedInfluence* end = in + job.counts[i]; in != end; ++in) {
      // A bone out of range adds nothing, and the other weights are not rescaled; the loop still
      // steps past it, which keeps later vertices in line.
      if (in->bone >= job.bone_count) continue;
      const float* m =
          reinterpret_cast<const Matrix*>(job.bone_matrices + std::size_t(in->bone) * job.bone_matrix_stride)
              ->m;
      const float* o = in->offset;
      const float* d = in->normal;
      const float w = in->weight;
      for (int c = 0; c < 3; ++c) {
        p[c] += w * (o[0] * m[c] + o[1] * m[4 + c] + o[2] * m[8 + c] + m[12 + c]);
        // Normals take no translation row and are not normalised afterwards.
        nr[c] += w * (d[0] * m[c] + d[1] * m[4 + c] + d[2] * m[8 + c]);
      }
    }
    std::memcpy(job.positions + std::size_t(i) * job.position_stride, p, sizeof p);
    std::memcpy(job.normals + std::size_t(i) * job.normal_stride, nr, sizeof nr);
  }
}

}  // namespace platform
