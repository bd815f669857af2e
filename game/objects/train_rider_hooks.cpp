#include "game/objects/train_rider_hooks.h"

#include "game/units/unit.h"

namespace {

TrainRiderHooks defaults;
TrainRiderHooks* current = &defaults;

}  // namespace

bool TrainRiderHooks::is_visitor(Unit& unit) { return unit.as_visitor() != nullptr; }

std::vector<std::int16_t> TrainRiderHooks::party(Unit& unit) { return {unit.id}; }

TrainRiderHooks& train_rider_hooks() { return *current; }

void set_train_rider_hooks(TrainRiderHooks* hooks) { current = hooks ? hooks : &defaults; }
