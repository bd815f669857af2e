// Fog on the recording fake: its textures and the states it sends.
#include "engine/render/fog.h"

#include <cstring>

#include "tests/engine/render/renderer_fixture.h"

namespace gfx = platform::gfx;

namespace {

class FogTest : public RendererTest {
 protected:
  void SetUp() override {
    fake->behaviour->caps.raster_caps = gfx::RASTERCAP_DITHER;
    fake->behaviour->caps.texture_caps |= gfx::TEXCAP_PERSPECTIVE;
    ASSERT_TRUE(create());
    fog.use_renderer(&r);
    fog.init();
    device().clear_log();
  }
  void TearDown() override { fog.release(); }

  static std::uint32_t texel(gfx::DeviceTexture& t, int x, int y) {
    gfx::LockedRect rect;
    EXPECT_EQ(t.lock(0, &rect, nullptr, gfx::LOCK_READ_ONLY), gfx::Result::Ok);
    std::uint32_t v = 0;
    std::memcpy(&v, static_cast<std::uint8_t*>(rect.bits) + y * rect.pitch + x * 4, 4);
    t.unlock(0);
    return v;
  }

  Fog fog;
};

TEST_F(FogTest, LinearTextureRampsAlphaAcrossItsColumns) {
  fog.set_linear_fog(0x00336699u, 10, 100);
  fog.apply(Fog::LINEAR_TEXTURE_FOG, 1, 0, 0, 0);
  ASSERT_EQ(fog.linear_valid, 1);
  EXPECT_EQ(device().calls("set_texture 1").size(), 1u);
  EXPECT_EQ(texel(*fog.linear_texture, 0, 0), 0x00336699u);
  EXPECT_EQ(texel(*fog.linear_texture, 64, 0), 0x7F336699u);
  EXPECT_EQ(texel(*fog.linear_texture, 127, 0), 0xFD336699u);
  // A new start alone keeps the texture.
  fog.changed = 0;
  fog.set_linear_fog(0x00336699u, 20, 100);
  EXPECT_EQ(fog.changed, 1);
  EXPECT_EQ(fog.linear_valid, 1);
  fog.set_linear_fog(0x00FFFFFFu, 20, 100);
  EXPECT_EQ(fog.linear_valid, 0);
}

TEST_F(FogTest, DeviceFogAndTechniquesThatDoNotApply) {
  fog.set_linear_fog(0x00808080u, 5, 50);
  fog.apply(Fog::DEVICE_FOG, -1, 0, 0, 0);
  for (const std::string& line : std::vector<std::string>{
           "set_render_state FogEnable 1", "set_render_state FogColor " + std::to_string(0x00808080u),
           "set_render_state FogVertexMode 3", "set_render_state FogTableMode 0",
           "set_render_state FogEnd " + std::to_string(gfx::float_bits(50.0f)),
           "set_render_state RangeFogEnable 1"})
    EXPECT_EQ(device().calls(line).size(), 1u) << line;
  device().clear_log();
  fog.apply(Fog::DEVICE_FOG | Fog::LINEAR_TEXTURE_FOG, 2, 0, 0, 0);  // 6: nothing
  EXPECT_TRUE(device().log().empty());
  fog.invalidate();
  EXPECT_EQ(device().calls("set_render_state FogEnable 0").size(), 1u);
  // Without shader support a texture technique turns its stage off.
  r.caps.vertex_shader_major = 0;
  device().clear_log();
  fog.apply(Fog::HEIGHT_TEXTURE_FOG, 3, 0, 0, 0);
  EXPECT_EQ(device().log(), (std::vector<std::string>{"set_texture_stage_state 3 ColorOp 1",
                                                      "set_texture_stage_state 3 AlphaOp 1"}));
}

TEST_F(FogTest, HeightFogInsideTheLayerGrowsByColumn) {
  // Bounds 0..256 in height, diagonal 256: k = density, rows one unit apart.
  fog.set_height_fog(0x00102030u, 0.01f, 10, 200, 0, 0, 0, 0, 0, 256);
  EXPECT_FLOAT_EQ(fog.cached_size, 256);
  fog.apply(Fog::HEIGHT_TEXTURE_FOG, 0, 0, 0, 100);
  ASSERT_EQ(fog.height_valid, 1);
  EXPECT_EQ(fog.built_height, 100);
  gfx::DeviceTexture& t = *fog.height_texture;
  for (int c : {0, 1, 50, 99}) {
    const auto want = static_cast<std::uint32_t>(static_cast<float>(c) * 0.01f * 255);
    EXPECT_NEAR(static_cast<double>(texel(t, c, 50) >> 24), want, 1) << c;
  }
  EXPECT_EQ(texel(t, 101, 50) >> 24, 255u);  // v accumulated past 1
  EXPECT_EQ(texel(t, 255, 50), 0xFF102030u);
  // Below the layer the ray crosses (h - bottom) of it over (h - y) of height.
  EXPECT_NEAR(static_cast<double>(texel(t, 50, 5) >> 24), 50 * 90 * 0.01 / 95 * 255, 1);
  // The same parameters are not looked at again, bounds or not.
  fog.set_height_fog(0x00102030u, 0.01f, 10, 200, 0, 0, 0, 0, 0, 999);
  EXPECT_FLOAT_EQ(fog.cached_high_z, 256);
  // Bounds 10 % larger within the cached height keep the cache.
  fog.set_height_fog(0x00102030u, 0.02f, 10, 200, 0, 0, 0, 0, 118, 256);
  EXPECT_FLOAT_EQ(fog.cached_size, 256);
  EXPECT_EQ(fog.height_valid, 0);
  fog.set_height_fog(0x00102030u, 0.03f, 10, 200, 0, 0, -50, 0, 0, 256);
  EXPECT_FLOAT_EQ(fog.cached_low_z, -50);
}

}  // namespace
