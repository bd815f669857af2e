#include "platform/math/skin_deform.h"

#include <cstddef>
#include <cstring>

namespace platform {

namespace {

template <typename T>
const T* at_offset(const T* first, std::size_t index, std::size_t stride) {
  return reinterpret_cast<const T*>(reinterpret_cast<const std::byte*>(first) + index * stride);
}

void store(void* base, std::size_t index, std::size_t stride, const float (&v)[3]) {
  std::memcpy(static_cast<std::byte*>(base) + index * stride, v, sizeof v);
}

}  // namespace

void skin_deform(std::int32_t vertex_count, void* positions, std::uint32_t position_stride, void* normals,
                 std::uint32_t normal_stride, const SkinVertex* skin_vertices,
                 std::uint32_t skin_vertex_stride, const Matrix* first_bone_matrix,
                 std::uint32_t bone_matrix_stride, std::uint32_t bone_count) {
  for (std::int32_t i = 0; i < vertex_count; ++i) {
    const SkinVertex& sv = *at_offset(skin_vertices, static_cast<std::size_t>(i), skin_vertex_stride);
    const std::int32_t n =
        sv.count < 0 ? 0 : (sv.count > SkinVertex::MAX_INFLUENCES ? SkinVertex::MAX_INFLUENCES : sv.count);
    float p[3] = {0, 0, 0};
    float nr[3] = {0, 0, 0};
    for (std::int32_t k = 0; k < n; ++k) {
      const SkinInfluence& in = sv.influences[k];
      if (in.bone < 0 || static_cast<std::uint32_t>(in.bone) >= bone_count) continue;
      const float* m = at_offset(first_bone_matrix, static_cast<std::size_t>(in.bone), bone_matrix_stride)->m;
      const Vector& o = in.offset;
      const Vector& d = in.normal;
      const float w = in.weight;
      for (int c = 0; c < 3; ++c) {
        p[c] += w * (o.x * m[c] + o.y * m[4 + c] + o.z * m[8 + c] + m[12 + c]);
        nr[c] += w * (d.x * m[c] + d.y * m[4 + c] + d.z * m[8 + c]);
      }
    }
    store(positions, static_cast<std::size_t>(i), position_stride, p);
    store(normals, static_cast<std::size_t>(i), normal_stride, nr);
  }
}

}  // namespace platform
