#pragma once
// The vector kernels of skinning and point batches, written once over a lane
// type: Lanes4 (SSE) and Lanes8 (AVX2 with FMA) each supply loads, stores and
// arithmetic on N floats. Each kernel file includes this header after its
// lane type, so everything here has internal linkage: a template compiled
// for AVX2 must never stand in for the portable one at link time. For the
// same reason nothing here calls an inline function of another header.
#include <cstddef>
#include <cstdint>

#include "platform/math/matrix.h"
#include "platform/math/skin_deform_job.h"
#include "platform/math/vector.h"

namespace platform::simd {
namespace {

// Lanes whose influence is unused read these zeros, so they add exactly 0.
alignas(32) const float ZEROS[16] = {};

// r[j] holds four floats of lane j (and of lane j + 4 in the upper half of
// eight lanes); afterwards r[k] holds float k of every lane.
template <class L>
void transpose(typename L::V r[4]) {
  using V = typename L::V;
  const V t0 = L::unpack_lo(r[0], r[1]), t1 = L::unpack_lo(r[2], r[3]);
  const V t2 = L::unpack_hi(r[0], r[1]), t3 = L::unpack_hi(r[2], r[3]);
  r[0] = L::low_pairs(t0, t1);
  r[1] = L::high_pairs(t0, t1);
  r[2] = L::low_pairs(t2, t3);
  r[3] = L::high_pairs(t2, t3);
}

// Four floats at each lane's address, as one vector per float.
template <class L>
void load_columns(const float* const* at, int offset, typename L::V out[4]) {
  for (int j = 0; j < 4; ++j) out[j] = L::load_row(at, j, offset);
  transpose<L>(out);
}

// Writes x, y and z of every lane as three floats at its address.
template <class L>
void store_xyz(typename L::V x, typename L::V y, typename L::V z, std::byte* const* at) {
  typename L::V r[4] = {x, y, z, L::zero()};
  transpose<L>(r);
  for (int j = 0; j < 4; ++j) L::store_row3(r[j], at, j);
}

// Adds w * (offset as a point) and w * (normal as a direction), both through
// the lanes' bone matrices, to the position and normal sums, in the order of
// the scalar reference: ((x * m0 + y * m1) + z * m2) + m3.
template <class L>
void skin_lanes(const SkinDeformJob& job, std::int32_t first) {
  using V = typename L::V;
  V p[3] = {L::zero(), L::zero(), L::zero()}, n[3] = {L::zero(), L::zero(), L::zero()};
  // Influences past the largest count of the lanes add nothing.
  std::int32_t influences = 0;
  for (int l = 0; l < L::N; ++l) {
    const std::int32_t count =
        reinterpret_cast<const SkinVertex*>(job.skin_vertices + std::size_t(first + l) * job.skin_vertex_stride)
            ->count;
    influences = count > influences ? count : influences;
  }
  if (influences > SkinVertex::MAX_INFLUENCES) influences = SkinVertex::MAX_INFLUENCES;
  for (int k = 0; k < influences; ++k) {
    const float* matrix[L::N];
    const float* influence[L::N];
    bool any = false, one_bone = true;
    for (int l = 0; l < L::N; ++l) {
      const auto& sv = *reinterpret_cast<const SkinVertex*>(
          job.skin_vertices + std::size_t(first + l) * job.skin_vertex_stride);
      const SkinInfluence& in = sv.influences[k];
      // A count outside 0..4 is clamped by the comparison itself.
      const bool used = k < sv.count && in.bone >= 0 && std::uint32_t(in.bone) < job.bone_count;
      matrix[l] = used ? reinterpret_cast<const float*>(job.bone_matrices +
                                                        std::size_t(in.bone) * job.bone_matrix_stride)
                       : ZEROS;
      influence[l] = used ? reinterpret_cast<const float*>(&in) : ZEROS;
      any = any || used;
      one_bone = one_bone && used && matrix[l] == matrix[0];
    }
    if (!any) continue;
    V bone_offset[4], normal_weight[4], m[4][4];
    load_columns<L>(influence, 0, bone_offset);    // bone bits, offset x, y, z
    load_columns<L>(influence, 4, normal_weight);  // normal x, y, z, weight
    // Neighbouring vertices of a body mostly hang on the same bones: one
    // matrix is broadcast rather than gathered lane by lane.
    for (int row = 0; row < 4; ++row) {
      if (one_bone) {
        for (int c = 0; c < 4; ++c) m[row][c] = L::set1(matrix[0][row * 4 + c]);
      } else {
        load_columns<L>(matrix, row * 4, m[row]);
      }
    }
    const V w = normal_weight[3];
    for (int c = 0; c < 3; ++c) {
      V t = L::mul(bone_offset[1], m[0][c]);
      t = L::mul_add(bone_offset[2], m[1][c], t);
      t = L::mul_add(bone_offset[3], m[2][c], t);
      t = L::add(t, m[3][c]);
      p[c] = L::mul_add(w, t, p[c]);
      V u = L::mul(normal_weight[0], m[0][c]);
      u = L::mul_add(normal_weight[1], m[1][c], u);
      u = L::mul_add(normal_weight[2], m[2][c], u);
      n[c] = L::mul_add(w, u, n[c]);
    }
  }
  std::byte* positions[L::N];
  std::byte* normals[L::N];
  for (int l = 0; l < L::N; ++l) {
    positions[l] = job.positions + std::size_t(first + l) * job.position_stride;
    normals[l] = job.normals + std::size_t(first + l) * job.normal_stride;
  }
  store_xyz<L>(p[0], p[1], p[2], positions);
  store_xyz<L>(n[0], n[1], n[2], normals);
}

template <class L>
void skin_deform_lanes(const SkinDeformJob& job) {
  std::int32_t i = 0;
  for (; i + L::N <= job.vertex_count; i += L::N) skin_lanes<L>(job, i);
  if (i >= job.vertex_count) return;
  SkinDeformJob rest = job;
  rest.vertex_count = job.vertex_count - i;
  rest.positions += std::size_t(i) * job.position_stride;
  rest.normals += std::size_t(i) * job.normal_stride;
  rest.skin_vertices += std::size_t(i) * job.skin_vertex_stride;
  skin_deform_scalar(rest);
}

// N points (3 N floats) into x, y and z vectors and back: a = x0 y0 z0 x1,
// b = y1 z1 x2 y2, c = z2 x3 y3 z3 in each group of four.
template <class L>
void split_xyz(typename L::V a, typename L::V b, typename L::V c, typename L::V* x, typename L::V* y,
               typename L::V* z) {
  using V = typename L::V;
  const V xy = L::template shuffle<2, 1, 3, 2>(b, c);  // x2 y2 x3 y3
  const V yz = L::template shuffle<1, 0, 2, 1>(a, b);  // y0 z0 y1 z1
  *x = L::template shuffle<2, 0, 3, 0>(a, xy);
  *y = L::template shuffle<3, 1, 2, 0>(yz, xy);
  *z = L::template shuffle<3, 0, 3, 1>(yz, c);
}

template <class L>
void join_xyz(typename L::V x, typename L::V y, typename L::V z, typename L::V* a, typename L::V* b,
              typename L::V* c) {
  using V = typename L::V;
  const V xy = L::template shuffle<2, 0, 2, 0>(x, y);  // x0 x2 y0 y2
  const V yz = L::template shuffle<3, 1, 3, 1>(y, z);  // y1 y3 z1 z3
  const V zx = L::template shuffle<3, 1, 2, 0>(z, x);  // z0 z2 x1 x3
  *a = L::template shuffle<2, 0, 2, 0>(xy, zx);
  *b = L::template shuffle<3, 1, 2, 0>(yz, xy);
  *c = L::template shuffle<3, 1, 3, 1>(zx, yz);
}

template <class L>
void point_transform_lanes(Vector* out, const Vector* in, std::int32_t count, const Matrix& matrix) {
  using V = typename L::V;
  const float* r = matrix.m;
  V m[12];
  for (int row = 0; row < 4; ++row)
    for (int c = 0; c < 3; ++c) m[row * 3 + c] = L::set1(r[row * 4 + c]);
  std::int32_t i = 0;
  for (; i + L::N <= count; i += L::N) {
    V a, b, c, x, y, z;
    L::load_points(&in[i].x, &a, &b, &c);
    split_xyz<L>(a, b, c, &x, &y, &z);
    V o[3];
    for (int k = 0; k < 3; ++k) {
      V t = L::mul(x, m[k]);
      t = L::mul_add(y, m[3 + k], t);
      t = L::mul_add(z, m[6 + k], t);
      o[k] = L::add(t, m[9 + k]);
    }
    join_xyz<L>(o[0], o[1], o[2], &a, &b, &c);
    L::store_points(&out[i].x, a, b, c);
  }
  for (; i < count; ++i) {
    const Vector v = in[i];
    out[i] = Vector{v.x * r[0] + v.y * r[4] + v.z * r[8] + r[12], v.x * r[1] + v.y * r[5] + v.z * r[9] + r[13],
                    v.x * r[2] + v.y * r[6] + v.z * r[10] + r[14]};
  }
}

}  // namespace
}  // namespace platform::simd
