/*
 * Compares vectors, matrices and quaternions and returns a gtest AssertionResult, so a failed
 * expectation prints the values that differ. The tolerance is absolute and inclusive, taken per
 * component for vectors and matrices but on the dot product for rotations.
 */
#pragma once
// Tolerant comparisons of 3-D math values for tests.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/math/matrix.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector.h"

inline ::testing::AssertionResult vector_near(const platform::Vector& a, const platform::Vector& b,
                                              float tolerance = 1e-5f) {
  if (std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance &&
      std::fabs(a.z - b.z) <= tolerance)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", " << b.y << ", " << b.z << ")";
}

inline ::testing::AssertionResult matrix_near(const platform::Matrix& a, const platform::Matrix& b,
                                              float tolerance = 1e-5f) {
  for (int i = 0; i < 16; ++i) {
    // The negated <= makes a NaN element count as a mismatch; a plain > would let it pass.
    if (!(std::fabs(a.m[i] - b.m[i]) <= tolerance))
      return ::testing::AssertionFailure() << "element " << i << ": " << a.m[i] << " vs " << b.m[i];
  }
  return ::testing::AssertionSuccess();
}

// q and -q are the same rotation.
inline ::testing::AssertionResult rotation_near(const platform::Quaternion& a, const platform::Quaternion& b,
                                                float tolerance = 1e-5f) {
  const float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  // For unit quaternions the dot is the cosine of half the angle between the rotations, so 1e-5
  // still accepts about 0.009 radians. Unnormalised input fails even against itself: (0, 0, 0, 2)
  // gives 4.
  if (std::fabs(std::fabs(dot) - 1.0f) <= tolerance) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ", " << a.w << ") vs ("
                                       << b.x << ", " << b.y << ", " << b.z << ", " << b.w << ")";
}
