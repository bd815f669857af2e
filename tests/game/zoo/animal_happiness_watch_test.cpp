// The happiness watch around one player action, with animals whose comfort
// the test sets.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/animals/unit_animal.h"
#include "game/units/unit_array.h"
#include "game/zoo/animal_happiness_watch.h"
#include "game/zoo/id_list.h"
#include "game/zoo/zoo.h"

namespace {

// Checks that a watch built before an action and destroyed after it gives icons to the animals
// whose comfort changed in between. The fake animal records each icon script in place of showing
// an effect, so the tests read the result as a list of names. The fixture lists three animals, all
// at comfort 50, in a zoo and in the shared unit_array.
struct FakeAnimal : UnitAnimal {
  bool add_particle_effect(const char* script) override {
    icons.emplace_back(script);
    return true;
  }
  std::vector<std::string> icons;
};

class HappinessWatch : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(zoo.init(nullptr, 1, 10, 10));
    for (auto& animal : animals) {
      animal = std::make_unique<FakeAnimal>();
      animal->comfort_cache = 50;
      add_id(zoo.list(ZOO_LIST_ANIMALS), unit_array.add(animal.get()));
    }
  }
  void TearDown() override {
    // The fixture owns the animals while unit_array was handed raw pointers, so they leave the
    // array here, before the unique_ptrs destroy them.
    for (auto& animal : animals) unit_array.remove(animal->id);
  }
  Zoo zoo;
  std::unique_ptr<FakeAnimal> animals[3];
};

TEST_F(HappinessWatch, NothingChangedShowsNoIcon) {
  { AnimalHappinessWatch watch(zoo); }
  for (auto& animal : animals) EXPECT_TRUE(animal->icons.empty());
}

TEST_F(HappinessWatch, RisenAndFallenComfortShowTheirIcons) {
  {
    AnimalHappinessWatch watch(zoo);
    animals[0]->comfort_cache = 51;
    // A drop of half a point, 50 to 49.5, is enough for the unhappy icon.
    animals[2]->comfort_cache = 49.5f;
  }
  EXPECT_EQ(animals[0]->icons, std::vector<std::string>{"ICON_HAPPY"});
  EXPECT_TRUE(animals[1]->icons.empty());
  EXPECT_EQ(animals[2]->icons, std::vector<std::string>{"ICON_UNHAPPY"});
}

TEST_F(HappinessWatch, AnAnimalRemovedDuringTheActionDoesNotDisturbIt) {
  {
    AnimalHappinessWatch watch(zoo);
    animals[0]->comfort_cache = 60;
    // The middle animal leaves the zoo and its slot empties.
    remove_last_id(zoo.list(ZOO_LIST_ANIMALS), animals[1]->id);
    unit_array.remove(animals[1]->id);
    // A fall from 50 to 10 would earn an icon if the watch still followed this animal.
    animals[1]->comfort_cache = 10;
    animals[2]->comfort_cache = 40;
  }
  EXPECT_EQ(animals[0]->icons, std::vector<std::string>{"ICON_HAPPY"});
  EXPECT_TRUE(animals[1]->icons.empty());
  EXPECT_EQ(animals[2]->icons, std::vector<std::string>{"ICON_UNHAPPY"});
}

TEST_F(HappinessWatch, AStaleIdInTheListIsSkipped) {
  unit_array.remove(animals[0]->id);  // listed, but its slot is empty
  {
    AnimalHappinessWatch watch(zoo);
    animals[1]->comfort_cache = 70;
  }
  EXPECT_EQ(animals[1]->icons, std::vector<std::string>{"ICON_HAPPY"});
}

}  // namespace
