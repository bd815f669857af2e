// Engine start-up and shut-down on the recording fake, and the numbered
// screen capture files.
#include "engine/app/engine_startup.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/cursor.h"
#include "engine/app/engine_neighbour_hooks.h"
#include "engine/app/input.h"
#include "engine/render/display_format.h"
#include "engine/render/renderer.h"
#include "engine/render/surface.h"
#include "platform/files/safe_write.h"
#include "platform/gfx/fake/fake_adapter.h"
#include "tests/engine/render/global_fake_device.h"
#include "tests/support/box_recorder.h"
#include "tests/support/temp_root.h"

namespace {

namespace gfx = platform::gfx;

// Keeps the hook calls in order, so an empty log proves that neither start-up nor shut-down
// reached the fade-out list.
struct LoggingNeighbours : EngineNeighbourHooks {
  void init_fade_out_list() override { log.push_back("init_fade_out_list"); }
  void release_fade_out_list() override { log.push_back("release_fade_out_list"); }
  std::vector<std::string> log;
};

// Not an owner: the adapter belongs to the unique_ptr that the factory returns, and this pointer
// only lets the test look at it while the renderer holds it.
gfx::FakeAdapter* last_adapter = nullptr;
std::unique_ptr<gfx::Adapter> failing_adapter() {
  auto adapter = std::make_unique<gfx::FakeAdapter>();
  // The factory itself succeeds and the refusal comes later, when the device is created, so the
  // renderer is left half started with an adapter but no device.
  adapter->create_result = gfx::Result::NotAvailable;
  last_adapter = adapter.get();
  return adapter;
}

TEST(EngineStartup, ShutdownAfterAFailedRendererReleasesOnlyTheRenderer) {
  TempRoot root;
  BoxRecorder boxes;
  LoggingNeighbours neighbours;
  // The hooks and the renderer are global, so both are set before engine_startup() and put back at
  // the end of the test.
  set_engine_neighbour_hooks(&neighbours);
  renderer.set_adapter_factory(&failing_adapter);

  EXPECT_FALSE(engine_startup());
  ASSERT_NE(last_adapter, nullptr);
  EXPECT_NE(renderer.adapter, nullptr);  // the adapter was made, the device refused
  // Taken before engine_shutdown() drops the adapter, so the later check need not go through
  // last_adapter.
  auto device_log = last_adapter->log;

  engine_shutdown();
  EXPECT_EQ(renderer.adapter, nullptr);
  EXPECT_EQ(renderer.state, 0);
  // The steps after the renderer were never started, so shut-down must not release them: no hook
  // call, no input, no cursor, no display format and no back buffer.
  EXPECT_TRUE(neighbours.log.empty());
  EXPECT_EQ(input.created, 0);
  EXPECT_EQ(cursor.loaded, 0);
  EXPECT_FALSE(display_format.is_ready());
  EXPECT_FALSE(back_buffer_surface.has_surface());
  EXPECT_TRUE(device_log->empty());  // no device, so no device call

  engine_shutdown();  // a second time finds nothing
  renderer.set_adapter_factory(nullptr);
  // neighbours lives on this test's stack, so the global pointer to it has to go before the test
  // returns.
  set_engine_neighbour_hooks(nullptr);
}

// The number is padded to three digits, so 7 gives QV007 and 42 gives QV042; the flag picks JPG
// over BMP.
TEST(EngineStartup, CaptureNamesCountFromZeroWithLeadingZeros) {
  EXPECT_EQ(capture_file_name(0, false), "QV000.BMP");
  EXPECT_EQ(capture_file_name(7, true), "QV007.JPG");
  EXPECT_EQ(capture_file_name(42, false), "QV042.BMP");
  EXPECT_EQ(capture_file_name(999, true), "QV999.JPG");
}

TEST(EngineStartup, NextCaptureNameSkipsTakenOnesOfItsOwnKind) {
  TempRoot root;
  root.write("QV000.BMP", "x");
  root.write("QV001.BMP", "x");
  EXPECT_EQ(next_capture_file_name(false), "QV002.BMP");
  // The two BMP files do not use up numbers for JPG, which still starts at 000.
  EXPECT_EQ(next_capture_file_name(true), "QV000.JPG");
  // Empty files count as taken too, since existence decides; with every number used the result is
  // an empty name.
  for (int n = 0; n < CAPTURE_FILE_COUNT; ++n) root.write(capture_file_name(n, true), "");
  EXPECT_EQ(next_capture_file_name(true), "");
}

class ScreenCaptureTest : public ::testing::Test {
 protected:
  // save_screenshot() runs here without engine_startup(), so the global renderer is marked as
  // initialised by hand, and the destructor clears the mark for later tests.
  ScreenCaptureTest() { renderer.initialised = 1; }
  ~ScreenCaptureTest() override { renderer.initialised = 0; }
  TempRoot root;
  BoxRecorder boxes;
  GlobalFakeDevice fake;
};

TEST_F(ScreenCaptureTest, WritesTheNextFreeBmpAndNamesIt) {
  root.write("QV000.BMP", "x");
  root.write("QV001.BMP", "x");
  save_screenshot();
  ASSERT_TRUE(root.exists("QV002.BMP"));
  // 54 bytes of BMP headers and three bytes per pixel. A row of 1024 * 3 = 3072 bytes is already a
  // multiple of four, so no row padding is added.
  EXPECT_EQ(root.read("QV002.BMP").size(), 54u + 1024u * 768u * 3u);
  EXPECT_EQ(root.read("QV001.BMP"), "x");
  EXPECT_EQ(fake.calls("front_buffer_data").size(), 1u);
  ASSERT_EQ(boxes.boxes.size(), 1u);
  const std::string& text = boxes.boxes[0].text;
  EXPECT_EQ(text, "The current screen has been captured to file QV002.BMP.");
}

TEST_F(ScreenCaptureTest, MarkerFileMakesAJpeg) {
  // The mere presence of this empty file switches captures to JPEG; QV000.BMP does not stop the
  // JPEG from taking number 000.
  root.write("output_jpg.sys", "");
  root.write("QV000.BMP", "x");
  save_screenshot();
  ASSERT_TRUE(root.exists("QV000.JPG"));
  const std::string jpeg = root.read("QV000.JPG");
  ASSERT_GT(jpeg.size(), 2u);
  // A JPEG stream starts with 0xFF 0xD8. The cast matters where char is signed, as 0xFF would then
  // compare as -1.
  EXPECT_EQ(static_cast<unsigned char>(jpeg[0]), 0xFF);
  EXPECT_EQ(static_cast<unsigned char>(jpeg[1]), 0xD8);
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, "The current screen has been captured to file QV000.JPG.");
}

TEST_F(ScreenCaptureTest, LostDeviceOrFullSetCapturesNothing) {
  // The device status is put back before the second capture, so that one can only be stopped by
  // the full set of BMP names. In both cases the front buffer is not read and no box appears.
  fake.device->behaviour().status = gfx::DeviceStatus::Lost;
  save_screenshot();
  fake.device->behaviour().status = gfx::DeviceStatus::Ok;
  for (int n = 0; n < CAPTURE_FILE_COUNT; ++n) root.write(capture_file_name(n, false), "");
  save_screenshot();
  EXPECT_TRUE(fake.calls("front_buffer_data").empty());
  EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(ScreenCaptureTest, ADiskFullAtCloseKeepsTheOldCaptureAndSaysSo) {
  // Once the last bytes failed at the close and the capture was still told.
  for (const char* kind : {"BMP", "JPG"}) {
    SCOPED_TRACE(kind);
    const std::string old_name = std::string("QV000.") + kind, new_name = std::string("QV001.") + kind;
    if (std::string(kind) == "JPG") root.write("output_jpg.sys", "");
    root.write(old_name, "old");
    // Without this the second pass could find the message of the first.
    boxes.boxes.clear();
    platform::fail_next_write_step(platform::WriteStep::close);
    save_screenshot();
    // Disarms the failure so that it cannot reach the file writes of the next pass or a later
    // test.
    platform::fail_next_write_step(platform::WriteStep::none);
    EXPECT_EQ(root.read(old_name), "old");
    EXPECT_FALSE(root.exists(new_name));
    // The temporary file must go as well, or a failed capture would leave its partial data in the
    // folder.
    EXPECT_FALSE(root.exists(new_name + ".TMP"));
    ASSERT_FALSE(boxes.boxes.empty());
    EXPECT_EQ(boxes.boxes.back().text, "The current screen could not be captured to file " + new_name + ".");
  }
}

TEST_F(ScreenCaptureTest, AFailedWriteIsToldAndNothingIsLeftBehind) {
  root.write("QV000.BMP.TMP/blocker", "");  // a folder where the temporary file should go
  save_screenshot();
  EXPECT_FALSE(root.exists("QV000.BMP"));
  ASSERT_FALSE(boxes.boxes.empty());
  // Only the last box is compared, so other boxes may come before it.
  EXPECT_EQ(boxes.boxes.back().text, "The current screen could not be captured to file QV000.BMP.");
}

}  // namespace
