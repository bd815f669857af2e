#pragma once
// Facings stored in one byte, 256 units to the turn, so that they wrap by
// themselves; with compass directions (0 to 7, direction d = d * 32) and a
// float companion, TurnAngle, that holds the fraction of a turn.
#include <cstdint>

// Fills the shared sine and tangent tables; sin and cos do it on first use.
void build_trig_tables();

class ByteAngle {
 public:
  ByteAngle() = default;
  explicit ByteAngle(std::uint8_t v) : value(v) {}

  void set_raw(std::uint8_t v) { value = v; }
  std::uint8_t raw() const { return value; }
  // Rounded to the nearest unit, halves away from zero, modulo 256.
  void set_radians(float x);
  float radians() const;
  // Truncated towards zero, modulo 256.
  void set_degrees(float x);
  float degrees() const;
  void set_turns(float x);
  float turns() const;
  void set_direction8(std::int32_t d);
  // The nearest compass direction, 0 to 7.
  std::int32_t direction8() const;
  void set_from_vector(float x, float y);
  // The angle 0 to 45 degrees (units 0 to 32) whose tangent is nearest x.
  void set_from_tangent(float x);

  ByteAngle minus(ByteAngle other) const { return ByteAngle(static_cast<std::uint8_t>(value - other.value)); }
  ByteAngle plus(ByteAngle other) const { return ByteAngle(static_cast<std::uint8_t>(value + other.value)); }
  ByteAngle negated() const { return ByteAngle(static_cast<std::uint8_t>(256 - value)); }
  void add(ByteAngle other) { value = static_cast<std::uint8_t>(value + other.value); }
  void subtract(ByteAngle other) { value = static_cast<std::uint8_t>(value - other.value); }

  // Raw unsigned comparisons. at_least is true when `other` is not below this.
  bool equals(ByteAngle other) const { return value == other.value; }
  bool differs(ByteAngle other) const { return value != other.value; }
  bool at_least(ByteAngle other) const { return other.value >= value; }
  bool below(ByteAngle other) const { return value < other.value; }
  bool above(ByteAngle other) const { return value > other.value; }
  bool not_below(ByteAngle other) const { return value >= other.value; }

  // Distance from 0 the shorter way round, 0 to 128.
  std::int32_t magnitude() const { return value > 128 ? 256 - value : value; }
  // The shorter way round between the two, 0 to 128.
  std::int32_t distance_to(ByteAngle other) const;
  // Moves one step towards the target; true once it is reached.
  bool turn_towards(ByteAngle target, std::int32_t step);

  float sin() const;
  float cos() const;

  std::uint8_t value = 0;
};

// Compass direction 0 to 7 of a grid step (0 is -y, 2 is +x, 4 is +y, 6 is -x).
std::int32_t direction8_between(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);
// 0 to 15: the eight directions and 8 + k half-way between k and k + 1.
std::int32_t direction16_between(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);

// An angle as the fraction of a turn in [0, 1); 0.5 is the half turn.
class TurnAngle {
 public:
  TurnAngle() = default;

  void set_turns(float x);
  float turns() const { return value; }
  void set_radians(float x);
  float radians() const;
  void set_degrees(float x);
  float degrees() const { return value * 360.0f; }
  void set_direction8(std::int32_t d);
  // Rounded to the nearest eighth, 0 to 7.
  std::int32_t direction8() const;
  void set_from_vector(float x, float y);

  TurnAngle negated() const;
  TurnAngle plus(TurnAngle other) const;
  TurnAngle minus(TurnAngle other) const;
  void add(TurnAngle other) { *this = plus(other); }
  void subtract(TurnAngle other) { *this = minus(other); }

  bool equals(TurnAngle other) const { return value == other.value; }
  bool differs(TurnAngle other) const { return value != other.value; }
  bool at_least(TurnAngle other) const { return other.value >= value; }
  bool below(TurnAngle other) const { return value < other.value; }
  bool above(TurnAngle other) const { return value > other.value; }
  bool not_below(TurnAngle other) const { return value >= other.value; }

  float magnitude() const { return value > 0.5f ? 1.0f - value : value; }
  float distance_to(TurnAngle other) const;
  bool turn_towards(TurnAngle target, float step);

  float sin() const;
  float cos() const;

  float value = 0;
};
