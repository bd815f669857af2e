// What follows a change of heights: marked items go where they may, the
// cells' passability follows the corners, roads that may not stand are lifted.
#include "game/zoo/zoo_edit_hooks.h"
#include "tests/support/road_blocks.h"
#include "tests/support/zoo_edit_fixture.h"

namespace {

enum : std::int16_t { ROCK = 1, SHORE };

const std::vector<ItemRow> ROWS = {
    {"ROCK", 12, 40, 1, 0, 1, 1, 0.0f, {}, 1},
    {"SHORE", 12, 53, 0, 0, 1, 1, 0.0f},  // water-edge dressing
};

// Roads may stand anywhere but on the block at (8, 8); lifted cells are counted.
struct RoadRules : ZooEditHooks {
  bool can_build_road(Zoo&, int x1, int y1, int, int, int, int) override { return !(x1 == 8 && y1 == 8); }
  void set_road(Zoo&, int, int, int road_type) override { lifted += road_type == 0; }
  int lifted = 0;
};

class ZooRecal : public ZooEditFixture {
 public:
  void SetUp() override {
    make_zoo(32, ROWS);
    set_zoo_edit_hooks(&roads);
  }
  void TearDown() override {
    set_zoo_edit_hooks(nullptr);
    ZooEditFixture::TearDown();
  }
  RoadRules roads;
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
  lay_block(*zoo, 2, 2);  // cells 8 .. 11
  lay_block(*zoo, 3, 2);
  EXPECT_FALSE(zoo->remove_invalid_roads(33, 0, 40, 10));  // starts past the map
  EXPECT_FALSE(zoo->remove_invalid_roads(12, 8, 15, 11));
  EXPECT_EQ(roads.lifted, 0);
  EXPECT_TRUE(zoo->remove_invalid_roads(9, 9, 13, 10));  // rounded down to blocks 8 and 12
  EXPECT_EQ(roads.lifted, 16);
}

}  // namespace
