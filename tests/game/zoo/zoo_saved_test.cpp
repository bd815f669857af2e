// The zoo's record in saved games (section 9): a zoo with roads, cages, an
// analyser, lists, a bus line and rain on the way comes back whole and saves
// again to the same bytes; the road graph is built again from every piece;
// an unknown terrain becomes the first; bad sides, grids and pieces are
// refused.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>

#include "engine/core/byte_order.h"
#include "engine/core/file.h"
#include "engine/core/saved_image.h"
#include "game/data/environment_sys_res.h"
#include "game/flow/firm_array.h"
#include "game/flow/save_sections.h"
#include "game/objects/bus_line.h"
#include "game/zoo/hot_area_analyzer.h"
#include "game/zoo/id_list.h"
#include "game/zoo/road_graph.h"
#include "game/zoo/walk_changes.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_array.h"
#include "tests/support/bytes.h"
#include "tests/support/road_blocks.h"
#include "tests/support/temp_root.h"
#include "tests/support/terrain_tables.h"

namespace {

// Where the first zoo's header starts in a section: block(2) the slot
// count, block(1) the first slot's flag, then the header's own length.
constexpr std::size_t HEADER_AT = 4 + 3 + 2;

// Where two saves first differ; the size of the first when they do not.
std::size_t first_difference(const std::string& a, const std::string& b) {
  std::size_t i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
  return i == a.size() && i == b.size() ? a.size() : i;
}

// The road graph made anew as a load makes it (pieces from the last to the
// first), so the runs the pieces name are numbered as after a load.
void renumber_runs_as_a_load_does(Zoo& zoo) {
  delete zoo.road_graph;
  zoo.road_graph = new RoadGraph;
  zoo.road_graph->init(zoo);
  for (std::int32_t i = zoo.road_piece_array.size(); i >= 1; --i)
    if (RoadPiece* piece = zoo.road_piece_array.get(i)) piece->node = 0;
  for (std::int32_t i = zoo.road_piece_array.size(); i >= 1; --i)
    if (const RoadPiece* piece = zoo.road_piece_array.get(i)) zoo.road_graph->add_piece(*piece);
}

class ZooSavedTest : public ::testing::Test {
 protected:
  void SetUp() override {
    load_test_terrains({"GRASS", "SAND"}, 1, 1);  // terrain types 1 and 2
    LightSetting& light = environment_sys_res.light_settings.emplace_back();
    light.index = 1;
    light.scattering.set_defaults();
    EnvironmentSetting& day = environment_sys_res.environments.emplace_back();
    day.index = 1;
    std::snprintf(day.name, sizeof day.name, "%s", "ZOOS1L1W");  // the free game's setting
    day.stages = {{1, 360}, {1, 720}, {1, 1200}};
  }
  void TearDown() override {
    zoo_array.release_all();
    firm_array.release();
    environment_sys_res.release();
    terrain_res.release();
  }

  // Zoo 1 with something of every part; zoo 2 removed, so slot 2 is free;
  // zoo 3 a bare map.
  Zoo& build_world() {
    Zoo& zoo = *zoo_array.add_zoo(nullptr, 1, 40, 38, false);
    zoo_array.add_zoo(nullptr, 2, 8, 8, false);
    zoo_array.add_zoo(nullptr, 2, 9, 9, false);
    zoo_array.remove_zoo(2);
    std::snprintf(zoo.name, sizeof zoo.name, "%s", "Round Trip");
    zoo.base_terrain = 2 | 0x40;
    zoo.zoo_x1 = 8, zoo.zoo_y1 = 0, zoo.zoo_x2 = 11, zoo.zoo_y2 = 3;
    zoo.target_num_visitor = 120;
    zoo.party_count = 3;
    zoo.target_adjustment = -2;
    zoo.last_target_time = 431.5f;
    zoo.corner(3, 4)->z = -20.5f;
    zoo.corner(3, 4)->terrain = 2 | 0x80;
    zoo.cell(5, 6)->flags = CELL_OUTSIDE;

    // An L of road, a T beside it, and a piece lifted again: a free slot.
    for (int bx = 1; bx <= 5; ++bx) lay_block(zoo, bx, 2);
    for (int by = 3; by <= 6; ++by) lay_block(zoo, 5, by);
    lay_block(zoo, 3, 3);
    // The last block of the map's last rows, cut by its edge.
    const std::int16_t edge = zoo.road_piece_array.add_piece(zoo.id, 36, 36, 1);
    for (int y = 36; y < zoo.height; ++y)
      for (int x = 36; x < 40; ++x) zoo.cell(x, y)->set_road_piece_id(static_cast<std::uint16_t>(edge));
    zoo.road_graph->add_piece(*zoo.road_piece_array.get(edge));
    lay_block(zoo, 8, 8);
    lift_block(zoo, 8, 8);

    Cage& a = *zoo.cage_array.add_cage(zoo.id);
    zoo.cage_array.add_cage(zoo.id);
    Cage& c = *zoo.cage_array.add_cage(zoo.id);
    zoo.cage_array.remove_cage(2);
    for (Cage* cage : {&a, &c}) cage->x1 = 20, cage->y1 = 20, cage->x2 = 30, cage->y2 = 25;
    a.add_animal(7);
    a.add_view_road(3);
    c.add_item(70000);
    c.free_census();

    HotAreaCell& cell = *zoo.hot_area_analyzer->cell(4, 8);
    cell.items.push_back({104, 2.5f});
    cell.animals.push_back({3, 1.5f});
    cell.total = 4.0f;
    cell.stamp = 99;
    zoo.hot_area_analyzer->cell(20, 8)->total = 1.0f;
    zoo.hot_area_analyzer->rank_hot_areas();
    zoo.hot_area_analyzer->cursor = 4;

    add_id(zoo.list(ZOO_LIST_SHOPS), 77);
    add_id(zoo.list(ZOO_LIST_ANIMALS), 7);
    zoo.add_zone_id(3);
    zoo.add_flock_id(4);

    // Rain under way: its running bit is not kept.
    zoo.environment.set_light_stage(2);
    zoo.environment.weather[Environment::RAIN].start_time = 600.0f;
    zoo.environment.weather[Environment::RAIN].duration = 90.0f;
    zoo.environment.weather[Environment::RAIN].flags |= WeatherSlot::RUNNING;
    zoo.environment.weather[Environment::SNOW].start_time = 0.0f;

    zoo.bus = new BusLine;
    zoo.bus->zoo_id = zoo.id;
    zoo.bus->stop_x = 321.0f;
    zoo.bus->direction = 2;
    return zoo;
  }

  std::string save(const char* name) {
    File f;
    EXPECT_TRUE(f.create(name, false, true));
    EXPECT_TRUE(write_zoos_section(f));
    EXPECT_TRUE(f.close());
    return root.read(name);
  }
  // Ends the world's zoos and reads the section back from the bytes.
  bool load(const std::string& bytes) {
    zoo_array.release_all();
    root.write("IN.SAV", bytes);
    File f;
    EXPECT_TRUE(f.open_read("IN.SAV", false, true));
    return read_zoos_section(f);
  }

  TempRoot root;
};

TEST_F(ZooSavedTest, AWholeZooComesBackAndSavesToTheSameBytes) {
  // The one field a load changes: the run each road piece names.
  renumber_runs_as_a_load_does(build_world());
  const std::string first = save("A.SAV");
  ASSERT_TRUE(load(first));
  const std::string second = save("B.SAV");
  ASSERT_TRUE(load(second));
  EXPECT_EQ(first_difference(save("C.SAV"), second), second.size());
  EXPECT_EQ(first_difference(first, second), first.size());

  ASSERT_EQ(zoo_array.size(), 3);
  EXPECT_TRUE(zoo_array.is_free(2));
  ASSERT_NE(zoo_array.get(3), nullptr);
  EXPECT_EQ(zoo_array.get(3)->width, 9);
  Zoo& zoo = *zoo_array.get(1);
  EXPECT_EQ(zoo.id, 1);
  EXPECT_STREQ(zoo.name, "Round Trip");
  EXPECT_EQ(zoo.width, 40);
  EXPECT_EQ(zoo.height, 38);
  EXPECT_EQ(zoo.base_terrain, 2 | 0x40);
  EXPECT_EQ(zoo.zoo_x1, 8);
  EXPECT_EQ(zoo.zoo_y2, 3);
  EXPECT_EQ(zoo.target_num_visitor, 120);
  EXPECT_EQ(zoo.party_count, 3);
  EXPECT_EQ(zoo.target_adjustment, -2);
  EXPECT_EQ(zoo.last_target_time, 431.5f);
  const float z = zoo.corner(3, 4)->z;  // a copy: the packed field is not aligned
  EXPECT_EQ(z, -20.5f);
  EXPECT_EQ(zoo.corner(3, 4)->terrain, 2 | 0x80);
  EXPECT_EQ(zoo.cell(5, 6)->flags, CELL_OUTSIDE);
  EXPECT_EQ(zoo.cell(4, 8)->road_piece_id(), 1);

  EXPECT_EQ(zoo.road_piece_array.size(), 12);
  EXPECT_TRUE(zoo.road_piece_array.is_free(12));
  EXPECT_EQ(zoo.road_piece_array.add_piece(zoo.id, 0, 0, 1), 12);  // the free list came back
  zoo.road_piece_array.remove_piece(12);

  ASSERT_EQ(zoo.cage_array.size(), 3);
  EXPECT_TRUE(zoo.cage_array.is_free(2));
  EXPECT_EQ(zoo.cage_array.get(1)->census_size(), Cage::CENSUS_SIZE);
  EXPECT_EQ(zoo.cage_array.get(1)->animal_id(1), 7);
  EXPECT_EQ(zoo.cage_array.get(1)->view_road_id(1), 3);
  EXPECT_EQ(zoo.cage_array.get(3)->census_size(), 0);
  EXPECT_EQ(zoo.cage_array.get(3)->item_id(1), 70000);

  const HotAreaAnalyzer& analyser = *zoo.hot_area_analyzer;
  const HotAreaCell& cell = *zoo.hot_area_analyzer->cell(4, 8);
  ASSERT_EQ(cell.items.size(), 1u);
  EXPECT_EQ(cell.items[0].key, 104);
  EXPECT_EQ(cell.animals[0].score, 1.5f);
  EXPECT_EQ(cell.stamp, 99u);
  ASSERT_EQ(analyser.level_count(), 2);
  EXPECT_EQ(analyser.levels[0].score, 4.0f);
  EXPECT_EQ(analyser.levels[1].blocks.front(), std::make_pair(std::int16_t{20}, std::int16_t{8}));
  EXPECT_EQ(analyser.cursor, 4);

  EXPECT_EQ(id_at(zoo.list(ZOO_LIST_SHOPS), 1), 77);
  // Zones are not read but made again from the water (the corner under
  // water at (3, 4)); flocks come back with their items.
  EXPECT_EQ(zoo.zone_count(), 1);
  EXPECT_EQ(zoo.flock_count(), 0);

  EXPECT_EQ(zoo.environment.current_stage, 2);
  EXPECT_EQ(zoo.environment.next_stage, 0);
  EXPECT_EQ(zoo.environment.weather[Environment::RAIN].start_time, 600.0f);
  EXPECT_EQ(zoo.environment.weather[Environment::RAIN].duration, 90.0f);
  EXPECT_FALSE(zoo.environment.weather[Environment::RAIN].running());
  EXPECT_NE(zoo.scene, nullptr);

  ASSERT_NE(zoo.bus, nullptr);
  EXPECT_EQ(zoo.bus->stop_x, 321.0f);
  EXPECT_EQ(zoo.bus->direction, 2);
}

// What route searches and waiting walkers remember of the cells holds only
// while the change counts stand still: a load changes every cell.
TEST_F(ZooSavedTest, ALoadCountsAsAChangeOfTheWalkableCells) {
  build_world();
  const std::string bytes = save("A.SAV");
  const std::uint64_t changes = walk_changes, layout = walk_layout_changes;
  ASSERT_TRUE(load(bytes));
  EXPECT_GT(walk_changes, changes);
  EXPECT_GT(walk_layout_changes, layout);
}

TEST_F(ZooSavedTest, TheRoadGraphIsBuiltAgainFromEveryPiece) {
  build_world();
  ASSERT_TRUE(load(save("A.SAV")));
  Zoo& zoo = *zoo_array.get(1);
  ASSERT_NE(zoo.road_graph, nullptr);
  EXPECT_EQ(zoo.road_graph->check_invariants(), "");
  int blocks = 0;
  for (std::int32_t id = 1; id <= zoo.road_graph->count(); ++id)
    if (const RoadNode* node = zoo.road_graph->node(id)) blocks += (node->x2 - node->x1 + 1) * (node->y2 - node->y1 + 1) / 16;
  int pieces = 0;
  for (std::int32_t id = 1; id <= zoo.road_piece_array.size(); ++id) {
    const RoadPiece* piece = zoo.road_piece_array.get(id);
    if (!piece) continue;
    ++pieces;
    EXPECT_NE(zoo.road_graph->node_at(piece->x, piece->y), nullptr) << "piece " << id;
  }
  EXPECT_EQ(pieces, 11);
  EXPECT_EQ(blocks, pieces);
  // The T at (5, 2) is a junction of its own, linked three ways.
  const RoadNode* junction = zoo.road_graph->node_at(3 * 4, 2 * 4);
  ASSERT_NE(junction, nullptr);
  EXPECT_TRUE(junction->single_block());
  EXPECT_NE(junction->south, nullptr);
}

TEST_F(ZooSavedTest, AnUnknownTerrainBecomesTheFirstKeepingTheTopBits) {
  // Big enough that the grids' blocks pass 65,535 bytes and store length 0.
  Zoo& zoo = *zoo_array.add_zoo(nullptr, 1, 100, 90, false);
  zoo.corner(1, 1)->terrain = 0x80 | 5;  // the table has two
  zoo.corner(2, 1)->terrain = 0x40 | 63;
  zoo.corner(3, 1)->terrain = 0x40 | 2;
  ASSERT_TRUE(load(save("A.SAV")));
  const Zoo& back = *zoo_array.get(1);
  EXPECT_EQ(back.corner(1, 1)->terrain, 0x80 | 1);
  EXPECT_EQ(back.corner(2, 1)->terrain, 0x40 | 1);
  EXPECT_EQ(back.corner(3, 1)->terrain, 0x40 | 2);
  EXPECT_EQ(back.height, 90);
}

TEST_F(ZooSavedTest, TheHeaderIs168BytesAndABareZooHasItsBlocksInOrder) {
  Zoo& zoo = *zoo_array.add_zoo(nullptr, 1, 8, 8, false);
  ZooImageMarks marks;
  struct Image {
    Zoo& zoo;
    ZooImageMarks& marks;
    void image_fields(ImageSize& io) { zoo.image_fields(io, marks); }
  } image{zoo, marks};
  EXPECT_EQ(image_size(image), std::size_t(Zoo::SAVED_SIZE));
  const std::string bytes = save("A.SAV");
  ASSERT_GT(bytes.size(), HEADER_AT + 168 + 2);
  EXPECT_EQ(byte_order::get_u16(reinterpret_cast<const std::uint8_t*>(bytes.data() + HEADER_AT - 2)), 168);
  // Then the cells, block(8 x 8 x 8), and the corners, block(5 x 9 x 9).
  const auto u16_at = [&](std::size_t at) {
    return byte_order::get_u16(reinterpret_cast<const std::uint8_t*>(bytes.data() + at));
  };
  EXPECT_EQ(u16_at(HEADER_AT + 168), 8 * 8 * 8);
  EXPECT_EQ(u16_at(HEADER_AT + 168 + 2 + 512), 5 * 9 * 9);
}

void put16(std::string& bytes, std::size_t at, std::int16_t v) {
  byte_order::put_i16(reinterpret_cast<std::uint8_t*>(bytes.data() + at), v);
}

TEST_F(ZooSavedTest, ZooIdsEndAt255) {
  // A zoo saved as zoo `id` and filed at that slot, every slot before it empty.
  const auto at_slot = [&](int id) {
    Zoo& zoo = *zoo_array.add_zoo(nullptr, 1, 8, 8, false);
    zoo.id = static_cast<std::int16_t>(id);
    const std::string one = save("A.SAV");
    zoo_array.release_all();
    std::string b = le16(2) + le16(static_cast<std::uint32_t>(id));
    for (int i = 1; i < id; ++i) b += le16(1) + std::string(1, '\1');
    return b + le16(1) + std::string(1, '\0') + one.substr(HEADER_AT - 2);
  };
  EXPECT_TRUE(load(at_slot(255)));
  ASSERT_NE(zoo_array.get(255), nullptr);
  EXPECT_EQ(zoo_array.get(255)->width, 8);
  EXPECT_FALSE(load(at_slot(256)));
}

struct Damage {
  const char* what;
  bool ok;
  std::function<void(Zoo&)> before_save;    // breaks the zoo in memory
  std::function<void(std::string&)> patch;  // or the bytes
};

TEST_F(ZooSavedTest, BadSidesGridsAndPiecesAreRefused) {
  const Damage cases[] = {
      {"sound", true, nullptr, nullptr},
      {"width 0", false, nullptr, [](std::string& b) { put16(b, HEADER_AT + 50, 0); }},
      {"width 481", false, nullptr, [](std::string& b) { put16(b, HEADER_AT + 50, 481); }},
      {"sector rows not the map's", false, nullptr, [](std::string& b) { put16(b, HEADER_AT + 60, 9); }},
      {"id not its slot", false, nullptr, [](std::string& b) { put16(b, HEADER_AT, 2); }},
      {"arrival area off the map", false, [](Zoo& z) { z.zoo_x2 = z.width; }, nullptr},
      {"a piece whose cells do not name it", false, [](Zoo& z) { set_block_cells(z, 4, 4, 0); }, nullptr},
      {"a cell naming a piece of another block", false, [](Zoo& z) { z.cell(20, 20)->set_road_piece_id(1); }, nullptr},
      {"a piece off the block grid", false, [](Zoo& z) { z.road_piece_array.get(1)->x = 5; }, nullptr},
      {"a cage off the map", false, [](Zoo& z) { z.cage_array.add_cage(z.id)->x2 = 99; }, nullptr},
      {"a hot spot off the map", false, [](Zoo& z) { z.hot_area_analyzer->levels[0].blocks.emplace_back(400, 0); },
       nullptr},
      {"an analyser grid not the map's", false, [](Zoo& z) { z.hot_area_analyzer->cols = 7; }, nullptr},
      {"a bus line of another zoo", false, [](Zoo& z) { z.bus->zoo_id = 2; }, nullptr},
      {"cut short", false, nullptr, [](std::string& b) { b.resize(b.size() - 3); }},
  };
  for (const Damage& d : cases) {
    Zoo& zoo = *zoo_array.add_zoo(nullptr, 1, 24, 24, false);
    lay_block(zoo, 1, 1);
    HotAreaCell& cell = *zoo.hot_area_analyzer->cell(4, 4);
    cell.total = 2.0f;
    zoo.hot_area_analyzer->rank_hot_areas();
    zoo.bus = new BusLine;
    zoo.bus->zoo_id = zoo.id;
    if (d.before_save) d.before_save(zoo);
    std::string bytes = save("D.SAV");
    if (d.patch) d.patch(bytes);
    EXPECT_EQ(load(bytes), d.ok) << d.what;
    zoo_array.release_all();
  }
}

}  // namespace
