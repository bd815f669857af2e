/*
 * Plays generated tones through the music and ambience players and checks gain, fades, looping and
 * shut-down on the recording backend. Two clocks are at work: the app's frame time paces the
 * fades, and the reader clock paces the streams. The players use sources held by sound_man, so
 * play() fails once those are freed.
 */
#include <gtest/gtest.h>

#include "engine/app/config.h"
#include "engine/sound/ambient_player.h"
#include "engine/sound/music_player.h"
#include "engine/sound/sound_env.h"
#include "engine/sound/sound_man.h"
#include "platform/clock/clock.h"
#include "tests/engine/sound/fake_sound.h"
#include "tests/support/ogg_tone.h"
#include "tests/support/temp_root.h"

namespace {

using platform::AudioParam;

std::uint32_t reader_now = 0;
std::uint32_t reader_clock() { return reader_now; }

class PlayersTest : public FakeSoundTest {
 protected:
  void SetUp() override {
    FakeSoundTest::SetUp();
    reader_now = 10000;
    platform::set_clock_source(reader_clock);
    app.running = 1;
    app.quit_requested = 0;
    app.real_time_ms = 20000;
    app.frame_elapsed_ms = 0;  // no frame has passed yet, whatever an earlier test ran
    config.stream_volume = 50;
    ASSERT_TRUE(write_tone_ogg(root.path() / "MUSIC" / "Long.ogg", 1.0));
    ASSERT_TRUE(write_tone_ogg(root.path() / "MUSIC" / "Short.ogg", 0.3));
    // The player is opened after this, and the first test expects it to report 50 without a
    // set_volume() call.
    config.music_volume = 50;
    music_player.open();
    ambient_player.open();
    sound_man.init();
  }
  void TearDown() override {
    // The reverse of the opening order in SetUp, with the device closed last.
    sound_man.release();
    ambient_player.close();
    music_player.close();
    platform::set_clock_source(nullptr);
    FakeSoundTest::TearDown();
  }
  // One frame of `ms` on both clocks.
  void frame(std::uint32_t ms, bool reader_clock_runs = true) {
    app.real_time_ms += ms;
    app.frame_elapsed_ms = ms;
    // With the reader clock held, a stream cannot run to its end, so a piece that stops was ended
    // by its fade.
    if (reader_clock_runs) reader_now += ms;
  }
  float music_gain() { return al_source(sound_man.music_source).floats[AudioParam::gain]; }

  TempRoot root;
};

TEST_F(PlayersTest, MusicPlaysAtTheListenerAtHalfItsVolume) {
  EXPECT_EQ(music_player.volume, 50);
  ASSERT_TRUE(music_player.play("MUSIC\\Long.ogg", STREAM_PLAY_ONCE));
  EXPECT_TRUE(music_player.is_playing("music\\LONG.OGG"));
  EXPECT_FALSE(music_player.is_playing("MUSIC\\Short.ogg"));
  EXPECT_EQ(sound_man.music_source->relative, 1);
  // Volume 50 is 0.5, and music is sent at half of that.
  EXPECT_FLOAT_EQ(music_gain(), 0.25f);
  EXPECT_EQ(al_source(sound_man.music_source).state, platform::SourceState::playing);
  EXPECT_FALSE(music_player.play("MUSIC\\Missing.ogg", STREAM_PLAY_ONCE));
  // The failed play has also ended the piece that was running; a null name asks about any piece.
  EXPECT_FALSE(music_player.is_playing(nullptr));
}

TEST_F(PlayersTest, VolumeWhileSilentIsOnlyStored) {
  music_player.set_volume(80);
  EXPECT_EQ(music_player.volume, 80);
  EXPECT_FLOAT_EQ(music_gain(), 1.0f);  // the source default
  ASSERT_TRUE(music_player.play("MUSIC\\Long.ogg", STREAM_PLAY_ONCE));
  // The stored 80 takes effect at play(): 0.8 halved is 0.4.
  EXPECT_FLOAT_EQ(music_gain(), 0.4f);
}

TEST_F(PlayersTest, FadeOutRunsOnFrameTimeAndEndsThePiece) {
  ASSERT_TRUE(music_player.play("MUSIC\\Long.ogg", STREAM_FADE_OUT));
  music_player.update();
  EXPECT_FLOAT_EQ(music_gain(), 0.25f);
  // The piece still plays before the eighth update and is over after it, so the fade lasts more
  // than seven and at most eight seconds of frame time.
  for (int i = 0; i < 8; ++i) {
    frame(1000, false);  // the stream itself stands still
    EXPECT_TRUE(music_player.is_playing(nullptr));
    music_player.update();
  }
  EXPECT_EQ(music_player.channel.fade_remaining, 0);
  EXPECT_FALSE(music_player.is_playing(nullptr));
}

TEST_F(PlayersTest, LoopedPieceStartsOverAtItsEnd) {
  ASSERT_TRUE(music_player.play("MUSIC\\Short.ogg", STREAM_LOOP));
  bool restarted = false;
  // Thirty frames make 3 seconds, ample for a 0.3-second tone. A changed start_time marks the
  // restart.
  for (int i = 0; i < 30 && !restarted; ++i) {
    frame(100);
    al.finish(sound_man.music_source->id);
    const std::uint32_t before = music_player.channel.start_time;
    music_player.update();
    restarted = music_player.channel.start_time != before;
    EXPECT_TRUE(music_player.is_playing(nullptr));
  }
  EXPECT_TRUE(restarted);
  music_player.update();
  EXPECT_LT(music_player.channel.reader->last_audio_time, 300u);
}

TEST_F(PlayersTest, AmbienceChannelsUseTheChannelSources) {
  ASSERT_TRUE(ambient_player.play("MUSIC\\Long.ogg", 2, STREAM_FADE_OUT));
  EXPECT_TRUE(ambient_player.is_playing("music\\long.ogg", 2));
  EXPECT_FALSE(ambient_player.is_playing(nullptr, 0));
  // Channel 2 was accepted above, and 3 is already out of range.
  EXPECT_FALSE(ambient_player.play("MUSIC\\Long.ogg", 3, STREAM_PLAY_ONCE));
  // Ambience is not halved as music is: 50 arrives as 0.5. The gain is read from the first channel
  // source although the piece runs on channel 2.
  EXPECT_FLOAT_EQ(al_source(sound_man.channel_sources[0]).floats[AudioParam::gain], 0.5f);
  frame(1000, false);
  ambient_player.update();
  // One frame of 1000 ms leaves 4000, so this fade starts at 5000.
  EXPECT_EQ(ambient_player.channels[2].fade_remaining, 4000);
  ambient_player.set_state(STREAM_FADE_OUT, 2);  // already fading: no restart
  EXPECT_EQ(ambient_player.channels[2].fade_remaining, 4000);
}

TEST_F(PlayersTest, NothingPlaysWithoutSources) {
  sound_man.free_sources();
  EXPECT_FALSE(music_player.play("MUSIC\\Long.ogg", STREAM_PLAY_ONCE));
  EXPECT_FALSE(ambient_player.play("MUSIC\\Long.ogg", 0, STREAM_PLAY_ONCE));
  music_player.close();
  EXPECT_EQ(music_player.stop(), -1);
}

// TearDown closes the players and the device once more after this test, so each close has to
// tolerate a second call.
TEST_F(PlayersTest, ShutDownOrderFreesEveryBufferOnce) {
  ASSERT_TRUE(music_player.play("MUSIC\\Long.ogg", STREAM_PLAY_ONCE));
  ASSERT_TRUE(ambient_player.play("MUSIC\\Short.ogg", 0, STREAM_LOOP));
  ambient_player.update();
  sound_device.close();  // the device first, then the players, as at shut-down
  ambient_player.close();
  music_player.close();
  // The backend counts deletions of buffers it does not know. Zero shows that no player deleted
  // again what the device had already freed, and the empty map shows that nothing was left behind.
  EXPECT_EQ(al.deleted_unknown_buffers, 0);
  EXPECT_TRUE(al.buffers.empty());
}

}  // namespace
