#pragma once
// The hippo's species class: its own fields, overrides and type query.
#include "game/animals/animal_riding.h"

class UnitHippo : public UnitRidingAnimal {
 public:
  UnitHippo() : UnitRidingAnimal(RIDER_HIPPO) {}
  // Its block: last_walk_minute (f32), then the riding links.
  static constexpr int HIPPO_BLOCK_SIZE = 4 + RIDING_BLOCK_SIZE;
  int own_block_size() const override { return HIPPO_BLOCK_SIZE; }
  void write_own_block(std::uint8_t* out) const override;
  bool read_own_block(const std::uint8_t* in) override;
  UnitHippo* as_hippo() override { return this; }

  // Calendar minute of the month when its last walk to the water ended.
  float last_walk_minute = 0.0f;
};
