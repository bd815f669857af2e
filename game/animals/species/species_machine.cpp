// The species step machine's task shapes (species_machine.h).
#include "game/animals/species/species_machine.h"

#include "game/data/species_res.h"
#include "game/objects/item.h"
#include "game/objects/item_res.h"
#include "game/units/unit_tasks.h"
#include "game/zoo/zoo.h"

namespace species_step {

namespace {
constexpr float FULL = 100.0f;
constexpr std::int32_t HUNGER_PER_LOOP = 10;
}  // namespace

std::int16_t no_loops(Unit&, Unit*) { return 0; }

std::int16_t argument_loops(Unit& self, Unit*) { return static_cast<std::int16_t>(self.task.argument); }

std::int16_t follower_hunger_loops(Unit&, Unit* other) {
  const UnitAnimal* a = other ? other->as_animal() : nullptr;
  // The level loses its fraction before the division, so a hunger of 57.9 becomes 57 and gives 5
  // loops, and anything below 10 gives 0.
  return a ? static_cast<std::int16_t>(static_cast<std::int32_t>(a->hungry_level) / HUNGER_PER_LOOP) : 0;
}

std::vector<Item*> main_list_items(UnitAnimal& animal, std::int16_t item_class, std::int16_t kind, ItemPlace place) {
  std::vector<Item*> found;
  Zoo* zoo = animal.zoo();
  if (!zoo) return found;
  const std::int32_t count = zoo->item_count(true);
  // Items are numbered from 1 up to and including the count, and empty numbers are skipped.
  // Matches keep the list's order, which the backward walks over candidates below depend on when
  // they break ties.
  for (std::int32_t n = 1; n <= count; ++n) {
    Item* item = zoo->item(n, true);
    if (!item) continue;
    const auto codes = item->type_codes();
    // A negative class or kind switches off its own test only, so -1 with kind 22 takes every item
    // of kind 22 whatever its class.
    if ((item_class >= 0 && codes.item_class != item_class) || (kind >= 0 && codes.kind != kind)) continue;
    if (place == ItemPlace::SAME_CAGE && !needs_step::in_same_cage(animal, *item)) continue;
    found.push_back(item);
  }
  return found;
}

void pair_leader_step(Unit& leader, const PairPlan& plan) {
  const std::int32_t step = leader.task.step;
  // Without S1 the code first + 1 is already S2, so the flag must be tested too, or the join would
  // be passed over. With leader_first 914, S2 is 915 without S1 and 916 with it.
  if (plan.with_s1 && step == plan.leader_first + 1) {
    leader.step_done(1);
  } else if (step == plan.s2(plan.leader_first)) {
    // Both sides must stand at the same stage, each in its own numbering: in a plan with firsts
    // 914 and 918 and no S1, a leader at 915 joins a follower at 919.
    Unit* follower = partner_at(leader, plan.s2(plan.follower_first), plan.follower_task);
    if (!follower) return;
    std::int16_t dx = 0, dz = 0;
    plan.offsets(leader, *follower, dx, dz);
    leader.link_pair(*follower, dx, dz, plan.relation, 0);
  } else if (step == plan.s3(plan.leader_first)) {
    Unit* follower = partner_at(leader, plan.s3(plan.follower_first), plan.follower_task);
    if (!follower) return;
    // The count is taken once and handed to both orders, so even a random count gives both units
    // the same length.
    const std::int16_t n = plan.loops(leader, follower);
    order(leader, plan.leader_order, 0, 0, 0, n);
    follower->issue_order(plan.follower_order, 0, 0, 0, n, static_cast<std::int16_t>(leader.id));
  }
}

void pair_follower_step(Unit& follower, const PairPlan& plan) {
  const std::int32_t step = follower.task.step;
  if (plan.with_s1 && step == plan.follower_first + 1) {
    follower.step_done(1);
    return;
  }
  // The follower issues no order of its own here: the leader links the pair at S2 and gives both
  // units their orders at S3.
  if (step != plan.s2(plan.follower_first) && step != plan.s3(plan.follower_first)) return;
  if (!pair_partner(follower, plan.leader_task)) follower.step_done(0);
}

void fight_bout(UnitAnimal& animal) {
  Unit* partner = valid_partner(animal);
  if (!partner) {
    take_harm(animal, nullptr);
    animal.step_done(0);
    return;
  }
  const float vx = partner->x - animal.x, vz = partner->z - animal.z;
  // Two units on the same spot give a zero vector, which has no direction, so the old facing
  // stays.
  if (vx != 0.0f || vz != 0.0f) animal.facing.set_from_vector(vx, vz);
  order(animal, "ORDER_ATTACKING");
  // Harm is added as the attack is ordered, so the injury levels another_bout compares after the
  // step already include this bout.
  take_harm(animal, partner);
}

bool another_bout(UnitAnimal& animal, bool (*same)(Unit& partner)) {
  Unit* partner = valid_partner(animal);
  if (!partner || !same(*partner)) return false;
  const UnitAnimal* other = partner->as_animal();
  return other && animal.injured_level < FULL && other->injured_level < FULL;
}

std::vector<needs_step::PointCandidate> liked_food(UnitAnimal& animal, const char* point_name) {
  const Subspecies* s = animal.subspecies_record();
  if (!s) return {};
  return needs_step::food_candidates(animal, *s, point_name, 0, true);
}

// The result points into the caller's vector, so it is valid only while that vector lives
// unchanged.
const needs_step::PointCandidate* draw_food(const std::vector<needs_step::PointCandidate>& candidates) {
  std::int32_t total = 0;
  for (const needs_step::PointCandidate& c : candidates) total += c.weight;
  // Tested first: a draw from 1 to 0 would pick a candidate of weight 0.
  if (total <= 0) return nullptr;
  // Weights 3, 0, 2 total 5: a draw of 1 or 2 takes the last candidate, 3 to 5 the first. The
  // middle one subtracts nothing from a remainder still above 0, so it is never chosen.
  std::int32_t r = util.random_range(1, total);
  for (std::size_t i = candidates.size(); i-- > 0;) {
    r -= candidates[i].weight;
    if (r <= 0) return &candidates[i];
  }
  return nullptr;
}

namespace {
// A free point of the name on the item, drawn as the reservation would draw
// it, where the animal's footprint fits.
bool fits_at_point(UnitAnimal& animal, Item& item, const char* use_point) {
  std::int16_t point = 0, position = 0;
  if (!animal.find_use_point(item, &point, &position, use_point)) return false;
  const ItemType& type = item.item_type();
  if (!type.part(point, position)) return false;
  const ItemPart p = type.placed_part(point, position, item.x1, item.z1, item.direction);
  // The area's corners are inclusive: an animal of size 2 at x 10 covers 10 and 11.
  const std::int16_t last = static_cast<std::int16_t>(animal.size - 1);
  return animal.fits_in_area(p.x, p.z, static_cast<std::int16_t>(p.x + last),
                             static_cast<std::int16_t>(p.z + last), false);
}
}  // namespace

Item* nearest_item(UnitAnimal& animal, const std::vector<Item*>& candidates, const char* use_point) {
  Item* best = nullptr;
  std::int32_t best_gap = 0;
  for (std::size_t i = candidates.size(); i-- > 0;) {
    Item* item = candidates[i];
    if (!item || !fits_at_point(animal, *item, use_point)) continue;
    // The gap runs from the item's rectangle to where the animal stands now, not to the use point;
    // overlooking the path between them.
    const std::int32_t gap = Util::rect_gap(item->x1, item->z1, item->x2, item->z2, animal.tile_x,
                                            animal.tile_z, animal.tile_x2(), animal.tile_z2());
    if (!best || gap < best_gap) best = item, best_gap = gap;
  }
  return best;
}

Item* reserve_nearest_item(UnitAnimal& animal, const std::vector<Item*>& candidates, const char* use_point) {
  Item* item = nearest_item(animal, candidates, use_point);
  std::int16_t point = 0, position = 0;
  // nearest_item returns only the item, so its point and position are looked up again before they
  // can be reserved.
  if (!item || !animal.find_use_point(*item, &point, &position, use_point)) return nullptr;
  animal.reserve_use_point(*item, point, position);
  return item;
}

}  // namespace species_step
