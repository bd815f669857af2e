#pragma once
// A career part-way through: the player "Robin", female, with 12,000 of
// career cash, three rewards (the first award won twice, then one of another
// class), and career animals of two subspecies that have grown models (a
// male and a female of the first, a male of the second). Needs the game tables loaded;
// clear_career_fixture empties both profiles again.
#include <gtest/gtest.h>

#include <cstdint>

#include "game/data/award_res.h"
#include "game/data/model_species_res.h"
#include "game/data/species_res.h"
#include "game/flow/animal_profile.h"
#include "game/flow/player_profile.h"

struct CareerFixtureAnimals {
  std::int16_t first = 0, second = 0;  // the two subspecies
};

// Up to two subspecies with grown models of both sexes, from the table's start.
inline CareerFixtureAnimals career_fixture_subspecies() {
  CareerFixtureAnimals found;
  for (std::int16_t s = 1; s <= species_res.subspecies_count() && found.second == 0; ++s) {
    if (model_species_res.find(s, 'M', 'A') == 0 || model_species_res.find(s, 'F', 'A') == 0) continue;
    (found.first == 0 ? found.first : found.second) = s;
  }
  return found;
}

inline CareerFixtureAnimals fill_career_fixture() {
  player_profile.release();
  player_profile.set_name("Robin");
  player_profile.gender = 'F';
  player_profile.money = 12000.0f;
  // The first award twice and the first of another class once.
  std::int16_t other = 2;
  while (other < award_res.award_count() && award_res.award(other).award_class == award_res.award(1).award_class) ++other;
  for (std::int16_t award : {std::int16_t{1}, std::int16_t{1}, other}) {
    ProfileReward r;
    r.scenario = 6;
    r.award = award;
    player_profile.rewards.push_back(r);
  }
  animal_profile.clear();
  const CareerFixtureAnimals animals = career_fixture_subspecies();
  EXPECT_NE(animals.second, 0) << "two subspecies with grown models";
  EXPECT_GT(animal_profile.add_adult(animals.first, 'M'), 0);
  EXPECT_GT(animal_profile.add_adult(animals.first, 'F'), 0);
  EXPECT_GT(animal_profile.add_adult(animals.second, 'M'), 0);
  return animals;
}

inline void clear_career_fixture() {
  player_profile.release();
  player_profile.money = 0.0f;
  animal_profile.clear();
}
