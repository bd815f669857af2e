// The animal's part of its saved record: every field and both lists back as
// written, each species class with its own block of the saved game's size,
// the model variant kept within its record, and values out of range refused.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/byte_order.h"
#include "engine/core/file.h"
#include "engine/core/saved_image.h"
#include "game/animals/animal_species.h"
#include "tests/game/animals/animal_test_fixture.h"
#include "tests/support/temp_root.h"

namespace {

using AnimalSave = AnimalTest;

// Writes the unit to a file and returns the file's bytes. With unit_part_only, the qualified call
// to Unit::write passes over the override, so the length of the result tells where the animal's
// own part begins. The file is closed before it is read back, and a failed step fails the test but
// still returns what is there.
std::string saved(TempRoot& root, Unit& unit, bool unit_part_only = false) {
  File f;
  EXPECT_TRUE(f.create("ANIMAL.BIN", false, true) && (unit_part_only ? unit.Unit::write(f) : unit.write(f)) &&
              f.close());
  return root.read("ANIMAL.BIN");
}

// Puts the bytes under a name of their own, so the file from saved() is not touched. False means
// that the reader refused the record.
bool load(TempRoot& root, const std::string& bytes, Unit& into) {
  root.write("IN.BIN", bytes);
  File f;
  return f.open_read("IN.BIN", false, true) && into.read(f);
}

// The memory comes from malloc and passes to the animal, so the caller does not free it. The
// matching count must be set separately.
std::int16_t* list_of(std::initializer_list<std::int16_t> values) {
  auto* list = static_cast<std::int16_t*>(std::malloc(values.size() * sizeof(std::int16_t)));
  std::copy(values.begin(), values.end(), list);
  return list;
}

// The reader sets bit 2 of the unit's flag byte.
std::string with_shown_flag(std::string bytes) {
  // The offset is 173 bytes into the record. Setting the bit in the expected bytes leaves the rest
  // to be compared exactly, where a plain comparison would always fail on a record saved without
  // it.
  bytes[92 + 2 + 79] = static_cast<char>(bytes[92 + 2 + 79] | Unit::FLAG_SHOW_AT_ONCE);
  return bytes;
}

// Gives nearly every field a value of its own, so two fields swapped between writing and reading
// show up. The values must stay within what the reader accepts: life values up to 100, health
// below 6, an update time below 1440.
void fill(UnitAnimal& a) {
  a.birth_date = 2461000;
  a.name_number = 7;
  a.father_id = 3, a.father_serial = 33, a.mother_id = 4, a.mother_serial = 44;
  a.model_value = 1.5f;
  a.strength = 1, a.fierceness = 2, a.hungry_level = 3, a.thirsty_level = 4, a.sleepy_level = 5;
  a.angry_level = 6, a.injured_level = 7, a.scared_level = 8, a.mating_desire = 9, a.stamina = 10;
  a.activeness = 11, a.playfulness = 12, a.health = 4, a.shelter_id = 99;
  a.shelter_entry_clock = 1234, a.animal_flags = 0x0D, a.comfort_reference = 42.5f;
  a.incompatible_subspecies[0] = 1, a.incompatible_subspecies[1] = 2;
  a.training_potential = 13, a.training_level = 14, a.advertising_reputation = 15, a.advertising_budget = 1600;
  a.sales_reputation = 17, a.performance_reputation = 18, a.seen_reputation = 19, a.last_update_time = 700.5f;
  a.offered_at_stalls = 1, a.comfort_stale = 0x10, a.comfort_cache = 20;
  for (int i = 0; i < 8; ++i) a.comfort_factor[i] = 30.0f + i;
}

TEST_F(AnimalSave, EveryFieldAndBothListsComeBack) {
  TempRoot root;
  UnitAnimal& a = animal(2, 5, 5, 'F');
  fill(a);
  a.missing_items = list_of({40, 140, 7});
  a.missing_item_count = 3;
  a.missing_terrains = list_of({2});
  a.missing_terrain_count = 1;
  const std::string first = saved(root, a);
  // The same animal is saved again without its own part, so the sizes below do not depend on how
  // long the unit's part is.
  const std::size_t unit_part = saved(root, a, true).size();
  // image(175), the two lists, the plain animal's empty species block.
  EXPECT_EQ(first.size(), unit_part + 177 + 8 + 4 + 2);

  UnitAnimal b;
  ASSERT_TRUE(load(root, first, b));
  EXPECT_EQ(b.subspecies(), 2);
  EXPECT_EQ(b.sex(), 'F');
  EXPECT_EQ(b.mother_serial, 44);
  EXPECT_EQ(b.advertising_budget, 1600.0f);
  EXPECT_EQ(b.comfort_factor[7], 37.0f);
  ASSERT_EQ(b.missing_item_count, 3);
  EXPECT_EQ(b.missing_items[1], 140);
  ASSERT_EQ(b.missing_terrain_count, 1);
  EXPECT_EQ(b.missing_terrains[0], 2);
  // Saving the copy again compares all the stored fields at once, including those not checked by
  // name above.
  EXPECT_EQ(saved(root, b), with_shown_flag(first));
  b.offered_at_stalls = 0;
}

TEST_F(AnimalSave, EachSpeciesClassStoresItsOwnBlockOfTheSavedGamesSize) {
  TempRoot root;
  // Species 1 to 26 in the species table's order (11, the jaguar, is a panther).
  const int sizes[27] = {0, 8, 1, 0, 0, 1, 4, 4, 4, 8, 12, 0, 0, 20, 5, 1, 0, 0, 4, 2, 0, 0, 0, 0, 0, 0, 4};
  // These animals come straight from the factory and not from the fixture, so each round
  // initialises them and releases both itself.
  for (std::int16_t species = 1; species <= 26; ++species) {
    std::unique_ptr<UnitAnimal> a(new_species_unit(species));
    a->init(zoo->id, 4, 4, 1);
    a->type = 1;
    a->is_adult = 1;
    a->health = UnitAnimal::HEALTH_GOOD;
    fill(*a);
    const std::string first = saved(root, *a);
    const std::size_t unit_part = saved(root, *a, true).size();
    const auto n = static_cast<std::size_t>(sizes[species]);
    // No lists are set, so only the 2-byte block length and the block follow the 177 bytes:
    // species 1 has 177 + 2 + 8. This stops the test on a short record before the next line
    // indexes into it.
    ASSERT_EQ(first.size(), unit_part + 177 + 2 + n) << "species " << species;
    EXPECT_EQ(byte_order::get_u16(reinterpret_cast<const std::uint8_t*>(&first[unit_part + 177])), n);
    std::unique_ptr<UnitAnimal> b(new_species_unit(species));
    ASSERT_TRUE(load(root, first, *b)) << "species " << species;
    EXPECT_EQ(saved(root, *b), with_shown_flag(first)) << "species " << species;
    a->release();
    b->release();
  }
}

TEST_F(AnimalSave, TheModelVariantStaysWithinItsModelRecord) {
  TempRoot root;
  UnitAnimal& a = animal();
  // Model 0 names no record, so there is no list in which skin 3 could exist.
  a.model_id = 0;
  a.skin = 3;
  UnitAnimal b;
  ASSERT_TRUE(load(root, saved(root, a), b));
  EXPECT_EQ(b.skin, 0) << "no model record, no variant";
}

TEST_F(AnimalSave, AValueOutOfRangeIsRefused) {
  TempRoot root;
  struct Case {
    const char* fault;
    std::function<void(UnitAnimal&)> spoil;
  };
  // Each case spoils one field and gives the fault expected for it. Several sit just past the
  // limit, such as 1440 for the update time. The NaN needs a case of its own, because it compares
  // false with both ends of a range.
  const std::vector<Case> cases = {
      {"subspecies", [](UnitAnimal& a) { a.type = 3; }},
      {"sex", [](UnitAnimal& a) { a.sex_letter = 'X'; }},
      {"life value", [](UnitAnimal& a) { a.hungry_level = 100.5f; }},
      {"life value", [](UnitAnimal& a) { a.strength = std::nanf(""); }},
      {"health", [](UnitAnimal& a) { a.health = 6; }},
      {"disease", [](UnitAnimal& a) { a.disease = 1; }},
      {"model", [](UnitAnimal& a) { a.model_id = 1; }},
      {"missing count", [](UnitAnimal& a) { a.missing_terrain_count = -1; }},
      {"incompatible subspecies", [](UnitAnimal& a) { a.incompatible_subspecies[1] = 9; }},
      {"update time", [](UnitAnimal& a) { a.last_update_time = 1440.0f; }},
      {"birth date", [](UnitAnimal& a) { a.birth_date = 0x80000000u; }},
      {"value", [](UnitAnimal& a) { a.model_value = 1e30f; }},
  };
  for (const Case& c : cases) {
    // A new animal for each case, so an earlier fault cannot be the one reported.
    UnitAnimal& a = animal();
    c.spoil(a);
    EXPECT_STREQ(a.saved_animal_fault(), c.fault);
    UnitAnimal b;
    // Writing does not refuse the bad value; the reader has to find it in the bytes.
    EXPECT_FALSE(load(root, saved(root, a), b)) << c.fault;
    // A refused record leaves no list behind, so the half-read animal holds no count without its
    // memory.
    EXPECT_EQ(b.missing_item_count, 0) << c.fault;
    EXPECT_EQ(b.missing_items, nullptr) << c.fault;
    // One case left -1 here, and the animal still has to be taken down by the fixture.
    a.missing_terrain_count = 0;
  }
}

}  // namespace
