#include "platform/media/media_decoder.h"

#include <gtest/gtest.h>

#include "platform/media/media_probe.h"
#include "tests/support/ogg_tone.h"
#include "tests/support/temp_root.h"

namespace {

TEST(MediaProbe, AsksForWhatMusicVideosAndTheAlbumNeed) {
  // Debian 12's libraries have every part: the Vorbis decoder, the Ogg
  // demuxer, libvpx's VP8 encoder, the WebM muxer and the JPEG writer.
  EXPECT_EQ(platform::media_runtime_missing(), "");
  EXPECT_TRUE(platform::media_runtime_available());
  platform::MediaNeeds needs;
  needs.encoder = "no-such-encoder";
  needs.muxer = "no-such-muxer";
  EXPECT_EQ(platform::media_runtime_missing(needs),
            "the VP8 encoder (no-such-encoder), the WebM muxer (no-such-muxer)");
}

TEST(MediaDecoder, DecodesAnOggPieceToPcmAndSeeksBack) {
  ASSERT_TRUE(platform::media_runtime_available());
  TempRoot root;
  const auto file = root.path() / "tone.ogg";
  ASSERT_TRUE(write_tone_ogg(file, 1.0, 22050, 2));
  platform::MediaDecoder decoder;
  ASSERT_TRUE(decoder.open(file.string()));
  EXPECT_EQ(decoder.channels(), 2);
  EXPECT_EQ(decoder.sample_rate(), 22050u);
  std::vector<std::uint8_t> block;
  std::uint32_t time = 0, last = 0;
  std::size_t bytes = 0;
  int loud = 0;
  while (decoder.read_audio(block, time)) {
    EXPECT_GE(time, last);
    last = time;
    bytes += block.size();
    for (std::size_t i = 0; i + 1 < block.size(); i += 2)
      loud += std::abs(static_cast<std::int16_t>(block[i] | (block[i + 1] << 8))) > 4000;
  }
  EXPECT_NEAR(static_cast<double>(bytes) / 4, 22050, 2048);
  EXPECT_GT(last, 900u);
  EXPECT_GT(loud, 1000);
  ASSERT_TRUE(decoder.seek(0));
  ASSERT_TRUE(decoder.read_audio(block, time));
  EXPECT_LT(time, 100u);
}

// The data kit's music is part of a reproducible tree: the same samples
// give the same bytes (no random stream serial).
TEST(OggVorbisWriter, TheSameSamplesWriteTheSameFile) {
  TempRoot root;
  ASSERT_TRUE(write_tone_ogg(root.path() / "a.ogg", 0.5));
  ASSERT_TRUE(write_tone_ogg(root.path() / "b.ogg", 0.5));
  EXPECT_EQ(root.read("a.ogg"), root.read("b.ogg"));
}

TEST(MediaDecoder, RefusesWhatIsNotMedia) {
  TempRoot root;
  root.write("junk.ogg", "OggS but not really");
  platform::MediaDecoder decoder;
  EXPECT_FALSE(decoder.open((root.path() / "junk.ogg").string()));
  EXPECT_FALSE(decoder.open((root.path() / "missing.ogg").string()));
  std::vector<std::uint8_t> block;
  std::uint32_t time = 0;
  EXPECT_FALSE(decoder.read_audio(block, time));
}

}  // namespace
