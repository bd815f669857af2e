/*
 * Judges an animal from its state and subspecies record: cells it may enter, the mood icon its
 * comfort earns, and its buying and selling price, both through one range-checked lookup.
 */
#include "game/animals/UAnimal.h"

#include "game/data/economy_constants.h"
#include "game/data/species_res.h"
#include "game/zoo/zoo_cell.h"

bool UnitAnimal::can_enter_cell(const ZooCell& cell) {
  return ZooCell::passable_for_animal(cell, type, adult ? 'A' : 'B');
}

void UnitAnimal::show_mood_icon() {
  const float now = comfort();
  if (now > comfort_reference)
    add_particle_effect("ICON_HAPPY");
  else if (now < comfort_reference)
    add_particle_effect("ICON_UNHAPPY");
}

namespace {
// Numbers run from 1; an unknown one yields null, which the price methods turn into 0.
const Subspecies* subspecies_of(std::int16_t number) {
  return number >= 1 && number <= species_res.subspecies_count() ? &species_res.subspecies(number) : nullptr;
}
}  // namespace

float UnitAnimal::price() const {
  const Subspecies* s = subspecies_of(type);
  return s ? s->price : 0.0f;
}

float UnitAnimal::resale_value() {
  const Subspecies* s = subspecies_of(type);
  return s ? economy.animal_sale_value(s->price, s->resell_value, rating(), health_state) : 0.0f;
}
