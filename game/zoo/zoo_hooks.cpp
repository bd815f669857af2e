/*
 * Keeps one current hook object, never null and not owned; the default rain and snow answers read
 * weather entries 0 and 1.
 */
#include "game/zoo/zoo_hooks.h"

#include "game/zoo/zoo.h"

bool ZooHooks::raining(const Zoo& zoo) { return zoo.environment.weather[0].running(); }
bool ZooHooks::snowing(const Zoo& zoo) { return zoo.environment.weather[1].running(); }

namespace {
ZooHooks defaults;
ZooHooks* current = &defaults;
}  // namespace

void set_zoo_hooks(ZooHooks* hooks) { current = hooks ? hooks : &defaults; }
ZooHooks& zoo_hooks() { return *current; }
