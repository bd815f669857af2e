#include "engine/model/actor.h"

#include "engine/render/sector.h"

void Actor::set_sector(Sector* new_sector) {
  sector = new_sector;
  scene = new_sector ? new_sector->scene : nullptr;
}

void Actor::set_scene(Scene* new_scene) {
  sector = nullptr;
  scene = new_scene;
}

void Actor::move_to_sector(Actor* actor, Sector* new_sector) {
  if (actor->sector == new_sector) return;
  Sector::remove_actor(actor);
  if (new_sector) new_sector->add_actor(actor);
}
