/*
 * Checks the conversion between 24-bit colours, with red in the low byte, and the pixels of each
 * surface layout, then the drawing helpers built on it: tints, rectangle fill, brightness tables
 * and clipped plotting. A CRC-8 check closes the set. The current format is shared state, so tests
 * that depend on it choose it first. The plot target is shared too and is cleared again after use.
 */
#include "engine/render/pixel_format.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/crc8.h"

TEST(PixelFormat, PureRedInEachLayout) {
  struct Case {
    std::int32_t format;
    std::uint32_t pixel;
  };
  // The colour 0xFF is pure red. Format 2 keeps five red bits from bit 10, 31 << 10 = 0x7C00;
  // format 3 keeps them from bit 11, 31 << 11 = 0xF800. The unknown format 42 gives the same pixel
  // as 7.
  for (Case c : {Case{2, 0x7C00}, Case{3, 0xF800}, Case{0, 0x001F}, Case{1, 0x001F}, Case{7, 0xFF0000},
                 Case{5, 0xFF0000}, Case{4, 0xFF}, Case{6, 0xFF}, Case{10, 0xFF}, Case{42, 0xFF0000}}) {
    set_pixel_format(c.format);
    EXPECT_EQ(pixel_from_colour(0xFF), c.pixel) << "format " << c.format;
  }
}

TEST(PixelFormat, GreenUsesSixBitsWhereTheLayoutHasThem) {
  set_pixel_format(3);
  // Green 252 loses two bits to become 63, and 63 << 5 is 0x07E0.
  EXPECT_EQ(pixel_from_colour(0x00FC00), 0x07E0u);
  set_pixel_format(1);
  EXPECT_EQ(pixel_from_colour(0xF80000), 0xF800u);  // blue on top
}

TEST(PixelFormat, PixelToColourFillsLowBitsFromTheChannelBeneath) {
  set_pixel_format(2);
  // Red is the pixel shifted right by 7, so its low three bits are the top bits of green. Blue has
  // no channel beneath it and ends in zeros.
  EXPECT_EQ(colour_from_pixel(0x7FFF) & 0xFFFFFF, 0xF8FFFFu);  // red FF, green FF, blue F8
  EXPECT_EQ(colour_from_pixel(0x7C00) & 0xFFFFFF, 0x0000F8u);
  set_pixel_format(3);
  EXPECT_EQ(colour_from_pixel(0x07E0) & 0xFFFFFF, 0x00FC07u);  // green FC, red gets green's top 3 bits
  set_pixel_format(7);
  EXPECT_EQ(colour_from_pixel(0x112233) & 0xFFFFFF, 0x332211u);
}

TEST(PixelFormat, BytesAndHalvingMaskFollowTheFormat) {
  struct Case {
    std::int32_t format, bytes;
    std::uint32_t mask;
  };
  // The mask goes on a pixel shifted right by one and drops the bit each channel received from its
  // neighbour. For five bits a channel it is 01111 three times, 0x3DEF.
  for (Case c : {Case{0, 2, 0x3DEF}, Case{2, 2, 0x3DEF}, Case{1, 2, 0x7BEF}, Case{3, 2, 0x7BEF},
                 Case{4, 3, 0x7F7F7F}, Case{5, 3, 0x7F7F7F}, Case{6, 4, 0x7F7F7F}, Case{9, 4, 0x7F7F7F}}) {
    set_pixel_format(c.format);
    EXPECT_EQ(current_pixel_format(), c.format);
    EXPECT_EQ(current_bytes_per_pixel(), c.bytes);
    EXPECT_EQ(current_halving_mask(), c.mask);
  }
}

TEST(PixelFormat, TintsHalveAndAddHalfIntensity) {
  set_pixel_format(3);
  // 0xFFFF >> 1 is 0x7FFF, masked to 0x7BEF. Tint 239 adds nothing; 247 adds half of all three
  // channels, 0x8410, which makes exactly 0xFFFF.
  EXPECT_EQ(tinted_pixel(0xFFFF, 239), 0x7BEFu);
  EXPECT_EQ(tinted_pixel(0xFFFF, 247), 0xFFFFu);  // white tint of white never overflows
  EXPECT_EQ(tinted_pixel(0, 244), 0x8000u);
  EXPECT_EQ(tinted_pixel(0, 242), 0x0400u);
  EXPECT_EQ(tinted_pixel(0, 241), 0x0010u);
  set_pixel_format(7);
  EXPECT_EQ(tinted_pixel(0x00FF00, 244), 0x807F00u);
  std::uint8_t px[3] = {0xFF, 0x00, 0x00};  // format 4: red byte first
  set_pixel_format(4);
  apply_tint<3>(px, 241);
  EXPECT_EQ(px[0], 0x7F);
  EXPECT_EQ(px[2], 0x80);
}

TEST(PixelFormat, FillWritesExactlyTheRectangle) {
  set_pixel_format(4);
  for (int width = 1; width <= 5; ++width) {
    std::vector<std::uint8_t> surface(2 * 20, 0xEE);
    // Only row 1 is filled, columns 0 to width - 1 inclusive. With three bytes a pixel, width 5
    // covers bytes 20 to 34, and the 0xEE around them must survive.
    fill_pixels(surface.data(), 20, 0, 1, width - 1, 1, 0x00030201);
    for (int i = 0; i < 40; ++i) {
      const bool inside = i >= 20 && i < 20 + 3 * width;
      EXPECT_EQ(surface[i], inside ? (i - 20) % 3 + 1 : 0xEE) << "width " << width << " byte " << i;
    }
  }
  set_pixel_format(3);
  std::vector<std::uint8_t> surface(3 * 8, 0);
  // Rows are 8 bytes apart, so pixel 1, 1 starts at byte 8 + 2 and the high byte of pixel 2, 2 is
  // 16 + 5. Byte 8 + 6 belongs to column 3, outside.
  fill_pixels(surface.data(), 8, 1, 1, 2, 2, 0xABCD);
  EXPECT_EQ(surface[8 + 2], 0xCD);
  EXPECT_EQ(surface[16 + 5], 0xAB);
  EXPECT_EQ(surface[8 + 6], 0);
}

TEST(PixelFormat, BrightnessTablesScaleTowardsBlackAndWhite) {
  build_brightness_tables(3);
  // Levels run from -32 to 32, so adding 32 gives the row. Level -16 halves 31 to 15.5, cut to 15;
  // level 16 lifts byte 0 halfway to 255, which is 127.
  auto red = [](int level, int v) { return brightness_tables.red[(level + 32) * 32 + v]; };
  EXPECT_EQ(red(0, 31), 31 << 11);
  EXPECT_EQ(red(-32, 31), 0);
  EXPECT_EQ(red(32, 0), 31 << 11);
  EXPECT_EQ(red(-16, 31), 15 << 11);
  EXPECT_EQ(brightness_tables.green[(32 + 32) * 32], 31 << 6);
  build_brightness_tables(7);
  EXPECT_EQ(brightness_tables.byte[(16 + 32) * 256 + 0], 127);
  EXPECT_EQ(brightness_tables.byte[(0 + 32) * 256 + 200], 200);
}

TEST(PixelFormat, PlotIgnoresPixelsOutsideTheClip) {
  std::vector<std::uint8_t> surface(4 * 4, 0);
  set_plot_target(surface.data(), 4, 2, 2);
  plot_pixel<2>(1, 1, 0x1234);
  plot_pixel<2>(2, 0, 0xFFFF);
  plot_pixel<2>(-1, 0, 0xFFFF);
  EXPECT_EQ(surface[4 + 2], 0x34);
  EXPECT_EQ(surface[4 + 3], 0x12);
  // One pixel of two bytes was written, leaving 14 of the 16 at zero.
  EXPECT_EQ(std::count(surface.begin(), surface.end(), 0), 14);
  // The surface is a local vector, so the shared target must not keep pointing at it.
  set_plot_target(nullptr, 0, 0, 0);
}

TEST(Crc8, CheckValue) {
  const std::string digits = "123456789";
  EXPECT_EQ(crc8(reinterpret_cast<const std::uint8_t*>(digits.data()), digits.size()), 0x91);
  EXPECT_EQ(crc8(nullptr, 0), 0);
}
