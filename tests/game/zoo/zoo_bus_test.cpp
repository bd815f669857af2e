// A zoo's bus line: made once, for a zoo with an entrance, at the road
// decoration nearest the entrance.
#include <gtest/gtest.h>

#include <memory>

#include "game/flow/firm_array.h"
#include "game/objects/bus_line.h"
#include "game/objects/decor.h"
#include "game/objects/decor_res.h"
#include "game/objects/item_array.h"
#include "game/objects/item_res.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_array.h"

namespace {

// Puts roads, a wave and an entrance on a 40 by 40 zoo and checks where create_bus sets the stop.
// SetUp fills the shared item and decoration tables before the zoo is made, and TearDown takes
// decorations and entrance off the zoo before it releases the arrays and tables. The order of the
// road calls matters, because a tie in distance goes to the earlier one.
constexpr std::int16_t T_ENTRANCE = 1;

class ZooBus : public ::testing::Test {
 protected:
  void SetUp() override {
    item_res.release();
    item_res.kinds.resize(56);
    item_res.kinds[55].flags = ITEM_KIND_LIST;
    ItemType& t = item_res.types.emplace_back();
    t.id = T_ENTRANCE;
    t.item_class = 37;
    t.kind = 55;
    // Kinds: 1 a wave, 2 a road.
    decor_res.records.resize(2);
    decor_res.count = 2;
    decor_res[1].decor_class = DECOR_CLASS_WATER_WAVE;
    decor_res[2].decor_class = DECOR_CLASS_ROAD;
    zoo = zoo_array.add_zoo(nullptr, 1, 40, 40, false);
    ASSERT_NE(zoo, nullptr);
  }
  void TearDown() override {
    zoo->remove_all_decor();
    if (entrance) {
      // The zoo lets go of the entrance while both still exist. release() then gives up the
      // fixture's ownership, so the unique_ptr does not delete the item later.
      zoo->unregister_item(*entrance);
      item_array.remove(entrance.release()->item_id);
    }
    zoo_array.release_all();
    firm_array.release();
    decor_array.clear();
    decor_res.release();
    item_res.release();
  }
  // Cells are 32 units wide and the 16 moves to the centre, so cell (10, 16) lies at (336, 528).
  Decor* road(std::int16_t kind, int x, int y) {
    return zoo->add_decor(kind, 0, x, y, Vector{32.0f * x + 16, 32.0f * y + 16, 0}, 0.0f);
  }

  Zoo* zoo = nullptr;
  std::unique_ptr<Item> entrance;
};

TEST_F(ZooBus, TheStopIsTheNearestRoadToTheEntranceTheEarlierListedOnATie) {
  road(2, 10, 16);
  zoo->create_bus();
  EXPECT_EQ(zoo->bus, nullptr) << "no entrance, no line";

  entrance = std::make_unique<Item>();
  entrance->type = T_ENTRANCE;
  entrance->x1 = entrance->z1 = 10;
  entrance->x2 = 13;
  entrance->z2 = 11;
  item_array.add(entrance.get());
  zoo->register_item(*entrance);
  road(2, 20, 10);   // 10 away
  road(2, 4, 10);    // 6 away, listed after the first
  road(1, 10, 11);   // a wave, nearer
  road(99, 10, 10);  // a kind the table lacks
  zoo->create_bus();
  ASSERT_NE(zoo->bus, nullptr);
  // Measured from the entrance's corner (10, 10), the roads at (10, 16) and (4, 10) are both 6
  // away, and the first one added wins. The wave and the unknown kind are nearer but do not count
  // as roads.
  EXPECT_FLOAT_EQ(zoo->bus->stop_x, 32.0f * 10 + 16);
  EXPECT_FLOAT_EQ(zoo->bus->stop_y, 32.0f * 16 + 16);
  EXPECT_EQ(zoo->bus->zoo_id, zoo->id);
  BusLine* first = zoo->bus;
  zoo->create_bus();
  EXPECT_EQ(zoo->bus, first) << "one line per zoo";
}

}  // namespace
