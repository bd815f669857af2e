// Stand-in until the career profile lands: a new career with no name, no
// results, the character screen's starting skills and no scenario table.
#include "game/people/player_character_profile.h"

namespace {
constexpr float STARTING_SKILL = 20.0f;
}  // namespace

const char* career_player_name() { return ""; }
std::int32_t career_results_recorded() { return 0; }
float career_base_skill(int i) { return i >= 1 && i <= 4 ? STARTING_SKILL : 0.0f; }
std::int32_t career_scenario_count() { return 0; }
