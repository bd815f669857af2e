// Ground queries: heights on the terrain triangles and shore cells.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

#include "game/zoo/zoo.h"
#include "platform/math/plane_ops.h"

namespace {

class ZooGround : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(zoo.init(nullptr, 1, 4, 4));
    // A bumpy patch so every triangle leans its own way.
    const float z[5][5] = {{0, 5, 9, 2, 0}, {3, 12, 7, 1, 4}, {8, 2, 20, 6, 0}, {1, 1, 3, 9, 2}, {0, 6, 2, 4, 8}};
    for (int y = 0; y <= 4; ++y)
      for (int x = 0; x <= 4; ++x) zoo.corner(x, y)->z = z[y][x];
  }
  Zoo zoo;
};

TEST_F(ZooGround, HeightAtACornerIsTheCornersAndDiagonalsAgree) {
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) {
      SCOPED_TRACE(testing::Message() << "cell " << x << "," << y);
      const float px = 32.0f * static_cast<float>(x), py = 32.0f * static_cast<float>(y);
      EXPECT_NEAR(zoo.ground_height(px, py), zoo.corner(x, y)->z, 1e-3f);
      EXPECT_NEAR(zoo.ground_height(px + 31.99f, py + 31.99f), zoo.corner(x + 1, y + 1)->z, 0.05f);
      // Along the cell's diagonal both triangles give the same height.
      for (float t : {0.25f, 0.5f, 0.75f}) {
        const bool even = (x + y) % 2 == 0;
        const float dx = 32.0f * t, dy = even ? 32.0f * t : 32.0f * (1.0f - t);
        const float eps = 0.01f;
        const float a = zoo.ground_height(px + dx + eps, py + dy - (even ? eps : -eps));
        const float b = zoo.ground_height(px + dx - eps, py + dy + (even ? eps : -eps));
        EXPECT_NEAR(a, b, 0.05f);
      }
    }
}

// The height from the triangle's plane, as ground_height works it out for a
// cell that is not level.
float zoo_ground_plane_height(const Zoo& zoo, float x, float y) {
  const platform::PlaneEquation p = zoo.ground_plane(x, y);
  return p.c == 0.0f ? 0.0f : (-p.a * x - p.b * y - p.d) / p.c;
}

// Level cells take a short way; it must give the plane's answer bit for bit
// (the walkers' heights go into the golden trace): at several heights, zero
// of both signs, and off the map.
TEST_F(ZooGround, LevelCellsGiveThePlanesHeightBitForBit) {
  for (const float level : {0.0f, -0.0f, 7.25f, -16.5f, 123456.0f, 1e-30f}) {
    for (int y = 0; y <= 4; ++y)
      for (int x = 0; x <= 4; ++x) zoo.corner(x, y)->z = level;
    zoo.corner(4, 4)->z = level + 1.0f;  // one cell not level
    for (const float py : {-40.0f, 0.0f, 0.5f, 16.0f, 31.99f, 47.0f, 100.0f, 127.9f, 200.0f})
      for (const float px : {-3.0f, 0.0f, 5.5f, 32.0f, 63.0f, 96.5f, 127.0f, 140.0f}) {
        SCOPED_TRACE(testing::Message() << "level " << level << " at " << px << "," << py);
        EXPECT_EQ(std::bit_cast<std::uint32_t>(zoo.ground_height(px, py)),
                  std::bit_cast<std::uint32_t>(zoo_ground_plane_height(zoo, px, py)));
      }
  }
}

TEST_F(ZooGround, ShoreCellsHaveTwoOrThreeCornersUnderWater) {
  for (int below = 0; below <= 4; ++below) {
    const int xs[4] = {1, 2, 1, 2}, ys[4] = {1, 1, 2, 2};
    for (int i = 0; i < 4; ++i) zoo.corner(xs[i], ys[i])->z = i < below ? -16.5f : 0.0f;
    EXPECT_EQ(zoo.is_shore_cell(1, 1), below == 2 || below == 3) << below << " corners under water";
  }
  EXPECT_FALSE(zoo.is_shore_cell(-1, 0));
}

}  // namespace
