#include "engine/model/animation_key.h"

#include <cstring>

AnimationKey AnimationKey::from_matrix(float time, const Matrix& m) {
  AnimationKey k;
  k.time = time;
  quaternion_from_matrix(k.rotation, m);
  k.translation = Vector{m(3, 0), m(3, 1), m(3, 2)};
  return k;
}

void AnimationKey::to_matrix(Matrix& out) const {
  // The rotation has a w column of (0, 0, 0, 1): translating it only sets row 3.
  matrix_from_quaternion(out, rotation);
  out.m[12] = translation.x;
  out.m[13] = translation.y;
  out.m[14] = translation.z;
}

AnimationKey AnimationKey::lerp(const AnimationKey& a, const AnimationKey& b, float f) {
  SlerpArc arc;
  quaternion_slerp_arc(arc, a.rotation, b.rotation);
  return lerp(a, b, f, arc);
}

AnimationKey AnimationKey::lerp(const AnimationKey& a, const AnimationKey& b, float f, const SlerpArc& arc) {
  AnimationKey k;
  k.time = a.time + f * (b.time - a.time);
  quaternion_slerp_along(k.rotation, a.rotation, b.rotation, arc, f);
  k.translation = Vector{a.translation.x + f * (b.translation.x - a.translation.x),
                         a.translation.y + f * (b.translation.y - a.translation.y),
                         a.translation.z + f * (b.translation.z - a.translation.z)};
  return k;
}

void AnimationTrack::prepare_arcs() {
  arcs.clear();
  if (keys.size() < 2) return;
  arcs.resize(keys.size() - 1);
  for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
    KeyArc& a = arcs[i];
    a.from = keys[i].rotation;
    a.to = keys[i + 1].rotation;
    quaternion_slerp_arc(a.arc, a.from, a.to);
  }
}

const SlerpArc* AnimationTrack::arc_after(std::size_t i) const {
  if (i >= arcs.size() || i + 1 >= keys.size()) return nullptr;
  const KeyArc& a = arcs[i];
  // Compared bit for bit: a key changed since, even to a NaN, is slerped afresh.
  if (std::memcmp(&a.from, &keys[i].rotation, sizeof(Quaternion)) != 0 ||
      std::memcmp(&a.to, &keys[i + 1].rotation, sizeof(Quaternion)) != 0)
    return nullptr;
  return &a.arc;
}

std::int32_t AnimationTrack::append(std::int32_t n) {
  const std::int32_t first = key_count();
  if (n > 0) keys.resize(keys.size() + static_cast<std::size_t>(n));
  return first;
}

namespace {

// The index j in [lo, hi) guessed by where t lies between the two bounds' times.
std::int32_t guess_index(const AnimationKey* k, std::int32_t lo, std::int32_t hi, float t) {
  const float span = k[hi].time - k[lo].time;
  float g = span > 0.0f ? (t - k[lo].time) / span * static_cast<float>(hi - lo) : 0.0f;
  if (!(g >= 0.0f)) g = 0.0f;  // also NaN from bad data
  const auto last = static_cast<float>(hi - lo - 1);
  if (g > last) g = last;
  return lo + static_cast<std::int32_t>(g);
}

}  // namespace

// Interpolation search: evenly spaced keys are found by the first guess;
// one bisection probe per round bounds the rounds for uneven ones.
KeySample AnimationTrack::sample(float t) const {
  KeySample s;
  const auto n = key_count();
  if (n == 0) return s;
  const AnimationKey* k = keys.data();
  if (n == 1 || !(t > k[0].time)) {
    s.first = &k[0];
    return s;
  }
  if (!(t < k[n - 1].time)) {
    s.first = &k[n - 1];
    return s;
  }
  std::int32_t lo = 0, hi = n - 1;  // k[lo].time < t < k[hi].time
  while (hi - lo > 1) {
    const std::int32_t j = guess_index(k, lo, hi, t);
    if (k[j].time <= t && t <= k[j + 1].time) {
      lo = j;
      hi = j + 1;
      break;
    }
    if (t < k[j].time)
      hi = j;
    else
      lo = j + 1;
    if (hi - lo <= 1) break;
    const std::int32_t mid = (lo + hi) / 2;
    if (k[mid].time <= t)
      lo = mid;
    else
      hi = mid;
  }
  s.first = &k[lo];
  s.second = &k[hi];
  const float span = k[hi].time - k[lo].time;
  s.fraction = span > 0.0f ? (t - k[lo].time) / span : 0.0f;
  return s;
}
