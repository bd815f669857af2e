/*
 * Turns an entry number into a cell offset on a square spiral that grows outward from (0, 0).
 * build_table fills the shared tables once through compute. spiral_offset reads the entries they
 * hold and computes the others, so it gives the same answers before the tables are filled.
 */
#include "engine/core/util_spiral.h"

#include <algorithm>
#include <cmath>

#include "engine/core/util.h"

namespace spiral {

std::int8_t table_x[901];
std::int8_t table_y[901];
std::uint16_t table_count = 0;

void compute(std::int64_t k, std::int32_t& dx, std::int32_t& dy) {
  if (k <= 1) {
    dx = dy = 0;
    return;
  }
  // Ring m holds entries (2m - 1)^2 + 1 to (2m + 1)^2, 8m cells in four runs of 2m.
  auto m = std::max<std::int64_t>(1, static_cast<std::int64_t>((std::sqrt(static_cast<double>(k)) - 1) / 2));
  while (m > 1 && (2 * m - 1) * (2 * m - 1) >= k) --m;
  while ((2 * m + 1) * (2 * m + 1) < k) ++m;
  // For k = 6, m is 1 and j is 4, so run 2 with t = 0 gives (0, -1).
  std::int64_t j = k - (2 * m - 1) * (2 * m - 1) - 1;
  std::int64_t run = j / (2 * m), t = j % (2 * m);
  std::int64_t x = 0, y = 0;
  switch (run) {
    case 0:
      x = -(m - 1) + t, y = m;
      break;
    case 1:
      x = m, y = m - 1 - t;
      break;
    case 2:
      x = m - 1 - t, y = -m;
      break;
    default:
      x = -m, y = -m + 1 + t;
      break;
  }
  dx = static_cast<std::int32_t>(x);
  dy = static_cast<std::int32_t>(y);
}

void build_table() {
  if (table_count == Util::SPIRAL_SIZE) return;
  for (std::int32_t k = 1; k <= Util::SPIRAL_SIZE; ++k) {
    std::int32_t x, y;
    compute(k, x, y);
    table_x[k] = static_cast<std::int8_t>(x);
    table_y[k] = static_cast<std::int8_t>(y);
  }
  table_count = Util::SPIRAL_SIZE;
}

}  // namespace spiral

void Util::spiral_offset(std::int32_t k, std::int32_t w, std::int32_t h, std::int32_t& dx, std::int32_t& dy) {
  std::int64_t side = std::max<std::int64_t>(std::min(w, h), 0) + 1;
  std::int64_t cells = side * side;
  // Brings any k, zero and negatives included, into 1..cells: for w = h = 2 there are 9 cells, so
  // 10 becomes 1 and 0 becomes 9.
  std::int64_t wrapped = ((static_cast<std::int64_t>(k) - 1) % cells + cells) % cells + 1;
  if (wrapped <= spiral::table_count) {
    dx = spiral::table_x[wrapped];
    dy = spiral::table_y[wrapped];
    return;
  }
  spiral::compute(wrapped, dx, dy);
}
