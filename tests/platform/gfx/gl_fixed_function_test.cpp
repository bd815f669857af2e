// The OpenGL device's fixed-function programs, drawn off-screen and compared
// with a processor reference written from Direct3D's formulas.
#include "platform/gfx/gl/gl_fixed_function.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/gfx/gl/gl_adapter.h"
#include "platform/gfx/gl/gl_device.h"
#include "platform/gfx/vertex_layout.h"
#include "tests/support/gl_driver_pin.h"
#include "tests/support/gl_test_window.h"

namespace gfx = platform::gfx;
using TSS = gfx::TextureStageState;
using RS = gfx::RenderState;

namespace {

// Small is enough, because only the pixel at (8, 8) is read back after a draw.
constexpr std::uint32_t W = 16, H = 16;

// Channels are plain floats that may leave 0 to 1 during a formula; only saturate brings them
// back. The operators below work on each channel alone, alpha included.
struct Rgba {
  float r = 0, g = 0, b = 0, a = 0;
};
// Splits 0xAARRGGBB into fractions of 255: 0x9966CC33 gives r 0.4, g 0.8, b 0.2 and a 0.6.
Rgba rgba(std::uint32_t argb) {
  return {((argb >> 16) & 255) / 255.0f, ((argb >> 8) & 255) / 255.0f, (argb & 255) / 255.0f,
          (argb >> 24) / 255.0f};
}
Rgba operator+(Rgba x, Rgba y) { return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a}; }
Rgba operator-(Rgba x, Rgba y) { return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a}; }
Rgba operator*(Rgba x, Rgba y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
Rgba operator*(float k, Rgba x) { return {k * x.r, k * x.g, k * x.b, k * x.a}; }
Rgba all(float v) { return {v, v, v, v}; }
Rgba saturate(Rgba x) {
  auto c = [](float v) { return std::clamp(v, 0.0f, 1.0f); };
  return {c(x.r), c(x.g), c(x.b), c(x.a)};
}

// --- reference texture stages ---

struct Stage {
  std::uint32_t colour_op, colour_arg1, colour_arg2;
  std::uint32_t alpha_op, alpha_arg1, alpha_arg2;
  // The third argument, which only TOP_MULTIPLY_ADD and TOP_LERP read. One value serves both the
  // colour and the alpha operation.
  std::uint32_t arg0 = gfx::TA_CURRENT;
  // Sends the result to the temporary register and leaves the current colour as it was for the
  // next stage.
  bool to_temp = false;
};

// What the reference sees of a draw; it must hold the same values the device is given. The texture
// array is indexed by stage, so reference() can take at most two stages.
struct Inputs {
  Rgba diffuse, specular, factor;
  Rgba texture[2];
};

// Picks the source first, then applies the modifiers. Complement comes before replicate, so with
// both bits set each channel becomes 1 - alpha. With replicate alone, a diffuse of 0x9966CC33
// gives 0.6 in all four channels.
Rgba argument(std::uint32_t a, const Inputs& in, Rgba current, Rgba temp, Rgba tex) {
  Rgba v;
  switch (a & gfx::TA_SOURCE_MASK) {
    case gfx::TA_CURRENT:
      v = current;
      break;
    case gfx::TA_TEXTURE:
      v = tex;
      break;
    case gfx::TA_TFACTOR:
      v = in.factor;
      break;
    case gfx::TA_SPECULAR:
      v = in.specular;
      break;
    case gfx::TA_TEMP:
      v = temp;
      break;
    default:
      v = in.diffuse;
  }
  if (a & gfx::TA_COMPLEMENT) v = all(1) - v;
  if (a & gfx::TA_ALPHA_REPLICATE) v = all(v.a);
  return v;
}

// Works out all four channels for one operation; reference() then keeps the colour from one call
// and the alpha from another. Results are not clamped here, apart from the dot product. An
// operation without a case passes the current colour on.
Rgba operation(std::uint32_t op, Rgba a1, Rgba a2, Rgba a0, const Inputs& in, Rgba current, Rgba tex) {
  auto blend = [&](float f) { return f * a1 + (1 - f) * a2; };
  switch (op) {
    case gfx::TOP_SELECT_ARG1:
      return a1;
    case gfx::TOP_SELECT_ARG2:
      return a2;
    case gfx::TOP_MODULATE:
      return a1 * a2;
    case gfx::TOP_MODULATE_2X:
      return 2 * (a1 * a2);
    case gfx::TOP_MODULATE_4X:
      return 4 * (a1 * a2);
    case gfx::TOP_ADD:
      return a1 + a2;
    case gfx::TOP_ADD_SIGNED:
      return a1 + a2 - all(0.5f);
    case gfx::TOP_ADD_SIGNED_2X:
      return 2 * (a1 + a2 - all(0.5f));
    case gfx::TOP_SUBTRACT:
      return a1 - a2;
    case gfx::TOP_ADD_SMOOTH:
      return a1 + a2 - a1 * a2;
    case gfx::TOP_BLEND_DIFFUSE_ALPHA:
      return blend(in.diffuse.a);
    case gfx::TOP_BLEND_TEXTURE_ALPHA:
      return blend(tex.a);
    case gfx::TOP_BLEND_FACTOR_ALPHA:
      return blend(in.factor.a);
    case gfx::TOP_BLEND_TEXTURE_ALPHA_PM:
      // Unlike blend(), this takes a1 whole and scales only a2 by the texture's alpha.
      return a1 + (1 - tex.a) * a2;
    case gfx::TOP_BLEND_CURRENT_ALPHA:
      return blend(current.a);
    case gfx::TOP_MODULATE_ALPHA_ADD_COLOR:
      return a1 + a1.a * a2;
    case gfx::TOP_MODULATE_COLOR_ADD_ALPHA:
      return a1 * a2 + all(a1.a);
    case gfx::TOP_MODULATE_INV_ALPHA_ADD_COLOR:
      return (1 - a1.a) * a2 + a1;
    case gfx::TOP_MODULATE_INV_COLOR_ADD_ALPHA:
      return (all(1) - a1) * a2 + all(a1.a);
    case gfx::TOP_DOT_PRODUCT3: {
      // Each colour channel is spread from 0..1 to -1..1 first. For texture 0xB0508030 and diffuse
      // 0x9966CC33 the products are about 0.075, 0.002 and 0.374, so d is about 0.451.
      float d =
          (2 * a1.r - 1) * (2 * a2.r - 1) + (2 * a1.g - 1) * (2 * a2.g - 1) + (2 * a1.b - 1) * (2 * a2.b - 1);
      return all(std::clamp(d, 0.0f, 1.0f));
    }
    case gfx::TOP_MULTIPLY_ADD:
      return a0 + a1 * a2;
    case gfx::TOP_LERP:
      // Here a0 is the weight, channel by channel: 1 gives a1 and 0 gives a2.
      return a0 * a1 + (all(1) - a0) * a2;
    default:
      return current;
  }
}

// Runs the stages in order over two registers: current starts as the diffuse colour, temp as zero.
// Only current is returned, so a last stage that writes to temp would not show in the result.
Rgba reference(const std::vector<Stage>& stages, const Inputs& in) {
  Rgba current = in.diffuse, temp;
  for (std::size_t s = 0; s < stages.size(); ++s) {
    const Stage& st = stages[s];
    const Rgba tex = in.texture[s];
    auto arg = [&](std::uint32_t a) { return argument(a, in, current, temp, tex); };
    Rgba c =
        operation(st.colour_op, arg(st.colour_arg1), arg(st.colour_arg2), arg(st.arg0), in, current, tex);
    // The alpha operation reads the registers as they were before this stage, not the colour just
    // computed, so both calls must come before the write below.
    Rgba a = operation(st.alpha_op, arg(st.alpha_arg1), arg(st.alpha_arg2), arg(st.arg0), in, current, tex);
    // The dot product also fills alpha, whatever alpha operation the stage names.
    if (st.colour_op == gfx::TOP_DOT_PRODUCT3) a = c;
    // Clamped after every stage, not once at the end: a sum of 1.4 enters the next stage as 1,
    // which changes what a later multiply or subtract gives.
    Rgba result = saturate({c.r, c.g, c.b, a.a});
    (st.to_temp ? temp : current) = result;
  }
  return current;
}

// --- the device ---

struct ScreenVertex {
  // The member order must follow the layout that SCREEN_FVF describes. Positions are already in
  // pixels, so no transform applies.
  float x, y, z, rhw;
  std::uint32_t diffuse, specular;
  float u0, v0, u1, v1;
};
// Four position floats, two colours and two coordinate pairs make 40 bytes, the stride draw()
// passes as sizeof(V).
constexpr std::uint32_t SCREEN_FVF = gfx::FVF_XYZRHW | gfx::FVF_DIFFUSE | gfx::FVF_SPECULAR | gfx::fvf_tex(2);

// Has no rhw, so these vertices go through the transforms, lighting and vertex fog that
// ScreenVertex skips.
struct LitVertex {
  float x, y, z, nx, ny, nz;
  std::uint32_t diffuse;
};
constexpr std::uint32_t LIT_FVF = gfx::FVF_XYZ | gfx::FVF_NORMAL | gfx::FVF_DIFFUSE;

// Gives each test a window and device of its own, so render and stage states do not carry over
// between tests. Within a test they do, and loops over cases must set again whatever an earlier
// round changed.
class GlFixedFunctionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window_ = open_gl_test_window("test", W, H);
    ASSERT_NE(window_, nullptr) << SDL_GetError();
    gfx::PresentParams params = gl_test_present_params(window_, W, H, gfx::Format::A8R8G8B8);
    ASSERT_EQ(adapter_.create_device(0, gfx::VertexProcessing::Hardware, &params, &device_), gfx::Result::Ok)
        << adapter_.last_error();
    pin_gl_driver_libraries();
    // The buffer is created with no vertex format because both vertex types share it; draw() names
    // the format each time. Four of the larger 40-byte vertices need only 160 of the 4096 bytes.
    ASSERT_EQ(device_->create_vertex_buffer(4096, 0, 0, gfx::Pool::Managed, &vertices_), gfx::Result::Ok);
    // Lighting, culling and depth testing start off, so a test turns on only what it measures.
    device_->set_render_state(RS::Lighting, 0);
    device_->set_render_state(RS::CullMode, gfx::CULL_NONE);
    device_->set_render_state(RS::ZEnable, 0);
  }
  // The buffer goes before the device and the device before the window it draws into. GoogleTest
  // calls this even after a fatal failure in SetUp, hence the check for a null window.
  void TearDown() override {
    vertices_.reset();
    device_.reset();
    if (window_) SDL_DestroyWindow(window_);
  }

  std::shared_ptr<gfx::DeviceTexture> texture(std::uint32_t w, std::uint32_t h, gfx::Format format,
                                              const std::vector<std::uint32_t>& texels) {
    std::shared_ptr<gfx::DeviceTexture> t;
    EXPECT_EQ(device_->create_texture(w, h, 1, 0, format, gfx::Pool::Managed, &t), gfx::Result::Ok);
    gfx::LockedRect r;
    EXPECT_EQ(t->lock(0, &r, nullptr, 0), gfx::Result::Ok);
    // Texels are copied one by one because a row may be longer than its texels, so rows are
    // stepped by pitch. Only the low bytes of each value are taken, which for a two-byte format
    // means the lower 16 bits on a little-endian machine.
    const std::uint32_t bytes = gfx::format_bytes_per_pixel(format);
    for (std::uint32_t y = 0; y < h; ++y)
      for (std::uint32_t x = 0; x < w; ++x)
        std::memcpy(static_cast<std::uint8_t*>(r.bits) + y * r.pitch + x * bytes, &texels[y * w + x], bytes);
    t->unlock(0);
    return t;
  }
  // With four equal texels, neither coordinates nor filtering can change the sampled colour.
  std::shared_ptr<gfx::DeviceTexture> solid(std::uint32_t argb) {
    return texture(2, 2, gfx::Format::A8R8G8B8, {argb, argb, argb, argb});
  }

  // Expects exactly four vertices in strip order, as two triangles are drawn. Each call overwrites
  // the buffer from its start. A failed assertion here returns only from draw(), so the calling
  // test goes on to read its pixel.
  template <typename V>
  void draw(const std::vector<V>& v, std::uint32_t fvf) {
    std::memcpy(vertices_->lock(0, static_cast<std::uint32_t>(v.size() * sizeof(V)), gfx::LOCK_DISCARD),
                v.data(), v.size() * sizeof(V));
    vertices_->unlock();
    device_->set_stream_source(vertices_, 0, sizeof(V));
    device_->set_fvf(fvf);
    ASSERT_EQ(device_->draw_primitive(gfx::PrimitiveType::TriangleStrip, 0, 2), gfx::Result::Ok);
  }
  // Pixel centres lie on whole numbers in Direct3D 9, so edges at -0.5 and 15.5 cover pixels 0 to
  // 15 exactly. All corners share the same coordinates, u0 for the first set and u1 for the
  // second, so each texture is sampled at one point.
  void draw_screen_quad(std::uint32_t diffuse, std::uint32_t specular, float u0 = 0.5f, float u1 = 0.5f) {
    const float w = W, h = H;
    draw<ScreenVertex>({{-0.5f, -0.5f, 0.5f, 1, diffuse, specular, u0, 0.5f, u1, 0.5f},
                        {w - 0.5f, -0.5f, 0.5f, 1, diffuse, specular, u0, 0.5f, u1, 0.5f},
                        {-0.5f, h - 0.5f, 0.5f, 1, diffuse, specular, u0, 0.5f, u1, 0.5f},
                        {w - 0.5f, h - 0.5f, 0.5f, 1, diffuse, specular, u0, 0.5f, u1, 0.5f}},
                       SCREEN_FVF);
  }
  // A square at z 0.5 around the view axis, facing the camera; with the
  // identity view and projection its corners are camera-space (+-1, +-1, 0.5).
  void draw_lit_quad(std::uint32_t diffuse) {
    draw<LitVertex>({{-1, 1, 0.5f, 0, 0, -1, diffuse},
                     {1, 1, 0.5f, 0, 0, -1, diffuse},
                     {-1, -1, 0.5f, 0, 0, -1, diffuse},
                     {1, -1, 0.5f, 0, 0, -1, diffuse}},
                    LIT_FVF);
  }
  // Writes all the fields of a stage, so no operation or argument from an earlier case remains in
  // it. It does not touch the next stage; callers that need the chain to end there disable it
  // themselves.
  void set_stage(std::uint32_t s, const Stage& st) {
    device_->set_texture_stage_state(s, TSS::ColorOp, st.colour_op);
    device_->set_texture_stage_state(s, TSS::ColorArg1, st.colour_arg1);
    device_->set_texture_stage_state(s, TSS::ColorArg2, st.colour_arg2);
    device_->set_texture_stage_state(s, TSS::AlphaOp, st.alpha_op);
    device_->set_texture_stage_state(s, TSS::AlphaArg1, st.alpha_arg1);
    device_->set_texture_stage_state(s, TSS::AlphaArg2, st.alpha_arg2);
    device_->set_texture_stage_state(s, TSS::ColorArg0, st.arg0);
    device_->set_texture_stage_state(s, TSS::AlphaArg0, st.arg0);
    device_->set_texture_stage_state(s, TSS::ResultArg, st.to_temp ? gfx::TA_TEMP : gfx::TA_CURRENT);
  }

  // Reads the back buffer before any present, so it sees the draw just made. Alpha can be compared
  // too, because SetUp asks for an A8R8G8B8 back buffer.
  Rgba centre_pixel() {
    std::shared_ptr<gfx::DeviceSurface> bb;
    EXPECT_EQ(device_->back_buffer(0, &bb), gfx::Result::Ok);
    gfx::LockedRect r;
    EXPECT_EQ(bb->lock(&r, nullptr, gfx::LOCK_READ_ONLY), gfx::Result::Ok);
    std::uint32_t p = 0;
    std::memcpy(&p, static_cast<std::uint8_t*>(r.bits) + (H / 2) * r.pitch + (W / 2) * 4, 4);
    bb->unlock();
    return rgba(p);
  }
  static void expect_near(Rgba got, Rgba want, const std::string& what, bool alpha = true) {
    // Lets a channel be two 8-bit steps off, for rounding between stages, but not three.
    constexpr float TOLERANCE = 2.5f / 255;
    EXPECT_NEAR(got.r, want.r, TOLERANCE) << what;
    EXPECT_NEAR(got.g, want.g, TOLERANCE) << what;
    EXPECT_NEAR(got.b, want.b, TOLERANCE) << what;
    if (alpha) {
      EXPECT_NEAR(got.a, want.a, TOLERANCE) << what;
    }
  }

  SDL_Window* window_ = nullptr;
  gfx::GlAdapter adapter_;
  std::unique_ptr<gfx::Device> device_;
  std::shared_ptr<gfx::VertexBuffer> vertices_;
};

// COMP and REP are modifier bits to be or-ed onto one of the sources, as argument() takes them
// apart.
constexpr std::uint32_t T = gfx::TA_TEXTURE, D = gfx::TA_DIFFUSE, C = gfx::TA_CURRENT, S = gfx::TA_SPECULAR,
                        F = gfx::TA_TFACTOR, TEMP = gfx::TA_TEMP, COMP = gfx::TA_COMPLEMENT,
                        REP = gfx::TA_ALPHA_REPLICATE;

TEST_F(GlFixedFunctionTest, EveryStageOperationMatchesTheReference) {
  // These constants are repeated in the device calls of the loop below: factor, both textures,
  // diffuse and specular. Change one place and the other must follow, or each comparison is made
  // against the wrong inputs.
  const Inputs in{
      rgba(0x9966CC33u), rgba(0x40302010u), rgba(0x70A0B0C0u), {rgba(0xB0508030u), rgba(0x60C04090u)}};
  struct Case {
    const char* name;
    std::vector<Stage> stages;
  };
  std::vector<Case> cases;
  // Walks the operation numbers from first to last. The three skipped ones have no formula in
  // operation(); the two bump operations get their own test. The factor is passed as third
  // argument, which matters only to the two operations that read it.
  for (std::uint32_t op = gfx::TOP_SELECT_ARG1; op <= gfx::TOP_LERP; ++op) {
    if (op == gfx::TOP_PREMODULATE || op == gfx::TOP_BUMP_ENV_MAP || op == gfx::TOP_BUMP_ENV_MAP_LUMINANCE)
      continue;
    cases.push_back({"op", {{op, T, D, op, T, D, F}}});
  }
  cases.push_back({"factor and specular", {{gfx::TOP_MODULATE, F, S, gfx::TOP_ADD, F, S}}});
  cases.push_back({"complement and replicate",
                   {{gfx::TOP_MODULATE, T | COMP, D | REP, gfx::TOP_SELECT_ARG1, T | COMP, D}}});
  // The first stage leaves the texture's alpha, 0xB0 or about 0.69, in current, and the second
  // blends by it. Had the diffuse alpha of 0.6 stayed there, the colour would differ.
  cases.push_back({"current and blend by its alpha",
                   {{gfx::TOP_MODULATE, T, D, gfx::TOP_SELECT_ARG1, T, D},
                    {gfx::TOP_BLEND_CURRENT_ALPHA, T, C, gfx::TOP_ADD_SMOOTH, T, C}}});
  // The first stage writes only to temp, so the second must read it from there. For alpha that is
  // the diffuse 0.6 minus the second texture's 96/255, about 0.22.
  cases.push_back({"temporary register",
                   {{gfx::TOP_ADD, T, D, gfx::TOP_SELECT_ARG2, T, D, C, true},
                    {gfx::TOP_MODULATE, T, TEMP, gfx::TOP_SUBTRACT, TEMP, T}}});
  // The first stage puts the factor's alpha, 0x70 or about 0.44, in current. Replicated, it is the
  // weight of the blend for colour and the added term for alpha.
  cases.push_back({"three-argument stage after another",
                   {{gfx::TOP_SELECT_ARG1, T, D, gfx::TOP_SELECT_ARG1, F, D},
                    {gfx::TOP_LERP, T, D, gfx::TOP_MULTIPLY_ADD, T, D, C | REP}}});
  for (const Case& c : cases) {
    device_->clear(gfx::CLEAR_TARGET, 0, 1.0f, 0);
    device_->set_render_state(RS::TextureFactor, 0x70A0B0C0u);
    device_->set_texture(0, solid(0xB0508030u));
    device_->set_texture(1, solid(0x60C04090u));
    for (std::uint32_t s = 0; s < c.stages.size(); ++s) set_stage(s, c.stages[s]);
    // Ends the chain after the last stage of this case, whatever an earlier case left in the stage
    // that follows.
    device_->set_texture_stage_state(static_cast<std::uint32_t>(c.stages.size()), TSS::ColorOp,
                                     gfx::TOP_DISABLE);
    draw_screen_quad(0x9966CC33u, 0x40302010u);
    // The cases from the loop share one name, so the operation number tells them apart in a
    // failure message.
    std::string what = std::string(c.name) + " " + std::to_string(c.stages[0].colour_op);
    expect_near(centre_pixel(), reference(c.stages, in), what);
  }
}

TEST_F(GlFixedFunctionTest, BumpMappingMovesTheNextStagesCoordinates) {
  // Stage 1 samples a two-texel texture at u 0.25 (red); a bump of du = 64/127
  // through the matrix moves it into the green texel, and the luminance form
  // scales that colour by the offset (the bump texture has no luminance).
  for (std::uint32_t op : {gfx::TOP_BUMP_ENV_MAP, gfx::TOP_BUMP_ENV_MAP_LUMINANCE}) {
    device_->clear(gfx::CLEAR_TARGET, 0, 1.0f, 0);
    // The low byte 0x40 is the u offset and the high byte, v, is zero. Added to 0.25, 64/127 gives
    // about 0.754, past the middle of the two-texel texture.
    device_->set_texture(0, texture(2, 2, gfx::Format::V8U8, {0x0040, 0x0040, 0x0040, 0x0040}));
    device_->set_texture(1, texture(2, 1, gfx::Format::A8R8G8B8, {0xFFFF0000u, 0xFF00FF00u}));
    for (std::uint32_t s : {0u, 1u}) {
      // Point sampling returns one whole texel; linear filtering could mix red into the expected
      // green.
      device_->set_sampler_state(s, gfx::SamplerState::MagFilter, gfx::FILTER_POINT);
      device_->set_sampler_state(s, gfx::SamplerState::MinFilter, gfx::FILTER_POINT);
      device_->set_sampler_state(s, gfx::SamplerState::MipFilter, gfx::FILTER_NONE);
    }
    // Ones on the diagonal pass the offset through unscaled.
    device_->set_texture_stage_state(0, TSS::BumpEnvMat00, gfx::float_bits(1.0f));
    device_->set_texture_stage_state(0, TSS::BumpEnvMat11, gfx::float_bits(1.0f));
    // With a scale of 0 and an offset of 0.5 the luminance is 0.5 whatever the texture holds, so
    // the green expected below is halved.
    device_->set_texture_stage_state(0, TSS::BumpEnvLScale, gfx::float_bits(0.0f));
    device_->set_texture_stage_state(0, TSS::BumpEnvLOffset, gfx::float_bits(0.5f));
    set_stage(0, {op, T, D, gfx::TOP_SELECT_ARG2, T, D});
    set_stage(1, {gfx::TOP_SELECT_ARG1, T, C, gfx::TOP_SELECT_ARG1, T, C});
    device_->set_texture_stage_state(2, TSS::ColorOp, gfx::TOP_DISABLE);
    draw_screen_quad(0xFFFFFFFFu, 0, 0.5f, 0.25f);
    const float g = op == gfx::TOP_BUMP_ENV_MAP ? 1.0f : 0.5f;
    expect_near(centre_pixel(), {0, g, 0, 1}, "bump " + std::to_string(op));
  }
}

// The cases sit on or next to the reference value: alpha 8 passes "at least 8" and 7 does not. An
// error of one step in turning alpha back into a byte would show.
TEST_F(GlFixedFunctionTest, AlphaTestComparesBytes) {
  struct Case {
    std::uint32_t func, ref, alpha;
    bool drawn;
  } cases[] = {{gfx::CMP_GREATER_EQUAL, 8, 8, true}, {gfx::CMP_GREATER_EQUAL, 8, 7, false},
               {gfx::CMP_GREATER, 128, 128, false},  {gfx::CMP_LESS, 128, 127, true},
               {gfx::CMP_EQUAL, 200, 200, true},     {gfx::CMP_NOT_EQUAL, 200, 200, false},
               {gfx::CMP_NEVER, 0, 255, false},      {gfx::CMP_ALWAYS, 255, 0, true}};
  // Passes the vertex colour and alpha straight through, so the tested alpha is the one given in
  // the case.
  set_stage(0, {gfx::TOP_SELECT_ARG1, D, D, gfx::TOP_SELECT_ARG1, D, D});
  device_->set_render_state(RS::AlphaTestEnable, 1);
  for (const Case& c : cases) {
    device_->clear(gfx::CLEAR_TARGET, 0xFF000000u, 1.0f, 0);
    device_->set_render_state(RS::AlphaFunc, c.func);
    device_->set_render_state(RS::AlphaRef, c.ref);
    draw_screen_quad((c.alpha << 24) | 0x00FFFFFFu, 0);
    // The quad is white on a cleared black, so green is 1 if it was drawn and 0 if it was
    // rejected.
    EXPECT_EQ(centre_pixel().g > 0.5f, c.drawn) << c.func << " " << c.ref << " " << c.alpha;
  }
}

// --- lights ---

struct Vec {
  float x, y, z;
};
Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
float dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
// The vector must not have zero length, since the components are divided by it.
Vec normalised(Vec a) {
  float l = std::sqrt(dot(a, a));
  return {a.x / l, a.y / l, a.z / l};
}
Rgba value(const gfx::ColorValue& c) { return {c.r, c.g, c.b, c.a}; }

// Direct3D's lighting of one vertex in camera space (view = identity).
Rgba lit_reference(const gfx::Light& l, const gfx::Material& m, Rgba global_ambient, Vec p, Vec n,
                   bool specular) {
  Vec to_light{0, 0, 0};
  // Stays 1 for directional lights, which have neither range nor falloff with distance.
  float att = 1;
  if (l.type == gfx::LightType::Directional) {
    to_light = normalised({-l.direction.x, -l.direction.y, -l.direction.z});
  } else {
    Vec d = Vec{l.position.x, l.position.y, l.position.z} - p;
    float dist = std::sqrt(dot(d, d));
    to_light = normalised(d);
    // For the point light and the corner (1, 1, 0.5) the distance is the root of 8.25, about 2.87.
    // The divisor is 0.5 + 0.574 + 0.413, so att is about 0.67.
    att = dist > l.range ? 0 : 1 / (l.attenuation0 + l.attenuation1 * dist + l.attenuation2 * dist * dist);
    if (l.type == gfx::LightType::Spot) {
      // The cosine of the angle between the spot's axis and the line from light to vertex; for the
      // corners 2.5 / 2.87, about 0.87.
      float rho = dot(normalised({l.direction.x, l.direction.y, l.direction.z}),
                      {-to_light.x, -to_light.y, -to_light.z});
      // Theta and phi are full cone angles, hence the halves. In the spot case the cosines are
      // about 0.969 and 0.697, so the factor is (0.173 / 0.272) squared, about 0.41.
      float inner = std::cos(l.theta / 2), outer = std::cos(l.phi / 2);
      att *= rho > inner ? 1 : rho <= outer ? 0 : std::pow((rho - outer) / (inner - outer), l.falloff);
    }
  }
  // A surface turned away from the light gets 0, not a negative amount that would darken the
  // ambient part.
  float nl = std::max(dot(n, to_light), 0.0f);
  Rgba ambient = global_ambient + att * value(l.ambient);
  // Distance weakens the light's own ambient but not the global one. The sum is clamped before the
  // highlight is added, so an overbright diffuse part cannot carry its excess into the total.
  Rgba colour = saturate(value(m.emissive) + value(m.ambient) * ambient +
                         (att * nl) * (value(m.diffuse) * value(l.diffuse)));
  if (specular && nl > 0) {
    // The camera sits at the origin, so the direction to the viewer is -p and differs from vertex
    // to vertex. That matches the device only with LocalViewer on.
    Vec h = normalised(to_light + normalised({-p.x, -p.y, -p.z}));
    colour = colour + saturate((att * std::pow(std::max(dot(n, h), 0.0f), m.power)) *
                               (value(m.specular) * value(l.specular)));
  }
  return saturate(colour);
}

TEST_F(GlFixedFunctionTest, EachLightTypeMatchesTheReference) {
  gfx::Material m;
  m.diffuse = {0.8f, 0.6f, 0.4f, 1};
  m.ambient = {0.5f, 0.5f, 0.5f, 1};
  m.specular = {0.5f, 0.4f, 0.3f, 1};
  m.emissive = {0.05f, 0.0f, 0.1f, 0};
  m.power = 8;
  gfx::Light directional;
  directional.type = gfx::LightType::Directional;
  directional.direction = {0, 0, 1};
  directional.diffuse = {1, 0.9f, 0.8f, 1};
  directional.specular = {1, 1, 1, 1};
  directional.ambient = {0.1f, 0.1f, 0.1f, 1};
  gfx::Light point = directional;
  point.type = gfx::LightType::Point;
  point.position = {0, 0, -2};
  point.range = 10;
  point.attenuation0 = 0.5f;
  point.attenuation1 = 0.2f;
  point.attenuation2 = 0.05f;
  gfx::Light far = point;
  far.range = 2;  // the corners lie 2.87 away: only the global ambient and emissive remain
  gfx::Light spot = point;
  spot.type = gfx::LightType::Spot;
  spot.direction = {0, 0, 1};
  spot.theta = 0.5f;  // the corners lie 0.52 rad off the axis: between theta / 2 and phi / 2
  spot.phi = 1.6f;
  spot.falloff = 2;
  struct Case {
    const char* name;
    gfx::Light light;
  } cases[] = {{"directional", directional}, {"point", point}, {"point out of range", far}, {"spot", spot}};

  device_->set_render_state(RS::Lighting, 1);
  device_->set_render_state(RS::LocalViewer, 1);
  device_->set_render_state(RS::SpecularEnable, 1);
  // Takes the colours from the material; otherwise the vertex colour could stand in for the
  // material's diffuse, which the reference does not model.
  device_->set_render_state(RS::ColorVertex, 0);
  device_->set_render_state(RS::Ambient, 0xFF202020u);
  device_->set_material(m);
  for (const Case& c : cases) {
    device_->clear(gfx::CLEAR_TARGET, 0, 1.0f, 0);
    // Each round replaces light 0, so just one light is ever on, as lit_reference() expects.
    device_->set_light(0, c.light);
    device_->enable_light(0, true);
    draw_lit_quad(0xFFFFFFFFu);
    // The corners are alike to the light, so the square is of one colour.
    Rgba want = lit_reference(c.light, m, rgba(0xFF202020u), {1, 1, 0.5f}, {0, 0, -1}, true);
    // Only the colour channels are compared here, not alpha.
    expect_near(centre_pixel(), want, c.name, false);
  }
}

TEST_F(GlFixedFunctionTest, LinearVertexFogByDepthAndByRange) {
  device_->set_render_state(RS::FogEnable, 1);
  device_->set_render_state(RS::FogColor, 0xFF0000FFu);
  device_->set_render_state(RS::FogVertexMode, gfx::FOG_LINEAR);
  // Table fog is switched off so that the fog worked out at the vertices is the one that shows.
  device_->set_render_state(RS::FogTableMode, gfx::FOG_NONE);
  device_->set_render_state(RS::FogStart, gfx::float_bits(0.25f));
  device_->set_render_state(RS::FogEnd, gfx::float_bits(2.25f));
  // The corners lie at depth 0.5 and distance 1.5.
  for (bool range : {false, true}) {
    device_->clear(gfx::CLEAR_TARGET, 0, 1.0f, 0);
    device_->set_render_state(RS::RangeFogEnable, range);
    draw_lit_quad(0xFFFFFF00u);
    // The share of the quad's own colour left after fog: (2.25 - 0.5) / 2 = 0.875 by depth and
    // (2.25 - 1.5) / 2 = 0.375 by range. The two differ enough that mixing up the modes fails the
    // test.
    const float d = range ? 1.5f : 0.5f, f = (2.25f - d) / (2.25f - 0.25f);
    expect_near(centre_pixel(), f * rgba(0xFFFFFF00u) + (1 - f) * rgba(0xFF0000FFu),
                range ? "range" : "depth", false);
  }
}

TEST_F(GlFixedFunctionTest, StatesSeenBeforeBuildNoProgram) {
  // The cast reaches the counter, which is not used through the general device type; it relies on
  // the device having come from GlAdapter.
  auto& programs = static_cast<gfx::GlDevice&>(*device_).programs();
  // The first round may build programs; the second repeats the same states and must add none to
  // the count taken at its start.
  for (int frame = 0; frame < 2; ++frame) {
    const std::size_t before = programs.programs_built();
    for (std::uint32_t op : {gfx::TOP_MODULATE, gfx::TOP_ADD, gfx::TOP_LERP}) {
      set_stage(0, {op, T, D, op, T, D});
      // A new texture object is bound for each draw, so a program chosen by texture identity, not
      // by state, would be built again and counted.
      device_->set_texture(0, solid(0xFF808080u));
      draw_screen_quad(0xFFFFFFFFu, 0);
    }
    if (frame == 1) {
      EXPECT_EQ(programs.programs_built(), before);
    }
  }
}

}  // namespace
