// The exhibit designs' screen over two design files in a temporary game
// root (an own design and a ready-made reward): the price of fences per tile
// through their "_P" piece, the unresearched items listed without fences and
// unknown items, which designs each mode offers, loading a design for
// placing, and the double click on a row that acts on it.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/ui/text_tables.h"
#include "game/data/terrain_res.h"
#include "game/objects/item_res.h"
#include "game/screens/setup/leave_game.h"
#include "game/screens/setup/save_load_exhibit_panel.h"
#include "game/view/zoo_view.h"
#include "game/zoo/cage_file_array.h"
#include "game/zoo/exhibit_design.h"
#include "game/zoo/exhibit_file_format.h"
#include "tests/engine/ui/scripted_input.h"
#include "tests/support/box_recorder.h"
#include "tests/support/temp_root.h"
#include "tests/support/terrain_tables.h"
#include "tests/support/zoo_edit_fixture.h"

namespace {

class ExhibitScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fence two by three tiles, its family's per-tile piece, a rock and a
    // fence whose family has no "_P" piece.
    fill_item_rows({{"AFEN_2", 5, 42, 0, 0, 2, 3, 999.0f},
                    {"AFEN_P", 5, 43, 0, 0, 1, 1, 10.0f},
                    {"ROCK", 12, 45, 0, 0, 1, 1, 100.0f},
                    {"BFEN_2", 5, 44, 0, 0, 2, 1, 500.0f}});
    std::strcpy(item_res.types[3].display_name, "Rock");
    load_test_terrains({"T1"}, 4, 4);
    const std::string texts = "T_GAMEOP\r\n3\r\n#\r\n35||0|New\r\n58||0|Costs %1d\r\n60||0|Unresearched:\r\n";
    ASSERT_TRUE(t_gameop.load_memory("T_GAMEOP", texts.data(), texts.size()));
    put("EXHIBIT/MINE.XBT", "Mine", {"AFEN_2", "ROCK", "GONE", "BFEN_2"});
    put("EXHIBIT/UNLOCKED/PRIZE.XBT", "Prize", {"ROCK"});
    cage_file_array.scan();
    ASSERT_EQ(save_load_exhibit_panel.init(), 1);
  }
  void TearDown() override {
    hide_at_once(save_load_exhibit_panel);
    save_load_exhibit_panel.deinit();
    zoo_view = ZooView{};
    cage_file_array.clear();
    t_gameop.free();
    terrain_res.release();
    item_res.release();
  }
  void put(const std::string& game_path, const char* name, const std::vector<std::string>& items) {
    XbtHeader h;
    h.item_type_names = items;
    h.display_name = name;
    h.start_year = 1998;
    XbtDesign d;
    d.width = d.height = 1;
    d.terrain_names = {"T1"};
    d.corners = {{1, 0.0f}, {1, 0.0f}, {1, 0.0f}, {1, 0.0f}};
    d.cells = {EXHIBIT_CELL_CAGE};
    for (const std::string& item : items) d.entries.push_back({"", item, 0, 0, 0, 0, 0.0f, 0.0f});
    std::vector<std::uint8_t> bytes;
    write_xbt(bytes, h, d);
    root.write(game_path, std::string(bytes.begin(), bytes.end()));
  }
  ExhibitFile& design(const char* name) {
    for (std::int32_t i = 1; i <= cage_file_array.size(); ++i)
      if (std::strcmp(cage_file_array.get(i)->display_name, name) == 0) return *cage_file_array.get(i);
    ADD_FAILURE() << name;
    return *cage_file_array.get(1);
  }
  std::vector<std::string> row_labels() const {
    std::vector<std::string> labels;
    for (std::int32_t n = 1; n <= save_load_exhibit_panel.row_count(); ++n) {
      const std::int32_t id = save_load_exhibit_panel.row(n)->id;
      labels.push_back(id == 0 ? "(new)" : cage_file_array.get(id)->display_name);
    }
    return labels;
  }
  TempRoot root;
  BoxRecorder boxes;
};

TEST_F(ExhibitScreen, FencesCostTheirPieceFamilysPricePerTileUnknownItemsNothing) {
  // 10 per tile of the 2 x 3 fence, the rock's 100; the unknown item and the
  // fence without a piece add nothing.
  EXPECT_FLOAT_EQ(SaveLoadExhibitPanel::design_price(design("Mine")), 160.0f);
  EXPECT_FLOAT_EQ(SaveLoadExhibitPanel::design_price(design("Prize")), 100.0f);
}

TEST_F(ExhibitScreen, ThePriceBoxListsUnresearchedItemsButNeverFences) {
  const auto none = [](std::int16_t) { return false; };
  const auto all = [](std::int16_t) { return true; };
  EXPECT_EQ(SaveLoadExhibitPanel::price_text(design("Mine"), 160.0f, none), "Costs 160\nUnresearched:\nRock");
  EXPECT_EQ(SaveLoadExhibitPanel::price_text(design("Mine"), 160.0f, all), "Costs 160");
  // Halves away from zero.
  EXPECT_EQ(SaveLoadExhibitPanel::price_text(design("Prize"), 2.5f, all), "Costs 3");
  EXPECT_EQ(SaveLoadExhibitPanel::price_text(design("Prize"), -2.5f, all), "Costs (3)");  // negatives in parentheses
}

TEST_F(ExhibitScreen, SavingOffersOwnDesignsOnlyLoadingTheRewardsToo) {
  save_load_exhibit_panel.open(SaveLoadExhibitPanel::SAVE);
  EXPECT_EQ(row_labels(), (std::vector<std::string>{"(new)", "Mine"}));
  save_load_exhibit_panel.open(SaveLoadExhibitPanel::LOAD);
  EXPECT_EQ(row_labels(), (std::vector<std::string>{"Mine", "Prize"}));
  // A reward's row cannot be removed.
  ASSERT_TRUE(cage_file_array.get(2)->unlocked);
  save_load_exhibit_panel.clear_selection();
  save_load_exhibit_panel.fill_list(1);
  EXPECT_EQ(save_load_exhibit_panel.delete_button.enabled, 1);
  save_load_exhibit_panel.clear_selection();
  save_load_exhibit_panel.fill_list(2);
  EXPECT_EQ(save_load_exhibit_panel.selected_id(), 2);
  EXPECT_EQ(save_load_exhibit_panel.delete_button.enabled, 0);
}

TEST_F(ExhibitScreen, OkInLoadModeReadsTheDesignForPlacing) {
  save_load_exhibit_panel.open(SaveLoadExhibitPanel::LOAD);
  save_load_exhibit_panel.selected_row = 1;
  ASSERT_STREQ(save_load_exhibit_panel.selected_design()->display_name, "Mine");
  save_load_exhibit_panel.act_on_row();
  EXPECT_EQ(zoo_view.mode, ZOOVIEW_MODE_PLACE_EXHIBIT);
  ASSERT_NE(zoo_view.exhibit_design, nullptr);
  EXPECT_EQ(zoo_view.exhibit_design->count(), 3) << "the unknown item is left out";
  EXPECT_FALSE(save_load_exhibit_panel.is_open());
}

TEST_F(ExhibitScreen, ADoubleClickOnTheNewDesignRowAsksForTheExhibitToSave) {
  save_load_exhibit_panel.open(SaveLoadExhibitPanel::SAVE);
  Button& r = *save_load_exhibit_panel.row(1);
  ASSERT_EQ(r.id, 0);
  // Where the list draws it, as a frame has drawn it: no pictures here.
  r.created = r.visible = r.enabled = 1;
  r.scale640 = 0;
  r.x1 = r.hit_x1 = 200, r.y1 = r.hit_y1 = 130, r.x2 = r.hit_x2 = 460, r.y2 = r.hit_y2 = 150;
  const int x = 330, y = 140;
  scripted::reset();
  for (const int clicks : {1, 2}) {
    r.drawn = 1;  // without a device the pictures do not show
    scripted::press(x, y, 1, clicks);
    save_load_exhibit_panel.process_input_derived(false);
    if (clicks == 2) break;
    EXPECT_EQ(save_load_exhibit_panel.selected_row, 1) << "the first press selects";
    r.drawn = 1;
    scripted::release(x, y);
    save_load_exhibit_panel.process_input_derived(false);
  }
  EXPECT_EQ(zoo_view.mode, ZOOVIEW_MODE_PICK_EXHIBIT);
  EXPECT_EQ(zoo_view.exhibit_file, 0) << "a new design";
  scripted::reset();
}

}  // namespace
