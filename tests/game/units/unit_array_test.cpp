// The unit factory and the array that owns every unit: the class each
// (human type, subspecies) gets, ids and serials, refusals and the sweeps.
#include "game/units/unit_array.h"

#include <gtest/gtest.h>

#include <string>
#include <typeindex>
#include <vector>

#include "game/animals/animal_species.h"
#include "game/data/species_res.h"
#include "game/flow/animal_record.h"
#include "game/people/staff_kinds.h"
#include "game/people/unit_visitor.h"
#include "tests/support/bare_unit.h"
#include "tests/support/box_recorder.h"
#include "tests/support/table_image.h"

namespace {

constexpr int SPECIES_TYPES = 27;  // one past the factory's 26

// Logs which of its calendar updates ran, by unit id.
struct SweptUnit : BareUnit {
  explicit SweptUnit(std::string& log) : log(log) {}
  void update_upkeep() override { log += "h" + std::to_string(id); }
  void process_role() override { log += "r" + std::to_string(id); }
  void process_extra() override { log += "m" + std::to_string(id); }
  std::string& log;
};

class UnitFactory : public ::testing::Test {
 protected:
  // Species 1 to 27 in the table's order, and subspecies n of species n.
  // The array starts empty whatever the tests before left in it.
  void SetUp() override {
    unit_array.release_all();
    TableImage types("CODE:C:8,NAME:C:32\nANIMAL,Animals\n");
    species_res.load_types(types.table);
    std::string species = "TYPE:C:8,CODE:C:8,NAME:C:32\n";
    std::string subspecies = "SPECIES:C:8,CODE:C:8,NAME:C:32,DESC:C:128,RARE:C:1,REST:C:250,MORE:C:25\n";
    for (int n = 1; n <= SPECIES_TYPES; ++n) {
      species += "ANIMAL,SP" + std::to_string(n) + ",Species\n";
      subspecies += "SP" + std::to_string(n) + ",SUB" + std::to_string(n) + ",,,,,\n";
    }
    TableImage species_table(species.c_str());
    species_res.load_species(species_table.table);
    TableImage subspecies_table(subspecies.c_str());
    species_res.load_subspecies(subspecies_table.table, nullptr, nullptr, SpeciesSettings{});
  }
  void TearDown() override {
    unit_array.release_all();
    species_res.release();
  }

  static Unit* staff() { return unit_array.create_human(0, 1, 1, HUMAN_KEEPER, 'M', nullptr); }

  BoxRecorder boxes;
};

TEST_F(UnitFactory, EachHumanTypeAndSpeciesTypeGetsItsClass) {
  struct Case {
    std::int16_t human_type, subspecies;
    std::type_index made;
  };
  const Case cases[] = {
      {1, 0, typeid(UnitVisitor)},
      {2, 0, typeid(UnitZooKeeper)},
      {3, 0, typeid(UnitGroundsKeeper)},
      {4, 0, typeid(UnitMaintenance)},
      {5, 0, typeid(UnitFacilityManager)},
      {6, 0, typeid(UnitCurator)},
      {7, 0, typeid(UnitVet)},
      {8, 0, typeid(UnitTourGuide)},
      {9, 0, typeid(UnitVisitorService)},
      {10, 0, typeid(UnitEducationDirector)},
      {11, 0, typeid(UnitPlayerCharacter)},
      {0, 1, typeid(UnitAnteater)},
      {0, 10, typeid(UnitHippo)},
      {0, 11, typeid(UnitPanther)},  // the jaguar
      {0, 20, typeid(UnitPanther)},
      {0, 26, typeid(UnitZebra)},
  };
  for (const Case& c : cases) {
    Unit* unit = unit_array.create_unit(c.human_type, c.subspecies);
    ASSERT_NE(unit, nullptr) << c.human_type << " " << c.subspecies;
    EXPECT_EQ(std::type_index(typeid(*unit)), c.made) << c.human_type << " " << c.subspecies;
    // Filed, the array owns it: removing deletes it (the leak check sees).
    const std::int16_t id = unit_array.add(unit);
    EXPECT_TRUE(unit_array.made_by_factory(id));
    unit_array.remove(id);
    EXPECT_TRUE(unit_array.is_free(id));
  }
  // Outside the tables: human types -1 and 12, no subspecies, species type 27.
  EXPECT_EQ(unit_array.create_unit(-1, 0), nullptr);
  EXPECT_EQ(unit_array.create_unit(12, 0), nullptr);
  EXPECT_EQ(unit_array.create_unit(0, 0), nullptr);
  EXPECT_EQ(unit_array.create_unit(0, SPECIES_TYPES), nullptr);
  EXPECT_EQ(unit_array.create_unit(0, SPECIES_TYPES + 1), nullptr);
}

TEST_F(UnitFactory, AnAnimalOfTheJaguarsSpeciesIsAPantherWithItsRecord) {
  AnimalRecord record;
  record.subspecies = 11;
  record.sex = 'F';
  UnitAnimal* animal = unit_array.create_animal(0, 3, 4, record);
  ASSERT_NE(animal, nullptr);
  EXPECT_NE(animal->as_panther(), nullptr);
  EXPECT_EQ(animal->type, 11);
  EXPECT_EQ(animal->sex_letter, 'F');
  EXPECT_EQ(animal->tile_x, 3);
  EXPECT_EQ(animal->serial, 1);
  EXPECT_EQ(unit_array.get(animal->id), animal);
}

TEST_F(UnitFactory, IdsAreReusedSerialsAreNotAndReleaseStartsBoth) {
  for (int n = 1; n <= 7; ++n) {
    Unit* unit = staff();
    EXPECT_EQ(unit->id, n);
    EXPECT_EQ(unit->serial, n);
  }
  unit_array.remove(5);
  EXPECT_TRUE(unit_array.is_free(5));
  EXPECT_EQ(unit_array.unit_count(), 6);
  Unit* again = staff();
  EXPECT_EQ(again->id, 5);
  EXPECT_EQ(again->serial, 8);

  unit_array.release_all();
  EXPECT_EQ(unit_array.size(), 0);
  Unit* first = unit_array.create_visitor(0, 1, 1, 'F', nullptr, nullptr);
  EXPECT_EQ(first->id, 1);
  EXPECT_EQ(first->serial, 1);
  EXPECT_EQ(first->as_visitor()->party_leader()->id, 1);  // it leads its own party

  unit_array.reset_serial();
  EXPECT_EQ(staff()->serial, 1);
}

TEST_F(UnitFactory, TheWrappersReportAndGiveNullForATypeWithoutAClass) {
  AnimalRecord unknown;
  unknown.subspecies = 99;
  EXPECT_EQ(unit_array.create_animal(0, 1, 1, unknown), nullptr);
  EXPECT_EQ(unit_array.create_human(0, 1, 1, 12, 'M', nullptr), nullptr);
  EXPECT_EQ(unit_array.create_human(0, 1, 1, 0, 'M', nullptr), nullptr);  // an animal has no person's set-up
  EXPECT_EQ(boxes.boxes.size(), 3u);
  EXPECT_EQ(unit_array.unit_count(), 0);
  EXPECT_EQ(unit_array.last_serial(), 0);
}

TEST_F(UnitFactory, AFullArrayRefusesAndTheWrappersDeleteTheUnit) {
  BareUnit filler;
  for (std::int32_t n = 1; n <= UnitArray::MAX_UNITS; ++n) ASSERT_EQ(unit_array.add(&filler), n);
  EXPECT_EQ(unit_array.add(&filler), 0);
  EXPECT_EQ(unit_array.size(), UnitArray::MAX_UNITS);
  // The keeper the factory made is deleted, not leaked (the leak check sees).
  EXPECT_EQ(staff(), nullptr);
  EXPECT_EQ(boxes.boxes.size(), 1u);
  // A freed slot takes the next unit.
  unit_array.remove(100);
  Unit* keeper = staff();
  ASSERT_NE(keeper, nullptr);
  EXPECT_EQ(keeper->id, 100);
  // Units filed by their maker only leave their slots.
  unit_array.release_all();
  EXPECT_EQ(filler.id, UnitArray::MAX_UNITS);
}

TEST_F(UnitFactory, TheCalendarSweepsRunLastIdFirstOverFiledUnits) {
  std::string log;
  SweptUnit a(log), b(log), c(log);
  for (SweptUnit* u : {&a, &b, &c}) unit_array.add(u);
  unit_array.remove(b.id);
  unit_array.half_hourly_update();
  unit_array.hourly_update();
  unit_array.monthly_update();
  EXPECT_EQ(log, "h3h1r3r1m3m1");
}

}  // namespace
