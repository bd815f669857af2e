#pragma once
// What the player character reads of the career: the player's name, four
// base skills and how many scenario results are recorded, and how many
// scenarios the scenario table holds.
#include <cstdint>

// The name the player gave the career ("" for none).
const char* career_player_name();
// The number of scenario results the career profile records.
std::int32_t career_results_recorded();
// Base skill i (1 to 4: subdue, care, feeding, curing), 0 to 100.
float career_base_skill(int i);
// The number of scenarios of the scenario table.
std::int32_t career_scenario_count();
