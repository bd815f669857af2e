// Materials: defaults, texture references through copies, byte-wise
// comparison, and the two mode fields reaching the render-state cache.
#include "engine/model/material.h"

#include <gtest/gtest.h>

#include "engine/render/renderer.h"
#include "engine/render/texture_manager.h"
#include "tests/engine/render/renderer_fixture.h"

namespace {

// The texture mode and the blend mode have distinct types: passing one where
// the other is meant does not compile.
template <typename M>
concept TextureModeArgument = requires(Renderer& r, M m) {
  r.set_texture_mode(m);
};
template <typename M>
concept BlendModeArgument = requires(Renderer& r, M m) {
  r.set_blend_mode(m);
};
static_assert(TextureModeArgument<TextureMode> && !TextureModeArgument<BlendMode>);
static_assert(BlendModeArgument<BlendMode> && !BlendModeArgument<TextureMode>);

TEST(MaterialTest, NewMaterialHoldsTheDefaults) {
  const Material m;
  EXPECT_EQ(m.diffuse, 0xFFF0F0F0u);
  EXPECT_EQ(m.ambient, 0xFFF0F0F0u);
  EXPECT_EQ(m.specular, 0u);
  EXPECT_EQ(m.tint, 0xFFFFFFFFu);
  EXPECT_EQ(mode_value(m.blend_mode), 1);
  EXPECT_EQ(mode_value(m.stage_mode), 0);
  EXPECT_EQ(m.alpha_mode, 1u);
  EXPECT_EQ(m.side_mode, 0u);
  const platform::gfx::Material d = m.to_d3d_material();
  EXPECT_FLOAT_EQ(d.diffuse.r, 240.0f / 255.0f);
  EXPECT_FLOAT_EQ(d.ambient.a, 1.0f);
  EXPECT_FLOAT_EQ(d.specular.g, 0.0f);
}

TEST(MaterialTest, SideModeWordCarriesSideAndAlphaReference) {
  Material m;
  m.side_mode = 0x102;
  EXPECT_EQ(m.side(), 2u);  // two-sided, alpha reference 128 in bits 8-11
  EXPECT_EQ(m.side_mode & 0xF00u, 0x100u);
}

TEST(MaterialTest, CopiesHoldTheirOwnTextureReferences) {
  Texture* t = texture_manager.new_texture();  // one reference: this test's
  {
    Material a;
    a.set_texture(0, t);
    a.set_texture(0, t);  // the slot's own texture again changes nothing
    EXPECT_EQ(t->reference_count, 2);
    Material b;
    b.copy_from(a);
    EXPECT_EQ(t->reference_count, 3);
    a.release_textures();
    EXPECT_EQ(b.textures[0], t);
    EXPECT_EQ(t->reference_count, 2);
    b.set_texture(0, nullptr);
    EXPECT_EQ(b.textures[0], nullptr);
    EXPECT_EQ(t->reference_count, 1);
  }
  texture_manager.release(t);
}

TEST(MaterialTest, ComparisonTakesFrameTimesButCopiesLeaveThemOut) {
  Material a, b;
  a.set_specular(0xFF102030u, 8.0f);
  a.set_reflection(0xFF405060u, 0.5f);
  a.frame_times[2] = 1000;
  b.copy_from(a);
  EXPECT_EQ(b.power, 8.0f);
  EXPECT_EQ(b.reflection_amount, 0.5f);
  EXPECT_EQ(b.frame_times[2], 0u);
  EXPECT_TRUE(a.differs(b));  // animated at different times: kept apart by merges
  b.frame_times[2] = 1000;
  EXPECT_TRUE(a.equals(b));
  b.stage_mode = BlendMode{2};
  EXPECT_FALSE(a.equals(b));
}

class MaterialStateTest : public RendererTest {};

TEST_F(MaterialStateTest, BlendModeFieldIsTheTextureModeAndStageModeTheBlendMode) {
  ASSERT_TRUE(create());
  struct Row {
    std::int32_t blend_mode, stage_mode;  // the material's fields
  };
  for (const Row row : {Row{1, 0}, Row{0x20011, 0x10000}, Row{2, 1}}) {
    Material m;
    m.blend_mode = TextureMode{row.blend_mode};
    m.stage_mode = BlendMode{row.stage_mode};
    r.set_texture_mode(m.blend_mode);
    r.set_blend_mode(m.stage_mode);
    r.apply_state(false);
    EXPECT_EQ(r.applied_texture_mode(), row.blend_mode) << row.blend_mode;
    EXPECT_EQ(r.applied_blend_mode(), row.stage_mode) << row.stage_mode;
  }
}

}  // namespace
