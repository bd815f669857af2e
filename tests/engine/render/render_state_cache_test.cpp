// The render-state cache on the recording fake: what each change sends.
#include <algorithm>

#include "engine/app/app.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_effect_res.h"
#include "tests/engine/render/renderer_fixture.h"
#include "tools/datakit/lib/archive_writer.h"

namespace gfx = platform::gfx;

namespace {

// Creating the device already sends many states, so the log is emptied afterwards and a test sees
// just what its own calls send. The cache compares the requested modes with the applied ones in
// apply_state, and the tests read the difference from the log.
class RenderStateCacheTest : public RendererTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(create());
    device().clear_log();
  }
  // The log of one apply_state.
  std::vector<std::string> apply(bool keep = false) {
    device().clear_log();
    r.apply_state(keep);
    return device().log();
  }
  static bool has(const std::vector<std::string>& log, const std::string& line) {
    return std::find(log.begin(), log.end(), line) != log.end();
  }
  // The index in the log serves as the time of a call. A missing line gives -1, which would pass
  // as early, so callers also check for a result of at least 0.
  static long position(const std::vector<std::string>& log, const std::string& line) {
    auto it = std::find(log.begin(), log.end(), line);
    return it == log.end() ? -1 : it - log.begin();
  }
  static std::vector<std::string> starting(const std::vector<std::string>& log, const std::string& prefix) {
    std::vector<std::string> out;
    for (const auto& l : log)
      if (l.rfind(prefix, 0) == 0) out.push_back(l);
    return out;
  }
};

// With nothing applied yet, the first apply_state sends complete states even though no setter was
// called. It then clears the pending mark.
TEST_F(RenderStateCacheTest, FirstApplyAfterCreationSendsCompleteStates) {
  auto log = apply();
  for (const char* line :
       {"set_render_state Lighting 1", "set_render_state ZEnable 1", "set_render_state ZWriteEnable 1",
        "set_render_state AlphaBlendEnable 0", "set_render_state AlphaTestEnable 0",
        "set_render_state LocalViewer 1", "set_render_state SpecularEnable 1",
        "set_sampler_state 0 AddressU 1",
        // the primed projected mode of two stages is cleaned up
        "set_texture_stage_state 1 TextureTransformFlags 0", "set_texture_stage_state 1 TexCoordIndex 1",
        "set_sampler_state 1 AddressV 1",
        // texture mode 1: one layer
        "set_texture_stage_state 0 ColorOp 4", "set_texture_stage_state 0 ColorArg1 2",
        "set_texture_stage_state 0 ColorArg2 0", "set_texture_stage_state 0 AlphaOp 2",
        "set_texture_stage_state 1 ColorOp 1", "set_texture_stage_state 1 AlphaOp 1",
        // filter mode 0 on every sampler, mip filter point (no mipmap option)
        "set_sampler_state 7 MagFilter 2", "set_sampler_state 7 MipFilter 1", "set_render_state CullMode 2",
        "set_render_state AlphaRef 8", "set_vertex_shader null", "set_fvf 0x144"})
    EXPECT_TRUE(has(log, line)) << line;
  EXPECT_EQ(r.pending_state, 0);
  EXPECT_EQ(r.applied_texture_mode(), 1);
  // Nothing changed: only the vertex processing is bound again.
  EXPECT_EQ(apply(), (std::vector<std::string>{"set_vertex_shader null", "set_fvf 0x144"}));
}

TEST_F(RenderStateCacheTest, SettersMarkOnlyRealChanges) {
  apply();
  r.set_blend_mode(1);
  // Setting mode 1 marks the state, and going back to 0 does not take the mark away. The
  // comparison in apply_state then finds no difference, sends no render state and leaves the mark
  // at 1. The new vertex type is a real difference, so it is sent and the mark is cleared.
  EXPECT_EQ(r.pending_state, 1);
  r.set_blend_mode(0);  // back to the applied one: still marked, nothing sent for the blend
  auto log = apply();
  EXPECT_TRUE(starting(log, "set_render_state").empty());
  EXPECT_EQ(r.pending_state, 1);  // nothing differed
  r.set_vertex_type(1);
  log = apply();
  EXPECT_TRUE(has(log, "set_fvf 0x152"));
  EXPECT_EQ(r.pending_state, 0);
}

TEST_F(RenderStateCacheTest, TextureMode17ThenOneRestoresCoordinatesBeforeStageZero) {
  // Texture mode 17 changes coordinate sets and addressing that mode 1 does not use. They must be
  // put back on stages 0 to 2 before the new stage 0 is set up, or they would stay in force under
  // mode 1.
  r.set_texture_mode(17);
  apply();
  r.set_texture_mode(1);
  auto log = apply();
  const long stage0 = position(log, "set_texture_stage_state 0 ColorOp 4");
  ASSERT_GE(stage0, 0);
  for (const char* line :
       {"set_texture_stage_state 0 TexCoordIndex 0", "set_texture_stage_state 1 TexCoordIndex 1",
        "set_texture_stage_state 2 TexCoordIndex 2", "set_sampler_state 2 AddressU 1",
        "set_sampler_state 2 AddressV 1"}) {
    const long at = position(log, line);
    EXPECT_GE(at, 0) << line;
    EXPECT_LT(at, stage0) << line;
  }
}

TEST_F(RenderStateCacheTest, BlendModes) {
  // A mode with 0x10000 set carries its own factors: the low four bits are the source and the next
  // four the destination. So 5 + 16 * 6 asks for SrcBlend 5 and DestBlend 6.
  struct Case {
    std::int32_t mode;
    std::vector<std::string> sent;
  } cases[] = {
      {0x10000 + 5 + 16 * 6,
       {"set_render_state Lighting 0", "set_render_state ZEnable 1", "set_render_state ZWriteEnable 0",
        "set_render_state AlphaBlendEnable 1", "set_render_state SrcBlend 5", "set_render_state DestBlend 6",
        "set_render_state AlphaTestEnable 0", "set_render_state LocalViewer 0",
        "set_render_state SpecularEnable 0"}},
      {10,
       {"set_render_state SrcBlend 5", "set_render_state DestBlend 2", "set_render_state AlphaTestEnable 1"}},
      {14, {}},  // without the reflection flag it becomes mode 0
      {3, {"set_render_state ZEnable 0", "set_sampler_state 0 AddressU 3"}},
      {8,
       {"set_render_state SrcBlend 5", "set_render_state DestBlend 6", "set_render_state AlphaTestEnable 1"}},
  };
  for (const Case& c : cases) {
    // Applies the mode 0 requested at the end of the previous round, so each case starts from the
    // same states and its expected lines are real changes.
    apply();
    r.set_blend_mode(c.mode);
    auto log = apply();
    for (const auto& line : c.sent) EXPECT_TRUE(has(log, line)) << c.mode << ": " << line;
    r.set_blend_mode(0);
  }
  // The closing request for mode 0 has not been applied, so the applied mode is still that of the
  // last case.
  EXPECT_EQ(r.applied_blend_mode(), 1);  // 8 was applied as 1
}

TEST_F(RenderStateCacheTest, WhiteTintClearsTheTintFeature) {
  apply();
  r.set_feature_flags(0x80);
  // Tinting with opaque white would change nothing, so apply_state drops the flag and no texture
  // stage is spent on it.
  r.set_tint_colour(0xFFFFFFFFu);
  apply();
  EXPECT_EQ(r.applied_feature_flags(), 0);
  EXPECT_EQ(r.tint_stage(), -1);
  // The rule cleared the requested flag; the material asks for it again.
  r.set_feature_flags(0x80);
  r.set_tint_colour(0x80FF0000u);
  auto log = apply();
  EXPECT_EQ(r.applied_feature_flags(), 0x80);
  // Texture mode 1 fills stage 0, so the tint goes to stage 1 and stage 2 is switched off to end
  // the chain.
  EXPECT_EQ(r.tint_stage(), 1);  // texture mode 1
  EXPECT_TRUE(has(log, "set_render_state TextureFactor " + std::to_string(0x80FF0000u)));
  EXPECT_TRUE(has(log, "set_texture_stage_state 1 ColorOp 4"));
  EXPECT_TRUE(has(log, "set_texture_stage_state 1 ColorArg1 3"));
  EXPECT_TRUE(has(log, "set_texture_stage_state 2 ColorOp 1"));
}

TEST_F(RenderStateCacheTest, TextureFogTakesItsStageOnlyWithBothBits) {
  apply();
  r.set_texture_mode(2);
  // Bit 0x04 alone is dropped from the applied flags and takes no stage. With 0x08 added, fog is
  // placed at stage 2, behind the layers of texture mode 2, and stage 3 is switched off.
  r.set_feature_flags(0x04);
  apply();
  EXPECT_EQ(r.fog_stage(), -1);
  EXPECT_EQ(r.applied_feature_flags(), 0);
  r.set_feature_flags(0x0C);
  auto log = apply();
  EXPECT_EQ(r.fog_stage(), 2);
  EXPECT_TRUE(has(log, "set_texture_stage_state 2 ColorOp 13"));
  EXPECT_TRUE(has(log, "set_sampler_state 2 MipFilter 0"));
  EXPECT_TRUE(has(log, "set_texture_stage_state 3 ColorOp 1"));
}

TEST_F(RenderStateCacheTest, FrontFaceFlipSwapsTheCulling) {
  apply();
  device().clear_log();
  // The flip goes to the device at once, without waiting for apply_state. It stays in force
  // afterwards, so face mode 0x201 now yields CullMode 2.
  r.set_front_face_flip(1);
  EXPECT_EQ(device().log(), (std::vector<std::string>{"set_render_state CullMode 3"}));
  r.set_face_mode(0x201);
  auto log = apply();
  EXPECT_TRUE(has(log, "set_render_state CullMode 2"));
  EXPECT_TRUE(has(log, "set_render_state AlphaRef 0"));
}

TEST_F(RenderStateCacheTest, TextureEffectsAreCheckedAndApplied) {
  // The archive is built in memory with a single text entry that describes one effect with one
  // level and one stage. Loading it fills a store shared by the whole program, which is why the
  // test releases it at the end.
  datakit::ArchiveWriter writer(LONG_NAME_ARCHIVE);
  const std::string stage =
      "aa: texture ab: diffuse ao: arg1 ca: texture cb: current co: bumpenvmap r: current\r\n"
      "fi: 0 fc: 1 tex: w su: 0.5 au: true sv: 0 av: false bump: true m: 0.5 m: 0 m: 0 m: 0.5 ls: 1 lo: 0\r\n"
      "env: false proj: false ou: 0 ov: 0 su: 1 sv: 1\r\n";
  const std::string text = "n: 1 levels: 1 name: w\r\nmat: 1 stages: 1 tint: 128 value: 1\r\n" + stage;
  writer.add("W", {text.begin(), text.end()});
  const auto archive = writer.build();
  ASSERT_TRUE(texture_effect_res.load_memory(archive.data(), archive.size()));
  // Scrolling is worked out from the game clock, so the time is fixed before the effect is
  // applied.
  app.game_time_ms = 1500;
  apply();

  // The effect number sits in the low bits and counts from 1, and the level starts at bit 16 and
  // counts from 0. This asks for level 0 of effect 1.
  r.set_texture_mode(Renderer::TEXTURE_EFFECT | 1);
  auto log = apply();
  // The tint of 128 from the text is 0x80, the top byte of the factor.
  EXPECT_TRUE(has(log, "set_render_state TextureFactor " + std::to_string(0x80FFFFFFu)));
  EXPECT_TRUE(has(log, "set_texture_stage_state 0 BumpEnvMat00 " + std::to_string(gfx::float_bits(0.5f))));
  EXPECT_TRUE(has(log, "set_texture_stage_state 0 ColorOp 22"));
  EXPECT_TRUE(has(log, "set_texture_stage_state 0 TextureTransformFlags 2"));
  EXPECT_TRUE(has(log, "set_sampler_state 0 AddressV 3"));
  EXPECT_TRUE(has(log, "set_texture_stage_state 1 ColorOp 1"));
  // Scroll 0.5 a second: period 2000 ms, phase 1500 x 0.5 / 1000.
  EXPECT_FLOAT_EQ(device().transform(gfx::TransformKind::Texture0).at(2, 0), 0.75f);

  // Effect 2 and level 1 do not exist: no effect states, stage 0 off.
  for (std::int32_t mode : {Renderer::TEXTURE_EFFECT | 2, Renderer::TEXTURE_EFFECT | (1 << 16) | 1}) {
    r.set_texture_mode(mode);
    log = apply();
    EXPECT_TRUE(starting(log, "set_texture_stage_state 0 BumpEnvMat").empty());
    EXPECT_TRUE(has(log, "set_texture_stage_state 0 ColorOp 1"));
  }
  // An effect's tint stage is its number, kept below the device's stages.
  device().behaviour().caps.max_texture_blend_stages = 4;
  // The renderer works from its own caps, already filled at creation, so both sets are changed.
  // With four stages the highest is 3, so effect 9 has its tint moved down to 3 and stage 4 is not
  // touched.
  r.caps.max_texture_blend_stages = 4;
  r.set_texture_mode(Renderer::TEXTURE_EFFECT | 9);
  r.set_feature_flags(0x80);
  r.set_tint_colour(0x11223344u);
  log = apply();
  EXPECT_EQ(r.tint_stage(), 3);
  EXPECT_TRUE(starting(log, "set_texture_stage_state 4").empty());
  texture_effect_res.release();
}

TEST_F(RenderStateCacheTest, StatisticsAverageOverThreeSeconds) {
  app.real_time_ms = 0;
  // Starts the averaging period at 0, so that it is full when a frame ends at 3000 ms.
  r.last_average_ms = 0;
  r.reset_statistics();
  for (std::uint32_t frame = 0; frame < 11; ++frame) {
    app.real_time_ms = frame * 290;  // the eleventh frame ends at 2900 ms
    r.begin_frame_statistics();
    r.this_frame.triangles = frame;
    r.this_frame.draw_calls = 10;
    r.end_frame_statistics();
  }
  EXPECT_EQ(r.statistics_frames, 11u);
  EXPECT_EQ(r.last_frame.triangles, 10u);
  app.real_time_ms = 3000;
  r.begin_frame_statistics();
  r.this_frame.triangles = 11;
  r.end_frame_statistics();
  // Twelve frames count 0 to 11 triangles, 66 in all, so the average is 5. The twelfth frame
  // records no draw calls, which leaves 110 / 12 = 9 in whole numbers. Taking the average empties
  // the sums for the next period.
  EXPECT_EQ(r.average.triangles, 66u / 12u);
  EXPECT_EQ(r.average.draw_calls, 10u * 11u / 12u);
  EXPECT_EQ(r.statistics_frames, 0u);
  EXPECT_EQ(r.accumulated.triangles, 0u);
}

TEST_F(RenderStateCacheTest, CallLogOfTheLastFrame) {
  r.begin_frame_statistics();
  // Names are cut to 32 characters, and an empty name is written differently from a null one. The
  // file shows the finished frame, so the frame has to end before the log is written.
  r.log_texture("grass_with_a_name_much_longer_than_thirty_two");
  r.log_texture("");
  r.log_texture(nullptr);
  r.log_draw_call(42);
  r.end_frame_statistics();
  ASSERT_TRUE(r.write_call_log("CALLS.TXT"));
  EXPECT_EQ(root.read("CALLS.TXT"),
            "SetTexture :grass_with_a_name_much_longer_th\r\nSetTexture :(unnamed)\r\nSetTexture :NULL\r\n"
            "DrawPrimitive :42\r\n\r\n");
}

}  // namespace
