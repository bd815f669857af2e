/*
 * Checks how MusicRes turns fixed-width records into pieces, and how pick() chooses one by use,
 * scenario and the piece to avoid. The fixture's load() keeps the records in `rows` and hands the
 * table a callback into them, while the hooks supply scenario numbers for a zoo name. Pieces are
 * numbered from 1, and 0 means that none fits.
 */
#include "engine/sound/music_res.h"

#include <gtest/gtest.h>
#include <strings.h>

#include <string>
#include <vector>

#include "engine/core/util.h"
#include "engine/sound/sound_game_hooks.h"

namespace {

// The fields start at columns 0, 10, 26 and 42. Each replace() overwrites as many blanks as the
// text is long, so nothing shifts and an empty text leaves its field blank.
std::string music_record(const std::string& use, const std::string& zoo_a, const std::string& zoo_b,
                         const std::string& file) {
  std::string rec(MusicRes::RECORD_LENGTH, ' ');
  rec.replace(0, use.size(), use);
  rec.replace(10, zoo_a.size(), zoo_a);
  rec.replace(26, zoo_b.size(), zoo_b);
  rec.replace(42, file.size(), file);
  return rec;
}

class ScenarioHooks : public SoundGameHooks {
 public:
  std::vector<std::int16_t> scenarios_with_zoo(const char* zoo) override {
    if (strcasecmp(zoo, "ARCTIC.ZOO") == 0) return {3, 5, 7};
    return {};
  }
};

class MusicResTest : public testing::Test {
 protected:
  void load(std::vector<std::string> records) {
    rows = std::move(records);
    // The table asks for rows from 1, hence rows[n - 1].
    TableRows table{static_cast<int>(rows.size()), MusicRes::RECORD_LENGTH,
                    [this](int n) { return reinterpret_cast<const std::uint8_t*>(rows[n - 1].data()); }};
    ASSERT_TRUE(music.load_rows(table));
  }
  void SetUp() override { set_sound_game_hooks(&hooks); }
  void TearDown() override { set_sound_game_hooks(nullptr); }

  ScenarioHooks hooks;
  std::vector<std::string> rows;
  MusicRes music;
};

TEST_F(MusicResTest, TwoBackgroundPiecesAlternate) {
  load({music_record("BACKGROUND", "", "", "A.ogg"), music_record("MAINMENU", "", "", "M.ogg"),
        music_record("Background", "", "", "B.ogg")});
  std::string played;
  std::int16_t last = 0;
  for (int i = 0; i < 4; ++i) {
    last = music.pick(MUSIC_USE_BACKGROUND, 0, last);
    ASSERT_NE(last, 0);
    // "MUSIC\" takes up characters 0 to 5, so character 6 is the A or B of the file name.
    played += music[last].path.substr(6, 1);
  }
  EXPECT_TRUE(played == "ABAB" || played == "BABA") << played;
  EXPECT_EQ(music.pick(MUSIC_USE_MAINMENU, 0, 2), 0);  // the only piece is the one to avoid
  EXPECT_EQ(music.find("music\\b.OGG"), 3);
}

TEST_F(MusicResTest, ScenarioPieceBelongsToItsScenarioOnly) {
  load({music_record("THEME_WIN", "arctic.zoo", "", "Arctic.ogg"),
        music_record("BACKGROUND", "", "", "A.ogg")});
  EXPECT_EQ(music[1].scenarios[0], 3);
  EXPECT_EQ(music[1].scenarios[1], 5);
  EXPECT_EQ(music.pick(MUSIC_USE_BACKGROUND, 3, 0), 1);  // first piece of scenario 3, whatever its use
  EXPECT_EQ(music.pick(MUSIC_USE_BACKGROUND, 3, 1), 2);
  // Scenario 2 is not among 3, 5 and 7, so piece 1 must stay out of every draw.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(music.pick(MUSIC_USE_BACKGROUND, 2, 0), 2);
  EXPECT_EQ(music.pick(MUSIC_USE_THEME_WIN, 4, 0), 0);
}

TEST_F(MusicResTest, NamesStayInsideTheMusicFolder) {
  load({music_record("BACKGROUND", "", "", "..\\CONFIG.DAT"),
        music_record("BACKGROUND", "", "", "/etc/passwd"), music_record("BACKGROUND", "", "", "Sub\\Ok.ogg"),
        music_record("BACKGROUND", "", "", "")});
  // A refused name leaves an empty path but keeps its row, so later numbers do not move; pick()
  // passes over it.
  EXPECT_EQ(music[1].path, "");
  EXPECT_EQ(music[2].path, "");
  EXPECT_EQ(music[3].path, "MUSIC\\Sub\\Ok.ogg");
  for (int i = 0; i < 10; ++i) EXPECT_EQ(music.pick(MUSIC_USE_BACKGROUND, 0, 0), 3);
}

TEST_F(MusicResTest, ShortRecordsAreRefused) {
  rows = {"BACKGROUND"};
  EXPECT_FALSE(music.load_rows(
      TableRows{1, 10, [this](int) { return reinterpret_cast<const std::uint8_t*>(rows[0].data()); }}));
  EXPECT_EQ(music.count(), 0);
}

}  // namespace
