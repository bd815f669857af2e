// What a gorilla that has left every exhibit gets up to: it robs the
// nearest banana stall and throws the bananas, wrecks a visitor facility
// near it, or climbs aboard a touring train or boat ride. Inside an exhibit
// each of these fails at once. The shapes are the mandrill's too
// (species_outside.h).
#include <memory>

#include "game/animals/species/species_outside.h"
#include "game/animals/species/unit_gorilla.h"
#include "game/units/task_type.h"
#include "game/units/unit_tasks.h"

using namespace species_step;

namespace {

using StealAndThrow = StealAndThrowTask<UnitGorilla, &Unit::as_gorilla>;
using DamageVisitorItem = DamageVisitorItemTask<UnitGorilla, &Unit::as_gorilla>;
using TouringRide = TouringRideTask<UnitGorilla, &Unit::as_gorilla>;

constexpr std::int16_t KIND_BANANA_STALL = 96;
constexpr std::int32_t BANANA_REACH = 80, DAMAGE_REACH = 20;
constexpr float DAMAGE_LIMIT = 60.0f, DAMAGE_DONE = 40.0f;
constexpr int MESSAGE_BANANAS_STOLEN = 55, MESSAGE_ITEM_WRECKED = 56;

// The gorilla reserves the point whose place it found to fit.
constexpr StealPlan STEAL{.kind = KIND_BANANA_STALL,
                          .reach = BANANA_REACH,
                          .point = "GORILLA_STEAL_BANANA",
                          .steal_order = "ORDER_GORILLA_STEAL_BANANA",
                          .throw_order = "ORDER_GORILLA_THROW_BANANA",
                          .message = MESSAGE_BANANAS_STOLEN,
                          .draws_again = false};
constexpr DamagePlan DAMAGE{.most_damage = DAMAGE_LIMIT,
                            .reach = DAMAGE_REACH,
                            .damage_done = DAMAGE_DONE,
                            .point = "USE_GORILLA_DAMAGE",
                            .order_name = "ORDER_GORILLA_DAMAGE_VITEM",
                            .message = MESSAGE_ITEM_WRECKED};

}  // namespace

// "UNIT_TASK_GORILLA_STEAL_AND_THROW_BANANA" 482 to 485, the touring train
// 492 to 494 and boat 495 to 497, "UNIT_TASK_GORILLA_DAMAGE_VISITOR_ITEM"
// 498 to 500; each begins with its previous step set too.
void register_gorilla_outside_tasks() {
  task_types.replace(UNIT_TASK_GORILLA_STEAL_AND_THROW_BANANA,
                     std::make_unique<StealAndThrow>("UNIT_TASK_GORILLA_STEAL_AND_THROW_BANANA", 482, STEAL, true));
  task_types.replace(UNIT_TASK_GORILLA_USE_TOURING_TRAIN,
                     std::make_unique<TouringRide>("UNIT_TASK_GORILLA_USE_TOURING_TRAIN", 492, false, true));
  task_types.replace(UNIT_TASK_GORILLA_USE_TOURING_BOAT,
                     std::make_unique<TouringRide>("UNIT_TASK_GORILLA_USE_TOURING_BOAT", 495, true, true));
  task_types.replace(UNIT_TASK_GORILLA_DAMAGE_VISITOR_ITEM,
                     std::make_unique<DamageVisitorItem>("UNIT_TASK_GORILLA_DAMAGE_VISITOR_ITEM", 498, DAMAGE, true));
}
