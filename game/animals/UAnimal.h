#pragma once
// The base of every animal species. So far it holds the comfort the mood
// icons compare, its hunger and the marks that say which of its judgements
// are stale; needs, happiness, health and the species behaviours join it
// with the animal behaviours.
#include "game/units/unit.h"

class UnitAnimal : public Unit {
 public:
  UnitAnimal* as_animal() override { return this; }

  // How comfortable the animal is now.
  virtual float comfort() { return comfort_cache; }
  // Stores the current comfort as the reference of the mood icon.
  void remember_comfort() { comfort_reference = comfort(); }
  // "ICON_HAPPY" when the comfort rose above the reference, "ICON_UNHAPPY"
  // when it fell below it, nothing when it is equal.
  void show_mood_icon();

  // Marks the animal's judgements of its surroundings as stale; its other
  // flags stay as they are.
  void add_flags(std::uint8_t bits) override { comfort_stale |= bits; }

  float comfort_cache = 0.0f;
  float comfort_reference = 0.0f;
  float hunger = 0.0f;  // 0 to 100
  std::uint8_t comfort_stale = 0;
};
