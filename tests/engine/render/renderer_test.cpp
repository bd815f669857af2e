/*
 * Runs the renderer against the fake adapter: gamma, the choice of formats and vertex processing,
 * probing of clip planes, presenting, and recovery after a lost device. Most tests set the fake's
 * caps or put flag files in the temporary root first and then call create, because those are read
 * while the device is made. After that they compare the renderer's fields with what the fake
 * device received.
 */
#include "engine/render/renderer.h"

#include "engine/app/config.h"
#include "engine/render/screen_layout.h"
#include "tests/engine/render/renderer_fixture.h"

namespace gfx = platform::gfx;

TEST_F(RendererTest, GammaRampFollowsBrightness) {
  // At -1 the ramp is moved down by 128 steps: entry 128 becomes 0 and entry 255 becomes 127 *
  // 256. At 1 it moves up by 128, so entry 128 would reach 65536 and is held at 65535.
  r.set_brightness(-1.0f);
  gfx::GammaRamp dark = r.gamma_ramp();
  for (int i = 0; i <= 128; ++i) EXPECT_EQ(dark.red[i], 0) << i;
  EXPECT_EQ(dark.red[255], 127 * 256);
  r.set_brightness(1.0f);
  gfx::GammaRamp bright = r.gamma_ramp();
  for (int i = 128; i < 256; ++i) EXPECT_EQ(bright.green[i], 65535) << i;
  r.set_brightness(7.0f);  // clamped
  EXPECT_EQ(r.brightness, 1.0f);

  ASSERT_TRUE(create());
  r.set_brightness(-1.0f);
  r.apply_gamma();
  EXPECT_EQ(device().gamma_ramp(), dark);
}

TEST_F(RendererTest, FourByteDisplayGetsX8R8G8B8AndD24S8) {
  ASSERT_TRUE(create());
  EXPECT_EQ(r.present_params.back_buffer_format, gfx::Format::X8R8G8B8);
  EXPECT_EQ(r.present_params.depth_stencil_format, gfx::Format::D24S8);
  EXPECT_TRUE(r.present_params.auto_depth_stencil);
  EXPECT_EQ(r.depth_format, gfx::Format::D24S8);
  EXPECT_EQ(r.stencil_bits, 8);
  EXPECT_EQ(r.state, 3);
  EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(RendererTest, WithoutAStencilDepthFormatCreationFails) {
  // Neither format has stencil bits, so no depth buffer is acceptable and creation stops with a
  // single message.
  fake->depth_formats = {gfx::Format::D16, gfx::Format::D32};
  EXPECT_FALSE(create());
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, "Cannot create z buffer");
}

TEST_F(RendererTest, D24X4S4IsTheSecondChoice) {
  fake->depth_formats = {gfx::Format::D24X4S4};
  ASSERT_TRUE(create());
  EXPECT_EQ(r.depth_format, gfx::Format::D24X4S4);
  EXPECT_EQ(r.stencil_bits, 4);
}

TEST_F(RendererTest, FlagFilesChooseVertexProcessing) {
  // The files are empty, so their presence alone counts. With both there, software processing wins
  // over mixed.
  root.write("MIXEDVP.SYS", "");
  root.write("softvp.sys", "");
  ASSERT_TRUE(create());
  EXPECT_EQ(r.vertex_processing, 0);
  EXPECT_EQ(r.vertex_shaders_usable, 0);
  EXPECT_EQ(r.shader_path_enabled, 0);  // skinning on the processor
  EXPECT_TRUE(r.buffer_usage & gfx::USAGE_SOFTWARE_PROCESSING);
}

TEST_F(RendererTest, MixedWithoutHardwareTransformFallsBackToSoftware) {
  root.write("MIXEDVP.SYS", "");
  // Without any device caps there is no hardware transform for mixed processing to use, so the
  // flag file cannot have its way.
  fake->behaviour->caps.dev_caps = 0;
  ASSERT_TRUE(create());
  EXPECT_EQ(r.vertex_processing, 0);
}

TEST_F(RendererTest, HardwareDeviceUsesTheShaderPath) {
  ASSERT_TRUE(create());
  EXPECT_EQ(r.vertex_processing, 2);
  EXPECT_EQ(r.shader_path_enabled, 1);
  EXPECT_EQ(r.buffer_usage, gfx::USAGE_DYNAMIC | gfx::USAGE_WRITE_ONLY);
  EXPECT_EQ(screen_layout.width(), 1024);
}

TEST_F(RendererTest, ClipPlanesAreProbedWhenCapsReportNone) {
  // A reported count of 0 is not taken as final: planes are tried one after another, up to 6. The
  // probe then leaves ClipPlaneEnable at 0 so that nothing is clipped by the test planes.
  fake->behaviour->caps.max_user_clip_planes = 0;
  ASSERT_TRUE(create());
  EXPECT_EQ(r.user_clip_planes, 6);
  EXPECT_EQ(device().render_state(gfx::RenderState::ClipPlaneEnable), 0u);
}

TEST_F(RendererTest, ClipPlaneProbeStopsAtTheFirstFailure) {
  fake->behaviour->caps.max_user_clip_planes = 0;
  fake->behaviour->clip_planes_accepted = 3;
  ASSERT_TRUE(create());
  EXPECT_EQ(r.user_clip_planes, 3);
}

TEST_F(RendererTest, EveryBufferIsClearedOnceAtCreation) {
  ASSERT_TRUE(create());
  EXPECT_EQ(r.present_buffer_count(), 2u);
  // Each clear reaches just the current back buffer, so clear and present are repeated once for
  // each of the two buffers. This is why the present count stands at 2 after creation.
  EXPECT_EQ(calls("clear").size(), 2u);
  EXPECT_EQ(device().present_count(), 2);
}

TEST_F(RendererTest, FakeWithRecordingOffLogsNothingButStillWorks) {
  fake->behaviour->record_calls = false;  // as the benchmarks run it
  ASSERT_TRUE(create());
  EXPECT_TRUE(device().log().empty());
  EXPECT_EQ(device().present_count(), 2);
  r.apply_state(false);
  r.draw_primitive(4, 0, 2);
  EXPECT_TRUE(device().log().empty());
  fake->behaviour->record_calls = true;
  r.present();
  // The presents made at creation were counted but not logged, so this single entry is the one
  // made after recording was switched on.
  EXPECT_EQ(calls("present").size(), 1u);
}

TEST_F(RendererTest, FlipAndCountedPresentsAddUpToTheBufferCount) {
  ASSERT_TRUE(create());
  int before = device().present_count();
  r.flip_to_first_buffer();
  r.present_counted();
  EXPECT_EQ(device().present_count(), before);  // counter 0: nothing
  // One present moves the counter to 1. From there the flip and the counted presents make two
  // together, one full round of the buffers, and the counter is back at 1.
  r.present();
  before = device().present_count();
  r.flip_to_first_buffer();
  r.present_counted();
  EXPECT_EQ(device().present_count() - before, static_cast<int>(r.present_buffer_count()));
  EXPECT_EQ(r.present_counter, 1u);
}

namespace {

std::vector<std::string> events;

// Each event becomes the object's name, the event number and its value: "c03" is object c, event 0
// (lost), value 3, and "a11" is object a, event 1 (restored), value 1.
void note_event(void* user_data, std::int32_t event, std::int32_t value) {
  events.push_back(std::string(static_cast<const char*>(user_data)) + std::to_string(event) +
                   std::to_string(value));
}

}  // namespace

TEST_F(RendererTest, RestorationTellsObjectsLostNewestFirstAndRestoredOldestFirst) {
  ASSERT_TRUE(create());
  DeviceObjectLink a, b, c;
  a.init(&note_event, const_cast<char*>("a"), 1);
  b.init(&note_event, const_cast<char*>("b"), 2);
  c.init(&note_event, const_cast<char*>("c"), 3);
  r.add_device_object(a);
  r.add_device_object(b);
  r.add_device_object(b);  // a second registration changes nothing
  r.add_device_object(c);
  events.clear();

  EXPECT_EQ(r.check_device(), 0);
  r.restore_device();  // usable: nothing happens
  EXPECT_TRUE(events.empty());

  fake->behaviour->status = gfx::DeviceStatus::NotReset;
  EXPECT_EQ(r.check_device(), 1);
  // A stale position that must not outlive the old buffer: after the reset the ring is empty and
  // writing starts at 0 again.
  r.vertex_cursors[0] = 500;
  r.restore_device();
  // Objects let go in the reverse of their registration and return in order, so a later object can
  // depend on an earlier one. Object b appears once for each event although it was registered
  // twice.
  EXPECT_EQ(events, (std::vector<std::string>{"c03", "b02", "a01", "a11", "b12", "c13"}));
  // The reset only succeeds once every default-pool buffer was let go; the
  // buffers then come back empty.
  EXPECT_EQ(r.check_device(), 0);
  EXPECT_EQ(r.vertex_cursors[0], 0u);
  ASSERT_NE(r.vertex_buffers[0], nullptr);
  ASSERT_NE(r.back_buffer, nullptr);
  // The links are locals and the renderer outlives them, so they are taken off its list before
  // they go out of scope.
  r.remove_device_object(a);
  r.remove_device_object(b);
  r.remove_device_object(c);
}

TEST_F(RendererTest, FailedResetLeavesTheDeviceLostAndIsRetried) {
  ASSERT_TRUE(create());
  DeviceObjectLink a;
  a.init(&note_event, const_cast<char*>("a"), 0);
  r.add_device_object(a);
  events.clear();
  fake->behaviour->status = gfx::DeviceStatus::NotReset;
  // The object is told of the loss before the reset is tried, so a failed reset and its retry
  // announce it twice with no restoration between. A callback has to bear being told twice.
  fake->behaviour->reset_result = gfx::Result::DeviceLost;
  r.restore_device();
  EXPECT_EQ(events, (std::vector<std::string>{"a00"}));
  fake->behaviour->reset_result = gfx::Result::Ok;
  r.restore_device();
  EXPECT_EQ(events, (std::vector<std::string>{"a00", "a00", "a10"}));
  r.remove_device_object(a);
}

TEST_F(RendererTest, LightsReuseTheFirstSwitchedOffIndex) {
  ASSERT_TRUE(create());
  EXPECT_EQ(r.allocate_light(), 0);  // never set: a new index
  device().enable_light(0, true);
  EXPECT_EQ(r.allocate_light(), 1);
  device().enable_light(1, true);
  // An index is free when its device light is switched off. Light 0 is off again while 1 stays on,
  // so 0 is handed out before a new index 2.
  device().enable_light(0, false);
  EXPECT_EQ(r.allocate_light(), 0);
}

TEST_F(RendererTest, DefaultStatesAreSetAtCreation) {
  // These are the values from creation alone, before any apply_state has sent the states of the
  // current modes.
  ASSERT_TRUE(create());
  EXPECT_EQ(device().render_state(gfx::RenderState::CullMode), gfx::CULL_CLOCKWISE);
  EXPECT_EQ(device().render_state(gfx::RenderState::AlphaRef), 8u);
  EXPECT_EQ(device().render_state(gfx::RenderState::AlphaFunc), gfx::CMP_GREATER_EQUAL);
  EXPECT_EQ(device().sampler_state(7, gfx::SamplerState::MipFilter), gfx::FILTER_LINEAR);
}

TEST_F(RendererTest, InitTakesBrightnessFromTheOptions) {
  // The options are shared by the whole program, so the old brightness is put back later in the
  // test.
  const std::uint8_t saved = config.brightness;
  config.brightness = 10;
  // The option value 10 maps to brightness 1, and init sends the ramp itself without a separate
  // apply_gamma.
  ASSERT_TRUE(r.init());
  EXPECT_EQ(r.initialised, 1);
  EXPECT_FLOAT_EQ(r.brightness, 1.0f);
  EXPECT_EQ(device().gamma_ramp(), r.gamma_ramp());
  EXPECT_EQ(device().gamma_ramp().red[128], 65535);
  EXPECT_NE(r.matrix_stack, nullptr);
  // Makes a call log allocate memory, so that the zero capacity after release shows the memory was
  // given back.
  r.log_draw_call(7);
  EXPECT_GT(r.call_logs[0].capacity() + r.call_logs[1].capacity(), 0);
  config.brightness = saved;
  // The fixture's destructor calls release again, so a second call on an already released renderer
  // has to do no harm.
  r.release();
  EXPECT_EQ(r.state, 0);
  EXPECT_EQ(r.initialised, 0);
  EXPECT_EQ(r.vertex_buffers[0], nullptr);
  EXPECT_EQ(r.matrix_stack, nullptr);
  EXPECT_EQ(r.call_logs[0].capacity() + r.call_logs[1].capacity(), 0);  // both logs freed
}

// Caps left from a device that has gone do not make the probe call into no device.
TEST(RendererWithoutDevice, OffersNoEnvironmentBump) {
  Renderer gone;
  // The caps offer the bump operation and two stages, so the answer has to turn on the missing
  // device.
  gone.caps.texture_op_caps = gfx::TEXOPCAP_BUMP_ENV_MAP;
  gone.caps.max_texture_blend_stages = 2;
  EXPECT_FALSE(gone.has_environment_bump());
}
