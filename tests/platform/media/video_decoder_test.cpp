/*
 * Writes a small WMV clip of solid-colour frames, decodes it through VideoDecoder and compares
 * size, times and pixels, then checks that files without video are refused. The pixel helpers turn
 * decoded bytes into 0xRRGGBB and allow for the codec's loss.
 */
#include "platform/media/video_decoder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "platform/media/wmv_clip_writer.h"
#include "tests/support/ogg_tone.h"
#include "tests/support/temp_root.h"

namespace {

// 0xRRGGBB of the decoded pixel at (x, y), the bytes being blue, green, red, 255.
std::uint32_t rgb_at(const std::vector<std::uint8_t>& pixels, int width, int x, int y) {
  // Rows follow each other without padding: (63, 47) at width 64 gives (47 * 64 + 63) * 4 = 12284,
  // the last pixel of 12288 bytes.
  const std::uint8_t* p = pixels.data() + (static_cast<std::size_t>(y) * width + x) * 4;
  EXPECT_EQ(p[3], 255);
  return std::uint32_t(p[2]) << 16 | std::uint32_t(p[1]) << 8 | p[0];
}

// The codec is lossy: each channel within a few steps.
bool near_rgb(std::uint32_t a, std::uint32_t b) {
  for (int shift = 0; shift < 24; shift += 8)
    if (std::abs(int(a >> shift & 255) - int(b >> shift & 255)) > 12) return false;
  return true;
}

TEST(VideoDecoder, DecodesAWmvClipFrameByFrameWithItsTimes) {
  TempRoot root;
  const std::string file = (root.path() / "clip.wmv").string();
  const std::vector<std::uint32_t> colours = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};
  std::string error;
  ASSERT_TRUE(platform::write_wmv_clip(file, 64, 48, 10, colours, &error)) << error;

  platform::VideoDecoder decoder;
  ASSERT_TRUE(decoder.open(file));
  EXPECT_EQ(decoder.width(), 64);
  EXPECT_EQ(decoder.height(), 48);
  std::vector<std::uint8_t> pixels;
  std::uint32_t time = 0;
  for (std::size_t i = 0; i < colours.size(); ++i) {
    ASSERT_TRUE(decoder.read_frame(pixels, time)) << i;
    // Stops the test on a wrong size, as rgb_at reads the buffer without a bounds check.
    ASSERT_EQ(pixels.size(), 64u * 48u * 4u);
    // At 10 frames a second, frame i is due at 100 * i milliseconds, so the last one at 300.
    EXPECT_NEAR(double(time), 100.0 * double(i), 1.0);
    for (const auto& [x, y] : {std::pair{0, 0}, {63, 47}, {32, 24}})
      EXPECT_TRUE(near_rgb(rgb_at(pixels, 64, x, y), colours[i])) << std::hex << rgb_at(pixels, 64, x, y);
  }
  EXPECT_FALSE(decoder.read_frame(pixels, time));
  EXPECT_FALSE(decoder.read_frame(pixels, time));  // the end stays the end
}

TEST(VideoDecoder, RefusesFilesWithoutVideo) {
  TempRoot root;
  const auto tone = root.path() / "tone.ogg";
  ASSERT_TRUE(write_tone_ogg(tone, 0.2));
  const auto junk = root.path() / "junk.wmv";
  // The temporary stream closes at the end of this statement, so the text is written out before
  // the decoder opens the file.
  std::ofstream(junk) << "not a video at all";
  platform::VideoDecoder decoder;
  EXPECT_FALSE(decoder.open(tone.string()));
  EXPECT_FALSE(decoder.open(junk.string()));
  EXPECT_FALSE(decoder.open((root.path() / "missing.wmv").string()));
  EXPECT_FALSE(decoder.is_open());
  std::vector<std::uint8_t> pixels;
  std::uint32_t time = 0;
  EXPECT_FALSE(decoder.read_frame(pixels, time));
}

}  // namespace
