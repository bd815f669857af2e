// The data kit's part of the scenario screen's result forms and carry-over
// questions: every picture they draw (SCENFMIN, the award pictures with their
// shadows, the list bar and frames of COMMONIN), their texts in words of
// their own, the names of the unlocked maps and career levels, their help
// topics and the animal profile's limit.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/resource_sets.h"
#include "engine/render/texture_manager.h"
#include "engine/ui/help_text.h"
#include "engine/ui/interface_layouts.h"
#include "engine/ui/text_tables.h"
#include "game/data/game_play_res.h"
#include "game/flow/game_resources.h"
#include "tests/support/game_data_tree.h"
#include "tests/support/layout_part_check.h"
#include "tests/support/temp_root.h"

namespace {

TEST(ScenarioFormsDataKit, TheFormsAndQuestionsFindTheirPicturesTextsAndHelp) {
  TempRoot root;
  copy_game_data_tree(root.path());
  resource_sets.load();
  load_game_resources();
  for (const char* part : {"frame0", "frame1", "frame2", "frame3", "frame_sp", "starS", "dbar", "lbar", "l_s", "l_a",
                           "l_b", "l_c", "l_d"})
    expect_part(layout_scenfmin, part);
  for (const char* stem : {"bnNext", "allyes", "yes", "no"})
    for (const char* state : {"U", "D", "O", "Di"}) expect_part(layout_scenfmin, std::string(stem) + state);
  for (int k = 0; k <= 8; ++k) {
    for (const char* frame : {"lkp_0", "dkp_0", "CM"}) expect_part(layout_scenfmin, frame + std::to_string(k));
    for (const char* frame : {"PreBg", "InBg"}) expect_part(layout_common, frame + std::to_string(k));
  }
  for (int k = 1; k <= 8; ++k)
    for (const char* stem : {"icon", "class", "shad"}) expect_part(layout_awardres, stem + std::to_string(k));
  for (const char* picture : {"SCENFMIN", "AWARDRES"}) {
    std::string file;
    EXPECT_TRUE(TextureManager::find_file(picture, "TEXTURE\\", &file)) << picture;
  }

  load_text_tables();
  for (int id : {19, 20, 21, 25, 26, 29, 30, 31, 32, 33, 65, 66, 67, 68}) {
    const std::string text = t_scenar.text(id, "Name");
    EXPECT_FALSE(text.empty()) << id;
    EXPECT_EQ(text.find("Scenario " + std::to_string(id)), std::string::npos) << id << ": " << text;
  }
  for (int id : {65, 66, 68}) EXPECT_NE(std::string(t_scenar.text(id, "Name")).find("Name"), std::string::npos) << id;
  for (int id = 22; id <= 30; ++id) EXPECT_FALSE(std::string(t_freeg.text(id)).empty()) << id;
  for (int id = 11; id <= 15; ++id) EXPECT_FALSE(std::string(t_career.text(id)).empty()) << id;
  for (int id : {174, 175}) EXPECT_FALSE(std::string(t_report.text(id)).empty()) << id;
  free_text_tables();

  help_text.load("HELP.RES");
  for (const char* key : {"SenOkay", "SenCYes", "SenCNo", "SenAnAll", "SenAnYes", "SenAnNo", "SenPhAll", "SenPhYes",
                          "SenPhNo"})
    EXPECT_NE(help_text.find_topic(key), nullptr) << key;
  help_text.free();

  EXPECT_GT(game_play_res.get_int("ANIMALPR", "MAXNUM"), 0);
  release_game_resources();
}

}  // namespace
