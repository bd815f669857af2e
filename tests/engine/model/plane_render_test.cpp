// Plane buffers and drawing on the recording fake device: when buffers are
// made, refilled and rebuilt after a lost device, what a pass draws, texture
// animation frames and the hardware-skinning bone palette.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "engine/app/app.h"
#include "engine/app/config.h"
#include "engine/core/res_archive.h"
#include "engine/model/plane.h"
#include "engine/model/water_body.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "engine/render/texture_effect_res.h"
#include "engine/render/texture_manager.h"
#include "engine/render/view3d.h"
#include "tests/engine/render/fake_render_device.h"
#include "tests/support/temp_root.h"
#include "tools/datakit/lib/archive_writer.h"
#include "tools/datakit/lib/picture_files.h"

namespace gfx = platform::gfx;

namespace {

// A static quad of two triangles with one opaque material.
void make_quad(Plane& p) {
  // Four vertices, two triangles, one material and one bone.
  p.create(4, 2, 1, 1);
  // With the next call this gives the index list 0 1 2, 2 1 3, which the refill and strip tests
  // rely on.
  p.set_triangle(0, 0, 0, 1, 2);
  p.set_triangle(1, 0, 2, 1, 3);
  std::uint32_t size = 0;
  std::uint8_t* v = p.get_vertices(&size);
  // Each byte takes the low byte of its offset. At 36 bytes a vertex that is 144 different values,
  // so a shifted or partial copy in a buffer cannot compare equal. The positions themselves mean
  // nothing.
  for (std::uint32_t i = 0; i < 4 * size; ++i) v[i] = std::uint8_t(i);
  p.mark_changed(Plane::CHANGED_ALL);
}

// The fixture binds the global renderer to a recording fake device. `saved_level` is initialised
// before the constructor body overwrites the global texture level, so the old setting can be put
// back.
class PlaneRenderTest : public ::testing::Test {
 protected:
  PlaneRenderTest() : saved_level(config.texture_level) {
    config.texture_level = 1;
    renderer.prime_state_cache();
    renderer.create_dynamic_buffers();
    view.init();
  }
  // The body runs before the members are destroyed, so the view and the dynamic buffers are
  // released while `fake` still exists.
  ~PlaneRenderTest() override {
    config.texture_level = saved_level;
    view.release();
    renderer.release_dynamic_buffers();
  }
  gfx::FakeDevice& device() { return *fake.device; }

  std::uint8_t saved_level;
  TempRoot root;
  FakeRenderDevice fake;
  View3D view;
};

// update_buffers returns 1 when it handled a pending change and 0 when the buffers needed nothing.
// An empty plane also returns 1, though no vertex buffer is created for it.
TEST_F(PlaneRenderTest, BuffersFollowChangesAndSizes) {
  device().clear_log();
  Plane empty(1, false);
  empty.create(0, 0, 0, 1);
  EXPECT_EQ(empty.update_buffers(), 1);
  EXPECT_TRUE(device().calls("create_vertex_buffer").empty());

  Plane p(1, false);
  make_quad(p);
  EXPECT_EQ(p.update_buffers(), 1);
  ASSERT_TRUE(p.vertex_buffer && p.index_buffer);
  EXPECT_TRUE(p.device_link.is_registered());
  EXPECT_EQ(p.update_buffers(), 0);
  // A change of materials alone leaves the buffers and stays pending.
  p.mark_changed(Plane::CHANGED_MATERIALS);
  EXPECT_EQ(p.update_buffers(), 0);
  EXPECT_EQ(p.change_flags, Plane::CHANGED_MATERIALS);

  auto* first = p.vertex_buffer.get();
  // Setting the count directly leaves the storage alone; three vertices still fit the buffer made
  // for four.
  p.vertex_count = 3;  // shrinking keeps the buffer
  p.mark_changed(Plane::CHANGED_VERTICES);
  EXPECT_EQ(p.update_buffers(), 1);
  EXPECT_EQ(p.vertex_buffer.get(), first);
  p.vertex_count = 4;
  // The count is back at 4, so this makes 14 vertices of 36 bytes, 504 bytes in all, too many for
  // the old buffer. `first` is only compared from here on, never dereferenced.
  p.add_vertices(10);  // growing beyond it makes a new one
  p.mark_changed(Plane::CHANGED_VERTICES);
  p.update_buffers();
  EXPECT_NE(p.vertex_buffer.get(), first);
  EXPECT_EQ(p.vertex_buffer->size(), 14u * 36u);

  Plane copy;
  copy.clone_from(p, true);
  EXPECT_EQ(copy.update_buffers(), 0);
}

// Losing the device drops both buffers. Restoring it makes and fills them again from the plane's
// own arrays through its device link, with no mark_changed and no flag left pending.
TEST_F(PlaneRenderTest, LostAndRestoredDeviceRefillsWithoutAChangeMark) {
  Plane p(1, false);
  make_quad(p);
  p.update_buffers();
  renderer.device_objects.notify_lost();
  EXPECT_FALSE(p.vertex_buffer || p.index_buffer);
  renderer.device_objects.notify_restored();
  ASSERT_TRUE(p.vertex_buffer && p.index_buffer);
  EXPECT_EQ(p.change_flags, 0u);
  const auto* bytes = static_cast<const std::uint8_t*>(p.vertex_buffer->lock(0, 0, 0));
  EXPECT_EQ(std::memcmp(bytes, p.vertices.data(), 4 * 36), 0);
  p.vertex_buffer->unlock();
  const auto* indices = static_cast<const std::uint16_t*>(p.index_buffer->lock(0, 0, 0));
  // Index 3 opens the second triangle (2, 1, 3), so this checks that the refill reached past the
  // first one.
  EXPECT_EQ(indices[3], 2);
  EXPECT_EQ(indices[5], 3);
  p.index_buffer->unlock();
}

TEST_F(PlaneRenderTest, PassesDrawTheirOwnMaterials) {
  Plane p(1, false);
  make_quad(p);
  p.add_materials(1);
  // Material 1 moves to pass 2 while material 0 stays in pass 1, so each pass has one triangle to
  // draw.
  p.materials[1].alpha_mode = 2;
  p.set_triangle(1, 1, 2, 1, 3);
  p.sort_triangles_by_material(true);
  p.mark_changed(Plane::CHANGED_ALL);
  device().clear_log();
  p.render(view, 1);
  auto draws = device().calls("draw_indexed_primitive");
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_NE(draws[0].find("start=0 count=1"), std::string::npos) << draws[0];
  device().clear_log();
  p.render(view, 2);
  draws = device().calls("draw_indexed_primitive");
  ASSERT_EQ(draws.size(), 1u);
  // The start counts indices, not triangles: triangle 1 begins at index 3.
  EXPECT_NE(draws[0].find("start=3 count=1"), std::string::npos) << draws[0];

  // All opaque: once known, pass 2 makes no call, not even a buffer update.
  Plane opaque(1, false);
  make_quad(opaque);
  // This first draw is what lets the plane learn that it has nothing for pass 2.
  opaque.render(view, 1);
  // The pending change is bait: if pass 2 went as far as updating buffers, the log would not be
  // empty and the flag would be gone.
  opaque.mark_changed(Plane::CHANGED_VERTICES);
  device().clear_log();
  opaque.render(view, 2);
  EXPECT_TRUE(device().log().empty());
  EXPECT_EQ(opaque.change_flags, Plane::CHANGED_VERTICES);
}

TEST_F(PlaneRenderTest, StripsInUseGiveWayToTheElementList) {
  Plane p(1, false);
  make_quad(p);
  // Two triangles as a strip take 2 + 2 = 4 indices. The strip 0 1 2 3 describes the same quad as
  // the list, whose two triangles need six.
  const std::int32_t at = p.add_strip(0, 2);
  for (std::int32_t i = 0; i < 4; ++i) p.strip_indices[std::size_t(at + i)] = std::uint16_t(i);
  ASSERT_EQ(p.use_strips(true), 1);
  p.update_buffers();
  auto* old_indices = p.index_buffer.get();
  // Drawing switches back to the list and rebuilds the index buffer within the same call, so no
  // change is left pending.
  p.render(view, 1);
  EXPECT_EQ(p.strips_in_use, 0);
  ASSERT_TRUE(p.index_buffer);
  EXPECT_NE(p.index_buffer.get(), old_indices);
  EXPECT_EQ(p.change_flags, 0u);
}

// The triangle names material 5 of a plane that has no materials. It must still be drawn once,
// with the default's 240 / 255 diffuse and ambient.
TEST_F(PlaneRenderTest, ElementsWithoutTheirMaterialUseTheDefault) {
  Plane p(1, true);
  p.create(3, 1, 0, 1);
  p.set_triangle(0, 5, 0, 1, 2);
  device().clear_log();
  p.render(view, 1);
  ASSERT_EQ(device().calls("draw_indexed_primitive").size(), 1u);
  const gfx::Material m = device().material();
  EXPECT_NEAR(m.diffuse.r, 240.0f / 255.0f, 1e-6f);
  EXPECT_NEAR(m.ambient.g, 240.0f / 255.0f, 1e-6f);
}

// One effect of one stage that animates `frames` frames named Fire1, Fire2, ...
void load_fire_effect(std::int32_t frames, float interval) {
  // The function returns void because ASSERT_TRUE leaves it with a plain return; on failure only
  // this helper ends, not the calling test.
  datakit::ArchiveWriter writer(LONG_NAME_ARCHIVE);
  const std::string text =
      "n: 1 levels: 1 name: fire\r\nmat: 1 stages: 1 tint: 255 value: 1\r\n"
      "aa: texture ab: diffuse ao: arg1 ca: texture cb: diffuse co: modulate r: current\r\n"
      "fi: " + std::to_string(interval) + " fc: " + std::to_string(frames) +
      " tex: Fire su: 0 au: true sv: 0 av: true bump: false m: 0 m: 0 m: 0 m: 0 ls: 0 lo: 0\r\n"
      "env: false proj: false ou: 0 ov: 0 su: 1 sv: 1\r\n";
  writer.add("FIRE", {text.begin(), text.end()});
  const auto archive = writer.build();
  ASSERT_TRUE(texture_effect_res.load_memory(archive.data(), archive.size()));
}

// An empty slot gives an empty name, so a missing texture fails a comparison instead of
// dereferencing null.
std::string slot_name(const Plane& p) {
  return p.materials[0].textures[0] ? p.materials[0].textures[0]->name() : "";
}

TEST_F(PlaneRenderTest, AnimatedTexturesStepThroughTheirFrames) {
  const auto picture = datakit::test_picture("tga32", 8, 8);
  for (int i = 1; i <= 3; ++i)
    root.write("TEXTURE/Fire" + std::to_string(i) + ".TGA", std::string(picture.begin(), picture.end()));
  load_fire_effect(3, 100.0f);
  Plane p(1, true);
  make_quad(p);
  p.materials[0].blend_mode = TextureMode{Renderer::TEXTURE_EFFECT | 1};
  Texture* fire1 = texture_manager.load("Fire1", TextureManager::LOAD_2D);
  p.materials[0].set_texture(0, fire1);  // our reference keeps Fire1 loaded
  p.materials[0].frame_times[0] = 1000;
  std::vector<std::string> shown;
  // The first time a frame is not loaded yet and waits 500 ms at interval 100;
  // once loaded, frames change after the interval itself.
  for (std::uint32_t t : {1100u, 1499u, 1500u, 1600u, 1999u, 2000u, 2100u, 2200u, 2600u}) {
    app.game_time_ms = t;
    p.render(view, 1);
    shown.push_back(slot_name(p));
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"Fire1", "Fire1", "Fire2", "Fire2", "Fire2", "Fire3", "Fire1",
                                              "Fire2", "Fire3"}));

  // At 30 ms a frame not loaded yet waits 300 ms.
  texture_effect_res.release();
  load_fire_effect(4, 30.0f);
  root.write("TEXTURE/Fire4.TGA", std::string(picture.begin(), picture.end()));
  Texture* fire3 = texture_manager.load("Fire3", TextureManager::LOAD_2D);
  p.materials[0].set_texture(0, fire3);
  texture_manager.release(fire3);
  p.materials[0].frame_times[0] = 5000;
  // Both times are well past the 30 ms interval, so Fire3 staying up shows that the longer wait
  // applies; 5299 is its last millisecond.
  for (std::uint32_t t : {5100u, 5299u}) {
    app.game_time_ms = t;
    p.render(view, 1);
    EXPECT_EQ(slot_name(p), "Fire3") << t;
  }
  app.game_time_ms = 5300;
  p.render(view, 1);
  EXPECT_EQ(slot_name(p), "Fire4");
  p.release();
  // The test's own reference goes after the plane has released its slots.
  texture_manager.release(fire1);
  texture_effect_res.release();
  // The clock is global, so it is reset for the tests that follow.
  app.game_time_ms = 0;
}

TEST_F(PlaneRenderTest, WaterPlanesShowTheLakeFrameOfTheClock) {
  for (std::uint32_t i = 1; i <= 8; ++i) {
    // Phases count from 0 but file names from 1, so LAKE1 holds phase 0.
    const auto picture = datakit::water_frame(16, 16, i - 1, 8);
    root.write("TEXTURE/LAKE" + std::to_string(i) + ".TGA", std::string(picture.begin(), picture.end()));
  }
  // Declared before the plane, the water body outlives the plane that is given its address.
  WaterBody water;
  water.frame_count = 8;
  Plane p(1, false);
  make_quad(p);
  p.kind = Plane::KIND_WATER;
  p.set_owner(&water);
  struct Case {
    std::uint32_t now;
    // The cases fit (now / 50) % 8 + 1: 100 gives 2 + 1 = 3, 400 wraps round to 1, and 450 gives 9
    // % 8 + 1 = 2.
    std::uint16_t frame;
  } cases[] = {{0, 1}, {49, 1}, {100, 3}, {400, 1}, {450, 2}};
  for (const Case& c : cases) {
    app.game_time_ms = c.now;
    p.render(view, 1);
    EXPECT_EQ(water.shown_frame(), c.frame) << c.now;
    EXPECT_EQ(slot_name(p), "lake" + std::to_string(c.frame)) << c.now;
  }
  app.game_time_ms = 0;
}

// Hands out one variant whose bone palette is large enough for any test.
class PaletteSource : public ShaderVariantSource {
 public:
  // The palette starts at register 3 and has 240 registers, room for 80 bones of three registers
  // each.
  PaletteSource() {
    variant.vertex_format = vertex_format_info(8);
    gfx::ShaderConstantDesc c;
    c.name = "hardware_bone_matrix";
    c.register_index = 3;
    c.register_count = 240;
    variant.constant_table.constants.push_back(c);
  }
  // Only vertex type 8 gets the variant. The pointer is to a member, so the source must outlive
  // its use by the renderer.
  const ShaderVariant* get_variant(std::uint8_t type, std::int32_t, std::int32_t, std::int32_t) override {
    return type == 8 ? &variant : nullptr;
  }
  // Sending nothing keeps other constants out of the log, which the test reads for palette uploads
  // alone.
  void send_constants(const ShaderVariant&) override {}
  ShaderVariant variant;
};

TEST_F(PlaneRenderTest, BonesUploadInBatchesOfForty) {
  device().behaviour().caps.vertex_shader_major = 2;
  device().behaviour().caps.max_vertex_shader_const = 256;
  renderer.shader = std::make_unique<Shader>(&renderer);
  PaletteSource source;
  renderer.set_shader_variant_source(&source);
  Plane p(8, true);
  p.create(3, 1, 1, 45);
  p.set_triangle(0, 0, 0, 1, 2);
  // Bone 44 is the last of 45, so its value arrives only if the second, partial batch is sent to
  // the right place.
  p.get_bone(44)->local.m[12] = 7.0f;  // translation x: row 0, column 3 of the transpose
  p.get_bone(44)->invalidate();
  device().clear_log();
  p.render(view, 1);
  const auto uploads = device().calls("set_vertex_shader_constants");
  ASSERT_EQ(uploads.size(), 2u);
  // Each bone takes three registers: 40 bones fill 120 from register 3, and the other 5 fill 15
  // from 3 + 120 = 123.
  EXPECT_NE(uploads[0].find("constants 3 count=120"), std::string::npos) << uploads[0];
  EXPECT_NE(uploads[1].find("constants 123 count=15"), std::string::npos) << uploads[1];
  // Bone 44 starts 44 * 3 = 132 registers into the palette; element 3 of its first register is the
  // x translation.
  EXPECT_FLOAT_EQ(device().vertex_shader_constant(3 + 132)[3], 7.0f);
  // The global renderer must let go of `source` before this local object is destroyed.
  renderer.set_shader_variant_source(nullptr);
  renderer.shader.reset();
}

}  // namespace
