/*
 * Draws small hand-built pictures onto a memory surface and compares pixels with values worked out
 * from the colour map, the tint function or a saved background. Before each fixture test the
 * global pixel format is set to 3 and surface, map and background are refilled, so tests don't see
 * each other's drawing. Pictures are byte vectors: a four-byte size header, then either one index
 * per pixel or run-length codes. The exhaustive window test takes its expected values from
 * rle_pixel_at, which the hand-decoded run-length test checks on its own.
 */
#include "engine/render/soft_draw.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "engine/render/pixel_format.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Width and height go in as 16-bit values, low byte first: a 3 by 2 picture starts 3, 0, 2, 0. The
// body is appended without a length check, which lets tests build run-length or empty pictures
// too.
Bytes picture(int w, int h, const Bytes& body) {
  Bytes p = {static_cast<std::uint8_t>(w), static_cast<std::uint8_t>(w >> 8), static_cast<std::uint8_t>(h),
             static_cast<std::uint8_t>(h >> 8)};
  p.insert(p.end(), body.begin(), body.end());
  return p;
}

// A 16-bit surface with a recognisable background and an identity-like map.
class SoftDraw : public ::testing::Test {
 protected:
  static constexpr int W = 8, H = 6;
  void SetUp() override {
    set_pixel_format(3);
    // Mapped colours span 0x1000 to 0x10FF and the background 0xF000 to 0xF02F. The ranges don't
    // overlap, so a pixel's value tells whether it was drawn, and from which index or position.
    for (int i = 0; i < 256; ++i) map[i] = static_cast<std::uint16_t>(0x1000 + i);
    for (int i = 0; i < W * H; ++i) surface[i] = static_cast<std::uint16_t>(0xF000 + i);
    std::memcpy(background, surface, sizeof surface);
  }
  std::uint8_t* bits() { return reinterpret_cast<std::uint8_t*>(surface); }
  std::uint16_t at(int x, int y) const { return surface[y * W + x]; }
  std::uint16_t back(int x, int y) const { return background[y * W + x]; }

  // What one placed pixel of a run-length picture should become.
  std::uint16_t expected_rle(const Bytes& pic, int x, int y, int i, int j, bool mirrored) const {
    const int w = pic[0] | pic[1] << 8;
    // i counts placed columns, so a mirrored picture reads stored column w - 1 - i: for width 5,
    // placed column 0 shows stored column 4.
    const std::uint8_t code = rle_pixel_at(pic.data(), mirrored ? w - 1 - i : i, j);
    // The key is tested first so that a skipped pixel keeps its background and reaches neither the
    // tint nor the map.
    if (code == PICTURE_KEY) return back(x + i, y + j);
    if (code >= RLE_FIRST_TINT) return static_cast<std::uint16_t>(tinted_pixel(back(x + i, y + j), code));
    return map[code];
  }

  std::uint16_t map[256];
  std::uint16_t surface[W * H];
  std::uint16_t background[W * H];
};

}  // namespace

TEST_F(SoftDraw, PalettePictureAsStoredAndMirrored) {
  const Bytes pic = picture(3, 2, {1, 2, 255, 4, 5, 6});
  // The pitch is in bytes, 16 for eight 16-bit pixels. This routine has no key: index 255 is drawn
  // through the map as 0x10FF.
  draw_picture<2>(bits(), W * 2, 1, 1, pic.data(), map);
  EXPECT_EQ(at(1, 1), 0x1001);
  EXPECT_EQ(at(3, 1), 0x10FF);
  EXPECT_EQ(at(3, 2), 0x1006);
  draw_picture_keyed_mirrored<2>(bits(), W * 2, 4, 3, pic.data(), map);
  EXPECT_EQ(at(4, 3), back(4, 3));  // index 255 lands in the first placed column
  EXPECT_EQ(at(5, 3), 0x1002);
  EXPECT_EQ(at(6, 3), 0x1001);
  EXPECT_EQ(at(4, 4), 0x1006);
  EXPECT_EQ(at(7, 3), back(7, 3));
}

TEST_F(SoftDraw, MirroredKeyedWindowOfWidthOneTakesTheLastPictureColumn) {
  const Bytes pic = picture(4, 2, {1, 2, 3, 4, 5, 6, 7, 8});
  // The window is inclusive and counted in placed columns. Column 0 alone, rows 0 to 1, therefore
  // shows stored column 3, indices 4 and 8.
  draw_picture_keyed_mirrored_part<2>(bits(), W * 2, 2, 0, pic.data(), 0, 0, 0, 1, map);
  EXPECT_EQ(at(2, 0), 0x1004);
  EXPECT_EQ(at(2, 1), 0x1008);
  EXPECT_EQ(at(3, 0), back(3, 0));
  EXPECT_EQ(at(1, 0), back(1, 0));
}

TEST_F(SoftDraw, WindowKeepsThePicturesPlacement) {
  const Bytes pic = picture(4, 3, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
  draw_picture_part<2>(bits(), W * 2, 1, 1, pic.data(), 1, 1, 2, 5, map);  // window clamped to the picture
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      const bool inside = x >= 2 && x <= 3 && y >= 2 && y <= 3;
      // Window corner (1,1) lands at (2,2), not at the draw position (1,1). There the formula
      // gives 0x1000 + 4 + 1 + 1 = 0x1006, the index stored at column 1, row 1.
      EXPECT_EQ(at(x, y), inside ? 0x1000 + (y - 1) * 4 + (x - 1) + 1 : back(x, y)) << x << "," << y;
    }
}

TEST_F(SoftDraw, RunLengthCodes) {
  // Index 7, an empty run, a tint, a run of 4 that carries into row 1, a run of 1, index 9.
  const Bytes pic = picture(4, 2, {7, 248, 0, 244, 252, 255, 9});
  draw_picture_rle<2>(bits(), W * 2, 0, 0, pic.data(), map);
  EXPECT_EQ(at(0, 0), 0x1007);
  EXPECT_EQ(at(1, 0), tinted_pixel(back(1, 0), 244));
  EXPECT_EQ(at(2, 0), back(2, 0));
  EXPECT_EQ(at(3, 0), back(3, 0));
  EXPECT_EQ(at(0, 1), back(0, 1));
  EXPECT_EQ(at(1, 1), back(1, 1));
  EXPECT_EQ(at(2, 1), back(2, 1));
  EXPECT_EQ(at(3, 1), 0x1009);
  EXPECT_EQ(at(4, 0), back(4, 0));
  EXPECT_EQ(rle_pixel_at(pic.data(), 1, 0), 244);
  EXPECT_EQ(rle_pixel_at(pic.data(), 0, 1), PICTURE_KEY);
}

TEST_F(SoftDraw, RunLengthWindowsMatchThePixelsOfTheWholePicture) {
  std::mt19937 rng(7);
  const int w = 5, h = 4;
  Bytes body;
  // Only the last code can carry left below zero, since the loop tests it before each code. A
  // final run may thus reach past the picture's end, and the size check below must still accept
  // the whole body.
  for (int left = w * h; left > 0;) {
    const int kind = rng() % 4;
    if (kind == 0) {
      const int n = 1 + rng() % 7;
      body.push_back(static_cast<std::uint8_t>(256 - n));
      left -= n;
    } else if (kind == 1) {
      const int n = rng() % 9;
      body.insert(body.end(), {RLE_LONG_RUN, static_cast<std::uint8_t>(n)});
      left -= n;
    } else {
      // Kind 2 yields the tint codes 239 to 247, kind 3 the plain indices 0 to 238. Neither can
      // produce a run code by accident.
      body.push_back(static_cast<std::uint8_t>(kind == 2 ? 239 + rng() % 9 : rng() % 239));
      --left;
    }
  }
  const Bytes pic = picture(w, h, body);
  ASSERT_EQ(rle_picture_size(pic.data(), pic.size()), pic.size());
  for (bool mirrored : {false, true})
    for (int wy1 = 0; wy1 < h; ++wy1)
      for (int wy2 = wy1; wy2 < h; ++wy2)
        for (int wx1 = 0; wx1 < w; ++wx1)
          for (int wx2 = wx1; wx2 < w; ++wx2) {
            // Tints read the destination, so each of the 300 windows starts from the untouched
            // background; otherwise earlier tints would add up.
            std::memcpy(surface, background, sizeof surface);
            (mirrored ? draw_picture_rle_mirrored_part<2>
                      : draw_picture_rle_part<2>)(bits(), W * 2, 2, 1, pic.data(), wx1, wy1, wx2, wy2, map);
            for (int j = 0; j < h; ++j)
              for (int i = 0; i < w; ++i) {
                const bool inside = i >= wx1 && i <= wx2 && j >= wy1 && j <= wy2;
                ASSERT_EQ(at(2 + i, 1 + j),
                          inside ? expected_rle(pic, 2, 1, i, j, mirrored) : back(2 + i, 1 + j))
                    << "mirrored " << mirrored << " window " << wx1 << "," << wy1 << "-" << wx2 << "," << wy2
                    << " pixel " << i << "," << j;
              }
          }
}

TEST_F(SoftDraw, HalfTransparentRunLengthBlendsWithTheDestination) {
  const Bytes pic = picture(1, 1, {3});
  surface[0] = 0xFFFF;
  draw_picture_rle_blended(bits(), W * 2, 0, 0, pic.data(), map);
  // Each colour is halved, and 0x7BEF clears the top bit of each 5-6-5 field, where the shift
  // drops the neighbouring field's low bit. Here 0x0801 + 0x7BEF = 0x83F0.
  EXPECT_EQ(at(0, 0), ((0x1003 >> 1) & 0x7BEF) + (0x7FFF & 0x7BEF));
}

TEST(SoftDrawBytes, FourAndThreeBytePixels) {
  set_pixel_format(7);
  const Bytes pic = picture(2, 1, {1, 255});
  std::uint32_t map[256] = {};
  map[1] = 0x00AABBCC;
  map[255] = 0x00123456;
  Bytes surface(8 * 2, 0);
  draw_picture_keyed<4>(surface.data(), 8, 0, 0, pic.data(), map);
  // Colours are stored low byte first, so 0x00AABBCC begins with 0xCC and has 0xAA at offset 2.
  // Index 255 is the key here and leaves the second pixel at zero.
  EXPECT_EQ(surface[0], 0xCC);
  EXPECT_EQ(surface[2], 0xAA);
  EXPECT_EQ(surface[4], 0);
  draw_picture<3>(surface.data(), 8, 0, 1, pic.data(), map);
  EXPECT_EQ(surface[8 + 2], 0xAA);
  EXPECT_EQ(surface[8 + 3], 0x56);
  EXPECT_EQ(surface[8 + 6], 0);  // three bytes per pixel only
}

TEST(SoftDrawChecks, PictureSizesRejectShortData) {
  const Bytes palette = picture(2, 2, {1, 2, 3, 4});
  EXPECT_EQ(palette_picture_size(palette.data(), palette.size()), 8u);
  EXPECT_EQ(palette_picture_size(palette.data(), 7), 0u);
  const Bytes empty = picture(0, 3, {});
  EXPECT_EQ(palette_picture_size(empty.data(), empty.size()), 0u);
  // Four skipped pixels, index 1 and one more skipped pixel make the six of a 3 by 2 picture.
  const Bytes rle = picture(3, 2, {248, 4, 1, 255});
  EXPECT_EQ(rle_picture_size(rle.data(), rle.size()), rle.size());
  EXPECT_EQ(rle_picture_size(rle.data(), 5), 0u);  // long run without its length
  EXPECT_EQ(rle_picture_size(rle.data(), 7), 0u);  // one pixel short
}
