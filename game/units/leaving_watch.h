#pragma once
// A count of the changes that can alter how many party leaders are leaving
// a zoo: a unit's current task code set to or from leaving the zoo, a
// party's members changing, a visitor filed into or out of a zoo's list, a
// unit read from a file or let go. Zoo::leaving_party_leaders keeps its
// count while the count stands still, so the visitor rules that ask whether
// the zoo has too many visitors no longer walk every visitor each time.
#include <cstdint>

class Unit;

extern std::uint32_t leaving_watch_epoch;

inline void leaving_watch_touch() { ++leaving_watch_epoch; }
// A unit's current task code went from `before` to `after`.
void leaving_watch_task(std::int32_t before, std::int32_t after);
// The unit is filed in or out, let go, or changes its party: only a unit
// leaving the zoo can change the count.
void leaving_watch_unit(const Unit& unit);
