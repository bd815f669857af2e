/*
 * Gives the player's keeper its start: the ordinary staff start runs first, then a scenario
 * replaces the random morale, the skills and the pay with values taken from the career profile.
 */
#include "game/people/unit_player_character.h"

#include <algorithm>

#include "game/flow/game.h"
#include "game/flow/player_profile.h"
#include "game/flow/scenario_res.h"

namespace {
constexpr std::int16_t PLAYER_COUNTRY = 3;
constexpr float FULL = 100.0f;
}  // namespace

void UnitPlayerCharacter::init(std::int16_t zoo_id, std::int16_t x, std::int16_t z, std::int16_t type_of_person,
                               std::uint8_t gender_letter, const HumanLook* human_look) {
  UnitStaff::init(zoo_id, x, z, type_of_person, gender_letter, human_look);
  country = PLAYER_COUNTRY;
  // Outside a scenario the morale drawn by the staff start stays, and only the country is fixed.
  if (game.scenario_number <= 0) return;
  const std::int32_t results = player_profile.result_count(), scenarios = scenario_res.scenario_count();
  // The order here must match the profile's attributes 0 to 3.
  float* const skills[] = {&subdue, &care, &feeding, &curing};
  for (int i = 0; i < 4; ++i) *skills[i] = career_skill(player_profile.attributes[i], results, scenarios);
  diligence = FULL;
  target_morale = FULL;
  morale = FULL;
  salary = 0.0f;
  salary_owed = 0.0f;
}

const char* UnitPlayerCharacter::display_name() { return player_profile.name.c_str(); }

// Example: base 40 with 5 results in 20 scenarios gives 40 + 60 x 0.25 = 55.
float UnitPlayerCharacter::career_skill(float base, std::int32_t results, std::int32_t scenarios) {
  if (scenarios <= 0) return base;
  // More results than scenarios would lift a skill past 100.
  const float f = std::clamp(static_cast<float>(results) / static_cast<float>(scenarios), 0.0f, 1.0f);
  return base + (FULL - base) * f;
}
