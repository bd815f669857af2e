// The data kit's part of the report's finance and sales tab: every picture
// its pages draw, in the finance layout and the shared one, with the
// pictures' files; its texts in words of their own, not stand-ins; its help
// topics; rating weights that fit the row of plus signs; a profit share of
// a sale; and goods of all three kinds for the sales page.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

#include "engine/core/resource_sets.h"
#include "engine/render/texture_manager.h"
#include "engine/ui/help_text.h"
#include "engine/ui/interface_layouts.h"
#include "engine/ui/text_tables.h"
#include "game/data/goods_res.h"
#include "game/flow/firm_constants.h"
#include "game/flow/game_resources.h"
#include "game/units/unit_constants.h"
#include "tests/support/game_data_tree.h"
#include "tests/support/layout_part_check.h"
#include "tests/support/temp_root.h"

namespace {

TEST(ReportFiguresDataKit, TheFinanceTabFindsItsPicturesTextsHelpAndSettings) {
  TempRoot root;
  copy_game_data_tree(root.path());
  resource_sets.load();
  load_game_resources();

  for (const char* page : {"rating", "sales", "income", "graph", "comp"})
    for (const char* state : {"U", "D", "O"}) expect_part(layout_reporepo, std::string(page) + state);
  for (const char* frame : {"TextBg", "gtitle", "inStDa", "inStLi"})
    for (int i = 0; i <= 8; ++i) expect_part(layout_reporepo, frame + std::to_string(i));
  for (const char* part : {"rtrtDa", "rtrtLi", "catbar", "starW", "starH", "critic", "criticH", "plus", "srepoFd",
                           "srepoDr", "srepoGi", "srepoDa", "srepoLi", "yellow", "red", "green", "pink", "blue",
                           "purple", "checkbox", "check", "compDa", "compLi"})
    expect_part(layout_reporepo, part);
  for (const char* part : {"prevu", "prevd", "prevo", "nextu", "nextd", "nexto"}) expect_part(layout_common, part);
  for (const char* frame : {"screen", "PreBg"})
    for (int i = 0; i <= 8; ++i) expect_part(layout_common, frame + std::to_string(i));

  // The weights show as that many plus signs from x 488: at most seven fit.
  for (float w : {firm_constants.happiness_weight, firm_constants.variety_weight, firm_constants.reputation_weight,
                  firm_constants.decor_weight, firm_constants.facility_variety_weight, firm_constants.hygiene_weight,
                  firm_constants.satisfaction_weight}) {
    EXPECT_GE(w, 1.0f);
    EXPECT_LE(w, 7.0f);
  }
  EXPECT_GT(unit_constants.visitor.bgoods_share, 0.0f);
  EXPECT_LT(unit_constants.visitor.bgoods_share, 1.0f);
  std::set<int> kinds;
  for (std::int16_t g = 1; g <= goods_res.count(); ++g) kinds.insert(goods_res.record(g).kind);
  for (int kind : {GOODS_FOOD, GOODS_DRINK, GOODS_GIFT}) EXPECT_TRUE(kinds.count(kind)) << "goods kind " << kind;
  release_game_resources();

  load_text_tables();
  const std::regex stand_in(R"(Report \d+.*)");
  for (int id : {1, 2, 3, 4, 5, 6, 7, 9, 10, 12, 13, 15, 17, 18, 19, 20, 21, 23, 25, 26, 28, 29, 37, 38, 39, 41, 42,
                 43, 44, 45, 46, 47, 48, 79, 88, 89, 90, 91, 92, 93, 110, 140, 161, 163, 164}) {
    const std::string text = t_report.text(id);
    EXPECT_FALSE(text.empty()) << "T_REPORT " << id;
    EXPECT_FALSE(std::regex_match(text, stand_in)) << "T_REPORT " << id << " is a stand-in: " << text;
  }
  for (int n : {7, 8, 9, 16, 17}) EXPECT_FALSE(std::string(t_endmon.keyed_text("ENDMONTH", n)).empty()) << n;
  free_text_tables();

  help_text.load("HELP.RES");
  for (const char* key : {"ReResRt", "ReSales", "ReIncome", "ReGraph", "ReComp", "LstPeri", "NxtPeri", "TDrop",
                          "ZRRate", "ZRWeig", "RSRName", "RSRQuan", "RSRPrice", "RSRCost", "RSRPro", "RSRTPro", "GCUc",
                          "GCc", "RComp", "RSeri"}) {
    const HelpEntry* e = help_text.find_topic(key);
    ASSERT_NE(e, nullptr) << key;
    EXPECT_NE(e->title[0], 0) << key;
    EXPECT_GT(e->text_length, 1) << key;
  }
  help_text.free();
}

}  // namespace
