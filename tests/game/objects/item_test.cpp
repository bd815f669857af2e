// Items on a small item table built here: placement, damage and value, use
// points, server figures, heights after terrain changes, the factory and the
// item array, the saved block, and the figures' turning heads.
#include "game/objects/item.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>
#include <string>
#include <vector>

#include "engine/app/app.h"
#include "engine/core/file.h"
#include "engine/core/byte_order.h"
#include "engine/core/saved_image.h"
#include "game/data/order_res.h"
#include "game/flow/firm_array.h"
#include "game/objects/item_array.h"
#include "game/objects/item_hooks.h"
#include "game/objects/item_res.h"
#include "game/objects/item_settings.h"
#include "game/objects/item_standard_server.h"
#include "game/objects/repair_effect.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_array.h"
#include "tests/support/bytes.h"
#include "tests/support/temp_root.h"

namespace {

// These numbers are indexes into item_res.types, starting at 1. The last is 10, so SetUp sizes the
// table to 11; a new type needs a larger size there.
enum : std::int16_t { T_BOX = 1, T_A_STAND, T_B_STAND, T_SRV_A, T_SRV_B, T_LISTED, T_SHOP_STATION, T_DOCK, T_DOCK_PLAIN, T_BRITTLE };
// Kind numbers index item_res.kinds in the same way and must stay below its size of 200. They must
// also differ from the two server kinds that SetUp fills in.
enum : std::int16_t { K_BOX = 1, K_STAND = 2, K_LISTED = 3, K_BRITTLE = 4, K_DOCK = 53, K_STATION = 88 };

// Counts the calls for a new check of the zoos, so a test can tell whether the item code asked for
// one.
class CountingHooks : public ItemHooks {
 public:
  void revalidate_all_zoos() override { ++revalidations; }
  int revalidations = 0;
};

// Builds the global tables anew for each test and empties them afterwards. Tests change single
// types freely, because nothing they set outlives TearDown.
class Items : public ::testing::Test {
 protected:
  void SetUp() override {
    item_res.release();
    // The tables get their full size first, since the helpers below write records in place by
    // number. Class 31 of the station kind needs more than 31 entries here.
    item_res.classes.resize(40);
    item_res.kinds.resize(200);
    item_res.types.resize(11);
    auto kind = [](std::int16_t k, std::int16_t item_class, std::uint8_t flags) {
      item_res.kinds[static_cast<std::size_t>(k)].id = k;
      item_res.kinds[static_cast<std::size_t>(k)].item_class = item_class;
      item_res.kinds[static_cast<std::size_t>(k)].flags = flags;
    };
    // The breakdown mode shares the flag byte with the single bits, so it is shifted to its place
    // before being joined with them.
    kind(K_BOX, 1, ITEM_KIND_REPAIR | (ITEM_BREAKDOWN_DARKEN << ITEM_KIND_BREAKDOWN_SHIFT));
    kind(K_STAND, 1, 0);
    kind(K_LISTED, 1, ITEM_KIND_LIST);
    kind(K_BRITTLE, 1, ITEM_BREAKDOWN_DELETE << ITEM_KIND_BREAKDOWN_SHIFT);
    kind(ITEM_KIND_SERVER_A, 2, 0);
    kind(ITEM_KIND_SERVER_B, 2, 0);
    kind(K_DOCK, 1, 0);
    kind(K_STATION, 31, 0);
    type(T_BOX, "BOX", K_BOX, 3, 2);
    item_res.types[T_BOX].price = 100.0f;
    item_res.types[T_BOX].resale_deduction = 20.0f;
    item_res.types[T_BOX].group_count = 2;
    item_res.types[T_BOX].max_live_inside = 2;
    type(T_A_STAND, "A_STAND", K_STAND, 2, 2);
    type(T_B_STAND, "B_STAND", K_STAND, 2, 2);
    // A server point is what gives a placed stand its server figure. Both stands get equal points,
    // so they differ in name and number alone.
    for (std::int16_t t : {T_A_STAND, T_B_STAND}) {
      item_res.types[static_cast<std::size_t>(t)].server_point = std::make_unique<ItemServerPoint>();
      item_res.types[static_cast<std::size_t>(t)].server_point->position[0] = 16.0f;
      item_res.types[static_cast<std::size_t>(t)].server_point->direction = 2;
    }
    type(T_SRV_A, "SRV_A", ITEM_KIND_SERVER_A, 1, 1);
    for (const char* f : {"face_Angry", "face_sad", "face", "face_Fear"}) item_res.types[T_SRV_A].add_face(f);
    type(T_SRV_B, "SRV_B", ITEM_KIND_SERVER_B, 1, 1);
    type(T_LISTED, "LISTED", K_LISTED, 1, 1);
    type(T_SHOP_STATION, "SHOPSTN", K_STATION, 2, 2);
    item_res.types[T_SHOP_STATION].item_class = 31;
    type(T_DOCK, "DOCK", K_DOCK, 1, 1);
    // T_DOCK and T_DOCK_PLAIN share a kind; the walkable model is the difference that the factory
    // test relies on.
    item_res.types[T_DOCK].walkable_model = 1;
    type(T_DOCK_PLAIN, "DOCK2", K_DOCK, 1, 1);
    type(T_BRITTLE, "BRITTLE", K_BRITTLE, 1, 1);
    item_res.types[T_BRITTLE].air_resistance = 0;
    // Both types get the same lowest height, so the terrain test can show that their kinds decide
    // what happens below it.
    for (auto* t : {&item_res.types[T_LISTED], &item_res.types[T_BOX]}) t->lowest_height = 0.0f;
    // The settings are global too, so they go back to their defaults before the two figures the
    // tests need are set.
    item_settings = ItemSettings{};
    item_settings.write_off = 2.0f;
    item_settings.broke_air = 0.01f;
    // The map has 64 by 64 cells, so the last valid column and row are 63. If no zoo comes back,
    // the fatal check ends SetUp and the test body is skipped.
    zoo = zoo_array.add_zoo(nullptr, 1, 64, 64, false);
    ASSERT_NE(zoo, nullptr);
    set_item_hooks(&hooks);
  }
  void TearDown() override {
    // Items go first, while their zoo and types still exist. The hooks are detached because they
    // are a member of this fixture and end with it.
    item_array.clear();
    zoo_array.release_all();
    firm_array.release();
    set_item_hooks(nullptr);
    item_res.release();
    order_res.release();
  }
  // Lays the given values over the defaults. The class is copied from the kind's record, so the
  // kind must have been filled in before.
  static void type(std::int16_t index, const char* name, std::int16_t kind, std::int16_t width, std::int16_t depth) {
    ItemType& t = item_res.types[static_cast<std::size_t>(index)];
    t.set_defaults();
    std::strcpy(t.name, name);
    t.id = index;
    t.kind = kind;
    t.item_class = item_res.kinds[static_cast<std::size_t>(kind)].item_class;
    t.width = width;
    t.depth = depth;
  }
  // The array keeps the item and TearDown clears it, so tests must not delete the pointer they
  // get.
  Item* make(std::int16_t t, int x = 10, int z = 20, int direction = 0) {
    return item_array.get(item_array.create(zoo->id, t, static_cast<std::uint8_t>(direction),
                                            static_cast<std::int16_t>(x), static_cast<std::int16_t>(z)));
  }

  Zoo* zoo = nullptr;
  CountingHooks hooks;
};

TEST_F(Items, PlacementDamageValueUsePointsAndFigures) {
  Item* box = make(T_BOX, 10, 20, 2);
  // A 3 x 2 type turned a quarter covers 2 columns and 3 rows.
  EXPECT_EQ((std::vector<int>{box->x1, box->x2, box->z1, box->z2}), (std::vector<int>{10, 11, 20, 22}));
  // The capacity comes from the type's max_live_inside, set to 2 in SetUp.
  EXPECT_EQ(box->capacity(), 2);

  // At 100 the box counts as broken, and its kind has the repair bit, so a repair sign appears.
  box->set_damage(100.0f);
  RepairEffect* first = box->repair_effect;
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->item_id, box->item_id);
  box->set_damage(100.0f);
  // Setting the same damage again must keep the sign already there and not make a second one.
  EXPECT_EQ(box->repair_effect, first);
  box->set_damage(99.0f);
  // Anything below 100 counts as working again, so the sign goes, even at 99.
  EXPECT_EQ(box->repair_effect, nullptr);
  // A value that is no number is ignored and the 99 stays. Let through, it would make every later
  // comparison with the damage false.
  box->set_damage(std::nanf(""));
  EXPECT_EQ(box->damage, 99.0f);
  // Values above the range are cut to 100.
  box->set_damage(250.0f);
  EXPECT_EQ(box->damage, 100.0f);

  box->set_damage(50.0f);
  EXPECT_FLOAT_EQ(box->current_value(), 70.0f);

  box->set_use_point_user(2, 7, true);
  // Point numbers start at 1, and 0 asks for a user at any point: unit 7 was set at point 2 and is
  // found without naming it.
  EXPECT_EQ(box->use_point_user(0), 7);
  EXPECT_EQ(box->use_point_users_count(), 1);
  box->set_use_point_user(2, 7, false);
  EXPECT_EQ(box->use_point_user(0), 0);

  box->add_unit(3);
  box->add_unit(4);
  box->add_unit(5);  // beyond capacity: refused
  box->remove_unit(3);
  // Units 3 and 4 went in and 5 was refused, so taking out 3 leaves one. The list closes up, and
  // unit 4 is now number 1.
  ASSERT_EQ(box->units_inside(), 1);
  EXPECT_EQ(box->unit_inside(1), 4);

  struct Case {
    std::int16_t owner;
    std::int16_t figure_kind;
  };
  // The stands are set up alike, yet each must get the figure kind meant for it. The figure is an
  // item of its own that points back to its stand.
  for (const Case c : {Case{T_A_STAND, ITEM_KIND_SERVER_A}, Case{T_B_STAND, ITEM_KIND_SERVER_B}}) {
    Item* stand = make(c.owner, 30, 30);
    ASSERT_NE(stand->server_figure, nullptr);
    ASSERT_NE(stand->server_figure->as_standard_server(), nullptr);
    EXPECT_EQ(stand->server_figure->item_type().kind, c.figure_kind);
    EXPECT_EQ(stand->server_figure->owner, stand);
  }
}

// The kind's breakdown mode is to delete, so breaking marks the item for removal and shows no
// repair sign.
TEST_F(Items, BrokenDeleteItemsAreMarked) {
  Item* brittle = make(T_BRITTLE);
  brittle->set_damage(100.0f);
  EXPECT_TRUE(brittle->flags & ITEM_MARKED_FOR_REMOVAL);
  EXPECT_EQ(brittle->repair_effect, nullptr);
}

TEST_F(Items, TerrainChangeMarksItemsBelowTheirLowestHeight) {
  Item* box = make(T_BOX, 10, 20);
  Item* listed = make(T_LISTED, 12, 20);
  ASSERT_FALSE(box->flags & ITEM_MARKED_FOR_REMOVAL);
  // A map of 64 cells has 65 corners along each side, so both loops include 64.
  for (int x = 0; x <= 64; ++x)
    for (int y = 0; y <= 64; ++y) zoo->corner(x, y)->z = -20.0f;
  // A rectangle that misses the box leaves it alone.
  EXPECT_EQ(post_game_object_event(box, GO_EVENT_RECALC_Z, 0, 0, 5, 5), 0);
  EXPECT_FALSE(box->flags & ITEM_MARKED_FOR_REMOVAL);
  // Now the box is inside: it takes the new height of -20, which is below its lowest height of 0,
  // and is marked.
  EXPECT_EQ(post_game_object_event(box, GO_EVENT_RECALC_Z, 0, 0, 40, 40), 1);
  EXPECT_TRUE(box->flags & ITEM_MARKED_FOR_REMOVAL);
  EXPECT_FLOAT_EQ(box->height, -20.0f);
  // The listed item is reached by the event and has the same lowest height, but its kind carries
  // ITEM_KIND_LIST and it is not marked.
  EXPECT_EQ(post_game_object_event(listed, GO_EVENT_RECALC_Z, 0, 0, 40, 40), 1);
  EXPECT_FALSE(listed->flags & ITEM_MARKED_FOR_REMOVAL);
}

TEST_F(Items, FactoryChoosesTheClassAndTheArrayReusesIds) {
  // create_item makes a loose object outside the item array, so the test deletes it itself.
  Item* shop = create_item(T_SHOP_STATION);
  EXPECT_NE(shop->as_shop(), nullptr);
  EXPECT_EQ(shop->as_train_station(), nullptr);
  delete shop;
  // Same kind as the plain dock below; with a walkable model it becomes a structure, without one
  // it does not.
  Item* dock = create_item(T_DOCK);
  EXPECT_NE(dock->as_structure(), nullptr);
  delete dock;
  Item* plain = create_item(T_DOCK_PLAIN);
  EXPECT_EQ(plain->as_structure(), nullptr);
  delete plain;

  for (int i = 0; i < 6; ++i) make(T_LISTED, i, 0);
  // Removing an item frees its number, and the next item created takes that gap instead of a
  // number at the end.
  item_array.remove(5);
  EXPECT_TRUE(item_array.is_free(5));
  EXPECT_EQ(make(T_LISTED, 9, 9)->item_id, 5);
}

TEST_F(Items, WearStepThatBreaksADeleteItemRevalidatesTheZoos) {
  make(T_LISTED, 1, 1);
  Item* brittle = make(T_BRITTLE, 2, 2);
  // Neither item is near breaking yet, so this step must not ask for the zoos to be checked.
  item_array.update_wear_all();
  EXPECT_EQ(hooks.revalidations, 0);
  // A hundredth below the limit, so that a single wear step breaks it. The one item that breaks
  // causes one call.
  brittle->set_damage(99.99f);
  item_array.update_wear_all();
  EXPECT_TRUE(brittle->flags & ITEM_MARKED_FOR_REMOVAL);
  EXPECT_EQ(hooks.revalidations, 1);
}

// The saved record of an item in the body's sized blocks.
class SavedItems : public Items {
 protected:
  // Adds an order table to the fixture: one definition, number 1, with two sub-orders. Order code
  // 1 is therefore the one valid code, and the inherited TearDown releases the table.
  void SetUp() override {
    Items::SetUp();
    OrderDefinition d;
    d.number = 1;
    std::strcpy(d.name, "ORDER_TEST");
    d.sub_orders.resize(2);
    d.sub_order_count = 2;
    order_res.definitions.push_back(d);
    order_res.definition_count = 1;
  }
  // Writes the item through a real file and returns its bytes. The inner scope closes the file
  // before it is read back.
  std::string saved(Item& item) {
    {
      File f;
      EXPECT_TRUE(f.create("ITEM.SAV", true, true));
      EXPECT_TRUE(item.write(f));
    }
    return root.read("ITEM.SAV");
  }
  // Puts the bytes in a file and reads them into the item; false means that the file did not open
  // or that the record was refused.
  bool load(Item& item, const std::string& bytes) {
    root.write("ITEM.SAV", bytes);
    File f;
    return f.open_read("ITEM.SAV", false, true) && item.read(f);
  }
  TempRoot root;
};

// The item image begins after the game object's block(90) and its own length.
constexpr std::size_t ITEM_IMAGE = 2 + 90 + 2;

TEST_F(SavedItems, ABareItemIsItsBaseBlockTheUnitsInsideAndAnEmptyName) {
  Item* box = make(T_BOX, 20, 20);
  box->add_unit(31);
  box->add_unit(32);
  box->clear_orders();
  EXPECT_EQ(image_size(*box), 90u);
  std::string bare = saved(*box);
  // With an order block the record goes on; this one has none.
  ASSERT_GT(bare.size(), ITEM_IMAGE + 90 + 6 + 4);
  Item plain;
  plain.item_id = 4;
  plain.type = T_BOX;
  plain.add_unit(1);  // no room without a placed type: nothing inside
  const std::string b = saved(plain);
  // Two blocks of 90 bytes with their 2-byte lengths, then the empty units block of 2 and the name
  // block of 4, 190 in all. The units block starts at 2 + 90 + 2 + 90 = 184.
  ASSERT_EQ(b.size(), 92u + 92u + 2u + 4u);
  EXPECT_EQ(b.substr(184), le16(0) + le16(2) + le16(0)) << "block(0): no units inside; block(2) 0: no name";

  // The units inside: one block of i16 ids.
  EXPECT_EQ(bare.substr(ITEM_IMAGE + 90, 6), le16(4) + le16(31) + le16(32));
  EXPECT_EQ(bare.substr(ITEM_IMAGE + 96, 4), le16(2) + le16(0));
  EXPECT_EQ(bare.substr(ITEM_IMAGE + 100, 2), le16(144)) << "the order block of three 48-byte records";
  // After the 90-byte image come 6 bytes of units and 4 of name, which puts the order block's
  // length at 100.
  EXPECT_EQ(bare.size(), ITEM_IMAGE + 100 + 2 + 144) << "no running order, no codes";
}

TEST_F(SavedItems, TheRecordRoundTripsWithFigureOrdersAndUnitsInside) {
  Item* stand = make(T_A_STAND, 5, 6);
  // The fields are set directly to values unlike their defaults, so one that is not saved or not
  // read back shows up.
  stand->damage = 42.5f;
  stand->use_count = 9;
  stand->effect_switch_time = 77.0f;
  stand->set_name("Corner stall");
  stand->add_unit(0);  // the type holds no one inside: refused
  ASSERT_NE(stand->insert_order(1, 1, 11, 12, 13), nullptr);
  ASSERT_NE(stand->insert_order(1, 2, 21, 22, 23), nullptr);
  // The head's present angle belongs to the figure, so it shows that the figure's own state is
  // saved with the stand.
  static_cast<ItemStandardServer*>(stand->server_figure)->current[2] = 0.5f;
  const std::string first = saved(*stand);
  const auto* image = reinterpret_cast<const std::uint8_t*>(first.data() + ITEM_IMAGE);
  EXPECT_EQ(byte_order::get_i32(image + 41), 9) << "the use count at byte 41";
  EXPECT_EQ(byte_order::get_f32(image + 45), 77.0f) << "the effect switch time at byte 45";
  EXPECT_EQ(byte_order::get_u32(image + 49), 1u) << "a server figure follows";
  EXPECT_EQ(byte_order::get_u32(image + 53), 0u) << "no repair sign";

  Item copy;
  ASSERT_TRUE(load(copy, first));
  EXPECT_EQ(copy.type, T_A_STAND);
  EXPECT_EQ((std::vector<int>{copy.x1, copy.z1, copy.x2, copy.z2}), (std::vector<int>{5, 6, 6, 7}));
  EXPECT_FLOAT_EQ(copy.damage, 42.5f);
  EXPECT_EQ(copy.use_count, 9);
  EXPECT_STREQ(copy.display_name(), "Corner stall");
  EXPECT_TRUE(copy.flags & ITEM_NOT_PLACED_BY_PLAYER);
  EXPECT_EQ(copy.effect_switch_time, 77.0f) << "the effect's cycle goes on from its last switch";
  ASSERT_NE(copy.server_figure, nullptr);
  EXPECT_EQ(copy.server_figure->type, stand->server_figure->type);
  EXPECT_FLOAT_EQ(static_cast<ItemStandardServer*>(copy.server_figure)->current[2], 0.5f);
  // Both orders come back in their order, and the checks below read the second one, so the count
  // is made sure of first.
  ASSERT_EQ(copy.orders_running(), 2);
  EXPECT_EQ(copy.current_order(2)->parameter1, 21);
  // The record holds a number, and the reader turns it back into a pointer to the table's own
  // definition.
  EXPECT_EQ(copy.current_order(1)->definition, &order_res.record(1));
  EXPECT_EQ(copy.repair_effect, nullptr);

  // Written again (the figure's owner link resolved), the record differs only
  // where the reader changes it: the flag bits.
  copy.server_figure->owner = &copy;
  stand->flags |= ITEM_NOT_PLACED_BY_PLAYER;
  stand->server_figure->flags |= ITEM_NOT_PLACED_BY_PLAYER;
  EXPECT_EQ(saved(copy), saved(*stand));
}

// An item record laid out by hand, field by field at the offsets of the
// item's 90-byte block: a bench whose effect last switched at 600 minutes
// and that carries no server figure.
std::string bench_record() {
  // put overwrites bytes without changing the length, so the image stays at 90 and each field
  // stays at its offset.
  std::string image(90, '\0');
  auto put = [&](std::size_t at, const std::string& bytes) { image.replace(at, bytes.size(), bytes); };
  const float height = 2.5f, damage = 12.0f, switch_time = 600.0f;
  std::uint32_t bits = 0;
  put(0, le32(4));                   // item id
  put(4, le16(1));                   // zoo
  put(10, le16(T_BOX));              // type
  // Columns 20 to 22 and rows 21 to 22 fit the 3 by 2 box type unturned.
  put(13, le16(20) + le16(21) + le16(22) + le16(22));  // x1, z1, x2, z2
  // le32 takes whole numbers, so each float is passed on as its bit pattern.
  std::memcpy(&bits, &height, 4), put(21, le32(bits));
  std::memcpy(&bits, &damage, 4), put(29, le32(bits));
  put(34, le16(0));                  // face
  put(36, le32(5000));               // placed time
  std::memcpy(&bits, &switch_time, 4), put(45, le32(bits));
  put(49, le32(0));                  // no server figure
  put(53, le32(1));                  // a repair sign's stale pointer
  put(57, le16(7) + le16(0) + le16(9));  // use point users 1 to 3
  put(73, le32(1));                  // units inside: none, room kept
  put(83, le16(3));                  // animation
  put(85, le32(6000));               // animation start
  image[89] = 1;                     // loops
  // No units inside (block(0)), no name (block(2) holding 0).
  return le16(90) + std::string(90, '\0') + le16(90) + image + le16(0) + le16(2) + le16(0);
}

TEST_F(SavedItems, ARecordLaidOutByTheTableLoadsWithItsFields) {
  Item bench;
  ASSERT_TRUE(load(bench, bench_record()));
  EXPECT_EQ(bench.item_id, 4);
  EXPECT_EQ((std::vector<int>{bench.x1, bench.z1, bench.x2, bench.z2}), (std::vector<int>{20, 21, 22, 22}));
  EXPECT_EQ(bench.height, 2.5f);
  EXPECT_EQ(bench.damage, 12.0f);
  EXPECT_EQ(bench.placed_time, 5000);
  EXPECT_EQ(bench.effect_switch_time, 600.0f);
  EXPECT_EQ(bench.server_figure, nullptr);
  // The stored pointer of 1 says nothing about this run, so the reader must not take it over as a
  // repair sign.
  EXPECT_EQ(bench.repair_effect, nullptr);
  EXPECT_EQ(bench.use_point_user(1), 7);
  EXPECT_EQ(bench.use_point_user(3), 9);
  EXPECT_EQ(bench.animation, 3);
  EXPECT_EQ(bench.animation_start, 6000);
  EXPECT_EQ(bench.animation_flags, 1);
  // Written again, the block is the hand-made one but for the bits the
  // reader sets (loaded) and the pointer it drops.
  std::string expected = bench_record();
  // The sums are the start of the item image, 94, plus the field's offset: the flags at 40 and the
  // sign's pointer at 53.
  expected[2 + 90 + 2 + 40] = ITEM_NOT_PLACED_BY_PLAYER;
  expected.replace(2 + 90 + 2 + 53, 4, le32(0));
  EXPECT_EQ(saved(bench), expected);
}

// Earlier builds stored the figure's presence word at 45 and the switch time
// at 49: such records are refused, whether or not a figure follows.
TEST_F(SavedItems, RecordsOfTheEarlierLayoutAreRefused) {
  std::string no_figure = bench_record();
  const std::string time = no_figure.substr(ITEM_IMAGE + 45, 4);
  // Swaps the two fields: 0 now stands where the time is read, and the bits of 600.0 where the
  // presence word is read. The reader then looks for a figure, but the record has none.
  no_figure.replace(ITEM_IMAGE + 45, 8, le32(0) + time);
  Item target;
  EXPECT_FALSE(load(target, no_figure)) << "the time taken for a figure that is not there";

  Item* stand = make(T_A_STAND, 5, 6);
  stand->effect_switch_time = 300.0f;
  std::string with_figure = saved(*stand);
  const std::string switch_time = with_figure.substr(ITEM_IMAGE + 45, 4);
  // Here the time field holds the word 1. Read as a float that is a tiny fraction near 1.4e-45,
  // which lies within the day but is still refused.
  with_figure.replace(ITEM_IMAGE + 45, 8, le32(1) + switch_time);
  Item other;
  EXPECT_FALSE(load(other, with_figure)) << "the presence word is no time of day";
  std::string late = bench_record();
  // A day has 24 x 60 = 1440 minutes, and this value lies just above.
  late.replace(ITEM_IMAGE + 45, 4, le32(0x44B40200));  // 1440.0625 minutes
  EXPECT_FALSE(load(other, late)) << "past the end of the day";
}

// The units inside are kept in the type's places: a stored count above
// them is refused (no game reaches it), one within them reads back.
TEST_F(SavedItems, UnitsInsideBeyondTheTypesPlacesAreRefused) {
  Item* box = make(T_BOX, 20, 20);
  box->add_unit(31);
  box->add_unit(32);
  const std::string record = saved(*box);
  // The record was written with room for two. Lowering the type's limit afterwards shows that the
  // count is checked against the table at load time.
  item_res.types[T_BOX].max_live_inside = 1;
  Item smaller;
  EXPECT_FALSE(load(smaller, record));
  // A refused record must not leave some of its units in the item.
  EXPECT_EQ(smaller.units_inside(), 0);
  item_res.types[T_BOX].max_live_inside = 2;
  Item same;
  ASSERT_TRUE(load(same, record));
  ASSERT_EQ(same.units_inside(), 2);
  EXPECT_EQ(same.unit_inside(2), 32);
}

TEST_F(SavedItems, ABrokenItemShowsItsRepairSignAgainAfterLoading) {
  Item* box = make(T_BOX, 20, 20);
  box->set_damage(100.0f);
  ASSERT_NE(box->repair_effect, nullptr);
  Item copy;
  ASSERT_TRUE(load(copy, saved(*box)));
  EXPECT_EQ(copy.repair_effect, nullptr);
  copy.item_id = box->item_id;
  // Loading brings back the damage of 100 but no sign. Making it is the work of after_load, which
  // has to run once the item is read and has its id.
  copy.after_load();
  ASSERT_NE(copy.repair_effect, nullptr);
  EXPECT_EQ(copy.repair_effect->item_id, box->item_id);
}

TEST_F(SavedItems, HostileRecordsAreRefused) {
  Item* box = make(T_BOX, 20, 20);
  // The box type has no faces. This bad number is not a reason to refuse the record: the last
  // check shows that it becomes 0.
  box->face = 3;
  ASSERT_NE(box->insert_order(1, 1, 1, 2, 3), nullptr);
  const std::string good = saved(*box);
  // Returns a copy of the good record with one field of the item image replaced. The value's type
  // sets how many bytes are overwritten, so callers spell it out, as in std::int16_t{500}.
  auto with = [&](std::size_t offset, auto value) {
    std::string b = good;
    std::memcpy(b.data() + ITEM_IMAGE + offset, &value, sizeof value);
    return b;
  };
  // The record ends with the 2-byte codes of its running orders, and this item has one.
  const std::size_t order_code = good.size() - 2;  // the one running order's code
  std::string bad_code = good;
  bad_code.replace(order_code, 2, le16(2));
  Item target;
  EXPECT_FALSE(load(target, with(10, std::int16_t{500}))) << "type past the table";
  EXPECT_FALSE(load(target, with(10, std::int16_t{-1})));
  EXPECT_FALSE(load(target, with(82, std::uint8_t{4}))) << "a fourth order";
  // The record has one code at its end, so a count of 2 makes the reader run out of bytes.
  EXPECT_FALSE(load(target, with(82, std::uint8_t{2}))) << "an order promised, its code missing";
  EXPECT_FALSE(load(target, bad_code)) << "an order code past the table";
  EXPECT_FALSE(load(target, with(77, std::uint8_t{200}))) << "units promised, not there";
  // The zoo has 64 columns numbered from 0, so 63 is the last one allowed.
  EXPECT_FALSE(load(target, with(17, std::int16_t{64}))) << "a last column past the zoo's map";
  EXPECT_FALSE(load(target, with(13, std::int16_t{-1})));
  // The box covers rows 20 and 21, so a first row of 30 turns the rectangle upside down.
  EXPECT_FALSE(load(target, with(15, std::int16_t{30}))) << "a first row past the last";
  // The cut falls inside the item image, which runs from byte 94 to 184.
  EXPECT_FALSE(load(target, good.substr(0, 150)));
  EXPECT_FALSE(load(target, with(29, std::nanf("")))) << "a damage that is no number";
  // The same item has been through all the refusals above and must still take a good record.
  ASSERT_TRUE(load(target, good));
  EXPECT_EQ(target.face, 0) << "the box type has no faces";
}

TEST(StandardServer, TurnStepNeverOvershootsAndTurnTowardStaysWithinHalfATurn) {
  ItemStandardServer figure;
  // One angle has to rise, one to fall and one to return to zero from 0.05, so overshooting is
  // tested from both sides.
  figure.set_target(1.0f, -0.3f, 0.0f);
  figure.current[2] = 0.05f;
  for (int frame = 0; frame < 40; ++frame) {
    figure.turn_step_by(33.0f);
    EXPECT_LE(figure.current[0], 1.0f);
    EXPECT_GE(figure.current[1], -0.3f);
    EXPECT_GE(figure.current[2], 0.0f);
  }
  // These are exact comparisons: the last step has to land on the target itself and not just close
  // to it.
  EXPECT_EQ(figure.current[0], 1.0f);
  EXPECT_EQ(figure.current[1], -0.3f);
  EXPECT_EQ(figure.current[2], 0.0f);
  figure.turn_step_by(1000.0f);  // a target reached stays put
  EXPECT_EQ(figure.current[0], 1.0f);
}

TEST_F(Items, TurnTowardGivesAnglesWithinHalfATurn) {
  // The stand is turned to direction 6, so its own heading plays a part in the angle.
  Item* stand = make(T_A_STAND, 10, 10, 6);
  auto* figure = stand->server_figure->as_standard_server();
  ASSERT_NE(figure, nullptr);
  constexpr float pi = std::numbers::pi_v<float>;
  // The points lie on different sides of the stand. The difference between two headings can come
  // close to a full turn, so it must be brought back into -pi to pi, or the head would turn the
  // long way round.
  for (float ux : {-500.0f, 0.0f, 330.0f, 2000.0f})
    for (float uz : {-800.0f, 340.0f, 1500.0f}) {
      figure->turn_toward(ux, uz);
      EXPECT_GE(figure->target[2], -pi);
      EXPECT_LE(figure->target[2], pi);
    }
}

}  // namespace
