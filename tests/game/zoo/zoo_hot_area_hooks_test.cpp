// The zoo's answers to the hot-area analyser: which items a visitor on a road
// block can use, how they score, and which animals the block looks at.
#include "game/zoo/zoo_hot_area_hooks.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "game/objects/item_animal_theater.h"
#include "tests/support/test_animal.h"
#include "tests/support/zoo_edit_fixture.h"

namespace {

class ZooHotAreaHooksTest : public ZooEditFixture {
 protected:
  void SetUp() override {
    // Each type is used from the cell at its corner.
    make_zoo(32, {{"PHONE", 9, 109, 1, 0, 1, 1, 50.0f, {{0, 0}}},
                  {"FEEDER", 9, ZooHotAreaHooks::KIND_ANIMAL_ONLY, 1, 0, 1, 1, 50.0f, {{0, 0}}},
                  {"THEATER", 7, ItemAnimalTheater::KIND, 1, 0, 2, 2, 900.0f, {{0, 0}}, 30},
                  {"BENCH", 9, 70, 1, 0, 1, 1, 50.0f, {{0, 0}}},
                  {"SIGN", 9, 123, 1, 0, 1, 1, 50.0f, {{0, 0}}}});
    item_res[1].exp = 3.0f;
    saved = unit_constants.visitor;
    unit_constants.visitor.hotbshli = 1.0f;
    unit_constants.visitor.hotbshla = 2.0f;
  }
  void TearDown() override {
    unit_constants.visitor = saved;
    ZooEditFixture::TearDown();
  }
  VisitorSettings saved;
};

TEST_F(ZooHotAreaHooksTest, ItemsUsedFromTheBlockScoreUnlessCagedOrBroken) {
  Item* inside = add(1, 7, 7);  // used from the block's last cell
  add(1, 8, 5);   // in the sectors searched, used from beside the block
  add(1, 3, 3);   // the grown block's corner
  add(1, 12, 5);  // farther
  std::vector<Item*> items;
  zoo_hot_area_hooks.items_at_block(*zoo, 4, 4, items);
  EXPECT_EQ(items, std::vector<Item*>{inside});

  HotAreaScore score;
  ASSERT_TRUE(zoo_hot_area_hooks.item_score(*zoo, *inside, score));
  EXPECT_EQ(score.key, 109);
  EXPECT_FLOAT_EQ(score.score, 1.0f + 3.0f);  // base + the type's EXP

  // An item standing in a cage, and a feeder while the zoo has no animals, are skipped.
  Cage* cage = zoo->cage_array.add_cage(zoo->id);
  zoo->cell(7, 7)->set_area_id(static_cast<std::uint16_t>(zoo->cage_array.size()));
  ASSERT_NE(cage, nullptr);
  EXPECT_FALSE(zoo_hot_area_hooks.item_score(*zoo, *inside, score));
  Item* feeder = add(2, 20, 20);
  EXPECT_FALSE(zoo_hot_area_hooks.item_score(*zoo, *feeder, score));
  add_unit(25, 25, ZOO_LIST_ANIMALS);
  EXPECT_TRUE(zoo_hot_area_hooks.item_score(*zoo, *feeder, score));

  // A theater adds its show's score.
  ItemAnimalTheater* theater = add(3, 20, 10)->as_animal_theater();
  ASSERT_NE(theater, nullptr);
  item_settings.theater_number_weight = 80.0f;
  TestAnimal* star = add_unit<TestAnimal>(25, 26, ZOO_LIST_ANIMALS);
  star->training_level = 100.0f, star->rating_value = 10.0f;
  theater->add_unit(star->id);
  ASSERT_TRUE(zoo_hot_area_hooks.item_score(*zoo, *theater, score));
  EXPECT_EQ(score.key, ItemAnimalTheater::KIND);
  EXPECT_FLOAT_EQ(score.score, 1.0f + theater->performance_value());
  EXPECT_GT(theater->performance_value(), 0.0f);
  item_settings = {};
}

TEST_F(ZooHotAreaHooksTest, AnItemServesWhenNotBrokenAndOfAKindVisitorsUse) {
  Item* phone = add(1, 2, 2);
  Item* feeder = add(2, 4, 2);
  Item* theater = add(3, 6, 2);
  Item* bench = add(4, 10, 2);
  Item* sign = add(5, 12, 2);
  EXPECT_TRUE(zoo_hot_area_hooks.task_for_item(*phone));
  EXPECT_TRUE(zoo_hot_area_hooks.task_for_item(*theater));
  EXPECT_FALSE(zoo_hot_area_hooks.task_for_item(*bench));  // nothing for a visitor to do there
  phone->damage = 100.0f;
  EXPECT_FALSE(zoo_hot_area_hooks.task_for_item(*phone));
  // The viewing stand needs animals; the sign an enclosure listing it.
  EXPECT_FALSE(zoo_hot_area_hooks.task_for_item(*feeder));
  add_unit(25, 25, ZOO_LIST_ANIMALS);
  EXPECT_TRUE(zoo_hot_area_hooks.task_for_item(*feeder));
  EXPECT_FALSE(zoo_hot_area_hooks.task_for_item(*sign));
  zoo->cage_array.add_cage(zoo->id)->add_item(sign->item_id);
  EXPECT_TRUE(zoo_hot_area_hooks.task_for_item(*sign));
}

TEST_F(ZooHotAreaHooksTest, CagesViewingTheBlockShowTheirAnimalsOutsideTheShows) {
  const std::int16_t road = zoo->road_piece_array.add_piece(zoo->id, 4, 4, 1);
  const std::int16_t other_road = zoo->road_piece_array.add_piece(zoo->id, 12, 4, 1);
  Cage* both[2] = {zoo->cage_array.add_cage(zoo->id), zoo->cage_array.add_cage(zoo->id)};
  Cage* elsewhere = zoo->cage_array.add_cage(zoo->id);
  for (Cage* c : both) c->add_view_road(road);
  elsewhere->add_view_road(other_road);
  const float ratings[] = {5.0f, 7.0f, 9.0f};
  Cage* homes[] = {both[0], both[1], elsewhere};
  for (int i = 0; i < 3; ++i) {
    TestAnimal* a = add_unit<TestAnimal>(20 + i, 20, ZOO_LIST_ANIMALS);
    a->rating_value = ratings[i];
    homes[i]->add_animal(a->id);
  }
  // An animal of a viewing cage performing in the theater is not seen.
  ItemAnimalTheater* theater = add(3, 20, 10)->as_animal_theater();
  UnitAnimal* performer = add_unit(24, 20, ZOO_LIST_ANIMALS);
  performer->inside_item = theater->item_id;
  both[0]->add_animal(performer->id);

  std::vector<HotAreaScore> animals;
  zoo_hot_area_hooks.animals_viewing(*zoo, 4, 4, animals);
  ASSERT_EQ(animals.size(), 2u);
  float sum = 0.0f;
  for (const HotAreaScore& a : animals) sum += a.score;
  EXPECT_FLOAT_EQ(sum, (5.0f * 4 + 2.0f) + (7.0f * 4 + 2.0f));
}

}  // namespace
