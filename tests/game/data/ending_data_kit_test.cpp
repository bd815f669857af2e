// The data kit's part of the career's ending: the climbing texts in
// ENDINGIN with their picture, every picture the ending names for every
// reputation level, grade and gender in both screen modes, the two tunes of
// the sound bank, the music volume steps of the options screen, and the
// teaser's two web links.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/core/res_archive.h"
#include "engine/core/resource_sets.h"
#include "engine/render/texture_manager.h"
#include "engine/ui/interface_layouts.h"
#include "game/data/game_play_res.h"
#include "game/flow/game_resources.h"
#include "game/screens/setup/demo_screen.h"
#include "game/screens/setup/ending_screen.h"
#include "platform/app/link_opener.h"
#include "platform/files/path_resolver.h"
#include "tests/support/game_data_tree.h"
#include "tests/support/layout_part_check.h"
#include "tests/support/temp_root.h"

namespace {

std::string link_url_of(const char* game_path) {
  const platform::ResolvedPath path = platform::resolve_path(game_path);
  std::FILE* f = path.ok ? std::fopen(path.path.c_str(), "rb") : nullptr;
  if (!f) return {};
  char text[512] = {};
  const std::size_t n = std::fread(text, 1, sizeof text - 1, f);
  std::fclose(f);
  return platform::link_file_url(std::string(text, n));
}

TEST(EndingDataKit, TheEndingFindsItsTextsPicturesTunesAndSettings) {
  TempRoot root;
  copy_game_data_tree(root.path());
  resource_sets.load();
  load_game_resources();

  for (const char* part : {"ending_1", "ending_2", "credit"}) expect_part(layout_endingin, part);
  // "ending_1" must climb out above -420 and "ending_2" above -250: no taller than that.
  EXPECT_LE(layout_endingin.find_part("ending_1")->height, 420);
  EXPECT_LE(layout_endingin.find_part("ending_2")->height, 250);
  for (int mode : {0, 1})
    for (int level = 1; level <= 5; ++level)
      for (char grade : {'S', 'A', 'B', 'C', 'D'})
        for (char gender : {'M', 'F'})
          for (int variant : {EndingScreen::NORMAL_PICTURES, EndingScreen::GOOD_PICTURES})
            for (const std::string& name :
                 EndingScreen::picture_names(variant, mode, EndingScreen::Standing{level, grade, gender}))
              if (!name.empty()) {
                std::string file;
                EXPECT_TRUE(TextureManager::find_file(name.c_str(), "TEXTURE\\", &file)) << name;
              }

  ResFile bank;
  ASSERT_TRUE(bank.open(EndingScreen::SOUND_BANK));
  for (const char* tune : {"END01", "END02"}) EXPECT_GT(bank.entry_size(tune), 0u) << tune;
  bank.close();

  // Volumes 0 to 100, rising with the step.
  std::int32_t previous = 0;
  for (int k = 0; k <= 10; ++k) {
    char key[16];
    std::snprintf(key, sizeof key, "musVol%02d", k);
    ASSERT_NE(game_play_res.find("SOUND", key), nullptr) << key;
    const std::int32_t volume = game_play_res.get_int("SOUND", key);
    EXPECT_GE(volume, previous) << key;
    EXPECT_LE(volume, 100) << key;
    previous = volume;
  }
  release_game_resources();

  EXPECT_EQ(link_url_of(DemoScreen::MAKER_LINK).rfind("https://", 0), 0u);
  EXPECT_EQ(link_url_of(DemoScreen::PRODUCT_LINK).rfind("https://", 0), 0u);
  resource_sets.release();
}

}  // namespace
