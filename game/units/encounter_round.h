#pragma once
// When units look round for encounters: each on one update tick in
// ENCOUNTER_TICKS (its id picks which), and a response's check frequency
// counts those looks (unit_process.cpp, respond_res.cpp).
#include <cstdint>

inline constexpr std::uint32_t ENCOUNTER_TICKS = 8;

// The count of the units' looks so far: it moves by one from one look of a
// unit to its next, whatever the game speed.
std::uint32_t encounter_round();
