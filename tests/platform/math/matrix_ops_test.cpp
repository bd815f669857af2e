/*
 * Checks matrix products, inverses, transposes, point and direction transforms, vector helpers and
 * the matrix stack against hand-worked values or a slower way to the same result. Points are row
 * vectors, so translation lives in row 3 and the left factor of a product acts first; most
 * expected values depend on that. Comparisons allow a small tolerance, except where the product
 * must match bit for bit. Several cases pass the same object as input and output, because callers
 * may do so.
 */
#include "platform/math/matrix_ops.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

#include "platform/math/cpu_check.h"
#include "platform/math/matrix_stack.h"
#include "platform/math/rotation.h"
#include "platform/math/vector_ops.h"
#include "tests/support/math_near.h"

using namespace platform;

namespace {

constexpr float PI = std::numbers::pi_v<float>;

Matrix translation(float x, float y, float z) {
  Matrix m = IDENTITY_MATRIX;
  // Row 3 holds the offset because a point is multiplied from the left as a row.
  m(3, 0) = x, m(3, 1) = y, m(3, 2) = z;
  return m;
}

}  // namespace

TEST(MatrixOps, ProductAppliesTheLeftMatrixFirst) {
  Matrix turn;
  matrix_rotation_z(turn, PI / 2);  // x -> y
  Matrix out;
  matrix_multiply(out, translation(1, 0, 0), turn);  // move, then turn
  Vector p{0, 0, 0};
  point_transform(p, out);
  // The origin moves to (1, 0, 0) and the turn carries it to (0, 1, 0). In the opposite order it
  // would end at (1, 0, 0).
  EXPECT_TRUE(vector_near(p, {0, 1, 0}));

  Matrix a = translation(1, 0, 0);
  matrix_multiply(a, turn);  // two-argument form: a = a x turn
  EXPECT_TRUE(matrix_near(a, out));
  // Fails if an element of the result is stored before the inputs have been fully read.
  matrix_multiply(a, a, a);  // output aliasing both inputs
  Matrix expected;
  matrix_multiply(expected, out, out);
  EXPECT_TRUE(matrix_near(a, expected));
}

// Each element is ((a0 b0j + a1 b1j) + a2 b2j) + a3 b3j, rounded step by step,
// whichever instructions compute it: poses must not depend on the build.
TEST(MatrixOps, ProductRoundsLikeTheRowByColumnSum) {
  Matrix a, b;
  for (int i = 0; i < 16; ++i) {
    a.m[i] = std::sin(float(i) * 1.7f + 0.3f) * 3.1f;
    b.m[i] = std::cos(float(i) * 2.3f + 0.1f) * 0.7f + 1e-3f * float(i);
  }
  b.m[5] = -0.0f;
  Matrix out;
  matrix_multiply(out, a, b);
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      // Storing each partial sum in a volatile float rounds it to single precision, so no extra
      // precision is carried from one step to the next.
      volatile float sum = a(i, 0) * b(0, j);
      sum = sum + a(i, 1) * b(1, j);
      sum = sum + a(i, 2) * b(2, j);
      sum = sum + a(i, 3) * b(3, j);
      const float expected = sum;
      // Comparing bytes also tells -0.0 from 0.0, which == would treat as equal.
      EXPECT_EQ(std::memcmp(&out.m[i * 4 + j], &expected, 4), 0) << i << " " << j;
    }
}

TEST(MatrixOps, PointsMoveButDirectionsOnlyTurn) {
  Matrix m;
  matrix_rotation_z(m, PI / 2);
  // The point (1, 0, 0) turns to (0, 1, 0) and then shifts to (5, 1, 0); the direction skips row
  // 3.
  m(3, 0) = 5;
  Vector v{1, 0, 0}, out;
  point_transform(out, v, m);
  EXPECT_TRUE(vector_near(out, {5, 1, 0}));
  vector_transform(v, m);
  EXPECT_TRUE(vector_near(v, {0, 1, 0}));
}

TEST(MatrixOps, PointBatchesMatchOnePointAtATime) {
  Matrix m;
  matrix_rotation_axis(m, Vector{1, 2, 3}, 0.7f);
  m(3, 0) = 4, m(3, 1) = -5, m(3, 2) = 6;
  for (SimdLevel level : {SimdLevel::scalar, SimdLevel::sse, SimdLevel::avx2}) {
    // The counts fall on and around multiples of 4 and 8, so full vector groups, leftovers and the
    // empty batch are all run.
    for (std::int32_t count : {0, 1, 3, 4, 7, 8, 9, 17, 33}) {
      SCOPED_TRACE(testing::Message() << "level " << int(level) << ", " << count << " points");
      // The extra element is a guard: it must still hold 7s after the call. It also gives a count
      // of 0 a real buffer to point at.
      std::vector<Vector> in(std::size_t(count) + 1), out(std::size_t(count) + 1, Vector{7, 7, 7});
      for (std::int32_t i = 0; i < count; ++i) in[i] = {float(i), float(i * i % 7) - 3.0f, 0.5f * float(-i)};
      point_transform(level, out.data(), in.data(), count, m);
      for (std::int32_t i = 0; i < count; ++i) {
        Vector expected;
        point_transform(expected, in[i], m);
        EXPECT_TRUE(vector_near(out[i], expected, 1e-4f)) << "point " << i;
      }
      EXPECT_TRUE(vector_near(out[count], {7, 7, 7}, 0.0f));  // nothing written past the batch
      point_transform(level, in.data(), in.data(), count, m);  // in place
      for (std::int32_t i = 0; i < count; ++i) EXPECT_TRUE(vector_near(in[i], out[i], 1e-4f));
    }
  }
}

TEST(MatrixOps, MultiplyTranslationAddsToTheTranslationRow) {
  Matrix m;
  matrix_rotation_x(m, 0.3f);
  m(3, 0) = 1, m(3, 1) = 2, m(3, 2) = 3;
  Matrix expected;
  matrix_multiply(expected, m, translation(10, 20, 30));
  matrix_multiply_translation(m, Vector{10, 20, 30});
  EXPECT_TRUE(matrix_near(m, expected));
  // The old offset 2 plus 20: the translation is added after the matrix, not rotated by it.
  EXPECT_FLOAT_EQ(m(3, 1), 22.0f);
}

TEST(MatrixOps, InverseUndoesTheMatrix) {
  Matrix r, m;
  matrix_rotation_axis(r, Vector{1, 2, 3}, 0.7f);
  matrix_multiply(m, r, translation(4, -5, 6));
  m(0, 0) *= 2.0f;  // a scale too, so the inverse is not just the transpose
  m(2, 3) = 0.25f;  // and a projective column
  Matrix inv, product;
  ASSERT_TRUE(matrix_inverse(inv, m));
  matrix_multiply(product, m, inv);
  EXPECT_TRUE(matrix_near(product, IDENTITY_MATRIX, 1e-5f));
  ASSERT_TRUE(matrix_inverse(m));  // in place
  EXPECT_TRUE(matrix_near(m, inv));
}

TEST(MatrixOps, SingularMatrixHasNoInverse) {
  Matrix flat = IDENTITY_MATRIX;
  flat(2, 2) = 0;
  // Starts as something other than identity, so the check below proves that a failed inverse
  // writes identity to the output.
  Matrix out = translation(1, 2, 3);
  EXPECT_FALSE(matrix_inverse(out, flat));
  EXPECT_TRUE(matrix_near(out, IDENTITY_MATRIX));
}

TEST(MatrixOps, TransposeSwapsRowsAndColumns) {
  Matrix m;
  for (int i = 0; i < 16; ++i) m.m[i] = static_cast<float>(i);
  Matrix t;
  matrix_transpose(t, m);
  EXPECT_EQ(t(1, 3), m(3, 1));
  // Element 3 of the source is m(0, 3), which lands at t(3, 0).
  EXPECT_EQ(t(3, 0), 3.0f);
  matrix_transpose(m);
  EXPECT_TRUE(matrix_near(m, t));
  matrix_transpose(m, m);
  EXPECT_EQ(m(0, 1), 1.0f);
}

TEST(VectorOps, ScalarResultsAndNormalize) {
  const Vector a{3, 0, 4};
  EXPECT_FLOAT_EQ(length(a), 5.0f);
  EXPECT_FLOAT_EQ(length_sq(a), 25.0f);
  EXPECT_FLOAT_EQ(dot_product(a, Vector{1, 2, 3}), 15.0f);
  Vector c;
  cross_product(c, Vector{1, 0, 0}, Vector{0, 1, 0});
  EXPECT_TRUE(vector_near(c, {0, 0, 1}));
  Vector n;
  vector_normalize(n, a);
  EXPECT_TRUE(vector_near(n, {0.6f, 0, 0.8f}));
  Vector zero{};
  vector_normalize(zero);  // stays zero instead of becoming NaN
  EXPECT_TRUE(vector_near(zero, {0, 0, 0}));
}

TEST(MatrixStack, PushMultiplyPop) {
  MatrixStack stack;
  stack.multiply(translation(1, 0, 0));
  // Saves a copy of the current top. What follows changes only the upper entry, so the pop can
  // bring the plain translation back.
  stack.push();
  Matrix turn;
  matrix_rotation_z(turn, PI / 2);
  stack.multiply(turn);
  Vector p{};
  point_transform(p, stack.top());
  EXPECT_TRUE(vector_near(p, {0, 1, 0}));
  stack.load_identity();
  // From identity, turn and then a local translation give translation x turn, the same product as
  // above, so the origin again ends at (0, 1, 0).
  stack.multiply_local(turn);
  stack.multiply_local(translation(1, 0, 0));  // applied before the turn
  p = {};
  point_transform(p, stack.top());
  EXPECT_TRUE(vector_near(p, {0, 1, 0}));
  EXPECT_TRUE(stack.pop());
  EXPECT_TRUE(matrix_near(stack.top(), translation(1, 0, 0)));
  // The last entry cannot be popped, so top() stays valid and the depth remains 1.
  EXPECT_FALSE(stack.pop());
  EXPECT_EQ(stack.depth(), 1u);
}

TEST(CpuCheck, PassesOnThisProcessor) { EXPECT_NE(vertexf_check_cpu(), 0); }
