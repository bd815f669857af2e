#pragma once
// What a waiting walker last found on the cells ahead of it (Unit::wait_step):
// blocked, by no item. While the wait goes on, the probe and the walker's own
// cells stay the same, the zoo's layout is unchanged (walk_layout_changes)
// and no cell of the probe's footprint was marked since (Zoo::cell_changed),
// the test would find the same, so it is not made again; the push of the
// units in the way still happens every tick (it starts their tasks).
#include <cstdint>

class Unit;

// True when the way at (probe_x, probe_z) is known to be still blocked.
bool blocked_way_known(Unit& unit, std::int16_t probe_x, std::int16_t probe_z);
void remember_blocked_way(Unit& unit, std::int16_t probe_x, std::int16_t probe_z);
// A new wait (or none) starts from nothing known.
void forget_blocked_way(const Unit& unit);
// Tests answered from memory since the start (for tests and benchmarks).
std::int64_t blocked_way_answers();
