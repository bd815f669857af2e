#pragma once
// A sprinkler (item kind 152): its spray, the "SPRINKLERSYSTEM" particle
// effect, is switched every 30 game minutes (a restart waits while it rains)
// and turns about the vertical while it runs.
#include "game/objects/item.h"

class ItemSprinkler : public Item {
 public:
  static constexpr const char* EFFECT = "SPRINKLERSYSTEM";
  static constexpr float SWITCH_MINUTES = 30.0f;
  static constexpr float TURN_PER_MS = 0.0007f;  // radians

  void place(std::int16_t zoo, std::int16_t type, std::uint8_t direction, std::int16_t x, std::int16_t z) override;
  ItemSprinkler* as_sprinkler() override { return this; }
  // Saved games: the item's record, then an empty image of its own.
  bool write(File& file) override;
  bool read(File& file) override;
  void process() override;

  // The spray's switch; true when it was running at the test.
  bool switch_spray();
  // Turns the spray's velocities by `angle` radians about the vertical.
  void turn_spray(float angle);
};
