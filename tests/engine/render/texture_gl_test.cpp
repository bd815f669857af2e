// Textures loaded from the data kit's pictures and drawn by the OpenGL
// device on Mesa in an off-screen window: what is read back has the
// colours of the file, for compressed uploads and for the CPU decoding.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstring>

#include "engine/app/config.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_manager.h"
#include "platform/gfx/gl/gl_adapter.h"
#include "platform/gfx/vertex_layout.h"
#include "tests/support/gl_driver_pin.h"
#include "tests/support/gl_test_window.h"
#include "tests/support/temp_root.h"
#include "tools/datakit/lib/picture_files.h"

namespace gfx = platform::gfx;

namespace {

// Both sizes are multiples of the pattern's 8-pixel cells, giving 8 by 6 whole cells. The longer
// side also sets the full chain: 64, 32, 16, 8, 4, 2, 1 makes the 7 levels that put() asks for.
constexpr std::uint32_t W = 64, H = 48;

// Member order and sizes must match the vertex format given to the device: position with rhw (16
// bytes), colour (4), one texture coordinate pair (8), 28 bytes in all.
struct ScreenVertex {
  float x, y, z, rhw;
  std::uint32_t colour;
  float u, v;
};

class TextureGlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window_ = open_gl_test_window("test", W, H);
    ASSERT_NE(window_, nullptr) << SDL_GetError();
    gfx::PresentParams params = gl_test_present_params(window_, W, H, gfx::Format::X8R8G8B8);
    auto adapter = std::make_unique<gfx::GlAdapter>();
    ASSERT_EQ(adapter->create_device(0, gfx::VertexProcessing::Hardware, &params, &renderer.device),
              gfx::Result::Ok)
        << adapter->last_error();
    pin_gl_driver_libraries();
    // The texture manager looks at this pointer to decide whether compressed files can be uploaded
    // unchanged, so it has to be in place before a texture is loaded.
    renderer.adapter = std::move(adapter);
    renderer.present_params = params;
    Device().create_vertex_buffer(4 * sizeof(ScreenVertex), gfx::USAGE_DYNAMIC | gfx::USAGE_WRITE_ONLY,
                                  gfx::FVF_XYZRHW | gfx::FVF_DIFFUSE | gfx::fvf_tex(1), gfx::Pool::Default,
                                  &vertices_);
    // Lighting, culling and depth testing could all change or drop the quad's pixels; with them
    // off and white vertices, the texture alone decides the colour.
    Device().set_render_state(gfx::RenderState::Lighting, 0);
    Device().set_render_state(gfx::RenderState::CullMode, gfx::CULL_NONE);
    Device().set_render_state(gfx::RenderState::ZEnable, 0);
    texture_manager.init();
    // The configuration is shared by all tests of the program, so the old level is put back in
    // TearDown.
    saved_level_ = config.texture_level;
    config.texture_level = 1;
  }
  // Textures and vertices go first, while their device still exists, then the device, the adapter
  // and finally the window they were made for. This also runs after a failed SetUp, hence the
  // check on the window.
  void TearDown() override {
    config.texture_level = saved_level_;
    texture_manager.release_all();
    vertices_.reset();
    renderer.device.reset();
    renderer.adapter.reset();
    if (window_) SDL_DestroyWindow(window_);
  }
  gfx::Device& Device() { return *renderer.device; }

  void put(const char* path, const char* kind) {
    // A full chain: compressed files are then uploaded as they are.
    auto bytes = datakit::test_picture(kind, W, H, 7);
    root_.write(path, std::string(bytes.begin(), bytes.end()));
  }

  // Draws the texture over the whole screen and reads the back buffer.
  std::vector<std::uint32_t> draw(Texture* texture) {
    Device().set_texture(0, texture->base_texture());
    // Opaque black, so an area that the quad misses differs from the pattern instead of showing
    // the previous draw.
    Device().clear(gfx::CLEAR_TARGET, 0xFF000000u, 1.0f, 0);
    // Positions are in pixels and the texture is W by H as well, so it is drawn at one texel per
    // pixel without scaling. The corner order suits a strip: two triangles sharing the diagonal
    // from top right to bottom left.
    const ScreenVertex quad[4] = {{0, 0, 0.5f, 1, 0xFFFFFFFFu, 0, 0},
                                  {W, 0, 0.5f, 1, 0xFFFFFFFFu, 1, 0},
                                  {0, H, 0.5f, 1, 0xFFFFFFFFu, 0, 1},
                                  {W, H, 0.5f, 1, 0xFFFFFFFFu, 1, 1}};
    std::memcpy(vertices_->lock(0, sizeof quad, gfx::LOCK_DISCARD), quad, sizeof quad);
    vertices_->unlock();
    Device().set_stream_source(vertices_, 0, sizeof(ScreenVertex));
    Device().set_fvf(gfx::FVF_XYZRHW | gfx::FVF_DIFFUSE | gfx::fvf_tex(1));
    Device().draw_primitive(gfx::PrimitiveType::TriangleStrip, 0, 2);
    // Unbound before returning, because the caller releases the texture next.
    Device().set_texture(0, nullptr);
    std::shared_ptr<gfx::DeviceSurface> bb;
    Device().back_buffer(0, &bb);
    gfx::LockedRect r;
    EXPECT_EQ(bb->lock(&r, nullptr, gfx::LOCK_READ_ONLY), gfx::Result::Ok);
    std::vector<std::uint32_t> pixels(W * H);
    // Copied row by row, since the pitch of the locked surface may be larger than W * 4 bytes.
    for (std::uint32_t y = 0; y < H; ++y)
      std::memcpy(&pixels[y * W], static_cast<std::uint8_t*>(r.bits) + y * r.pitch, W * 4);
    bb->unlock();
    return pixels;
  }

  // The middle of every cell of the pattern, within `tolerance` per channel.
  void expect_pattern(const std::vector<std::uint32_t>& pixels, int tolerance) {
    // Samples at 4, 12, 20 and so on lie in the middle of the 8-pixel cells, away from the edges
    // where filtering or JPEG compression mixes neighbouring colours.
    for (std::uint32_t y = 4; y < H; y += 8)
      for (std::uint32_t x = 4; x < W; x += 8) {
        std::uint32_t got = pixels[y * W + x], want = datakit::test_pattern(x, y);
        // Shifts 0, 8 and 16 compare blue, green and red. The top byte is left out because the
        // X8R8G8B8 back buffer has no alpha.
        for (int k = 0; k < 24; k += 8)
          ASSERT_NEAR(static_cast<int>(got >> k & 255), static_cast<int>(want >> k & 255), tolerance)
              << x << "," << y << " got " << std::hex << got;
      }
  }

  TempRoot root_;
  SDL_Window* window_ = nullptr;
  std::shared_ptr<gfx::VertexBuffer> vertices_;
  std::uint8_t saved_level_ = 1;
};

}  // namespace

TEST_F(TextureGlTest, DrawnTexturesHaveTheColoursOfTheirFiles) {
  const struct {
    const char* file;
    const char* kind;
    const char* name;
    // 0 demands exact colours; JPEG is lossy and gets 12 steps per channel.
    int tolerance;
  } cases[] = {{"TEXTURE/A.DDS", "dds-argb8", "A", 0}, {"TEXTURE/B.DDS", "dds-r5g6b5", "B", 0},
               {"TEXTURE/C.DDS", "dds-dxt1", "C", 0},  {"TEXTURE/D.DDS", "dds-dxt5", "D", 0},
               {"TEXTURE/E.TGA", "tga32rle", "E", 0},  {"TEXTURE/F.BMP", "bmp24", "F", 0},
               {"TEXTURE/G.JPG", "jpg", "G", 12}};
  for (const auto& c : cases) put(c.file, c.kind);
  for (bool cpu_decoding : {false, true}) {
    std::unique_ptr<gfx::Adapter> adapter;
    // Just the adapter is taken away; the device stays and does the drawing. It is moved back
    // after the pass so that the renderer owns it again for TearDown.
    if (cpu_decoding) adapter = std::move(renderer.adapter);  // no adapter: compressed files are decoded
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.kind) + (cpu_decoding ? " decoded" : ""));
      Texture* t = texture_manager.load(c.name, 1);
      ASSERT_NE(t, nullptr);
      gfx::SurfaceDesc d;
      t->device_texture()->level_desc(0, &d);
      if (std::string(c.kind) == "dds-dxt1") {
        // The format proves which path was taken: the same DXT1 file stays compressed with an
        // adapter and becomes A8R8G8B8 without one.
        EXPECT_EQ(d.format, cpu_decoding ? gfx::Format::A8R8G8B8 : gfx::Format::Dxt1);
      }
      expect_pattern(draw(t), c.tolerance);
      // With caching on, the released texture would stay findable by name, and the second pass
      // would get the uploaded copy from the first instead of decoding the file.
      texture_manager.caching_enabled = 0;
      Texture::release(t);
      texture_manager.caching_enabled = 1;
    }
    if (cpu_decoding) renderer.adapter = std::move(adapter);
  }
}
