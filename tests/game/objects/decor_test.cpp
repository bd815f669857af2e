// Decorations: the kinds of DECOR.RES, heights after the ground changes, a
// wave's fade, the zoo's decor list and the saved record.
#include "game/objects/decor.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/file.h"
#include "engine/core/res_archive.h"
#include "game/flow/firm_array.h"
#include "game/objects/decor_res.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_array.h"
#include "tests/support/temp_root.h"
#include "tools/datakit/lib/archive_writer.h"

namespace {

std::vector<std::uint8_t> bytes(const std::string& text) { return {text.begin(), text.end()}; }

// Kinds 1 wave, 2 road, 3 wall, 4 anything else.
void load_kinds(DecorRes& res) {
  datakit::ArchiveWriter w(LONG_NAME_ARCHIVE);
  w.add("DECOR\\WaterWave.txt", bytes("// the shore wave\r\nversion 1\r\nTYPE waterwave\r\nmodeltype amo\r\n"));
  w.add("Road", bytes("TYPE Road MODELTYPE SMO"));
  w.add("OutsideWall.A.B", bytes("# a wall\r\nTYPE OUTSIDEWALL\r\nMODELTYPE XYZ\r\n"));
  w.add(std::string(33, 'L'), bytes("TYPE Fountain"));
  const std::vector<std::uint8_t> image = w.build();
  ResFile archive;
  ASSERT_TRUE(archive.open_memory(image.data(), image.size()));
  res.load(archive);
}

TEST(DecorRes, ScriptsGiveClassesAndEntriesGiveNames) {
  DecorRes res;
  load_kinds(res);
  ASSERT_EQ(res.count, 4);
  EXPECT_STREQ(res[1].name, "WaterWave");
  EXPECT_EQ(res[1].decor_class, DECOR_CLASS_WATER_WAVE);
  EXPECT_STREQ(res[2].name, "Road");  // no dot: the whole name
  EXPECT_EQ(res[2].decor_class, DECOR_CLASS_ROAD);
  EXPECT_STREQ(res[3].name, "OutsideWall");
  EXPECT_EQ(res[3].decor_class, DECOR_CLASS_OUTSIDE_WALL);
  EXPECT_EQ(res[3].model, 0);  // neither AMO nor SMO
  EXPECT_EQ(std::string(res[4].name), std::string(32, 'L'));
  EXPECT_EQ(res[4].decor_class, DECOR_CLASS_OTHER);
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(res[i].id, i);
  EXPECT_EQ(res.find("outsidewall"), 3);
  EXPECT_EQ(res.find("Bridge"), 0);
  EXPECT_EQ(res.class_of(5), 0);

  res.release();
  EXPECT_EQ(res.count, 0) << "a released table indexes nothing";
  EXPECT_FALSE(res.valid(1));
}

class ZooDecor : public ::testing::Test {
 protected:
  void SetUp() override {
    load_kinds(decor_res);
    zoo = zoo_array.add_zoo(nullptr, 1, 8, 8, false);
    ASSERT_NE(zoo, nullptr);
    // A lake in the right half: corners x >= 5 lie under water.
    for (int y = 0; y <= 8; ++y)
      for (int x = 0; x <= 8; ++x) zoo->corner(x, y)->z = x >= 5 ? -20.0f : 4.0f;
  }
  void TearDown() override {
    zoo->remove_all_decor();
    zoo_array.release_all();
    firm_array.release();
    decor_array.clear();
    decor_res.release();
  }
  void raise_cell(int x, int y, float z) {
    for (int j = 0; j < 2; ++j)
      for (int i = 0; i < 2; ++i) zoo->corner(x + i, y + j)->z = z;
    post_game_object_event(zoo->decor(1), GO_EVENT_RECALC_Z, x, y, x, y);
  }
  Zoo* zoo = nullptr;
};

TEST_F(ZooDecor, RoadsKeepTheirHeightOthersFollowTheGround) {
  Decor* road = zoo->add_decor(2, 0, 1, 1, Vector{48, 48, 7}, 0.0f);
  Decor* wall = zoo->add_decor(3, 0, 1, 1, Vector{48, 48, 7}, 0.0f);
  ASSERT_TRUE(road && wall);
  for (int j = 0; j < 2; ++j)
    for (int i = 0; i < 2; ++i) zoo->corner(1 + i, 1 + j)->z = 10.0f + static_cast<float>(i + j);
  EXPECT_EQ(post_game_object_event(road, GO_EVENT_RECALC_Z, 0, 0, 2, 2), 1);
  EXPECT_EQ(post_game_object_event(wall, GO_EVENT_RECALC_Z, 0, 0, 2, 2), 1);
  EXPECT_EQ(post_game_object_event(wall, GO_EVENT_RECALC_Z, 2, 2, 3, 3), 0) << "outside the rectangle";
  EXPECT_FLOAT_EQ(road->position.z, 7.0f);
  EXPECT_FLOAT_EQ(wall->position.z, 11.0f);
  EXPECT_EQ(zoo->add_decor(2, 0, 8, 0, Vector{}, 0.0f), nullptr) << "off the map";
  EXPECT_EQ(zoo->decor_count(), 2);
}

TEST_F(ZooDecor, AWaveOnARaisedCellGoesAtTheNextUpdate) {
  ASSERT_TRUE(zoo->is_shore_cell(4, 3));
  Decor* wave = zoo->add_decor(1, 0, 4, 3, Vector{144, 112, -15.5f}, 0.0f);
  ASSERT_NE(wave, nullptr);
  EXPECT_TRUE(zoo->cell(4, 3)->has(CELL_DECOR));
  raise_cell(0, 0, 9.0f);  // elsewhere: the wave stays
  zoo->remove_finished_decor();
  EXPECT_EQ(zoo->decor_count(), 1);

  raise_cell(4, 3, 9.0f);
  EXPECT_FLOAT_EQ(wave->position.z, -15.5f) << "a wave keeps its height";
  EXPECT_TRUE(wave->check_finished());
  zoo->remove_finished_decor();
  EXPECT_EQ(zoo->decor_count(), 0);
  EXPECT_FALSE(zoo->cell(4, 3)->has(CELL_DECOR));
  EXPECT_EQ(decor_array.get(1), nullptr);
}

TEST(Decor, WaveAlphaRisesToSeventyPercentThenFalls) {
  const float d = 1000.0f;
  const struct {
    std::uint32_t now;
    int alpha;
  } cases[] = {{5000, 0}, {5350, 127}, {5700, 255}, {5850, 127}, {5999, 0}, {6000, 0}, {6700, 255}};
  for (const auto& c : cases) EXPECT_NEAR(Decor::wave_alpha(c.now, 5000, d), c.alpha, 1) << c.now;
}

TEST(Decor, TheSavedRecordRoundTripsAndRefusesUnknownKinds) {
  TempRoot root;
  decor_res.records.resize(2);
  decor_res.count = 2;
  Decor a;
  a.init(3, 2, 0, 5, 6, Vector{1, 2, 3}, 1.5f);
  a.decor_id = 9;
  a.set_action(4, true);
  a.flags = Decor::FLAG_STORED_FINISHED;
  {
    File f;
    ASSERT_TRUE(f.create("DECOR.BIN", false));
    ASSERT_TRUE(a.write(f));
  }
  {
    File f;
    ASSERT_TRUE(f.open_read("DECOR.BIN", false));
    EXPECT_EQ(f.size(), GameObject::SAVED_SIZE + Decor::SAVED_SIZE);
    Decor b;
    ASSERT_TRUE(b.read(f));
    EXPECT_EQ(b.decor_id, 9);
    EXPECT_EQ(b.zoo_id, 3);
    EXPECT_EQ(b.kind, 2);
    EXPECT_EQ(b.cell_x, 5);
    EXPECT_EQ(b.cell_y, 6);
    EXPECT_FLOAT_EQ(b.position.z, 3.0f);
    EXPECT_FLOAT_EQ(b.heading, 1.5f);
    EXPECT_EQ(b.action, 4);
    EXPECT_EQ(b.loop, 1);
    EXPECT_TRUE(b.check_finished()) << "the stored finished bit sets the current one";
  }
  decor_res.release();  // kind 2 is no longer in the table
  File f;
  ASSERT_TRUE(f.open_read("DECOR.BIN", false));
  Decor c;
  EXPECT_FALSE(c.read(f));
}

}  // namespace
