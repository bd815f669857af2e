/*
 * Checks the lookup and mixing of keys in single animation tracks, without files or actors. Tracks
 * are built in memory; sample names the key at or before a time, the one after it and the fraction
 * between them, and lerp mixes such a pair into one key. Prepared arcs are a shortcut for that
 * lerp: they have to give the same bits as the full slerp and drop out as soon as a key at either
 * end changes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "engine/model/animation_key.h"
#include "tests/support/math_near.h"

namespace {

AnimationTrack track_of(std::initializer_list<float> times) {
  AnimationTrack t;
  for (float time : times) t.keys[static_cast<std::size_t>(t.append(1))].time = time;
  return t;
}

TEST(AnimationTrack, SampleFindsTheKeysAroundATime) {
  const AnimationTrack t = track_of({0, 100, 200});
  struct Case {
    float t;
    int first, second;  // key indices, -1 for none
    float fraction;
  } cases[] = {{150, 1, 2, 0.5f}, {200, 2, -1, 0}, {-5, 0, -1, 0}, {0, 0, -1, 0}, {25, 0, 1, 0.25f}};
  // No second key means that nothing has to be mixed: on a key, before the first, or from the last
  // on. At 25 the pair is 0 and 100, with fraction 0.25.
  for (const Case& c : cases) {
    const KeySample s = t.sample(c.t);
    ASSERT_NE(s.first, nullptr) << c.t;
    EXPECT_EQ(s.first - t.keys.data(), c.first) << c.t;
    EXPECT_EQ(s.second ? s.second - t.keys.data() : -1, c.second) << c.t;
    EXPECT_FLOAT_EQ(s.fraction, c.fraction) << c.t;
  }
  EXPECT_EQ(AnimationTrack{}.sample(5).first, nullptr);
  EXPECT_EQ(track_of({7}).sample(100).second, nullptr);
}

TEST(AnimationTrack, SampleOnUnevenAndBrokenTimes) {
  // Uneven spacing: every time between keys lands in the right pair.
  const AnimationTrack t = track_of({0, 1, 2, 3, 500, 501, 900, 1000, 5000});
  // Starting at 0.5 and going up in whole steps, x never falls on a key, where second would be
  // null.
  for (float x = 0.5f; x < 5000; x += 37.0f) {
    const KeySample s = t.sample(x);
    ASSERT_NE(s.second, nullptr) << x;
    EXPECT_LE(s.first->time, x);
    EXPECT_GE(s.second->time, x);
    EXPECT_EQ(s.second - s.first, 1);
  }
  // Times out of order or not numbers, as a damaged file may hold: some pair, no hang.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const AnimationTrack bad = track_of({0, 900, 5, nan, 3, 3, 1000});
  for (float x : {1.0f, 4.0f, 950.0f, nan}) {
    const KeySample s = bad.sample(x);
    EXPECT_NE(s.first, nullptr);
    // Two keys at time 3 have no distance between them, so a plain division could give infinity. A
    // fraction that is not a number is let pass.
    EXPECT_FALSE(std::isinf(s.fraction));
  }
}

TEST(AnimationKey, MatrixRoundTripAndLerp) {
  Matrix m;
  matrix_rotation_axis(m, Vector{1, 2, 3}, 0.7f);
  m(3, 0) = 10;
  m(3, 1) = 20;
  m(3, 2) = 30;
  const AnimationKey k = AnimationKey::from_matrix(40, m);
  EXPECT_TRUE(vector_near(k.translation, Vector{10, 20, 30}));
  Matrix back;
  k.to_matrix(back);
  EXPECT_TRUE(matrix_near(back, m));

  AnimationKey a, b;
  a.time = 100;
  b.time = 200;
  b.translation = Vector{4, 8, 12};
  Matrix quarter;
  matrix_rotation_z(quarter, 1.5707964f);
  quaternion_from_matrix(b.rotation, quarter);
  const AnimationKey mid = AnimationKey::lerp(a, b, 0.5f);
  EXPECT_FLOAT_EQ(mid.time, 150);
  EXPECT_TRUE(vector_near(mid.translation, Vector{2, 4, 6}));
  Matrix eighth;
  matrix_rotation_z(eighth, 0.7853982f);
  Quaternion expected;
  quaternion_from_matrix(expected, eighth);
  EXPECT_TRUE(rotation_near(mid.rotation, expected));
}

// Arcs taken beforehand give the very bits of a full slerp, and a key changed
// after they were taken is slerped afresh.
TEST(AnimationTrack, PreparedArcsMatchFullSlerpsUntilAKeyChanges) {
  AnimationTrack t;
  const float angles[] = {0.0f, 1.2f, 1.20001f, -2.5f, 3.1f};  // wide, nearly equal, shorter way round
  for (float angle : angles) {
    Matrix m;
    matrix_rotation_axis(m, Vector{1, 2, 3}, angle);
    AnimationKey& k = t.keys[static_cast<std::size_t>(t.append(1))];
    k.time = float(t.key_count()) * 100;
    quaternion_from_matrix(k.rotation, m);
  }
  // Negating all four parts keeps the rotation but reverses the sign of its dot product with key
  // 3, on which the choice of the shorter way depends.
  t.keys[4].rotation = Quaternion{-t.keys[4].rotation.x, -t.keys[4].rotation.y, -t.keys[4].rotation.z,
                                  -t.keys[4].rotation.w};
  EXPECT_EQ(t.arc_after(0), nullptr);  // none taken yet
  t.prepare_arcs();
  for (std::size_t i = 0; i + 1 < t.keys.size(); ++i) {
    const SlerpArc* arc = t.arc_after(i);
    ASSERT_NE(arc, nullptr) << i;
    for (float f : {0.0f, 0.13f, 0.5f, 0.97f, 1.0f}) {
      const AnimationKey full = AnimationKey::lerp(t.keys[i], t.keys[i + 1], f);
      const AnimationKey along = AnimationKey::lerp(t.keys[i], t.keys[i + 1], f, *arc);
      EXPECT_EQ(std::memcmp(&full, &along, sizeof full), 0) << i << " " << f;
    }
  }
  EXPECT_EQ(t.arc_after(4), nullptr);  // no key after the last
  // Key 2 ends the arc from 1 and starts the one from 2, so both are refused, while the one from 3
  // stays. No call announces the change, so arc_after has to notice it from the keys themselves.
  t.keys[2].rotation.x += 0.5f;
  EXPECT_EQ(t.arc_after(1), nullptr);
  EXPECT_EQ(t.arc_after(2), nullptr);
  EXPECT_NE(t.arc_after(3), nullptr);
}

}  // namespace
