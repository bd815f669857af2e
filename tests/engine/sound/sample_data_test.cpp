// The sound tables, banks and music of the sample data tree, read back.
#include <gtest/gtest.h>

#include "engine/app/app.h"
#include "engine/app/sound_hooks.h"
#include "engine/core/resource_sets.h"
#include "engine/sound/music_player.h"
#include "engine/sound/music_res.h"
#include "engine/sound/sound_man.h"
#include "engine/sound/sound_res.h"
#include "engine/sound/sound_services.h"
#include "platform/audio/riff_wave.h"
#include "tests/engine/sound/fake_sound.h"
#include "tests/support/game_data_tree.h"
#include "tests/support/temp_root.h"

namespace {

// Runs the sound modules on a copy of the sample tree in a temporary root. The tree is copied
// before resource_sets loads, and the STD set is selected before the tables are initialised.
// TearDown releases everything in the reverse order, the device last.
class SampleDataTest : public FakeSoundTest {
 protected:
  void SetUp() override {
    FakeSoundTest::SetUp();
    copy_game_data_tree(root.path());
    resource_sets.load();
    ASSERT_TRUE(resource_sets.select(resource_sets.find_set("STD")));
    app.running = 1;
    music_player.open();
    sound_res.init();
    sound_man.init();
    music_res.init();
  }
  void TearDown() override {
    music_res.release();
    sound_man.release();
    sound_res.release();
    music_player.close();
    resource_sets.release();
    FakeSoundTest::TearDown();
  }
  TempRoot root;
};

TEST_F(SampleDataTest, EveryNamedSoundLoadsFromItsBank) {
  for (const char* id : {"I_BUTPOP", "I_BUTPUS", "I_SELL", "I_PHOTO", "I_POSIT", "SPLASH", "E_RAIN1",
                         "E_CROW1", "A_TOURTR", "A_TOURBO", "ELEPHANT1", "ELEPHANTS1"}) {
    const std::int16_t entry = sound_res.find(id);
    ASSERT_NE(entry, 0) << id;
    SoundBuffer* b = sound_res.buffer(sound_res.entry(entry), 1, 0);
    ASSERT_NE(b, nullptr) << id;
    // A buffer can exist without samples, so a non-null pointer alone would not prove that the
    // sound was loaded; the size does.
    EXPECT_GT(al.buffers[b->id].size, 1000u) << id;
  }
  SoundEntry& cheer = sound_res.entry(sound_res.find("V_CHEER"));
  EXPECT_EQ(cheer.per_sex, 1);
  // This sound is kept per sex, so the request names both the second variant and sex 1.
  EXPECT_GT(al.buffers[sound_res.buffer(cheer, 2, 1)->id].size, 1000u);
  EXPECT_EQ(sound_man.play("i_butpop", nullptr), 1);
  EXPECT_EQ(sound_man.play_channel(1, "E_RAIN1"), 1);
}

TEST_F(SampleDataTest, TwoBackgroundPiecesPlay) {
  // Starting from 0 avoids no piece; the second pass must then return a different one.
  std::int16_t last = 0;
  for (int i = 0; i < 2; ++i) {
    const std::int16_t pick = music_res.pick(MUSIC_USE_BACKGROUND, 0, last);
    ASSERT_NE(pick, 0);
    EXPECT_NE(pick, last);
    EXPECT_TRUE(music_player.play(music_res[pick].path.c_str(), STREAM_PLAY_ONCE)) << music_res[pick].path;
    EXPECT_TRUE(music_player.is_playing(nullptr));
    last = pick;
  }
  for (int use : {MUSIC_USE_MAINMENU, MUSIC_USE_THEME_WIN, MUSIC_USE_THEME_LOSE})
    EXPECT_NE(music_res.pick(use, 0, 0), 0) << use;
}

TEST_F(SampleDataTest, MusicChoiceAlternatesTheBackgroundPieces) {
  register_sound_services();
  app.music_started = app.silence_started = 0;
  app.last_background_piece = 0;
  std::vector<std::string> played;
  // Each round ends a piece and lets update_music() note the silence, from which the 7000 ms of
  // the next round count.
  for (int i = 0; i < 4; ++i) {
    app.real_time_ms += 7000;
    app.update_music();  // silence long enough: a piece starts
    played.push_back(music_player.file_name());
    music_player.stop();  // the piece ends
    app.real_time_ms += 100;
    app.update_music();  // the silence starts
  }
  // The hooks are global and would otherwise stay registered for later tests.
  set_sound_hooks(nullptr);
  EXPECT_NE(played[0], played[1]);
  // Two pieces that may not follow themselves can only alternate, whichever comes first.
  EXPECT_EQ(played[0], played[2]);
  EXPECT_EQ(played[1], played[3]);
  // Searching backwards from position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(played[0].rfind("MUSIC\\BACKGR", 0), 0u);
}

}  // namespace
