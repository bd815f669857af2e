#pragma once
// The shared spiral offset table behind Util::spiral_offset.
#include <cstdint>

namespace spiral {

// Offsets of entries 1 to 900, filled by the first Util constructed.
extern std::int8_t table_x[901];
extern std::int8_t table_y[901];
extern std::uint16_t table_count;

void build_table();

// The offset of entry k (k >= 1) by the ring rule, for any k.
void compute(std::int64_t k, std::int32_t& dx, std::int32_t& dy);

}  // namespace spiral
