// Illness: contagion on the hourly role, and the sickness check the task
// choice runs once after it.
#include <algorithm>
#include <cmath>

#include "engine/app/game_hooks.h"
#include "engine/core/util.h"
#include "game/animals/unit_animal.h"
#include "game/data/disease_res.h"
#include "game/data/species_res.h"
#include "game/units/unit_constants.h"
#include "game/zoo/cage.h"
#include "game/zoo/zoo.h"

namespace {

// Scenarios whose animals fall ill more easily: the gorilla's scurvy (6) and
// the epidemic (21).
constexpr std::int16_t SCENARIO_GORILLA_SCURVY = 6, SCENARIO_EPIDEMIC = 21, SCENARIO_FIRST = 1;

// Diseases count from 1, so 0, a negative number or one past the table gives null.
const DiseaseEntry* disease_of(std::int8_t number) {
  return number >= 1 && number <= disease_res.count() ? &disease_res.record(static_cast<std::uint8_t>(number))
                                                      : nullptr;
}

bool healthy(const UnitAnimal& a) {
  return a.health == UnitAnimal::HEALTH_EXCELLENT || a.health == UnitAnimal::HEALTH_GOOD;
}

}  // namespace

// When the caller's loop comes to the sick carrier itself, healthy() turns it away.
void UnitAnimal::give_contagion(UnitAnimal& other, const DiseaseEntry& entry, float strength) {
  if (!other.is_outside_item() || !healthy(other) || !entry.affects_species(other.subspecies())) return;
  const float distance = unit_constants.animal.cdisdist;
  const auto gap = static_cast<float>(Util::rect_gap(tile_x, tile_z, tile_x2(), tile_z2(), other.tile_x,
                                                     other.tile_z, other.tile_x2(), other.tile_z2()));
  // A zero reach spreads nothing rather than divide by it.
  const float x = distance != 0.0f ? std::max(0.0f, (distance - gap) / distance) : 0.0f;
  // The chance falls evenly with distance: with cdisdist 10 and a gap of 4, x is 0.6, so a
  // strength of 50 needs a draw below 30.
  if (static_cast<float>(util.random(100)) < strength * x) {
    other.health = HEALTH_SICK;
    other.disease = disease;
  }
}

void UnitAnimal::affect_nearby() {
  const AnimalSettings& k = unit_constants.animal;
  const DiseaseEntry* entry = disease_of(disease);
  if (entry && health != HEALTH_DEATH && is_outside_item() && (entry->flags & DiseaseEntry::CONTAGIOUS)) {
    const float strength = health == HEALTH_SICK        ? k.cdissifa
                           : health == HEALTH_VERY_SICK ? k.cdisvsfa
                                                        : 0.0f;
    Zoo* z = zoo();
    // In a cage only cage mates are at risk; without one, the zoo's whole animal list is walked
    // and distance decides.
    if (Cage* c = cage()) {
      for (std::int32_t n = 1; n <= c->animal_count(); ++n)
        if (UnitAnimal* other = c->animal(n)) give_contagion(*other, *entry, strength);
    } else if (z) {
      for (std::int32_t n = 1; n <= z->animal_count(); ++n)
        if (UnitAnimal* other = z->animal(n)) give_contagion(*other, *entry, strength);
    }
  }
  // Set on every call, whether the animal is ill or not; check_sickness clears it.
  animal_flags |= FLAG_SICKNESS_CHECK_DUE;
  update_advertising();
}

// Returns false only when this check has made the animal die. The flag is cleared before the early
// returns, so a check that does not apply is used up as well.
bool UnitAnimal::check_sickness() {
  const AnimalSettings& k = unit_constants.animal;
  animal_flags = static_cast<std::uint8_t>(animal_flags & ~FLAG_SICKNESS_CHECK_DUE);
  const std::int16_t scenario = game_hooks().scenario_number();
  if (!cage() || !is_outside_item() || scenario == SCENARIO_FIRST ||
      (animal_flags & FLAG_SCENARIO_DISEASE_GIVEN))
    return true;
  const Subspecies* s = subspecies_record();
  if (!s) return true;
  const bool gorilla_scurvy = scenario == SCENARIO_GORILLA_SCURVY && as_gorilla();
  const bool special = gorilla_scurvy || scenario == SCENARIO_EPIDEMIC;
  for (int category = DISEASE_NUTRITION; category <= DISEASE_POOR_ENVIRONMENT; ++category) {
    float v = 0.0f;
    if (category == DISEASE_NUTRITION) {
      v = k.sickhung * hungry_level + k.sickthir * thirsty_level;
    } else {
      // The result is dropped: the call is there to bring comfort_factor up to date before it is
      // read.
      comfort();
      v = 100.0f - (k.sickhygi * comfort_factor[FACTOR_E] + k.sickterr * comfort_factor[FACTOR_B]);
    }
    // A v of 50 with power 2 gives 25; a special scenario then raises that to min(100, 125) = 100.
    float p = std::clamp(std::pow(std::max(0.0f, v) / 100.0f, s->sick_resist_power) * 100.0f, 0.0f, 100.0f);
    if (special) p = std::min(100.0f, p * 5.0f);
    if (!(p > k.sickcons)) continue;
    // The draw must reach 100 - p, so worse conditions need a smaller one: at p 70, a draw of 30
    // or more worsens the health.
    const auto r = static_cast<float>(util.random(static_cast<std::uint32_t>(std::max(0.0f, k.sickcons))));
    if (r < 100.0f - p) continue;
    // Worse by one state.
    if (health == HEALTH_GOOD) {
      health = HEALTH_SICK;
      // A gorilla in the scurvy scenario gets that disease whatever the category; otherwise one is
      // picked by subspecies and category.
      disease = static_cast<std::int8_t>(gorilla_scurvy ? disease_res.find("SCURVY")
                                                        : disease_res.pick(subspecies(), category));
      if (special) animal_flags |= FLAG_SCENARIO_DISEASE_GIVEN;
    } else if (health == HEALTH_VERY_SICK) {
      const DiseaseEntry* entry = disease_of(disease);
      // Without a fatal disease a very sick animal stays as it is, yet the check still ends.
      if (entry && (entry->flags & DiseaseEntry::FATAL)) {
        health = HEALTH_DEATH;
        return false;
      }
    } else if (health >= HEALTH_EXCELLENT && health < HEALTH_DEATH) {
      // Adding 1 relies on the states being numbered from mildest to worst; no disease is given on
      // this path.
      health = static_cast<std::int8_t>(health + 1);
    }
    // At most one category takes effect per check, and nutrition is tried first.
    return true;
  }
  return true;
}
