// The data kit's part of the campaign map: every picture the map, its
// introduction and its legend draw from SCENPATH; the texts they show and
// the help of their buttons; and a map that is a real path: every scenario
// on the picture, every link of the scenarios drawn on it cell by cell, the
// start point leading to scenario 1 and the route past scenario 5.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/resource_sets.h"
#include "engine/ui/help_text.h"
#include "engine/ui/interface_layouts.h"
#include "engine/ui/text_tables.h"
#include "game/flow/game_resources.h"
#include "game/flow/scenario_res.h"
#include "game/screens/scenario_path_panel.h"
#include "tests/support/game_data_tree.h"
#include "tests/support/layout_part_check.h"
#include "tests/support/temp_root.h"

namespace {

using MapCell = std::pair<int, int>;

// The paths the manifest draws on the map picture: each step between two
// cells, both ways.
std::set<std::pair<MapCell, MapCell>> drawn_steps() {
  std::ifstream manifest(std::string(VANTARRA_DATA_DIR) + "/manifest.txt");
  std::string line;
  std::set<std::pair<MapCell, MapCell>> steps;
  while (std::getline(manifest, line)) {
    const std::size_t at = line.find("scenario_path_atlas");
    if (at == std::string::npos || line.rfind("file gen", 0) != 0) continue;
    std::istringstream words(line.substr(at + std::string("scenario_path_atlas").size()));
    for (std::string path; words >> path;) {
      std::vector<MapCell> cells;
      std::istringstream points(path);
      for (std::string point; std::getline(points, point, '/');) {
        MapCell c;
        EXPECT_EQ(std::sscanf(point.c_str(), "%d,%d", &c.first, &c.second), 2) << point;
        cells.push_back(c);
      }
      for (std::size_t i = 1; i < cells.size(); ++i) {
        steps.insert({cells[i - 1], cells[i]});
        steps.insert({cells[i], cells[i - 1]});
      }
    }
  }
  return steps;
}

// The map picture shows cells 5 to 16 across and 0 to 14 down whole.
bool on_map_picture(MapCell c) { return c.first >= 5 && c.first <= 16 && c.second >= 0 && c.second <= 14; }

TEST(ScenarioPathDataKit, TheMapFindsItsPicturesTextsAndHelp) {
  TempRoot root;
  copy_game_data_tree(root.path());
  resource_sets.load();
  load_game_resources();

  for (const char* part : {"path", "new1", "new2", "new3", "passMain", "passAll", "fail", "locked", "flag",
                           "animal", "econ", "panel", "Power", "M1", "F1", "m1", "f1"})
    expect_part(layout_scenpath, part);
  expect_frame(layout_scenpath, "powerBg");
  for (const char* gender : {"M", "F"})
    for (const char* way : {"R", "L", "F", "B"})
      for (const char* step : {"1", "2", "3"}) expect_part(layout_scenpath, std::string(gender) + way + step);
  // The introduction's and the legend's frame and step button.
  expect_frame(layout_tutorin, "TuBg");
  expect_states(layout_tutorin, "next", {"U", "D", "O", "Di"});
  // The career card's bar shows 69 pixels of "Power".
  EXPECT_EQ(layout_scenpath.find_part("Power")->width, 69);

  load_text_tables();
  const std::regex filler("(Scenario|Career) [0-9]+.*");
  for (int id : {34, 35, 36, 37, 38, 45, 46, 47, 48, 53, 57, 58, 60, 61, 62, 63, 64})
    EXPECT_FALSE(std::regex_match(std::string(t_scenar.text(id)), filler)) << id;
  for (int id = 11; id <= 15; ++id)
    EXPECT_FALSE(std::regex_match(std::string(t_career.text(id)), filler)) << id;
  const std::pair<const char*, int> keyed[] = {{"PROFILE", 4}, {"AWARDS", 3}, {"LEGEND", 6}};
  for (const auto& [key, count] : keyed)
    for (int n = 1; n <= count; ++n) {
      const std::string text = t_scenar.keyed_text(key, n);
      EXPECT_FALSE(text.empty() || text.find('#') != std::string::npos) << key << " " << n << ": " << text;
    }
  free_text_tables();
  help_text.load("HELP.RES");
  for (const char* key : {"CIntNext", "CIntDone", "LegClose"})
    EXPECT_NE(help_text.find_topic(key), nullptr) << key;
  help_text.free();
  release_game_resources();
  resource_sets.release();
}

TEST(ScenarioPathDataKit, TheMapIsARealPathBetweenTheScenarios) {
  TempRoot root;
  copy_game_data_tree(root.path());
  resource_sets.load();
  load_game_resources();
  const std::set<std::pair<MapCell, MapCell>> steps = drawn_steps();
  ASSERT_FALSE(steps.empty()) << "the manifest draws the map's paths";
  const int n = scenario_res.count();
  ASSERT_GE(n, 6) << "the tutorials and the career";
  const auto loc = [](int i) {
    return MapCell{scenario_res.scenario(i).map_x, scenario_res.scenario(i).map_y};
  };
  const auto drawn = [&steps](MapCell a, MapCell b) { return steps.count({a, b}) != 0; };

  const ScenarioPathPanel::Cell start = ScenarioPathPanel::START_CELL, hub = ScenarioPathPanel::HUB_CELL;
  EXPECT_TRUE(drawn({start.x, start.y}, loc(1))) << "the start point leads to scenario 1";
  EXPECT_EQ(loc(ScenarioPathPanel::ROUTE_SCENARIO), MapCell(hub.x, hub.y)) << "scenario 5 stands on the hub";
  MapCell previous{hub.x, hub.y};
  for (const ScenarioPathPanel::Cell& r : ScenarioPathPanel::ROUTE_CELLS) {
    EXPECT_TRUE(drawn(previous, {r.x, r.y})) << "the route past scenario 5";
    previous = {r.x, r.y};
  }
  std::set<int> kinds, reached = {1};
  for (int i = 1; i <= n; ++i) {
    EXPECT_TRUE(on_map_picture(loc(i))) << "scenario " << i;
    for (const ScenarioLink& l : scenario_res.scenario(i).links) {
      kinds.insert(l.kind);
      ASSERT_TRUE(l.target >= 1 && l.target <= n) << "scenario " << i << " links to " << l.target_name;
      if (l.target == i) continue;  // a retry: nothing to walk
      reached.insert(l.target);
      // From the node (scenario 5: from the route's end) through the path points to the target.
      MapCell from = i == ScenarioPathPanel::ROUTE_SCENARIO ? previous : loc(i);
      for (const ScenarioPoint& p : l.nodes) {
        EXPECT_TRUE(on_map_picture({p.x, p.y})) << "scenario " << i;
        EXPECT_TRUE(drawn(from, {p.x, p.y})) << "scenario " << i << " to " << l.target;
        from = {p.x, p.y};
      }
      EXPECT_TRUE(drawn(from, loc(l.target))) << "scenario " << i << " to " << l.target;
    }
  }
  EXPECT_EQ(kinds, (std::set<int>{0, 1, 2})) << "links of all three kinds";
  EXPECT_EQ(static_cast<int>(reached.size()), n) << "every scenario can be reached";
  release_game_resources();
  resource_sets.release();
}

}  // namespace
