#pragma once
// An animal whose rating and age a test sets outright, for the code that
// reads them without caring how they are worked out.
#include "game/animals/unit_animal.h"

struct TestAnimal : UnitAnimal {
  float rating() override { return rating_value; }
  float age_in_years() const override { return age_years; }
  float rating_value = 0.0f;
  float age_years = 0.0f;
};
