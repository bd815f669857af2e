// The data kit's part of the mini map and the terrain editor: every picture
// both panels draw, in their own layouts and the shared one, with the
// pictures' files; a palette picture for every terrain the editor offers and
// a map colour for it; their texts in words of their own, the cost settings
// and the help topics.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "engine/core/resource_sets.h"
#include "engine/render/texture_manager.h"
#include "engine/ui/help_text.h"
#include "engine/ui/interface_layouts.h"
#include "engine/ui/text_tables.h"
#include "game/data/economy_constants.h"
#include "game/data/terrain_res.h"
#include "game/flow/game_resources.h"
#include "tests/support/game_data_tree.h"
#include "tests/support/layout_part_check.h"
#include "tests/support/temp_root.h"

namespace {

// Checks a button's picture in the layout under its stem with each of the four state endings; a
// stem that ends in an underscore, such as "Defau_", keeps it, giving "Defau_Di".
void expect_four_states(const InterfaceLayout& layout, const std::string& stem) {
  for (const char* s : {"U", "D", "O", "Di"}) expect_part(layout, stem + s);
}

void expect_mini_map_pictures() {
  for (const char* part : {"SubBg", "MGlass", "TWbg", "compass"}) expect_part(layout_minimap, part);
  for (int i = 0; i <= 8; ++i) expect_part(layout_minimap, "bg" + std::to_string(i));
  for (const char* stem : {"road", "fence", "VMap", "AIMap", "wmap"})
    expect_four_states(layout_minimap, stem);
  // These buttons come from the shared layout, so a change to them there also touches the mini
  // map.
  for (const char* stem : {"close", "Add", "Rem"}) expect_four_states(layout_common, stem);
}

void expect_terrain_editor_pictures() {
  for (const char* stem : {"THeig", "TPaint", "ChgBsh", "TSmoo", "TSnap", "Defau_", "Undo1_", "UndoA_", "GA",
                           "GS", "GStaff", "GTick", "GWrong"})
    expect_four_states(layout_terraine, stem);
  // The circle's names are written out because they do not follow one stem: three have an
  // underscore before the state and "CircleDi" has none.
  for (const char* part :
       {"PhotoBg", "HBarBg01", "HBarBg02", "HBarBg03", "Circle_U", "Circle_O", "Circle_D", "CircleDi"})
    expect_part(layout_terraine, part);
  // Two sets of nine pieces with the same numbering, one in the editor's own layout and one in the
  // shared one.
  for (int i = 0; i <= 8; ++i) {
    expect_part(layout_terraine, "TECrop" + std::to_string(i));
    expect_part(layout_common, "PreBg" + std::to_string(i));
  }
  for (const char* part : {"VSBarBg0", "VSBarBg1", "VSBarBg2"}) expect_part(layout_common, part);
  // The scroll bar's pieces use small letters for their states and have no disabled one, so
  // expect_four_states would look for the wrong names.
  for (const char* piece : {"vsbarT", "vsbarC", "vsbarB"})
    for (const char* state : {"u", "o", "d"}) expect_part(layout_common, std::string(piece) + state);
  for (const char* part : {"bg01", "bgl02a", "bgl02b", "bgl02c", "leaf0", "NFrame", "TFrame", "TFrame_D"})
    expect_part(layout_animalin, part);
}

TEST(MiniMapTerrainDataKit, BothPanelsFindTheirPicturesTerrainsTextsCostsAndHelp) {
  TempRoot root;
  // The data has to be in the temporary root before the loads below, which read from it.
  copy_game_data_tree(root.path());
  resource_sets.load();
  load_game_resources();
  expect_mini_map_pictures();
  expect_terrain_editor_pictures();

  // The editor offers terrains, each with its palette picture, and the map
  // colours them; the height-only entry has its picture too.
  std::string file;
  EXPECT_TRUE(TextureManager::find_file("_ChgHeight", "TEXTURE\\", &file));
  int offered = 0;
  // The table counts from 1, so the last terrain is number count() itself.
  for (std::int16_t i = 1; i <= terrain_res.count(); ++i) {
    const Terrain& t = terrain_res[i];
    // The three parts of the colour are added up, so pure black counts as no colour. This holds
    // for every terrain, offered or not.
    EXPECT_NE(t.colour[0] + t.colour[1] + t.colour[2], 0) << t.code << " has no map colour";
    // Bit 0x04 marks a terrain the editor offers. The others skip the checks for a palette picture
    // and a class.
    if (!(t.flags & 0x04)) continue;
    ++offered;
    // The palette picture is named after the terrain's texture with an underscore in front, the
    // same form as "_ChgHeight" above.
    EXPECT_TRUE(TextureManager::find_file((std::string("_") + t.texture_name).c_str(), "TEXTURE\\", &file))
        << t.code;
    EXPECT_GE(t.terrain_class, 1) << t.code;
  }
  // Without a lower bound, a table whose terrains all lack the bit would pass, because the loop
  // would skip the picture checks.
  EXPECT_GE(offered, 10);
  EXPECT_GT(economy.edit_terrain, 0.0f);
  EXPECT_GT(economy.edit_texture, 0.0f);
  release_game_resources();

  load_text_tables();
  // regex_match has to fit the whole text, so this refuses one that starts with "Terrain", a space
  // and a number, such as "Terrain 7 ready", but lets "Terrain cost 7" through.
  const std::regex stand_in(R"(Terrain \d+.*)");
  const std::vector<std::string> texts = {
      t_terrai.text_1(),   t_terrai.text_2(),      t_terrai.text_3(),   t_terrai.text_4(),
      t_terrai.text_5(12), t_terrai.text_6(3, 45), t_terrai.text_7(67), t_terrai.text_9("Rock"),
      t_terrai.text_10(),  t_basic.minimap_1()};
  for (const std::string& text : texts) {
    EXPECT_FALSE(text.empty());
    EXPECT_FALSE(std::regex_match(text, stand_in)) << text;
  }
  // The number and the name passed in must appear in the finished text, so a text that has lost
  // its placeholder fails here.
  EXPECT_NE(std::string(t_terrai.text_6(3, 45)).find("45"), std::string::npos);
  EXPECT_NE(std::string(t_terrai.text_9("Rock")).find("Rock"), std::string::npos);
  free_text_tables();

  help_text.load("HELP.RES");
  for (const char* key :
       {"CloseD",   "MapNorm",  "MapCage", "MapVItem", "MapAItem", "MapWater", "ZoomIn",   "ZoomInD",
        "ZoomOut",  "ZoomOutD", "THei_D",  "TPai_D",   "ChgBr_D",  "TSmo_D",   "TSnap_D",  "TDefa_D",
        "BUndo",    "BUndoD",   "UndoA_D", "UndoADs",  "girdAnim", "girdAnDs", "girdSAni", "girdSADs",
        "girdHuma", "girdHuDs", "gridOn",  "gridOff",  "TSizeBru", "TSmooBru"}) {
    const HelpEntry* e = help_text.find_topic(key);
    ASSERT_NE(e, nullptr) << key;
    // A topic that exists but has an empty title fails too.
    EXPECT_NE(e->title[0], 0) << key;
  }
  help_text.free();
}

}  // namespace
