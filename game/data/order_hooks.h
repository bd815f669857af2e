#pragma once
// What the order tables and order runs ask of the subsystems built above them:
// the item table (item types by name), the units' built-in orders, and the
// actor that plays an action. Those subsystems register their answers at
// start-up; until then names are unknown and nothing is played.
#include <cstdint>

class Actor;
class AnimationSet;

class OrderHooks {
 public:
  virtual ~OrderHooks() = default;

  // Item table: the item type (record number) of that name without regard to case, 0 for none.
  virtual std::int16_t find_item_type(const char* /*name*/) { return 0; }
  // Units: the 1-based index of a "UNIT_ORDER_" name in the built-in order table, 0 for none.
  virtual std::int16_t built_in_order_code(const char* /*name*/) { return 0; }
  // Starts an action on an actor (the actor's play_action): the set, the
  // action's name in it, the start time on the game clock, looping, and the
  // blend time in ms (0: no blending).
  virtual void play_action(Actor& /*actor*/, AnimationSet* /*set*/, const char* /*name*/,
                           std::uint32_t /*start*/, bool /*loop*/, std::int32_t /*blend_time*/) {}
};

void set_order_hooks(OrderHooks* hooks);
OrderHooks& order_hooks();
