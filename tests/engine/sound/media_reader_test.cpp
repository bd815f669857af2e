/*
 * Drives a MediaReader over a generated 0.6-second Ogg tone on the recording backend, with a
 * hand-set clock in place of the real one. The fixture opens the device, installs the clock,
 * writes the tone and takes a source. The tests then open the reader and step it with update().
 */
#include "engine/sound/media_reader.h"

#include <gtest/gtest.h>

#include "platform/clock/clock.h"
#include "tests/engine/sound/fake_sound.h"
#include "tests/support/ogg_tone.h"
#include "tests/support/temp_root.h"

namespace {

std::uint32_t fake_now = 0;
std::uint32_t fake_clock() { return fake_now; }

class MediaReaderTest : public FakeSoundTest {
 protected:
  void SetUp() override {
    FakeSoundTest::SetUp();
    // A nonzero start matters: a position taken from the raw clock would read 50000 and fail the
    // bounds under 300.
    fake_now = 50000;
    platform::set_clock_source(fake_clock);
    ASSERT_TRUE(write_tone_ogg(root.path() / "MUSIC" / "Tone.ogg", 0.6));
    source = sound_device.get_source();
  }
  void TearDown() override {
    // The reader goes first, while the device and its source are still open.
    reader.close();
    platform::set_clock_source(nullptr);
    FakeSoundTest::TearDown();
  }
  TempRoot root;
  SoundSource* source = nullptr;
  MediaReader reader;
};

TEST_F(MediaReaderTest, StreamsAheadOfTheClockUntilTheEndThenSeeksBack) {
  ASSERT_TRUE(reader.open("music\\TONE.OGG", &source));
  ASSERT_TRUE(reader.has_audio_output());
  EXPECT_EQ(source->looping, 0);
  EXPECT_EQ(reader.update(0), MediaReader::PLAYING);
  EXPECT_GE(reader.last_audio_time, 200u);
  EXPECT_LT(reader.last_audio_time, 300u);
  EXPECT_EQ(source->state(), 2);
  const std::size_t queued = al_source(source).queue.size();
  EXPECT_GT(queued, 0u);

  fake_now += 250;  // the position now comes from the reader's own clock
  EXPECT_EQ(reader.update(0), MediaReader::PLAYING);
  // 250 ms on the clock plus the lead of at least 200 ms seen after the first update.
  EXPECT_GE(reader.last_audio_time, 450u);

  al.finish(source->id);  // everything queued so far has played
  fake_now += 1000;
  // The clock stands 1250 ms past the start, beyond the 600 ms tone, and ENDED repeats on later
  // calls.
  EXPECT_EQ(reader.update(0), MediaReader::ENDED);
  EXPECT_EQ(reader.update(0), MediaReader::ENDED);
  // Equal counts mean the played buffers were released, not just unqueued.
  EXPECT_EQ(sound_device.buffer_count(), static_cast<int>(al_source(source).queue.size()));

  reader.seek(0);
  EXPECT_EQ(reader.clock_base, 0u);
  EXPECT_EQ(reader.update(0), MediaReader::PLAYING);
  EXPECT_LT(reader.last_audio_time, 300u);
}

TEST_F(MediaReaderTest, WithoutASourceTheAudioIsIgnored) {
  SoundSource* none = nullptr;
  EXPECT_TRUE(reader.open("MUSIC\\TONE.OGG", &none));
  // The file opens without a source, but its audio is dropped.
  EXPECT_FALSE(reader.has_audio());
  EXPECT_EQ(reader.update(0), MediaReader::NOTHING);
  EXPECT_FALSE(reader.open("MUSIC\\NONE.OGG", &source));
  EXPECT_FALSE(reader.open("..\\outside.ogg", &source));
  EXPECT_EQ(reader.update(0), MediaReader::NOTHING);
}

TEST_F(MediaReaderTest, ClosingTakesTheStreamedBuffersOff) {
  ASSERT_TRUE(reader.open("MUSIC\\TONE.OGG", &source));
  reader.update(0);
  reader.close();
  EXPECT_EQ(al_source(source).queue.size(), 0u);
  EXPECT_EQ(sound_device.buffer_count(), 0);
  EXPECT_EQ(reader.update(0), MediaReader::NOTHING);
}

}  // namespace
