#pragma once
// One vertex of a software-skinned body: up to four bones that move it, each
// with the vertex's position and normal in that bone's space and a weight.
// Model files hold these records as they are: 132 bytes, little-endian.
#include <cstdint>

#include "platform/math/vector.h"

namespace platform {

struct SkinInfluence {
  std::int32_t bone = 0;
  Vector offset;
  Vector normal;
  float weight = 0.0f;
};

struct SkinVertex {
  static constexpr std::int32_t MAX_INFLUENCES = 4;

  std::int32_t count = 0;
  SkinInfluence influences[MAX_INFLUENCES];

  // No influences.
  void init();
  void deinit();

  // Adds an influence of a bone 0..bone_count-1 and returns 1; a bone outside
  // that range is refused (0), so deforming never reads past the bone matrices.
  // With four influences already, the new one replaces the lightest when it
  // weighs more (1), and is dropped otherwise (0).
  std::int32_t add_bone(std::int32_t bone, const Vector& offset, const Vector& normal, float weight,
                        std::int32_t bone_count);

  // Scales the weights to sum to 1; weights summing to 0 or less become equal.
  void normalize();
};

static_assert(sizeof(SkinInfluence) == 32);
static_assert(sizeof(SkinVertex) == 132);

}  // namespace platform
