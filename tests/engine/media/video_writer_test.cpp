// The video writer's recordings read back by the media reader: frame times
// as the frame loop stamps them, the picture scaled to the recording size,
// the end of the file; and nothing at all without the media runtime.
#include "engine/media/video_writer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/app/app.h"
#include "engine/render/texture.h"
#include "engine/sound/media_reader.h"
#include "platform/gfx/device.h"
#include "platform/media/webm_writer.h"
#include "tests/engine/render/fake_render_device.h"
#include "tests/support/temp_root.h"

namespace {

constexpr int SCREEN_W = 1024, SCREEN_H = 768;

// Four quadrants of the screen: red, green / blue, white (0xRRGGBB).
std::uint32_t quadrant(int x, int y, int w, int h) {
  static constexpr std::uint32_t COLOURS[4] = {0xE02020, 0x20E020, 0x2020E0, 0xF0F0F0};
  return COLOURS[(y >= h / 2 ? 2 : 0) + (x >= w / 2 ? 1 : 0)];
}

// The pattern in X8R8G8B8, rows bottom-up as the frame loop copies them.
void fill_frame(std::uint8_t* buffer) {
  for (int y = 0; y < SCREEN_H; ++y) {
    std::uint8_t* row = buffer + static_cast<std::size_t>(SCREEN_H - 1 - y) * SCREEN_W * 4;
    for (int x = 0; x < SCREEN_W; ++x) {
      const std::uint32_t c = quadrant(x, y, SCREEN_W, SCREEN_H);
      row[x * 4] = c & 255;
      row[x * 4 + 1] = c >> 8 & 255;
      row[x * 4 + 2] = c >> 16 & 255;
      row[x * 4 + 3] = 0;
    }
  }
}

class VideoWriterTest : public ::testing::Test {
 protected:
  VideoWriterTest() { app.media_runtime_available = 1; }
  ~VideoWriterTest() override { app.media_runtime_available = 0; }

  void record(const char* path, int frames) {
    VideoWriter writer;
    ASSERT_TRUE(writer.open(path, 30, 7, SCREEN_W, SCREEN_H));
    EXPECT_EQ(writer.bytes_per_pixel, 4);
    ASSERT_NE(writer.frame_buffer, nullptr);
    // The frame loop fills the buffer in place and hands in null; the
    // pattern stays in it from frame to frame.
    fill_frame(writer.frame_buffer);
    for (int i = 0; i < frames; ++i) writer.write_frame(nullptr, static_cast<std::uint32_t>(i * 100 / 3));
    EXPECT_TRUE(writer.close());
    EXPECT_EQ(writer.frame_buffer, nullptr);
  }

  TempRoot root;
  FakeRenderDevice fake;
};

}  // namespace

TEST_F(VideoWriterTest, RecordingReadsBackAtTheFrameLoopsTimesAndSize) {
  record(("QV00" + std::string(VIDEO_EXTENSION)).c_str(), 60);
  EXPECT_TRUE(root.exists("QV00.webm"));
  EXPECT_FALSE(root.exists("QV00.webm.tmp"));

  MediaReader reader;
  ASSERT_TRUE(reader.open("QV00.webm", nullptr));
  ASSERT_TRUE(reader.has_video_texture());
  EXPECT_EQ(reader.video_width(), platform::WebmWriter::OUTPUT_WIDTH);
  EXPECT_EQ(reader.video_height(), platform::WebmWriter::OUTPUT_HEIGHT);
  std::vector<std::uint32_t> times;
  for (int i = 0; i < 5; ++i) {
    std::uint32_t t = 0;
    ASSERT_EQ(reader.read_sample(i == 0, t), 1);
    times.push_back(t);
  }
  EXPECT_EQ(times, (std::vector<std::uint32_t>{0, 33, 66, 100, 133}));

  // The first frame, scaled to 320 x 240, upright: each quadrant's middle.
  platform::gfx::LockedRect rect;
  auto& texture = *reader.video_texture()->device_texture();
  ASSERT_TRUE(platform::gfx::succeeded(texture.lock(0, &rect, nullptr, 0)));
  for (int qy : {60, 180})
    for (int qx : {80, 240}) {
      const std::uint8_t* p = static_cast<const std::uint8_t*>(rect.bits) + qy * rect.pitch + qx * 4;
      const std::uint32_t want = quadrant(qx, qy, 320, 240);
      EXPECT_NEAR(p[2], int(want >> 16 & 255), 24) << qx << "," << qy;
      EXPECT_NEAR(p[1], int(want >> 8 & 255), 24) << qx << "," << qy;
      EXPECT_NEAR(p[0], int(want & 255), 24) << qx << "," << qy;
    }
  texture.unlock(0);

  // Played on: the last frame is shown when the file ends, then the end.
  EXPECT_EQ(reader.update(100000), MediaReader::ENDED_WITH_FRAME);
  EXPECT_EQ(reader.last_video_time, 59u * 100 / 3);
  EXPECT_EQ(reader.update(100033), MediaReader::ENDED);
  reader.seek(0);
  EXPECT_EQ(reader.update(0), MediaReader::FRAME_READY);
}

TEST_F(VideoWriterTest, FailuresLeaveTheWriterClosedAndNoFile) {
  VideoWriter writer;
  EXPECT_FALSE(writer.open("NOFOLDER\\QV01.webm", 30, 7, SCREEN_W, SCREEN_H));
  EXPECT_FALSE(writer.is_open());
  EXPECT_FALSE(writer.open("QV01.webm", 30, 4, SCREEN_W, SCREEN_H)) << "no recording of that pixel format";
  EXPECT_FALSE(writer.open("QV01.webm", 30, 7, 0, SCREEN_H));
  EXPECT_FALSE(root.exists("QV01.webm"));
  EXPECT_FALSE(root.exists("QV01.webm.tmp"));
  EXPECT_EQ(VideoWriter::frame_bytes_per_pixel(3), 2);
  EXPECT_EQ(VideoWriter::frame_bytes_per_pixel(5), 3);
  EXPECT_EQ(VideoWriter::frame_bytes_per_pixel(11), 4);

  // The encoder refuses frames of another size and times that do not advance.
  platform::WebmWriter encoder;
  ASSERT_TRUE(encoder.open((root.path() / "QV02.webm").string(), platform::FrameLayout::r5g6b5, 64, 48));
  std::vector<std::uint8_t> frame(64 * 48 * 2, 0x55);
  EXPECT_TRUE(encoder.write_frame(frame.data(), 64, 48, 128, 0));
  EXPECT_FALSE(encoder.write_frame(frame.data(), 32, 48, 64, 33));
  EXPECT_FALSE(encoder.write_frame(frame.data(), 64, 48, 128, 0));
  EXPECT_TRUE(encoder.is_open());
  EXPECT_TRUE(encoder.close());
  EXPECT_TRUE(root.exists("QV02.webm"));
}

TEST_F(VideoWriterTest, WithoutTheMediaRuntimeNothingIsWrittenOrRead) {
  record("QV03.webm", 3);
  app.media_runtime_available = 0;
  VideoWriter writer;
  EXPECT_FALSE(writer.open("QV04.webm", 30, 7, SCREEN_W, SCREEN_H));
  writer.write_frame(nullptr, 0);
  EXPECT_FALSE(root.exists("QV04.webm"));
  MediaReader reader;
  EXPECT_FALSE(reader.open("QV03.webm", nullptr));
  EXPECT_EQ(reader.update(0), MediaReader::NOTHING);
}
