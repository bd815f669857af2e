#include "game/objects/item_animal_theater.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/read_stream.h"
#include "engine/core/util.h"
#include "game/animals/UAnimal.h"
#include "game/objects/item_settings.h"
#include "game/units/unit_array.h"

namespace {

class TheaterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    theater.inside = new std::int16_t[40];
    theater.inside_room = 40;
  }
  void TearDown() override {
    for (auto& a : animals) unit_array.remove(a->id);
  }
  // A trained animal of that rating, put inside.
  UnitAnimal& add_animal(float rating, float training = 100.0f) {
    auto& a = animals.emplace_back(std::make_unique<UnitAnimal>());
    a->rating_value = rating;
    a->training = training;
    unit_array.add(a.get());
    theater.add_unit(a->id);
    return *a;
  }

  ItemAnimalTheater theater;
  std::vector<std::unique_ptr<UnitAnimal>> animals;
};

TEST_F(TheaterTest, TenAnimalsRefuseAnEleventh) {
  for (int n = 0; n < 9; ++n) add_animal(1);
  UnitAnimal& ninth = *animals.back();
  EXPECT_FALSE(theater.can_accept(ninth.id));  // already inside
  EXPECT_TRUE(theater.can_enter(ninth.id));
  add_animal(1);
  EXPECT_TRUE(theater.is_full());
  EXPECT_FALSE(theater.can_accept(999));
  EXPECT_FALSE(theater.can_enter(ninth.id));
  EXPECT_TRUE(theater.can_enter(0));  // no such unit: not an animal or visitor
}

TEST_F(TheaterTest, PerformerDrawnByRatingSkippingUntrainedAndExcluded) {
  EXPECT_EQ(theater.choose_performer(), 0);
  EXPECT_EQ(theater.performance_value(), 0.0f);
  UnitAnimal& low = add_animal(10);
  UnitAnimal& high = add_animal(30);
  add_animal(500, 99.0f);  // not trained yet
  UnitAnimal& kept_out = add_animal(500);
  ASSERT_TRUE(theater.exclude_performer(kept_out.id));
  const ItemSettings saved = item_settings;
  item_settings.theater_number_weight = 80.0f;
  item_settings.theater_average_weight = 2.0f;
  EXPECT_FLOAT_EQ(theater.performance_value(), 2 * 80.0f + 20.0f * 2.0f);
  item_settings = saved;
  util.set_seed(42);
  int low_count = 0, high_count = 0;
  for (int n = 0; n < 4000; ++n) {
    const std::int16_t id = theater.choose_performer();
    low_count += id == low.id;
    high_count += id == high.id;
  }
  EXPECT_EQ(low_count + high_count, 4000);
  EXPECT_NEAR(double(high_count) / low_count, 3.0, 0.4);
}

TEST_F(TheaterTest, ExcludedListHoldsAtMostTen) {
  for (std::int16_t id = 1; id <= 10; ++id) EXPECT_TRUE(theater.exclude_performer(id));
  EXPECT_FALSE(theater.exclude_performer(11));
  EXPECT_EQ(theater.excluded_count, 10);
  theater.remove_performer(3);
  EXPECT_EQ(theater.performer_index(3), -1);
  EXPECT_EQ(theater.performer_index(4), 2);  // later entries moved down
  EXPECT_EQ(theater.excluded_count, 9);
}

TEST_F(TheaterTest, BlockReadRefusesBadCounts) {
  auto block = [](std::int16_t count, std::int16_t first_id) {
    std::vector<std::uint8_t> b(ItemAnimalTheater::BLOCK_SIZE, 0);
    b[0] = 4;  // number
    b[10] = std::uint8_t(first_id), b[11] = std::uint8_t(std::uint16_t(first_id) >> 8);
    b[30] = std::uint8_t(count), b[31] = std::uint8_t(std::uint16_t(count) >> 8);
    return b;
  };
  struct Case {
    std::int16_t count, first_id;
    bool ok;
  } cases[] = {{1, 7, true}, {0, 0, true}, {11, 7, false}, {-1, 7, false}, {1, -5, false}};
  for (const Case& c : cases) {
    ItemAnimalTheater t;
    const auto b = block(c.count, c.first_id);
    ReadStream stream;
    stream.open_memory(b.data(), std::uint32_t(b.size()));
    EXPECT_EQ(t.read_block(stream), c.ok) << c.count << " " << c.first_id;
    EXPECT_EQ(t.number, c.ok ? 4 : 0);
  }
  ItemAnimalTheater t;
  const std::uint8_t short_block[8] = {};
  ReadStream stream;
  stream.open_memory(short_block, sizeof short_block);
  EXPECT_FALSE(t.read_block(stream));
}

}  // namespace
