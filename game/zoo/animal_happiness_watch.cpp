#include "game/zoo/animal_happiness_watch.h"

#include "game/animals/unit_animal.h"
#include "game/zoo/zoo.h"

AnimalHappinessWatch::AnimalHappinessWatch(Zoo& watched) : zoo(watched) {
  for (std::int32_t n = zoo.animal_count(); n >= 1; --n)
    if (UnitAnimal* animal = zoo.animal(n)) animal->remember_comfort();
}

// The animal list as it is now: animals removed meanwhile are simply gone.
AnimalHappinessWatch::~AnimalHappinessWatch() {
  for (std::int32_t n = zoo.animal_count(); n >= 1; --n)
    if (UnitAnimal* animal = zoo.animal(n)) animal->show_mood_icon();
}
