#pragma once
// What the engine's start-up and shut-down ask of the game above it: the
// game objects' fade-out list. The game registers it at start-up; until then
// there is no actor to destroy.

class EngineNeighbourHooks {
 public:
  virtual ~EngineNeighbourHooks() = default;

  // fade_out_list
  virtual void init_fade_out_list() {}
  virtual void release_fade_out_list() {}
};

EngineNeighbourHooks& engine_neighbour_hooks();
// nullptr puts the defaults back.
void set_engine_neighbour_hooks(EngineNeighbourHooks* hooks);
