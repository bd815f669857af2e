// The unit's record in saved games and the units section: the exact blocks
// of a bare unit, a running unit given back whole, refusals of codes,
// counts and indices out of range, and the section's ids, free slots and
// classes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/core/byte_order.h"
#include "engine/core/file.h"
#include "engine/core/saved_image.h"
#include "game/animals/tasks/animal_needs_tasks.h"
#include "game/data/animation_res.h"
#include "game/data/order_res.h"
#include "game/flow/save_sections.h"
#include "game/people/unit_visitor.h"
#include "game/people/zoo_keeper_task_parts.h"
#include "game/units/task_type.h"
#include "game/units/unit.h"
#include "game/units/unit_array.h"
#include "game/units/walk_stop_test.h"
#include "tests/game/animals/animal_test_fixture.h"
#include "tests/support/bare_unit.h"
#include "tests/support/temp_root.h"
#include "tests/support/test_orders.h"

namespace {

// Where the unit's parts begin in a record whose game-object base is bare
// (block(90)): the image, the two codes' values, the route block's bytes.
constexpr std::size_t AT_IMAGE = 92 + 2, AT_CODES = AT_IMAGE + 770 + 2, AT_ROUTE = AT_CODES + 6 + 6;

// The body is never the point here. Its address is what the tests follow: registered under code 3,
// it has to be written as 3 and come back as this same pointer.
std::int32_t stop_test(Unit&, std::int16_t, std::int16_t) { return 1; }

// Returns the raw bytes of the record just written. The chain stops at the first step that fails,
// and that failure is reported here, not in the caller. Give a second save in one test its own
// name if both files should remain on disk.
std::string saved(TempRoot& root, Unit& unit, const char* name = "UNIT.BIN") {
  File f;
  EXPECT_TRUE(f.create(name, false, true) && unit.write(f) && f.close());
  return root.read(name);
}

// False means that the file did not open or that the reader refused the bytes. The unit is filled
// in place, so a caller can also examine what a refused read left in it.
bool load(TempRoot& root, const std::string& bytes, Unit& into) {
  root.write("IN.BIN", bytes);
  File f;
  return f.open_read("IN.BIN", false, true) && into.read(f);
}

// The image byte the reader changes: bit 2 of the flag byte is set.
std::string with_shown_flag(std::string bytes) {
  // The bit is added with OR so that the other flags in the byte survive. The string is taken by
  // value, so the caller's bytes stay as they were.
  bytes[AT_IMAGE + 79] = static_cast<char>(bytes[AT_IMAGE + 79] | Unit::FLAG_SHOW_AT_ONCE);
  return bytes;
}

// Walk-stop tests, orders and animations live in global tables that the record refers to by code
// or number. The fixture fills them with known entries before each test and empties or restores
// them afterwards, so one test's tables can't reach the next.
class UnitSave : public ::testing::Test {
 protected:
  void SetUp() override {
    // Codes start at 1, which is why the array has one element more than there are tests and
    // element 0 stays unused. This must run before code 3 is replaced below, or the real test for
    // it would be lost.
    for (int code = 1; code <= WALK_STOP_TEST_COUNT; ++code) kept[code] = walk_stop_test(code);
    register_walk_stop_test(3, stop_test);
    order_res.release();
    animation_res.release();
    define_test_order("ORDER_TEST_SAVE");
    AnimationGroup group;
    group.number = 1;
    for (std::int16_t action : {0, 1, 810}) {
      AnimationEntry e;
      e.group = 1;
      // The number is taken before the entry is pushed, so entries are numbered from 1: action 0
      // is entry 1, action 1 is entry 2 and action 810 is entry 3.
      e.number = static_cast<std::int16_t>(group.entries.size() + 1);
      e.action = action;
      e.condition = 2;
      group.entries.push_back(e);
    }
    animation_res.groups.push_back(group);
  }
  void TearDown() override {
    for (int code = 1; code <= WALK_STOP_TEST_COUNT; ++code) register_walk_stop_test(code, kept[code]);
    order_res.release();
    animation_res.release();
  }
  // A unit in the middle of things: a name, a route with cells, a built-in
  // and a table order, a task with a suspended one, reservations and links.
  void make_busy(BareUnit& unit) {
    unit.init(0, 7, 9, 1);
    unit.walk_stop = stop_test;
    unit.serial = 4711;
    unit.id = 12;
    unit.facing.set_raw(200);
    unit.set_name("Leo");
    // The last of the four counted cells is the one filled, and the cursor stands on it, the
    // highest index that lies inside the count. The negative z shows whether the sign survives the
    // 16-bit store.
    unit.route.nodes[3] = RouteNode{9, -4};
    unit.route.count = 4;
    unit.route.cursor = 3;
    unit.task = TaskRecord{UNIT_TASK_RTS_MOVE, 99, 1200.5f, 3, 2, -4};
    unit.suspended[0] = TaskRecord{UNIT_TASK_RTS_MOVE, 1, 3.0f, 1, 0, 0};
    unit.suspended_count = 1;
    // One order of each kind is queued, because the two kinds fill their slot with different
    // fields and the reader has to tell them apart by the kind byte.
    unit.order_count = 2;
    unit.orders[0].kind = OrderRecord::BUILT_IN;
    unit.orders[0].built_in.init_default(500);
    OrderRun& run = unit.orders[1].run;
    // The definition is looked up by the table's count, which names its last record since records
    // are numbered from 1. The four callbacks are function pointers, so the save can only keep
    // something that leads back to them.
    run.setup(nullptr, &order_res.record(order_res.definition_count), 17, 3, 0, 1, 2, 3, Unit::on_sub_order_start,
              Unit::on_sub_order_end, Unit::program_sub_order_ended, Unit::order_walk_first);
    run.performer = reinterpret_cast<OrderPerformer*>(&unit);  // only its presence is stored
    run.entry = animation_res.group(1)->entry(2);
    run.current = 1;
    unit.action = UnitAction{810, 1, 2, 3};
    // Entry 3 is the one whose action is 810, so the entry agrees with the action code set just
    // above.
    unit.action_entry = animation_res.group(1)->entry(3);
    unit.add_task_history(UNIT_TASK_RTS_MOVE, 4, 5.0f);
    unit.use_points[0] = UsePointReservation{42, 2, 1};
    unit.use_point_count = 1;
    // For carried items, passages and waypoints only the last counted slot is filled. Their counts
    // of 3, 10 and 3 are still accepted on loading, while 4, 11 and 4 are refused further down.
    unit.carried[2] = CarriedItem{1, 77};
    unit.carried_count = 3;
    unit.passages[9] = 13;
    unit.passage_count = 10;
    unit.waypoints[2] = RouteNode{-1, 5};
    unit.waypoint_count = 3;
  }

  TempRoot root;
  WalkStopTest kept[WALK_STOP_TEST_COUNT + 1] = {};
};

// The size constants are part of the saved format. A field added to or dropped from a list would
// shift everything after it in the record, and this comparison shows it before any round trip
// does.
TEST_F(UnitSave, TheFieldListsHaveTheirStoredSizes) {
  BareUnit unit;
  EXPECT_EQ(image_size(unit), static_cast<std::size_t>(Unit::IMAGE_SIZE));
  EXPECT_EQ(image_size(unit.route), static_cast<std::size_t>(UnitRoute::SIZE));
  EXPECT_EQ(image_size(unit.orders[0]), static_cast<std::size_t>(OrderRecord::SIZE));
  EXPECT_EQ(image_size(unit.task), static_cast<std::size_t>(TaskRecord::SIZE));
}

// These numbers are written into saved games. Renumbering one would make an existing save pick a
// different test for its walking unit, so the values are fixed here literally.
TEST(UnitSaveCodes, TheWalkStopTestsHaveTheSavedGamesCodes) {
  EXPECT_EQ(WALK_STOP_VISITOR, 1);
  EXPECT_EQ(keeper_tasks::WALK_STOP_KEEPER_WATCH, 2);
  EXPECT_EQ(keeper_tasks::WALK_STOP_KEEPER_PURSUIT, 3);
  EXPECT_EQ(WALK_STOP_RIVER, 4);
}

TEST_F(UnitSave, ABareUnitAddsItsBlocksToTheBaseRecord) {
  BareUnit unit;
  File f;
  // The qualified call bypasses the unit's own write and produces the base record alone, which
  // must then be the exact beginning of the unit's record.
  ASSERT_TRUE(f.create("BASE.BIN", false, true) && unit.GameObject::write(f) && f.close());
  const std::string base = root.read("BASE.BIN");
  const std::string whole = saved(root, unit);
  ASSERT_EQ(base.size(), 92u) << "block(90)";
  ASSERT_EQ(whole.compare(0, base.size(), base), 0);
  // block(770), two block(4), block(14), three block(2) zeros, block(2) 0.
  std::string tail = std::string("\x02\x03", 2) + std::string(770, '\0');
  // Each block is a two-byte length, low byte first, followed by its content; 770 is 0x0302 and so
  // begins 02 03. The strings are built with explicit lengths because the zero bytes inside them
  // would otherwise end them early.
  for (int i = 0; i < 2; ++i) tail += std::string("\x04\0\0\0\0\0", 6);
  tail += std::string("\x0E\0", 2) + std::string(14, '\0');
  for (int i = 0; i < 4; ++i) tail += std::string("\x02\0\0\0", 4);
  EXPECT_EQ(whole.substr(base.size()), tail);
}

TEST_F(UnitSave, ARunningUnitComesBackWhole) {
  BareUnit unit;
  make_busy(unit);
  unit.marker = new GameObject;  // a crown: not carried over
  const std::string first = saved(root, unit);
  // Six bytes past the first code's value lie its own four bytes and the length word of the next
  // block. So this reads the second code, which is 3, the number stop_test was registered under.
  EXPECT_EQ(byte_order::get_i32(reinterpret_cast<const std::uint8_t*>(&first[AT_CODES + 6])), 3);

  BareUnit back;
  ASSERT_TRUE(load(root, first, back));
  EXPECT_STREQ(back.custom_name, "Leo");
  // An assertion that stops the test, because the next lines index the cells and need the buffer
  // to be there.
  ASSERT_EQ(back.route.capacity, UnitRoute::INITIAL_CAPACITY);
  EXPECT_EQ(back.route.nodes[3].x, 9);
  EXPECT_EQ(back.route.nodes[3].z, -4);
  EXPECT_EQ(back.walk_stop, stop_test);
  EXPECT_EQ(back.marker, nullptr);
  EXPECT_TRUE(back.flags & Unit::FLAG_SHOW_AT_ONCE);
  EXPECT_EQ(back.action_entry, animation_res.group(1)->entry(3));
  EXPECT_EQ(back.orders[0].built_in.direction, -1);
  const OrderRun& run = back.orders[1].run;
  // Addresses can't be kept in a file, so the definition, the animation entries and the callbacks
  // are compared as pointers: the reader must have found the very same table records and functions
  // again.
  EXPECT_EQ(run.definition, &order_res.record(order_res.definition_count));
  EXPECT_NE(run.performer, nullptr);
  EXPECT_EQ(run.on_begin, Unit::on_sub_order_start);
  EXPECT_EQ(run.custom_start, Unit::order_walk_first);
  EXPECT_EQ(run.entry, animation_res.group(1)->entry(2));
  EXPECT_EQ(run.parameter3, 3);
  EXPECT_EQ(back.task.counter, -4);

  // Written again, only what the reader changes differs: the flag bit and
  // the marker's presence.
  std::string expected = with_shown_flag(first);
  // The presence of the marker is a four-byte 1, low byte first, so clearing this single byte
  // turns the whole value into 0.
  expected[AT_IMAGE + 474] = 0;
  const std::string second = saved(root, back, "AGAIN.BIN");
  EXPECT_EQ(second, expected);
  BareUnit third;
  // The flag is already set and the marker already gone in the second save, so another round trip
  // has nothing left to change and must reproduce it byte for byte.
  ASSERT_TRUE(load(root, second, third));
  EXPECT_EQ(saved(root, third, "THIRD.BIN"), second);
}

// The fields the format itself reads lie at their offsets in the 770 bytes.
TEST_F(UnitSave, TheImageHoldsTheFormatsFieldsAtTheirOffsets) {
  BareUnit unit;
  make_busy(unit);
  unit.marker = new GameObject;
  unit.flags = 0x10;
  const std::string b = saved(root, unit);
  const auto* image = reinterpret_cast<const std::uint8_t*>(b.data() + AT_IMAGE);
  EXPECT_EQ(byte_order::get_i32(image + 10), 4711) << "serial";
  EXPECT_EQ(byte_order::get_i16(image + 14), 12) << "unit id";
  EXPECT_EQ(byte_order::get_u32(image + 22), 1u) << "a custom name follows";
  EXPECT_EQ(image[79], 0x10) << "flag byte";
  // The order slots start at offset 80 and take 73 bytes each, kind byte first, so this is the
  // kind of slot 1. Three slots end at 80 + 3 * 73 = 299, where the count read next begins.
  EXPECT_EQ(image[80 + 73], 0) << "the table order's slot is saved";
  EXPECT_EQ(byte_order::get_i16(image + 299), 2) << "order-slot count";
  // Pointers appear in the image as 1 for present and 0 for absent; what they point to is stored
  // elsewhere or found again from other fields.
  EXPECT_EQ(byte_order::get_u32(image + 317), 1u) << "an animation entry";
  EXPECT_EQ(byte_order::get_u32(image + 474), 1u) << "a selection marker";
  EXPECT_EQ(byte_order::get_u32(image + 702), 1u) << "the route's point list";
  const std::int16_t points = byte_order::get_i16(image + 706);
  EXPECT_EQ(points, UnitRoute::INITIAL_CAPACITY);
  // Steps back over the length word, so that the pointer starts at the route block itself. Its 14
  // bytes of content are followed by the length word of the cell block, which covers the full
  // capacity at four bytes a cell and not just the four cells in use.
  const auto* route = reinterpret_cast<const std::uint8_t*>(b.data() + AT_ROUTE - 2);
  EXPECT_EQ(byte_order::get_u16(route), 14u);
  EXPECT_EQ(byte_order::get_u16(route + 2 + 14), 4u * static_cast<std::uint16_t>(points)) << "block(4 x k)";
}

TEST_F(UnitSave, CodesCountsIndicesPlacesAndTimesOutOfRangeAreRefused) {
  BareUnit unit;
  make_busy(unit);
  const std::string good = saved(root, unit);
  // One damaged field: where it lies in the record, the value put there and how many bytes it
  // takes. The width must match the stored field, or the neighbouring field would be damaged too.
  struct Case {
    const char* what;
    std::size_t at;
    std::int32_t value;
    int width;
  };
  const Case cases[] = {
      {"footprint", AT_IMAGE + 16, 481, 2},
      {"order count", AT_IMAGE + 299, 4, 2},
      {"suspended count", AT_IMAGE + 426, 4, 1},
      {"use point count", AT_IMAGE + 451, 4, 2},
      {"carried count", AT_IMAGE + 472, 4, 2},
      {"history count", AT_IMAGE + 690, 9, 2},
      {"waypoint count", AT_IMAGE + 728, 4, 1},
      {"passage count", AT_IMAGE + 769, 11, 1},
      {"task code", AT_IMAGE + 321, 400, 4},
      {"suspended task code", AT_IMAGE + 363, -2, 4},
      {"order kind", AT_IMAGE + 80, 7, 1},
      {"built-in order code", AT_IMAGE + 81 + 48, 41, 4},
      {"action code", AT_IMAGE + 305, 811, 2},
      {"first callback code", AT_CODES, 5, 4},
      {"second callback code", AT_CODES + 6, -1, 4},
      {"route capacity", AT_ROUTE + 4, -1, 2},
      {"route cursor past its cells", AT_ROUTE + 6, 10, 4},
      {"route length", AT_ROUTE + 10, -1, 4},
      {"route cells missing", AT_ROUTE, 0, 4},
      {"table order's sub-order", AT_IMAGE + 80 + 73 + 1 + 42, 2, 2},
      // Places, heights, speeds, angles and times as no game holds them
      // (floats by their bits: 0x7149F2CA is 1e30, 0xBF800000 is -1).
      {"position at 1e30", AT_IMAGE + 26, 0x7149F2CA, 4},
      {"tile -1", AT_IMAGE + 42, -1, 2},
      {"tile past the largest map", AT_IMAGE + 44, 30000, 2},
      {"height at 1e30", AT_IMAGE + 34, 0x7149F2CA, 4},
      {"walking speed -1", AT_IMAGE + 59, static_cast<std::int32_t>(0xBF800000), 4},
      {"time of the month at 1e30", AT_IMAGE + 51, 0x7149F2CA, 4},
      {"task start time -1", AT_IMAGE + 321 + 8, static_cast<std::int32_t>(0xBF800000), 4},
      {"head angle at 1e30", AT_IMAGE + 478, 0x7149F2CA, 4},
  };
  for (const Case& c : cases) {
    std::string bad = good;
    // Writes the value low byte first: 481 is 0x01E1, so a width of 2 stores E1 01. Each case
    // starts from a new copy of the good record, so only one field is wrong at a time.
    for (int i = 0; i < c.width; ++i) bad[c.at + i] = static_cast<char>((c.value >> (8 * i)) & 0xFF);
    BareUnit target;
    EXPECT_FALSE(load(root, bad, target)) << c.what;
    // Left with nothing to walk or give back.
    EXPECT_EQ(target.order_count, 0) << c.what;
    EXPECT_EQ(target.carried_count, 0) << c.what;
    EXPECT_EQ(target.use_point_count, 0) << c.what;
    EXPECT_FALSE(target.route.has_buffer()) << c.what;
  }
  // An order code the order table does not have, and a record cut short.
  order_res.definition_count = 0;
  // The definition itself still sits in the table's vector, but with a count of 0 the saved order
  // code lies past the end, and the reader has to go by the count.
  BareUnit no_order;
  EXPECT_FALSE(load(root, good, no_order));
  // The count must be back before the next case, or the shortened record would be refused for its
  // order code and not for its missing bytes.
  order_res.definition_count = static_cast<int>(order_res.definitions.size());
  BareUnit cut;
  EXPECT_FALSE(load(root, good.substr(0, good.size() - 3), cut));
}

// The units section over the animal fixture's tables, from an empty array.
class UnitsSection : public AnimalTest {
 protected:
  void SetUp() override {
    AnimalTest::SetUp();
    // Emptied after the base fixture is ready, so that the first unit added by a test gets id 1.
    unit_array.release_all();
  }
};

// Creates a unit, files it in the array and places it at (x, 3). Null means that it was not made
// or found no slot, since add returns 0 then. The x also serves as the serial, which gives each
// unit in a test a different one.
Unit* filed(std::int16_t category, std::int16_t type, Zoo& zoo, std::int16_t x) {
  Unit* unit = unit_array.create_unit(category, type);
  if (!unit || unit_array.add(unit) == 0) return nullptr;
  unit->init(zoo.id, x, 3, 1);
  // For category 0 the type is the animal's subspecies; for the others the category itself is the
  // type, so filed(0, 2) ends with type 2 and filed(8, 0) with type 8.
  unit->type = category == 0 ? type : category;
  unit->serial = x;
  if (UnitAnimal* a = unit->as_animal()) {
    a->sex_letter = 'F';
    a->is_adult = 1;
    a->health = UnitAnimal::HEALTH_GOOD;
  }
  return unit;
}

std::string section_of(TempRoot& root) {
  File f;
  EXPECT_TRUE(f.create("UNITS.BIN", false, true) && write_units_section(f) && f.close());
  return root.read("UNITS.BIN");
}

bool read_section(TempRoot& root, const std::string& bytes) {
  // The section is refused by an array that still holds units, so it is emptied before each read;
  // a refused load can then be followed by another without cleaning up.
  unit_array.release_all();
  root.write("UNITS.BIN", bytes);
  File f;
  return f.open_read("UNITS.BIN", false, true) && read_units_section(f);
}

TEST_F(UnitsSection, IdsFreeSlotsSerialsAndClassesComeBack) {
  TempRoot root;
  ASSERT_NE(filed(0, 1, *zoo, 3), nullptr);
  ASSERT_NE(filed(2, 0, *zoo, 4), nullptr);
  ASSERT_NE(filed(0, 2, *zoo, 5), nullptr);
  ASSERT_NE(filed(8, 0, *zoo, 6), nullptr);
  // One made through the creation wrapper, which gives out serial 1.
  ASSERT_NE(unit_array.create_human(zoo->id, 7, 3, 3, 'M', nullptr), nullptr);
  // The five units hold ids 1 to 5. Taking out the second leaves a gap in the middle, which the
  // section must keep so that the later units don't move down to other ids.
  unit_array.remove(2);
  const std::string first = section_of(root);

  ASSERT_TRUE(read_section(root, first));
  // The serials 3 to 6 were set by hand and don't touch the counter. Only create_human drew from
  // it, so the last one given out is 1.
  EXPECT_EQ(unit_array.last_serial(), 1);
  // The size counts slots, the freed one included, while unit_count counts only the four that are
  // filled.
  EXPECT_EQ(unit_array.size(), 5);
  EXPECT_EQ(unit_array.unit_count(), 4);
  EXPECT_TRUE(unit_array.is_free(2));
  ASSERT_NE(unit_array.get(1), nullptr);
  EXPECT_NE(unit_array.get(1)->as_animal(), nullptr);
  EXPECT_EQ(unit_array.get(3)->type, 2);
  ASSERT_NE(unit_array.get(4), nullptr);
  EXPECT_NE(unit_array.get(4)->as_tour_guide(), nullptr);
  EXPECT_TRUE(unit_array.made_by_factory(4));
  // The freed slot is the next one taken, as before the save.
  Unit* next = unit_array.create_unit(0, 1);
  EXPECT_EQ(unit_array.add(next), 2);
  unit_array.remove(2);

  // The comparison starts from this second save, not the first: reading a unit sets its
  // show-at-once flag, so the bytes are only bound to be stable once they have been through a
  // load.
  const std::string second = section_of(root);
  ASSERT_TRUE(read_section(root, second));
  EXPECT_EQ(section_of(root), second);
}

TEST_F(UnitsSection, APrefixTheFactoryCannotMakeFailsTheLoad) {
  TempRoot root;
  ASSERT_NE(filed(0, 1, *zoo, 3), nullptr);
  const std::string good = section_of(root);
  // After the serial and the slot count: the empty flag, then the prefix.
  constexpr std::size_t AT_CATEGORY = 6 + 4 + 3 + 2, AT_TYPE = AT_CATEGORY + 4;
  struct Case {
    const char* what;
    std::size_t at;
    std::int16_t value;
  };
  // The good section holds category 0 with type 1. Changing the category alone to 3 therefore
  // makes a person that has type 1, and changing the type alone to 2 contradicts the record that
  // follows the prefix.
  const Case cases[] = {
      {"a category past the person types", AT_CATEGORY, 12},
      {"a negative category", AT_CATEGORY, -1},
      {"an animal without subspecies", AT_TYPE, 0},
      {"a subspecies past the table", AT_TYPE, 9},
      {"an animal of another subspecies than its record", AT_TYPE, 2},
      {"a person with a type", AT_CATEGORY, 3},
  };
  for (const Case& c : cases) {
    std::string bad = good;
    bad[c.at] = static_cast<char>(c.value & 0xFF);
    bad[c.at + 1] = static_cast<char>((c.value >> 8) & 0xFF);
    EXPECT_FALSE(read_section(root, bad)) << c.what;
  }
  EXPECT_FALSE(read_section(root, good.substr(0, good.size() - 2))) << "cut short";
  // The unchanged bytes must still load after all the refusals. The unit this leaves in the array
  // is needed below, where the reader is called directly because read_section would empty the
  // array first.
  ASSERT_TRUE(read_section(root, good));
  File f;
  root.write("UNITS.BIN", good);
  ASSERT_TRUE(f.open_read("UNITS.BIN", false, true));
  EXPECT_FALSE(read_units_section(f)) << "into an array that is not empty";
}

}  // namespace
