// The player character's voice from the data kit: the zoo keeper's group
// "SZKeeper" has voice rows (a call while feeding, a word while curing, a
// word while talking), one sound a sex; the sound table copies them to the
// player's groups "SPlayChM" and "SPlayChF", which the player's male and
// female models play; every row's sounds load from the staff bank.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/core/resource_sets.h"
#include "engine/sound/sound_res.h"
#include "game/data/animation_res.h"
#include "game/data/model_human_res.h"
#include "game/data/model_res.h"
#include "game/flow/game_resources.h"
#include "game/data/animation_names.h"
#include "tests/engine/sound/fake_sound.h"
#include "tests/support/game_data_tree.h"
#include "tests/support/game_hooks_scope.h"
#include "tests/support/temp_root.h"

namespace {

class PlayerVoiceData : public FakeSoundTest {
 protected:
  void SetUp() override {
    FakeSoundTest::SetUp();
    copy_game_data_tree(root.path());
    resource_sets.load();
    load_game_resources();
  }
  void TearDown() override {
    release_game_resources();
    resource_sets.release();
    FakeSoundTest::TearDown();
  }
  TempRoot root;
  GameHooksScope hooks;
};

constexpr const char* VOICE_ACTIONS[] = {"ADD_FOOD1", "CURE_ANIMAL_IN1", "TALK"};

TEST_F(PlayerVoiceData, ThePlayersGroupsSpeakWithTheKeepersVoicesBySex) {
  const std::int16_t keeper = animation_res.find_group("SZKeeper");
  ASSERT_NE(keeper, 0);
  for (const char* name : {"SZKeeper", "SPlayChM", "SPlayChF"}) {
    SCOPED_TRACE(name);
    const std::int16_t group = animation_res.find_group(name);
    ASSERT_NE(group, 0) << "the kit's animation group";
    for (const char* action : VOICE_ACTIONS) {
      SCOPED_TRACE(action);
      const std::int16_t e =
          sound_res.find_by_animation(group, static_cast<std::int16_t>(action_code(action)), 0);
      ASSERT_NE(e, 0) << "a voice row";
      SoundEntry& entry = sound_res.entry(e);
      EXPECT_STREQ(entry.category, "STAFF");
      EXPECT_EQ(entry.per_sex, 1);
      EXPECT_LT(entry.window_start, entry.window_end);
      for (int sex : {0, 1})
        for (int v = 1; v <= entry.variant_count; ++v) {
          SoundBuffer* b = sound_res.buffer(entry, v, sex);
          ASSERT_NE(b, nullptr) << "sex " << sex << " variant " << v;
          EXPECT_GT(al.buffers[b->id].size, 1000u) << "sex " << sex << " variant " << v << ": a sound, not silence";
        }
    }
  }
  // The player's models play its groups, the male one and the female one.
  bool seen[2] = {};
  for (int n = 1; n <= model_human_res.count(); ++n) {
    const HumanModelRecord& r = model_human_res.record(n);
    if (std::strncmp(r.model_name, "player_", 7) != 0) continue;
    const std::int16_t model = model_res.find(r.model_name, 1);
    ASSERT_NE(model, 0) << r.model_name;
    const bool female = r.gender == 'F';
    seen[female] = true;
    EXPECT_EQ(model_res[model].animation_group, animation_res.find_group(female ? "SPlayChF" : "SPlayChM"))
        << r.model_name;
  }
  EXPECT_TRUE(seen[0] && seen[1]);
  // Keepers keep their own group.
  const std::int16_t keeper_model = model_res.find("zookeep_f", 1);
  ASSERT_NE(keeper_model, 0);
  EXPECT_EQ(model_res[keeper_model].animation_group, keeper);
}

}  // namespace
