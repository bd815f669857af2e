#pragma once
// Actors of objects removed from the scene with a fade: the list takes them
// over so the object can go at once, fades them to transparent and destroys
// them once the fade has run for more than 1500 ms of real time.
#include <cstdint>

#include "engine/core/dyn_array.h"

class Actor;

class ActorFadeList {
 public:
  static constexpr std::int32_t FADE_MILLISECONDS = 1500;
  static constexpr std::int32_t GROW_STEP = 10;

  ActorFadeList() : actors(sizeof(Actor*), GROW_STEP) {}
  ~ActorFadeList() { clear(); }
  ActorFadeList(const ActorFadeList&) = delete;
  ActorFadeList& operator=(const ActorFadeList&) = delete;

  void init() {}
  void release() { clear(); }
  // Takes the actor over: no object, owner or render callback, kind 2
  // (remains), fading from its alpha to 0, no stencil shadows, and set free
  // of any parent where it stands.
  void add(Actor* actor);
  // Once per update tick: destroys the actors whose fade is over.
  void process();
  // Destroys entry i's actor (1-based) and removes the entry.
  void remove_at(std::int32_t i);
  void clear();
  Actor* get(std::int32_t i) const;
  std::int32_t count() const { return actors.count(); }

 private:
  DynArray actors;  // Actor pointers
};

extern ActorFadeList actor_fade_list;

// The engine's start-up, shut-down and update tick reach the list through
// its fade-out-list hooks.
void register_actor_fade_list_hooks();
