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
#include <utility>
#include <vector>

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

  for (const char* part :
       {"STitle", "Diligen", "punch", "SBarD",  "SbarL",  "salary_l", "cashBar", "RBarDG", "RBarLG",
        "Animal", "Medical", "Study", "Food",   "Drink",  "Goods",    "Fence",   "VItems", "Items",
        "cage",   "zk",      "Power", "pointU", "pointD", "pointO",   "pointDi"})
    expect_staff_page_part(layout_staffin, part);
  for (const char* state : {"U", "D", "O", "Di"})
    expect_staff_page_part(layout_staffin, std::string("camera") + state);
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
  std::vector<std::string> texts;
  for (const std::int16_t id : {7, 8, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 42, 46, 65, 73})
    texts.emplace_back(t_stafin.text(id));
  for (const auto& [key, count] : {std::pair{"ZKEEPER", 4}, std::pair{"MWORKER", 1}, std::pair{"GKEEPER", 2}})
    for (int index = 1; index <= count; ++index) texts.emplace_back(t_stafin.keyed_text(key, index));
  for (const std::string& text : texts) {
    EXPECT_FALSE(text.empty());
    EXPECT_FALSE(std::regex_match(text, stand_in)) << text;
  }
  free_text_tables();

  help_text.load("HELP.RES");
  for (const char* key :
       {"SDili", "SOver", "SSubd", "SCare", "SFeed", "SCure", "SClea", "STech", "SComm", "SMana", "SKnow",
        "SACageF", "SACageA", "SACageAU", "SSKill", "STask", "SCage", "SPlus", "SMinus"}) {
    const HelpEntry* e = help_text.find_topic(key);
    ASSERT_NE(e, nullptr) << key;
    EXPECT_NE(e->title[0], 0) << key;
    EXPECT_GT(e->text_length, 1) << key;
  }
  help_text.free();
  resource_sets.release();
}

}  // namespace
