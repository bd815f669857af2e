// The vertex-shader builder on the OpenGL device, off-screen: every fragment
// list the builder makes compiles, and a body posed by two bones gives the
// same picture skinned by the vertex shader and by the processor.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "engine/model/plane.h"
#include "engine/render/fog.h"
#include "engine/render/renderer.h"
#include "engine/render/software_skin.h"
#include "platform/gfx/gl/gl_adapter.h"
#include "tests/engine/render/shader_library.h"
#include "tests/support/gl_driver_pin.h"
#include "tests/support/gl_test_window.h"
#include "tests/support/temp_root.h"

namespace gfx = platform::gfx;
using RS = gfx::RenderState;
using TSS = gfx::TextureStageState;

namespace {

constexpr std::uint32_t W = 64, H = 64;

// Position and normal are stored twice, once in the space of each bone, so the shader can
// transform both copies and blend the results by weight.
struct SkinnedVertex {  // vertex type 8
  float p0[3], p1[3], n0[3], n1[3];
  std::int16_t index[4];
  float weight[4];
  std::uint32_t colour;
  float u, v;
};
// 48 bytes of positions and normals, 8 of indices, 16 of weights, 4 of colour and 8 of texture
// coordinates. draw() passes this size as the stride, so padding would shift each later vertex.
static_assert(sizeof(SkinnedVertex) == 84);

struct MeshVertex {  // vertex type 1
  float p[3], n[3];
  std::uint32_t colour;
  float u, v;
};
// 24 bytes of position and normal, 4 of colour and 8 of texture coordinates. The same size steps
// through plane.vertices when the processor path fills it and reads it back.
static_assert(sizeof(MeshVertex) == 36);

// An arm along x, in 8 segments; the left half follows bone 0, the right half
// bone 1, the middle column both.
struct ArmVertex {
  float x, y, u, v, w1;  // w1: weight of bone 1
};
// Gives 18 vertices in 9 columns from x = -0.8 to 0.8. Column i holds vertex 2i at the bottom and
// 2i + 1 at the top, the order arm_triangles() counts on.
std::vector<ArmVertex> arm() {
  std::vector<ArmVertex> out;
  for (int i = 0; i <= 8; ++i)
    for (int j = 0; j < 2; ++j) {
      const float x = -0.8f + 0.2f * static_cast<float>(i);
      out.push_back({x, j ? 0.2f : -0.2f, static_cast<float>(i) / 8, static_cast<float>(j),
                     i < 4    ? 0.0f
                     : i == 4 ? 0.5f
                              : 1.0f});
    }
  return out;
}
// Two triangles for each of the 8 segments, 48 indices in all. Segment 0 gives 0, 1, 2 and 1, 3,
// 2; segment 7 ends at vertex 17, the last one arm() makes.
std::vector<std::uint16_t> arm_triangles() {
  std::vector<std::uint16_t> out;
  for (std::uint16_t i = 0; i < 8; ++i) {
    const auto a = static_cast<std::uint16_t>(i * 2);
    out.insert(out.end(), {a, static_cast<std::uint16_t>(a + 1), static_cast<std::uint16_t>(a + 2),
                           static_cast<std::uint16_t>(a + 1), static_cast<std::uint16_t>(a + 3),
                           static_cast<std::uint16_t>(a + 2)});
  }
  return out;
}

class ShaderGlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The archives must be in the game root before a variant is first asked for, because the
    // builder reads its fragments from there.
    write_shader_archives(root.path());
    window = open_gl_test_window("shader", W, H);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    gfx::PresentParams params = gl_test_present_params(window, W, H, gfx::Format::A8R8G8B8);
    // The device is created straight into the owner, so the Shader built on that owner below works
    // on the same device as the test's own calls.
    ASSERT_EQ(adapter.create_device(0, gfx::VertexProcessing::Hardware, &params, &owner.device),
              gfx::Result::Ok)
        << adapter.last_error();
    pin_gl_driver_libraries();
    device = owner.device.get();
    // Without lighting, the vertex colours reach the picture as they are. Without culling or a
    // depth test, winding and depth cannot hide a triangle, so the pictures depend on positions
    // and colours.
    device->set_render_state(RS::Lighting, 0);
    device->set_render_state(RS::CullMode, gfx::CULL_NONE);
    device->set_render_state(RS::ZEnable, 0);
    // Ample for what the tests draw: 18 skinned vertices take 1512 bytes, and 48 indices take 96.
    ASSERT_EQ(device->create_vertex_buffer(64 * 1024, 0, 0, gfx::Pool::Managed, &vertices), gfx::Result::Ok);
    ASSERT_EQ(device->create_index_buffer(4096, 0, gfx::Format::Index16, gfx::Pool::Managed, &indices),
              gfx::Result::Ok);
    shader = std::make_unique<Shader>(&owner);
  }
  // Runs even after a failed assertion in SetUp(), hence the check on the window. What was made
  // from the device goes first, then the device, and last the window it draws into.
  void TearDown() override {
    shader.reset();
    checker.reset();
    vertices.reset();
    indices.reset();
    owner.device.reset();
    if (window) SDL_DestroyWindow(window);
  }

  // A 4 x 4 checker of two colours, so that texture coordinates show.
  void use_checker() {
    ASSERT_EQ(device->create_texture(4, 4, 1, 0, gfx::Format::A8R8G8B8, gfx::Pool::Managed, &checker),
              gfx::Result::Ok);
    gfx::LockedRect r;
    ASSERT_EQ(checker->lock(0, &r, nullptr, 0), gfx::Result::Ok);
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x) {
        // Neighbouring texels differ in both directions, since x + y changes parity with each
        // step.
        const std::uint32_t c = (x + y) % 2 ? 0xFFE03020u : 0xFF2050D0u;
        // Rows are found through the pitch, which may be larger than the 16 bytes that four texels
        // need.
        std::memcpy(static_cast<std::uint8_t*>(r.bits) + y * r.pitch + x * 4, &c, 4);
      }
    checker->unlock(0);
    device->set_texture(0, checker);
    // Point sampling keeps the edges between texels hard, so a wrong coordinate shows as the other
    // colour and not as a slight blur.
    device->set_sampler_state(0, gfx::SamplerState::MagFilter, gfx::FILTER_POINT);
    device->set_sampler_state(0, gfx::SamplerState::MinFilter, gfx::FILTER_POINT);
    // The texture is multiplied by the vertex colour. Both paths draw with white, so the checker's
    // own colours appear.
    device->set_texture_stage_state(0, TSS::ColorOp, gfx::TOP_MODULATE);
    device->set_texture_stage_state(0, TSS::ColorArg1, gfx::TA_TEXTURE);
    device->set_texture_stage_state(0, TSS::ColorArg2, gfx::TA_DIFFUSE);
    device->set_texture_stage_state(0, TSS::AlphaOp, gfx::TOP_SELECT_ARG1);
    device->set_texture_stage_state(0, TSS::AlphaArg1, gfx::TA_DIFFUSE);
  }

  // Draws vertices laid out in arm() order, as the indices come from arm_triangles(). The vertex
  // type supplies the stride; shader, declaration or vertex format must be set by the caller
  // beforehand.
  template <typename V>
  void draw(const std::vector<V>& v) {
    std::memcpy(vertices->lock(0, static_cast<std::uint32_t>(v.size() * sizeof(V)), gfx::LOCK_DISCARD),
                v.data(), v.size() * sizeof(V));
    vertices->unlock();
    const auto tri = arm_triangles();
    std::memcpy(indices->lock(0, static_cast<std::uint32_t>(tri.size() * 2), gfx::LOCK_DISCARD), tri.data(),
                tri.size() * 2);
    indices->unlock();
    device->set_stream_source(vertices, 0, sizeof(V));
    device->set_indices(indices);
    // 48 indices make 16 triangles.
    ASSERT_EQ(device->draw_indexed_primitive(gfx::PrimitiveType::TriangleList, 0, 0,
                                             static_cast<std::uint32_t>(v.size()), 0,
                                             static_cast<std::uint32_t>(tri.size() / 3)),
              gfx::Result::Ok);
  }

  // Copies the back buffer row by row into a tightly packed vector of 4096 pixels. Call it before
  // the next clear, which wipes what was drawn.
  std::vector<std::uint32_t> picture() {
    std::shared_ptr<gfx::DeviceSurface> bb;
    EXPECT_EQ(device->back_buffer(0, &bb), gfx::Result::Ok);
    gfx::LockedRect r;
    EXPECT_EQ(bb->lock(&r, nullptr, gfx::LOCK_READ_ONLY), gfx::Result::Ok);
    std::vector<std::uint32_t> out(W * H);
    for (std::uint32_t y = 0; y < H; ++y)
      std::memcpy(&out[y * W], static_cast<std::uint8_t*>(r.bits) + y * r.pitch, W * 4);
    bb->unlock();
    return out;
  }

  TempRoot root;
  SDL_Window* window = nullptr;
  // Declared before the owner, so the adapter is destroyed after the Renderer that holds its
  // device.
  gfx::GlAdapter adapter;
  Renderer owner;
  // Borrowed from owner.device, and valid until TearDown() resets that.
  gfx::Device* device = nullptr;
  std::unique_ptr<Shader> shader;
  std::shared_ptr<gfx::VertexBuffer> vertices;
  std::shared_ptr<gfx::IndexBuffer> indices;
  std::shared_ptr<gfx::DeviceTexture> checker;
};

struct FogVertex {  // vertex type 5
  float x, y, z;
  std::uint32_t colour;
  float u, v;
};
// 12 bytes of position, 4 of colour and 8 of texture coordinates; also the stride draw_floor()
// passes.
static_assert(sizeof(FogVertex) == 24);

// Pixels whose channels differ by more than `tolerance`.
int differing_pixels(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b,
                     int tolerance) {
  // The shifts 0, 8 and 16 leave alpha out, and the break counts a pixel once however many of its
  // channels differ.
  int n = 0;
  for (std::size_t i = 0; i < a.size(); ++i)
    for (int s = 0; s < 24; s += 8)
      if (std::abs(static_cast<int>((a[i] >> s) & 255) - static_cast<int>((b[i] >> s) & 255)) > tolerance) {
        ++n;
        break;
      }
  return n;
}

TEST_F(ShaderGlTest, EveryFragmentListCompiles) {
  device->set_render_state(RS::Lighting, 1);
  for (std::uint32_t slot = 0; slot < 3; ++slot) {
    gfx::Light l;
    // Slots 0 to 2 take the light types 1 to 3, one of each, so that the lit lists include the
    // steps for different kinds of light.
    l.type = static_cast<gfx::LightType>(slot + 1);
    l.range = 100;
    device->set_light(slot, l);
    device->enable_light(slot, true);
  }
  // The lights went straight to the device, so the owner's count of slots in use has to be set by
  // hand to the highest slot plus one.
  owner.device_lights_in_use = 3;
  for (int type = 0; type < VERTEX_TYPE_COUNT; ++type)
    for (std::uint32_t flags : {0x00u, 0x01u, 0x02u, 0x04u, 0x08u, 0x40u, 0x06u, 0x0Au})
      for (int lighting = 0; lighting < 2; ++lighting) {
        device->set_render_state(RS::Lighting, static_cast<std::uint32_t>(lighting));
        // The skinned type needs a shader whatever its flags. For the others null is the right
        // answer unless a flag asks for one: 0x02 alone does not, 0x06 does because of its 0x04.
        const bool needs = (flags & Shader::NEEDS_SHADER) || type == Shader::SKINNED_TYPE;
        EXPECT_EQ(shader->get_variant(type, flags) != nullptr, needs)
            << "type " << type << " flags " << flags << " lighting " << lighting;
      }
  // get_variant() also returns null when a link fails, so the list of failures is checked as well.
  EXPECT_TRUE(shader->link_failures().empty());
}

TEST_F(ShaderGlTest, SkinnedOnTheDeviceAndOnTheProcessorLookTheSame) {
  use_checker();
  // Bone 1 turned 30 degrees about z at the arm's middle and raised a little.
  Plane plane{1, true};
  // 18 vertices to match arm(), and the two bones that are posed below.
  plane.create(18, 0, 0, 2);
  const float a = 0.5236f;
  Matrix turn = IDENTITY_MATRIX;
  // Vectors are rows here, with the translation in row 3. The arm's end at (0.8, 0) goes to x =
  // 0.8 * 0.866 = 0.69 and y = 0.8 * 0.5 + 0.1 = 0.5, still inside the picture.
  turn(0, 0) = turn(1, 1) = std::cos(a);
  turn(0, 1) = std::sin(a);
  turn(1, 0) = -std::sin(a);
  turn(3, 1) = 0.1f;
  plane.get_bone(1)->local = turn;
  // The local matrix was written directly, so the bones are invalidated to have their world
  // matrices worked out again from it.
  plane.get_bone(0)->invalidate();
  plane.get_bone(1)->invalidate();

  SoftwareSkin skin;
  skin.add_vertices(18);
  std::vector<SkinnedVertex> gpu;
  const auto points = arm();
  for (std::size_t i = 0; i < points.size(); ++i) {
    const ArmVertex& p = points[i];
    const auto k = static_cast<std::int32_t>(i);
    // The body was modelled with both bones at the identity: the offsets in
    // each bone's space are the rest position.
    skin.add_bone(k, 0, {p.x, p.y, 0.5f}, {0, 0, -1}, 1 - p.w1, 2);
    skin.add_bone(k, 1, {p.x, p.y, 0.5f}, {0, 0, -1}, p.w1, 2);
    skin.normalize(k);
    // Zeroed because two of the four index and weight places stay unused and must add nothing.
    SkinnedVertex v{};
    const float rest[3] = {p.x, p.y, 0.5f}, normal[3] = {0, 0, -1};
    std::memcpy(v.p0, rest, sizeof rest);
    std::memcpy(v.p1, rest, sizeof rest);
    std::memcpy(v.n0, normal, sizeof normal);
    std::memcpy(v.n1, normal, sizeof normal);
    v.index[0] = 0;
    // An index counts constant registers, not bones. Each bone takes three registers, so bone 1
    // starts at 3.
    v.index[1] = 3;
    v.weight[0] = 1 - p.w1;
    v.weight[1] = p.w1;
    v.colour = 0xFFFFFFFFu;
    v.u = p.u;
    v.v = p.v;
    gpu.push_back(v);
  }

  // The processor path: deformed type-1 vertices through the fixed pipeline.
  for (std::size_t i = 0; i < points.size(); ++i) {
    // Position and normal start at zero for deform() to fill in. A vertex it missed would stay at
    // the origin and spoil the picture, while colour and texture coordinates pass through
    // unchanged.
    MeshVertex m{{0, 0, 0}, {0, 0, 0}, 0xFFFFFFFFu, points[i].u, points[i].v};
    std::memcpy(plane.vertices.data() + i * sizeof m, &m, sizeof m);
  }
  skin.deform(plane);
  std::vector<MeshVertex> cpu(points.size());
  std::memcpy(cpu.data(), plane.vertices.data(), cpu.size() * sizeof(MeshVertex));
  device->clear(gfx::CLEAR_TARGET, 0xFF000000u, 1, 0);
  device->set_vertex_shader(nullptr);
  device->set_fvf(VERTEX_FORMATS[1].fvf);
  draw(cpu);
  // Read now, as the device path clears and draws over the same back buffer.
  const auto processor = picture();

  // The device path: the builder's skinned variant with the bones as constants.
  ShaderVariant* v = shader->get_variant(8, 0);
  ASSERT_NE(v, nullptr);
  device->clear(gfx::CLEAR_TARGET, 0xFF000000u, 1, 0);
  device->set_vertex_shader(v->shader);
  device->set_vertex_declaration(v->declaration);
  // Sends the variant's general constants. The bones are not among what the test leaves to it;
  // they are set by hand below, before the draw.
  shader->apply_constants(*v);
  std::vector<float> bones;
  for (int b = 0; b < 2; ++b) {
    const Matrix& w = plane.get_bone(b)->world;
    // Each register takes one column of the world matrix, with the translation as its fourth
    // component, so that a dot product with (x, y, z, 1) gives one output coordinate. Two bones
    // make 6 registers, or 24 floats.
    for (int row = 0; row < 3; ++row)
      for (int c = 0; c < 4; ++c) bones.push_back(w(c, row));
  }
  // A negative result would mean that the constant was not sent, and the draw would then use
  // whatever the registers held.
  ASSERT_GE(shader->set_constant(v, Shader::HARDWARE_BONE_MATRIX, bones.data(), 6, 0), 0);
  draw(gpu);
  const auto hardware = picture();

  int covered = 0;
  // The clear colour is black and both checker colours are not, so a pixel with any colour was
  // drawn. The unbent arm would cover about 51 by 13 pixels, well over the 200 asked for.
  for (std::uint32_t p : processor) covered += (p & 0xFFFFFF) != 0;
  EXPECT_GT(covered, 200);
  // A few pixels may differ because the two paths round positions differently, which can move an
  // edge across a pixel centre.
  EXPECT_LE(differing_pixels(processor, hardware, 3), 6) << "of " << covered << " covered pixels";

  // Unposed, the picture differs: the bones do move the body.
  device->clear(gfx::CLEAR_TARGET, 0xFF000000u, 1, 0);
  for (float& f : bones) f = 0;
  for (int b = 0; b < 2; ++b)
    for (int row = 0; row < 3; ++row) bones[static_cast<std::size_t>(b * 12 + row * 5)] = 1;
  shader->set_constant(v, Shader::HARDWARE_BONE_MATRIX, bones.data(), 6, 0);
  draw(gpu);
  EXPECT_GT(differing_pixels(processor, picture(), 3), 20);
}

TEST_F(ShaderGlTest, LinearFogInATextureCoordinateMatchesDeviceFog) {
  // A floor receding from 2 to 12 in front of a perspective camera; fog from 3 to 12.
  gfx::Matrix projection;
  // far / (far - near) for a near plane at 1 and a far plane at 100. The matrix copies z into w,
  // so x and y are divided by depth.
  const float q = 100.0f / 99.0f;
  projection.m = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, q, 1, 0, 0, -q, 0};
  device->set_transform(gfx::TransformKind::Projection, projection);
  const std::uint32_t grey = 0xFF808080u, fog_colour = 0xFF20C040u;
  // Both ends reach the same width on screen: 1.8 / 2 and 10.8 / 12 are both 0.9. The floor fills
  // most of the picture, with its far end at the top.
  const std::vector<FogVertex> floor = {{-1.8f, -1.8f, 2, grey, 0, 0},   {1.8f, -1.8f, 2, grey, 0, 0},
                                        {-10.8f, 10.8f, 12, grey, 0, 0}, {1.8f, -1.8f, 2, grey, 0, 0},
                                        {10.8f, 10.8f, 12, grey, 0, 0},  {-10.8f, 10.8f, 12, grey, 0, 0}};
  // Both passes draw through this, so that the fog method is what differs between them.
  auto draw_floor = [&] {
    std::memcpy(vertices->lock(0, sizeof(FogVertex) * 6, gfx::LOCK_DISCARD), floor.data(),
                sizeof(FogVertex) * 6);
    vertices->unlock();
    device->set_stream_source(vertices, 0, sizeof(FogVertex));
    ASSERT_EQ(device->draw_primitive(gfx::PrimitiveType::TriangleList, 0, 2), gfx::Result::Ok);
  };
  device->set_texture_stage_state(0, TSS::ColorOp, gfx::TOP_SELECT_ARG1);
  device->set_texture_stage_state(0, TSS::ColorArg1, gfx::TA_DIFFUSE);
  device->set_texture_stage_state(0, TSS::AlphaOp, gfx::TOP_SELECT_ARG1);
  device->set_texture_stage_state(0, TSS::AlphaArg1, gfx::TA_DIFFUSE);
  device->set_texture_stage_state(1, TSS::ColorOp, gfx::TOP_DISABLE);
  // Render states are 32-bit integers, so the floats are passed as their bit patterns.
  device->set_render_state(RS::FogStart, gfx::float_bits(3));
  device->set_render_state(RS::FogEnd, gfx::float_bits(12));

  // The fixed pipeline's range fog.
  device->set_render_state(RS::FogEnable, 1);
  device->set_render_state(RS::FogColor, fog_colour);
  device->set_render_state(RS::FogVertexMode, gfx::FOG_LINEAR);
  device->set_render_state(RS::FogTableMode, gfx::FOG_NONE);
  // Range fog goes by the distance from the eye and not by z. A near corner is about 3.2 away,
  // almost clear; a far corner is about 19 away, beyond the end at 12.
  device->set_render_state(RS::RangeFogEnable, 1);
  device->clear(gfx::CLEAR_TARGET, 0xFF000000u, 1, 0);
  device->set_vertex_shader(nullptr);
  device->set_fvf(VERTEX_FORMATS[5].fvf);
  draw_floor();
  const auto fixed = picture();

  // The builder's linear texture fog over the fog controller's ramp, chosen
  // by the render-state cache: texture mode 1 (one white layer) puts the fog
  // in stage 1, and the variant must write the coordinate that stage reads.
  device->set_render_state(RS::FogEnable, 0);
  Fog fog;
  fog.use_renderer(&owner);
  fog.set_linear_fog(fog_colour, 3, 12);
  ASSERT_TRUE(fog.ensure_linear_texture(128, 1));
  ASSERT_TRUE(fog.build_linear_texture());
  std::shared_ptr<gfx::DeviceTexture> white;
  ASSERT_EQ(device->create_texture(1, 1, 1, 0, gfx::Format::A8R8G8B8, gfx::Pool::Managed, &white),
            gfx::Result::Ok);
  gfx::LockedRect texel;
  ASSERT_EQ(white->lock(0, &texel, nullptr, 0), gfx::Result::Ok);
  // White leaves the vertex colour unchanged when multiplied in, so this layer takes up stage 0
  // without altering the floor.
  std::memset(texel.bits, 0xFF, 4);
  white->unlock(0);
  device->set_texture(0, white);
  device->set_texture(1, fog.linear_texture);
  // The device was put into the owner by hand, so its caps are copied over too, ahead of the
  // cached state that follows.
  owner.caps = device->caps();
  owner.set_shader_variant_source(shader.get());
  owner.prime_state_cache();
  owner.set_vertex_type(5);
  owner.set_blend_mode(0);
  owner.set_texture_mode(1);
  owner.set_feature_flags(0x0C);  // fog in a texture coordinate (linear)
  const ShaderVariant* v = owner.apply_state(false);
  // The shader is destroyed before the owner, so the owner must not keep a pointer to it.
  owner.set_shader_variant_source(nullptr);
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(owner.fog_stage(), 1);
  EXPECT_EQ(shader->fragment_names(*shader->current).back(), "write_fog_to_texture_coordinate_1");
  // From here on the cache and not the fixture decides the render states, depth included, so the
  // depth buffer is cleared as well.
  device->clear(gfx::CLEAR_TARGET | gfx::CLEAR_ZBUFFER, 0xFF000000u, 1, 0);
  draw_floor();
  const auto textured = picture();
  // The fog's texture belongs to the device, so it is let go while the device still exists.
  fog.release();

  int fogged = 0;
  // Towards the fog colour, blue falls from 0x80 to 0x40 and green rises from 0x80 to 0xC0. The
  // limits 0x70 and 0x90 are a quarter of the way; the black background fails the test on green.
  for (std::uint32_t p : fixed) fogged += (p & 0xFF) < 0x70 && ((p >> 8) & 0xFF) > 0x90;
  EXPECT_GT(fogged, 100);  // the far part of the floor is deep in fog
  EXPECT_LE(differing_pixels(fixed, textured, 4), 8);
}

}  // namespace
