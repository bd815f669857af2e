#pragma once
// The crocodile's species class: it floats at the surface or lies on the
// bottom and rises and sinks slowly between them, swims (and is never
// thirsty) at or below the surface height, carries its food to a dry place
// before eating it, and fights another crocodile.
#include "game/animals/unit_animal.h"

inline constexpr std::int32_t UNIT_TASK_CROCODILE_EAT = 83, UNIT_TASK_CROCODILE_FIGHT_WITH_OTHER = 84,
                              UNIT_TASK_CROCODILE_FLOAT_OR_SINK = 85;

class UnitCrocodile : public UnitAnimal {
 public:
  // The water line less 7: the height it floats at.
  static constexpr float SURFACE_HEIGHT = -23.0f;
  // Height units a millisecond it rises or sinks.
  static constexpr float RISE_SPEED = 0.002f;
  // Its block: floating (u8).
  static constexpr int CROCODILE_BLOCK_SIZE = 1;

  UnitCrocodile* as_crocodile() override { return this; }
  std::int16_t animation_condition() override;
  void recalc_z() override;
  int own_block_size() const override { return CROCODILE_BLOCK_SIZE; }
  void write_own_block(std::uint8_t* out) const override { out[0] = floating; }
  // A byte other than 0 or 1 is refused.
  bool read_own_block(const std::uint8_t* in) override;

  // 1 while it floats at the surface height, 0 while it lies at the bottom.
  std::uint8_t floating = 0;
};

void register_crocodile_tasks();
