#pragma once
// Helpers the walking steps share.
#include <cstdint>

// The column (row) a footprint edge moving from `current` toward `node`
// occupies: the next one as soon as the edge has left the current one.
std::int16_t step_into_cell(float new_edge, std::int16_t current, std::int16_t node);
// How long a blocked walk waits before it looks again: 800 to 10000 ms.
std::int32_t random_wait_ms();
