#include "tests/engine/app/app_test_support.h"

namespace {

struct MusicTable : SoundHooks {
  int music_entries() override { return 5; }
  std::int16_t pick_music(int use, std::int16_t, std::int16_t avoid) override {
    if (use == MUSIC_BACKGROUND) return avoid == 1 ? 0 : 1;  // only one background piece
    return static_cast<std::int16_t>(use + 10);
  }
  void play_music(std::int16_t entry) override { played.push_back(entry); }
  bool music_playing() override { return playing; }
  std::vector<int> played;
  bool playing = false;
};

}  // namespace

class MusicTest : public AppTest {
 protected:
  void SetUp() override {
    set_sound_hooks(&table);
    app.real_time_ms = 50000;
  }
  MusicTable table;
};

TEST_F(MusicTest, BackgroundPieceThenSilenceThenNextPiece) {
  app.update_music();
  EXPECT_EQ(table.played, std::vector<int>{1});
  app.real_time_ms += 1000;
  app.update_music();  // the piece has ended: the silence begins
  EXPECT_EQ(app.silence_started, 51000u);
  app.real_time_ms += 6000;
  app.update_music();
  EXPECT_EQ(table.played.size(), 1u);
  app.real_time_ms += 1;
  app.update_music();
  // Only the piece just played fits: no pick on this tick, no entry 0 asked for...
  EXPECT_EQ(table.played, std::vector<int>{1});
  app.update_music();
  // ...and the next tick may take it again.
  EXPECT_EQ(table.played, (std::vector<int>{1, 1}));
}

TEST_F(MusicTest, WinThemeOnceThenMenuMusic) {
  game.game_result = 1;
  app.update_music();
  EXPECT_EQ(table.played, std::vector<int>{13});
  app.update_music();
  EXPECT_EQ(table.played, (std::vector<int>{13, 12}));
  EXPECT_EQ(app.theme_played, 1);
}

TEST_F(MusicTest, NothingWhileMusicPlays) {
  table.playing = true;
  app.update_music();
  EXPECT_TRUE(table.played.empty());
}
