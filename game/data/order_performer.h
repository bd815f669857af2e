#pragma once
// What an order run asks of the game object carrying it out (a unit or an
// item): its animation group and condition, its eight-way heading when it is
// a unit, and its actor. The game objects implement it.
#include <cstdint>

class Actor;
class ByteAngle;

class OrderPerformer {
 public:
  virtual ~OrderPerformer() = default;

  // An animation group number of animation_res; 0 when it has none.
  virtual std::int32_t animation_group() { return 0; }
  // A condition code (COND_); 0 is the default condition.
  virtual std::int32_t animation_condition() { return 0; }
  // A unit's eight-way heading; null for a performer that is not a unit.
  virtual ByteAngle* unit_heading() { return nullptr; }
  // The performer's own actor; null while it has none.
  virtual Actor* actor() { return nullptr; }
};
