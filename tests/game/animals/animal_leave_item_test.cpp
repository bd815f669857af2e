// An animal in a transport container leaves it only once the container
// broke or stands in a cage, onto a free place beside it; the container goes.
#include <gtest/gtest.h>

#include "engine/app/app.h"
#include "game/animals/unit_animal.h"
#include "tests/support/zoo_edit_fixture.h"

namespace {

struct Walker : UnitAnimal {
  bool can_enter_cell(const ZooCell&) override { return true; }
};

class AnimalLeavesItem : public ZooEditFixture {
 protected:
  void SetUp() override {
    make_zoo(16, {{"CRATE", 20, 85, 1, 0, 2, 2, 0.0f, {}, 1}});  // type 1
    crate = add(1, 6, 6);
    ASSERT_NE(crate, nullptr);
    animal = add_unit<Walker>(6, 6, ZOO_LIST_ANIMALS);
    animal->size = 1;
    animal->hungry_level = 95;
    animal->enter_item(*crate);
    app.tick_count = animal->id & 15;  // its frame of sixteen
  }
  void TearDown() override {
    app.tick_count = 0;
    ZooEditFixture::TearDown();
  }
  Item* crate = nullptr;
  Walker* animal = nullptr;
};

TEST_F(AnimalLeavesItem, AContainerOutsideACageHoldsItUntilItBreaks) {
  const std::int32_t id = crate->item_id;
  animal->choose_task();
  EXPECT_EQ(animal->inside_item, id);
  app.tick_count += 1;  // not its frame
  crate->damage = 100.0f;
  animal->choose_task();
  EXPECT_EQ(animal->inside_item, id);
  app.tick_count += 15;
  animal->choose_task();
  EXPECT_EQ(animal->inside_item, 0);
  EXPECT_EQ(item_array.get(id), nullptr);
  // The centred place: the crate's corner plus half the animal less half the crate.
  EXPECT_EQ(animal->tile_x, 5);
  EXPECT_EQ(animal->tile_z, 5);
  EXPECT_TRUE(animal->flags & Unit::FLAG_SHOW_AT_ONCE);
  EXPECT_EQ(animal->hungry_level, 80.0f);
}

}  // namespace
