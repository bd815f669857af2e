#pragma once
// What the animal base asks of the subsystems that are not there yet: the
// animal toy panel and the animal screens' name check. They register their
// answers at start-up; until then the toys go on sale without the panel
// hearing of it, and a name is in use when an animal of a zoo shows it.
#include <cstdint>

class UnitAnimal;

class AnimalHooks {
 public:
  virtual ~AnimalHooks() = default;

  // AnimalToyPanel::add_toy_sales: the new animal's toy goes on sale at every
  // toy stall of its zoo lacking it, and the goods panel refreshes its lists.
  virtual void add_toy_sales(UnitAnimal& animal);
  // AnimalPanel::is_name_used: some animal already goes by the name.
  virtual bool is_name_used(const char* name);
};

// nullptr puts the defaults back.
void set_animal_hooks(AnimalHooks* hooks);
AnimalHooks& animal_hooks();
