#pragma once
// What the animals' lives ask of subsystems that are not there yet: the
// staff's reactions to births and deaths. Those register their answers at
// start-up; until then the staff hear nothing.

class UnitAnimal;

class AnimalLifeHooks {
 public:
  virtual ~AnimalLifeHooks() = default;
};

// nullptr puts the defaults back.
void set_animal_life_hooks(AnimalLifeHooks* hooks);
AnimalLifeHooks& animal_life_hooks();
