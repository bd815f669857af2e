#pragma once
// A count of the changes to the zoos' unit buckets (game/zoo/unit_buckets.h):
// a unit filed into or out of them, or the buckets emptied. What is kept of
// a share of the buckets stays right while the count stands still.
#include <cstdint>

extern std::uint64_t unit_bucket_watch_epoch;

inline void unit_buckets_changed() { ++unit_bucket_watch_epoch; }
