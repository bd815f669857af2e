// Exhibit design files: the .XBT format in both versions, what a damaged or
// outdated file turns into, new file names and the sorted design list.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>

#include "engine/core/read_stream.h"
#include "game/data/terrain_res.h"
#include "game/objects/item_res.h"
#include "game/zoo/cage_file_array.h"
#include "game/zoo/exhibit_design.h"
#include "game/zoo/exhibit_file.h"
#include "game/zoo/exhibit_hooks.h"
#include "tests/support/temp_root.h"
#include "tests/support/terrain_tables.h"
#include "tests/support/zoo_edit_fixture.h"

namespace {

// The local time differs from the UTC time, so the byte check on a saved stamp would fail if the
// wrong one were written. Since utc stays put until a test changes it, two saves of one design can
// be compared byte for byte.
struct FixedClock : ExhibitHooks {
  std::uint64_t utc = 0x01D5'0000'1234'5678ull;
  ExhibitCalendar calendar() override { return {4321, 600.5f, 1998}; }
  std::uint64_t now_utc() override { return utc; }
  std::uint64_t now_local() override { return utc + 36'000'000'000ull; }
};

class ExhibitFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // An item type is the row's position counted from 1: FENCE is type 1 and ROCK type 2. The
    // expected type numbers below rest on this order.
    fill_item_rows({{"FENCE", 5, 42, 1, 0, 1, 1, 10.0f}, {"ROCK", 12, 45, 1, 0, 1, 1, 100.0f}});
    load_test_terrains({"T1", "T2", "T3"}, 4, 4);
    set_exhibit_hooks(&clock);
  }
  void TearDown() override {
    // The hooks point at a member of this fixture, so they are taken back before the fixture dies.
    // The array and the resource tables are global and would otherwise carry over into the next
    // test.
    set_exhibit_hooks(nullptr);
    cage_file_array.clear();
    terrain_res.release();
    item_res.release();
  }
  // 2 x 1 cells: a cage cell and a ring cell, a named rock and a fence.
  static ExhibitDesign design() {
    ExhibitDesign d;
    d.allocate(2, 1);
    d.cell(0, 0) = EXHIBIT_CELL_CAGE;
    d.cell(1, 0) = EXHIBIT_CELL_RING;
    // A grid of 2 x 1 cells has 3 x 2 = 6 corners, stored row by row. Corner (2, 1) is therefore
    // index 1 * 3 + 2 = 5, with height 10 * 5 - 20 = 30 and terrain 1 + 5 % 3 = 3.
    for (int i = 0; i < 6; ++i) d.corners[std::size_t(i)] = {float(10 * i - 20), std::uint8_t(1 + i % 3)};
    d.entries.push_back({"Grey", 2, 6, 0, 0, 1, 2.5f, 30.0f});
    d.entries.push_back({"", 1, 2, 1, 0, 0, 0.0f, 0.0f});
    return d;
  }
  static XbtHeader header(std::uint16_t version) {
    XbtHeader h;
    h.header_version = h.design_version = version;
    // These names run opposite to the item rows, so a loader that took the place in this list for
    // the type would get FENCE wrong.
    h.item_type_names = {"ROCK", "FENCE"};
    h.start_year = 1990;
    h.display_name = "Old";
    return h;
  }
  static XbtDesign record() {
    XbtDesign d;
    d.width = 1, d.height = 1;
    d.terrain_names = {"T3", "MISSING"};
    // The first number of each corner counts into terrain_names from 1: 1 is T3, 2 is MISSING, and
    // 0 and 9 lie outside the two names. One cell has four corners.
    d.corners = {{1, 5.0f}, {2, 6.0f}, {0, 7.0f}, {9, 8.0f}};
    d.cells = {1};
    d.entries = {{"Rocky", "ROCK", 3, 0, 0, 0, 1.0f, 2.0f}, {"", "FENCE", 4, 1, 1, 0, 0.0f, 0.0f}};
    return d;
  }
  // Writes the records directly, without ExhibitFile, so a test can store what it likes, such as
  // version 1 or item types that have no row.
  void put(const std::string& game_path, const XbtHeader& h, const XbtDesign& d) {
    std::vector<std::uint8_t> bytes;
    write_xbt(bytes, h, d);
    root.write(game_path, std::string(bytes.begin(), bytes.end()));
  }

  TempRoot root;
  FixedClock clock;
};

TEST_F(ExhibitFileTest, AVersion2FileReadsBackAndWritesTheSameBytes) {
  ExhibitFile first;
  first.set_path("EXHIBIT\\A.XBT");
  ASSERT_TRUE(first.save_design(design(), "Pond"));
  const std::string written = root.read("EXHIBIT/A.XBT");
  std::uint64_t utc = 0;
  // The UTC stamp fills bytes 4 to 11. It is copied out because the text buffer need not be
  // aligned for a 64-bit read.
  std::memcpy(&utc, written.data() + 4, 8);
  EXPECT_EQ(utc, clock.utc);

  // A fresh object, so that everything checked below must come from the file and not from the
  // save.
  ExhibitFile again;
  again.set_path("EXHIBIT\\A.XBT");
  ExhibitDesign loaded;
  ASSERT_TRUE(again.load_design(loaded)) << again.message;
  EXPECT_STREQ(again.display_name, "Pond");
  EXPECT_EQ(again.game_date, 4321u);
  EXPECT_EQ(again.start_year, 1998u);
  EXPECT_EQ(again.item_types, (std::vector<std::int16_t>{2, 1}));
  ASSERT_EQ(loaded.count(), 2);
  EXPECT_EQ(loaded.item_entry(1).name, "Grey");
  EXPECT_TRUE(loaded.item_entry(2).name.empty());
  EXPECT_FLOAT_EQ(loaded.corner(2, 1).z, 30.0f);
  EXPECT_EQ(loaded.corner(2, 1).terrain, 3);

  // Saving the loaded design under another name must give identical bytes, which shows that
  // loading loses nothing and that the path is not part of the contents.
  again.set_path("EXHIBIT\\B.XBT");
  ASSERT_TRUE(again.save_design(loaded, again.display_name));
  EXPECT_EQ(root.read("EXHIBIT/B.XBT"), written);
  char jpeg[ExhibitFile::PATH_LENGTH + 1];
  EXPECT_STREQ(again.thumbnail_path(jpeg), "EXHIBIT\\B.JPG");
}

TEST_F(ExhibitFileTest, AVersion1FileSkipsItsSpareBytesAndHasNoStartYear) {
  put("EXHIBIT/OLD.XBT", header(1), record());
  ExhibitFile file;
  file.set_path("EXHIBIT\\OLD.XBT");
  ExhibitDesign d;
  ASSERT_TRUE(file.load_design(d)) << file.message;
  // The header was given 1990, so a zero here means the loader did not take a year from version 1.
  EXPECT_EQ(file.start_year, 0u);
  ASSERT_EQ(d.count(), 2);
  EXPECT_EQ(d.item_entry(1).name, "Rocky");
  EXPECT_FLOAT_EQ(d.item_entry(1).damage, 2.0f);
  EXPECT_EQ(d.item_entry(2).item_type, 1);
  EXPECT_EQ(d.item_entry(2).direction, 4);
  // The fence stands at x 1 in a design one cell wide, which is its far edge, and it must survive
  // loading.
  EXPECT_EQ(d.item_entry(2).x, 1);
  // Terrain by name; a missing name, index 0 and an index past the names are type 1.
  EXPECT_EQ(d.corner(0, 0).terrain, 3);
  EXPECT_EQ(d.corner(1, 0).terrain, 1);
  EXPECT_EQ(d.corner(0, 1).terrain, 1);
  EXPECT_EQ(d.corner(1, 1).terrain, 1);
}

TEST_F(ExhibitFileTest, EntriesOfUnknownItemTypesAreDroppedAndTheTerrainKept) {
  XbtHeader h = header(2);
  h.item_type_names = {"GONE"};
  XbtDesign r = record();
  for (XbtEntry& e : r.entries) e.type_name = "GONE";
  put("EXHIBIT/GONE.XBT", h, r);
  ExhibitFile file;
  file.set_path("EXHIBIT\\GONE.XBT");
  ExhibitDesign d;
  ASSERT_TRUE(file.load_design(d));
  EXPECT_EQ(d.count(), 0);
  EXPECT_TRUE(file.item_types.empty());
  EXPECT_EQ(d.width, 1);
  EXPECT_FLOAT_EQ(d.corner(1, 1).z, 8.0f);
  EXPECT_EQ(d.cell(0, 0), EXHIBIT_CELL_CAGE);
}

TEST_F(ExhibitFileTest, DamagedFilesAreRefusedWithAMessage) {
  std::vector<std::uint8_t> good;
  write_xbt(good, header(2), record());
  // The sum is 201. The 2 is the item name count at byte 20, followed by two names of 33 bytes
  // each.
  const std::size_t design_at = 4 + 16 + 2 + 2 * 33 + 12 + 101;  // after the header
  // The cases below patch fixed offsets, so a change of layout must stop the test here before they
  // hit the wrong bytes. The entries take 55 and 50 bytes; the five extra are the letters of
  // "Rocky".
  ASSERT_EQ(good.size(), design_at + 97 + 55 + 50);
  struct Case {
    const char* what;
    std::function<void(std::vector<std::uint8_t>&)> damage;
  };
  // Numbers are stored low byte first. 0xFF in the width's high byte turns 1 into 0xFF01, which is
  // -255 as a signed 16-bit value, and the height becomes 0x4000, or 16384. The cut at 80 falls
  // before the entries, which start at 97.
  const Case cases[] = {
      {"cut in the header", [](auto& b) { b.resize(30); }},
      {"too many item names", [](auto& b) { b[20] = 0xFF, b[21] = 0xFF; }},
      {"a negative width", [&](auto& b) { b[design_at + 1] = 0xFF; }},
      {"an oversized height", [&](auto& b) { b[design_at + 2] = 0x00, b[design_at + 3] = 0x40; }},
      {"cut in the grids", [&](auto& b) { b.resize(design_at + 80); }},
      {"too many entries", [&](auto& b) { b[design_at + 96] = 0x7F; }},
      {"a name past the end", [&](auto& b) { b[design_at + 97] = 0xFF, b[design_at + 98] = 0xFF; }},
  };
  for (const Case& c : cases) {
    // Each case starts again from the good bytes, so just one kind of damage is present at a time.
    std::vector<std::uint8_t> bytes = good;
    c.damage(bytes);
    root.write("EXHIBIT/BAD.XBT", std::string(bytes.begin(), bytes.end()));
    ExhibitFile file;
    file.set_path("EXHIBIT\\BAD.XBT");
    ExhibitDesign d;
    EXPECT_FALSE(file.load_design(d)) << c.what;
    EXPECT_FALSE(file.message.empty()) << c.what;
  }
  ExhibitFile missing;
  missing.set_path("EXHIBIT\\NONE.XBT");
  ExhibitDesign d;
  EXPECT_FALSE(missing.load_design(d));
  EXPECT_EQ(missing.message, "Error opening file EXHIBIT\\NONE.XBT.");
}

TEST_F(ExhibitFileTest, NewNamesTakeTheFirstFreeNumber) {
  put("EXHIBIT/EXHI0000.XBT", header(2), record());
  put("EXHIBIT/EXHI0002.XBT", header(2), record());
  cage_file_array.scan();
  // The buffer is both input and output: it brings the prefix and receives the whole path, so it
  // needs full path length.
  char name[ExhibitFile::PATH_LENGTH + 1] = "EXHI";
  ASSERT_NE(cage_file_array.new_file_name(name), nullptr);
  EXPECT_STREQ(name, "EXHIBIT\\EXHI0001.XBT");
  // The percent signs must come out unchanged, which would fail if the prefix were used as a
  // format string.
  char odd[ExhibitFile::PATH_LENGTH + 1] = "A%d%s";
  EXPECT_STREQ(cage_file_array.new_file_name(odd), "EXHIBIT\\A%d%s0000.XBT");

  cage_file_array.clear();
  // Takes every number of the prefix with entries that have a path but no file on disk, so the
  // search has to respect the list itself.
  for (int n = 0; n < CageFileArray::NAMES_PER_PREFIX; ++n) {
    char path[32];
    std::snprintf(path, sizeof path, "EXHIBIT\\EXHI%04d.XBT", n);
    cage_file_array.add_file(nullptr)->set_path(path);
  }
  char full[ExhibitFile::PATH_LENGTH + 1] = "EXHI";
  EXPECT_EQ(cage_file_array.new_file_name(full), nullptr);
  // When no number is free the caller's prefix stays as it was.
  EXPECT_STREQ(full, "EXHI");
  std::string message;
  EXPECT_FALSE(cage_file_array.save_design(design(), nullptr, "More", nullptr, message));
  EXPECT_FALSE(message.empty());
}

TEST_F(ExhibitFileTest, OwnDesignsListNewestFirstThenUnlockedOnesByName) {
  const auto save = [&](const char* path, const char* name, std::uint64_t utc) {
    // The stamp is set before the save because save_design asks the clock for it. The ASSERT below
    // leaves only this lambda, not the test.
    clock.utc = utc;
    ExhibitFile f;
    f.set_path(path);
    ASSERT_TRUE(f.save_design(design(), name));
  };
  // The two stamps are one tick apart across the 32-bit boundary. Comparing the low halves alone
  // would put 0xFFFFFFFF ahead of 0 and reverse the order.
  save("EXHIBIT\\EXHI0000.XBT", "Zebra run", 0x0000'0002'0000'0000ull);  // the later save
  save("EXHIBIT\\EXHI0001.XBT", "Apes", 0x0000'0001'FFFF'FFFFull);
  // beta has the later stamp, so sorting this group by time would put it before Alpha.
  save("EXHIBIT\\UNLOCKED\\00B.XBT", "beta", 5);
  save("EXHIBIT\\UNLOCKED\\00A.XBT", "Alpha", 1);
  root.write("EXHIBIT/EMPTY.XBT", "");  // unreadable: left out
  cage_file_array.scan();
  ASSERT_EQ(cage_file_array.size(), 4);
  const char* expected[] = {"Zebra run", "Apes", "Alpha", "beta"};
  // Positions count from 1, and get(5) below is past the end of four entries.
  for (int i = 1; i <= 4; ++i) {
    EXPECT_STREQ(cage_file_array.get(i)->display_name, expected[i - 1]);
    EXPECT_EQ(cage_file_array.get(i)->unlocked, i > 2 ? 1 : 0);
  }
  // The lookup ignores letter case.
  EXPECT_EQ(cage_file_array.find("exhibit\\unlocked\\00a.xbt"), cage_file_array.get(3));
  EXPECT_EQ(cage_file_array.get(5), nullptr);

  // Saving a new design picks the next name and scans again.
  std::string message;
  ASSERT_TRUE(cage_file_array.save_design(design(), nullptr, "New", nullptr, message)) << message;
  // Numbers 0000 and 0001 are taken, so 0002 is the first free one.
  EXPECT_NE(cage_file_array.find("EXHIBIT\\EXHI0002.XBT"), nullptr);
  EXPECT_EQ(cage_file_array.size(), 5);
}

}  // namespace
