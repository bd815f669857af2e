// Integer and floating-point helpers of Util.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/core/util.h"

// Halves go away from zero: 2.5 gives 3 and -2.5 gives -3. The clamp comes before the cast because
// converting a double beyond the 32-bit range is undefined.
std::int32_t Util::round(double x) {
  double r = x >= 0 ? std::floor(x + 0.5) : -std::floor(0.5 - x);
  return static_cast<std::int32_t>(std::clamp(r, -2147483648.0, 2147483647.0));
}

// Halves go up here, unlike in round: -2.5 with 0 decimals gives -2. Negative decimals round to
// tens, hundreds and so on.
double Util::round_to(double x, std::int32_t decimals) {
  double scale = std::pow(10.0, decimals);
  return std::floor(x * scale + 0.5) / scale;
}

namespace {

// Nearest, with an exact half cut towards zero.
double round_half_to_zero(double scaled) {
  double whole = std::trunc(scaled);
  double frac = std::fabs(scaled - whole);
  // 2.5 gives 2 and -2.5 gives -2, while 2.51 gives 3.
  if (frac <= 0.5) return whole;
  return whole + (scaled < 0 ? -1.0 : 1.0);
}

}  // namespace

// Mode 1 rounds down, mode 2 rounds up, and any other mode takes the nearest value with halves
// towards zero. The scaling is done in double.
float Util::round_float(float x, std::int32_t decimals, std::int32_t mode) {
  double scale = std::pow(10.0, decimals);
  double scaled = static_cast<double>(x) * scale;
  double r = mode == 1 ? std::floor(scaled) : mode == 2 ? std::ceil(scaled) : round_half_to_zero(scaled);
  return static_cast<float>(r / scale);
}

float Util::round_cents(float x) { return round_float(x, 2, 0); }

std::int32_t Util::clamp(std::int32_t v, std::int32_t lo, std::int32_t hi) {
  return v < lo ? lo : v > hi ? hi : v;
}

double Util::clamp_double(double v, double lo, double hi) { return v < lo ? lo : v > hi ? hi : v; }

namespace {

// Distance between two closed ranges, each given low end first: 0..10 and 15..20 are 5 apart.
// Ranges that touch or overlap give 0.
std::int32_t gap(std::int32_t a1, std::int32_t a2, std::int32_t b1, std::int32_t b2) {
  if (b2 < a1) return a1 - b2;
  if (b1 > a2) return b1 - a2;
  return 0;
}

}  // namespace

// The larger of the two axis gaps, not the diagonal: gaps of 3 and 4 give 4.
std::int32_t Util::rect_gap(std::int32_t ax1, std::int32_t ay1, std::int32_t ax2, std::int32_t ay2,
                            std::int32_t bx1, std::int32_t by1, std::int32_t bx2, std::int32_t by2) {
  return std::max(gap(ax1, ax2, bx1, bx2), gap(ay1, ay2, by1, by2));
}

// The edges belong to the rectangles, so two that share only an edge or a corner overlap.
bool Util::rects_overlap(std::int32_t ax1, std::int32_t ay1, std::int32_t ax2, std::int32_t ay2,
                         std::int32_t bx1, std::int32_t by1, std::int32_t bx2, std::int32_t by2) {
  return ax1 <= bx2 && bx1 <= ax2 && ay1 <= by2 && by1 <= ay2;
}

std::int32_t Util::isqrt(std::int64_t v) {
  if (v <= 0) return 0;
  // A double holds integers exactly only up to 2^53, so the root is an estimate that the two loops
  // correct to the floor: 24 gives 4.
  auto r = static_cast<std::int64_t>(std::sqrt(static_cast<double>(v)));
  while (r * r > v) --r;
  while ((r + 1) * (r + 1) <= v) ++r;
  return static_cast<std::int32_t>(r);
}

std::int32_t Util::length2(std::int32_t x, std::int32_t y) {
  // Widened before multiplying: 50000 squared no longer fits 32 bits.
  return isqrt(static_cast<std::int64_t>(x) * x + static_cast<std::int64_t>(y) * y);
}

std::int32_t Util::distance(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
  return length2(x2 - x1, y2 - y1);
}

bool Util::nearly_equal(float a, float b, float tolerance) {
  // The tolerance is relative to the larger magnitude: 100 and 101 are equal at 0.01, since 1 <=
  // 1.01.
  return std::fabs(a - b) <= tolerance * std::max(std::fabs(a), std::fabs(b));
}

std::int32_t Util::set_bit(std::int32_t value, std::int32_t bit) {
  // Bits outside 0 to 19 leave the value unchanged.
  if (bit < 0 || bit > 19) return value;
  return value | (1 << bit);
}

std::int32_t Util::step_angle(std::int32_t dx, std::int32_t dy) {
  static const std::int32_t angles[9] = {225, 270, 315, 180, 0, 0, 135, 90, 45};
  // dx picks the row and dy the column: (1, 0) reads index 7, 90 degrees. Angle 0 points along +y,
  // and no step at all also gives 0.
  return angles[(std::clamp(dx, -1, 1) + 1) * 3 + std::clamp(dy, -1, 1) + 1];
}

// For the eight angles of step_angle this returns the signs they came from, such as 225 to (-1,
// -1).
void Util::direction_signs(std::int32_t angle, std::int32_t& dx, std::int32_t& dy) {
  dx = angle >= 45 && angle <= 135 ? 1 : angle >= 186 && angle <= 353 ? -1 : 0;
  dy = angle >= 96 && angle <= 264 ? -1 : angle < 85 || angle > 273 ? 1 : 0;
}

std::int32_t Util::direction8_distance(std::int32_t a, std::int32_t b) {
  // The second modulo lifts negative differences: 1 and 7 give 2, and the shorter way round is
  // then at most 4.
  std::int32_t d = ((a - b) % 8 + 8) % 8;
  return std::min(d, 8 - d);
}

void Util::chance_start() {
  chance_threshold = util.random(100) + 1;
  chance_total = 0;
}

// Amounts add up until the next chance_start, and the total must pass the threshold: at 50, adding
// 30 and 20 answers false, and 1 more answers true.
bool Util::chance_add(std::int32_t amount) {
  chance_total += amount;
  return chance_total > chance_threshold;
}

namespace {

// Magnitudes divided, the sign applied after rounding.
std::int32_t mul_div_signed(std::int32_t a, std::int32_t b, std::int32_t c, bool round) {
  if (c == 0) return 0;
  std::int64_t num = static_cast<std::int64_t>(a) * b;
  std::int64_t mag = num < 0 ? -num : num;
  // Widened before the negation, because the lowest 32-bit value has no positive 32-bit
  // counterpart.
  std::int64_t den = c < 0 ? -static_cast<std::int64_t>(c) : c;
  // Half the divisor is added to the magnitude, so halves go away from zero: -7 * 1 / 2 gives -4
  // rounded and -3 cut.
  std::int64_t q = round ? (mag + den / 2) / den : mag / den;
  return static_cast<std::int32_t>((num < 0) != (c < 0) ? -q : q);
}

std::uint32_t mul_div_plain(std::uint32_t a, std::uint32_t b, std::uint32_t c, bool round) {
  if (c == 0) return 0;
  std::uint64_t num = static_cast<std::uint64_t>(a) * b;
  return static_cast<std::uint32_t>(round ? (num + c / 2) / c : num / c);
}

}  // namespace

std::int32_t mul_div(std::int32_t a, std::int32_t b, std::int32_t c) {
  return mul_div_signed(a, b, c, false);
}

std::uint32_t mul_div_unsigned(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  return mul_div_plain(a, b, c, false);
}

std::int32_t mul_div_round(std::int32_t a, std::int32_t b, std::int32_t c) {
  return mul_div_signed(a, b, c, true);
}

std::uint32_t mul_div_round_unsigned(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  return mul_div_plain(a, b, c, true);
}
