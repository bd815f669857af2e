// The item kinds with behaviour of their own, on a small item table built
// here: exhibit markers, food dispensers, sprinklers, education centres,
// walkable structures, fences and doors, entrance machines and shops.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/file.h"
#include "engine/core/read_stream.h"
#include "engine/effects/billboard.h"
#include "engine/effects/particle_emitter.h"
#include "engine/effects/particle_event_kinds.h"
#include "engine/model/plane.h"
#include "engine/render/sector.h"
#include "engine/ui/text_tables.h"
#include "game/data/animation_names.h"
#include "game/data/education_res.h"
#include "game/data/goods_res.h"
#include "game/data/goods_sale.h"
#include "game/data/job_applicant.h"
#include "game/flow/firm_array.h"
#include "game/flow/game.h"
#include "game/flow/research.h"
#include "game/flow/save_sections.h"
#include "game/flow/scenario_res.h"
#include "game/objects/item_animal_food.h"
#include "game/objects/item_array.h"
#include "game/objects/item_education_center.h"
#include "game/objects/item_entrance_machine.h"
#include "game/objects/item_fence.h"
#include "game/objects/item_fence_door.h"
#include "game/objects/item_hooks.h"
#include "game/objects/item_kind167.h"
#include "game/objects/item_kind51.h"
#include "game/objects/item_res.h"
#include "game/objects/item_settings.h"
#include "game/objects/item_shop.h"
#include "game/objects/item_sprinkler.h"
#include "game/objects/item_street_lamp.h"
#include "game/objects/item_structure.h"
#include "game/people/staff_kinds.h"
#include "game/units/unit.h"
#include "game/units/unit_array.h"
#include "game/view/item_edit_command.h"
#include "game/view/shaped_item_command.h"
#include "game/zoo/id_list.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_array.h"
#include "tests/support/bare_unit.h"
#include "tests/support/bytes.h"
#include "tests/support/table_image.h"
#include "tests/support/temp_root.h"

namespace {

// The values are row numbers in item_res.types, starting at 1 so that 0 can mean no type. T_TYPES
// comes to 18, one past the last row: it sizes the table and also serves as a type id that no row
// has. Keep the order in step with the tests, since EveryKindRoundTripsWithItsIdsAndFreeSlots
// expects the item made from row t to get item id t.
enum : std::int16_t {
  T_MARKER = 1, T_DISPENSER, T_MEAT, T_HAY, T_SPRINKLER, T_CENTRE, T_RAMP, T_FENCE, T_POST, T_DOOR,
  T_DOOR_ONE_GROUP, T_TURNSTILE, T_FOOD_STALL, T_GIFT_SHOP, T_DRINK_STALL, T_LAMP, T_PAVING, T_TYPES
};

// A fake calendar and weather, the animals whose toys sell,
// and a curator of the zoo whose projects say what research is complete.
class Hooks : public ItemHooks {
 public:
  float calendar_time() override { return now; }
  bool raining(std::int16_t) override { return rain; }
  bool sells_stuffed_toy(std::int16_t animal) override { return toys.count(animal) != 0; }
  void set_sells_stuffed_toy(std::int16_t animal, bool on) override {
    if (on) toys.insert(animal);
    else toys.erase(animal);
  }
  // The curator completed research on the subject.
  void researched(std::uint8_t kind, std::int16_t id) { curator.projects.push_back({kind, id, 100.0f, 1}); }

  // Minutes, as the sprinkler test feeds it. It starts at 0, which is the time that test's first
  // half hour is counted from.
  float now = 0.0f;
  bool rain = false;
  std::set<std::int16_t> toys;
  // A member of the fixture, of which unit_array is given just a pointer, so TearDown has to take
  // it out before the fixture is destroyed.
  UnitCurator curator;
};

// Each test starts from tables written in code instead of data files. The tables and arrays are
// globals, so SetUp fills them afresh and TearDown empties them, and nothing a test changes
// reaches the next one.
class ItemKinds : public ::testing::Test {
 protected:
  void SetUp() override {
    item_array.clear();  // an earlier test's items would shift the saved section's bytes
    item_res.release();
    // Classes and kinds are looked up by their number, so the tables must reach past the highest
    // one used below, such as class 38 and kind 179 of the dispenser.
    item_res.classes.resize(40);
    item_res.kinds.resize(200);
    item_res.types.resize(T_TYPES);
    type(T_MARKER, "EXHIBIT", 51, 1, 1, 1);
    type(T_DISPENSER, "DISPENSR", 179, 38, 2, 2);
    // One use point per slot, on each side of the 2 x 2 dispenser.
    const ItemPart parts[4] = {{"N", 0, -1, 1, 4, 0}, {"E", 2, 0, 1, 6, 0}, {"S", 1, 2, 1, 0, 0}, {"W", -1, 1, 1, 2, 0}};
    // Group g serves food slot g. A part gives a name, an x and y offset from the item's first
    // cell, a size and a facing, so "N" of a dispenser at (10, 10) is the point (10, 9) and "E" is
    // (12, 10).
    for (int g = 0; g < 4; ++g) item_res.types[T_DISPENSER].groups[g].push_back(parts[g]);
    item_res.types[T_DISPENSER].group_count = 4;
    type(T_MEAT, "MEAT", 10, 15, 1, 1);
    type(T_HAY, "HAY", 11, 15, 1, 1);
    // What happens at breakdown is stored as a shifted value inside the kind's flags. Both foods
    // get the delete action.
    item_res.kinds[10].flags = item_res.kinds[11].flags = ITEM_BREAKDOWN_DELETE << ITEM_KIND_BREAKDOWN_SHIFT;
    type(T_SPRINKLER, "SPRINKLR", 152, 12, 1, 1);
    type(T_CENTRE, "EDUCENTR", 122, 21, 3, 3);
    type(T_RAMP, "RAMP", 100, 34, 2, 2);
    item_res.types[T_RAMP].walkable_model = 1;  // beyond the (empty) model table: no plane until given one
    type(T_FENCE, "FNC_1", ITEM_KIND_FENCE, ITEM_CLASS_FENCE, 1, 1);
    type(T_POST, "FNC_P", ITEM_KIND_FENCE_POST, ITEM_CLASS_FENCE, 1, 1);
    type(T_DOOR, "FNC_D", ITEM_KIND_FENCE_DOOR, ITEM_CLASS_FENCE, 3, 1);
    // Two groups of one part: outside (south) and inside (north) of the door.
    item_res.types[T_DOOR].groups[0].push_back({"outside", 1, 1, 1, 4, 0});
    item_res.types[T_DOOR].groups[1].push_back({"inside", 1, -1, 1, 0, 0});
    item_res.types[T_DOOR].group_count = 2;
    type(T_DOOR_ONE_GROUP, "FNC_E", ITEM_KIND_FENCE_DOOR, ITEM_CLASS_FENCE, 3, 1);
    // The same two points as T_DOOR, but as parts 1 and 2 of a single group. The order outside,
    // inside must match the group order above, because DoorsLeadUnitsThroughToTheOtherSide expects
    // equal answers from both layouts.
    item_res.types[T_DOOR_ONE_GROUP].groups[0] = item_res.types[T_DOOR].groups[0];
    item_res.types[T_DOOR_ONE_GROUP].groups[0].push_back(item_res.types[T_DOOR].groups[1][0]);
    item_res.types[T_DOOR_ONE_GROUP].group_count = 1;
    type(T_TURNSTILE, "ENTRMACH", 56, 10, 1, 1);
    type(T_FOOD_STALL, "FOODSTAL", 93, 31, 2, 2);
    type(T_GIFT_SHOP, "GIFTSHOP", ItemShop::STUFFED_TOY_KIND, 31, 3, 2);
    type(T_DRINK_STALL, "DRINKSTL", 95, 31, 2, 2);
    type(T_LAMP, "LAMP", 110, 13, 1, 2);
    type(T_PAVING, "PAVING", 167, 11, 2, 2);
    const float light[3] = {10, 20, 30};
    std::copy(light, light + 3, item_res.types[T_LAMP].lamp_light_position);
    // EducationKinds changes two weights in this global; the reset keeps them from reaching later
    // tests.
    item_settings = ItemSettings{};
    zoo = zoo_array.add_zoo(nullptr, 1, 64, 64, false);
    ASSERT_NE(zoo, nullptr);
    // The items ask these hooks for the time, the rain and the toys. They are a member of the
    // fixture, so TearDown sets the pointer back to null.
    set_item_hooks(&hooks);
    add_id(zoo->list(ZOO_LIST_STAFF), unit_array.add(&hooks.curator));
  }
  // The curator leaves first because the fixture owns it. Items are cleared before the zoo they
  // stand in and before the type tables they were made from. The scenario number is put back to 0
  // because a shop test sets it.
  void TearDown() override {
    unit_array.remove(hooks.curator.id);
    game.scenario_number = 0;
    item_array.clear();
    sale_array.release();
    zoo_array.release_all();
    firm_array.release();
    set_item_hooks(nullptr);
    scenario_res.release();
    item_res.release();
    goods_res.release();
    education_res.release();
  }
  // Fills the kind row and the type row together, so the item class agrees in both. Two types may
  // share a kind, as the two doors do: the second call writes the same id and class again.
  static void type(std::int16_t index, const char* name, std::int16_t kind, std::int16_t item_class,
                   std::int16_t width, std::int16_t depth) {
    ItemKind& k = item_res.kinds[static_cast<std::size_t>(kind)];
    k.id = kind;
    k.item_class = item_class;
    ItemType& t = item_res.types[static_cast<std::size_t>(index)];
    t.set_defaults();
    std::strcpy(t.name, name);
    std::strcpy(t.display_name, name);
    t.id = index;
    t.kind = kind;
    t.item_class = item_class;
    t.width = width;
    t.depth = depth;
  }
  // Creates the item through item_array, which keeps it, and then registers it with the zoo;
  // item_array.create alone would skip that second step. The result is null when the item made for
  // the type is not a T, so the tests check the pointer first. Positions are in cells.
  template <class T = Item>
  T* make(std::int16_t t, int x = 10, int z = 20, int direction = 0) {
    Item* item = item_array.get(item_array.create(zoo->id, t, static_cast<std::uint8_t>(direction),
                                                  static_cast<std::int16_t>(x), static_cast<std::int16_t>(z)));
    zoo->register_item(*item);
    return dynamic_cast<T*>(item);
  }
  // A cage of the zoo over the cells of a rectangle.
  Cage* cage_over(int x1, int y1, int x2, int y2) {
    // Both corners are included, so (5, 5, 6, 6) marks four cells. A cell holds one area id, so a
    // later cage over the same cells takes them from the earlier one. Items that read the area
    // when they are created, such as doors, need the cage to be there first.
    Cage* cage = zoo->cage_array.add_cage(zoo->id);
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) zoo->cell(x, y)->set_area_id(static_cast<std::uint16_t>(cage->area_id));
    return cage;
  }

  Zoo* zoo = nullptr;
  Hooks hooks;
};

// The name is settled in steps: a name set by hand comes first, then the text of the area the
// marker stands in, then the type's name.
TEST_F(ItemKinds, AMarkerIsNamedAfterItsExhibitArea) {
  auto* marker = make<ItemKind51>(T_MARKER, 5, 5);
  ASSERT_NE(marker, nullptr);
  EXPECT_STREQ(marker->display_name(), "EXHIBIT");  // outside any area: the type's name
  const Cage* cage = cage_over(5, 5, 6, 6);
  // Row 55 of the text table is the one used for the area name, with the area id put in for %1d.
  const std::string basic = "T_BASIC\r\n1\r\n#\r\n55||0|Exhibit %1d\r\n";
  ASSERT_TRUE(t_basic.load_memory("T_BASIC", basic.data(), basic.size()));
  EXPECT_EQ(marker->display_name(), "Exhibit " + std::to_string(cage->area_id));
  // The text table is a global that TearDown does not release, so the test frees it here.
  t_basic.free();
  marker->set_name("Lions");
  EXPECT_STREQ(marker->display_name(), "Lions");
}

// The record is made by the first record_ call, and later calls add to it. Recording a removed
// item copies its type and name and leaves the item itself in place; for a placed item the id is
// kept.
TEST_F(ItemKinds, PavingKeepsOneRecordOfWhatItReplaced) {
  auto* paving = make<ItemKind167>(T_PAVING, 5, 5);
  ASSERT_NE(paving, nullptr);
  EXPECT_EQ(paving->change_record(), nullptr);
  Item* taken = make(T_MARKER, 6, 6);
  Item* filler = make(T_MARKER, 7, 7);
  taken->set_name("Old sign");
  paving->record_removed_item(*taken);
  paving->record_placed_item(*filler);
  const ItemEditCommand* record = paving->change_record();
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->zoo_id, zoo->id);
  ASSERT_EQ(record->removed_count(), 1);
  EXPECT_EQ(record->removed[0].type, T_MARKER);
  EXPECT_EQ(record->removed[0].name, "Old sign");
  ASSERT_EQ(record->placed_count(), 1);
  EXPECT_EQ(record->placed[0].id, filler->item_id);
  // The caller now owns the record and the paving has none, so the next recorded item starts a new
  // one. That one is dropped by release().
  std::unique_ptr<ItemEditCommand> handed = paving->take_change_record();
  EXPECT_EQ(handed.get(), record);
  EXPECT_EQ(paving->change_record(), nullptr);
  paving->record_placed_item(*filler);
  paving->release();
  EXPECT_EQ(paving->change_record(), nullptr);
}

TEST_F(ItemKinds, FoodSlotsKeepReplaceAndEmptyTheirFood) {
  auto* dispenser = make<ItemAnimalFood>(T_DISPENSER, 10, 10);
  ASSERT_NE(dispenser, nullptr);
  dispenser->set_food(0, T_MEAT);
  // The slot holds an item id, not a type, so an equal id after the second call shows that the
  // food was not made again.
  const std::uint32_t meat = dispenser->slots[0];
  ASSERT_NE(meat, 0u);
  dispenser->set_food(0, T_MEAT);
  EXPECT_EQ(dispenser->slots[0], meat);  // the same type keeps its item
  dispenser->set_food(1, 0);
  EXPECT_EQ(dispenser->slots[1], 0u);
  // size() counts free slots as well, so each id is checked with is_free before it is counted.
  const auto live_items = [] {
    int n = 0;
    for (std::int32_t id = 1; id <= item_array.size(); ++id) n += item_array.is_free(id) ? 0 : 1;
    return n;
  };
  const int before = live_items();
  dispenser->set_food(0, T_HAY);
  EXPECT_EQ(live_items(), before);  // the meat went, the hay came
  ASSERT_NE(dispenser->food(0), nullptr);
  EXPECT_EQ(dispenser->food(0)->type, T_HAY);
  // An id whose item went elsewhere is no food, and is forgotten when emptied.
  dispenser->slots[2] = 4000;
  // food() answers null for an id with no item behind it but leaves the number in the slot;
  // emptying the slot is what sets it to 0.
  EXPECT_EQ(dispenser->food(2), nullptr);
  dispenser->set_food(2, 0);
  EXPECT_EQ(dispenser->slots[2], 0u);

  // Outside an area no cage loses food; inside, the count stops at 0.
  Cage* cage = cage_over(10, 10, 11, 11);
  // Slot 0 holds hay here, so putting meat in replaces food and takes one from the cage: 1 to 0.
  // The swap back to hay would make it -1, and the count stays at 0. The cage was laid after the
  // dispenser was made, so the area is looked up at the time of the change.
  cage->food_count = 1;
  dispenser->set_food(0, T_MEAT);
  EXPECT_EQ(cage->food_count, 0);
  dispenser->set_food(0, T_HAY);
  EXPECT_EQ(cage->food_count, 0);
  Cage* elsewhere = cage_over(30, 30, 31, 31);
  elsewhere->food_count = 3;
  // Cells (40, 40) to (41, 41) belong to no area, so emptying this dispenser has no cage to charge
  // and the other cage keeps its 3.
  auto* outside = make<ItemAnimalFood>(T_DISPENSER, 40, 40);
  outside->set_food(3, T_HAY);
  outside->set_food(3, 0);
  EXPECT_EQ(elsewhere->food_count, 3);
}

TEST_F(ItemKinds, SpoiltFoodIsClearedOnlyWhileNobodyEats) {
  auto* dispenser = make<ItemAnimalFood>(T_DISPENSER, 10, 10);
  dispenser->set_food(1, T_MEAT);
  dispenser->food(1)->set_damage(100.0f);
  // The food is fully worn from here on, yet a use point marked as taken holds back the clearing.
  // The same update_wear call empties the slot once the point is given up.
  dispenser->set_use_point_user(2, 9, true);
  dispenser->update_wear();
  EXPECT_NE(dispenser->food(1), nullptr);
  dispenser->set_use_point_user(2, 9, false);
  dispenser->update_wear();
  EXPECT_EQ(dispenser->slots[1], 0u);
  // A dispenser taken away takes its food with it.
  dispenser->set_food(2, T_HAY);
  // The id is copied first because the dispenser cannot be read after its removal.
  const auto hay = static_cast<std::int32_t>(dispenser->slots[2]);
  item_array.remove(dispenser->item_id);
  EXPECT_TRUE(item_array.is_free(hay));
}

// The last two arguments of food_position are the slot and the size of the use point wanted.
// Without a point of that size the outputs are left as they were, which the starting value -1
// makes visible.
TEST_F(ItemKinds, FoodPositionsAndBlockedSlotsFollowTheUsePoints) {
  auto* dispenser = make<ItemAnimalFood>(T_DISPENSER, 10, 10);
  std::int16_t x = -1, y = -1;
  dispenser->food_position(x, y, 0, 2);  // no use point of size 2: untouched
  EXPECT_EQ(x, -1);
  // Slot 0's point is (10, 9); the slot's direction 0 moves it one cell west.
  dispenser->food_position(x, y, 0, 1);
  EXPECT_EQ(x, 9);
  EXPECT_EQ(y, 9);
  dispenser->food_position(x, y, 1, 1);  // (12, 10), direction 2: north
  EXPECT_EQ(x, 12);
  EXPECT_EQ(y, 9);
  EXPECT_FALSE(dispenser->is_slot_blocked(0));
  // The dispenser does not stand on (10, 9); it is the state of the cell at the slot's use point
  // that blocks the slot.
  zoo->cell(10, 9)->set_occupancy_value(OCCUPANCY_ITEM);
  EXPECT_TRUE(dispenser->is_slot_blocked(0));
  // At (0, 0) the north point is (0, -1), which counts as blocked, while the east point (2, 0) is
  // on the map and free. A point off the map has no cell to ask, so it has to be ruled out before
  // the cell is read.
  auto* corner = make<ItemAnimalFood>(T_DISPENSER, 0, 0);
  EXPECT_TRUE(corner->is_slot_blocked(0));  // its north point lies off the map
  EXPECT_FALSE(corner->is_slot_blocked(1));
}

// An emitter of one sequence stands in for the spray.
TEST_F(ItemKinds, SprinklerSwitchesEveryHalfHourAndWaitsOutTheRain) {
  auto* sprinkler = make<ItemSprinkler>(T_SPRINKLER);
  ASSERT_NE(sprinkler, nullptr);
  ASSERT_TRUE(sprinkler->attach_effect(
      "ParticleSystem \"S\" 1.00 { EventSequence \"'A'\" { Lifetime = 1 EmitRate = 5 } }", 0, 1));
  ASSERT_EQ(sprinkler->effect->sequence_count(), 1);
  // Started by hand, so the first switch the test sees is a stop.
  sprinkler->effect->start();
  const auto running = [&] { return sprinkler->effect->run_state(1)->finished == 0; };
  struct Step {
    float minute;
    bool rain;
    bool running_after;
  };
  // A switch is tried once 30 minutes have passed since the last try, and a try spoilt by rain
  // counts as one. So 31 - 0, 62 - 31 and 93 - 62 are long enough, while 20 - 0, 80 - 62 = 18 and
  // 110 - 93 = 17 are not. If the rain did not move the mark, the spray would already start at 80.
  const Step steps[] = {
      {20, false, true},   // not yet half an hour
      {31, true, false},   // a running spray stops, rain or not
      {62, true, false},   // the restart falls in rain: it stays off
      {80, false, false},  // the next try waits a further half hour
      {93, false, true},
      {110, false, true},
  };
  for (const Step& s : steps) {
    hooks.now = s.minute;
    hooks.rain = s.rain;
    sprinkler->process();
    EXPECT_EQ(running(), s.running_after) << s.minute;
  }
}

TEST_F(ItemKinds, TheSprayTurnsAboutTheVertical) {
  auto* sprinkler = make<ItemSprinkler>(T_SPRINKLER);
  ASSERT_TRUE(sprinkler->attach_effect(
      "ParticleSystem \"S\" 1.00 { EventSequence \"'A'\" { Lifetime = 1 EmitRate = 5 "
      "Initial Velocity = XYZ(3, 0, 7) } }",
      0, 1));
  ASSERT_EQ(sprinkler->effect->sequence(1)->event_count(), 1);
  // A quarter turn in radians, since acos(-1) is pi. The velocity (3, 0, 7) becomes (0, 3, 7): x
  // and y turn, and the upward part z stays.
  sprinkler->turn_spray(std::acos(-1.0f) / 2.0f);
  // Sequences and events are counted from 1.
  const auto* velocity = dynamic_cast<const VelocityEvent*>(sprinkler->effect->sequence(1)->event(1));
  ASSERT_NE(velocity, nullptr);
  EXPECT_NEAR(velocity->value.min.x, 0.0f, 1e-5f);
  EXPECT_NEAR(velocity->value.min.y, 3.0f, 1e-5f);
  EXPECT_FLOAT_EQ(velocity->value.max.z, 7.0f);
}

// Adds three programmes worth 10, 20 and 30, numbered from 1 in row order, so research on id 2
// means the one worth 20.
class EducationKinds : public ItemKinds {
 protected:
  void SetUp() override {
    ItemKinds::SetUp();
    TableImage table(
        "TYPE:C:8,CODE:C:8,NAME:C:40,DESC:C:160,DURATION:N:4,VALUE:N:4,RSPEED:N:11.2,RMIN:N:11.2,RMAX:N:11."
        "2\n"
        "TALK,HABITAT,Habitats,,30,10,1,10,20\nSHOW,FEEDING,Feeding,,45,20,1,10,20\nSHOW,BIRDS,Birds,,45,30,"
        "1,10,20\n");
    education_res.load(table.table);
    ASSERT_EQ(education_res.count(), 3);
    // The score is the average value of the researched programmes times this weight, plus their
    // number times the other. With programme 2 alone that is 20 * 2 + 50 = 90; with 2 and 3 it is
    // 25 * 2 + 2 * 50 = 150.
    item_settings.education_average_weight = 2.0f;
    item_settings.education_number_weight = 50.0f;
  }
};

TEST_F(EducationKinds, ScoreAndTopicComeFromTheResearchedProgrammes) {
  auto* centre = make<ItemEducationCenter>(T_CENTRE);
  ASSERT_NE(centre, nullptr);
  // With no research done there is nothing to average: the score is 0 rather than a division by
  // zero, and topic 0 stands for none.
  EXPECT_EQ(centre->education_score(), 0.0f);
  EXPECT_EQ(centre->choose_topic(nullptr), 0);
  hooks.researched(RESEARCH_EDUCATION, 2);
  EXPECT_FLOAT_EQ(centre->education_score(), 20.0f * 2.0f + 50.0f);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(centre->choose_topic(nullptr), 2);
  hooks.researched(RESEARCH_EDUCATION, 3);
  EXPECT_FLOAT_EQ(centre->education_score(), 25.0f * 2.0f + 2 * 50.0f);
  std::set<int> chosen;
  // The choice is random, so the test draws often enough for both to turn up: even at odds of 20
  // in 50, the chance of not seeing programme 2 in 200 draws is 0.6 to the power 200.
  for (int i = 0; i < 200; ++i) chosen.insert(centre->choose_topic(nullptr));
  EXPECT_EQ(chosen, (std::set<int>{2, 3}));
}

TEST_F(EducationKinds, ResearchedProgrammesAllWorthNothingGiveNoTopic) {
  TableImage table(
      "TYPE:C:8,CODE:C:8,NAME:C:40,DESC:C:160,DURATION:N:4,VALUE:N:4,RSPEED:N:11.2,RMIN:N:11.2,RMAX:N:11.2\n"
      "TALK,HABITAT,Habitats,,30,0,1,10,20\nSHOW,FEEDING,Feeding,,45,0,1,10,20\n");
  // Loading again replaces the fixture's three rows, so ids 1 and 2 now mean the two programmes of
  // value 0.
  education_res.load(table.table);
  ASSERT_EQ(education_res.count(), 2);
  auto* centre = make<ItemEducationCenter>(T_CENTRE);
  ASSERT_NE(centre, nullptr);
  hooks.researched(RESEARCH_EDUCATION, 1);
  hooks.researched(RESEARCH_EDUCATION, 2);
  // Nothing to draw by: no programme, rather than a draw of 1 to 0.
  for (int i = 0; i < 50; ++i) EXPECT_EQ(centre->choose_topic(nullptr), 0);
}

TEST_F(EducationKinds, CountersAreBoundedByTheCountSavedWithThem) {
  TempRoot root;
  auto* centre = make<ItemEducationCenter>(T_CENTRE);
  ASSERT_EQ(centre->topic_count(), 3);
  *centre->topic_counter(3) = 7;
  // Counters are numbered from 1 to topic_count(); a number past the end gives null, not a
  // neighbour's memory.
  EXPECT_EQ(centre->topic_counter(4), nullptr);
  File out;
  ASSERT_TRUE(out.create("CENTRE.BIN", true, true));
  ASSERT_TRUE(centre->write_counters(out));
  out.close();
  // Each block is a 2-byte length followed by its bytes. The first holds a 4-byte image, the
  // second three 4-byte counters, so the file is 2 + 4 + 2 + 12 = 20 bytes.
  EXPECT_EQ(root.read("CENTRE.BIN").size(), 2u + 4 + 2 + 3 * 4) << "image(4), then block(4 x 3)";
  // The file was written before this reset, so the 7 found after loading can come from the file
  // alone.
  centre->reset_period_stats();
  EXPECT_EQ(*centre->topic_counter(3), 0);

  // The table grew since: the loaded centre has a counter for each of its
  // programmes, the new one at 0.
  TableImage grown(
      "TYPE:C:8,CODE:C:8,NAME:C:40,DESC:C:160,DURATION:N:4,VALUE:N:4,RSPEED:N:11.2,RMIN:N:11.2,RMAX:N:11.2\n"
      "TALK,A,A,,1,1,0,0,0\nTALK,B,B,,1,1,0,0,0\nTALK,C,C,,1,1,0,0,0\nTALK,D,D,,1,1,0,0,0\n");
  education_res.load(grown.table);
  ItemEducationCenter loaded;
  File in;
  ASSERT_TRUE(in.open_read("CENTRE.BIN", true, true));
  ASSERT_TRUE(loaded.read_counters(in));
  EXPECT_EQ(loaded.topic_count(), 4);
  EXPECT_EQ(*loaded.topic_counter(3), 7);
  EXPECT_EQ(*loaded.topic_counter(4), 0);
  EXPECT_EQ(loaded.topic_counter(5), nullptr);
  // Cut short: refused, with no counters left.
  const std::string bytes = root.read("CENTRE.BIN");
  // One byte short, so the last counter is incomplete.
  root.write("CUT.BIN", bytes.substr(0, bytes.size() - 1));
  File cut;
  ASSERT_TRUE(cut.open_read("CUT.BIN", false, true));
  // The centre held four counters from the earlier read. A failed read drops those too, so a
  // caller that sees false is not left with a mix of old and new numbers.
  EXPECT_FALSE(loaded.read_counters(cut));
  EXPECT_EQ(loaded.topic_count(), 0);
}

// A ramp rising from height 0 to 64 over 64 units along the model's x axis,
// 64 units wide, both triangles facing up.
TEST_F(ItemKinds, AStructureAnswersHeightsOnItsSurfaceOnly) {
  Plane ramp;
  ramp.create(4, 2, 1, 1);
  const Vector corners[4] = {{0, -32, 0}, {64, -32, 64}, {0, 32, 0}, {64, 32, 64}};
  std::uint32_t stride = 0;
  // Vertices are stride bytes apart and begin with the position, of which 12 bytes are three
  // floats. get_vertices fills in stride; for i = 0 the product is 0 whatever stride holds, and
  // from i = 1 on it is set.
  for (int i = 0; i < 4; ++i) std::memcpy(ramp.get_vertices(&stride) + std::size_t(i) * stride, &corners[i], 12);
  // The two triangles share the edge from vertex 1 to vertex 2 and together cover the whole
  // rectangle. Both run the same way round; swapping two indices would turn one of them face down.
  ramp.set_triangle(0, 0, 0, 1, 2);
  ramp.set_triangle(1, 0, 1, 3, 2);
  struct Case {
    int direction;
    float x, y;
    bool hit;
    float z;
  };
  // Placed at cells (2, 3) .. (3, 4): the model's origin lies at (96, 128).
  const Case cases[] = {{0, 128, 128, true, 32}, {0, 112, 100, true, 16}, {0, 170, 128, false, -1},
                        {0, 128, 170, false, -1}, {4, 64, 128, true, 32}, {4, 128, 128, false, -1}};
  // Take the origin from the point to get the model position. (112, 100) is (16, -28), on the ramp
  // at height 16. (170, 128) lies 74 along, past the end at 64, and (128, 170) lies 42 to the
  // side, past 32. Direction 4 turns the ramp to run the other way, so (64, 128) is 32 along it
  // and (128, 128) is behind its start. A miss leaves z at -1.
  for (const Case& c : cases) {
    auto* structure = make<ItemStructure>(T_RAMP, 2, 3, c.direction);
    ASSERT_NE(structure, nullptr);
    float z = -1.0f;
    EXPECT_FALSE(structure->height_at(c.x, c.y, z));  // no walkable model yet
    structure->build_walkable_plane(ramp);
    EXPECT_EQ(structure->height_at(c.x, c.y, z), c.hit) << c.direction << " " << c.x << " " << c.y;
    EXPECT_NEAR(z, c.z, 1e-3f) << c.direction << " " << c.x << " " << c.y;
    item_array.remove(structure->item_id);
  }
}

TEST_F(ItemKinds, TheLampsGlowSitsAtItsTurnedLightPosition) {
  struct Case {
    int direction;
    Vector light;
  };
  // A 1 x 2 lamp at cell (4, 5) with the light 10 right, 20 ahead and 30 up.
  const Case cases[] = {{0, {154, 212, 30}}, {2, {140, 186, 30}}, {4, {134, 172, 30}}, {6, {180, 166, 30}}};
  // Cells are 32 units wide, so at direction 0 the lamp covers 128 to 160 by 160 to 224, with its
  // centre at (144, 192) and the light at (154, 212). A quarter turn makes the footprint 2 x 1 and
  // moves the centre to (160, 176): direction 2 gives (160 - 20, 176 + 10) and direction 6 gives
  // (160 + 20, 176 - 10). Direction 4 keeps the first centre and takes 10 and 20 away.
  for (const Case& c : cases) {
    auto* lamp = make<ItemStreetLamp>(T_LAMP, 4, 5, c.direction);
    ASSERT_NE(lamp, nullptr);
    ASSERT_NE(lamp->light_anchor, nullptr);
    Vector p;
    lamp->light_position(p);
    EXPECT_FLOAT_EQ(p.x, c.light.x) << c.direction;
    EXPECT_FLOAT_EQ(p.y, c.light.y) << c.direction;
    EXPECT_FLOAT_EQ(p.z, c.light.z) << c.direction;
    Model* glow = lamp->glow_model();
    ASSERT_NE(glow, nullptr);
    // Asking again returns the same model, so callers may call it repeatedly without building a
    // second glow.
    EXPECT_EQ(lamp->glow_model(), glow);
    EXPECT_EQ(lamp->glow_quad->plane, nullptr);  // the model holds the plane
    EXPECT_FLOAT_EQ(lamp->glow_quad->position.x, c.light.x);
    // The glow already exists here, so a change of height has to move it along: its z goes from 30
    // to 35.
    lamp->set_height_offset(5.0f);
    EXPECT_FLOAT_EQ(lamp->glow_quad->position.z, c.light.z + 5.0f);
    // Leaving the scene drops the glow but keeps the anchor that was there from creation.
    lamp->remove_from_scene(false);
    EXPECT_EQ(lamp->glow, nullptr);
    EXPECT_NE(lamp->light_anchor, nullptr);
    item_array.remove(lamp->item_id);
  }
  // Directions 0, 2, 4 and 6 are the quarter turns. For an odd one light_position writes nothing,
  // so the caller's vector keeps its value.
  auto* odd = make<ItemStreetLamp>(T_LAMP, 4, 5, 1);
  Vector untouched{-1, -1, -1};
  odd->light_position(untouched);
  EXPECT_EQ(untouched.x, -1.0f);
}

TEST_F(ItemKinds, FencesDropTheFencePlaneOnlyWhenTheirHeightChanges) {
  // A plane in the fence-plane sector stands for a built one; dropping it
  // leaves the sector empty for the next build.
  Sector& sector = *zoo->fence_plane_sector;
  // Puts a plane back after each drop, as otherwise the next check could not tell a fresh drop
  // from the last one.
  const auto rebuilt = [&] { sector.set_plane(new Plane); };
  for (const std::int16_t t : {T_FENCE, T_POST, T_DOOR}) {
    Item* piece = make(t, 20, 20);
    rebuilt();
    piece->x1 = piece->x2 = 24;  // sideways over level ground
    piece->update_footprint();
    EXPECT_NE(sector.plane, nullptr) << t;
    piece->set_height_offset(12.0f);
    EXPECT_EQ(sector.plane, nullptr) << t;
    rebuilt();
    // Going back to 0 is a change as well: the comparison is with the height just before, not with
    // level ground.
    piece->set_height_offset(0.0f);
    EXPECT_EQ(sector.plane, nullptr) << t;
  }
  // A kind-42 piece is drawn in the fence plane: leaving the scene drops it.
  rebuilt();
  // The post goes first because its removal must leave the plane standing; the fence piece then
  // drops it. In the other order the plane would be gone before the post was tested.
  make(T_POST, 30, 30)->remove_from_scene(true);
  EXPECT_NE(sector.plane, nullptr);
  make(T_FENCE, 31, 30)->remove_from_scene(true);
  EXPECT_EQ(sector.plane, nullptr);
}

TEST_F(ItemKinds, DoorsLeadUnitsThroughToTheOtherSide) {
  // Each cage is a single cell, lying exactly on one of the door's points: (10 + 1, 10 + 1) and
  // (10 + 1, 10 - 1). They come before the doors, which look up side_areas when they are made.
  const Cage* outside = cage_over(11, 11, 11, 11);
  const Cage* inside = cage_over(11, 9, 11, 9);
  for (const std::int16_t t : {T_DOOR, T_DOOR_ONE_GROUP}) {
    auto* door = make<ItemFenceDoor>(t, 10, 10);
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->side_areas[0], outside->area_id);
    EXPECT_EQ(door->side_areas[1], inside->area_id);
    std::int16_t x = -1, y = -1;
    std::uint8_t facing = 9;
    // Area 99 is on neither side of the door, so the answer is 0 and the outputs keep the values
    // set above.
    EXPECT_EQ(door->passage_point(x, y, facing, 99, true), 0);
    EXPECT_EQ(x, -1);
    EXPECT_EQ(y, -1);
    EXPECT_EQ(facing, 9);
    // With false the caller gets the point on the far side of the door from its area, here (11,
    // 9). With true, below, it gets the point on its own side, (11, 11). The result is the number
    // of the group or part used, counted from 1.
    EXPECT_EQ(door->passage_point(x, y, facing, outside->area_id, false), 2) << t;  // group 2 or part 2
    EXPECT_EQ(x, 11);
    EXPECT_EQ(y, 9);
    EXPECT_EQ(facing, 0);
    EXPECT_EQ(door->passage_point(x, y, facing, outside->area_id, true), 1) << t;
    EXPECT_EQ(y, 11);
    EXPECT_EQ(facing, 4);
  }
}

// Whole records one after another, as a saved game holds them.
TEST_F(ItemKinds, KindsSaveTheirBlocksAfterTheItems) {
  TempRoot root;
  const Cage* area = cage_over(11, 11, 11, 11);
  auto* door = make<ItemFenceDoor>(T_DOOR, 10, 10);
  auto* dispenser = make<ItemAnimalFood>(T_DISPENSER, 30, 30);
  dispenser->set_food(3, T_HAY);
  File out;
  ASSERT_TRUE(out.create("ITEMS.BIN", true, true));
  ASSERT_TRUE(door->write(out));
  // The two records follow each other with nothing between them, so a door that read too few or
  // too many bytes would spoil the dispenser's read as well.
  ASSERT_TRUE(dispenser->write(out));
  out.close();

  File in;
  ASSERT_TRUE(in.open_read("ITEMS.BIN", true, true));
  // create_item makes an item of the type's class without placing it in item_array, so the test
  // owns both.
  std::unique_ptr<Item> door_read(create_item(T_DOOR)), dispenser_read(create_item(T_DISPENSER));
  ASSERT_TRUE(door_read->read(in));
  ASSERT_TRUE(dispenser_read->read(in));
  EXPECT_EQ(door_read->as_fence_door()->side_areas[0], area->area_id);
  // No cage lies on the inner point (11, 9), and a side without an area is saved as 0.
  EXPECT_EQ(door_read->as_fence_door()->side_areas[1], 0);
  EXPECT_EQ(dispenser_read->as_animal_food()->slots[3], dispenser->slots[3]);
  dispenser_read->as_animal_food()->slots[3] = 0;  // the food belongs to the placed dispenser
}

// The items section: one item of every kind of the table, written, read
// back through the factory and written again.
class ItemsSection : public ItemKinds {
 protected:
  // The helper returns a value, so it has to use EXPECT: gtest's ASSERT macros can return from
  // void functions alone.
  std::string save() {
    File f;
    EXPECT_TRUE(f.create("ITEMS.SAV", true, true));
    EXPECT_TRUE(write_items_section(f));
    f.close();
    return root.read("ITEMS.SAV");
  }
  // Clears the array first, so whatever a test finds afterwards was built from the bytes. The zoo
  // and the tables stay, since the items refer to them. A false result covers both a file that
  // will not open and a section that is refused.
  bool load(const std::string& bytes) {
    item_array.clear();
    root.write("ITEMS.SAV", bytes);
    File f;
    return f.open_read("ITEMS.SAV", false, true) && read_items_section(f);
  }
  TempRoot root;
};

TEST_F(ItemsSection, EveryKindRoundTripsWithItsIdsAndFreeSlots) {
  // Eight columns, four cells apart, leave room for the widest type, which is 3 cells: type 8
  // stands at (2, 6) and type 17 at (6, 10). The array is empty at this point, so item ids come
  // out equal to type numbers and T_ constants can be used as ids below.
  for (std::int16_t t = T_MARKER; t < T_TYPES; ++t) make(t, 2 + 4 * (t % 8), 2 + 4 * (t / 8));
  const std::int32_t gap = make(T_MARKER, 40, 40)->item_id;
  auto* last = make<ItemStreetLamp>(T_LAMP, 44, 40);
  const std::int32_t lamp = last->item_id;
  last->set_name("Night light");
  auto* paving = dynamic_cast<ItemKind167*>(item_array.get(T_PAVING));
  ASSERT_NE(paving, nullptr);
  Item* taken = make(T_MARKER, 50, 50);
  taken->set_name("Old sign");
  const std::int32_t taken_id = taken->item_id;
  paving->record_removed_item(*taken);
  paving->record_placed_item(*taken);
  item_array.get(T_DISPENSER)->as_animal_food()->set_food(2, T_HAY);
  item_array.get(T_FENCE)->damage = 30.0f;
  // Frees a slot in the middle, with the lamp after it. If the reader closed the gap, the lamp and
  // the food would come back under other ids, and the ids stored in slots and records would point
  // at the wrong items.
  item_array.remove(gap);

  const std::string first = save();
  ASSERT_TRUE(load(first));
  ASSERT_TRUE(item_array.is_free(gap));
  EXPECT_EQ(item_array.create(zoo->id, T_MARKER, 0, 60, 60), gap) << "the free slot is reused first";
  // The probe item goes again, so that the second save has the same free slot as the first.
  item_array.remove(gap);
  for (std::int16_t t = T_MARKER; t < T_TYPES; ++t) {
    Item* item = item_array.get(t);
    ASSERT_NE(item, nullptr) << t;
    EXPECT_EQ(item->type, t);
    EXPECT_EQ(item->item_id, t);
    EXPECT_TRUE(item->flags & ITEM_NOT_PLACED_BY_PLAYER);
  }
  EXPECT_STREQ(item_array.get(lamp)->display_name(), "Night light");
  // A pointer cannot come from the file, so the anchor has to be made again on loading.
  EXPECT_NE(dynamic_cast<ItemStreetLamp*>(item_array.get(lamp))->light_anchor, nullptr);
  EXPECT_FLOAT_EQ(item_array.get(T_FENCE)->damage, 30.0f);
  const ItemEditCommand* record = dynamic_cast<ItemKind167*>(item_array.get(T_PAVING))->change_record();
  ASSERT_NE(record, nullptr);
  ASSERT_EQ(record->removed_count(), 1);
  EXPECT_EQ(record->removed[0].name, "Old sign");
  EXPECT_EQ(record->placed[0].id, taken_id);
  EXPECT_NE(item_array.get(T_DISPENSER)->as_animal_food()->food(2), nullptr);
  EXPECT_NE(item_array.get(T_RAMP)->as_structure(), nullptr);

  // Loading sets flags such as ITEM_NOT_PLACED_BY_PLAYER, so the second save may differ from the
  // first in content and just the sizes are compared. From then on nothing is left to change, and
  // the third save must equal the second byte for byte.
  const std::string second = save();
  EXPECT_EQ(second.size(), first.size()) << "the reader changes bytes, never the layout";
  ASSERT_TRUE(load(second));
  EXPECT_EQ(save(), second);
}

TEST_F(ItemsSection, APavingsRecordEndsWithTheRemovedItemsNamesAndRefusesBadOnes) {
  auto* paving = make<ItemKind167>(T_PAVING, 5, 5);
  const std::int32_t paving_id = paving->item_id;
  Item* taken = make(T_MARKER, 6, 6);
  taken->set_name("Old sign");
  paving->record_removed_item(*taken);
  // Leaves slot 2 empty, so the paving's record is the last full one in the section and its end
  // can be found by counting back.
  item_array.remove(taken->item_id);
  const std::string good = save();
  // A 4-byte block with the length 9, then a 9-byte block with the text. The length counts the
  // terminating zero, which is why the string is built with an explicit 9 for its 8 letters.
  const std::string name = le16(4) + le32(9) + le16(9) + std::string("Old sign", 9);
  // The paving's record ends with the name; the taken item's empty slot and the free list follow.
  const std::size_t at = good.size() - name.size() - 3 - 4 - 10;
  ASSERT_EQ(good.substr(at, name.size()), name);
  struct Case {
    const char* what;
    std::uint32_t length;
  } cases[] = {{"no terminator's room", 0}, {"longer than a name can be", 100000}};
  for (const Case& c : cases) {
    std::string bad = good;
    // Skips the 2-byte size of the first block, so just the stored name length changes and the
    // rest of the section stays well formed.
    bad.replace(at + 2, 4, le32(c.length));
    EXPECT_FALSE(load(bad)) << c.what;
  }
  // The unchanged bytes still load after two refusals, so a refused section leaves nothing behind
  // that stops the next one.
  ASSERT_TRUE(load(good));
  EXPECT_EQ(dynamic_cast<ItemKind167*>(item_array.get(paving_id))->change_record()->removed[0].name, "Old sign");
}

// A boat ride the paving took over leaves its track's snapshot in the
// record: the record's image says it follows the names, and it comes back
// with its pieces and removed bridges.
TEST_F(ItemsSection, APavingsRecordKeepsTheSnapshotOfABoatRidesTrack) {
  auto* paving = make<ItemKind167>(T_PAVING, 5, 5);
  const std::int32_t paving_id = paving->item_id;
  Item* taken = make(T_MARKER, 6, 6);
  paving->record_removed_item(*taken);
  item_array.remove(taken->item_id);
  // Saved before the snapshot is added; the difference in length between the two saves is then the
  // size of the snapshot.
  const std::string without = save();
  // change_record() gives a read-only view. The cast lets the test fill in the snapshot directly,
  // without placing a ride first.
  auto* record = const_cast<ItemEditCommand*>(paving->change_record());
  record->nested = std::make_unique<ShapedItemCommand>(zoo->id, 7);
  ShapedItemCommand& track = *record->nested;
  track.write_off.amount = 125.0f;
  track.pieces.add_piece(7, 8, 16);
  // add_piece returns the new piece's number, counted from 1, which piece() takes. This one is
  // piece 2.
  track.pieces.piece(track.pieces.add_piece(7, 16, 16))->shape = TRACK_SHAPE_STRAIGHT;
  Item* bridge = make(T_MARKER, 9, 9);
  bridge->set_name("Old bridge");
  // The snapshot copies the bridge, name included, so the item can be removed right after. It was
  // created in the slot the taken item left free, so the array ends as it was when the other save
  // was made.
  track.add_item_snapshot(*bridge);
  item_array.remove(bridge->item_id);
  const std::string with = save();
  ASSERT_TRUE(load(with));
  const ItemEditCommand* back = dynamic_cast<ItemKind167*>(item_array.get(paving_id))->change_record();
  ASSERT_NE(back, nullptr);
  ASSERT_NE(back->nested, nullptr);
  EXPECT_EQ(back->nested->ride_id, 7);
  EXPECT_FLOAT_EQ(back->nested->write_off.amount, 125.0f);
  ASSERT_EQ(back->nested->pieces.count(), 2);
  EXPECT_EQ(back->nested->pieces.piece(2)->x, 16);
  EXPECT_EQ(back->nested->pieces.piece(2)->shape, TRACK_SHAPE_STRAIGHT);
  ASSERT_EQ(back->nested->bridges.size(), 1u);
  EXPECT_EQ(back->nested->bridges[0].name, "Old bridge");
  const std::string again = save();
  EXPECT_EQ(again.size(), with.size()) << "the reader changes bytes, never the layout";
  ASSERT_TRUE(load(again));
  EXPECT_EQ(save(), again);
  // Cut inside the snapshot, the record is refused.
  const std::size_t extra = with.size() - without.size();
  // The cut below keeps 20 bytes more than the save without a ride. The empty slot and the free
  // list that end that save take 3 + 14 = 17 bytes, so the cut falls 37 bytes into the snapshot,
  // and a snapshot over 47 bytes is sure to contain it.
  ASSERT_GT(extra, 47u);
  EXPECT_FALSE(load(with.substr(0, with.size() - extra + 20)));
  // Without a ride the record keeps its old length and reads without one.
  ASSERT_TRUE(load(without));
  EXPECT_EQ(dynamic_cast<ItemKind167*>(item_array.get(paving_id))->change_record()->nested, nullptr);
}

TEST_F(ItemsSection, UnknownTypesAndWrongIdsAreRefused) {
  make(T_MARKER, 5, 5);
  const std::string good = save();
  // block(2) 1 slot, block(1) used, block(2) the type, then the record.
  ASSERT_EQ(good.substr(0, 9), le16(2) + le16(1) + le16(1) + char(0) + le16(2));
  std::string unknown = good;
  // Bytes 9 and 10 hold the type that the reader creates the item from. T_TYPES is one past the
  // table, so there is no row for it.
  unknown.replace(9, 2, le16(T_TYPES));
  EXPECT_FALSE(load(unknown));
  std::string other_type = good;
  // A type that exists but differs from the one stored in the record itself. The bytes after it
  // were written by a marker, so reading them as a sprinkler has to be refused.
  other_type.replace(9, 2, le16(T_SPRINKLER));
  EXPECT_FALSE(load(other_type)) << "the record names another type";
  std::string other_id = good;
  // The record starts at byte 11, after the type; 92 bytes of game object and a 2-byte block size
  // come before the id. The item sits in slot 1, so an id of 2 contradicts its place.
  other_id.replace(11 + 92 + 2, 4, le32(2));  // the item id, after the game object's block
  EXPECT_FALSE(load(other_id));
  EXPECT_TRUE(load(good));
  EXPECT_FALSE(load(good.substr(0, good.size() - 3)));
}

TEST_F(ItemKinds, TheTurnstileTurnsOnlyForAFreeVisitorWhollyInFront) {
  auto* turnstile = make<ItemEntranceMachine>(T_TURNSTILE, 10, 10);
  ASSERT_NE(turnstile, nullptr);
  // The animation is named by its code in the tables; 0 is what the machine shows while it stands
  // still.
  const std::int16_t turning = static_cast<std::int16_t>(action_code("ENTRANCE_MACHINE_TURN_L"));
  BareUnit visitor, holder;
  add_id(zoo->list(ZOO_LIST_VISITORS), unit_array.add(&visitor));
  struct Case {
    float x, z;
    std::int16_t size;
    std::int32_t inside;
    GameObject* owner;
    bool turns;
  };
  // The strip in front of a machine facing 0 is the cell (10, 11).
  const Case cases[] = {{336, 368, 1, 0, nullptr, true},    {336, 400, 1, 0, nullptr, false},
                        {352, 384, 2, 0, nullptr, false},   {336, 368, 1, 5, nullptr, false},
                        {336, 368, 1, 0, &holder, false},   {336, 368, 1, 0, nullptr, true}};
  // The strip covers x 320 to 352 and z 352 to 384. A visitor of size 1 centred at (336, 368)
  // fills it exactly; at z 400 it stands one cell too far. A visitor of size 2 at (352, 384)
  // touches the strip but reaches into cells outside it. The next two are in the right place but
  // inside an item or held by an owner. The last case repeats the first, to show that the refusals
  // did not leave the machine stuck.
  for (const Case& c : cases) {
    visitor.x = c.x;
    visitor.z = c.z;
    visitor.size = c.size;
    visitor.inside_item = c.inside;
    visitor.owner = c.owner;
    turnstile->process();
    EXPECT_EQ(turnstile->animation, c.turns ? turning : 0) << c.x << " " << c.z << " " << c.size;
  }
  visitor.owner = nullptr;
  // The visitor lives on the stack, so it must leave unit_array before the test returns.
  unit_array.remove(visitor.id);
}

TEST(UnitFootprint, CellsOfAUnitFromItsCentre) {
  struct Case {
    float x, z;
    std::int16_t size;
    int first_x, first_z, last_x, last_z;
  };
  // A unit covers size * 32 units around its centre. Size 2 at 64 spans 32 to 96, cells 1 and 2;
  // size 3 at 80 spans 32 to 128, cells 1 to 3. Size 1 at 8 starts at -8, over the map's edge, and
  // still answers cell 0.
  const Case cases[] = {{48, 80, 1, 1, 2, 1, 2}, {64, 64, 2, 1, 1, 2, 2}, {80, 80, 3, 1, 1, 3, 3}, {8, 8, 1, 0, 0, 0, 0}};
  for (const Case& c : cases) {
    BareUnit u;
    u.x = c.x;
    u.z = c.z;
    u.size = c.size;
    EXPECT_EQ(u.tile_x_from_position(), c.first_x) << c.x;
    EXPECT_EQ(u.tile_z_from_position(), c.first_z) << c.z;
    EXPECT_EQ(u.last_tile_x_from_position(), c.last_x) << c.x;
    EXPECT_EQ(u.last_tile_z_from_position(), c.last_z) << c.z;
  }
}

// Adds four goods, numbered by row: 1 and 3 for the food stall's kind, 2 and 4 for the gift
// shop's. A sale entry refers to goods by that number, with 0 for an entry that sells an animal's
// toy.
class ShopKinds : public ItemKinds {
 protected:
  void SetUp() override {
    ItemKinds::SetUp();
    // Selling kinds are named by the codes "K93" and "K64".
    std::strcpy(item_res.kinds[93].code, "K93");
    // The goods table names its shop kind by code, so a kind without one, such as the drink
    // stall's 95, gets no goods.
    std::strcpy(item_res.kinds[64].code, "K64");
    TableImage table(
        "ITEM:C:8,KIND:C:5,CODE:C:8,NAME:C:48,DESC:C:160,LEVEL:N:2,RATING:N:3,PRICE:N:10.2,VAL:N:3,RS:N:10.2,"
        "RMIN:N:10.2,RMAX:N:10.2\n"
        "K93,FOOD,HOTDOG,Hot Dog,,1,60,3,10,0,0,0\nK64,GIFT,STUFATOY,Toy,,1,80,12,10,0,0,0\n"
        "K93,FOOD,FRIES,Fries,,3,50,2,10,1,10,20\nK64,GIFT,TSHIRT,Shirt,,1,60,15,10,0,0,0\n");
    goods_res.load(table.table);
    ASSERT_EQ(goods_res.count(), 4);
    // Just the hot dog counts as researched, which is what separates offered entries from merely
    // listed ones.
    hooks.researched(RESEARCH_GOODS, 1);
  }
  std::vector<std::int16_t> goods_of(const ItemShop& shop) {
    std::vector<std::int16_t> goods;
    for (std::int32_t n = 1; n <= shop.sale_count(); ++n) goods.push_back(shop.sale(n)->goods);
    return goods;
  }
  // unit_array.add gives the unit its id, so the toy flag can be set only after it. The units
  // belong to the calling test, which has to take them out again.
  void add_animal(Unit& u, bool toy) {
    add_id(zoo->list(ZOO_LIST_ANIMALS), unit_array.add(&u));
    if (toy) hooks.toys.insert(u.id);
  }
};

TEST_F(ShopKinds, ShopsListTheGoodsOfTheirKindForTheGame) {
  auto* stall = make<ItemShop>(T_FOOD_STALL);
  ASSERT_NE(stall, nullptr);
  EXPECT_EQ(goods_of(*stall), (std::vector<std::int16_t>{1, 3}));
  EXPECT_EQ(stall->sale(1)->offered, 1);  // researched
  // The fries are listed although their research is not done; offered is what keeps them from
  // being sold.
  EXPECT_EQ(stall->sale(2)->offered, 0);
  EXPECT_EQ(stall->sale(1)->item, stall->item_id);
  auto* drinks = make<ItemShop>(T_DRINK_STALL);
  EXPECT_EQ(drinks->sale_count(), 0);
  // find_sale takes an animal and a goods number and answers a position counted from 1, so 0 means
  // there is no such entry.
  EXPECT_EQ(drinks->find_sale(0, 1), 0);
  // In a scenario of level 2 the level-3 fries are not offered.
  std::string error;
  ASSERT_TRUE(scenario_res.add_script("SCENARIO4", "SCENARIO_LEVEL 2\n", error)) << error;
  scenario_res.finish_scripts();
  // Selects the script named SCENARIO4. Goods of a level above the scenario's 2 are left out of
  // the list altogether, unlike goods that are just not researched. The list is built when the
  // shop is made, so a new stall is needed, and the first one keeps its two entries for the checks
  // below.
  game.scenario_number = 4;
  EXPECT_EQ(goods_of(*make<ItemShop>(T_FOOD_STALL)), (std::vector<std::int16_t>{1}));

  stall->sale(1)->sales = 5;
  stall->sale(1)->revenue = 15.0f;
  stall->reset_period_stats();
  EXPECT_EQ(stall->sale(1)->sales, 0);
  EXPECT_EQ(stall->sale(1)->revenue, 0.0f);
}

TEST_F(ShopKinds, GiftShopsSellEachFlaggedAnimalsToyOnce) {
  BareUnit lion, zebra, bear;
  add_animal(lion, true);
  add_animal(zebra, false);
  auto* shop = make<ItemShop>(T_GIFT_SHOP);
  // Goods 2, the toy row, belongs to this kind but is skipped: the shop has one entry per flagged
  // animal in its place. The zebra has no flag and so no entry.
  ASSERT_EQ(goods_of(*shop), (std::vector<std::int16_t>{4, 0}));  // the toy itself is not listed as goods
  EXPECT_EQ(shop->find_sale(lion.id, 0), 2);
  EXPECT_EQ(shop->find_sale(zebra.id, 0), 0);
  auto* second = make<ItemShop>(T_GIFT_SHOP);
  auto* stall = make<ItemShop>(T_FOOD_STALL);
  add_animal(bear, false);
  // The second call must find the entry that the first one made. Otherwise each shop would list
  // the bear twice and the count would be 4, not the 3 of shirt, lion and bear.
  for (int twice = 0; twice < 2; ++twice) ItemShop::switch_stuffed_toy(*zoo, bear.id, true);
  for (ItemShop* s : {shop, second}) {
    ASSERT_NE(s->find_sale(bear.id, 0), 0);
    EXPECT_EQ(s->sale(s->find_sale(bear.id, 0))->offered, 1);
    EXPECT_EQ(s->sale_count(), 3);
  }
  // The switch goes through the zoo's shops but leaves those of other kinds alone.
  EXPECT_EQ(stall->find_sale(bear.id, 0), 0);
  // The switch also stores the flag through the hooks, so a gift shop built later lists the bear
  // too.
  EXPECT_TRUE(hooks.sells_stuffed_toy(bear.id));
  ItemShop::switch_stuffed_toy(*zoo, lion.id, false);
  EXPECT_EQ(shop->find_sale(lion.id, 0), 0);
  EXPECT_EQ(shop->sale_count(), 2);
  // These are local variables, and the array must not keep pointers to them after the test.
  for (Unit* u : {&lion, &zebra, &bear}) unit_array.remove(u->id);
}

TEST_F(ShopKinds, RemovingAnEntryListedTwiceTakesTheLaterAndTheListIsSaved) {
  auto* shop = make<ItemShop>(T_DRINK_STALL);
  GoodsSale* a = sale_array.add(shop->item_id, 1, 0);
  GoodsSale* b = sale_array.add(shop->item_id, 3, 0);
  for (GoodsSale* e : {a, b, a, b}) shop->add_sale(*e);
  // The list a, b, a, b loses its third entry and becomes a, b, b. Taking the first a instead
  // would leave b, a, b.
  shop->remove_sale(*a);
  ASSERT_EQ(shop->sale_count(), 3);
  EXPECT_EQ(shop->sale(1), a);
  EXPECT_EQ(shop->sale(3), b);
  EXPECT_EQ(shop->find_sale(0, 3), 3);  // the last listing first

  TempRoot root;
  File out;
  ASSERT_TRUE(out.create("SHOP.BIN"));
  ASSERT_TRUE(shop->write_sales(out));
  out.close();
  ItemShop loaded;
  ReadStream in;
  ASSERT_TRUE(in.open_file("SHOP.BIN"));
  ASSERT_TRUE(loaded.read_sales(in));
  ASSERT_EQ(loaded.sale_count(), 3);
  // The same pointer comes back, so the file refers to entries by their place in sale_array and
  // does not carry the entries themselves. They have to be in the array before a shop's list is
  // read.
  EXPECT_EQ(loaded.sale(2), b);
  shop->release();
  EXPECT_EQ(shop->sale_count(), 0);
  EXPECT_EQ(sale_array.get(a->slot), a);  // the entries stay in sale_array
}

}  // namespace
