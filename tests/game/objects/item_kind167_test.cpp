// A kind-167 item placed over walk-through items takes their place, puts
// fillers on the cells it leaves uncovered, and gives everything back when
// it is removed.
#include <gtest/gtest.h>

#include "game/objects/item_kind167.h"
#include "game/view/item_edit_command.h"
#include "tests/support/zoo_edit_fixture.h"

namespace {

enum : std::int16_t { GATE = 1, PAVING, TILE };

const std::vector<ItemRow> ROWS = {
    {"GATE", 12, 41, 1, ITEM_TYPE_PASSABLE, 2, 1, 0.0f},
    {"PAVING", 11, 167, 1, 0, 1, 1, 0.0f},
    {"PAVETILE", 11, 185, 1, ITEM_TYPE_PASSABLE, 1, 1, 0.0f},
};

class Kind167 : public ZooEditFixture {
 protected:
  void SetUp() override { make_zoo(40, ROWS); }
  Item* only_item_at(int x, int y) {
    Item* found = nullptr;
    for (std::int32_t n = 1; n <= zoo->item_count(true); ++n) {
      Item* i = zoo->item(n, true);
      if (i->x1 != x || i->z1 != y) continue;
      EXPECT_EQ(found, nullptr);
      found = i;
    }
    return found;
  }
};

TEST_F(Kind167, RemovingItRestoresTheItemsItReplaced) {
  add(GATE, 12, 12)->set_name("North gate");
  auto* paving = add(PAVING, 12, 12)->as_kind_167();
  ASSERT_NE(paving, nullptr);
  // The gate went; its cell outside the paving got a tile.
  ASSERT_NE(paving->change_record(), nullptr);
  EXPECT_EQ(paving->change_record()->removed_count(), 1);
  EXPECT_EQ(paving->change_record()->placed_count(), 1);
  EXPECT_EQ(zoo->item_count(true), 2);
  ASSERT_NE(only_item_at(13, 12), nullptr);
  EXPECT_EQ(only_item_at(13, 12)->type, TILE);

  zoo->remove_item(*paving, false, false, false);
  ASSERT_EQ(zoo->item_count(true), 1);
  Item* gate = only_item_at(12, 12);
  ASSERT_NE(gate, nullptr);
  EXPECT_EQ(gate->type, GATE);
  EXPECT_STREQ(gate->custom_name, "North gate");
}

TEST_F(Kind167, WithoutAFillerTypeTheUncoveredCellsStayEmpty) {
  item_res.types.pop_back();  // no type of kind 185
  add(GATE, 12, 12);
  add(PAVING, 12, 12);
  EXPECT_EQ(zoo->item_count(true), 1);
  EXPECT_EQ(only_item_at(13, 12), nullptr);
}

}  // namespace
