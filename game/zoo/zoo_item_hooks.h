#pragma once
// The zoo's answers to what items ask of it: the flocks around trees and
// plants, the calendar's time of the month and the animals whose toys the
// stalls sell. The zoo view's answers join these as they land.
#include "game/objects/item_hooks.h"

class ZooItemHooks : public ItemHooks {
 public:
  void add_flock(std::int16_t zoo, const char* script, int x1, int z1, int x2, int z2, float size) override;
  bool grow_flock_at(std::int16_t zoo, int x, int z) override;
  bool item_class_has_flock(std::int16_t kind) override;
  float calendar_time() override;
  bool sells_stuffed_toy(std::int16_t animal) override;
  void set_sells_stuffed_toy(std::int16_t animal, bool on) override;
  // A visitor watching a theater show: the animal its show task chose.
  std::int16_t watched_animal(std::int16_t visitor) override;
  const char* unit_name(std::int16_t unit) override;
};

extern ZooItemHooks zoo_item_hooks;
