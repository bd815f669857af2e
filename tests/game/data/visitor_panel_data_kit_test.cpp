// The data kit's part of the visitor panel: every picture it draws, in its
// own layout and the shared ones, with the pictures' files; its texts in
// words of their own with the profile's keyed labels and their help; its
// help topics; the task descriptions its log shows; complaints with a
// seriousness and words; and a portrait's idle (action 330) for every
// visitor model; the player's close-up models and blinking heads.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "engine/core/resource_sets.h"
#include "engine/render/texture_manager.h"
#include "engine/ui/help_text.h"
#include "engine/ui/interface_layouts.h"
#include "engine/ui/text_tables.h"
#include "game/data/animation_res.h"
#include "game/data/model_human_res.h"
#include "game/data/model_res.h"
#include "game/data/task_desc_res.h"
#include "game/flow/game_resources.h"
#include "game/people/opinion_res.h"
#include "tests/support/game_data_tree.h"
#include "tests/support/temp_root.h"

namespace {

void expect_visitor_part(const InterfaceLayout& layout, const std::string& name) {
  const LayoutPart* part = layout.find_part(name.c_str());
  ASSERT_NE(part, nullptr) << name;
  std::string file;
  EXPECT_TRUE(TextureManager::find_file(part->texture_name, "TEXTURE\\", &file)) << name;
}

TEST(VisitorPanelDataKit, TheVisitorPanelFindsItsPicturesTextsHelpAndContent) {
  TempRoot root;
  copy_game_data_tree(root.path());
  resource_sets.load();
  load_game_resources();

  for (const char* stem : {"GOLIST", "PROF", "ACT", "COMP", "first", "third"})
    for (const char* state : {"U", "D", "O", "Di"}) expect_visitor_part(layout_visitin, std::string(stem) + state);
  for (const char* part : {"LISTDARK", "LISTLIGH", "listD", "listO", "cropline", "i_happy", "i_angry", "i_time",
                           "energy", "serious", "SBg"})
    expect_visitor_part(layout_visitin, part);
  for (const char* frame : {"ABg", "ABarDg", "ABarLg", "PowerBg"})
    for (int i = 0; i <= 8; ++i) expect_visitor_part(layout_visitin, frame + std::to_string(i));
  for (const char* part : {"bg01", "bg02a", "bg02b", "bg02c", "leaf0", "leafbg", "PreTitle", "Power", "consulU",
                           "consulD", "consulO", "consulDi"})
    expect_visitor_part(layout_animalin, part);
  for (const char* frame : {"AdTitle", "TextBg"})
    for (int i = 0; i <= 8; ++i) expect_visitor_part(layout_animalin, frame + std::to_string(i));
  for (const char* part : {"prevu", "prevd", "prevo", "nextu", "nextd", "nexto", "closeU", "closeD", "closeO"})
    expect_visitor_part(layout_common, part);
  for (const char* frame : {"PreBg", "InBg"})
    for (int i = 0; i <= 8; ++i) expect_visitor_part(layout_common, frame + std::to_string(i));

  // The log describes what visitors do, the watching of an animal too.
  ASSERT_GT(task_desc_res.count(), 334);
  EXPECT_NE(std::string(task_desc_res.for_task(333).text).find_first_not_of(' '), std::string::npos);
  // Every complaint has a seriousness to show and words to read.
  int levels = 0;
  for (int code = 1; code <= 64; ++code)
    if (OpinionGroup* group = opinion_res.group(code))
      for (int l = 1; l <= group->level_count(); ++l) {
        ++levels;
        EXPECT_GE(group->level(l)->seriousness, 1) << code << "/" << l;
        EXPECT_GT(std::string(group->level(l)->text).size(), 10u) << code << "/" << l;
      }
  EXPECT_GT(levels, 20);
  // The visitors' models have the portrait's idle.
  int visitor_models = 0;
  for (int m = 1; m <= model_human_res.count(); ++m) {
    const HumanModelRecord& r = model_human_res.record(m);
    if (r.person_type != 1) continue;
    ++visitor_models;
    ASSERT_TRUE(r.model_number >= 1 && r.model_number <= model_res.count()) << r.model_name;
    AnimationEntry* idle = animation_res.find_entry(model_res[r.model_number].animation_group, 330, 0);
    ASSERT_NE(idle, nullptr) << r.model_name;
    EXPECT_NE(idle->anim_name[0], 0) << r.model_name;
  }
  EXPECT_GE(visitor_models, 2);
  // The scenario screen's close-up of the player: a model for each sex that
  // plays the portrait's idle, and the heads its blink swaps in.
  for (const char* facial : {"FacialPlayerCharacter", "FacialPlayerCharacterF"}) {
    const std::int16_t entry = model_res.find(facial, 1);  // a skinned model
    ASSERT_GE(entry, 1) << facial;
    EXPECT_NE(model_res[entry].model(), nullptr) << facial;
    EXPECT_NE(animation_res.find_entry(model_res[entry].animation_group, 330, 0), nullptr) << facial;
  }
  for (const char* head : {"MaleHead", "MaleHead2", "Female_head", "Female_head2"}) {
    std::string file;
    EXPECT_TRUE(TextureManager::find_file(head, "TEXTURE\\HUMAN\\", &file)) << head;
  }
  release_game_resources();

  load_text_tables();
  const std::regex stand_in(R"(Visitor \d+.*)");
  const std::string texts[] = {t_visin.text_1(),   t_visin.text_2(),   t_visin.text_18(),   t_visin.text_19(),
                               t_visin.text_20(),  t_visin.text_21(),  t_visin.text_22(),   t_visin.text_23(95),
                               t_visin.text_24(),  t_visin.text_25(),  t_visin.text_33(70), t_visin.text_34(5),
                               t_visin.text_35(3), t_visin.text_36()};
  for (const std::string& text : texts) {
    EXPECT_FALSE(text.empty());
    EXPECT_FALSE(std::regex_match(text, stand_in)) << text;
  }
  EXPECT_NE(std::string(t_visin.text_23(95)).find("95"), std::string::npos);
  EXPECT_NE(std::string(t_visin.keyed_text("ATTRIB", 1, "Ada Lark")).find("Ada Lark"), std::string::npos);
  for (int i = 1; i <= 7; ++i) {
    EXPECT_GT(std::string(t_visin.raw_keyed_text("ATTRIB", i)).size(), 3u) << "ATTRIB " << i;
    EXPECT_GT(std::string(t_visin.raw_keyed_text("ATTRIBH", i)).size(), 20u) << "ATTRIBH " << i;
  }
  free_text_tables();

  help_text.load("HELP.RES");
  for (const char* key : {"VList", "VListDi", "VActLog", "VComplai", "VProfile", "AConsult", "AConsulD", "AConsulN",
                          "BackVis", "NextVis", "VisFirsV", "VisFirsD", "VisThirV", "VisThirD", "Visi2S1D", "Visi3S1D",
                          "Visi4S1D", "VSatIc", "VComIc", "VTimeIc", "VListB", "VFollow"}) {
    const HelpEntry* e = help_text.find_topic(key);
    ASSERT_NE(e, nullptr) << key;
    EXPECT_NE(e->title[0], 0) << key;
    EXPECT_GT(e->text_length, 1) << key;
  }
  help_text.free();
}

}  // namespace
