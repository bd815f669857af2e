// The data kit's part of the top bar, the photo album and the web album:
// every picture the two screens draw with its file, their texts in words of
// their own, their help topics, and the web album's shipped folder with its
// start page (the pictures its pages name are checked by exporting an album
// in the browser test).
#include <gtest/gtest.h>

#include <string>

#include "engine/core/resource_sets.h"
#include "engine/core/util.h"
#include "engine/ui/help_text.h"
#include "engine/ui/interface_layouts.h"
#include "engine/ui/text_tables.h"
#include "game/flow/game_resources.h"
#include "tests/support/game_data_tree.h"
#include "tests/support/layout_part_check.h"
#include "tests/support/temp_root.h"

namespace {

// Joins the stem with each suffix, so "video" with "Di" asks for the part "videoDi".
void expect_photo_states(const InterfaceLayout& layout, const std::string& stem, std::initializer_list<const char*> states) {
  for (const char* s : states) expect_part(layout, stem + s);
}

TEST(PhotoAlbumDataKit, TheTopBarAndTheAlbumFindTheirPicturesTextsHelpAndWebFolder) {
  TempRoot root;
  // The tree is copied before anything loads, because the layouts checked below come from it.
  copy_game_data_tree(root.path());
  resource_sets.load();
  load_game_resources();
  for (const char* part : {"bg01", "bg02"}) expect_part(layout_topbar, part);
  // Each of the seven stems needs the nine parts numbered 0 to 8, from "center0" to "rating8",
  // which makes 63 parts.
  for (const char* frame : {"center", "visitor", "animal", "money", "human", "animalH", "rating"})
    for (int k = 0; k <= 8; ++k) expect_part(layout_topbar, frame + std::to_string(k));
  for (const char* stem : {"video", "camera", "photo", "map"}) expect_photo_states(layout_topbar, stem, {"U", "D", "O", "Di"});

  for (const char* part : {"bg0", "bg1", "bg2", "bg3", "bg4", "LRBg", "imgctfr", "imgdown", "imgover", "imgout",
                           "Vimgdown", "Vimgover", "Vimgout", "Vimgbg", "movout", "movdown", "movover", "movdis",
                           "playViUp", "playViDn", "playViHl", "playViDs", "stopout", "stopdown", "stopover", "stopdis",
                           "delVidUp", "delVidDn", "delVidHl", "delVidDs", "tnout", "tndown", "tnover", "tndis"})
    expect_part(layout_photoalb, part);
  // One loop serves two layouts: the "MthBot" parts belong to the album's own layout, the "PreBg"
  // parts to the common one.
  for (int k = 0; k <= 8; ++k) {
    expect_part(layout_photoalb, "MthBot" + std::to_string(k));
    expect_part(layout_common, "PreBg" + std::to_string(k));
  }
  for (const char* stem : {"curren", "collec"}) expect_photo_states(layout_photoalb, stem, {"U", "D", "O", "Di"});
  // These three stems are asked for without the "Di" picture that the two stems above must have.
  for (const char* stem : {"web", "send", "minus"}) expect_photo_states(layout_photoalb, stem, {"U", "D", "O"});
  for (const char* stem : {"close", "prev", "next"}) expect_photo_states(layout_common, stem, {"U", "D", "O"});
  for (const char* part : {"VSBarBg0", "VSBarBg1", "VSBarBg2", "vsbarTu", "vsbarCu", "vsbarBu"})
    expect_part(layout_common, part);

  // The text tables are loaded and freed here on their own, apart from the game resources, so
  // every text check has to stand between the two calls.
  load_text_tables();
  const std::string texts[] = {t_basic.photoalb_1(), t_basic.photoalb_2(), t_basic.photoalb_3(),
                               t_basic.photoalb_4("X"), t_basic.text_70(),  t_basic.website_1(),
                               t_basic.website_2(), t_basic.website_3(), t_basic.website_4(),
                               t_basic.website_5(), t_basic.website_6(), t_basic.website_7(),
                               t_basic.website_8()};
  for (const std::string& text : texts) {
    EXPECT_FALSE(text.empty());
    // A text that still contains this phrase fails, as the kit's texts must be in words of their
    // own; being non-empty is not enough.
    EXPECT_EQ(text.find("Basic website"), std::string::npos) << text;
  }
  // The message has to carry the whole path it is given, neither shortened nor altered.
  EXPECT_NE(std::string(t_basic.photoalb_4("/games/zoo/WEBSITE/album00")).find("/games/zoo/WEBSITE/album00"),
            std::string::npos);
  free_text_tables();

  // The help topics come from a file of their own and are freed once the keys are checked. A null
  // result means that the topic is missing, and the key is printed with the failure.
  help_text.load("HELP.RES");
  for (const char* key : {"TCash", "TNumVist", "TNumAnim", "TVisSati", "TAniSati", "TZooRati", "TZName", "TVideo",
                          "TVideoD", "TVidDNoL", "BPhoto", "BPhotoA", "MiniMap", "PLast", "PLastV", "PNext", "PNextV",
                          "PCurrent", "PCollect", "PVideo", "PVideoD", "PGen", "PMove", "PDel", "PPlayVid", "PStopVid",
                          "PDelVid", "Pthumb", "PhotoSma", "VideoSma", "PhotoLar", "VideoLar"})
    EXPECT_NE(help_text.find_topic(key), nullptr) << key;
  help_text.free();

  // The start page is looked up in two ways: through the engine's helper with backslashes, and in
  // the root by its exact spelling. The second matters on file systems that tell upper from lower
  // case.
  EXPECT_TRUE(Util::file_exists("WEBSITE\\images\\index.html"));
  EXPECT_TRUE(root.exists("WEBSITE/images/index.html")) << "the exact case the pages use";
  // A sample of the folder's pictures, not the full set that the pages use.
  for (const char* picture : {"spacer.gif", "top_01.jpg", "!!!1.gif", "content_viewbar.gif", "l_over.gif"})
    EXPECT_TRUE(root.exists(std::string("WEBSITE/images/") + picture)) << picture;
  release_game_resources();
}

}  // namespace
