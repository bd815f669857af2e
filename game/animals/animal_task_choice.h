#pragma once
// The pieces of the animals' task choice that the rest of the game and the
// tests reach: the candidate draw and the switches of the later subsystems.
#include <cstdint>
#include <span>

struct AnimalTaskRule;

// A rule taking part in one choice, with its frequency value.
struct TaskCandidate {
  const AnimalTaskRule* rule;
  float frequency;
};

// The winner of x drawn from 0 to the frequency total: walking the list,
// the first candidate for which x is at or above the total left after
// taking its own frequency off. The last one when rounding leaves none.
const TaskCandidate& pick_task_candidate(std::span<const TaskCandidate> candidates, float total, float x);

// Tasks the choice treats by number.
inline constexpr std::int32_t FIRST_DEATH_TASK = 12, LAST_DEATH_TASK = 16;
inline constexpr std::int32_t UNIT_TASK_ANIMAL_ATTACK_FENCE = 30;
// Item kinds an animal may leave by itself: a transport container, and the
// kind whose state value below 2 lets it out.
inline constexpr std::int32_t ITEM_KIND_TRANSPORT_CONTAINER = 85, ITEM_KIND_ANIMAL_CRATE = 167;
