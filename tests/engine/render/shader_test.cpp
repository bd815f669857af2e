// The vertex-shader builder and its constants on the recording fake device,
// with the data kit's fragment libraries.
#include "engine/render/shader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "engine/render/renderer.h"
#include "platform/gfx/fake/fake_device.h"
#include "tests/engine/render/shader_library.h"
#include "tests/support/temp_root.h"

namespace gfx = platform::gfx;
using RS = gfx::RenderState;

namespace {

class ShaderTest : public ::testing::Test {
 protected:
  ShaderTest() {
    write_shader_archives(root.path());
    // The device shares this behaviour object, so a test can change the caps later and have the
    // change count. Version 2 makes the builder read VS2_0.RES.
    behaviour->caps.vertex_shader_major = 2;
    behaviour->caps.max_vertex_shader_const = 256;
    auto d = std::make_unique<gfx::FakeDevice>(0, gfx::VertexProcessing::Hardware, gfx::PresentParams{},
                                               behaviour, log);
    // The plain pointer is taken before ownership moves to the owner. It gives tests the fake's
    // own calls, such as the log.
    device = d.get();
    owner.device = std::move(d);
  }
  ~ShaderTest() override {
    // The shader lets go of what it made on the device before the device itself is destroyed.
    shader.release();
    owner.device.reset();
  }

  void light(std::uint32_t slot, gfx::LightType type, gfx::Vector3 position = {}, bool on = true) {
    gfx::Light l;
    l.type = type;
    l.position = position;
    l.diffuse = {1, 1, 1, 1};
    l.range = 1000;
    l.attenuation0 = 1;
    device->set_light(slot, l);
    device->enable_light(slot, on);
    // Kept at the highest slot used plus one, so light(4, ...) makes it 5. Switching a light off
    // does not lower it, and a disabled slot still counts as in use.
    owner.device_lights_in_use = std::max(owner.device_lights_in_use, static_cast<std::int32_t>(slot + 1));
  }
  // Reads back what the device holds for constant `n` of the variant. The register comes from the
  // variant's own map, since each linked shader may place it elsewhere; `offset` steps to later
  // elements of an array.
  std::array<float, 4> constant(const ShaderVariant& v, std::int32_t n, std::uint32_t offset = 0) {
    shader.set_constant(&v, n, std::array<float, 4>{}.data(), 0, 0);  // builds the map
    // A negative index means the linked shader has no such constant.
    const std::int32_t r = v.constant_map[n].register_index;
    EXPECT_GE(r, 0) << Shader::NAMES[n];
    return device->vertex_shader_constant(static_cast<std::uint32_t>(r) + offset);
  }
  // Lists the fragments for a variant that is described but not linked, so no shader is made. The
  // light counts stay at their defaults.
  std::vector<std::string> names_for(int type, std::uint32_t flags, std::int32_t fog_stage) {
    ShaderVariant v;
    v.vertex_format = vertex_format_info(type);
    v.flags = flags;
    v.fog_stage = fog_stage;
    return shader.fragment_names(v);
  }

  TempRoot root;
  std::shared_ptr<gfx::FakeBehaviour> behaviour = std::make_shared<gfx::FakeBehaviour>();
  std::shared_ptr<std::vector<std::string>> log = std::make_shared<std::vector<std::string>>();
  gfx::FakeDevice* device = nullptr;
  Renderer owner;
  Shader shader{&owner};
};

void expect_vec(std::array<float, 4> got, std::array<float, 4> want) {
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(got[i], want[i], 1e-5f) << "component " << i;
}

TEST_F(ShaderTest, ShaderOnlyWhereTheFixedPipelineFallsShort) {
  // Flags 0x02 and 0x12 stay with the fixed pipeline. 0x04 does not, so 0x06 needs a shader as
  // well, and type 8 needs one with no flags at all.
  struct Case {
    int type;
    std::uint32_t flags;
    bool shader;
  } cases[] = {{5, 0x02, false}, {1, 0x00, false}, {1, 0x12, false}, {8, 0x00, true}, {1, 0x04, true},
               {1, 0x08, true},  {6, 0x01, true},  {1, 0x40, true},  {5, 0x06, true}};
  for (const Case& c : cases) {
    ShaderVariant* v = shader.get_variant(c.type, c.flags);
    EXPECT_EQ(v != nullptr, c.shader) << "type " << c.type << " flags " << c.flags;
    // The current variant follows each request, and becomes null when no shader is needed, so a
    // stale one cannot be drawn with.
    EXPECT_EQ(shader.current, v);
  }
  EXPECT_TRUE(shader.link_failures().empty());
}

TEST_F(ShaderTest, SkinnedVariantServesOnePointAndOneDirectionalLight) {
  device->set_render_state(RS::Lighting, 1);
  light(0, gfx::LightType::Point);
  light(1, gfx::LightType::Point);
  light(2, gfx::LightType::Directional);
  light(3, gfx::LightType::Directional);
  light(4, gfx::LightType::Spot);
  ShaderVariant* v = shader.get_variant(8, 0);
  ASSERT_NE(v, nullptr);
  // Two point lights, two directional ones and a spot are on, yet the skinned variant has room for
  // one, one and none.
  EXPECT_EQ(v->point_lights, 1);
  EXPECT_EQ(v->directional_lights, 1);
  EXPECT_EQ(v->spot_lights, 0);
  const auto names = names_for(8, 0, -1);
  EXPECT_EQ(names.front(), "calculate_skin_vertex");
  // The light steps are in the list although names_for() sets no light counts: for skinned
  // vertices they do not depend on the lights that are on.
  EXPECT_EQ(std::count(names.begin(), names.end(), "add_point_light_no_specular"), 1);
  EXPECT_EQ(std::count(names.begin(), names.end(), "add_spot_light_no_specular"), 0);
}

TEST_F(ShaderTest, VariantBuiltForMoreLightsServesFewer) {
  device->set_render_state(RS::Lighting, 1);
  for (std::uint32_t i = 0; i < 3; ++i) light(i, gfx::LightType::Point);
  light(3, gfx::LightType::Directional);
  ShaderVariant* v = shader.get_variant(1, 0x04);
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(std::make_tuple(v->point_lights, v->directional_lights, v->spot_lights),
            std::make_tuple(3, 1, 0));
  // One point and one directional light remain. The variant built for 3 and 1 still covers them,
  // so it is reused and no second one is made.
  device->enable_light(1, false);
  device->enable_light(2, false);
  EXPECT_EQ(shader.get_variant(1, 0x04), v);
  EXPECT_EQ(shader.variants.size(), 1u);
  // A spot light is a kind the first variant has no place for, so a second variant must be built.
  light(4, gfx::LightType::Spot);
  ShaderVariant* more = shader.get_variant(1, 0x04);
  EXPECT_NE(more, v);
  EXPECT_EQ(shader.variants.size(), 2u);
}

TEST_F(ShaderTest, FragmentListsFollowFormatFlagsAndFogStage) {
  EXPECT_EQ(names_for(1, 0x04, 1).back(), "write_fog_to_texture_coordinate_1");
  EXPECT_EQ(names_for(1, 0x04, 2).back(), "write_fog_to_texture_coordinate_2");
  // Stage 3 still ends with coordinate 2, the same step as stage 2, so the written coordinate does
  // not simply follow the stage number.
  EXPECT_EQ(names_for(1, 0x08, 3).back(), "write_fog_to_texture_coordinate_2");
  // With -1 there is no fog stage, and 0x02 has the shader write the fog factor for the device.
  EXPECT_EQ(names_for(1, 0x02, -1).back(), "write_d3d_fog_factor");
  // Vertex type 2 has four texture coordinate sets. Each must be copied once, with none lost to
  // the fog coordinate.
  const auto four_sets = names_for(2, 0x04, 1);
  for (const char* n : {"write_default_texture_coordinate_0", "write_default_texture_coordinate_1",
                        "write_default_texture_coordinate_2", "write_default_texture_coordinate_3"})
    EXPECT_EQ(std::count(four_sets.begin(), four_sets.end(), n), 1) << n;
  const auto scatter = names_for(1, 0x40, -1);
  EXPECT_EQ(scatter.back(), "scattering");
  const auto unlit = names_for(5, 0x04, 1);
  EXPECT_EQ(unlit[0], "transform_and_write_position");
  EXPECT_NE(std::find(unlit.begin(), unlit.end(), "write_vertex_diffuse_color"), unlit.end());
}

TEST_F(ShaderTest, ApplyStateBuildsForTheFogStageItChose) {
  // The texture limits are set by hand because the fake device went into the owner directly. They
  // leave room for a fog stage after the texture layers.
  owner.caps.max_simultaneous_textures = 4;
  owner.caps.max_texture_blend_stages = 8;
  owner.set_shader_variant_source(&shader);
  owner.prime_state_cache();
  owner.set_vertex_type(5);
  owner.set_feature_flags(0x0C);  // fog in a texture coordinate (linear)
  const struct {
    std::int32_t texture_mode, stage;
    const char* last;
  } cases[] = {{1, 1, "write_fog_to_texture_coordinate_1"},
               {2, 2, "write_fog_to_texture_coordinate_2"},
               {11, 1, "write_fog_to_texture_coordinate_1"}};
  for (const auto& c : cases) {
    owner.set_texture_mode(c.texture_mode);
    // apply_state() picks the fog stage and asks the shader for a variant to match. If the two
    // disagreed, the shader would write a coordinate that the fog stage does not read.
    const ShaderVariant* v = owner.apply_state(false);
    ASSERT_NE(v, nullptr) << c.texture_mode;
    ASSERT_EQ(shader.current, v);
    EXPECT_EQ(owner.fog_stage(), c.stage) << c.texture_mode;
    EXPECT_EQ(v->fog_stage, c.stage) << c.texture_mode;
    EXPECT_EQ(shader.fragment_names(*shader.current).back(), c.last) << c.texture_mode;
  }
  // The fixture destroys the shader before the owner, so the link between them is cut here.
  owner.set_shader_variant_source(nullptr);
}

TEST_F(ShaderTest, FogConstantFromTheDeviceFogRange) {
  device->set_render_state(RS::FogStart, gfx::float_bits(100));
  device->set_render_state(RS::FogEnd, gfx::float_bits(600));
  for (std::uint32_t flags : {0x02u | 0x04u, 0x04u}) {
    ShaderVariant* v = shader.get_variant(5, flags);
    ASSERT_NE(v, nullptr);
    shader.apply_constants(*v);
    // Start, end, 1 / (end - start) and -start / (end - start): 1 / 500 = 0.002 and -100 / 500 =
    // -0.2. A distance of 350 then gives 350 * 0.002 - 0.2 = 0.5, halfway into the fog.
    expect_vec(constant(*v, Shader::FOG_CONSTANT), {100, 600, 0.002f, -0.2f});
    EXPECT_EQ(shader.last_applied, v);
  }
}

TEST_F(ShaderTest, DefaultScatteringConstants) {
  ShaderVariant* v = shader.get_variant(1, 0x40);
  ASSERT_NE(v, nullptr);
  // Nothing in the test sets a scattering value, so these are what a new Shader sends by itself.
  shader.apply_constants(*v);
  expect_vec(constant(*v, Shader::F_HG), {0.36f, 1.8f, 1.6f, 0});
  expect_vec(constant(*v, Shader::TERM_MULTPLIERS), {0, 0.3f, 0, 0});
  // A direction of unit length within rounding, almost along z: 0.0628 squared plus 0.998 squared
  // is about 1.
  expect_vec(constant(*v, Shader::SUN_DIRECTION), {0, -0.0628f, 0.998f, 0});
}

TEST_F(ShaderTest, LightSlotsBeyondTheEnabledLightsAreCleared) {
  device->set_render_state(RS::Lighting, 1);
  for (std::uint32_t i = 0; i < 3; ++i) light(i, gfx::LightType::Point, {float(i), 0, 0});
  ShaderVariant* v = shader.get_variant(1, 0x04);
  ASSERT_NE(v, nullptr);
  // The variant keeps its three point light slots while one light stays on, so two slots have
  // nothing to fill them and could still hold old lights.
  device->enable_light(1, false);
  device->enable_light(2, false);
  light(0, gfx::LightType::Point, {7, 8, 9});
  shader.apply_constants(*v);
  expect_vec(constant(*v, Shader::POINT_LIGHT_POSITION, 0), {7, 8, 9, 1});
  for (std::uint32_t slot : {1u, 2u}) {
    // A constant term of 1 keeps the attenuation's divisor away from zero, and the black diffuse
    // colour makes the slot add nothing.
    expect_vec(constant(*v, Shader::POINT_LIGHT_ATTENUATION, slot), {1, 0, 0, 0});
    expect_vec(constant(*v, Shader::POINT_LIGHT_DIFFUSE, slot), {0, 0, 0, 0});
  }
  // The 3 is the number of slots the variant was built for, not the one light that is on. The
  // shader goes through all three, which is why the spare slots must be cleared.
  expect_vec(constant(*v, Shader::ACCOUNT_POINT_LIGHT), {3, 0, 1, 0});
}

TEST_F(ShaderTest, SkinnedPathTakesThePointLightNearestTheOrigin) {
  device->set_render_state(RS::Lighting, 1);
  light(0, gfx::LightType::Point, {50, 0, 0});
  light(1, gfx::LightType::Point, {0, 20, 0});
  ShaderVariant* v = shader.get_variant(8, 0);
  ASSERT_NE(v, nullptr);
  shader.apply_constants(*v);
  // The light in slot 1 is 20 away from the origin and the one in slot 0 is 50 away, so distance
  // and not slot order decides.
  expect_vec(constant(*v, Shader::POINT_LIGHT_POSITION), {0, 20, 0, 1});
  // Matrices are sent again only after a change or for another variant.
  shader.projection_changed = 1;
  // The log is emptied before each apply, so that each count covers one call: first with the
  // projection marked as changed, then with nothing changed.
  device->clear_log();
  shader.apply_constants(*v);
  const auto with_matrices = device->calls("set_vertex_shader_constants").size();
  // Applying the constants clears the mark, and that is what lets the second call send less.
  EXPECT_EQ(shader.projection_changed, 0);
  device->clear_log();
  shader.apply_constants(*v);
  EXPECT_LT(device->calls("set_vertex_shader_constants").size(), with_matrices);
}

TEST_F(ShaderTest, ConstantsTheShaderLacksOrThatLieBeyondTheDeviceAreSkipped) {
  ShaderVariant* v = shader.get_variant(5, 0x04);
  ASSERT_NE(v, nullptr);
  const float data[4] = {1, 2, 3, 4};
  device->clear_log();
  // Refusals return -1 and send nothing. Here the linked shader has no such constant; the next
  // line has no variant to look it up in.
  EXPECT_EQ(shader.set_constant(v, Shader::DOT3_LIGHT_DIFFUSE, data, 1, 0), -1);
  EXPECT_EQ(shader.set_constant(nullptr, Shader::FOG_CONSTANT, data, 1, 0), -1);
  EXPECT_EQ(shader.set_constant(v, Shader::FOG_CONSTANT, data, 1, 1), -1);  // past its one register
  EXPECT_TRUE(device->calls("set_vertex_shader_constants").empty());
  // The limit is read at the time of the call. With no registers on the device, a constant the
  // shader does have is refused too.
  behaviour->caps.max_vertex_shader_const = 0;
  EXPECT_EQ(shader.set_constant(v, Shader::FOG_CONSTANT, data, 1, 0), -1);
}

TEST_F(ShaderTest, BoneMatricesStayInsideTheProfilesArray) {
  ShaderVariant* v = shader.get_variant(8, 0);
  ASSERT_NE(v, nullptr);
  // 40 bones of three registers each make an array of 120 registers, numbered 0 to 119.
  EXPECT_EQ(shader.bone_limit(), 40);
  std::vector<float> bones(45 * 3 * 4, 1.0f);
  device->clear_log();
  // 45 bones do not fit 40: the write stops at the array's end.
  EXPECT_GE(shader.set_constant(v, Shader::HARDWARE_BONE_MATRIX, bones.data(), 45 * 3, 0), 0);
  // 135 registers were asked for and 120 are sent. Without the cut the write would run into the
  // constants that lie after the array.
  EXPECT_EQ(device->calls("set_vertex_shader_constants").back().find("count=120") != std::string::npos, true);
  // Register 120 is the first one past the array, so nothing is left to send and the call is
  // refused, not shortened.
  EXPECT_EQ(shader.set_constant(v, Shader::HARDWARE_BONE_MATRIX, bones.data(), 3, 120), -1);
}

TEST_F(ShaderTest, FirstProfileReadsItsOwnLibrary) {
  behaviour->caps.vertex_shader_major = 1;
  // With the second library gone, the variant can be built only if the builder turns to the one
  // for version 1.
  std::filesystem::remove(root.path() / "RESOURCE" / "VS2_0.RES");
  ShaderVariant* v = shader.get_variant(8, 0);
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(shader.bone_limit(), 24);
  const float data[4] = {};
  // 24 bones take 72 registers. Offset 71 is the last one that fits, and 72 is refused.
  EXPECT_GE(shader.set_constant(v, Shader::HARDWARE_BONE_MATRIX, data, 1, 24 * 3 - 1), 0);
  EXPECT_EQ(shader.set_constant(v, Shader::HARDWARE_BONE_MATRIX, data, 1, 24 * 3), -1);
}

TEST_F(ShaderTest, MissingLibraryLeavesTheFixedPipeline) {
  std::filesystem::remove(root.path() / "RESOURCE" / "VS2_0.RES");
  EXPECT_EQ(shader.get_variant(8, 0), nullptr);
  EXPECT_EQ(shader.get_variant(1, 0x04), nullptr);
  // A request that could not be met leaves no empty entry behind in the list of variants.
  EXPECT_TRUE(shader.variants.empty());
}

TEST_F(ShaderTest, FailedLinkIsReportedOnceAndDrawsFallBack) {
  // A library without the fragments the steps name.
  ASSERT_NE(shader.load_fragments(), nullptr);
  gfx::FragmentGroup bare;
  std::string error;
  ASSERT_TRUE(gfx::gather_fragments("fragment unused { }", nullptr, &bare, &error)) << error;
  auto partial = std::make_unique<gfx::FragmentLinker>();
  ASSERT_TRUE(partial->add_fragments(bare, &error));
  shader.fragment_linker = std::move(partial);
  EXPECT_EQ(shader.get_variant(1, 0x04), nullptr);
  EXPECT_EQ(shader.get_variant(1, 0x04), nullptr);
  // The same request was made twice and failed twice but is recorded once, so a failing draw
  // repeated every frame does not fill the list.
  EXPECT_EQ(shader.link_failures().size(), 1u);
  // Null for another reason: this type and flag go through the fixed pipeline, so no link is
  // tried.
  EXPECT_EQ(shader.get_variant(5, 0x02), nullptr);  // no shader needed
}

TEST_F(ShaderTest, ReleaseVariantsKeepsTheLinker) {
  ASSERT_NE(shader.get_variant(8, 0), nullptr);
  shader.release_variants();
  EXPECT_TRUE(shader.variants.empty());
  EXPECT_NE(shader.fragment_linker, nullptr);
  // The current variant was one of those deleted, so the pointer to it has to be cleared as well.
  EXPECT_EQ(shader.current, nullptr);
  // The linker that was kept is enough to build the variant again on the next request.
  EXPECT_NE(shader.get_variant(8, 0), nullptr);
}

}  // namespace
