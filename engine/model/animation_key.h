#pragma once
// One bone keyframe and the keys of one bone. A key is kept split into a
// rotation quaternion and a translation, so sampling never decomposes a matrix.
#include <cstdint>
#include <vector>

#include "engine/render/math_types.h"

// 32 bytes, also the key record of the .AMT cache.
struct AnimationKey {
  float time = 0.0f;  // milliseconds on the set's time line
  Quaternion rotation;
  Vector translation;

  static AnimationKey from_matrix(float time, const Matrix& m);
  // Rotation of the quaternion with the translation in the fourth row.
  void to_matrix(Matrix& out) const;
  // Time and translation linear, rotation spherical.
  static AnimationKey lerp(const AnimationKey& a, const AnimationKey& b, float f);
  // The same along the arc taken from a's and b's rotations beforehand.
  static AnimationKey lerp(const AnimationKey& a, const AnimationKey& b, float f, const SlerpArc& arc);
};

static_assert(sizeof(AnimationKey) == 32);

// The keys around a time: `first` alone, or `first` and `second` with the
// fraction of the way between them; no key at all for an empty track.
struct KeySample {
  const AnimationKey* first = nullptr;
  const AnimationKey* second = nullptr;
  float fraction = 0.0f;
};

class AnimationTrack {
 public:
  // Grows by n keys and returns the index of the first new one.
  std::int32_t append(std::int32_t n);
  std::int32_t key_count() const { return static_cast<std::int32_t>(keys.size()); }
  KeySample sample(float t) const;
  // Takes the slerp arc between every two neighbouring keys once, for
  // sampling to reuse (after the keys are final: changed keys are not).
  void prepare_arcs();
  // The arc from keys[i] to keys[i + 1] when taken from their current
  // rotations; null otherwise, and sampling slerps in full.
  const SlerpArc* arc_after(std::size_t i) const;

  std::vector<AnimationKey> keys;  // ascending time

 private:
  struct KeyArc {
    Quaternion from, to;  // the rotations the arc was taken from
    SlerpArc arc;
  };
  std::vector<KeyArc> arcs;
};
