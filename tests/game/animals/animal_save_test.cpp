// The animal's saved block: every field back as written, and a block with a
// value out of range refused without touching the animal.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "engine/core/byte_order.h"
#include "tests/game/animals/animal_test_fixture.h"

namespace {

using AnimalSave = AnimalTest;

TEST_F(AnimalSave, EveryFieldComesBack) {
  UnitAnimal& a = animal(2, 5, 5, 'F');
  a.birth_date = 2461000;
  a.name_number = 7;
  a.father_id = 3, a.father_serial = 33, a.mother_id = 4, a.mother_serial = 44;
  a.model_value = 1.5f;
  a.strength = 1, a.fierceness = 2, a.hungry_level = 3, a.thirsty_level = 4, a.sleepy_level = 5;
  a.angry_level = 6, a.injured_level = 7, a.scared_level = 8, a.mating_desire = 9, a.stamina = 10;
  a.activeness = 11, a.playfulness = 12, a.health = 4, a.skin = 2, a.shelter_id = 99;
  a.shelter_entry_clock = 1234, a.animal_flags = 0x0D, a.comfort_reference = 42.5f;
  a.incompatible_subspecies[0] = 1, a.incompatible_subspecies[1] = 2;
  a.training_potential = 13, a.training_level = 14, a.advertising_reputation = 15,
  a.advertising_budget = 1600;
  a.sales_reputation = 17, a.performance_reputation = 18, a.seen_reputation = 19, a.last_update_time = 700.5f;
  a.offered_at_stalls = 1, a.comfort_stale = 0x10, a.comfort_cache = 20;
  for (int i = 0; i < 8; ++i) a.comfort_factor[i] = 30.0f + i;
  std::uint8_t block[UnitAnimal::ANIMAL_IMAGE_SIZE];
  a.write_animal_image(block);
  UnitAnimal b;
  ASSERT_TRUE(b.read_animal_image(block, nullptr));
  std::uint8_t again[UnitAnimal::ANIMAL_IMAGE_SIZE];
  b.write_animal_image(again);
  for (int i = 0; i < UnitAnimal::ANIMAL_IMAGE_SIZE; ++i)
    if (i != 138) EXPECT_EQ(block[i], again[i]) << "byte " << i;
  EXPECT_EQ(b.subspecies(), 2);
  EXPECT_EQ(b.sex(), 'F');
  EXPECT_EQ(b.mother_serial, 44);
  EXPECT_EQ(b.advertising_budget, 1600.0f);
  EXPECT_EQ(b.comfort_factor[7], 37.0f);
  EXPECT_EQ(b.comfort_stale, 0x10 | 0x03) << "the unsaved lists make A and B stale";
  b.offered_at_stalls = 0;
}

TEST_F(AnimalSave, AValueOutOfRangeIsRefused) {
  UnitAnimal& a = animal();
  std::uint8_t good[UnitAnimal::ANIMAL_IMAGE_SIZE];
  a.write_animal_image(good);
  using namespace byte_order;
  struct Case {
    const char* fault;
    std::function<void(std::uint8_t*)> spoil;
  };
  const std::vector<Case> cases = {
      {"subspecies", [](std::uint8_t* b) { put_i16(b, 3); }},
      {"sex", [](std::uint8_t* b) { b[2] = 'X'; }},
      {"life value", [](std::uint8_t* b) { put_f32(b + 27 + 4 * 2, 100.5f); }},
      {"life value", [](std::uint8_t* b) { put_f32(b + 27, std::nanf("")); }},
      {"health", [](std::uint8_t* b) { b[70] = 6; }},
      {"disease", [](std::uint8_t* b) { b[71] = 1; }},
      {"model", [](std::uint8_t* b) { put_i16(b + 72, 1); }},
      {"missing count", [](std::uint8_t* b) { put_i16(b + 93, -1); }},
      {"incompatible subspecies", [](std::uint8_t* b) { put_i16(b + 103, 9); }},
      {"update time", [](std::uint8_t* b) { put_f32(b + 133, 1440.0f); }},
  };
  for (const Case& c : cases) {
    std::uint8_t bad[UnitAnimal::ANIMAL_IMAGE_SIZE];
    std::copy(good, good + UnitAnimal::ANIMAL_IMAGE_SIZE, bad);
    c.spoil(bad);
    UnitAnimal b;
    b.health = 2;
    const char* fault = nullptr;
    EXPECT_FALSE(b.read_animal_image(bad, &fault)) << c.fault;
    EXPECT_STREQ(fault, c.fault);
    EXPECT_EQ(b.health, 2) << "left as it was";
  }
}

}  // namespace
