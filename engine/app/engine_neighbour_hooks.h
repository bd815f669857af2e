#pragma once
// What the engine's start-up, shut-down and frame end ask of parts that live
// above it: the 2-D overlay of the interface and the game objects' fade-out
// list. Each registers itself at start-up; until
// then there is no overlay to draw and no actor to destroy.

class EngineNeighbourHooks {
 public:
  virtual ~EngineNeighbourHooks() = default;

  // view_2d
  virtual void init_view_2d() {}
  virtual void release_view_2d() {}
  virtual bool view_2d_can_render() { return false; }
  virtual void render_view_2d() {}  // draws what is left of the frame's 2-D batch and empties it
  virtual void clear_view_2d_batch() {}

  // fade_out_list
  virtual void init_fade_out_list() {}
  virtual void release_fade_out_list() {}
};

EngineNeighbourHooks& engine_neighbour_hooks();
// nullptr puts the defaults back.
void set_engine_neighbour_hooks(EngineNeighbourHooks* hooks);
