// The data kit's game data: every setting the game reads is in GAMEPLAY.RES
// and converts, and the tables load in the game's order.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/res_archive.h"
#include "engine/core/resource_sets.h"
#include "game/data/biome_res.h"
#include "game/data/country_res.h"
#include "game/data/game_play_catalogue.h"
#include "game/data/game_play_res.h"
#include "game/data/media_res.h"
#include "game/data/task_desc_res.h"
#include "game/flow/game_resources.h"
#include "tests/support/temp_root.h"
#include "tools/datakit/lib/data_kit.h"

namespace {

class GameDataKit : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    root = new TempRoot;
    datakit::build_tree(VANTARRA_DATA_DIR, root->path());
  }
  static void TearDownTestSuite() {
    delete root;
    root = nullptr;
  }
  // The tree lies below the current game root for every test of the suite.
  static TempRoot* root;
};
TempRoot* GameDataKit::root = nullptr;

TEST_F(GameDataKit, EverySettingIsThereAndConverts) {
  ShortResFile archive;
  ASSERT_TRUE(archive.open("RESOURCE\\GAMEPLAY.RES"));
  GamePlayRes res;
  ASSERT_TRUE(res.load(archive)) << res.error();
  EXPECT_EQ(first_missing_setting(res), "");
  EXPECT_EQ(game_play_catalogue().size(), 579u);  // 572 named keys, the flock keys once more
  for (const char* family : FREEGAME_FAMILIES)
    EXPECT_GE(setting_family_count(res, "FREEGAME", family), 1) << family;

  // Values the game divides by.
  const std::pair<const char*, const char*> divisors[] = {
      {"UANIMAL", "HAPPDENO"},  {"UANIMAL", "RATISCAL"},  {"UANIMAL", "StrConst"},  {"UANIMAL", "FieConst"},
      {"UANIMAL", "MAXADVER"},  {"UANIMAL", "CDISDIST"},  {"UVISITOR", "ZLocPVis"}, {"UVISITOR", "MaRoadRa"},
      {"UVISITOR", "MAXEXP"},   {"UVISITOR", "AHAPCON"},  {"UVISITOR", "IVisDsZA"}, {"UVISITOR", "TL_PROCF"},
      {"UVISITOR", "TI_PROCF"}, {"UVISITOR", "BGooD/Sd"}, {"USTAFF", "TrainMax"},   {"FIRMRATI", "HyLvStSZ"},
      {"FIRMRATI", "ZSIZEMOD"}, {"TRAIN", "StdAccel"},    {"TRAIN", "TrackWid"},    {"TRAIN", "TrackW/H"},
      {"INFO", "GM/GD"},        {"INFO", "RT/GT"},        {"TBUBBLE", "BubbSize"},
  };
  for (const auto& [section, key] : divisors)
    EXPECT_GT(res.get_float(section, key), 0.0f) << section << " " << key;
  EXPECT_GT(res.get_int("TRAIN", "TrackUPS"), 0);
  EXPECT_LT(res.get_float("FIRMRATI", "STDFEE"), res.get_float("FIRMRATI", "MAXFEE"));
  EXPECT_LT(res.get_float("MOUSELIM", "minCamDs"), res.get_float("MOUSELIM", "maxCamDs"));

  // Values the game compares.
  EXPECT_GT(res.get_int("TBUBBLE", "TimeFadI"), 0);
  EXPECT_GT(res.get_int("TBUBBLE", "TimeFadO"), 0);
  EXPECT_LT(res.get_float("UANIMAL", "MINGROWT"), res.get_float("UANIMAL", "MAXGROWT"));
  EXPECT_LT(res.get_float("UANIMAL", "MINMXAGE"), res.get_float("UANIMAL", "MAXMXAGE"));
  EXPECT_GE(res.get_int("FLOCK", "MAXFLOCK"), 1);
  EXPECT_GT(res.get_int("ITEM", "FDFSpace"), 0);
  EXPECT_GT(res.get_int("ZOO", "BorderSz"), 0);
  EXPECT_LT(res.get_int("ZOO", "BorderSz"), 100);  // the smallest map
  for (const char* need : {"EAT", "DRINK"}) {
    EXPECT_GT(res.get_float("TASK", need), 0.0f);
    EXPECT_LT(res.get_float("TASK", need), 100.0f);
  }
  EXPECT_LT(res.get_float("LIGHTN", "LG_V"), 2.0f);
  EXPECT_GT(res.get_float("LIGHTN", "LG_V"), 0.0f);
  EXPECT_GT(res.get_float("VIEW3D", "MAFARCLI"), res.get_float("VIEW3D", "NEARCLIP"));
}

TEST_F(GameDataKit, ResourcesLoadInOrderBehindTheLoadingScreen) {
  struct Recorder : LoadingSteps {
    void step(const char* text) override { texts.emplace_back(text); }
    std::vector<std::string> texts;
  } recorder;
  set_loading_steps(&recorder);
  resource_sets.load();
  load_game_resources();
  set_loading_steps(nullptr);

  ASSERT_EQ(recorder.texts.size(), resource_steps().size());
  EXPECT_EQ(recorder.texts.front(), "game_play_res.init()");
  EXPECT_FALSE(resource_sets.set_open());
  EXPECT_GE(game_play_res.get_int("SOUND", "musVol10"), game_play_res.get_int("SOUND", "musVol00"));
  EXPECT_EQ(task_desc_res.count(), 386);
  EXPECT_STREQ(task_desc_res.for_task(0).text, " ");
  EXPECT_GE(country_res.count(), 1);
  EXPECT_EQ(country_res.find("usa"), country_res.find("USA"));
  EXPECT_NE(biome_res.find("savanna"), 0);
  EXPECT_GE(media_res.count(), 1);

  release_game_resources();
  EXPECT_EQ(task_desc_res.count(), 0);
  EXPECT_EQ(game_play_res.section_count(), 0);
  resource_sets.release();
}

}  // namespace
