#pragma once
// What the animal base asks of the animal toy panel, which is not there yet:
// it registers its answer at start-up; until then the toys go on sale
// without the panel hearing of it.
#include <cstdint>

class UnitAnimal;

class AnimalHooks {
 public:
  virtual ~AnimalHooks() = default;

  // AnimalToyPanel::add_toy_sales: the new animal's toy goes on sale at every
  // toy stall of its zoo lacking it, and the goods panel refreshes its lists.
  virtual void add_toy_sales(UnitAnimal& animal);
};

// nullptr puts the defaults back.
void set_animal_hooks(AnimalHooks* hooks);
AnimalHooks& animal_hooks();
