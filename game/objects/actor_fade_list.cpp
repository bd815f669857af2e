/*
 * Looks after actors that outlive their objects. add cuts an actor loose and starts its fade,
 * process destroys it through the actor pool once its time is up, and the engine's release hook
 * clears whatever is left. Entries are raw pointers, numbered from 1.
 */
#include "game/objects/actor_fade_list.h"

#include <cstring>

#include "engine/app/app.h"
#include "engine/app/engine_neighbour_hooks.h"
#include "engine/model/actor.h"
#include "engine/model/actor_pool.h"
#include "engine/model/plane.h"

ActorFadeList actor_fade_list;

void ActorFadeList::add(Actor* actor) {
  if (!actor) return;
  // A translucent actor starts from its present alpha, so it does not flash to opaque first.
  std::uint8_t from = 255;
  if (actor->translucent) from = actor->plane ? actor->plane->get_color().a : actor->alpha;
  actor->object = nullptr;
  actor->owner = nullptr;
  actor->kind = Actor::KIND_REMAINS;
  actor->set_render_callback(nullptr);
  actor->fade(from, 0, FADE_MILLISECONDS);
  actor->set_casts_shadow(false);
  actor->set_receives_shadows(false);
  // Keeps its place when whatever it hung on goes.
  Transform& t = *actor->get_transform();
  // The world matrix must be taken before detach, while the parent still counts towards it.
  t.local = actor->world_matrix();
  t.detach();
  t.invalidate();
  actors.add(&actor);
}

void ActorFadeList::process() {
  // Runs backwards so that a removal does not shift entries still to be visited. At exactly 1500
  // ms an actor stays.
  for (std::int32_t i = actors.count(); i >= 1; --i) {
    const Actor* a = get(i);
    if (!a || std::uint32_t(app.real_time_ms - a->fade_start) > std::uint32_t(FADE_MILLISECONDS))
      remove_at(i);
  }
}

void ActorFadeList::remove_at(std::int32_t i) {
  // Destroyed first, since removing the entry loses the pointer.
  if (Actor* a = get(i)) actor_pool.destroy_actor(a);
  actors.remove_at(i);
}

void ActorFadeList::clear() {
  for (std::int32_t i = actors.count(); i >= 1; --i) remove_at(i);
}

Actor* ActorFadeList::get(std::int32_t i) const {
  const void* p = actors.item(i);
  if (!p) return nullptr;
  Actor* a = nullptr;
  std::memcpy(&a, p, sizeof a);
  return a;
}

namespace {

// The engine's start-up and shut-down bring the fade-out list up and down.
class FadeListNeighbourHooks : public EngineNeighbourHooks {
 public:
  void init_fade_out_list() override { actor_fade_list.init(); }
  void release_fade_out_list() override { actor_fade_list.release(); }
};

FadeListNeighbourHooks neighbour_hooks;

}  // namespace

void register_actor_fade_list_hooks() { set_engine_neighbour_hooks(&neighbour_hooks); }
