// The species frame: every species answers its own type query only, saves
// its own block after the animal's, and the four carrying species keep the
// riding links checked from both ends.
#include "game/animals/animal_riding.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/file.h"
#include "game/animals/animal_species.h"
#include "game/data/animation_names.h"
#include "game/units/task_res.h"
#include "game/units/task_type.h"
#include "game/units/unit_constants.h"
#include "tests/support/species_rules.h"
#include "tests/support/temp_root.h"
#include "tests/support/unit_map.h"

namespace {

// Checks the link between a carrying adult and its young, which is kept as a unit id on each side,
// and then the species classes and their saved blocks. link() writes both ids without any check;
// riding_adult() and riding_baby() compare the two ends when asked, and clear the asker's id if
// they disagree. The tests therefore spoil one end, ask from the other, and look at the fields
// afterwards. Units join the shared unit_array and must leave it in reverse order. The saved-block
// tests build on the same fixture and pass animals through a file.
class RidingLinks : public UnitMap {
 protected:
  // Last first, so unit_array's free slots are as the tests found them.
  void TearDown() override {
    while (!units.empty()) remove_last();
    // Comes after the loop, so the base fixture takes down its map with no test unit left on it.
    UnitMap::TearDown();
  }
  template <class T>
  T& animal(std::int16_t x, std::int16_t z, bool adult) {
    T& a = add_unit<T>(x, z);
    a.is_adult = adult ? 1 : 0;
    // Excellent health keeps the sick conditions out of the way until a test asks for them.
    a.health = UnitAnimal::HEALTH_EXCELLENT;
    return a;
  }
  // Writes the ids directly, so a test can also build pairs that the queries must reject, such as
  // a koala with an anteater.
  static void link(UnitAnimal& adult, UnitAnimal& baby) {
    adult.riding_baby_id = baby.id;
    baby.riding_adult_id = adult.id;
  }
};

TEST_F(RidingLinks, TheLinkAnswersFromBothEndsWhileItHolds) {
  UnitAnteater& mother = animal<UnitAnteater>(4, 4, true);
  UnitAnteater& baby = animal<UnitAnteater>(8, 8, false);
  link(mother, baby);
  EXPECT_EQ(baby.riding_adult(), &mother);
  EXPECT_EQ(mother.riding_baby(), &baby);
  // Asked the wrong way round, the query answers null and clears the asker's field.
  EXPECT_EQ(mother.riding_adult(), nullptr);
  EXPECT_EQ(baby.riding_baby(), nullptr);
  // Each wrong-way question cleared only a field that was already 0, so the true link is still
  // whole at both ends.
  EXPECT_EQ(mother.riding_baby_id, baby.id);
  EXPECT_EQ(baby.riding_adult_id, mother.id);
}

TEST_F(RidingLinks, AStaleLinkIsClearedOnTheAskersSideOnly) {
  // One way for a link to go stale: spoil changes one animal, and ask_baby picks the side that has
  // to notice it.
  struct Case {
    const char* what;
    void (*spoil)(UnitAnimal& adult, UnitAnimal& baby, UnitAnimal& other);
    bool ask_baby;  // else the adult asks
  };
  const Case cases[] = {
      {"the young has grown up", [](UnitAnimal&, UnitAnimal& b, UnitAnimal&) { b.is_adult = 1; }, false},
      {"the young rides another adult",
       [](UnitAnimal&, UnitAnimal& b, UnitAnimal& o) { b.riding_adult_id = o.id; }, false},
      {"the adult carries another young",
       [](UnitAnimal& a, UnitAnimal&, UnitAnimal& o) { a.riding_baby_id = o.id; }, true},
      {"the adult is a young now", [](UnitAnimal& a, UnitAnimal&, UnitAnimal&) { a.is_adult = 0; }, true},
  };
  for (const Case& c : cases) {
    // Each round builds three fresh animals on the same tiles and removes them at its end, so no
    // spoiled field reaches the next case.
    UnitGorilla& adult = animal<UnitGorilla>(4, 4, true);
    UnitGorilla& baby = animal<UnitGorilla>(8, 8, false);
    UnitGorilla& other = animal<UnitGorilla>(12, 12, true);
    link(adult, baby);
    c.spoil(adult, baby, other);
    UnitAnimal& asker = c.ask_baby ? static_cast<UnitAnimal&>(baby) : adult;
    // Read after spoil, because two of the cases change this very field. The query must then leave
    // it as it finds it, even where it names the other adult.
    const std::int16_t partner_field_before = c.ask_baby ? adult.riding_baby_id : baby.riding_adult_id;
    EXPECT_EQ(c.ask_baby ? asker.riding_adult() : asker.riding_baby(), nullptr) << c.what;
    EXPECT_EQ(c.ask_baby ? asker.riding_adult_id : asker.riding_baby_id, 0) << c.what;
    EXPECT_EQ(c.ask_baby ? adult.riding_baby_id : baby.riding_adult_id, partner_field_before) << c.what;
    for (int i = 0; i < 3; ++i) remove_last();
  }
}

TEST_F(RidingLinks, ABabyWhoseAdultWasSoldForgetsItAndChoosesAgain) {
  UnitHippo& adult = animal<UnitHippo>(4, 4, true);
  UnitHippo& baby = animal<UnitHippo>(8, 8, false);
  link(adult, baby);
  // A riding young counts as not outside, although inside_item was never set; the link alone does
  // that.
  ASSERT_FALSE(baby.is_outside_item()) << "riding, it stands on no cell of its own";
  // Sold: the adult's slot empties; the baby's next query clears its link.
  unit_array.remove(adult.id);
  // The query does the clearing, so it has to run before the field and is_outside_item() are
  // checked.
  EXPECT_EQ(baby.riding_adult(), nullptr);
  EXPECT_EQ(baby.riding_adult_id, 0);
  EXPECT_TRUE(baby.is_outside_item());
  // add() returns the slot, which need not be the old one, so the id is taken from it again.
  // Removal goes by this id.
  adult.id = static_cast<std::int16_t>(unit_array.add(&adult));  // back for the tear-down
}

TEST_F(RidingLinks, OnlyTheCarryingSpeciesLinkAndOnlyWithinTheirSpecies) {
  UnitKoala& koala = animal<UnitKoala>(4, 4, true);
  UnitAnteater& anteater = animal<UnitAnteater>(8, 8, false);
  // Both ends agree here, so only the difference in species can make the queries refuse the link.
  link(koala, anteater);
  EXPECT_EQ(anteater.riding_adult(), nullptr) << "an anteater rides no koala";
  EXPECT_EQ(koala.riding_baby(), nullptr);
  EXPECT_EQ(koala.riding_baby_id, 0);
  // The link fields belong to every animal, so a zebra can hold them. Two zebras agree in species
  // and in age, and are still refused because the species carries no young.
  UnitZebra& mare = animal<UnitZebra>(12, 4, true);
  UnitZebra& foal = animal<UnitZebra>(12, 8, false);
  link(mare, foal);
  EXPECT_EQ(foal.riding_adult(), nullptr) << "zebras carry no young";
  EXPECT_EQ(mare.riding_baby(), nullptr);
  EXPECT_EQ(foal.riding_adult_id, 0);
}

TEST_F(RidingLinks, ARidingYoungShowsItsSpeciesRidingConditionAndMovesWithItsAdult) {
  UnitAnteater& mother = animal<UnitAnteater>(4, 4, true);
  UnitAnteater& baby = animal<UnitAnteater>(8, 8, false);
  link(mother, baby);
  EXPECT_EQ(baby.animation_condition(), condition_code("COND_ANTEATER_RIDING_ADULT"));
  EXPECT_NE(mother.animation_condition(), condition_code("COND_ANTEATER_RIDING_ADULT"));
  // Moving the adult writes the same tile to its rider, which goes from (8, 8) to (10, 6) without
  // a call of its own.
  mother.set_tile(10, 6);
  EXPECT_EQ(baby.tile_x, 10);
  EXPECT_EQ(baby.tile_z, 6);
  EXPECT_EQ(mother.tile_x, 10);
  // Set down, the young keeps its own tile when the adult moves.
  baby.riding_adult_id = 0;
  mother.set_tile(14, 6);
  EXPECT_EQ(baby.tile_x, 10);
  EXPECT_NE(baby.animation_condition(), condition_code("COND_ANTEATER_RIDING_ADULT"));

  UnitKoala& koala = animal<UnitKoala>(16, 16, true);
  UnitKoala& joey = animal<UnitKoala>(18, 18, false);
  link(koala, joey);
  EXPECT_EQ(joey.animation_condition(), condition_code("COND_KOALA_RIDING_ADULT"));
  // The sick riding condition has two causes, tried one at a time: first the health grade, then,
  // with health excellent again, an injury of 60 above the condsick limit of 50.
  joey.health = UnitAnimal::HEALTH_VERY_SICK;
  EXPECT_EQ(joey.animation_condition(), condition_code("COND_KOALA_RIDING_ADULT_SICK"));
  joey.health = UnitAnimal::HEALTH_EXCELLENT;
  unit_constants.animal.condsick = 50.0f;
  joey.injured_level = 60.0f;
  EXPECT_EQ(joey.animation_condition(), condition_code("COND_KOALA_RIDING_ADULT_SICK"));
  // unit_constants is shared between tests, so the limit of 50 must not stay behind.
  unit_constants.animal.condsick = 0.0f;
}

TEST_F(RidingLinks, ARidingYoungChoosesNoTaskUntilItsAdultIsGone) {
  UnitGorilla& adult = animal<UnitGorilla>(4, 4, true);
  UnitGorilla& baby = animal<UnitGorilla>(8, 8, false);
  // Type 1 gives the young the rules loaded for subspecies 1 on the next line. Without a rule it
  // could choose, an empty task would prove nothing.
  baby.type = 1;
  load_species_rules(1, "task_code UNIT_TASK_ANIMAL_SIT priority 1 frequency 1\r\n");
  link(adult, baby);
  baby.select_task();
  EXPECT_EQ(baby.task.code, 0);
  EXPECT_EQ(baby.riding_adult_id, adult.id) << "the choice asked the link and found it sound";
  // With the adult's slot empty, the link fails inside select_task() itself. The same call that
  // clears it goes on to choose, and sitting, task 17, is the only rule there is.
  unit_array.remove(adult.id);
  baby.select_task();
  EXPECT_EQ(baby.task.code, 17) << "set down, it chooses again";
  // Ends the sitting task before the adult returns and before the rules are released.
  baby.end_all_tasks();
  adult.id = static_cast<std::int16_t>(unit_array.add(&adult));
  task_res.release();
}

// Species 1 to 26 as the factory makes them, each answering exactly one of
// the 25 species type queries, and species tasks applying to their own only.
TEST(SpeciesClasses, EachAnswersItsOwnTypeQueryAndRunsOnlyItsOwnTasks) {
  using Query = bool (*)(Unit&);
  // In slot order, 43 to 67.
  const Query queries[] = {
      [](Unit& u) { return u.as_anteater() != nullptr; },
      [](Unit& u) { return u.as_bear() != nullptr; },
      [](Unit& u) { return u.as_camel() != nullptr; },
      [](Unit& u) { return u.as_cheetah() != nullptr; },
      [](Unit& u) { return u.as_crocodile() != nullptr; },
      [](Unit& u) { return u.as_deer() != nullptr; },
      [](Unit& u) { return u.as_elephant() != nullptr; },
      [](Unit& u) { return u.as_giraffe() != nullptr; },
      [](Unit& u) { return u.as_gorilla() != nullptr; },
      [](Unit& u) { return u.as_hippo() != nullptr; },
      [](Unit& u) { return u.as_kangaroo() != nullptr; },
      [](Unit& u) { return u.as_koala() != nullptr; },
      [](Unit& u) { return u.as_leopard() != nullptr; },
      [](Unit& u) { return u.as_lion() != nullptr; },
      [](Unit& u) { return u.as_komodo_dragon() != nullptr; },
      [](Unit& u) { return u.as_mandrill() != nullptr; },
      [](Unit& u) { return u.as_ostrich() != nullptr; },
      [](Unit& u) { return u.as_panda() != nullptr; },
      [](Unit& u) { return u.as_panther() != nullptr; },
      [](Unit& u) { return u.as_penguin() != nullptr; },
      [](Unit& u) { return u.as_puma() != nullptr; },
      [](Unit& u) { return u.as_rhino() != nullptr; },
      [](Unit& u) { return u.as_tiger() != nullptr; },
      [](Unit& u) { return u.as_tortoise() != nullptr; },
      [](Unit& u) { return u.as_zebra() != nullptr; },
  };
  // The query each species type answers (its index above); 11 and 20 are panthers.
  const int answers[26] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  18, 10, 11,
                           12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24};
  // There are 26 species but 25 queries, because species 11 and 20 share the panther's. From
  // species 12 on, the index therefore lags: species 12 has answers[11] = 10, the kangaroo query.
  for (int species = 1; species <= 26; ++species) {
    std::unique_ptr<UnitAnimal> a(new_species_unit(static_cast<std::int16_t>(species)));
    ASSERT_NE(a->as_animal(), nullptr);
    // Tests every query on every species, so a class that answers a second query fails as surely
    // as one that misses its own.
    for (int q = 0; q < 25; ++q) EXPECT_EQ(queries[q](*a), q == answers[species - 1]) << species << " " << q;
    EXPECT_TRUE(task_types[1].applies_to(*a)) << "the animal tasks apply to every species";
  }
  std::unique_ptr<UnitAnimal> bear(new_species_unit(2)), anteater(new_species_unit(1));
  // Task 33 is refused by the task type's own species test, and can_start_task() refuses it for
  // the bear as well.
  EXPECT_FALSE(task_types[33].applies_to(*bear)) << "an anteater task on a bear";
  EXPECT_TRUE(task_types[33].applies_to(*anteater));
  EXPECT_FALSE(bear->can_start_task(33));
}

// The saved block: the animal's state, then the species' own fields.
class SpeciesBlocks : public RidingLinks {
 protected:
  // The size of what the animal writes.
  std::int64_t saved(UnitAnimal& a) {
    {
      // The inner block destroys the writing File before the same name is opened again to measure
      // it.
      File f;
      EXPECT_TRUE(f.create("ANIMAL.BIN", false));
      EXPECT_TRUE(a.write(f));
    }
    File f;
    EXPECT_TRUE(f.open_read("ANIMAL.BIN", false));
    return f.size();
  }
  // Reads whatever saved() wrote last, so the animal meant must be the latest one saved. False
  // means the file did not open or the record was refused.
  bool read_back(UnitAnimal& into) {
    File f;
    return f.open_read("ANIMAL.BIN", false) && into.read(f);
  }
  // Holds ANIMAL.BIN for as long as the test runs, so a file from saved() is still there for
  // read_back().
  TempRoot root;
};

TEST_F(SpeciesBlocks, ASpeciesWithoutOwnFieldsWritesExactlyTheAnimalsStateAndTheCarriersAddTheirLinks) {
  UnitAnimal& plain = animal<UnitAnimal>(4, 4, true);
  UnitCamel& camel = animal<UnitCamel>(6, 4, true);
  UnitAnteater& anteater = animal<UnitAnteater>(8, 4, true);
  UnitHippo& hippo = animal<UnitHippo>(10, 4, true);
  // A plain UnitAnimal has no species fields, so its size is the base that the other sizes are
  // measured against.
  const std::int64_t base = saved(plain);
  EXPECT_EQ(saved(camel), base);
  anteater.carry_start_clock = 123456;
  anteater.riding_baby_id = 9;
  // The riding block is 8 bytes: a 4-byte clock and two 2-byte ids.
  EXPECT_EQ(saved(anteater), base + UnitRidingAnimal::RIDING_BLOCK_SIZE);
  UnitAnteater copy;
  ASSERT_TRUE(read_back(copy));
  EXPECT_EQ(copy.carry_start_clock, 123456u);
  EXPECT_EQ(copy.riding_baby_id, 9);
  EXPECT_EQ(copy.riding_adult_id, 0);
  // The copy never entered the unit array or the fixture's list, so the tear-down does not reach
  // it and the test releases it.
  copy.release();

  hippo.last_walk_minute = 321.5f;
  hippo.riding_adult_id = 3;
  // The 8 bytes of the riding block and 4 for the float last_walk_minute make 12.
  EXPECT_EQ(saved(hippo), base + 12);
  UnitHippo hippo_copy;
  ASSERT_TRUE(read_back(hippo_copy));
  EXPECT_EQ(hippo_copy.last_walk_minute, 321.5f);
  EXPECT_EQ(hippo_copy.riding_adult_id, 3);
  hippo_copy.release();

  // A link naming no unit slot is refused.
  anteater.riding_baby_id = -4;
  // Only the file is wanted here, so the size is dropped. Writing accepts the bad id; it is the
  // reading that refuses it.
  saved(anteater);
  UnitAnteater refused;
  EXPECT_FALSE(read_back(refused));
  refused.release();
}

}  // namespace
