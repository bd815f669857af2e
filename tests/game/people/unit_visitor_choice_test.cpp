// How a visitor chooses: the facility a pressing need sends it to, the heat
// buckets of the road blocks, the walk watcher's stops, the task an item
// offers and the goods a shop sells it.
#include "game/people/unit_visitor.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "engine/core/util.h"
#include "game/data/goods_res.h"
#include "game/data/goods_sale.h"
#include "game/flow/game.h"
#include "game/objects/item_shop.h"
#include "game/units/task_type.h"
#include "game/units/unit_constants.h"
#include "game/units/walk_stop_test.h"
#include "game/zoo/hot_area_analyzer.h"
#include "game/zoo/zoo_cell.h"
#include "tests/support/road_blocks.h"
#include "tests/support/table_image.h"
#include "tests/support/zoo_edit_fixture.h"

namespace {

// Item types of the fixture, by row.
constexpr std::int16_t RESTAURANT = 1, BIN = 2, PHONE = 3, ATM = 4, GIFT_SHOP = 5, FOOD_STALL = 6, VIEWER = 7;

// A facility task that only records that it began; it may refuse everyone.
class RecordingTask : public TaskType {
 public:
  // The flag passed in is the fake's answer to whether the task may start, which lets a test
  // switch a facility off without touching its item.
  RecordingTask(bool applies) : TaskType("UNIT_TASK_TEST", 0), applies_(applies) {}
  // The argument is the id of the chosen item, so the list tells which facility was used and how
  // often the task began.
  void begin(Unit& unit) override { started.push_back(unit.task.argument); }
  void update(Unit&) override {}
  void step_done(Unit&, std::int16_t) override {}
  void end(Unit&) override {}
  // Even a willing fake refuses units that are not visitors.
  bool applies_to(Unit& unit) override { return applies_ && unit.as_visitor(); }
  std::vector<std::int32_t> started;

 private:
  bool applies_;
};

// Builds a 64 by 64 zoo with one item type for each facility, and keeps what must be put back: the
// visitor settings, the scenario number and the task types swapped for fakes.
class VisitorChoice : public ZooEditFixture {
 protected:
  void SetUp() override {
    saved = unit_constants.visitor;
    // A free game: goods need no scenario's level, whatever a test before ran.
    saved_scenario = game.scenario_number;
    game.scenario_number = 0;
    make_zoo(64, {{"RESTAUR", 9, 103, 1, 0, 1, 1, 50.0f, {{0, 0}}},
                  {"BIN", 9, 67, 1, 0, 1, 1, 50.0f, {{0, 0}}},
                  {"PHONE", 9, 109, 1, 0, 1, 1, 50.0f, {{0, 0}}},
                  {"ATM", 9, 59, 1, 0, 1, 1, 50.0f, {{0, 0}}},
                  {"GIFTSHOP", 31, 64, 1, 0, 1, 1, 50.0f, {{0, 0}}},
                  {"FOODST", 31, 93, 1, 0, 1, 1, 50.0f, {{0, 0}}},
                  {"VIEWER", 9, 104, 1, 0, 1, 1, 50.0f, {{0, 0}}}});
    item_res[PHONE].exp = 50.0f;
    VisitorSettings& s = unit_constants.visitor;
    // Together with HotDADA0 these are the distance limits for a pressing need, growing with its
    // level. The hunger test relies on 16 as the limit for a hunger of 90.
    s.hotdada[1] = 4, s.hotdada[2] = 8, s.hotdada[3] = 16;
    s.hotpsbic = s.hotpsbac = 0.0f;  // the watcher always looks
    s.hotbshli = 1.0f, s.hotmnhlr = 0.0f, s.hotsmnsd = 20.0f;
    s.bgood_sd = 1.0f, s.bgoomgpm = 1.0f, s.bgoomasd = 100.0f;
    // The choices are random draws, so a fixed seed makes the counted results below repeatable.
    util.set_seed(1234);
  }
  void TearDown() override {
    // The task types are global. Putting the originals back also destroys the fakes, so references
    // to them end here.
    for (auto& [code, kind] : replaced) task_types.replace(code, std::move(kind));
    replaced.clear();
    sale_array.release();
    goods_res.release();
    ZooEditFixture::TearDown();
    unit_constants.visitor = saved;
    game.scenario_number = saved_scenario;
  }
  // An entered adult visitor with no needs and no task.
  UnitVisitor& visitor(int x, int y) {
    UnitVisitor& v = *zoo->add_visitor(x, y, 'M', nullptr, nullptr)->as_visitor();
    // Clearing whatever the new visitor set out to do, and setting its needs to 0, leaves the need
    // a test raises as the one that can press.
    v.cancel_all();
    v.entered = 1;
    v.age_group = 'A';
    v.hungry_level = v.thirsty_level = v.natural_call_level = v.tired_level = 0.0f;
    return v;
  }
  // The reference stays valid after the move because the registry now owns the same object. A
  // second fake for the same code destroys the first, so an earlier reference must not be used
  // after that.
  RecordingTask& fake_task(std::int32_t code, bool applies = true) {
    auto kind = std::make_unique<RecordingTask>(applies);
    RecordingTask& raw = *kind;
    std::unique_ptr<TaskType> old = task_types.replace(code, std::move(kind));
    // Just the first replacement returns the real task type; a later one returns a fake, which
    // must not overwrite the saved original.
    if (!replaced.count(code)) replaced[code] = std::move(old);
    return raw;
  }
  // Runs the main task up to its pressing-need step and that step once; the
  // facility chosen (task argument), 0 when the step failed.
  std::int32_t pressing_need(UnitVisitor& v) {
    v.cancel_all();
    v.start_task(UNIT_TASK_VISITOR_MAIN, 0);
    // The limit of 10 frames turns a visitor that never reaches the step into a failed check
    // instead of an endless loop.
    for (int frame = 0; frame < 10 && v.task.step != STEP_MAIN_NEED; ++frame) v.process_task();
    EXPECT_EQ(v.task.step, STEP_MAIN_NEED);
    v.process_task();
    // Success means that the visitor is still on the need step and now has orders to walk. A
    // failed step moves on or leaves no orders, which is reported as 0, so 0 must never be a real
    // item id.
    return v.task.step == STEP_MAIN_NEED && !v.has_no_orders() ? v.task.argument : 0;
  }
  HotAreaCell& heat_cell(int x, int z) { return *zoo->hot_area_analyzer->cell(x, z); }
  // Goods 1 food, 2 food needing research, 3 and 4 gifts.
  void load_goods() {
    // Goods are numbered by row from 1. The prices matter later: hot dog 3, toy 12, shirt 15. The
    // fries have a 1 under RS, which marks them as needing research.
    TableImage table(
        "ITEM:C:8,KIND:C:5,CODE:C:8,NAME:C:48,DESC:C:160,LEVEL:N:2,RATING:N:3,PRICE:N:10.2,VAL:N:3,RS:N:10.2,"
        "RMIN:N:10.2,RMAX:N:10.2\n"
        "K93,FOOD,HOTDOG,Hot Dog,,1,60,3,10,0,0,0\nK93,FOOD,FRIES,Fries,,1,50,2,10,1,10,20\n"
        "K64,GIFT,STUFATOY,Toy,,1,80,12,20,0,0,0\nK64,GIFT,TSHIRT,Shirt,,1,60,15,30,0,0,0\n");
    goods_res.load(table.table);
    ASSERT_EQ(goods_res.count(), 4);
  }
  // Puts the goods on sale in the given order, which is also how sale() counts them: with {1, 2},
  // sale(1) is the hot dog and sale(2) the fries. An entry must be marked as offered before it can
  // sell.
  ItemShop& shop(std::int16_t type, int x, int y, std::vector<std::int16_t> goods) {
    ItemShop& s = *add(type, x, y)->as_shop();
    for (std::int16_t g : goods) {
      GoodsSale* entry = sale_array.add(s.item_id, g, 0);
      entry->offered = 1;
      s.add_sale(*entry);
    }
    return s;
  }
  VisitorSettings saved;
  std::int16_t saved_scenario = 0;
  std::map<std::int32_t, std::unique_ptr<TaskType>> replaced;
};

TEST_F(VisitorChoice, HungerGoesToFoodWithinItsLevelsDistanceAndOnlyWhenEatingMayStart) {
  fake_task(UNIT_TASK_VISITOR_DINE_INSIDE);
  UnitVisitor& v = visitor(20, 20);
  const Item* near = add(RESTAURANT, 23, 20);  // gap 3: distance 4
  const Item* far = add(RESTAURANT, 20, 32);   // gap 12: distance 13
  struct Case {
    float hunger;
    bool near_possible, far_possible;
  };
  // Above VEAT (40) the limit is HotDADA0 (4), above VEAT3 (80) HotDADA2 (16).
  for (const Case c : {Case{30.0f, false, false}, Case{50.0f, true, false}, Case{90.0f, true, true}}) {
    v.hungry_level = c.hunger;
    std::map<std::int32_t, int> chosen;
    // The choice is random, so 40 tries are counted and the test asks just whether a restaurant
    // was ever picked. A result of 0 must appear exactly when even the near one is out of reach.
    for (int n = 0; n < 40; ++n) ++chosen[pressing_need(v)];
    EXPECT_EQ(chosen.count(near->item_id) > 0, c.near_possible) << c.hunger;
    EXPECT_EQ(chosen.count(far->item_id) > 0, c.far_possible) << c.hunger;
    EXPECT_EQ(chosen.count(0) > 0, !c.near_possible) << c.hunger;
  }
  // Refused eating and dining: the restaurants and a stall next door are
  // ignored, the cycle looks for a destination instead.
  load_goods();
  shop(FOOD_STALL, 21, 21, {1});
  // Hunger is still 90 from the last case, so both restaurants and the stall are within reach; the
  // refusals alone make the step fail.
  fake_task(UNIT_TASK_VISITOR_DINE_INSIDE, false);
  fake_task(UNIT_TASK_VISITOR_EAT, false);
  EXPECT_EQ(pressing_need(v), 0);
  EXPECT_EQ(v.task.step, STEP_MAIN_CHECK);
}

TEST_F(VisitorChoice, TheFacilityTaskStartsOnArrivalWithTheItem) {
  RecordingTask& dine = fake_task(UNIT_TASK_VISITOR_DINE_INSIDE);
  UnitVisitor& v = visitor(20, 20);
  Item* restaurant = add(RESTAURANT, 21, 20);
  v.hungry_level = 50.0f;
  ASSERT_EQ(pressing_need(v), restaurant->item_id);
  // The walk itself is skipped: the orders are dropped and the step is reported as done, as if the
  // visitor had arrived. The next process_task() then begins the facility's task.
  v.clear_orders();
  v.step_done(1);  // arrived
  v.process_task();
  EXPECT_EQ(v.task.code, UNIT_TASK_VISITOR_DINE_INSIDE);
  EXPECT_EQ(dine.started, std::vector<std::int32_t>{restaurant->item_id});

  // Broken, the restaurant serves no more; a stall whose only food needs
  // research serves nothing; one with a hot dog is eaten at.
  RecordingTask& eat = fake_task(UNIT_TASK_VISITOR_EAT);
  load_goods();
  // Full damage takes the restaurant out, so the next two choices depend on the stalls alone.
  restaurant->damage = 100.0f;
  shop(FOOD_STALL, 22, 20, {2});
  EXPECT_EQ(pressing_need(v), 0);
  // This stall is as near as the one without sellable food, so the goods on offer decide between
  // them.
  const Item& stall = shop(FOOD_STALL, 20, 22, {1});
  ASSERT_EQ(pressing_need(v), stall.item_id);
  v.clear_orders();
  v.step_done(1);
  v.process_task();
  EXPECT_EQ(v.task.code, UNIT_TASK_VISITOR_EAT);
  EXPECT_EQ(eat.started, std::vector<std::int32_t>{stall.item_id});
}

TEST_F(VisitorChoice, DistancesOneAndTwoAreChosenFourToOne) {
  fake_task(UNIT_TASK_VISITOR_DINE_INSIDE);
  const Item* one = add(RESTAURANT, 21, 20);
  const Item* two = add(RESTAURANT, 22, 20);
  UnitVisitor& v = visitor(20, 20);
  // The tile is set directly because the fixture's visitor starts at 20, where the distances would
  // be 2 and 3.
  v.tile_x = 21;  // over the first (distance 1), beside the second (distance 2)
  v.hungry_level = 50.0f;
  v.start_task(UNIT_TASK_VISITOR_MAIN, 0);
  int ones = 0, twos = 0;
  for (int n = 0; n < 10000; ++n) {
    v.clear_orders();
    // Jumping straight back to the need step keeps 10,000 draws cheap, and clearing the orders
    // first lets the step choose anew.
    v.task.step = STEP_MAIN_NEED;
    v.process_task();
    ones += v.task.argument == one->item_id;
    twos += v.task.argument == two->item_id;
  }
  EXPECT_EQ(ones + twos, 10000);
  // 4 to 1 means about 8,000 against 2,000. Chance moves that ratio by roughly 0.1 over this many
  // draws, so 0.3 leaves ample room.
  EXPECT_NEAR(static_cast<double>(ones) / twos, 4.0, 0.3);
}

TEST_F(VisitorChoice, HeatBucketsKeepFourFallingHeatsAndReuseThePushedOutStorage) {
  UnitVisitor& v = visitor(20, 20);
  // The first five heats fill four buckets, since the second 5 joins the first: 7, 5 with two
  // records, 3 and 1. The 0.5 is lower than all four and finds no place.
  for (float heat : {5.0f, 3.0f, 5.0f, 7.0f, 1.0f, 0.5f}) v.add_to_heat_buckets(heat, 4, 8);
  ASSERT_EQ(v.bucket_count, 4);
  const float heats[] = {7.0f, 5.0f, 3.0f, 1.0f};
  for (int b = 0; b < 4; ++b) EXPECT_EQ(v.heat_buckets[b].heat(), heats[b]);
  EXPECT_EQ(v.heat_buckets[1].records.size(), 2u) << "an equal heat joins its bucket";
  EXPECT_EQ(v.heat_buckets[3].records.size(), 1u) << "a fifth, lower heat is dropped";
  EXPECT_EQ(v.heat_buckets[3].records.capacity(), std::size_t(HeatBucket::GROW));

  // The heat of 9 pushes out the 1, and its bucket is reused at the front. Comparing the data
  // pointers proves that the storage moved along and was not allocated again.
  const HeatRecord* lowest_storage = v.heat_buckets[3].records.data();
  v.add_to_heat_buckets(9.0f, 12, 16);
  EXPECT_EQ(v.bucket_count, 4);
  EXPECT_EQ(v.heat_buckets[0].heat(), 9.0f);
  EXPECT_EQ(v.heat_buckets[0].records.data(), lowest_storage) << "the pushed-out bucket's storage";
  EXPECT_EQ(v.heat_buckets[3].heat(), 3.0f);
  EXPECT_EQ(v.heat_buckets[0].records[0].x, 12);

  // One record is already in the bucket, so GROW more make GROW + 1, one too many for the first
  // block, and the capacity grows to twice GROW.
  for (int n = 0; n < HeatBucket::GROW; ++n) v.add_to_heat_buckets(9.0f, 0, 0);
  EXPECT_EQ(v.heat_buckets[0].records.capacity(), std::size_t(2 * HeatBucket::GROW));
  v.free_heat_buckets();
  EXPECT_EQ(v.bucket_count, 0);
  // Clearing the records would keep their capacity, so a capacity of 0 shows that the memory was
  // really given back.
  for (const HeatBucket& b : v.heat_buckets) EXPECT_EQ(b.records.capacity(), 0u);
}

TEST_F(VisitorChoice, RatingTakesItsShareOfRoadPiecesPerFrameAndSurvivesRemovedOnes) {
  // Blocks are 4 tiles wide, so 16 by 16 of them cover the whole 64-tile zoo and give the scan
  // more work than one frame's share.
  for (int bx = 0; bx < 16; ++bx)
    for (int by = 0; by < 16; ++by) lay_block(*zoo, bx, by);
  heat_cell(8, 8).total = 10.0f;
  heat_cell(8, 8).items.push_back({109, 10.0f});
  UnitVisitor& v = visitor(20, 20);
  v.visits.push_back({0, 0, PHONE, 1});  // has seen things: it rates the blocks
  v.start_task(UNIT_TASK_VISITOR_MAIN, 0);
  v.task.step = STEP_MAIN_RATE;
  // The scan counts road pieces from 1, so after one frame it stands at 1 + the share.
  v.scan_index = 1;
  v.process_task();
  // The share depends on the visitor's id and lies between 40 and 71 pieces; an id of 5, for
  // example, gives 45 and a scan index of 46.
  const std::int32_t budget = (v.id & 31) + 40;
  EXPECT_EQ(v.scan_index, 1 + budget);
  EXPECT_EQ(v.task.step, STEP_MAIN_RATE);
  ASSERT_EQ(v.bucket_count, 1) << "only the block with heat";
  EXPECT_FLOAT_EQ(v.heat_buckets[0].heat(), 10.0f / 2.0f) << "seen once: half the heat";

  // The zoo loses most of its roads between frames: the scan ends cleanly.
  for (int bx = 4; bx < 16; ++bx)
    for (int by = 0; by < 16; ++by) lift_block(*zoo, bx, by);
  for (int frame = 0; frame < 10 && v.task.step == STEP_MAIN_RATE; ++frame) v.process_task();
  EXPECT_NE(v.task.step, STEP_MAIN_RATE);
  v.finish_task(1);
  EXPECT_EQ(v.bucket_count, 0) << "the cycle's end frees the buckets";
}

TEST_F(VisitorChoice, ANewcomerWalksToAHotSpotWatchingTheWay) {
  lay_block(*zoo, 2, 2);
  lay_block(*zoo, 5, 5);
  // The analyzer's result is written in directly: one level of heat 5 with a single spot at cell
  // 8, 8, which lies in block 8 / 4 = 2.
  zoo->hot_area_analyzer->levels = {{5.0f, {{8, 8}}}};
  UnitVisitor& v = visitor(20, 20);
  v.start_task(UNIT_TASK_VISITOR_MAIN, 0);
  // The loop ends once the visitor has walking orders. It has no visit records, because visits was
  // left empty.
  for (int frame = 0; frame < 20 && v.has_no_orders(); ++frame) v.process_task();
  ASSERT_EQ(v.task.step, STEP_MAIN_WALK) << "no visit records: no rating, straight to the hot spot";
  EXPECT_EQ(v.hot_target.set, 1);
  EXPECT_EQ(v.hot_target.heat, 5.0f);
  EXPECT_EQ(v.hot_target.x, 8);
  // The reserved cell is where the walk will end; dividing by 4 gives its block, which must share
  // a row or column with the hot spot's block.
  EXPECT_TRUE(v.reserved_x / 4 == 2 || v.reserved_z / 4 == 2) << v.reserved_x << "," << v.reserved_z;
  ASSERT_FALSE(v.has_no_orders());
  EXPECT_EQ(v.walk_stop, walk_stop_test(WALK_STOP_VISITOR)) << "the walk carries the watcher";
  EXPECT_EQ(walk_stop_code(v.walk_stop), WALK_STOP_VISITOR) << "saved games store it as its code";
  // Arriving with nothing found ends the cycle.
  v.clear_orders();
  // Reporting the arrival by hand also clears the hot target, so the next cycle does not chase the
  // old spot.
  v.step_done(1);
  EXPECT_EQ(v.hot_target.set, 0);
  for (int frame = 0; frame < 3 && v.task.code != 0; ++frame) v.process_task();
  EXPECT_EQ(v.task.code, 0);
}

TEST_F(VisitorChoice, TheWatcherLooksOnlyAtNewBlocksAndALitterCarrierStopsAtTheBin) {
  UnitVisitor& v = visitor(20, 20);
  const Item* bin = add(BIN, 9, 9);
  const Item* phone = add(PHONE, 10, 9);
  // The first number of each pair is the item's kind as given in make_zoo(), 67 for the bin and
  // 109 for the phone. The phone is far more attractive, so the bin can win just through the
  // visitor's litter.
  heat_cell(8, 8).items = {{67, 1.0f}, {109, 51.0f}};
  // Within one block the walk goes on, however attractive the block.
  v.previous_x = 8, v.previous_z = 8;
  for (int x = 8; x < 12; ++x)
    for (int z = 8; z < 12; ++z) EXPECT_EQ(UnitVisitor::watch_walk(v, x, z), 0);
  // 7 / 4 is 1 and 8 / 4 is 2, so the visitor now enters a new block and the watcher looks.
  v.previous_x = 7;
  int at_bin = 0, at_phone = 0;
  for (int n = 0; n < 200; ++n) {
    // The first 100 rounds carry litter and the last 100 do not, so one loop tests both
    // preferences. A result of 2 means that the walk stops and target_item names the reason.
    v.visitor_flags = n < 100 ? UnitVisitor::FLAG_HAS_LITTER : 0;
    ASSERT_EQ(UnitVisitor::watch_walk(v, 8, 8), 2);
    (n < 100 ? at_bin : at_phone) += v.target_item == (n < 100 ? bin : phone)->item_id;
  }
  EXPECT_GE(at_bin, 98) << "the bin scores 10,000 more";
  EXPECT_EQ(at_phone, 100) << "without litter the bin offers nothing to a well-behaved visitor";
  // With its target cell taken, the visitor has nowhere to stand, so the walk goes on although the
  // items are as attractive as before.
  zoo->cell(8, 8)->set_flag(CELL_RESERVED, true);
  EXPECT_EQ(UnitVisitor::watch_walk(v, 8, 8), 0) << "a reserved target cell";
}

TEST_F(VisitorChoice, TheTaskAnItemOffersDependsOnTheVisitor) {
  UnitVisitor& v = visitor(20, 20);
  Item* atm = add(ATM, 2, 2);
  Item* bin = add(BIN, 4, 2);
  Item* phone = add(PHONE, 6, 2);
  Item* gifts = add(GIFT_SHOP, 8, 2);
  Item* viewer = add(VIEWER, 10, 2);
  v.age_group = 'K';
  EXPECT_EQ(UnitVisitor::task_for_item(*atm, &v), 0) << "never a kid";
  // Without a visitor the question is what the item offers in general, so age, litter and desire
  // play no part.
  EXPECT_EQ(UnitVisitor::task_for_item(*atm, nullptr), UNIT_TASK_VISITOR_USE_ATM);
  v.age_group = 'A';
  EXPECT_EQ(UnitVisitor::task_for_item(*atm, &v), UNIT_TASK_VISITOR_USE_ATM);
  EXPECT_EQ(UnitVisitor::task_for_item(*bin, nullptr), UNIT_TASK_VISITOR_USE_RUBBISH_BIN);
  v.visitor_flags = UnitVisitor::FLAG_HAS_LITTER;
  EXPECT_EQ(UnitVisitor::task_for_item(*bin, &v), UNIT_TASK_VISITOR_USE_RUBBISH_BIN);
  EXPECT_EQ(UnitVisitor::task_for_item(*phone, &v), UNIT_TASK_VISITOR_USE_PHONE_POST);
  v.shopping_desire = 10.0f;
  EXPECT_EQ(UnitVisitor::task_for_item(*gifts, &v), 0) << "below HotSMnSD";
  v.shopping_desire = 30.0f;
  EXPECT_EQ(UnitVisitor::task_for_item(*gifts, &v), UNIT_TASK_VISITOR_GO_SHOPPING);
  EXPECT_EQ(UnitVisitor::task_for_item(*viewer, nullptr), 0) << "no animals to view";
  phone->damage = 100.0f;
  EXPECT_EQ(UnitVisitor::task_for_item(*phone, nullptr), 0);
  // This comes last because the fake stays in place until TearDown; an earlier swap would spoil
  // the ATM checks above.
  fake_task(UNIT_TASK_VISITOR_USE_ATM, false);
  EXPECT_EQ(UnitVisitor::task_for_item(*atm, &v), 0) << "the rules refuse the task";
}

TEST_F(VisitorChoice, ShopsSellResearchedGoodsAndAGiftShopNeedsTheDesire) {
  load_goods();
  UnitVisitor& v = visitor(20, 20);
  ItemShop& stall = shop(FOOD_STALL, 2, 2, {1, 2});
  ItemShop& unresearched = shop(FOOD_STALL, 4, 2, {2});
  ItemShop& gifts = shop(GIFT_SHOP, 6, 2, {3, 4});
  // All 20 purchases must succeed, although the stall also lists the fries; at 3 apiece they add
  // up to 60 spent.
  for (int n = 0; n < 20; ++n) EXPECT_GT(UnitVisitor::buy_goods(stall, GOODS_FOOD, &v), 0.0f);
  EXPECT_EQ(stall.sale(1)->sales, 20) << "only the researched hot dog";
  EXPECT_EQ(stall.sale(2)->sales, 0);
  EXPECT_FLOAT_EQ(v.money_spent, 20 * 3.0f);
  EXPECT_EQ(UnitVisitor::buy_goods(unresearched, GOODS_FOOD, &v), 0.0f);
  EXPECT_EQ(unresearched.sale(1)->sales, 0);
  EXPECT_EQ(UnitVisitor::buy_goods(stall, GOODS_DRINK, &v), 0.0f) << "no drink on sale";

  const float spent = v.money_spent;
  // Without any desire the visitor buys no gift, and neither the sales nor the money may change.
  v.shopping_desire = 0.0f;
  EXPECT_EQ(UnitVisitor::buy_goods(gifts, GOODS_GIFT, &v), 0.0f);
  EXPECT_EQ(gifts.sale(1)->sales + gifts.sale(2)->sales, 0);
  EXPECT_EQ(v.money_spent, spent);
  // A budget of 100 buys what the price draws allow and leaves the rest as desire.
  v.shopping_desire = 100.0f;
  const float gained = UnitVisitor::buy_goods(gifts, GOODS_GIFT, &v);
  const float bought = v.money_spent - spent;
  EXPECT_EQ(gained > 0.0f, bought > 0.0f);
  // What was spent comes off the desire: buying both the toy at 12 and the shirt at 15 would leave
  // 100 - 27 = 73.
  EXPECT_FLOAT_EQ(v.shopping_desire, 100.0f - bought);
  // The visitor-less form sells a gift by popularity and gains nothing.
  EXPECT_EQ(UnitVisitor::buy_goods(gifts, GOODS_GIFT, nullptr), 0.0f);
  // The expected count follows from the money: 0 is no gift, 12 or 15 is one, and 27 is two. The
  // last 1 is the sale made without a visitor.
  EXPECT_EQ(gifts.sale(1)->sales + gifts.sale(2)->sales, (bought > 0.0f ? 1 : 0) + (bought > 15.0f ? 1 : 0) + 1);
}

}  // namespace
