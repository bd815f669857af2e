/*
 * Checks skin_deform, which blends each vertex's position and normal from up to four weighted bone
 * matrices. The first tests use a two-bone pose whose results can be worked out by hand, with
 * records built through add_bone or written directly. The later ones fill a body with random,
 * partly out-of-range data from a fixed seed and compare kernels on it: SSE and AVX2 against
 * scalar, and PackedSkin against the record kernel of the same level. Spare fields and a spare
 * vertex in the output show writes that go too far.
 */
#include "platform/math/skin_deform.h"

#include <gtest/gtest.h>

#include <iterator>
#include <numbers>
#include <random>
#include <vector>

#include "platform/math/packed_skin.h"
#include "platform/math/rotation.h"
#include "tests/support/math_near.h"

using namespace platform;

namespace {

// Bones as the skin finds them: each world matrix inside a larger node.
struct BoneNode {
  // The fields around the matrix make the step between bones larger than a Matrix, so a kernel
  // that ignored the bone stride would read bone 1 from the wrong place.
  int before = 7;
  Matrix world;
  int after = 9;
};

struct OutVertex {
  // Position and normal are interleaved, so both outputs step by sizeof(OutVertex); a write
  // running past the normal would show in u.
  Vector position;
  Vector normal;
  float u = 0, v = 0;
};

class SkinDeform : public ::testing::Test {
 protected:
  SkinDeform() {
    bones[0].world = IDENTITY_MATRIX;
    bones[0].world(3, 0) = 10;                                         // bone 0 moves by +10 x
    matrix_rotation_z(bones[1].world, std::numbers::pi_v<float> / 2);  // bone 1 turns x -> y
  }

  // `out` must not be empty, since &out[0] is taken, and needs at least as many vertices as
  // `skin`, which alone gives the count.
  void deform(std::vector<SkinVertex>& skin, std::vector<OutVertex>& out) {
    skin_deform(static_cast<std::int32_t>(skin.size()), &out[0].position, sizeof(OutVertex), &out[0].normal,
                sizeof(OutVertex), skin.data(), sizeof(SkinVertex), &bones[0].world, sizeof(BoneNode), BONES);
  }

  static constexpr std::int32_t BONES = 2;
  BoneNode bones[BONES];
};

}  // namespace

TEST_F(SkinDeform, BlendsTheWeightedBones) {
  std::vector<SkinVertex> skin(2);
  for (auto& sv : skin) sv.init();
  EXPECT_EQ(skin[0].add_bone(0, Vector{1, 0, 0}, Vector{0, 0, 1}, 1.0f, BONES), 1);
  EXPECT_EQ(skin[1].add_bone(0, Vector{1, 0, 0}, Vector{1, 0, 0}, 3.0f, BONES), 1);
  EXPECT_EQ(skin[1].add_bone(1, Vector{1, 0, 0}, Vector{1, 0, 0}, 1.0f, BONES), 1);
  // Divides by the total weight of 4, so 3 and 1 become 0.75 and 0.25.
  skin[1].normalize();
  EXPECT_FLOAT_EQ(skin[1].influences[0].weight, 0.75f);
  std::vector<OutVertex> out(2);
  deform(skin, out);
  EXPECT_TRUE(vector_near(out[0].position, {11, 0, 0}));
  EXPECT_TRUE(vector_near(out[0].normal, {0, 0, 1}));
  // 0.75 * (11, 0, 0) + 0.25 * (0, 1, 0); the normal ignores bone 0's translation.
  EXPECT_TRUE(vector_near(out[1].position, {8.25f, 0.25f, 0}));
  EXPECT_TRUE(vector_near(out[1].normal, {0.75f, 0.25f, 0}));
  EXPECT_EQ(out[1].u, 0.0f);  // the rest of the vertex is left alone
}

TEST_F(SkinDeform, BoneOutOfRangeIsRefusedWhenBuilt) {
  SkinVertex sv;
  sv.init();
  // The valid bones are 0 and 1, so BONES itself is the first index past the end.
  EXPECT_EQ(sv.add_bone(BONES, Vector{}, Vector{}, 1.0f, BONES), 0);
  EXPECT_EQ(sv.add_bone(-1, Vector{}, Vector{}, 1.0f, BONES), 0);
  EXPECT_EQ(sv.count, 0);
}

TEST_F(SkinDeform, NeverReadsPastTheBonesOfARecordWrittenDirectly) {
  // Model readers may fill the fields themselves: a bad bone or count must not
  // reach past the two bone matrices or the four influences.
  std::vector<SkinVertex> skin(2);
  skin[0].count = 2;
  skin[0].influences[0] = {1, {1, 0, 0}, {1, 0, 0}, 1.0f};
  // This influence must add nothing, not be clamped to a real bone: bone 1 alone turns (1, 0, 0)
  // into the expected (0, 1, 0).
  skin[0].influences[1] = {1000000, {1, 0, 0}, {1, 0, 0}, 1.0f};
  // A count of 99 must act as four. The weight is in the last slot, so getting bone 0's shift of
  // the origin, (10, 0, 0), shows that slot 3 was still read.
  skin[1].count = 99;
  skin[1].influences[3] = {0, {0, 0, 0}, {0, 0, 0}, 1.0f};
  std::vector<OutVertex> out(2);
  deform(skin, out);
  EXPECT_TRUE(vector_near(out[0].position, {0, 1, 0}));
  EXPECT_TRUE(vector_near(out[1].position, {10, 0, 0}));
}

TEST_F(SkinDeform, FifthInfluenceKeepsTheFourHeaviest) {
  SkinVertex sv;
  sv.init();
  const float weights[] = {0.4f, 0.1f, 0.3f, 0.2f};
  for (float w : weights) EXPECT_EQ(sv.add_bone(0, Vector{}, Vector{}, w, BONES), 1);
  EXPECT_EQ(sv.add_bone(1, Vector{}, Vector{}, 0.05f, BONES), 0);  // lighter than all: dropped
  EXPECT_EQ(sv.count, 4);
  // The newcomer takes over the slot of the lightest influence, index 1, so the count stays at 4.
  EXPECT_EQ(sv.add_bone(1, Vector{}, Vector{}, 0.25f, BONES), 1);  // replaces the 0.1
  EXPECT_EQ(sv.count, 4);
  EXPECT_EQ(sv.influences[1].bone, 1);
  EXPECT_FLOAT_EQ(sv.influences[1].weight, 0.25f);
}

TEST_F(SkinDeform, ZeroWeightsNormaliseToEqualShares) {
  SkinVertex sv;
  sv.init();
  sv.add_bone(0, Vector{}, Vector{}, 0.0f, BONES);
  sv.add_bone(1, Vector{}, Vector{}, 0.0f, BONES);
  // The weights sum to 0, so dividing by the sum would give NaN; the two influences get 1/2 each
  // instead.
  sv.normalize();
  EXPECT_FLOAT_EQ(sv.influences[0].weight, 0.5f);
  EXPECT_FLOAT_EQ(sv.influences[1].weight, 0.5f);
}

TEST_F(SkinDeform, NormalStrideZeroWritesPositionsOnly) {
  std::vector<SkinVertex> skin(3);
  for (auto& sv : skin) {
    sv.init();
    sv.add_bone(0, Vector{1, 2, 3}, Vector{0, 1, 0}, 1.0f, BONES);
  }
  Vector positions[3];
  Vector scratch;
  // With a normal stride of 0 all three normals land on `scratch`, so one Vector is room enough
  // for them.
  skin_deform(3, positions, sizeof(Vector), &scratch, 0, skin.data(), sizeof(SkinVertex), &bones[0].world,
              sizeof(BoneNode), BONES);
  for (const Vector& p : positions) EXPECT_TRUE(vector_near(p, {11, 2, 3}));
  EXPECT_TRUE(vector_near(scratch, {0, 1, 0}));
}

namespace {

struct RandomBody {
  static constexpr std::int32_t BONES = 5;
  std::vector<BoneNode> bones = std::vector<BoneNode>(BONES);
  std::vector<SkinVertex> skin;

  // With `runs`, blocks of eight neighbours share their bones.
  RandomBody(std::int32_t vertices, unsigned seed, bool runs = false) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> value(-2.0f, 2.0f);
    for (BoneNode& b : bones)
      for (float& f : b.world.m) f = value(random);
    // Counts and bones outside their ranges, as a damaged model file gives them.
    const std::int32_t counts[] = {-1, 0, 1, 2, 3, 4, 4, 4, 7};
    const std::int32_t bone_ids[] = {-3, 0, 1, 2, 3, 4, 5, 1000000};
    skin.resize(std::size_t(vertices));
    for (std::size_t i = 0; i < skin.size(); ++i) {
      SkinVertex& sv = skin[i];
      sv.count = runs ? 4 : counts[random() % std::size(counts)];
      // In runs, vertex i takes bones (i / 8 + k) % 5: vertices 0 to 7 use 0, 1, 2, 3, and 16 to
      // 23 wrap round to 2, 3, 4, 0. The weights lie between -0.5 and 1.5 and are not normalised,
      // so the kernels must agree on raw weights too.
      for (int k = 0; k < SkinVertex::MAX_INFLUENCES; ++k)
        sv.influences[k] = {runs ? std::int32_t((i / 8 + std::size_t(k)) % BONES)
                                 : bone_ids[random() % std::size(bone_ids)],
                            {value(random), value(random), value(random)},
                            {value(random), value(random), value(random)},
                            value(random) * 0.5f + 0.5f};
    }
  }

  // Each call fills a fresh buffer, so several levels can be compared on one body. The extra
  // vertex also keeps &out[0] valid when the skin is empty.
  std::vector<OutVertex> deform(SimdLevel level) {
    // One vertex more than skinned, which must stay as it was.
    std::vector<OutVertex> out(skin.size() + 1, OutVertex{{9, 9, 9}, {9, 9, 9}, 9, 9});
    skin_deform(level, static_cast<std::int32_t>(skin.size()), &out[0].position, sizeof(OutVertex),
                &out[0].normal, sizeof(OutVertex), skin.data(), sizeof(SkinVertex), &bones[0].world,
                sizeof(BoneNode), BONES);
    return out;
  }
};

}  // namespace

TEST(SkinDeformLevels, EveryLevelMatchesTheScalarReference) {
  for (SimdLevel level : {SimdLevel::sse, SimdLevel::avx2}) {
    if (!simd_level_supported(level)) continue;
    // The counts lie around multiples of 4 and 8, the floats that an SSE and an AVX2 register
    // hold, so vertices left over after full groups are covered. The sign is a flag: -101 means
    // 101 vertices in runs, the last run having only 5.
    for (std::int32_t vertices : {0, 1, 3, 4, 5, 7, 8, 9, 15, 17, 64, 101, -64, -101}) {
      const bool runs = vertices < 0;  // neighbours sharing their bones
      vertices = vertices < 0 ? -vertices : vertices;
      SCOPED_TRACE(testing::Message() << "level " << int(level) << ", " << vertices << " vertices"
                                      << (runs ? " in runs" : ""));
      RandomBody body(vertices, 1234u + unsigned(vertices), runs);
      const std::vector<OutVertex> expected = body.deform(SimdLevel::scalar);
      const std::vector<OutVertex> got = body.deform(level);
      for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_TRUE(vector_near(got[i].position, expected[i].position, 1e-4f)) << "vertex " << i;
        EXPECT_TRUE(vector_near(got[i].normal, expected[i].normal, 1e-4f)) << "vertex " << i;
        EXPECT_EQ(got[i].u, expected[i].u);
      }
      EXPECT_TRUE(vector_near(got.back().position, {9, 9, 9}, 0.0f));
    }
  }
}

TEST(SkinDeformLevels, NormalStrideZeroKeepsTheLastVertexNormal) {
  RandomBody body(13, 77u);
  for (SkinVertex& sv : body.skin) sv.count = 1, sv.influences[0].bone = 2;
  for (SimdLevel level : {SimdLevel::scalar, SimdLevel::sse, SimdLevel::avx2}) {
    Vector positions[13];
    Vector scratch;
    skin_deform(level, 13, positions, sizeof(Vector), &scratch, 0, body.skin.data(), sizeof(SkinVertex),
                &body.bones[0].world, sizeof(BoneNode), RandomBody::BONES);
    const std::vector<OutVertex> full = body.deform(SimdLevel::scalar);
    // All 13 normals go to `scratch`, so it must end with vertex 12's, however a level groups its
    // vertices.
    EXPECT_TRUE(vector_near(scratch, full[12].normal, 1e-4f)) << "level " << int(level);
    EXPECT_TRUE(vector_near(positions[5], full[5].position, 1e-4f)) << "level " << int(level);
  }
}

TEST(SkinDeformLevels, PackedSkinMatchesTheRecordKernelOfEachLevelToTheBit) {
  for (SimdLevel level : {SimdLevel::scalar, SimdLevel::sse, SimdLevel::avx2}) {
    if (!simd_level_supported(level)) continue;
    for (std::int32_t vertices : {1, 7, 8, 9, 101}) {
      SCOPED_TRACE(testing::Message() << "level " << int(level) << ", " << vertices << " vertices");
      RandomBody body(vertices, 99u + unsigned(vertices));  // bad counts and bones included
      PackedSkin packed;
      packed.pack(body.skin.data(), vertices);
      std::vector<OutVertex> got(std::size_t(vertices) + 1, OutVertex{{9, 9, 9}, {9, 9, 9}, 9, 9});
      // More vertices asked than packed: only the packed ones are written.
      packed.deform(level, vertices + 1, &got[0].position, sizeof(OutVertex), &got[0].normal,
                    sizeof(OutVertex), &body.bones[0].world, sizeof(BoneNode), RandomBody::BONES);
      // The reference is the same level, not scalar, because levels may round differently and the
      // tolerance here is 0. The spare vertex holds 9s on both sides, so the loop also checks that
      // nothing was written past the packed ones.
      const std::vector<OutVertex> expected = body.deform(level);
      for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_TRUE(vector_near(got[i].position, expected[i].position, 0.0f)) << "vertex " << i;
        EXPECT_TRUE(vector_near(got[i].normal, expected[i].normal, 0.0f)) << "vertex " << i;
      }
    }
  }
}
