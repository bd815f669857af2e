#pragma once
// A count of the changes to the zoos' cage slots: a cage made, let go or
// read from a file. What is kept by a cage's area id stays right while the
// count stands still.
#include <cstdint>

extern std::uint64_t cage_slot_watch_epoch;
