#pragma once
// A count of the changes to the zoos' sector item lists: an item filed into
// or out of a sector, a sector emptied or read from a file. What is counted
// from the items under a rectangle stays right while the count stands still
// and the cells' areas are unchanged.
#include <cstdint>

extern std::uint64_t sector_watch_epoch;
