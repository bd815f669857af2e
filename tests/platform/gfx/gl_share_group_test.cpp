// The OpenGL devices of one process share their programs (gl_share_group.h;
// the test binary keeps the group between tests): a later device, in a new
// window, draws with the programs an earlier one linked, and devices open
// side by side each draw their own numbers through the same program.
#include "platform/gfx/gl/gl_share_group.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "platform/gfx/fragment_linker.h"
#include "platform/gfx/gl/gl_adapter.h"
#include "platform/gfx/gl/gl_device.h"
#include "platform/gfx/vertex_layout.h"
#include "tests/support/gl_driver_pin.h"
#include "tests/support/gl_test_window.h"

namespace gfx = platform::gfx;

namespace {

constexpr std::uint32_t SHARE_W = 32, SHARE_H = 24;

struct ShareVertex {
  float x, y, z;
  std::uint32_t colour;
};
constexpr std::uint32_t SHARE_FVF = gfx::FVF_XYZ | gfx::FVF_DIFFUSE;

// A window and a device on it, with a quad over the left half of the screen.
struct SharingDevice {
  SDL_Window* window = nullptr;
  std::unique_ptr<gfx::Device> device;
  std::shared_ptr<gfx::VertexBuffer> quad;

  ~SharingDevice() {
    quad.reset();
    device.reset();
    if (window) SDL_DestroyWindow(window);
  }
  bool open() {
    window = open_gl_test_window("share", int(SHARE_W), int(SHARE_H));
    if (!window) return false;
    gfx::PresentParams params = gl_test_present_params(window, SHARE_W, SHARE_H, gfx::Format::X8R8G8B8);
    gfx::GlAdapter adapter;
    if (adapter.create_device(0, gfx::VertexProcessing::Hardware, &params, &device) != gfx::Result::Ok) return false;
    pin_gl_driver_libraries();
    device->set_render_state(gfx::RenderState::Lighting, 0);
    device->set_render_state(gfx::RenderState::CullMode, gfx::CULL_NONE);
    device->set_render_state(gfx::RenderState::ZEnable, 0);
    return device->create_vertex_buffer(6 * sizeof(ShareVertex), 0, SHARE_FVF, gfx::Pool::Managed, &quad) ==
           gfx::Result::Ok;
  }
  gfx::GlPipelinePrograms& programs() { return static_cast<gfx::GlDevice&>(*device).programs(); }

  // The left half in `colour` (the vertex colour times the texture factor)
  // over a black clear.
  void draw(std::uint32_t colour, std::uint32_t factor) {
    const ShareVertex v[6] = {{-1, 1, 0.5f, colour}, {0, 1, 0.5f, colour},  {-1, -1, 0.5f, colour},
                              {0, 1, 0.5f, colour},  {0, -1, 0.5f, colour}, {-1, -1, 0.5f, colour}};
    std::memcpy(quad->lock(0, sizeof v, 0), v, sizeof v);
    quad->unlock();
    device->clear(gfx::CLEAR_TARGET, 0xFF000000u, 1.0f, 0);
    device->set_stream_source(quad, 0, sizeof(ShareVertex));
    device->set_fvf(SHARE_FVF);
    device->set_render_state(gfx::RenderState::TextureFactor, factor);
    device->set_texture_stage_state(0, gfx::TextureStageState::ColorOp, gfx::TOP_MODULATE);
    device->set_texture_stage_state(0, gfx::TextureStageState::ColorArg1, gfx::TA_DIFFUSE);
    device->set_texture_stage_state(0, gfx::TextureStageState::ColorArg2, gfx::TA_TFACTOR);
    device->draw_primitive(gfx::PrimitiveType::TriangleList, 0, 2);
  }
  std::uint32_t pixel(std::uint32_t x, std::uint32_t y) {
    std::shared_ptr<gfx::DeviceSurface> bb;
    EXPECT_EQ(device->back_buffer(0, &bb), gfx::Result::Ok);
    gfx::LockedRect r;
    EXPECT_EQ(bb->lock(&r, nullptr, gfx::LOCK_READ_ONLY), gfx::Result::Ok);
    std::uint32_t p = 0;
    std::memcpy(&p, static_cast<std::uint8_t*>(r.bits) + y * r.pitch + x * 4, 4);
    bb->unlock();
    return p | 0xFF000000u;
  }
  // The middle of the quad's half and of the empty half beside it.
  std::uint32_t left() { return pixel(SHARE_W / 4, SHARE_H / 2); }
  std::uint32_t right() { return pixel(3 * SHARE_W / 4, SHARE_H / 2); }
};

// A vertex shader that puts the quad where `position` says (a GLSL
// expression of a_position) in the vertex colour.
std::shared_ptr<gfx::VertexShader> share_test_shader(gfx::Device& device, const std::string& position) {
  gfx::FragmentGroup group;
  std::string error, source;
  EXPECT_TRUE(gfx::gather_fragments("fragment place\n{\n  gl_Position = " + position +
                                        ";\n  v_diffuse = a_diffuse;\n}\n",
                                    nullptr, &group, &error))
      << error;
  gfx::FragmentLinker linker;
  EXPECT_TRUE(linker.add_fragments(group, &error)) << error;
  const std::uint32_t handle = linker.fragment_handle_by_name("place");
  gfx::ConstantTable table;
  EXPECT_TRUE(linker.link_vertex_shader("vs_2_0", &handle, 1, &source, &table, &error)) << error;
  std::shared_ptr<gfx::VertexShader> shader;
  EXPECT_EQ(device.create_vertex_shader(source, &shader), gfx::Result::Ok);
  return shader;
}

TEST(GlShareGroup, ALaterDeviceDrawsWithTheProgramsAnEarlierOneLinked) {
  std::uint32_t first_left = 0, first_right = 0;
  {
    SharingDevice first;
    ASSERT_TRUE(first.open()) << SDL_GetError();
    first.draw(0xFF40C0FFu, 0xFF8080FFu);
    first_left = first.left();
    first_right = first.right();
  }
  SharingDevice later;
  ASSERT_TRUE(later.open()) << SDL_GetError();
  const std::size_t built = later.programs().programs_built();
  later.draw(0xFF40C0FFu, 0xFF8080FFu);
  EXPECT_EQ(later.programs().programs_built(), built) << "the earlier device's program is drawn with";
  EXPECT_EQ(later.left(), first_left);
  EXPECT_EQ(later.right(), first_right);
  EXPECT_EQ(first_right, 0xFF000000u);
  EXPECT_EQ(first_left, 0xFF2060FFu);
}

// A program's uniforms are the program's, not the context's: each device
// sends its own before it draws.
TEST(GlShareGroup, DevicesOpenSideBySideDrawTheirOwnNumbersWithOneProgram) {
  SharingDevice a, b;
  ASSERT_TRUE(a.open()) << SDL_GetError();
  ASSERT_TRUE(b.open()) << SDL_GetError();
  ASSERT_EQ(&a.programs(), &b.programs());
  a.draw(0xFFFFFFFFu, 0xFFFF0000u);
  b.draw(0xFFFFFFFFu, 0xFF00FF00u);
  a.draw(0xFFFFFFFFu, 0xFFFF0000u);
  EXPECT_EQ(a.left(), 0xFFFF0000u);
  EXPECT_EQ(b.left(), 0xFF00FF00u);
}

// Vertex shaders stay with the programs by their source: a later device's
// shader of a source seen before draws with the program linked then, and one
// of another source draws its own placement.
TEST(GlShareGroup, ALaterDeviceFindsAVertexShaderByItsSource) {
  {
    SharingDevice first;
    ASSERT_TRUE(first.open()) << SDL_GetError();
    auto shader = share_test_shader(*first.device, "a_position");
    first.device->set_vertex_shader(shader);
    first.draw(0xFFFF0000u, 0xFFFFFFFFu);
    first.device->set_vertex_shader(nullptr);
    EXPECT_EQ(first.left(), 0xFFFF0000u);
    EXPECT_EQ(first.right(), 0xFF000000u);
  }
  SharingDevice later;
  ASSERT_TRUE(later.open()) << SDL_GetError();
  auto same = share_test_shader(*later.device, "a_position");
  const std::size_t built = later.programs().programs_built();
  later.device->set_vertex_shader(same);
  later.draw(0xFFFF0000u, 0xFFFFFFFFu);
  EXPECT_EQ(later.programs().programs_built(), built);
  EXPECT_EQ(later.left(), 0xFFFF0000u);
  auto moved = share_test_shader(*later.device, "vec4(a_position.x + 1.0, a_position.yzw)");
  later.device->set_vertex_shader(moved);
  later.draw(0xFFFF0000u, 0xFFFFFFFFu);
  later.device->set_vertex_shader(nullptr);
  EXPECT_EQ(later.left(), 0xFF000000u);
  EXPECT_EQ(later.right(), 0xFFFF0000u);
}

}  // namespace
