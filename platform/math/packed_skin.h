#pragma once
// A body's skin vertices packed for skinning. The 132-byte SkinVertex record
// keeps room for four influences whether they are used or not, so deforming
// a body from the records streams twice the memory of its two-bone vertices;
// the packed form holds, per vertex, a count byte and only the influences
// within its count, 32 bytes each. The records stay the form that readers
// fill and files describe; this copy is made from them and deforms to the
// same results (each level matching its record kernel to the bit).
#include <cstdint>
#include <vector>

#include "platform/math/matrix.h"
#include "platform/math/simd_level.h"
#include "platform/math/skin_deform_job.h"
#include "platform/math/skin_vertex.h"

namespace platform {

class PackedSkin {
 public:
  // Packs `count` records (a count outside 0..4 is clamped as skin_deform does).
  void pack(const SkinVertex* records, std::int32_t count);
  void clear();
  std::int32_t vertex_count() const { return static_cast<std::int32_t>(counts_.size()); }

  // skin_deform's work for the first vertex_count packed vertices (at most
  // those packed), with the named level or the best one.
  void deform(SimdLevel level, std::int32_t vertex_count, void* positions, std::uint32_t position_stride,
              void* normals, std::uint32_t normal_stride, const Matrix* first_bone_matrix,
              std::uint32_t bone_matrix_stride, std::uint32_t bone_count) const;
  void deform(std::int32_t vertex_count, void* positions, std::uint32_t position_stride, void* normals,
              std::uint32_t normal_stride, const Matrix* first_bone_matrix, std::uint32_t bone_matrix_stride,
              std::uint32_t bone_count) const;

 private:
  std::vector<std::uint8_t> counts_;
  std::vector<PackedInfluence> influences_;
};

}  // namespace platform
