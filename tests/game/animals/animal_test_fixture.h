#pragma once
// A small zoo with one cage (cells 2..11 square, area 100 cells), two
// subspecies (1 and 2) whose records the tests fill, the calendar in the
// test's hands and the [UANIMAL] settings zeroed for each test to set.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/app/app.h"
#include "engine/core/dates.h"
#include "engine/core/util.h"
#include "game/animals/unit_animal.h"
#include "game/data/species_res.h"
#include "game/flow/firm_array.h"
#include "game/units/unit_array.h"
#include "game/units/unit_constants.h"
#include "game/units/unit_hooks.h"
#include "game/zoo/cage.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_array.h"
#include "tests/support/table_image.h"

class AnimalClock : public UnitHooks {
 public:
  std::int32_t calendar_date() override { return date; }
  float calendar_time() override { return minutes; }
  std::int32_t date = dates.date_to_day_number(2026, 6, 15);
  float minutes = 0.0f;
};

class AnimalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    seed = util.get_seed();
    TableImage types("CODE:C:8,NAME:C:32\nMAMMAL,Mammals\n");
    species_res.load_types(types.table);
    TableImage species("TYPE:C:8,CODE:C:8,NAME:C:32\nMAMMAL,LION,Lion\n");
    species_res.load_species(species.table);
    TableImage subspec(
        "SPECIES:C:8,CODE:C:8,NAME:C:32,DESC:C:128,RARE:C:1,REST:C:250,MORE:C:25\n"
        "LION,LION,Lion,,N,,\nLION,RARELION,Rare Lion,,Y,,\n");
    species_res.load_subspecies(subspec.table, nullptr, nullptr, SpeciesSettings{});
    TableImage relations("ROW:C:20,C01:C:10,C02:C:10\n");
    species_res.load_relations(relations.table);
    for (int a = 1; a <= 2; ++a)
      for (int b = 1; b <= 2; ++b) *species_res.relation(a, b) = RELATION_OK;
    unit_constants = {};
    set_unit_hooks(&clock);
    app.game_speed = 1.0f;
    zoo = zoo_array.add_zoo(nullptr, 1, 24, 24, false);
    ASSERT_NE(zoo, nullptr);
    cage = zoo->cage_array.add_cage(zoo->id);
    cage->x1 = cage->y1 = 2;
    cage->x2 = cage->y2 = 11;
    for (int z = 2; z <= 11; ++z)
      for (int x = 2; x <= 11; ++x) zoo->cell(x, z)->set_area_id(static_cast<std::uint16_t>(cage->area_id));
    cage->cell_count = 100;
  }
  void TearDown() override {
    for (auto& a : animals) {
      unit_array.remove(a->id);
      a->release();
    }
    animals.clear();
    // Free slots left behind would hand the next test's units other ids.
    unit_array.release_all();
    zoo_array.release_all();
    firm_array.release();
    set_unit_hooks(nullptr);
    unit_constants = {};
    app.game_speed = 0.0f;
    species_res.release();
    util.set_seed(seed);  // the draws of these tests leave the game's sequence as it was
  }
  // An adult, healthy animal of the subspecies at (x, z); in the cage's
  // list when it stands in the cage.
  UnitAnimal& animal(std::int16_t subspecies = 1, std::int16_t x = 5, std::int16_t z = 5, char sex = 'M') {
    auto made = std::make_unique<UnitAnimal>();
    UnitAnimal& a = *made;
    animals.push_back(std::move(made));
    a.id = unit_array.add(&a);
    a.init(zoo->id, x, z, 1);
    a.type = subspecies;
    a.sex_letter = sex;
    a.is_adult = 1;
    a.health = UnitAnimal::HEALTH_EXCELLENT;
    a.stamina = 100.0f;
    a.comfort_stale = UnitAnimal::ALL_COMFORT_FACTORS;
    if (a.cage() == cage) cage->add_animal(a.id);
    return a;
  }
  Subspecies& sub(int n) { return species_res.subspecies(static_cast<std::int16_t>(n)); }

  AnimalClock clock;
  std::int32_t seed = 0;
  Zoo* zoo = nullptr;
  Cage* cage = nullptr;
  std::vector<std::unique_ptr<UnitAnimal>> animals;
};
