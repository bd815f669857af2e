// The data kit's part of the fifth tutorial: its 25 pages, the rides and
// the theater its scenario offers at once on the large-structures tab, fare
// settings that hold the admissions the lesson asks for, and a zoo whose
// path strip, station place and boat ring stand free, the strip joined to
// the road in.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/core/resource_sets.h"
#include "engine/core/text_reader.h"
#include "game/data/game_play_res.h"
#include "game/data/goods_sale.h"
#include "game/flow/firm_array.h"
#include "game/flow/game_resources.h"
#include "game/flow/group_array.h"
#include "game/flow/scenario_res.h"
#include "game/flow/tutorial_state.h"
#include "game/objects/decor.h"
#include "game/objects/item_array.h"
#include "game/objects/item_res.h"
#include "game/screens/facility/touring_facility_panel.h"
#include "game/units/unit.h"
#include "game/units/unit_array.h"
#include "game/zoo/id_list.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_array.h"
#include "game/zoo/zoo_cell.h"
#include "game/zoo/zoo_file.h"
#include "game/zoo/zoo_file_array.h"
#include "tests/support/game_data_tree.h"
#include "tests/support/temp_root.h"

namespace {

// A cell where the lesson builds: inside the walls, no path, item, fence or enclosure.
void expect_free_ground(const Zoo& zoo, int x, int y) {
  const ZooCell& c = *zoo.cell(x, y);
  EXPECT_EQ(c.road_piece_id(), 0) << x << "," << y;
  EXPECT_EQ(c.occupancy_value(), OCCUPANCY_FREE) << x << "," << y;
  EXPECT_EQ(c.area_id(), 0) << x << "," << y;
  EXPECT_FALSE(c.has(CELL_OUTSIDE) || c.has(CELL_FENCE) || c.has(CELL_WALL) || c.has(CELL_BARRIER))
      << x << "," << y;
}

// The kit's fare slider reaches the fare exactly at one of its positions.
void expect_fare_on_slider(const char* section, float fare) {
  const float lowest = game_play_res.get_float(section, "MinAdmi$");
  const float step = game_play_res.get_float(section, "StpAdmi$");
  const std::int32_t p = TouringFacilityPanel::fare_position(fare, lowest, step);
  EXPECT_EQ(TouringFacilityPanel::fare_at(p, lowest, step), fare) << section;
  EXPECT_LE(fare, game_play_res.get_float(section, "MaxAdmi$")) << section;
}

TEST(Tutorial5DataKit, PagesRidesFaresAndAFreeZooForTheLesson) {
  TempRoot root;
  copy_game_data_tree(root.path());
  TextReader reader;
  ASSERT_TRUE(reader.open("TUTORIAL\\tut05.res"));
  std::vector<TutorialPage> pages;
  ASSERT_TRUE(TutorialState::read_pages(reader, pages, nullptr));
  ASSERT_EQ(pages.size(), 25u);
  for (const TutorialPage& page : pages) {
    EXPECT_GT(page.text.size(), 20u);
    EXPECT_GT(page.width, 0);
  }
  // The map opens an item's or an animal's panel on a double click; a page
  // that asks for a single click asks for what does nothing.
  for (const int page : {12, 16, 20, 21})
    EXPECT_NE(pages[static_cast<std::size_t>(page - 1)].text.find("ouble-click"), std::string::npos) << page;

  resource_sets.load();
  load_game_resources();
  const Scenario* scenario = scenario_res.find_number(5);
  ASSERT_NE(scenario, nullptr);
  for (const std::int16_t kind : {88, 89, 90, 91}) {
    int types = 0;
    for (int i = 1; i <= item_res.count(); ++i) {
      if (item_res[i].kind != kind) continue;
      ++types;
      EXPECT_EQ(scenario->item_availability(static_cast<std::int16_t>(i)), AVAILABLE_AT_ONCE) << item_res[i].name;
      if (kind == 89) continue;  // track is laid from the station's panel
      EXPECT_NE(item_res[i].flags & ITEM_TYPE_INTERFACE_SHOW, 0) << item_res[i].name;
      EXPECT_STRCASEEQ(item_res.kind_info(kind).interface_category, "LSTRUC");
    }
    EXPECT_GE(types, 1) << "kind " << kind;
  }
  // The ride stands on the track's 8-cell grid; its start and end squares
  // beside it must too, or no loop of track can ever close.
  for (int i = 1; i <= item_res.count(); ++i)
    if (item_res[i].kind == 91) {
      EXPECT_EQ(item_res[i].width % 8, 0) << item_res[i].name;
      EXPECT_EQ(item_res[i].depth % 8, 0) << item_res[i].name;
    }
  const int fewest = game_play_res.get_int("TRAIN", "MinTrain");
  EXPECT_GE(fewest, 1);
  EXPECT_GE(game_play_res.get_int("TRAIN", "DefTrain"), fewest);
  EXPECT_LE(game_play_res.get_int("TRAIN", "DefTrain"), game_play_res.get_int("TRAIN", "MaxTrain"));
  EXPECT_GE(game_play_res.get_float("BOAT", "MaxBoat"), 5.0f) << "five small and five large boats";
  expect_fare_on_slider("TRAIN", 13.5f);
  expect_fare_on_slider("BOAT", 8.5f);

  const ZooFile* file = zoo_file_array.find("lesson5");
  ASSERT_NE(file, nullptr);
  Group* group = group_array.get(group_array.create_group(0.0f));
  Zoo* zoo = zoo_array.add_zoo(nullptr, group->id(), file->width, file->height, false);
  ASSERT_NE(zoo, nullptr);
  ASSERT_TRUE(file->load(*zoo, true));
  ASSERT_GE(zoo->width, 160);
  ASSERT_GE(zoo->height, 280);
  // Page 20 lets through a double click on a bear only.
  int bears = 0;
  const DynArray& animals = zoo->list(ZOO_LIST_ANIMALS);
  for (std::int32_t n = 1; n <= animals.count(); ++n)
    if (Unit* unit = unit_array.get(id_at(animals, n)); unit && unit->as_bear()) ++bears;
  EXPECT_GE(bears, 1) << "the animal the lesson sends to the show";
  for (int y = 80; y <= 87; ++y)
    for (int x = 52; x <= 147; ++x) expect_free_ground(*zoo, x, y);
  EXPECT_NE(zoo->cell(148, 84)->road_piece_id(), 0) << "the strip's east end meets the road in";
  for (int y = 82; y <= 91; ++y)
    for (int x = 152; x <= 159; ++x) expect_free_ground(*zoo, x, y);
  for (int y = 152; y <= 279; ++y)
    for (int x = 32; x <= 143; ++x)
      if (x < 40 || x > 135 || y < 160 || y > 271) expect_free_ground(*zoo, x, y);
  zoo_array.release_all();
  item_array.clear();
  sale_array.release();
  decor_array.clear();
  firm_array.release();
  group_array.release();
  release_game_resources();
  resource_sets.release();
}

}  // namespace
