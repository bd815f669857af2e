#pragma once
// The species whose young ride on an adult's back: the anteater, the
// gorilla, the hippo and the koala. The pair is linked both ways
// (`riding_adult_id` in the young, `riding_baby_id` in the adult, see
// UnitAnimal::riding_adult); while the link holds the young chooses no task,
// stands on no cell of its own and plays its species' riding condition, and
// the adult takes it along when it moves to a tile or leaves the scene.
#include <cstdint>

#include "game/animals/unit_animal.h"

class UnitRidingAnimal : public UnitAnimal {
 public:
  // The links' saved block: carry_start_clock (u32), riding_adult_id (i16),
  // riding_baby_id (i16).
  static constexpr int RIDING_BLOCK_SIZE = 8;

  explicit UnitRidingAnimal(BabyRider rider) { baby_rider = rider; }

  // No choice while the choice is held, a task runs or it rides an adult.
  void select_task() override;
  // A riding young stands on no cell of its own.
  bool is_outside_item() override;
  std::int16_t animation_condition() override;
  // The young it carries goes first, to the same tile.
  void set_tile(std::int16_t x, std::int16_t z) override;
  // The young it carries leaves the scene first, the same way.
  void remove_from_scene(bool fade) override;

  int own_block_size() const override { return RIDING_BLOCK_SIZE; }
  void write_own_block(std::uint8_t* out) const override { write_riding_block(out); }
  bool read_own_block(const std::uint8_t* in) override;

 protected:
  void write_riding_block(std::uint8_t* out) const;
  void read_riding_block(const std::uint8_t* in);
};
