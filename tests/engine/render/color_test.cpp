/*
 * Checks Color's two byte orders, its conversion to floats and its channel arithmetic. In memory
 * red comes first, while the device order puts blue first, so each conversion between them has to
 * swap those two.
 */
#include "engine/render/color.h"

#include <gtest/gtest.h>

TEST(Color, ArgbRoundTrip) {
  const Color c = Color::from_argb(0x80FF0000);
  EXPECT_EQ(c.a, 128);
  EXPECT_EQ(c.r, 255);
  EXPECT_EQ(c.g, 0);
  EXPECT_EQ(c.b, 0);
  EXPECT_EQ(c.to_argb(), 0x80FF0000u);
  EXPECT_EQ(c.packed(), 0x800000FFu);  // memory order: red in the lowest byte
}

TEST(Color, DeviceOrderIsBlueGreenRedAlpha) {
  const Color c{1, 2, 3, 4};
  std::uint8_t device[4];
  c.to_d3dcolor(device);
  EXPECT_EQ(device[0], 3);
  EXPECT_EQ(device[2], 1);
  Color back;
  back.set_from_device(device);
  EXPECT_EQ(back.packed(), c.packed());
  const std::uint8_t rgb[3] = {10, 20, 30};
  device_colour_opaque(device, rgb);
  EXPECT_EQ(device[0], 30);
  EXPECT_EQ(device[2], 10);
  EXPECT_EQ(device[3], 255);
}

TEST(Color, FloatConversions) {
  float out[4];
  const Color red{255, 0, 0, 51};
  // The scale applies to the colour channels without clamping; alpha stays 51 / 255 = 0.2.
  red.to_float4_scaled(out, 2.0f);
  EXPECT_FLOAT_EQ(out[0], 2.0f);
  EXPECT_FLOAT_EQ(out[3], 0.2f);
  Color device;
  const std::uint8_t bytes[4] = {128, 0, 0, 255};  // blue 128 in device order
  // Blue 128 lands in the lowest byte, where Color keeps red; to_floats reads device order and
  // returns it in out[2].
  device.set_packed(bytes[0] | bytes[3] << 24);
  device.to_floats(out);
  EXPECT_FLOAT_EQ(out[0], 0.0f);
  EXPECT_FLOAT_EQ(out[1], 0.0f);
  EXPECT_NEAR(out[2], 0.50196f, 1e-5f);
  EXPECT_FLOAT_EQ(out[3], 1.0f);
}

TEST(Color, ArithmeticWrapsEachChannel) {
  const Color x{200, 10, 0, 255};
  // 200 + 100 = 300 wraps to 44, and alpha 255 + 1 wraps to 0.
  EXPECT_EQ((x + Color{100, 1, 0, 1}).packed(), Color({44, 11, 0, 0}).packed());
  EXPECT_EQ((x - Color{201, 0, 0, 0}).r, 255);
  EXPECT_EQ((x * 2).r, 144);
  EXPECT_EQ((0.5f * x).r, 100);
  EXPECT_EQ((x * 1.99f).g, 19);  // truncated before wrapping
}
