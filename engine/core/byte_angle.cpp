/*
 * Converts between angle units and one-byte or fractional turns, steps angles towards a target and
 * classifies grid offsets into directions. Byte angles funnel floating input through wrap_units
 * and take sine and cosine from shared tables, which are built on first need. Turn angles funnel
 * their arithmetic through wrap_turn, which keeps the value in [0, 1), and call the maths library
 * directly.
 */
#include "engine/core/byte_angle.h"

#include <cmath>
#include <cstdlib>

namespace {

constexpr double TWO_PI = 6.283185307179586;

// A quarter turn with both ends included: the mirrored lookup 64 - i reaches index 64 when i is 0.
float sine_table[65];
// Every angle's sine and cosine, read from sine_table's quarter: a lookup
// each, where the quarter's switch was a branch walkers mispredicted.
float full_sine[256];
float full_cosine[256];
// Tangents of units 0 to 32, rising throughout, which the bisection in set_from_tangent relies on.
float tangent_table[33];
bool tables_built = false;

void ensure_tables() {
  if (!tables_built) build_trig_tables();
}

// Whole units modulo 256 from a value already rounded or truncated.
std::uint8_t wrap_units(double units) {
  // Converting an infinity or NaN to an integer is undefined, so such input becomes angle 0.
  if (!std::isfinite(units)) return 0;
  double m = std::fmod(units, 256.0);
  // fmod keeps the sign of its first operand: -64 comes back as -64 and is lifted to 192.
  if (m < 0) m += 256.0;
  return static_cast<std::uint8_t>(static_cast<int>(m) & 0xFF);
}

}  // namespace

void build_trig_tables() {
  for (int i = 0; i < 64; ++i) sine_table[i] = static_cast<float>(std::sin(i * TWO_PI / 256.0));
  // The ends are set outright so that the quarter turn gives exactly 1, free of rounding.
  sine_table[64] = 1.0f;
  for (int v = 0; v < 256; ++v) {
    const int i = v & 0x3F;
    // The top two bits choose the quarter and the low six the place in it. Unit 96 is quarter 64
    // with i = 32, so its sine is entry 32 and its cosine the negative of entry 32.
    switch (v & 0xC0) {
      case 0:
        full_sine[v] = sine_table[i];
        full_cosine[v] = sine_table[64 - i];
        break;
      case 64:
        full_sine[v] = sine_table[64 - i];
        full_cosine[v] = -sine_table[i];
        break;
      case 128:
        full_sine[v] = -sine_table[i];
        full_cosine[v] = -sine_table[64 - i];
        break;
      default:
        full_sine[v] = -sine_table[64 - i];
        full_cosine[v] = sine_table[i];
    }
  }
  for (int i = 0; i < 32; ++i) tangent_table[i] = static_cast<float>(std::tan(i * TWO_PI / 256.0));
  tangent_table[32] = 1.0f;
  tables_built = true;
}

// --- ByteAngle -------------------------------------------------------------

void ByteAngle::set_radians(float x) {
  // The factor is 256 / (2 * pi). Negative values are mirrored before rounding, so -2.5 units
  // become -3, not -2.
  double units = static_cast<double>(x) * 40.74366543152521;
  value = wrap_units(units >= 0 ? std::floor(units + 0.5) : -std::floor(0.5 - units));
}

float ByteAngle::radians() const { return static_cast<float>(value * 0.02454369260617026); }

void ByteAngle::set_degrees(float x) {
  // Single precision on purpose: 360 * 0.7111111f rounds to exactly 256.
  value = wrap_units(std::trunc(x * 0.7111111f));
}

float ByteAngle::degrees() const { return static_cast<float>(value) * 1.40625f; }

void ByteAngle::set_turns(float x) { value = wrap_units(std::trunc(x * 256.0f)); }

float ByteAngle::turns() const { return static_cast<float>(value) / 256.0f; }

// The cast wraps out-of-range directions: 8 becomes 0, and -1 becomes 224, which is direction 7.
void ByteAngle::set_direction8(std::int32_t d) { value = static_cast<std::uint8_t>(d * 32); }

// Adding 15 rather than 16 sends exact halves to the lower direction: 16 gives 31 / 32 = 0, 17
// gives 1. The mask brings 241 and above round to 0.
std::int32_t ByteAngle::direction8() const { return ((value + 15) & 0xFF) / 32; }

void ByteAngle::set_from_vector(float x, float y) { set_radians(std::atan2(y, x)); }

// Bisects for the two neighbouring entries around x and takes the closer, the lower one on a tie.
// Negative x ends at 0 and x above 1 at 32.
void ByteAngle::set_from_tangent(float x) {
  ensure_tables();
  int lo = 0, hi = 32;
  while (hi - lo > 1) {
    int mid = (lo + hi) / 2;
    if (tangent_table[mid] <= x) {
      lo = mid;
    } else {
      hi = mid;
    }
  }
  value = static_cast<std::uint8_t>(x - tangent_table[lo] <= tangent_table[hi] - x ? lo : hi);
}

std::int32_t ByteAngle::distance_to(ByteAngle other) const {
  // The mask gives the forward distance even across zero: from 250 to 10 it is 16.
  std::int32_t d = (other.value - value) & 0xFF;
  return d <= 128 ? d : 256 - d;
}

bool ByteAngle::turn_towards(ByteAngle target, std::int32_t step) {
  // Snapping when the rest is within one step prevents overshooting and swinging about the target.
  if (distance_to(target) <= step) {
    value = target.value;
    return true;
  }
  auto by = ByteAngle(static_cast<std::uint8_t>(step));
  // Picks the shorter way round: from 250 to 10 the plain difference is 240, over 128, so it goes
  // forwards through zero. At exactly half a turn the direction depends on which value is larger.
  bool forwards = value >= target.value ? value - target.value > 128 : target.value - value <= 128;
  if (forwards) {
    add(by);
  } else {
    subtract(by);
  }
  return false;
}

float ByteAngle::sin() const {
  ensure_tables();
  return full_sine[value];
}

float ByteAngle::cos() const {
  ensure_tables();
  return full_cosine[value];
}

// --- grid directions -------------------------------------------------------

std::int32_t direction8_between(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
  // Widened to 64 bits because the difference of two 32-bit coordinates can overflow.
  std::int64_t dx = std::llabs(static_cast<std::int64_t>(x2) - x1);
  std::int64_t dy = std::llabs(static_cast<std::int64_t>(y2) - y1);
  // An axis wins once its offset is at least twice the other; 3 by 5 is still diagonal, 3 by 6 is
  // not. Identical points give 0.
  if (x1 == x2 || dy >= 2 * dx) return y2 > y1 ? 4 : 0;
  if (dx >= 2 * dy) return x2 > x1 ? 2 : 6;
  if (x2 > x1) return y2 > y1 ? 3 : 1;
  return y2 > y1 ? 5 : 7;
}

std::int32_t direction16_between(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
  std::int64_t c = static_cast<std::int64_t>(x2) - x1, d = static_cast<std::int64_t>(y2) - y1;
  std::int64_t ac = std::llabs(c), ad = std::llabs(d);
  // Diagonal while neither offset reaches one and a half times the other: 3 by 4 qualifies, 2 by 3
  // does not.
  if (2 * ad < 3 * ac && 2 * ac < 3 * ad) {
    if (c > 0) return d > 0 ? 3 : 1;
    return d > 0 ? 5 : 7;
  }
  if (2 * ad >= 3 * ac) {  // mostly along y
    // On the axis only when the long offset exceeds five times the short one: 1 by 6 is, 2 by 10
    // is half-way. Identical points also arrive here and give 8.
    bool on_axis = 5 * ac < ad;
    if (d > 0) return on_axis ? 4 : c >= 0 ? 11 : 12;
    return on_axis ? 0 : c >= 0 ? 8 : 15;
  }
  bool on_axis = 5 * ad < ac;  // mostly along x
  if (c > 0) return on_axis ? 2 : d < 0 ? 9 : 10;
  return on_axis ? 6 : d > 0 ? 13 : 14;
}

// --- TurnAngle -------------------------------------------------------------

namespace {

float wrap_turn(double x) {
  if (!std::isfinite(x)) return 0;
  double f = x - std::trunc(x);
  if (f < 0) f += 1.0;
  auto r = static_cast<float>(f);
  // A tiny negative such as -1e-9 becomes 0.999999999, which rounds to 1.0f as a float; it is
  // folded to 0 to keep the range half-open.
  return r >= 1.0f ? 0.0f : r;
}

TurnAngle turn_of(double x) {
  TurnAngle t;
  t.value = wrap_turn(x);
  return t;
}

}  // namespace

void TurnAngle::set_turns(float x) { value = wrap_turn(x); }

void TurnAngle::set_radians(float x) { value = wrap_turn(x / TWO_PI); }

float TurnAngle::radians() const { return static_cast<float>(value * TWO_PI); }

void TurnAngle::set_degrees(float x) { value = wrap_turn(x / 360.0); }

void TurnAngle::set_direction8(std::int32_t d) { value = wrap_turn(d * 0.125); }

std::int32_t TurnAngle::direction8() const {
  // The remainder folds the top half-eighth back: 0.9375 gives floor(8.0) = 8, hence 0.
  return static_cast<std::int32_t>(std::floor(value * 8.0f + 0.5f)) % 8;
}

void TurnAngle::set_from_vector(float x, float y) { set_radians(std::atan2(y, x)); }

// Zero gives 1.0, which the wrap returns to 0.
TurnAngle TurnAngle::negated() const { return turn_of(1.0 - value); }

TurnAngle TurnAngle::plus(TurnAngle other) const { return turn_of(static_cast<double>(value) + other.value); }

TurnAngle TurnAngle::minus(TurnAngle other) const {
  return turn_of(static_cast<double>(value) - other.value);
}

float TurnAngle::distance_to(TurnAngle other) const {
  // The wrapped difference is the forward way round: from 0.75 to 0.25 it is 0.5.
  float d = other.minus(*this).value;
  return d <= 0.5f ? d : 1.0f - d;
}

bool TurnAngle::turn_towards(TurnAngle target, float step) {
  if (distance_to(target) <= step) {
    value = target.value;
    return true;
  }
  // Same choice of side as ByteAngle::turn_towards, with 0.5 as the half turn.
  bool forwards = value >= target.value ? value - target.value > 0.5f : target.value - value <= 0.5f;
  value = wrap_turn(static_cast<double>(value) + (forwards ? step : -step));
  return false;
}

float TurnAngle::sin() const { return static_cast<float>(std::sin(value * TWO_PI)); }

float TurnAngle::cos() const { return static_cast<float>(std::cos(value * TWO_PI)); }
