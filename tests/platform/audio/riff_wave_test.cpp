/*
 * Checks the reader of RIFF wave images on images built in memory: a good one yields sample
 * format, frequency and the place and size of its data, while malformed or unsupported ones are
 * refused. An overstated RIFF length alone is tolerated.
 */
#include "platform/audio/riff_wave.h"

#include <gtest/gtest.h>

#include "platform/audio/audio_backend.h"
#include "tests/support/wave_image.h"

namespace {

bool parse(const std::string& image, platform::RiffWave& out) {
  return platform::RiffWave::parse(reinterpret_cast<const std::uint8_t*>(image.data()), image.size(), out);
}

TEST(RiffWave, ReadsPcmFormatAndData) {
  platform::RiffWave w;
  // The three-byte LIST body makes the parser step over an unknown chunk of odd length before it
  // finds the format.
  std::string image =
      riff_image(wave_chunk("LIST", "odd") + wave_chunk("fmt ", wave_format_body(1, 2, 11025, 8)) +
                 wave_chunk("data", std::string(10, 'x')));
  ASSERT_TRUE(parse(image, w));
  EXPECT_EQ(w.format, platform::AUDIO_FORMAT_STEREO8);
  EXPECT_EQ(w.frequency, 11025u);
  EXPECT_EQ(w.data_size, 10u);
  EXPECT_EQ(image.substr(w.data_offset, 10), std::string(10, 'x'));
}

TEST(RiffWave, RefusesBadImages) {
  const std::string fmt = wave_chunk("fmt ", wave_format_body(1, 1, 22050, 16));
  std::string overlong = riff_image(fmt + wave_chunk("data", "abcd"));
  // The image ends with a four-byte size and four bytes of data, so this is the size's lowest
  // byte: 4 becomes 127.
  overlong[overlong.size() - 8] = '\x7f';  // data chunk claims more than the image holds
  const std::string cases[] = {
      "RIFF",
      riff_image(""),
      "RIFX" + tone_wave(4).substr(4),
      riff_image(wave_chunk("data", "abcd") + fmt),
      riff_image(wave_chunk("fmt ", wave_format_body(3, 1, 22050, 32)) + wave_chunk("data", "abcd")),
      riff_image(wave_chunk("fmt ", wave_format_body(1, 3, 22050, 16)) + wave_chunk("data", "abcdef")),
      riff_image(wave_chunk("fmt ", wave_format_body(1, 1, 22050, 12)) + wave_chunk("data", "abcd")),
      riff_image(wave_chunk("fmt ", "short")),
      riff_image(fmt),
      overlong,
      tone_wave(100).substr(0, 60),
      std::string("RIFF\x01\0\0\0WAVE$\xff\x12\xfa#\0&", 19),  // RIFF length inside its own header
  };
  for (const std::string& image : cases) {
    platform::RiffWave w;
    EXPECT_FALSE(parse(image, w)) << testing::PrintToString(image);
  }
}

TEST(RiffWave, OverstatedRiffLengthStopsAtImageEnd) {
  std::string image = tone_wave(8);
  // The two low bytes of the RIFF length now claim at least 65535 bytes, yet the eight 16-bit
  // samples still give 16.
  image[4] = '\xff';
  image[5] = '\xff';
  platform::RiffWave w;
  ASSERT_TRUE(parse(image, w));
  EXPECT_EQ(w.data_size, 16u);
}

}  // namespace
