// Decorations: the kinds of DECOR.RES, heights after the ground changes, a
// wave's fade, the zoo's decor list and the saved record.
#include "game/objects/decor.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/core/file.h"
#include "engine/core/saved_image.h"
#include "game/data/model_res.h"
#include "tests/support/bytes.h"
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
  // Kinds are numbered from 1 in the order of these adds. The scripts differ in comments, case and
  // line breaks, and the entry names in folder and dots: the folder is dropped and the name ends
  // at its first dot.
  datakit::ArchiveWriter w(LONG_NAME_ARCHIVE);
  w.add("DECOR\\WaterWave.txt", bytes("// the shore wave\r\nversion 1\r\nTYPE waterwave\r\nmodeltype amo\r\n"));
  w.add("Road", bytes("TYPE Road MODELTYPE SMO"));
  w.add("OutsideWall.A.B", bytes("# a wall\r\nTYPE OUTSIDEWALL\r\nMODELTYPE XYZ\r\n"));
  // One character more than the 32 a kind's name keeps. Its type is none of the three known ones,
  // so it falls under the other class.
  w.add(std::string(33, 'L'), bytes("TYPE Fountain"));
  const std::vector<std::uint8_t> image = w.build();
  ResFile archive;
  // A failed ASSERT leaves only this helper; the caller goes on with nothing loaded.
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
  // The search disregards case and answers 0 for a name that is not there, which is why ids begin
  // at 1.
  EXPECT_EQ(res.find("outsidewall"), 3);
  EXPECT_EQ(res.find("Bridge"), 0);
  EXPECT_EQ(res.class_of(5), 0);

  res.release();
  EXPECT_EQ(res.count, 0) << "a released table indexes nothing";
  EXPECT_FALSE(res.valid(1));
}

// A zoo of 8 by 8 cells, so 9 by 9 corners, with the shore running through column 4: its cells
// have dry corners at x = 4 and flooded ones at x = 5. The kinds, the zoo and the decorations live
// in global tables that each test must leave empty.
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
    // The decorations go first, while the zoo that lists them still exists.
    zoo->remove_all_decor();
    zoo_array.release_all();
    firm_array.release();
    decor_array.clear();
    decor_res.release();
  }
  // Lifts the four corners of one cell and posts the height change for just that cell to the first
  // decoration in the zoo's list, so a test adds one before calling it.
  void raise_cell(int x, int y, float z) {
    for (int j = 0; j < 2; ++j)
      for (int i = 0; i < 2; ++i) zoo->corner(x + i, y + j)->z = z;
    post_game_object_event(zoo->decor(1), GO_EVENT_RECALC_Z, x, y, x, y);
  }
  Zoo* zoo = nullptr;
};

TEST_F(ZooDecor, RoadsKeepTheirHeightOthersFollowTheGround) {
  // Both stand in the middle of cell (1, 1), cells being 32 wide, and start at the same height 7,
  // so only the kind can make them differ.
  Decor* road = zoo->add_decor(2, 0, 1, 1, Vector{48, 48, 7}, 0.0f);
  Decor* wall = zoo->add_decor(3, 0, 1, 1, Vector{48, 48, 7}, 0.0f);
  ASSERT_TRUE(road && wall);
  // The corners become 10, 11, 11 and 12. In the middle of the cell the ground is then at 11, the
  // height expected of the wall.
  for (int j = 0; j < 2; ++j)
    for (int i = 0; i < 2; ++i) zoo->corner(1 + i, 1 + j)->z = 10.0f + static_cast<float>(i + j);
  // The road answers 1 as well: it takes the event although its height stays.
  EXPECT_EQ(post_game_object_event(road, GO_EVENT_RECALC_Z, 0, 0, 2, 2), 1);
  EXPECT_EQ(post_game_object_event(wall, GO_EVENT_RECALC_Z, 0, 0, 2, 2), 1);
  EXPECT_EQ(post_game_object_event(wall, GO_EVENT_RECALC_Z, 2, 2, 3, 3), 0) << "outside the rectangle";
  EXPECT_FLOAT_EQ(road->position.z, 7.0f);
  EXPECT_FLOAT_EQ(wall->position.z, 11.0f);
  // Columns run from 0 to 7. The refused decoration must not be counted either, so the count below
  // stays at 2.
  EXPECT_EQ(zoo->add_decor(2, 0, 8, 0, Vector{}, 0.0f), nullptr) << "off the map";
  EXPECT_EQ(zoo->decor_count(), 2);
}

TEST_F(ZooDecor, AWaveOnARaisedCellGoesAtTheNextUpdate) {
  // A wave needs a cell with both dry and flooded corners; this one has them at x = 4 and x = 5.
  ASSERT_TRUE(zoo->is_shore_cell(4, 3));
  Decor* wave = zoo->add_decor(1, 0, 4, 3, Vector{144, 112, -15.5f}, 0.0f);
  ASSERT_NE(wave, nullptr);
  EXPECT_TRUE(zoo->cell(4, 3)->has(CELL_DECOR));
  raise_cell(0, 0, 9.0f);  // elsewhere: the wave stays
  zoo->remove_finished_decor();
  EXPECT_EQ(zoo->decor_count(), 1);

  // This lifts the cell's two flooded corners to 9, so the cell is no longer shore. The event only
  // marks the wave as finished; it stays in the list until remove_finished_decor, so the wave
  // pointer may be read up to that call and not after it.
  raise_cell(4, 3, 9.0f);
  EXPECT_FLOAT_EQ(wave->position.z, -15.5f) << "a wave keeps its height";
  EXPECT_TRUE(wave->check_finished());
  zoo->remove_finished_decor();
  EXPECT_EQ(zoo->decor_count(), 0);
  // Removal also clears the cell's mark and frees slot 1 of the global array.
  EXPECT_FALSE(zoo->cell(4, 3)->has(CELL_DECOR));
  EXPECT_EQ(decor_array.get(1), nullptr);
}

TEST(Decor, WaveAlphaRisesToSeventyPercentThenFalls) {
  const float d = 1000.0f;
  const struct {
    std::uint32_t now;
    int alpha;
  } cases[] = {{5000, 0}, {5350, 127}, {5700, 255}, {5850, 127}, {5999, 0}, {6000, 0}, {6700, 255}};
  // The wave starts at 5000 and repeats every 1000. It rises over the first 700 and falls over the
  // last 300: at 5350 half the rise gives 127, at 5850 half the fall gives 127 again, and 6700 is
  // the peak of the second round. The tolerance of 1 takes up the rounding.
  for (const auto& c : cases) EXPECT_NEAR(Decor::wave_alpha(c.now, 5000, d), c.alpha, 1) << c.now;
}

// Two static models: "Fountain" (entry 1) and "Bench" (entry 2).
void load_two_models() {
  model_res.entries.clear();
  // Model numbers count from 1 in the order pushed here: Bench is 1, Fountain is 2.
  for (const char* name : {"Bench", "Fountain"}) {
    ModelEntry& e = model_res.entries.emplace_back();
    std::snprintf(e.name, sizeof e.name, "%s", name);
    e.kind = 0;
  }
  // The table is filled by hand, so its counts must be set to match the entries: both are static.
  model_res.skinned_count = 0;
  model_res.static_count = 2;
}

class SavedDecor : public ::testing::Test {
 protected:
  SavedDecor() {
    load_two_models();
    // Records are indexed from 1, so two of them make kinds 1 and 2. Kind 1 is left without a
    // model of its own.
    decor_res.records.resize(2);
    decor_res.count = 2;
    decor_res[2].model = 1;  // kind 2 names the bench
  }
  ~SavedDecor() override {
    decor_res.release();
    model_res.entries.clear();
    model_res.static_count = 0;
  }
  static bool write(Decor& d) {
    File f;
    // Closing is part of the result, so a failure there counts as a failed write. The last
    // argument of create puts a two-byte length before each block, and read must open the file the
    // same way.
    return f.create("DECOR.BIN", false, true) && d.write(f) && f.close();
  }
  static bool read(Decor& d) {
    File f;
    return f.open_read("DECOR.BIN", false, true) && d.read(f);
  }
  TempRoot root;
};

TEST_F(SavedDecor, TheRecordRoundTripsWithItsModelByKindAndName) {
  Decor a;
  a.init(3, 2, 0, 5, 6, Vector{1, 2, 3}, 1.5f);
  // Differs from the kind's model 1, so a reader that took the kind's model instead of the stored
  // name would be caught.
  a.model = 2;  // the fountain, not the kind's own bench
  a.decor_id = 9;
  a.set_action(4, true);
  a.flags = Decor::FLAG_STORED_FINISHED;
  EXPECT_EQ(image_size(a), std::size_t(Decor::SAVED_SIZE));
  ASSERT_TRUE(write(a));
  const std::string bytes = root.read("DECOR.BIN");
  // The base, the image, block(1) the model's kind and block(300) its name.
  ASSERT_EQ(bytes.size(), 2u + 90 + 2 + 42 + 2 + 1 + 2 + 300);
  // The model blocks start at 136 = 2 + 90 + 2 + 42: a length of 1 with the kind 0 for static,
  // then at 139 a length of 300, then the name at 141.
  EXPECT_EQ(bytes.substr(136, 3), le16(1) + char(0));
  EXPECT_EQ(bytes.substr(139, 2), le16(300));
  EXPECT_STREQ(bytes.c_str() + 141, "Fountain");
  EXPECT_EQ(bytes.find_first_not_of('\0', 141 + 8), std::string::npos) << "zero-filled to 300";
  Decor b;
  ASSERT_TRUE(read(b));
  EXPECT_EQ(b.decor_id, 9);
  EXPECT_EQ(b.zoo_id, 3);
  EXPECT_EQ(b.kind, 2);
  EXPECT_EQ(b.cell_x, 5);
  EXPECT_EQ(b.cell_y, 6);
  EXPECT_FLOAT_EQ(b.position.z, 3.0f);
  EXPECT_FLOAT_EQ(b.heading, 1.5f);
  EXPECT_EQ(b.action, 4);
  EXPECT_EQ(b.loop, 1);
  EXPECT_EQ(b.model, 2);
  EXPECT_EQ(b.flags, Decor::FLAG_STORED_FINISHED | Decor::FLAG_FINISHED) << "bit 1 follows bit 0";
  // Written again, only the flag byte the reader changed differs.
  ASSERT_TRUE(write(b));
  std::string expected = bytes;
  // The decoration's own image begins at 94, after the base's block and its own length, and the
  // flags are byte 37 of it.
  expected[2 + 90 + 2 + 37] = Decor::FLAG_STORED_FINISHED | Decor::FLAG_FINISHED;
  EXPECT_EQ(root.read("DECOR.BIN"), expected);
}

TEST_F(SavedDecor, AModelGoneFromTheTableFallsBackToTheKindsOwnOrFails) {
  struct Case {
    const char* what;
    std::int16_t kind;
    bool fountain_stays;
    // With the fountain gone, kind 2 falls back to its bench, model 1. Kind 1 has no model and
    // kind 0 is no record at all, so neither has anything to fall back on.
    std::int16_t model_after;  // -1: refused
  } cases[] = {
      {"model still there", 2, true, 2},
      {"the kind's own model instead", 2, false, 1},
      {"a kind without a model of its own", 1, false, -1},
      {"no kind", 0, false, -1},
  };
  for (const Case& c : cases) {
    // An earlier case may have renamed the fountain, so the table is built afresh each time.
    load_two_models();
    Decor a;
    a.init(1, c.kind, 0, 1, 1, Vector{}, 0.0f);
    a.model = 2;
    ASSERT_TRUE(write(a)) << c.what;
    // Renamed only after writing: the record holds the old name, which the reader then no longer
    // finds.
    if (!c.fountain_stays) std::snprintf(model_res.entries[1].name, 33, "Fountain2");
    Decor b;
    EXPECT_EQ(read(b), c.model_after >= 0) << c.what;
    if (c.model_after >= 0) {
      EXPECT_EQ(b.model, c.model_after) << c.what;
    }
  }
}

TEST_F(SavedDecor, ADecorationWithoutModelAndUnknownKindsAreRead) {
  Decor a;
  a.init(1, 2, 0, 1, 1, Vector{}, 0.0f);
  a.model = 0;
  ASSERT_TRUE(write(a));
  // Without a model the record ends after the decoration's image; the blocks for the model's kind
  // and name are left out.
  EXPECT_EQ(root.read("DECOR.BIN").size(), 2u + 90 + 2 + 42);
  Decor b;
  ASSERT_TRUE(read(b));
  EXPECT_EQ(b.model, 0);
  // The same file that was just read is now refused, so it is the missing kind alone that decides.
  decor_res.release();  // kind 2 is no longer in the table
  Decor c;
  EXPECT_FALSE(read(c));
}

// A decoration placed or turned as no game places one is refused: its
// actor stands there and a bus stop's road is laid from it.
TEST_F(SavedDecor, APlaceOrHeadingBeyondAnyMapIsRefused) {
  // Each place has a single coordinate out of range, so each is checked by itself. 1e30 is a
  // finite number, so testing for finiteness alone would let it through. Writing does not refuse
  // these; reading does.
  for (const Vector& place :
       {Vector{1e30f, 5.0f, 0.0f}, Vector{5.0f, -1e30f, 0.0f}, Vector{5.0f, 5.0f, 1e30f}}) {
    Decor a;
    a.init(1, 2, 0, 1, 1, place, 0.0f);
    a.model = 0;
    ASSERT_TRUE(write(a));
    Decor b;
    EXPECT_FALSE(read(b)) << place.x << " " << place.y << " " << place.z;
  }
  // The place is in range here, so only the heading can cause the refusal.
  Decor turned;
  turned.init(1, 2, 0, 1, 1, Vector{}, 1e30f);
  turned.model = 0;
  ASSERT_TRUE(write(turned));
  Decor b;
  EXPECT_FALSE(read(b));
}

}  // namespace
