// What follows a change of heights: marked items go where they may, the
// cells' passability follows the corners, roads that may not stand are lifted.
#include "game/objects/item_hooks.h"
#include "game/screens/control/mini_map.h"
#include "tests/support/road_blocks.h"
#include "tests/support/zoo_edit_fixture.h"

namespace {

enum : std::int16_t { ROCK = 1, SHORE };

const std::vector<ItemRow> ROWS = {
    {"ROCK", 12, 40, 1, 0, 1, 1, 0.0f, {}, 1},
    {"SHORE", 12, 53, 0, 0, 1, 1, 0.0f},  // water-edge dressing
};

class ZooRecal : public ZooEditFixture {
 public:
  void SetUp() override { make_zoo(32, ROWS); }
};

TEST_F(ZooRecal, MarkedItemsGoUnlessSomeoneIsInside) {
  add(SHORE, 10, 10);
  Item* busy = add(ROCK, 20, 20);
  Item* idle = add(ROCK, 22, 20);
  busy->add_unit(3);
  busy->flags |= ITEM_MARKED_FOR_REMOVAL;
  idle->flags |= ITEM_MARKED_FOR_REMOVAL;
  zoo->corner(11, 11)->z = 40.0f;
  zoo->recal_everything_after_adjust_z(8, 8, 12, 12, false);
  EXPECT_EQ(zoo->item_count(false), 0);  // the dressing in the changed area
  ASSERT_EQ(zoo->item_count(true), 1);
  EXPECT_EQ(zoo->item(1, true), busy);
  EXPECT_EQ(zoo->cell(21, 20)->occupancy_value(), OCCUPANCY_FREE);
  EXPECT_FALSE(zoo->cell(10, 10)->human_passable());
  EXPECT_TRUE(zoo->cell(12, 12)->human_passable());
}

TEST_F(ZooRecal, RoadsThatMayNotStandAreLifted) {
  lay_block(*zoo, 2, 2);  // cells 8 .. 11, made too steep to walk below
  lay_block(*zoo, 3, 2);  // cells 12 .. 15
  zoo->corner(10, 10)->z = 40.0f;
  zoo->recal_is_unit_passable(8, 8, 11, 11);
  EXPECT_FALSE(zoo->remove_invalid_roads(33, 0, 40, 10));  // starts past the map
  EXPECT_FALSE(zoo->remove_invalid_roads(12, 8, 15, 11));
  EXPECT_TRUE(has_block(*zoo, 2, 2));
  EXPECT_TRUE(zoo->remove_invalid_roads(9, 9, 13, 10));  // rounded down to blocks 8 and 12
  EXPECT_FALSE(has_block(*zoo, 2, 2));
  for (int y = 8; y <= 11; ++y)
    for (int x = 8; x <= 11; ++x) EXPECT_EQ(zoo->cell(x, y)->road_piece_id(), 0) << x << "," << y;
  EXPECT_TRUE(has_block(*zoo, 3, 2));
}

TEST_F(ZooRecal, TheZooJudgesItsRoads) {
  lay_block(*zoo, 2, 2);  // cells 8 .. 11, made too steep to walk below
  lay_block(*zoo, 5, 5);
  zoo->corner(10, 10)->z = 40.0f;
  zoo->recal_is_unit_passable(8, 8, 11, 11);
  ASSERT_FALSE(zoo->cell(9, 9)->human_passable());
  EXPECT_TRUE(zoo->remove_invalid_roads(0, 0, 31, 31));
  EXPECT_FALSE(has_block(*zoo, 2, 2));
  EXPECT_TRUE(has_block(*zoo, 5, 5));
}

TEST_F(ZooRecal, ByDefaultRevalidationReachesTheZoo) {
  // After rain, through the environment's hook: this zoo's marked items go.
  mini_map.refresh_wanted = false;
  Item* rock = add(ROCK, 20, 20);
  EXPECT_TRUE(mini_map.refresh_wanted);  // the mini map hears of new items
  mini_map.refresh_wanted = false;
  rock->flags |= ITEM_MARKED_FOR_REMOVAL;
  zoo->revalidate_items();
  EXPECT_EQ(zoo->item_count(true), 0);
  EXPECT_TRUE(mini_map.refresh_wanted);  // and of removed ones
  // After wear, through the items' hook: every zoo of the array is asked.
  Zoo* other = zoo_array.add_zoo(nullptr, group->id(), 16, 16, false);
  ASSERT_NE(other, nullptr);
  Item* kept = add(ROCK, 4, 4);
  Item* worn = other->add_item(ROCK, 0, 2, 2, false, false);
  ASSERT_NE(worn, nullptr);
  worn->flags |= ITEM_MARKED_FOR_REMOVAL;
  item_hooks().revalidate_all_zoos();
  EXPECT_EQ(other->item_count(true), 0);
  ASSERT_EQ(zoo->item_count(true), 1);
  EXPECT_EQ(zoo->item(1, true), kept);
}

}  // namespace
