// The data kit's part of the staff panel's pages: every picture the skill,
// salary, research, work order and exhibit pages draw, cut from a picture
// that is there; their texts and work-order captions in words of their own,
// not stand-ins; their help topics; the salary bounds the buttons keep to;
// and the message about an exhibit no gate opens into, naming the keeper
// and the exhibit.
#include <gtest/gtest.h>

#include <cstring>
#include <regex>
#include <string>

#include "engine/core/resource_sets.h"
#include "engine/render/texture_manager.h"
#include "engine/ui/help_text.h"
#include "engine/ui/interface_layouts.h"
#include "engine/ui/text_tables.h"
#include "game/data/message_res.h"
#include "game/flow/game_resources.h"
#include "game/units/unit_constants.h"
#include "tests/support/game_data_tree.h"
#include "tests/support/temp_root.h"

namespace {

void expect_staff_page_part(const InterfaceLayout& layout, const std::string& name) {
  const LayoutPart* part = layout.find_part(name.c_str());
  ASSERT_NE(part, nullptr) << name;
  std::string file;
  EXPECT_TRUE(TextureManager::find_file(part->texture_name, "TEXTURE\\", &file)) << name;
}

TEST(StaffPagesDataKit, ThePagesFindTheirPicturesTextsHelpSalariesAndMessage) {
  TempRoot root;
  copy_game_data_tree(root.path());
  resource_sets.load();
  load_game_resources();

  for (const char* part : {"STitle", "Diligen", "punch", "SBarD", "SbarL", "salary_l", "cashBar", "RBarDG", "RBarLG",
                           "Animal", "Medical", "Study", "Food", "Drink", "Goods", "Fence", "VItems", "Items", "cage",
                           "zk", "Power", "pointU", "pointD", "pointO", "pointDi"})
    expect_staff_page_part(layout_staffin, part);
  for (const char* state : {"U", "D", "O", "Di"}) expect_staff_page_part(layout_staffin, std::string("camera") + state);
  for (const char* frame : {"TaskDg", "TaskLg"})
    for (int i = 0; i <= 8; ++i) expect_staff_page_part(layout_staffin, frame + std::to_string(i));
  for (int i = 0; i <= 8; ++i) {
    expect_staff_page_part(layout_common, "screen" + std::to_string(i));
    expect_staff_page_part(layout_animalin, "TextBg" + std::to_string(i));
  }

  // A worker's pay and a manager's each have room to move, the managers' higher.
  const WorkerSettings& w = unit_constants.worker;
  const ManagerSettings& m = unit_constants.manager;
  EXPECT_GT(w.wminsalc, 0.0f);
  EXPECT_GT(w.wmaxsalc, w.wminsalc + 10.0f);
  EXPECT_GT(m.mmaxsalc, m.mminsalc + 10.0f);
  EXPECT_GT(m.mmaxsalc, w.wmaxsalc);

  // Message 61 names the keeper and the exhibit.
  ASSERT_GE(message_res.count(), 61);
  const MessageType& gate = message_res.record(61);
  EXPECT_STREQ(gate.key, "NOGATE");
  int names = 0;
  for (const char* p = gate.text; (p = std::strstr(p, "%s")) != nullptr; p += 2) ++names;
  EXPECT_EQ(names, 2) << gate.text;
  EXPECT_NE(gate.explanation[0], '\0');
  release_game_resources();

  load_text_tables();
  const std::regex stand_in(R"(Staff \d+.*)");
  const std::string texts[] = {
      t_stafin.text_7(),      t_stafin.text_8(),      t_stafin.text_14(),     t_stafin.text_15(),
      t_stafin.text_16(),     t_stafin.text_17(),     t_stafin.text_18(),     t_stafin.text_19(),
      t_stafin.text_20(),     t_stafin.text_21(),     t_stafin.text_22(),     t_stafin.text_23(),
      t_stafin.text_24(),     t_stafin.text_25(),     t_stafin.text_26(),     t_stafin.text_42(),
      t_stafin.text_46(),     t_stafin.text_65(),     t_stafin.text_73(),     t_stafin.zkeeper_1(),
      t_stafin.zkeeper_2(),   t_stafin.zkeeper_3(),   t_stafin.zkeeper_4(),   t_stafin.mworker_1(),
      t_stafin.gkeeper_1(),   t_stafin.gkeeper_2()};
  for (const std::string& text : texts) {
    EXPECT_FALSE(text.empty());
    EXPECT_FALSE(std::regex_match(text, stand_in)) << text;
  }
  free_text_tables();

  help_text.load("HELP.RES");
  for (const char* key : {"SDili", "SOver", "SSubd", "SCare", "SFeed", "SCure", "SClea", "STech", "SComm", "SMana",
                          "SKnow", "SACageF", "SACageA", "SACageAU", "SSKill", "STask", "SCage", "SPlus", "SMinus"}) {
    const HelpEntry* e = help_text.find_topic(key);
    ASSERT_NE(e, nullptr) << key;
    EXPECT_NE(e->title[0], 0) << key;
    EXPECT_GT(e->text_length, 1) << key;
  }
  help_text.free();
  resource_sets.release();
}

}  // namespace
