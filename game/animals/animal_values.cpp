// Happiness, reputation, rating and resale value, and the mood icons.
#include <algorithm>

#include "game/animals/unit_animal.h"
#include "game/data/economy_constants.h"
#include "game/data/species_res.h"
#include "game/flow/firm.h"
#include "game/flow/group.h"
#include "game/screens/kit/action_cost_display.h"
#include "game/units/unit_constants.h"
#include "game/zoo/zoo.h"

namespace {

// Only the part above the base counts: value 70, base 50 and weight 0.5 give 10, while a value of
// 40 gives 0.
float over(float value, float base, float weight) { return std::max(0.0f, value - base) * weight; }

Firm* firm_of(UnitAnimal& animal) {
  Zoo* zoo = animal.zoo();
  return zoo ? zoo->firm() : nullptr;
}

// Raises a reputation part by `by` unless it is full; true when it changed.
bool raise(float& part, float by) {
  // A full part returns false, which lets the callers leave the firm's reputation unmarked.
  if (part >= 100.0f) return false;
  part = std::min(100.0f, part + by);
  return true;
}

}  // namespace

// Comfort less the penalties for health and for each need above its base, held between a floor and
// 100. With comfort 60 and happdeno 4 the floor is 15, so penalties of 50 give 15 and not 10.
float UnitAnimal::happiness() {
  const AnimalSettings& k = unit_constants.animal;
  const float c = comfort();
  // The health penalty is flat: sick and very sick cost the same.
  const float health_penalty = health == HEALTH_EXCELLENT || health == HEALTH_GOOD ? 0.0f : k.happheal;
  const float penalties =
      health_penalty + over(hungry_level, k.happhunb, k.happhung) +
      over(thirsty_level, k.happthib, k.happthir) + over(angry_level, k.happangb, k.happangr) +
      over(scared_level, k.happscab, k.happscar) + over(injured_level, k.happinjb, k.happinju);
  // A zero denominator sets no floor beyond 0.
  const float floor = k.happdeno != 0.0f ? c / k.happdeno : 0.0f;
  // The floor is capped at 100 because std::clamp needs its lower bound no higher than its upper
  // one.
  return std::clamp(c - penalties, std::min(floor, 100.0f), 100.0f);
}

float UnitAnimal::reputation() const {
  const AnimalSettings& k = unit_constants.animal;
  // An animal with any training potential uses the second column of weights for advertising, sales
  // and performance; the weight for being seen is the same for both.
  const int set = training_potential == 0.0f ? 0 : 1;
  return std::clamp(advertising_reputation * k.rep_adv[set] + sales_reputation * k.rep_sal[set] +
                        performance_reputation * k.rep_per[set] + seen_reputation * k.repseeaw,
                    0.0f, 100.0f);
}

float UnitAnimal::add_sales_reputation(std::int16_t n) {
  if (raise(sales_reputation, n * unit_constants.animal.repuitsa))
    if (Firm* firm = firm_of(*this)) firm->mark_reputation_dirty();
  return sales_reputation;
}

float UnitAnimal::add_performance_reputation(std::int16_t n) {
  if (raise(performance_reputation, n * unit_constants.animal.repuperf))
    if (Firm* firm = firm_of(*this)) firm->mark_reputation_dirty();
  return performance_reputation;
}

float UnitAnimal::add_seen_reputation(float amount) {
  const float x = amount * unit_constants.animal.repseean;
  // The readout is shown before the raise, so it appears even when the part is already full. It
  // shows ten times the gain but at least 1: a gain of 0.05 shows as 1, not 0.5.
  if (GameObject::actor)
    action_cost_display.show_cost(tile_x, tile_z, tile_x2(), tile_z2(), std::max(x * 10.0f, 1.0f),
                                  READOUT_GREEN, 0, 0, 0.0f);
  raise(seen_reputation, x);
  return seen_reputation;
}

float UnitAnimal::update_advertising() {
  const AnimalSettings& k = unit_constants.animal;
  const float budget = advertising_budget;
  // A zero budget scale would make the step infinite: no advertising then.
  if (budget <= 0.0f || advertising_reputation >= 100.0f || k.maxadver == 0.0f) return advertising_reputation;
  const float step = budget / k.maxadver * k.advespec;
  if (step <= 0.0f) return advertising_reputation;
  const float grown = std::min(100.0f, advertising_reputation + step);
  // A full step costs a 24th of the budget, and a step cut short at 100 costs its share. With
  // budget 240, step 4 and reputation 98, the gain is 2 and the cost 5 instead of 10.
  const float cost = (grown - advertising_reputation) / step * budget / 24.0f;
  Firm* firm = firm_of(*this);
  Group* group = firm ? firm->group() : nullptr;
  // Tested before anything is changed, so without a group or enough cash both reputation and money
  // stay as they were. Past here the firm is not null either, since the group came from it.
  if (!group || group->cash() < cost) return advertising_reputation;
  // Compared before the assignment below, after which the two would always be equal.
  const bool changed = grown != advertising_reputation;
  advertising_reputation = grown;
  if (cost > 0.0f) {
    // The same cost is booked twice, once with the firm and once with its group.
    firm->add_expense(MONEY_ADVERTISING, cost);
    group->add_expense(MONEY_ADVERTISING, cost);
  }
  if (changed) firm->mark_reputation_dirty();
  return advertising_reputation;
}

float UnitAnimal::rating() {
  const AnimalSettings& k = unit_constants.animal;
  const Subspecies* s = subspecies_record();
  const float rarity = s ? s->rarity : 0.0f;
  // A zero scale makes the rating 0 rather than divide by it.
  const float raw =
      k.ratiscal != 0.0f ? (reputation() * k.ratirepu + rarity * k.ratirari) / k.ratiscal * k.ratiboun : 0.0f;
  const bool rare = s && s->rare();
  // The boundary constant caps ordinary animals, while rare ones may reach 100. The inner max
  // keeps the upper bound from falling below 0.
  return std::clamp(raw, 0.0f, rare ? 100.0f : std::max(0.0f, k.ratiboun));
}

float UnitAnimal::price() const {
  const Subspecies* s = subspecies_record();
  return s ? s->price : 0.0f;
}

float UnitAnimal::resale_value() {
  const Subspecies* s = subspecies_record();
  return s ? economy.animal_sale_value(s->price, s->resell_value, rating(), health) : 0.0f;
}

// The icon is attached even before the animal has an actor: it shows once
// the actor is there, and costs nothing otherwise.
void UnitAnimal::show_mood_icon() {
  // Equal comfort shows no icon. The reference is only read here, so repeated calls compare with
  // the same value until other code moves it.
  const float now = comfort();
  if (now > comfort_reference)
    add_particle_effect("ICON_HAPPY");
  else if (now < comfort_reference)
    add_particle_effect("ICON_UNHAPPY");
}
