// Textures over the fake device: the transparency scan, the alpha-bit
// table, bump maps and render targets across a device loss.
#include "engine/render/texture.h"

#include <gtest/gtest.h>

#include <cstring>

#include "engine/render/texture_manager.h"
#include "tests/engine/render/fake_render_device.h"

namespace gfx = platform::gfx;
using gfx::Format;

namespace {

class TextureTest : public ::testing::Test {
 protected:
  // A texture of `format` whose level 0 pixels are all `pixel` (bytes per
  // pixel taken from the value's low bytes), with one pixel `odd`.
  Texture* make(Format format, std::uint32_t w, std::uint32_t h, std::uint32_t pixel, std::uint32_t odd,
                std::uint32_t odd_at = 0) {
    std::shared_ptr<gfx::DeviceTexture> t;
    EXPECT_EQ(fake.device->create_texture(w, h, 1, 0, format, gfx::Pool::Managed, &t), gfx::Result::Ok);
    gfx::LockedRect r;
    t->lock(0, &r, nullptr, 0);
    int bpp = gfx::format_bytes_per_pixel(format);
    for (std::uint32_t i = 0; i < w * h; ++i) {
      std::uint32_t v = i == odd_at ? odd : pixel;
      // The row offset uses the pitch, which may exceed the width in bytes. With w = 5, pixel 13
      // is in row 2, column 3.
      auto* p = static_cast<std::uint8_t*>(r.bits) + (i / w) * r.pitch + (i % w) * bpp;
      std::memcpy(p, &v, static_cast<std::size_t>(bpp));
    }
    t->unlock(0);
    // The manager owns the new object, and each test gives it back with Texture::release.
    Texture* texture = texture_manager.new_texture();
    texture->attach(t, Texture::KIND_2D);
    return texture;
  }

  FakeRenderDevice fake;
};

}  // namespace

TEST_F(TextureTest, TransparencyScanCountsAlphaBelow252) {
  // The limit is at 252: an alpha of 0xFC everywhere is opaque, while one pixel of 0xFB makes the
  // texture transparent. For A4R4G4B4, alpha 14 of 15 is about 238 of 255 and counts. The X8R8G8B8
  // case has zeros in its unused byte, which must not be read as alpha.
  struct Case {
    Format format;
    std::uint32_t opaque, odd;
    std::int32_t transparency, alpha_bits;
  } cases[] = {
      {Format::A8R8G8B8, 0xFC112233, 0xFC445566, 0, 8},  // 252 everywhere
      {Format::A8R8G8B8, 0xFF112233, 0xFB112233, 1, 8},  // one alpha of 251
      {Format::A1R5G5B5, 0x8000, 0xFFFF, 0, 1},
      {Format::A1R5G5B5, 0x8000, 0x7FFF, 1, 1},
      {Format::A4R4G4B4, 0xF000, 0xE000, 1, 4},
      {Format::X8R8G8B8, 0x00000000, 0x00000000, 0, 0},
      {Format::R5G6B5, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(gfx::format_name(c.format));
    // In 5 x 3 pixels the odd one at index 13 is in the last row but not at its end, so a scan
    // that stops early or ignores the pitch misses it.
    Texture* t = make(c.format, 5, 3, c.opaque, c.odd, 13);
    EXPECT_EQ(t->transparency(), c.transparency);
    EXPECT_EQ(t->alpha_bits(), c.alpha_bits);
    Texture::release(t);
  }
}

TEST_F(TextureTest, CompressedAndCubeTexturesAnswerByKind) {
  Texture* dxt1 = make(Format::Dxt1, 4, 4, 0, 0);
  EXPECT_EQ(dxt1->alpha_bits(), 1);
  EXPECT_EQ(dxt1->transparency(), Texture::UNDETERMINED);
  Texture* dxt5 = make(Format::Dxt5, 4, 4, 0, 0);
  EXPECT_EQ(dxt5->alpha_bits(), Texture::NOT_KNOWN);
  // The unknown answer is also what stays in the cache, so no invented bit count is stored.
  EXPECT_EQ(dxt5->alpha_bits_cache, Texture::NOT_KNOWN);
  EXPECT_EQ(dxt5->transparency(), Texture::UNDETERMINED);

  Texture* cube = texture_manager.new_cube_texture();
  ASSERT_TRUE(cube->create_cube(8, 1));
  EXPECT_EQ(cube->kind(), Texture::KIND_CUBE);
  // A cube texture is reported as opaque straight away, unlike the compressed ones, which stay
  // undetermined.
  EXPECT_EQ(cube->transparency(), 0);

  Texture* empty = texture_manager.new_texture();
  EXPECT_FALSE(empty->is_loaded());
  // With no device texture attached there is nothing to scan.
  EXPECT_EQ(empty->transparency(), Texture::UNDETERMINED);
  for (Texture* t : {dxt1, dxt5, cube, empty}) Texture::release(t);
}

TEST_F(TextureTest, BumpMapOfTinyImagesIsFlat) {
  // Height in the first byte; 1 x 1 and 2 wide: every horizontal neighbour
  // is the same pixel, so du is 0.
  for (std::uint32_t w : {1u, 2u}) {
    // 1 % w keeps the odd pixel in the first row at either width: index 0 for width 1 and index 1
    // for width 2.
    Texture* source = make(Format::X8R8G8B8, w, 3, 0x10, 0x90, 1 % w);
    std::shared_ptr<gfx::DeviceTexture> bump;
    Texture::build_bump_map(source->device_texture(), &bump);
    ASSERT_NE(bump, nullptr);
    gfx::SurfaceDesc d;
    bump->level_desc(0, &d);
    EXPECT_EQ(d.format, Format::V8U8);
    gfx::LockedRect r;
    bump->lock(0, &r, nullptr, gfx::LOCK_READ_ONLY);
    // Checks the first of the two bytes of each V8U8 pixel, the horizontal difference. The rows
    // differ in height, so the vertical byte need not be 0.
    for (std::uint32_t y = 0; y < 3; ++y)
      for (std::uint32_t x = 0; x < w; ++x)
        EXPECT_EQ(static_cast<std::uint8_t*>(r.bits)[y * r.pitch + x * 2], 0) << w << ": " << x << "," << y;
    bump->unlock(0);
    Texture::release(source);
  }
}

TEST_F(TextureTest, BumpMapDifferencesWrapAtTheEdges) {
  Texture* source = make(Format::A8R8G8B8, 3, 1, 0x20, 0x50, 0);  // heights 0x50 0x20 0x20
  std::shared_ptr<gfx::DeviceTexture> bump;
  Texture::build_bump_map(source->device_texture(), &bump);
  ASSERT_NE(bump, nullptr);
  gfx::LockedRect r;
  bump->lock(0, &r, nullptr, gfx::LOCK_READ_ONLY);
  // Differences are signed. Pixels are two bytes wide, so indices 0, 2 and 4 are the horizontal
  // values of the three pixels.
  auto* p = static_cast<std::int8_t*>(r.bits);
  EXPECT_EQ(p[0], 0x20 - 0x20);  // left of 0 is 2, right is 1
  // Each value is the left neighbour minus the right one. Pixel 1 gives 0x50 - 0x20 = 0x30; pixel
  // 2 wraps round to pixel 0 on its right and gives 0x20 - 0x50 = -0x30.
  EXPECT_EQ(p[2], 0x50 - 0x20);
  EXPECT_EQ(p[4], 0x20 - 0x50);
  bump->unlock(0);
  std::shared_ptr<gfx::DeviceTexture> none;
  // A missing source leaves the result empty instead of failing.
  Texture::build_bump_map(nullptr, &none);
  EXPECT_EQ(none, nullptr);
  Texture::release(source);
}

TEST_F(TextureTest, RenderTargetComesBackEmptyAfterADeviceLoss) {
  Texture* t = texture_manager.new_render_target();
  ASSERT_TRUE(t->create_render_target(16, 8, 1));
  EXPECT_EQ(t->kind(), Texture::KIND_RENDER_TARGET);
  EXPECT_EQ(t->transparency(), 0);  // X8R8G8B8 back-buffer format
  // A second reference keeps the old device texture alive past the loss, so the null below shows
  // that the render target let go of its own.
  auto before = t->device_texture();
  renderer.device_objects.notify_lost();
  EXPECT_EQ(t->device_texture(), nullptr);
  before.reset();
  // Objects in the default pool have to be gone before a device can be reset; once `before` is
  // dropped, none may remain.
  EXPECT_EQ(fake.device->live_default_objects(), 0);
  renderer.device_objects.notify_restored();
  ASSERT_NE(t->device_texture(), nullptr);
  EXPECT_EQ(t->width(), 16);
  EXPECT_EQ(t->levels(), 1);
  // The 0 found above belonged to the old texture. The new one has the same size and levels but
  // not the old contents, so the answer is forgotten.
  EXPECT_EQ(t->transparency_cache, Texture::NOT_KNOWN);
  texture_manager.caching_enabled = 0;  // destroyed at once: its link must go
  Texture::release(t);
  // A link left in the list would point to a destroyed texture, and the next loss notification
  // would follow it.
  EXPECT_EQ(renderer.device_objects.first, nullptr);
}
