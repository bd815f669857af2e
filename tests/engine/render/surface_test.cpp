// Surfaces over the fake device: lock brackets, format conversions and the
// capture's BMP writer.
#include "engine/render/surface.h"

#include <gtest/gtest.h>

#include "engine/render/format_conversions.h"
#include "engine/render/palette_set.h"
#include "engine/render/pixel_format.h"
#include "engine/render/soft_draw.h"
#include "tests/engine/render/fake_render_device.h"
#include "tests/support/temp_root.h"

using platform::gfx::Format;

namespace {

// Each 8-bit level sits in the high byte of its 16-bit entry (255 becomes 65280), so a capture
// passed through this ramp keeps its colour bytes unchanged.
platform::gfx::GammaRamp identity_ramp() {
  platform::gfx::GammaRamp r;
  for (int i = 0; i < 256; ++i) r.red[i] = r.green[i] = r.blue[i] = static_cast<std::uint16_t>(i * 256);
  return r;
}

// Members are destroyed in reverse order, so the surface goes first, while the fake device and the
// temporary directory still exist.
class SurfaceTest : public ::testing::Test {
 protected:
  TempRoot root;
  FakeRenderDevice fake;
  Surface s;
};

}  // namespace

TEST(FormatConversions, EngineNumbersAndDeviceFormats) {
  // Both 1-5-5-5 formats share one engine number, so the way back can't tell them apart and ends
  // in X1R5G5B5. The formats in the loop survive the round trip.
  EXPECT_EQ(d3d_format_from_pixel_format(pixel_format_from_d3d_format(Format::A1R5G5B5)), Format::X1R5G5B5);
  for (Format f : {Format::R8G8B8, Format::A8R8G8B8, Format::X8R8G8B8, Format::R5G6B5, Format::X1R5G5B5,
                   Format::P8, Format::V8U8})
    EXPECT_EQ(d3d_format_from_pixel_format(pixel_format_from_d3d_format(f)), f);
  EXPECT_EQ(pixel_format_from_d3d_format(Format::A4R4G4B4), -1);
  EXPECT_EQ(d3d_format_from_pixel_format(4), Format::Unknown);
  EXPECT_EQ(d3d_format_bytes_per_pixel(Format::A2R10G10B10), 0);
  EXPECT_EQ(d3d_format_bytes_per_pixel(Format::R8G8B8), 3);
}

TEST_F(SurfaceTest, LockBracketsEndInTheStateTheyFound) {
  ASSERT_TRUE(s.create(8, 4, 11));
  EXPECT_EQ(s.width(), 8u);
  EXPECT_EQ(s.bytes_per_pixel, 4);
  s.push_lock();
  EXPECT_TRUE(s.is_locked());
  s.pop_lock();
  EXPECT_FALSE(s.is_locked());

  s.lock();
  s.lock();  // the fake refuses a second device lock: a repeat must not ask
  // A bracket around an already locked surface must leave it locked; only the bracket that took
  // the lock gives it back.
  s.push_lock();
  s.pop_lock();
  EXPECT_TRUE(s.is_locked());
  // Suspending drops the lock whatever the number of lock calls before it, and resuming restores
  // it. A bracket in between sees an unlocked surface and leaves it unlocked.
  s.suspend_lock();
  EXPECT_FALSE(s.is_locked());
  s.push_lock();  // nested inside the suspension
  EXPECT_TRUE(s.is_locked());
  s.pop_lock();
  EXPECT_FALSE(s.is_locked());
  s.resume_lock();
  EXPECT_TRUE(s.is_locked());
  EXPECT_EQ(s.nesting_depth, 0);
  s.unlock();
  s.unlock();
  EXPECT_FALSE(s.is_locked());
}

TEST_F(SurfaceTest, AttachSurfaceKeepsTheLock) {
  std::shared_ptr<platform::gfx::DeviceSurface> a, b;
  fake.device->create_offscreen_surface(4, 4, Format::X8R8G8B8, &a);
  fake.device->create_offscreen_surface(6, 2, Format::R5G6B5, &b);
  s.attach(a);
  s.lock();
  // The surface is swapped under a held lock. Size, pixel width and bits must now describe the new
  // 6 by 2 surface, since the old pointer belongs to the other one.
  s.attach_surface(b);
  EXPECT_TRUE(s.is_locked());
  EXPECT_EQ(s.width(), 6u);
  EXPECT_EQ(s.bytes_per_pixel, 2);
  EXPECT_NE(s.bits, nullptr);
  s.release();
  EXPECT_FALSE(s.has_surface());
}

TEST_F(SurfaceTest, CaptureOf1024x768IsTheScreenBytes) {
  fake.device->set_gamma_ramp(identity_ramp());
  ASSERT_TRUE(s.create(1024, 768, 11));
  s.lock();
  // The colour depends on both x and y, so swapped axes, shifted columns or flipped rows show up
  // in the comparison.
  for (std::uint32_t y = 0; y < 768; ++y)
    for (std::uint32_t x = 0; x < 1024; ++x) s.write_pixel_at(x, y, (x * 7) ^ (y << 8) ^ (x * y << 16));
  ASSERT_TRUE(s.save_bmp("QV000.BMP"));
  EXPECT_TRUE(s.is_locked());
  std::string file = root.read("QV000.BMP");
  // 54 header bytes plus 1024 * 768 * 3. A row of 3072 bytes is a multiple of four and needs no
  // padding.
  ASSERT_EQ(file.size(), 2359350u);
  EXPECT_EQ(file.substr(0, 2), "BM");
  for (std::uint32_t y = 0; y < 768; y += 37)
    for (std::uint32_t x = 0; x < 1024; x += 13) {
      const std::uint8_t* p = s.pixel_address(x, y);
      // BMP rows run from bottom to top, so the surface's top row is the last in the file: pixel
      // (0,0) is at 54 + 767 * 3072 = 2356278.
      std::size_t at = 54 + (static_cast<std::size_t>(767 - y) * 1024 + x) * 3;
      ASSERT_EQ(static_cast<std::uint8_t>(file[at]), p[0]);
      ASSERT_EQ(static_cast<std::uint8_t>(file[at + 1]), p[1]);
      ASSERT_EQ(static_cast<std::uint8_t>(file[at + 2]), p[2]);
    }
  EXPECT_FALSE(root.exists("QV000.BMP.TMP"));
}

TEST_F(SurfaceTest, CaptureOfAnyWidthHasPaddedRowsAndTheRamp) {
  platform::gfx::GammaRamp ramp = identity_ramp();
  // Only red is reversed, which shows that the ramp is applied per channel and to the right one.
  for (int i = 0; i < 256; ++i) ramp.red[i] = static_cast<std::uint16_t>((255 - i) * 256);
  fake.device->set_gamma_ramp(ramp);
  ASSERT_TRUE(s.create(1500, 3, 7));  // wider than any row buffer, 4500-byte rows
  s.lock();
  // The corners are inclusive: 1499 and 2 are the last column and row.
  s.fill_rect(0, 0, 1499, 2, 0x00102030);
  s.unlock();
  ASSERT_TRUE(s.save_bmp("WIDE.BMP"));
  std::string file = root.read("WIDE.BMP");
  ASSERT_EQ(file.size(), 54u + 4500 * 3);
  // The first row in the file is the bottom one, and its last pixel starts at 1499 * 3. Blue 0x30
  // passes unchanged, red 0x10 becomes 239.
  EXPECT_EQ(static_cast<std::uint8_t>(file[54 + 1499 * 3]), 0x30);
  EXPECT_EQ(static_cast<std::uint8_t>(file[54 + 1499 * 3 + 2]), 255 - 0x10);  // red through the ramp

  ASSERT_TRUE(s.create(5, 2, 7));
  ASSERT_TRUE(s.save_bmp("ODD.BMP"));
  EXPECT_EQ(root.read("ODD.BMP").size(), 54u + 16 * 2);  // 15 bytes padded to 16
}

TEST_F(SurfaceTest, KeyedPictureLeavesKeyPixelsAlone) {
  ASSERT_TRUE(s.create(4, 2, 7));
  s.lock();
  s.fill_rect(0, 0, 3, 1, 0x00ABCDEF);
  // A 2 by 1 picture holding index 1 and the key. Index 1 takes palette bytes 3 to 5 as red, green
  // and blue.
  const std::uint8_t picture[] = {2, 0, 1, 0, 1, PICTURE_KEY};
  std::uint8_t palette[768] = {};
  palette[3] = 0x11, palette[4] = 0x22, palette[5] = 0x33;
  s.draw_picture_keyed(1, 1, picture, palette);
  // The mask leaves out the top byte, so the test depends on the colour alone.
  EXPECT_EQ(s.read_pixel_at(1, 1) & 0xFFFFFF, 0x112233u);
  EXPECT_EQ(s.read_pixel_at(2, 1) & 0xFFFFFF, 0xABCDEFu);
  s.unlock();
}

TEST(PaletteSet, ArgbMapWithTransparentLastEntry) {
  std::uint8_t palette[768];
  // Values wrap at 256, but entry 1 is still 3, 4, 5, which gives 0xFF030405 once opaque alpha is
  // added.
  for (int i = 0; i < 768; ++i) palette[i] = static_cast<std::uint8_t>(i);
  PaletteSet set(palette);
  set.build_argb_map(true);
  EXPECT_EQ(set.map32[1], 0xFF030405u);
  EXPECT_EQ(set.map32[255] >> 24, 0u);
  PaletteSet copy(set);
  EXPECT_EQ(copy.map32[1], 0xFF030405u);
  set_pixel_format(3);
  PaletteSet for16(palette, 2);
  // Given 2, the constructor has already filled map16 without a separate build call, and map32
  // stays null.
  EXPECT_NE(for16.map16, nullptr);
  EXPECT_EQ(for16.map32, nullptr);
}
