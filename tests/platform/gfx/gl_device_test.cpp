// The OpenGL device on Mesa in an off-screen SDL window: what it draws is
// read back and compared pixel by pixel.
#include "platform/gfx/gl/gl_device.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>

#include "platform/gfx/fragment_linker.h"
#include "platform/gfx/gl/gl_adapter.h"
#include "platform/gfx/vertex_layout.h"
#include "tests/support/gl_driver_pin.h"
#include "tests/support/gl_test_window.h"

namespace gfx = platform::gfx;

namespace {

constexpr std::uint32_t W = 64, H = 48;

struct ScreenVertex {  // pre-transformed, diffuse, one coordinate pair
  float x, y, z, rhw;
  std::uint32_t colour;
  float u, v;
};
constexpr std::uint32_t SCREEN_FVF = gfx::FVF_XYZRHW | gfx::FVF_DIFFUSE | gfx::fvf_tex(1);

struct WorldVertex {
  float x, y, z;
  std::uint32_t colour;
};
constexpr std::uint32_t WORLD_FVF = gfx::FVF_XYZ | gfx::FVF_DIFFUSE;

class GlDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window_ = open_gl_test_window("test", static_cast<int>(W), static_cast<int>(H));
    ASSERT_NE(window_, nullptr) << SDL_GetError();
    gfx::PresentParams params = gl_test_present_params(window_, W, H, gfx::Format::X8R8G8B8);
    ASSERT_EQ(adapter_.create_device(0, gfx::VertexProcessing::Hardware, &params, &device_), gfx::Result::Ok)
        << adapter_.last_error();
    pin_gl_driver_libraries();
    ASSERT_EQ(device_->create_vertex_buffer(16384 * sizeof(ScreenVertex),
                                            gfx::USAGE_DYNAMIC | gfx::USAGE_WRITE_ONLY, SCREEN_FVF,
                                            gfx::Pool::Default, &vertices_),
              gfx::Result::Ok);
    ASSERT_EQ(device_->create_index_buffer(65536, gfx::USAGE_DYNAMIC, gfx::Format::Index16,
                                           gfx::Pool::Default, &indices_),
              gfx::Result::Ok);
    device_->set_render_state(gfx::RenderState::Lighting, 0);
    device_->set_render_state(gfx::RenderState::CullMode, gfx::CULL_NONE);
    device_->set_render_state(gfx::RenderState::ZEnable, 0);
  }
  void TearDown() override {
    vertices_.reset();
    indices_.reset();
    device_.reset();
    if (window_) SDL_DestroyWindow(window_);
    // SDL stays initialised: unloading the GL driver between tests costs
    // time and hides the driver's own allocations from the leak checker.
  }

  // Appends vertices to the dynamic buffer and returns the first one.
  std::uint32_t submit(const std::vector<ScreenVertex>& v) {
    auto bytes = static_cast<std::uint32_t>(v.size() * sizeof(ScreenVertex));
    void* p = vertices_->lock(cursor_ * sizeof(ScreenVertex), bytes,
                              cursor_ ? gfx::LOCK_NO_OVERWRITE : gfx::LOCK_DISCARD);
    EXPECT_NE(p, nullptr);
    std::memcpy(p, v.data(), bytes);
    vertices_->unlock();
    std::uint32_t first = cursor_;
    cursor_ += static_cast<std::uint32_t>(v.size());
    device_->set_stream_source(vertices_, 0, sizeof(ScreenVertex));
    device_->set_fvf(SCREEN_FVF);
    return first;
  }

  std::vector<std::uint32_t> back_buffer_pixels() {
    std::shared_ptr<gfx::DeviceSurface> bb;
    EXPECT_EQ(device_->back_buffer(0, &bb), gfx::Result::Ok);
    gfx::LockedRect r;
    EXPECT_EQ(bb->lock(&r, nullptr, gfx::LOCK_READ_ONLY), gfx::Result::Ok);
    std::vector<std::uint32_t> pixels(W * H);
    for (std::uint32_t y = 0; y < H; ++y)
      std::memcpy(&pixels[y * W], static_cast<std::uint8_t*>(r.bits) + y * r.pitch, W * 4);
    bb->unlock();
    return pixels;
  }
  static std::uint32_t at(const std::vector<std::uint32_t>& p, int x, int y) {
    return p[y * W + x] | 0xFF000000u;
  }

  SDL_Window* window_ = nullptr;
  gfx::GlAdapter adapter_;
  std::unique_ptr<gfx::Device> device_;
  std::shared_ptr<gfx::VertexBuffer> vertices_;
  std::shared_ptr<gfx::IndexBuffer> indices_;
  std::uint32_t cursor_ = 0;
};

ScreenVertex sv(float x, float y, std::uint32_t colour) { return {x, y, 0.5f, 1.0f, colour, 0, 0}; }

TEST_F(GlDeviceTest, ClearsToOpaqueBlack) {
  device_->clear(gfx::CLEAR_TARGET | gfx::CLEAR_ZBUFFER | gfx::CLEAR_STENCIL, 0xFF000000u, 1.0f, 0);
  for (std::uint32_t p : back_buffer_pixels()) ASSERT_EQ(p, 0xFF000000u);
  EXPECT_EQ(device_->present(), gfx::Result::Ok);
}

// A read-only lock of part of the frame reads that part as drawn now (the
// picture tests read single pixels so); a whole lock afterwards still reads
// every pixel, not what the part's lock left in the copy.
TEST_F(GlDeviceTest, ALockOfPartOfTheFrameReadsThatPartAsItIsNow) {
  std::shared_ptr<gfx::DeviceSurface> bb;
  ASSERT_EQ(device_->back_buffer(0, &bb), gfx::Result::Ok);
  const auto read_part = [&](const gfx::Rect& part) {
    gfx::LockedRect r;
    EXPECT_EQ(bb->lock(&r, &part, gfx::LOCK_READ_ONLY), gfx::Result::Ok);
    std::vector<std::uint32_t> out;
    for (int y = 0; y < part.bottom - part.top; ++y)
      for (int x = 0; x < part.right - part.left; ++x) {
        std::uint32_t p = 0;
        std::memcpy(&p, static_cast<std::uint8_t*>(r.bits) + y * r.pitch + x * 4, 4);
        out.push_back(p | 0xFF000000u);
      }
    bb->unlock();
    return out;
  };
  device_->clear(gfx::CLEAR_TARGET, 0xFF000000u, 1.0f, 0);
  // Red over the rows 0 to 9 of the columns 20 to 29, top-down.
  const std::uint32_t first = submit(
      {sv(20, 0, 0xFFFF0000u), sv(30, 0, 0xFFFF0000u), sv(20, 10, 0xFFFF0000u), sv(30, 10, 0xFFFF0000u)});
  device_->draw_primitive(gfx::PrimitiveType::TriangleStrip, first, 2);
  EXPECT_EQ(read_part({25, 5, 26, 6}), std::vector<std::uint32_t>{0xFFFF0000u});
  EXPECT_EQ(read_part({25, 40, 26, 41}), std::vector<std::uint32_t>{0xFF000000u}) << "rows count from the top";
  // A part across the square's left edge, two rows: each row starts black and ends red.
  const std::vector<std::uint32_t> across = read_part({17, 5, 23, 7});
  ASSERT_EQ(across.size(), 12u);
  for (int row = 0; row < 2; ++row) {
    EXPECT_EQ(across[row * 6], 0xFF000000u) << "row " << row;
    EXPECT_EQ(across[row * 6 + 5], 0xFFFF0000u) << "row " << row;
  }
  device_->clear(gfx::CLEAR_TARGET, 0xFF0000FFu, 1.0f, 0);
  EXPECT_EQ(read_part({25, 5, 26, 6}), std::vector<std::uint32_t>{0xFF0000FFu}) << "read again, not kept";
  for (std::uint32_t p : back_buffer_pixels()) ASSERT_EQ(p | 0xFF000000u, 0xFF0000FFu);
}

TEST_F(GlDeviceTest, DrawsEveryPrimitiveTypeFromDynamicBuffers) {
  device_->clear(gfx::CLEAR_TARGET, 0xFF000000u, 1.0f, 0);
  device_->set_render_state(gfx::RenderState::PointSize, gfx::float_bits(1.0f));
  // Points and lines sit on pixel centres, which are integers here.
  std::uint32_t first = submit({sv(2, 2, 0xFFFF0000u), sv(5, 2, 0xFFFF0000u)});
  device_->draw_primitive(gfx::PrimitiveType::PointList, first, 2);
  first = submit({sv(0, 6, 0xFF00FF00u), sv(10, 6, 0xFF00FF00u)});
  device_->draw_primitive(gfx::PrimitiveType::LineList, first, 1);
  first = submit({sv(0, 9, 0xFF0000FFu), sv(10, 9, 0xFF0000FFu), sv(10, 14, 0xFF0000FFu)});
  device_->draw_primitive(gfx::PrimitiveType::LineStrip, first, 2);
  // Triangles cover pixels whose centres lie inside.
  first = submit({sv(20, 0, 0xFFFFFF00u), sv(30, 0, 0xFFFFFF00u), sv(20, 10, 0xFFFFFF00u)});
  device_->draw_primitive(gfx::PrimitiveType::TriangleList, first, 1);
  first = submit(
      {sv(40, 0, 0xFF00FFFFu), sv(50, 0, 0xFF00FFFFu), sv(40, 10, 0xFF00FFFFu), sv(50, 10, 0xFF00FFFFu)});
  device_->draw_primitive(gfx::PrimitiveType::TriangleStrip, first, 2);
  first = submit(
      {sv(20, 20, 0xFFFF00FFu), sv(30, 20, 0xFFFF00FFu), sv(30, 30, 0xFFFF00FFu), sv(20, 30, 0xFFFF00FFu)});
  device_->draw_primitive(gfx::PrimitiveType::TriangleFan, first, 2);
  // An indexed quad from the same buffer, in white.
  first = submit(
      {sv(40, 20, 0xFFFFFFFFu), sv(50, 20, 0xFFFFFFFFu), sv(50, 30, 0xFFFFFFFFu), sv(40, 30, 0xFFFFFFFFu)});
  auto* idx = static_cast<std::uint16_t*>(indices_->lock(0, 12, gfx::LOCK_DISCARD));
  const std::uint16_t quad[6] = {0, 1, 2, 0, 2, 3};
  std::memcpy(idx, quad, sizeof quad);
  indices_->unlock();
  device_->set_indices(indices_);
  device_->draw_indexed_primitive(gfx::PrimitiveType::TriangleList, static_cast<std::int32_t>(first), 0, 4, 0,
                                  2);

  auto p = back_buffer_pixels();
  EXPECT_EQ(at(p, 2, 2), 0xFFFF0000u);
  EXPECT_EQ(at(p, 5, 2), 0xFFFF0000u);
  EXPECT_EQ(at(p, 3, 2), 0xFF000000u);
  EXPECT_EQ(at(p, 2, 3), 0xFF000000u);
  EXPECT_EQ(at(p, 5, 6), 0xFF00FF00u);
  EXPECT_EQ(at(p, 5, 7), 0xFF000000u);
  EXPECT_EQ(at(p, 5, 9), 0xFF0000FFu);
  EXPECT_EQ(at(p, 10, 12), 0xFF0000FFu);
  EXPECT_EQ(at(p, 21, 1), 0xFFFFFF00u);
  EXPECT_EQ(at(p, 29, 9), 0xFF000000u);  // beyond the diagonal
  EXPECT_EQ(at(p, 45, 5), 0xFF00FFFFu);
  EXPECT_EQ(at(p, 25, 25), 0xFFFF00FFu);
  EXPECT_EQ(at(p, 45, 25), 0xFFFFFFFFu);
  EXPECT_EQ(at(p, 45, 35), 0xFF000000u);
  EXPECT_EQ(device_->present(), gfx::Result::Ok);
}

TEST_F(GlDeviceTest, FollowsRowVectorsDepthRangeAndScreenWinding) {
  device_->clear(gfx::CLEAR_TARGET | gfx::CLEAR_ZBUFFER, 0xFF000000u, 1.0f, 0);
  device_->set_render_state(gfx::RenderState::ZEnable, 1);
  device_->set_render_state(gfx::RenderState::CullMode, gfx::CULL_COUNTER_CLOCKWISE);
  // Projection that keeps x, y and maps z 0..1 straight to depth; world
  // moves everything by +0.5 in x (row 3 is the translation).
  gfx::Matrix world;
  world.at(3, 0) = 0.5f;
  device_->set_transform(gfx::TransformKind::World, world);
  std::shared_ptr<gfx::VertexBuffer> vb;
  ASSERT_EQ(device_->create_vertex_buffer(1024, 0, WORLD_FVF, gfx::Pool::Managed, &vb), gfx::Result::Ok);
  // Clockwise on screen (y up in clip space means down the rows): kept by
  // counter-clockwise culling. Near red at depth 0.2, far green at 0.8.
  const WorldVertex v[6] = {{-1, 1, 0.2f, 0xFFFF0000u},   {0, 1, 0.2f, 0xFFFF0000u},
                            {-1, -1, 0.2f, 0xFFFF0000u},  {-1, 1, 0.8f, 0xFF00FF00u},
                            {0.5f, 1, 0.8f, 0xFF00FF00u}, {-1, -1, 0.8f, 0xFF00FF00u}};
  std::memcpy(vb->lock(0, sizeof v, 0), v, sizeof v);
  vb->unlock();
  device_->set_stream_source(vb, 0, sizeof(WorldVertex));
  device_->set_fvf(WORLD_FVF);
  device_->draw_primitive(gfx::PrimitiveType::TriangleList, 0, 2);
  // The same triangle wound the other way is culled.
  const WorldVertex back[3] = {
      {-1, 1, 0.1f, 0xFF0000FFu}, {-1, -1, 0.1f, 0xFF0000FFu}, {0, 1, 0.1f, 0xFF0000FFu}};
  std::memcpy(vb->lock(0, sizeof back, 0), back, sizeof back);
  vb->unlock();
  device_->draw_primitive(gfx::PrimitiveType::TriangleList, 0, 1);
  // Depth below 0 lies in front of the near plane and is clipped.
  device_->set_render_state(gfx::RenderState::CullMode, gfx::CULL_NONE);
  const WorldVertex near[3] = {
      {-3, 3, -0.05f, 0xFFFFFFFFu}, {3, 3, -0.05f, 0xFFFFFFFFu}, {0, -3, -0.05f, 0xFFFFFFFFu}};
  std::memcpy(vb->lock(0, sizeof near, 0), near, sizeof near);
  vb->unlock();
  device_->draw_primitive(gfx::PrimitiveType::TriangleList, 0, 1);
  auto p = back_buffer_pixels();
  EXPECT_EQ(at(p, 17, 2), 0xFFFF0000u);   // x = -1 + 0.5 moved a quarter of the width right
  EXPECT_EQ(at(p, 10, 2), 0xFF000000u);   // left of the moved triangles
  EXPECT_EQ(at(p, 20, 10), 0xFFFF0000u);  // the far triangle drawn later stays behind
  EXPECT_EQ(at(p, 35, 24), 0xFF00FF00u);  // where only the far triangle reaches
}

TEST_F(GlDeviceTest, ClipPlanesClipInClipSpaceUnderALinkedVertexShader) {
  gfx::FragmentGroup group;
  std::string error;
  ASSERT_TRUE(gfx::gather_fragments("fragment pass_through\n{\n  gl_Position = a_position;\n"
                                    "  v_diffuse = a_diffuse;\n}\n",
                                    nullptr, &group, &error))
      << error;
  gfx::FragmentLinker linker;
  ASSERT_TRUE(linker.add_fragments(group, &error)) << error;
  const std::uint32_t handle = linker.fragment_handle_by_name("pass_through");
  std::string source;
  gfx::ConstantTable table;
  ASSERT_TRUE(linker.link_vertex_shader("vs_2_0", &handle, 1, &source, &table, &error)) << error;
  std::shared_ptr<gfx::VertexShader> shader;
  ASSERT_EQ(device_->create_vertex_shader(source, &shader), gfx::Result::Ok);
  device_->set_vertex_shader(shader);

  device_->clear(gfx::CLEAR_TARGET, 0xFF000000u, 1.0f, 0);
  std::shared_ptr<gfx::VertexBuffer> vb;
  ASSERT_EQ(device_->create_vertex_buffer(1024, 0, WORLD_FVF, gfx::Pool::Managed, &vb), gfx::Result::Ok);
  const WorldVertex v[6] = {{-1, 1, 0.5f, 0xFFFF0000u}, {1, 1, 0.5f, 0xFFFF0000u},  {-1, -1, 0.5f, 0xFFFF0000u},
                            {1, 1, 0.5f, 0xFFFF0000u},  {1, -1, 0.5f, 0xFFFF0000u}, {-1, -1, 0.5f, 0xFFFF0000u}};
  std::memcpy(vb->lock(0, sizeof v, 0), v, sizeof v);
  vb->unlock();
  device_->set_stream_source(vb, 0, sizeof(WorldVertex));
  device_->set_fvf(WORLD_FVF);
  const float keep_right[4] = {1, 0, 0, 0};  // x >= 0 of clip space
  device_->set_clip_plane(0, keep_right);
  device_->set_render_state(gfx::RenderState::ClipPlaneEnable, 1);
  device_->draw_primitive(gfx::PrimitiveType::TriangleList, 0, 2);
  device_->set_render_state(gfx::RenderState::ClipPlaneEnable, 0);
  device_->set_vertex_shader(nullptr);
  auto p = back_buffer_pixels();
  EXPECT_EQ(at(p, W / 4, H / 2), 0xFF000000u);
  EXPECT_EQ(at(p, 3 * W / 4, H / 2), 0xFFFF0000u);
}

TEST_F(GlDeviceTest, GammaRampIsAppliedToWhatIsShown) {
  device_->clear(gfx::CLEAR_TARGET, 0xFF204060u, 1.0f, 0);
  gfx::GammaRamp ramp;
  for (int i = 0; i < 256; ++i) {
    ramp.red[i] = static_cast<std::uint16_t>((255 - i) * 257);
    ramp.green[i] = static_cast<std::uint16_t>(i * 257);
    ramp.blue[i] = 0;
  }
  device_->set_gamma_ramp(ramp);
  ASSERT_EQ(device_->present(), gfx::Result::Ok);
  std::shared_ptr<gfx::DeviceSurface> shot;
  ASSERT_EQ(device_->create_offscreen_surface(W, H, gfx::Format::A8R8G8B8, &shot), gfx::Result::Ok);
  ASSERT_EQ(device_->front_buffer_data(shot.get()), gfx::Result::Ok);
  gfx::LockedRect r;
  ASSERT_EQ(shot->lock(&r, nullptr, gfx::LOCK_READ_ONLY), gfx::Result::Ok);
  std::uint32_t pixel;
  std::memcpy(&pixel, static_cast<std::uint8_t*>(r.bits) + 7 * r.pitch + 9 * 4, 4);
  shot->unlock();
  EXPECT_EQ(pixel, 0xFFDF4000u);
  // The back buffer keeps the picture as drawn.
  EXPECT_EQ(at(back_buffer_pixels(), 9, 7), 0xFF204060u);
}

TEST_F(GlDeviceTest, TexturedVerticesTakeTheTextureColour) {
  std::shared_ptr<gfx::DeviceTexture> tex;
  ASSERT_EQ(device_->create_texture(2, 2, 1, 0, gfx::Format::A8R8G8B8, gfx::Pool::Managed, &tex),
            gfx::Result::Ok);
  gfx::LockedRect r;
  ASSERT_EQ(tex->lock(0, &r, nullptr, 0), gfx::Result::Ok);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 2; ++x) {
      std::uint32_t c = 0xFF3080C0u;
      std::memcpy(static_cast<std::uint8_t*>(r.bits) + y * r.pitch + x * 4, &c, 4);
    }
  tex->unlock(0);
  device_->set_texture(0, tex);
  device_->clear(gfx::CLEAR_TARGET, 0xFF000000u, 1.0f, 0);
  std::uint32_t first = submit({{0, 0, 0.5f, 1, 0xFFFFFFFFu, 0, 0},
                                {W, 0, 0.5f, 1, 0xFFFFFFFFu, 1, 0},
                                {0, H, 0.5f, 1, 0xFFFFFFFFu, 0, 1},
                                {W, H, 0.5f, 1, 0xFFFFFFFFu, 1, 1}});
  device_->draw_primitive(gfx::PrimitiveType::TriangleStrip, first, 2);
  EXPECT_EQ(at(back_buffer_pixels(), 30, 20), 0xFF3080C0u);
  device_->set_texture(0, nullptr);
}

}  // namespace

namespace {

gfx::GammaRamp inverting_red_ramp() {
  gfx::GammaRamp ramp;
  for (int i = 0; i < 256; ++i) {
    ramp.red[i] = static_cast<std::uint16_t>((255 - i) * 257);
    ramp.green[i] = static_cast<std::uint16_t>(i * 257);
    ramp.blue[i] = 0;
  }
  return ramp;
}

// One pixel of what the window shows (its only buffer when it has one).
std::uint32_t window_pixel(int x, int y, int window_height) {
  GLboolean double_buffered = GL_FALSE;
  glGetBooleanv(GL_DOUBLEBUFFER, &double_buffered);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glReadBuffer(double_buffered ? GL_FRONT : GL_BACK);
  std::uint32_t pixel = 0;
  glReadPixels(x, window_height - 1 - y, 1, 1, GL_BGRA, GL_UNSIGNED_BYTE, &pixel);
  glReadBuffer(GL_BACK);
  return pixel | 0xFF000000u;
}

}  // namespace

// The first pixel and the middle one of what a capture holds.
void expect_capture(gfx::Device& device, std::uint32_t shown) {
  std::shared_ptr<gfx::DeviceSurface> shot;
  ASSERT_EQ(device.create_offscreen_surface(W, H, gfx::Format::A8R8G8B8, &shot), gfx::Result::Ok);
  ASSERT_EQ(device.front_buffer_data(shot.get()), gfx::Result::Ok);
  gfx::LockedRect r;
  ASSERT_EQ(shot->lock(&r, nullptr, gfx::LOCK_READ_ONLY), gfx::Result::Ok);
  std::uint32_t corner = 0, middle = 0;
  std::memcpy(&corner, static_cast<std::uint8_t*>(r.bits), 4);
  std::memcpy(&middle, static_cast<std::uint8_t*>(r.bits) + (H / 2) * r.pitch + (W / 2) * 4, 4);
  shot->unlock();
  EXPECT_EQ(corner | 0xFF000000u, shown);
  EXPECT_EQ(middle | 0xFF000000u, shown);
}

// A window of the back buffer's size gets the picture straight, any other a
// scaled copy; the gamma pass runs only for a ramp that changes something.
// An offscreen window is drawn into only when the seam asks; either way a
// capture holds what was presented, even when the next frame is already
// being drawn, and the next frame draws and presents as the first did.
TEST(GlDevicePresent, CaptureMatchesTheWindowOnEveryPath) {
  struct Case {
    int window_width;
    bool identity;
    std::uint32_t shown, shown_next;
  };
  const Case cases[] = {{int(W), true, 0xFF2040FFu, 0xFF00FF00u},
                        {int(W), false, 0xFFDF4000u, 0xFFFFFF00u},
                        {int(2 * W), true, 0xFF2040FFu, 0xFF00FF00u},
                        {int(2 * W), false, 0xFFDF4000u, 0xFFFFFF00u}};
  for (const bool drawn : {true, false})
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "window " << c.window_width << ", identity ramp " << c.identity
                                      << ", window drawn " << drawn);
      gfx::set_offscreen_windows_drawn(drawn);
      SDL_Window* window = open_gl_test_window("present", c.window_width, int(H));
      ASSERT_NE(window, nullptr) << SDL_GetError();
      gfx::PresentParams params = gl_test_present_params(window, W, H, gfx::Format::X8R8G8B8);
      gfx::GlAdapter adapter;
      std::unique_ptr<gfx::Device> device;
      ASSERT_EQ(adapter.create_device(0, gfx::VertexProcessing::Hardware, &params, &device), gfx::Result::Ok);
      gfx::set_offscreen_windows_drawn(false);
      pin_gl_driver_libraries();
      // The renderer's identity ramp is i * 256: its high bytes are the colours.
      gfx::GammaRamp identity;
      for (int i = 0; i < 256; ++i)
        identity.red[i] = identity.green[i] = identity.blue[i] = static_cast<std::uint16_t>(i * 256);
      device->set_gamma_ramp(c.identity ? identity : inverting_red_ramp());
      device->clear(gfx::CLEAR_TARGET, 0xFF2040FFu, 1.0f, 0);
      ASSERT_EQ(device->present(), gfx::Result::Ok);
      device->clear(gfx::CLEAR_TARGET, 0xFF00FF00u, 1.0f, 0);  // the next frame begins

      // The picture sits in the middle of a wider window, black bars beside it.
      const int left = (c.window_width - int(W)) / 2;
      if (drawn) {
        EXPECT_EQ(window_pixel(left + 9, 7, int(H)), c.shown);
        if (left > 0) {
          EXPECT_EQ(window_pixel(2, 7, int(H)), 0xFF000000u);
        }
      }
      expect_capture(*device, c.shown);

      std::shared_ptr<gfx::DeviceSurface> bb;
      ASSERT_EQ(device->back_buffer(0, &bb), gfx::Result::Ok);
      gfx::LockedRect r;
      ASSERT_EQ(bb->lock(&r, nullptr, gfx::LOCK_READ_ONLY), gfx::Result::Ok);
      std::uint32_t drawing = 0;
      std::memcpy(&drawing, static_cast<std::uint8_t*>(r.bits) + 7 * r.pitch + 9 * 4, 4);
      bb->unlock();
      EXPECT_EQ(drawing | 0xFF000000u, 0xFF00FF00u);
      ASSERT_EQ(device->present(), gfx::Result::Ok);
      expect_capture(*device, c.shown_next);
      bb.reset();
      device.reset();
      SDL_DestroyWindow(window);
    }
}
