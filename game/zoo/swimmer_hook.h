#pragma once
// Whether an animal swims comes from the animal model table, which registers
// this hook at start-up. Without it every animal walks.
#include <cstdint>

class SwimmerHook {
 public:
  virtual ~SwimmerHook() = default;
  // The swimmer flag of the male model record of the subspecies and age
  // group ('A' adult, 'B' young).
  virtual bool swims(std::int16_t subspecies, char age_group) const = 0;
};

// nullptr puts the default back.
void set_swimmer_hook(const SwimmerHook* hook);
