// Zoo map files: the version-24 writer and reader over a small zoo built in
// the test, the hostile files the reader must survive, the folder list and
// the zoo names.
#include "game/zoo/zoo_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/core/read_stream.h"
#include "game/data/human_res.h"
#include "game/objects/decor.h"
#include "game/objects/decor_res.h"
#include "game/objects/item_boat_ride.h"
#include "game/people/unit_visitor.h"
#include "game/zoo/road_res.h"
#include "game/zoo/world_reach.h"
#include "game/zoo/zone_list.h"
#include "game/zoo/zoo_file_array.h"
#include "game/zoo/zoo_file_io.h"
#include "game/zoo/zoo_file_least.h"
#include "game/zoo/zoo_name_res.h"
#include "tests/support/box_recorder.h"
#include "tests/support/one_species.h"
#include "tests/support/table_image.h"
#include "tests/support/temp_root.h"
#include "tests/support/terrain_tables.h"
#include "tests/support/zoo_edit_fixture.h"

namespace {

// Item types 1.. of the fixture's table.
enum : std::int16_t { T_BENCH = 1, T_SHOP, T_ENTRANCE, T_LAMP_POST, T_TAKER, T_PLANT, T_WALL, T_GIFT_SHOP };

// A row's place gives its item type, so the order must match the enum above: index 0 is type 1,
// the bench, and index 7 is type 8, the gift shop. A row added in the middle shifts the types
// after it and needs the same change in the enum. The shop's 2 x 3 footprint is relied on by the
// hostile files test.
const std::vector<ItemRow> ROWS = {
    {"bench", 30, 100, ITEM_KIND_LIST, 0, 1, 1, 10.0f},
    {"shop", 31, 101, ITEM_KIND_LIST, 0, 2, 3, 50.0f},
    {"entrance", 37, 55, 0, 0, 2, 1, 0.0f},   // unflagged, kept
    {"lamp post", 30, 70, 0, 0, 1, 1, 5.0f},  // unflagged, left out
    {"taker", 30, 167, ITEM_KIND_LIST, 0, 1, 1, 0.0f},
    {"plant", 30, 102, ITEM_KIND_LIST, 0, 1, 1, 1.0f},
    {"qv_wall2b", 37, 103, ITEM_KIND_LIST, 0, 1, 1, 1.0f},
    {"gift shop", 31, 64, ITEM_KIND_LIST, 0, 2, 2, 80.0f, {}, 4},
};

// A road type's key longer than the file's 24 characters.
constexpr const char* LONG_KEY = "PATH_WITH_A_VERY_LONG_KEY_NAME";

// Holds the tables and the loaded zoos that the tests share. A test first calls make_zoo with
// ROWS, then either saves and loads through real files with save and load, or hands load_bytes a
// file image put together with FileBytes.
class ZooFileTest : public ZooEditFixture {
 protected:
  void SetUp() override {
    BoxRecorder* unused = &boxes;
    (void)unused;
    // The order gives the terrain numbers that the tests use: GRASS is 1, SAND is 2 and ROCK is 3.
    load_test_terrains({"GRASS", "SAND", "ROCK"}, 4, 4);
    // DIRT becomes road type 1 and LONG type 2. The 30 characters of LONG_KEY fit this table's
    // 32-wide column but not the file, so a loaded road of type 2 has to be matched by the part
    // that was stored.
    TableImage roads(std::string("CODE:C:8,KEY:C:32,NAME:C:32\nDIRT,DIRTPATH,Dirt\nLONG,") + LONG_KEY + ",Long\n");
    road_res.load_table(roads.table);
    // Records are addressed from 1, so three records take the indexes 1 to 3. The third gets a
    // name but no class, which leaves it an ordinary decoration beside the wave and the road.
    decor_res.records.resize(3);
    decor_res.count = 3;
    std::strcpy(decor_res[1].name, "Wave");
    decor_res[1].decor_class = DECOR_CLASS_WATER_WAVE;
    std::strcpy(decor_res[2].name, "Road");
    decor_res[2].decor_class = DECOR_CLASS_ROAD;
    std::strcpy(decor_res[3].name, "Rock");
    TableImage people("CODE:C:8,NAME:C:32,FOOT:N:2,OFFER:N:2\nVISITOR,Visitor,1,0\nZOOKEEP,Zoo Keeper,1,4\n");
    human_res.load(people.table, nullptr, nullptr);
    // The animals of a file whose subspecies the table lacks become its first.
    load_one_species("AFRLION");
  }
  // Units and decorations go while the tables that describe them are still loaded, and the tables
  // are released last. Keep that order when another table is added to SetUp.
  void TearDown() override {
    for (Zoo* z : zoos) remove_all_units(*z);
    // Ids start at 1, and a slot without a zoo gives null and is passed over. Going through the
    // array does not depend on a test having put its zoo in the list.
    for (std::int32_t id = 1; id <= zoo_array.size(); ++id)
      if (Zoo* z = zoo_array.get(id)) {
        remove_all_units(*z);
        z->remove_all_decor();
      }
    ZooEditFixture::TearDown();
    decor_array.clear();
    decor_res.release();
    species_res.release();
    road_res.release();
    terrain_res.release();
    human_res.release();
  }

  // A zoo with something of every section: shaped ground above the water,
  // zones, items, roads, decorations and units of every kind.
  void build_rich_zoo() {
    make_zoo(40, ROWS);
    // The loops leave out the border corners, 0 and 40. Loading sets border heights to zero, so a
    // height given there would be lost and the files could not come out equal.
    for (int x = 1; x < 40; ++x)
      for (int y = 1; y < 40; ++y) {
        ZooCorner& c = *zoo->corner(x, y);
        // Heights run from 0 to 2 in steps of a half, which a float holds exactly. Corner (7, 9)
        // gives 49 + 27 = 76, remainder 1, so its height is 0.5.
        c.z = static_cast<float>((x * 7 + y * 3) % 5) * 0.5f;
        // The result stays within 1 to 3, the three terrains loaded in SetUp. Corner (7, 9) gets 1
        // + 16 % 3 = 2, and as 16 divides by 4 it is not buildable.
        c.set_terrain_type(static_cast<std::uint8_t>(1 + (x + y) % 3));
        c.set_bit(CORNER_BUILDABLE, (x + y) % 4 != 0);
      }
    zoo->zoo_x1 = 4, zoo->zoo_y1 = 4, zoo->zoo_x2 = 35, zoo->zoo_y2 = 35;
    zoo->target_num_visitor = 120;
    zoo->base_terrain = 2;
    // The two zones differ in kind, 0 and 2, so a test can tell from the kind which of them comes
    // first after loading.
    zoo->add_zone(0, 0, 9, 9, 0);
    zoo->add_zone(10, 0, 19, 9, 2);
    Item* bench = add(T_BENCH, 10, 12, 2);
    bench->set_name("Rest Stop");
    bench->damage = 42.5f;
    bench->height_offset = 1.25f;
    add(T_SHOP, 20, 20);
    add(T_ENTRANCE, 4, 30);
    add(T_PLANT, 30, 8, 6);
    // Sixteen cells of type 1 and one of type 2 next to them put both road types into the file,
    // the second with its shortened key.
    for (int x = 8; x < 24; ++x) zoo->set_road(x, 16, 1);
    zoo->set_road(24, 16, 2);
    for (int x = 0; x < 40; ++x)
      for (int y = 0; y < 40; ++y) zoo->cell(x, y)->set_flag(CELL_OUTSIDE, x >= 36 || y >= 36);
    // Cells are 32 units wide and a decoration stands in the middle of its cell: 5 * 32 + 16 = 176
    // and 17 * 32 + 16 = 560. The position has to agree with the cell passed beside it.
    zoo->add_decor(2, 0, 5, 17, {176.0f, 560.0f, 0.0f}, 0.5f);
    // Loading sets a decoration on its cell's mean height.
    zoo->add_decor(3, 0, 30, 30, {976.0f, 976.0f, zoo->average_corner_z(30, 30, 30, 30)}, 1.5f);
    add_units(*zoo);
  }

  // Adds three animals, a keeper and four visitors through the same entry functions that take the
  // records of a map file. Their values differ from one to the next, such as strengths of 10, 20
  // and 30, so that a mixed-up order shows.
  static void add_units(Zoo& z) {
    std::int16_t last_visitor = 0;
    for (int i = 0; i < 3; ++i) {
      AnimalEntry a;
      a.x = static_cast<std::int16_t>(12 + i), a.y = 25;
      a.age = 100 * i;
      a.direction = static_cast<std::uint8_t>(i);
      a.life.values[AnimalRecord::STRENGTH] = 10.0f * static_cast<float>(i + 1);
      a.life.set_name("Zed");
      add_animal_from_file(z, a);
    }
    StaffEntry s;
    s.x = 14, s.y = 14;
    std::strcpy(s.human_type, "ZOOKEEP");
    s.snapshot.diligence = 70.0f;
    s.snapshot.set_name("Kim Keeper");
    s.snapshot.feeding = 100.0f;  // as every stored keeper comes back
    add_staff_from_file(z, s, 2);
    // The last argument names the visitor whose party the new one joins, and 0 starts a party.
    // Visitors 1 and 2 pass the id returned just before them and so join visitor 0; visitor 3
    // passes 0 and stays alone.
    for (int i = 0; i < 4; ++i) {
      VisitorEntry v;
      v.x = static_cast<std::int16_t>(10 + i), v.y = 17;
      std::snprintf(v.name, sizeof v.name, "Visitor %d", i);
      v.state[6] = 0.25f * i;
      // One visitor alone carries choices and visits, so the file holds both filled and empty
      // lists. The task names must be ones the game knows, as entries with unknown tasks are
      // dropped.
      if (i == 0) {
        v.choices.resize(2);
        v.choices[0].task.name = "UNIT_TASK_LIVE_INSIDE_FOR_ZOO_FILE";
        v.choices[0].score = 3.5f;
        v.visits.resize(1);
        v.visits[0].task.name = "UNIT_TASK_VISITOR_LEAVE_ZOO";
        std::strcpy(v.visits[0].item_type, "shop");
      }
      // A party of three, then one alone.
      last_visitor = add_visitor_from_file(z, v, i == 1 || i == 2 ? last_visitor : 0).unit_id;
    }
  }

  // Returns what is really on disk, read back after the save, so that tests can compare whole
  // files. A failed save is reported here with the file code's own message, and the read still
  // follows.
  std::vector<std::uint8_t> save(Zoo& z, const std::string& path) {
    ZooFile file(path);
    EXPECT_TRUE(file.save(z)) << zoo_file_message();
    const std::string bytes = root.read(path_on_disk(path));
    return {bytes.begin(), bytes.end()};
  }
  // Game paths use backslashes while the temporary folder is read with slashes: ZOO\ONE.ZOO
  // becomes ZOO/ONE.ZOO.
  static std::string path_on_disk(std::string path) {
    for (char& c : path)
      if (c == '\\') c = '/';
    return path;
  }

  // Returns the zoo even when reading its file failed, and without the ok pointer that failure is
  // not reported. A non-null result therefore proves that a zoo was made, not that the file was
  // good; callers must check the contents or pass ok.
  Zoo* load(const std::string& path, bool keep_units, bool* ok = nullptr) {
    ZooFile file(path);
    ReadStream s;
    EXPECT_TRUE(s.open_file(path, false));
    // The header has to be read first because it gives the size for the new zoo. Loading into a
    // zoo of another size is refused.
    file.read_header(s);
    Zoo* z = zoo_array.add_zoo(nullptr, group->id(), file.width, file.height, false);
    EXPECT_NE(z, nullptr);
    if (!z) return nullptr;
    const bool read = file.load(*z, keep_units);
    if (ok) *ok = read;
    // The zoo goes on the list whatever the load gave, since a file that fails halfway may already
    // have put units in it for TearDown to remove.
    zoos.push_back(z);
    return z;
  }

  // Loads bytes made in the test into a zoo of the given size.
  bool load_bytes(const std::vector<std::uint8_t>& bytes, int side, Zoo** out = nullptr) {
    // The size comes from the caller and not from the header, so a test can make the two disagree.
    Zoo* z = zoo_array.add_zoo(nullptr, 1, side, side, false);
    // Added before loading, so the list also holds the zoos of refused files. The hostile files
    // test finds its zoo by this position.
    zoos.push_back(z);
    if (out) *out = z;
    ReadStream s;
    s.open_memory(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    // The bytes come from the memory stream; no file of this name has to exist.
    return ZooFile("ZOO\\T.ZOO").load_bytes(s, *z, true);
  }

  TempRoot root;
  BoxRecorder boxes;
  // Zoos made by the load helpers, in the order they were made, plus those a test adds itself.
  // TearDown takes the units out of them.
  std::vector<Zoo*> zoos;
};

// The bytes of a file for a side x side zoo, built section by section.
struct FileBytes {
  // Writes the ten-byte header of a version 24 file. The version is at offsets 2 and 3, low byte
  // first, and the version test overwrites it there. The sections must then be added in file
  // order: terrain, rectangle and zones, items, units, roads, tail.
  explicit FileBytes(int side) : side(side) {
    out.u16(1);
    out.u16(24);
    out.i16(static_cast<std::int16_t>(side));
    out.i16(static_cast<std::int16_t>(side));
    out.i16(1);
  }
  // An empty list of terrain names, then six bytes for each corner: terrain, height and buildable
  // mark. A side of 8 cells has 9 x 9 = 81 corners, hence side + 1.
  void flat_terrain() {
    out.u16(0);
    for (int i = 0; i < (side + 1) * (side + 1); ++i) {
      out.u8(1);
      out.f32(0.0f);
      out.u8(1);
    }
  }
  // Four zeros for the zoo rectangle, a fifth value stored after it, and a zone count of zero.
  void rect_and_zones() {
    for (int i = 0; i < 4; ++i) out.i16(0);
    out.i16(0);
    out.i16(0);
  }
  // Two empty unit counts and then the zero marker that ends the visitors, which are not counted
  // but read until that marker.
  void no_units() {
    out.u16(0);
    out.u16(0);
    out.u16(0);
  }
  // No road types, a zero for each cell, then two run lists of value and length pairs that each
  // cover the whole grid. A length is a single byte, so this works for a side of up to 15: 15 * 15
  // = 225 fits, while 16 * 16 = 256 would be written as 0.
  void free_roads() {
    out.u16(0);
    for (int i = 0; i < side * side; ++i) out.i16(0);
    out.u8(' ');
    out.u8(static_cast<std::uint8_t>(side * side));
    out.u8(0);
    out.u8(static_cast<std::uint8_t>(side * side));
  }
  // An empty name for the base terrain, no decorations, and two more empty counts that close the
  // file.
  void tail() {
    out.name("", 33);
    out.u32(0);
    out.u32(0);
    out.u32(0);
  }
  // The last sections with one decoration of the named kind at cell (x, z),
  // after the base terrain's name.
  void tail_with_decoration(const char* base_terrain, const char* decoration, std::int16_t x, std::int16_t z) {
    out.name(base_terrain, 33);
    out.u32(1);
    out.u8(1);
    out.name(decoration, 33);
    out.f32(0.0f);
    out.i16(x);
    out.i16(z);
    // The middle of the cell at height 0: cell 3 gives 3 * 32 + 16 = 112.
    for (float v : {x * 32.0f + 16.0f, 0.0f, z * 32.0f + 16.0f}) out.f32(v);
    out.u32(0);
    out.u32(0);
  }
  int side;
  // Open to the tests, which append odd sections to it and overwrite single bytes.
  ZooFileOut out;
};

TEST_F(ZooFileTest, TwoSaveLoadCyclesGiveTheFirstFileByteForByte) {
  build_rich_zoo();
  const auto first = save(*zoo, "ZOO\\ONE.ZOO");
  Zoo* second_zoo = load("ZOO\\ONE.ZOO", true);
  ASSERT_NE(second_zoo, nullptr);
  // Zero means that the tables knew each name in the file, the shortened road key among them.
  // Without this, a dropped entry could pass for a change of order.
  EXPECT_EQ(zoo_file_unknown_names(), 0);
  const auto second = save(*second_zoo, "ZOO\\TWO.ZOO");
  // Each load reverses the written lists, so the second file differs...
  EXPECT_NE(first, second);
  // Equal sizes with different bytes fit lists that changed their order and lost nothing.
  EXPECT_EQ(first.size(), second.size());
  Zoo* third_zoo = load("ZOO\\TWO.ZOO", true);
  ASSERT_NE(third_zoo, nullptr);
  // ...and the third is the first again.
  const auto third = save(*third_zoo, "ZOO\\THREE.ZOO");
  EXPECT_EQ(third, first);
  // Gives the offset of the first difference, which helps find the section at fault. The shorter
  // length bounds the loop, as the files may differ in size too.
  for (std::size_t i = 0; i < std::min(first.size(), third.size()); ++i)
    if (first[i] != third[i]) {
      ADD_FAILURE() << "first difference at " << i;
      break;
    }

  // What came back, checked on the zoo loaded once.
  EXPECT_EQ(second_zoo->zone_count(), 2);
  EXPECT_EQ(second_zoo->zone(1)->kind, 2);  // reversed
  EXPECT_EQ(second_zoo->item_count(true), zoo->item_count(true));
  EXPECT_EQ(second_zoo->road_type_at(24, 16), 2);  // the long key found by its first 24 characters
  EXPECT_EQ(second_zoo->base_terrain & CORNER_TERRAIN_MASK, 2);
  EXPECT_EQ(second_zoo->corner(7, 9)->terrain_type(), zoo->corner(7, 9)->terrain_type());
  EXPECT_EQ(second_zoo->corner(7, 9)->has(CORNER_BUILDABLE), zoo->corner(7, 9)->has(CORNER_BUILDABLE));
  EXPECT_EQ(second_zoo->target_num_visitor, 120);
  const ZooFileUnitLists units = units_for_file(*second_zoo);
  EXPECT_EQ(units.animals.size(), 3u);
  EXPECT_EQ(units.staff.size(), 1u);
  ASSERT_EQ(units.parties.size(), 2u);
  EXPECT_EQ(units.parties[0].size(), 1u);  // the lone visitor was written first
  EXPECT_EQ(units.parties[1].size(), 3u);
}

// Builds the expected file by hand, section by section, which pins down the layout itself. The
// save and load cycles would not notice a change made alike in the writer and the reader.
TEST_F(ZooFileTest, AnEmptyZooWritesEmptySectionsAndLongRunsSplitAt255) {
  make_zoo(20, ROWS);
  // The tables are emptied before saving so that the lists of terrain names and road types are
  // written with a count of zero.
  terrain_res.release();
  road_res.release();
  for (int x = 0; x < 20; ++x)
    for (int y = 0; y < 20; ++y) zoo->cell(x, y)->set_flag(CELL_OUTSIDE, true);
  const auto bytes = save(*zoo, "ZOO\\EMPTY.ZOO");
  FileBytes expected(20);
  expected.out.u16(0);
  for (int x = 0; x <= 20; ++x)
    for (int y = 0; y <= 20; ++y) {
      const ZooCorner& c = *zoo->corner(x, y);
      const float z = c.z;
      expected.out.u8(c.terrain_type());
      expected.out.f32(z);
      expected.out.u8(c.has(CORNER_BUILDABLE));
    }
  for (std::int16_t v : {0, 0, 3, 3, 0}) expected.out.i16(v);  // the rectangle Zoo::init gives
  expected.out.i16(0);  // zones
  expected.out.u8(0);   // items
  expected.no_units();
  expected.out.u16(0);  // road types
  for (int i = 0; i < 400; ++i) expected.out.i16(0);
  // A run's length is one byte, so the 400 equal cells become runs of 255 and 145, with the value
  // repeated for the second. The next list splits the same way; its value is 1 because the loop
  // above marked the cells as outside.
  for (int b : {int(' '), 255, int(' '), 145}) expected.out.u8(static_cast<std::uint8_t>(b));
  for (int b : {1, 255, 1, 145}) expected.out.u8(static_cast<std::uint8_t>(b));
  expected.tail();
  EXPECT_EQ(bytes, expected.out.bytes);
}

TEST_F(ZooFileTest, OnlyKeptKindsAreWrittenAndUnknownTypesDropOnlyThemselves) {
  make_zoo(20, ROWS);
  add(T_ENTRANCE, 2, 2);
  add(T_LAMP_POST, 6, 2);
  add(T_TAKER, 8, 2);
  add(T_WALL, 10, 2);
  add(T_BENCH, 12, 2);
  save(*zoo, "ZOO\\KINDS.ZOO");
  // The wall's old name maps onto its new one; the bench's type is gone.
  std::strcpy(item_res.types[T_WALL].name, "qv_wall2-P");
  std::strcpy(item_res.types[T_BENCH].name, "old bench");
  // The types were renamed after the save, so the file still holds the old names and the table no
  // longer has them.
  Zoo* loaded = load("ZOO\\KINDS.ZOO", false);
  ASSERT_NE(loaded, nullptr);
  // The bench alone counts as unknown. The wall's stored name is also missing from the table, but
  // it is translated first.
  EXPECT_EQ(zoo_file_unknown_names(), 1);
  EXPECT_EQ(loaded->item_count(false), 1);  // the entrance, not the lamp post
  ASSERT_EQ(loaded->item_count(true), 1);    // the wall, neither the taker nor the bench
  EXPECT_EQ(loaded->item(1, true)->type, T_WALL);
  EXPECT_TRUE(loaded->item(1, true)->flags & ITEM_NOT_PLACED_BY_PLAYER);
}

TEST_F(ZooFileTest, LoadingZeroesTheBorderAndDropsUnitsUnlessKept) {
  make_zoo(12, ROWS);
  // The border corners are raised as well, so the zeros found there later must come from loading.
  for (int x = 0; x <= 12; ++x)
    for (int y = 0; y <= 12; ++y) zoo->corner(x, y)->z = 5.0f;
  add_units(*zoo);
  const auto bytes = save(*zoo, "ZOO\\BORDER.ZOO");
  Zoo* loaded = load("ZOO\\BORDER.ZOO", false);
  ASSERT_NE(loaded, nullptr);
  for (int i = 0; i <= 12; ++i) {
    const float top = loaded->corner(i, 0)->z, right = loaded->corner(12, i)->z;
    EXPECT_EQ(top, 0.0f);
    EXPECT_EQ(right, 0.0f);
  }
  const float inner = loaded->corner(6, 6)->z;
  EXPECT_EQ(inner, 5.0f);
  // Heights no brush makes are held to the ground's reach, which saved
  // games accept again (a million stood units where no save of them loaded).
  zoo->corner(5, 5)->z = 1.0e6f;
  zoo->corner(6, 5)->z = -1.0e6f;
  // This saves the first zoo again, now with one corner far too high and its neighbour far too
  // low. The limit is applied on loading, to both signs.
  save(*zoo, "ZOO\\HIGH.ZOO");
  Zoo* high = load("ZOO\\HIGH.ZOO", false);
  ASSERT_NE(high, nullptr);
  const float peak = high->corner(5, 5)->z, pit = high->corner(6, 5)->z;
  EXPECT_EQ(peak, GROUND_REACH);
  EXPECT_EQ(pit, -GROUND_REACH);
  const ZooFileUnitLists units = units_for_file(*loaded);
  EXPECT_TRUE(units.animals.empty() && units.staff.empty() && units.visitors.empty());

  // The party of three: marker 1, then 2 twice; the lone visitor 1.
  std::vector<std::uint16_t> markers;
  // The visitor section is written alone into memory, so the stream starts right at the first
  // marker.
  ZooFileOut out;
  ZooFile::write_visitors(out, *zoo);
  ReadStream s;
  s.open_memory(out.bytes.data(), static_cast<std::uint32_t>(out.bytes.size()));
  ZooFileIn in(s);
  // The entry after a marker must be read in full, or the next marker would be taken from the
  // middle of a record. A zero ends the section, and the damage check stops the loop if the stream
  // runs out.
  for (std::uint16_t m = in.u16(); m != 0 && !in.damaged(); m = in.u16()) {
    markers.push_back(m);
    VisitorEntry v;
    v.read(in);
  }
  // Marker 1 starts a party and 2 continues it. The visitor added last, the lone one, is written
  // first and gives the leading 1; the party of three follows as 1, 2, 2.
  EXPECT_EQ(markers, (std::vector<std::uint16_t>{1, 1, 2, 2}));
}

// The animals a map brings are free, but they enter the firm's and the
// group's asset value at their price, as a newborn does; so their deaths
// write off what was counted in and never leave the assets below zero.
TEST_F(ZooFileTest, AMapsAnimalsCountInTheAssetsAndTheirDeathsTakeThemOut) {
  // Set before the animals are added, because they are counted at their price on entry: 3 * 1500 =
  // 4500.
  species_res.subspecies(1).price = 1500.0f;
  make_zoo(30, ROWS);
  add_units(*zoo);
  EXPECT_FLOAT_EQ(zoo->firm()->balance(ACCOUNT_ASSETS), 4500.0f);
  EXPECT_FLOAT_EQ(group->balance(ACCOUNT_ASSETS), 4500.0f);
  save(*zoo, "ZOO\\ASSETS.ZOO");
  Zoo* loaded = load("ZOO\\ASSETS.ZOO", true);
  ASSERT_NE(loaded, nullptr);
  ASSERT_EQ(loaded->animal_count(), 3);
  EXPECT_FLOAT_EQ(loaded->firm()->balance(ACCOUNT_ASSETS), 4500.0f) << "the loaded map's own firm";
  const float cash = group->balance(ACCOUNT_CASH);
  // Marking removes nobody yet, so the numbers stay valid during the loop; the animals leave
  // together in the call after it.
  for (std::int32_t n = loaded->animal_count(); n >= 1; --n) loaded->animal(n)->mark_for_removal();
  loaded->remove_flagged_units();
  EXPECT_EQ(loaded->animal_count(), 0);
  EXPECT_FLOAT_EQ(loaded->firm()->balance(ACCOUNT_ASSETS), 0.0f)
      << "three deaths write off what the map counted in";
  // Loading had raised the group's assets to 9000, 4500 for each of the two zoos. The three deaths
  // take 4500 off, which leaves the first zoo's share.
  EXPECT_FLOAT_EQ(group->balance(ACCOUNT_ASSETS), 4500.0f) << "the first zoo's animals are still the group's";
  EXPECT_FLOAT_EQ(group->balance(ACCOUNT_CASH), cash)
      << "a death moves no cash: what it frees is written off";
}

TEST_F(ZooFileTest, HostileFilesAreRefusedOrSkipped) {
  make_zoo(8, ROWS);
  // The body writes what follows the header, and loads says whether the reader should accept the
  // result.
  struct Case {
    const char* name;
    std::function<void(FileBytes&)> body;
    bool loads;
  };
  // Writes the sections up to the visitors, with no items, animals or staff, so that a case can
  // start with the visitor markers.
  const auto all_but_visitors = [](FileBytes& f) {
    f.flat_terrain();
    f.rect_and_zones();
    f.out.u8(0);
    f.out.u16(0);
    f.out.u16(0);
  };
  // The order matters: each case adds one zoo to the list, and the checks after the loop take the
  // loading case, the fourth, as zoos[3]. A case put in before it shifts that index.
  const std::vector<Case> cases = {
      {"a terrain count past the end", [](FileBytes& f) { f.out.u16(60000); }, false},
      {"cut short in the corners",
       [](FileBytes& f) {
         f.out.u16(0);
         f.out.u8(1);
       },
       false},
      {"a huge zone count",
       [](FileBytes& f) {
         f.flat_terrain();
         for (int i = 0; i < 5; ++i) f.out.i16(0);
         // The count promises 32000 zones, but the file ends right here.
         f.out.i16(32000);
       },
       false},
      {"zones and items off the map",
       [](FileBytes& f) {
         f.flat_terrain();
         for (int i = 0; i < 5; ++i) f.out.i16(0);
         f.out.i16(2);
         // On the 8 x 8 map the x range -50 to 400 is cut to 0 to 7. The zone after it, from 100
         // to 200, has no part on the map.
         for (std::int16_t v : {-50, -50, 400, 3}) f.out.i16(v);  // clamped
         f.out.u8(0);
         for (std::int16_t v : {100, 100, 200, 200}) f.out.i16(v);  // dropped
         f.out.u8(0);
         // At x = 7 the two cells wide shop would reach cell 8, past the last cell 7, so it is
         // dropped. The one at x = 3 fits.
         for (std::int16_t x : {7, 3}) {  // off the map, then an odd direction
           f.out.u8(1);
           f.out.name("", 33);
           f.out.name("shop", 33);
           f.out.u8(x == 7 ? 0 : 1);
           f.out.i16(x);
           f.out.i16(3);
           f.out.f32(0);
           f.out.f32(0);
           f.out.i16(0);
           f.out.u8(0);
         }
         // Items are not counted: a 1 comes before each one and this zero ends the list.
         f.out.u8(0);
         f.no_units();
         f.free_roads();
         f.tail();
       },
       true},
      {"an unknown item marker",
       [](FileBytes& f) {
         f.flat_terrain();
         f.rect_and_zones();
         f.out.u8(7);
       },
       false},
      {"a task name of 64 bytes",
       [&](FileBytes& f) {
         all_but_visitors(f);
         VisitorEntry v;
         v.choices.resize(1);
         v.choices[0].task.name = std::string(62, 'A');
         v.write(f.out);
         // The place is counted back from the end of the entry, 114 bytes in all, as the sizes of
         // what follows the length byte. If the stored form of a choice or of the entry's end
         // changes, these terms must change too, or another byte gets overwritten.
         f.out.bytes[f.out.bytes.size() - 2 - 2 - 33 - 9 - 4 - 64] = 64;  // the stored length
       },
       false},
      {"runs past the grid and an empty run",
       [&](FileBytes& f) {
         all_but_visitors(f);
         f.out.u16(0);
         f.out.u16(0);
         for (int i = 0; i < 64; ++i) f.out.i16(0);
         f.out.u8('I');
         f.out.u8(255);  // clamped to the 64 cells
         // A run of length 0 covers no cell, so a reader that accepted it would not move forward.
         // This run is what gets the file refused; the overlong one before it is merely cut.
         f.out.u8(1);
         f.out.u8(0);
       },
       false},
      {"a decor count past the end",
       [&](FileBytes& f) {
         all_but_visitors(f);
         f.out.u16(0);
         f.free_roads();
         f.out.name("", 33);
         // The largest count the field can hold, with no decoration behind it. It has to be turned
         // down by comparing it with the bytes that are left.
         f.out.u32(0xFFFFFFFF);
       },
       false},
  };
  for (const Case& c : cases) {
    FileBytes f(8);
    c.body(f);
    Zoo* z = nullptr;
    EXPECT_EQ(load_bytes(f.out.bytes, 8, &z), c.loads) << c.name;
    if (!c.loads) {
      // The message is checked for refused files alone, so that a refusal for some other reason is
      // not taken for the damage meant here.
      EXPECT_NE(std::string(zoo_file_message()).find("Damaged zoo file"), std::string::npos) << c.name;
    }
  }
  // The case that loads kept the clamped zone, and of the items the one on
  // the map: its odd direction does not turn its 2 x 3 footprint.
  Zoo* z = zoos[3];
  ASSERT_EQ(z->zone_count(), 1);
  EXPECT_EQ(z->zone(1)->x1, 0);
  EXPECT_EQ(z->zone(1)->x2, 7);
  ASSERT_EQ(z->item_count(true), 1);
  const Item& odd = *z->item(1, true);
  EXPECT_EQ(odd.direction, 1);
  EXPECT_EQ(odd.x2 - odd.x1 + 1, 2);
  EXPECT_EQ(odd.z2 - odd.z1 + 1, 3);
  // A header whose size is not the zoo's is refused.
  FileBytes wrong(9);
  // The header says 9 x 9 and the zoo is 8 x 8, so a header without sections is enough.
  EXPECT_FALSE(load_bytes(wrong.out.bytes, 8));
}

TEST_F(ZooFileTest, AFifthPartyMemberStartsANewParty) {
  make_zoo(8, ROWS);
  FileBytes f(8);
  f.flat_terrain();
  f.rect_and_zones();
  f.out.u8(0);
  f.out.u16(0);
  f.out.u16(0);
  for (int i = 0; i < 6; ++i) {
    VisitorEntry v;
    // One starting marker and five that continue it. A party holds at most four, so the fifth
    // visitor opens a second party, which the sixth joins: 4 and 2.
    v.marker = i == 0 ? 1 : 2;
    v.x = static_cast<std::int16_t>(i);
    v.write(f.out);
  }
  f.out.u16(0);
  f.free_roads();
  f.tail();
  Zoo* z = nullptr;
  ASSERT_TRUE(load_bytes(f.out.bytes, 8, &z)) << zoo_file_message();
  const ZooFileUnitLists units = units_for_file(*z);
  ASSERT_EQ(units.parties.size(), 2u);
  EXPECT_EQ(units.parties[0].size(), 4u);
  EXPECT_EQ(units.parties[1].size(), 2u);
}

TEST_F(ZooFileTest, TheListFindsFilesByBaseNameAndSkipsWhatItCannotOpen) {
  make_zoo(16, ROWS);
  save(*zoo, "ZOO\\Savanna.ZOO");
  // One byte is less than a header. The two entries after it must not be listed: a file with
  // another ending, and a folder whose name ends like a map's.
  root.write("ZOO/short.ZOO", "\x01");
  root.write("ZOO/other.txt", "x");
  std::filesystem::create_directories(root.path() / "ZOO" / "folder.ZOO");
  zoo_file_array.scan();
  EXPECT_EQ(zoo_file_array.size(), 2);
  // The name is given in other letter case and without folder or ending, and still finds
  // Savanna.ZOO.
  ZooFile* found = zoo_file_array.find("SAVANNA");
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->version, 24);
  EXPECT_EQ(found->width, 16);
  EXPECT_EQ(found->group, zoo->group_id);
  // A file too short for its header is listed with version 0 and no size;
  // loading it reads nothing and fails.
  ZooFile* short_file = zoo_file_array.find("short");
  ASSERT_NE(short_file, nullptr);
  EXPECT_EQ(short_file->version, 0);
  EXPECT_EQ(short_file->width, 0);
  Zoo* spare = zoo_array.add_zoo(nullptr, 1, 16, 16, false);
  ASSERT_NE(spare, nullptr);
  zoos.push_back(spare);
  EXPECT_FALSE(short_file->load(*spare, false));
  ZooFile* blank = zoo_file_array.add_file(nullptr);
  EXPECT_EQ(blank->version, 0);
  zoo_file_array.clear();
  EXPECT_EQ(zoo_file_array.size(), 0);
}

TEST_F(ZooFileTest, AFailedSaveIsAMessageAndTouchesNothingElse) {
  make_zoo(8, ROWS);
  const auto old = save(*zoo, "ZOO\\KEEP.ZOO");
  // A folder where the temporary file would go makes the write fail.
  std::filesystem::remove_all(root.path() / "ZOO");
  // ZOO is now an ordinary file, so nothing can be created below that path and the save has to
  // fail.
  root.write("ZOO", "not a folder");
  ZooFile file("ZOO\\KEEP.ZOO");
  EXPECT_FALSE(file.save(*zoo));
  EXPECT_NE(std::string(zoo_file_message()), "");
  EXPECT_EQ(root.read("ZOO"), "not a folder");
}

TEST(ZooNameRes, RowsKeepTheirWholeNames) {
  // As long as the column is wide, 64 characters, so a name buffer without room for the closing
  // zero would cut it.
  const std::string long_name(64, 'n');
  TableImage table("CODE:C:8,NAME:C:64\nA,Short\nB," + long_name + "\n");
  ZooNameRes res;
  res.load_table(table.table);
  ASSERT_EQ(res.count(), 2);
  EXPECT_EQ(res.name(2)->id, 2);
  EXPECT_STREQ(res.name(2)->code, "B");
  EXPECT_EQ(std::string(res.name(2)->name), long_name);
  // Ids run from 1 to the count; 0 and one past the end give null.
  EXPECT_EQ(res.name(0), nullptr);
  EXPECT_EQ(res.name(3), nullptr);
}

TEST_F(ZooFileTest, AVisitorInsideAShopIsThereAgainAfterLoading) {
  make_zoo(24, ROWS);
  Item* shop = add(T_GIFT_SHOP, 10, 10);
  VisitorEntry v;
  v.x = 10, v.y = 10;
  const std::int16_t id = add_visitor_from_file(*zoo, v, 0).unit_id;
  UnitVisitor* visitor = zoo->visitor(1);
  ASSERT_TRUE(visitor && visitor->id == id);
  // Being inside is recorded on both sides, in the visitor and in the shop's own list, and both
  // have to be set.
  visitor->inside_item = shop->item_id;
  shop->add_unit(visitor->id);
  const auto first = save(*zoo, "ZOO\\SHOP.ZOO");

  Zoo* loaded = load("ZOO\\SHOP.ZOO", true);
  ASSERT_NE(loaded, nullptr);
  const ZooFileUnitLists units = units_for_file(*loaded);
  ASSERT_EQ(units.visitors.size(), 1u);
  // The entry names the shop by its cell and not by its item id.
  EXPECT_EQ(units.visitors[0].item_x, 10);
  EXPECT_EQ(units.visitors[0].item_y, 10);
  // It lives inside the shop, off the grid, and the shop's cell stays blocked.
  ASSERT_NE(loaded->visitor(1), nullptr);
  EXPECT_NE(loaded->visitor(1)->inside_item, 0);
  EXPECT_EQ(loaded->cell(10, 10)->occupancy_value(), OCCUPANCY_ITEM);
  // Saved again, the visitor is still in the shop.
  EXPECT_EQ(save(*loaded, "ZOO\\SHOP2.ZOO"), first);
}

// The visitor's seven values and its remembered visits go into the visitor
// and come back out; a visit of an unknown task is dropped.
TEST_F(ZooFileTest, AVisitorsNeedsAndVisitsComeBackAfterLoading) {
  make_zoo(24, ROWS);
  VisitorEntry v;
  v.x = 5, v.y = 5;
  // Seven different values, so that two swapped fields show. Index 1 is checked as the hunger and
  // index 6 as the initial visiting desire.
  const float state[VisitorEntry::STATE_VALUES] = {40, 10, 80, 30, 50, 20, 60};
  std::copy(std::begin(state), std::end(state), v.state);
  VisitEntry bench;
  bench.task.name = "UNIT_TASK_VISITOR_MAIN";
  std::strcpy(bench.item_type, "bench");
  bench.value[0] = 3;
  // A copy that differs in the task name alone, so the name must be the reason it is dropped.
  VisitEntry unknown = bench;
  unknown.task.name = "UNIT_TASK_NOTHING_SUCH";
  v.visits = {bench, unknown};
  add_visitor_from_file(*zoo, v, 0);
  UnitVisitor* visitor = zoo->visitor(1);
  ASSERT_NE(visitor, nullptr);
  EXPECT_EQ(visitor->hungry_level, 10.0f);
  EXPECT_EQ(visitor->init_visiting_desire, 60.0f);
  ASSERT_EQ(visitor->visits.size(), 1u);
  EXPECT_EQ(visitor->visits[0].item_type, T_BENCH);
  EXPECT_EQ(visitor->visits[0].count, 3);
  save(*zoo, "ZOO\\NEEDS.ZOO");

  Zoo* loaded = load("ZOO\\NEEDS.ZOO", true);
  ASSERT_NE(loaded, nullptr);
  const ZooFileUnitLists units = units_for_file(*loaded);
  ASSERT_EQ(units.visitors.size(), 1u);
  for (int i = 0; i < VisitorEntry::STATE_VALUES; ++i) EXPECT_EQ(units.visitors[0].state[i], state[i]) << i;
  ASSERT_EQ(units.visitors[0].visits.size(), 1u);
  EXPECT_STREQ(units.visitors[0].visits[0].item_type, "bench");
  EXPECT_EQ(units.visitors[0].visits[0].value[0], 3);
}

TEST_F(ZooFileTest, ThePlayerCharacterIsWrittenWithTheStaffAndMakesNobody) {
  make_zoo(12, ROWS);
  StaffEntry keeper;
  keeper.x = 3, keeper.y = 3;
  std::strcpy(keeper.human_type, "ZOOKEEP");
  add_staff_from_file(*zoo, keeper, 2);
  ASSERT_NE(zoo->add_staff(5, 5, 'F', HUMAN_PLAYER_CHARACTER, nullptr), nullptr);
  ZooFileOut out;
  ZooFile::write_staff(out, *zoo);
  ReadStream s;
  s.open_memory(out.bytes.data(), static_cast<std::uint32_t>(out.bytes.size()));
  ZooFileIn in(s);
  // The section starts with its count, and the player character is in it beside the keeper. After
  // loading, one staff member is left.
  EXPECT_EQ(in.u16(), 2);

  save(*zoo, "ZOO\\PLAYER.ZOO");
  Zoo* loaded = load("ZOO\\PLAYER.ZOO", true);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(units_for_file(*loaded).staff.size(), 1u);  // the keeper
}

TEST_F(ZooFileTest, AVisitorMarkerPast2EndsTheSectionAndLoadingGoesOn) {
  make_zoo(8, ROWS);
  FileBytes f(8);
  f.flat_terrain();
  f.rect_and_zones();
  f.out.u8(0);
  f.out.u16(0);
  f.out.u16(0);
  // Takes the place of the closing zero, with the road section right behind it. The reader must
  // stop after these two bytes without reading an entry, or the later sections would be read from
  // the wrong place.
  f.out.u16(3);
  f.free_roads();
  f.tail_with_decoration("ROCK", "Rock", 2, 2);
  Zoo* z = nullptr;
  ASSERT_TRUE(load_bytes(f.out.bytes, 8, &z)) << zoo_file_message();
  // ROCK is terrain 3. This name and the decoration come near the end of the file, so finding both
  // shows that the reader kept its place.
  EXPECT_EQ(z->base_terrain & CORNER_TERRAIN_MASK, 3);
  EXPECT_EQ(z->decor_count(), 1);
}

TEST_F(ZooFileTest, AMapOfAnUnknownVersionFailsWithItsMessageAndMakesNoZoo) {
  make_zoo(8, ROWS);
  // 35096 is 137 * 256 + 24: its low byte is the valid 24, so a check of that byte alone would let
  // it through.
  for (std::uint16_t version : {0, 25, 40, 95, 170, 35096}) {
    FileBytes f(8);
    f.out.bytes[2] = static_cast<std::uint8_t>(version);
    f.out.bytes[3] = static_cast<std::uint8_t>(version >> 8);
    f.flat_terrain();
    EXPECT_FALSE(load_bytes(f.out.bytes, 8)) << version;
    const std::string message = zoo_file_message();
    EXPECT_NE(message.find("Damaged zoo file"), std::string::npos) << message;
    EXPECT_NE(message.find("version " + std::to_string(version)), std::string::npos) << message;
  }

  // Through the zoo array: no zoo, no firm, and the array as it was.
  FileBytes f(8);
  f.out.bytes[2] = 40;
  root.write("ZOO/FLIPPED.ZOO", std::string(f.out.bytes.begin(), f.out.bytes.end()));
  ZooFile file("ZOO\\FLIPPED.ZOO");
  ReadStream s;
  ASSERT_TRUE(s.open_file(file.path(), false));
  file.read_header(s);
  // Counts the slots in use and not the array's size, since a slot may exist and be free.
  const auto live = [] {
    int n = 0;
    for (std::int32_t id = 1; id <= zoo_array.size(); ++id) n += !zoo_array.is_free(id);
    return n;
  };
  const int zoos_before = live();
  // Given a file, add_zoo loads it itself, and a failed load must give back null with the new slot
  // freed again.
  EXPECT_EQ(zoo_array.add_zoo(&file, group->id(), file.width, file.height, false), nullptr);
  EXPECT_EQ(live(), zoos_before);
  EXPECT_NE(std::string(zoo_file_message()).find("version 40"), std::string::npos);
}

TEST_F(ZooFileTest, AWaveLeftOnDryLandGoesWithItsCellMarkWhenLoaded) {
  make_zoo(8, ROWS);
  FileBytes f(8);
  f.flat_terrain();  // all ground at height 0, no water
  f.rect_and_zones();
  f.out.u8(0);
  f.no_units();
  f.free_roads();
  f.tail_with_decoration("", "Wave", 3, 3);
  Zoo* z = nullptr;
  ASSERT_TRUE(load_bytes(f.out.bytes, 8, &z)) << zoo_file_message();
  EXPECT_EQ(z->decor_count(), 0);
  // The cell's mark has to go with the wave, or the cell would still claim a decoration that is no
  // longer there.
  EXPECT_FALSE(z->cell(3, 3)->has(CELL_DECOR));
}

}  // namespace
