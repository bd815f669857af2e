/*
 * Owns what a sector holds and keeps its lists consistent. Actors are only linked in and out,
 * while lights, planes, projectors and portals are deleted here. Moving an actor goes through
 * unlink, which repairs the neighbours and both list ends before the actor joins another sector.
 * release empties everything except the portals, so init can reuse a sector without cutting its
 * connections; the destructor then takes the portals down.
 */
#include "engine/render/sector.h"

#include "engine/model/actor.h"
#include "engine/model/plane.h"
#include "engine/model/portal.h"
#include "engine/render/light.h"
#include "engine/render/pointer_list.h"
#include "engine/render/texture_projector.h"

Sector::~Sector() {
  release();
  // A portal sits in both its sectors' lists: the other side lets go first.
  for (std::int32_t i = portal_count - 1; i >= 0; --i) {
    Portal* portal = portals[i];
    // A portal whose two sides are this same sector must not be removed from the list being
    // walked.
    if (Sector* other = portal->other_side(this); other && other != this) other->remove_portal(portal, false);
    delete portal;
  }
  list_free(portals, portal_count, portal_capacity);
}

void Sector::init(const BoundingBox& new_box, std::int16_t new_group) {
  release();
  box = new_box;
  unlit = 0;
  enabled_ = 1;
  group = new_group;
}

void Sector::release() {
  remove_all_actors();
  remove_all_lights();
  list_free(lights, light_count, light_capacity);
  delete plane;
  delete second_plane;
  plane = second_plane = nullptr;
  walk_plane_count = 0;
  for (std::int32_t i = projector_count - 1; i >= 0; --i) delete projectors[i];
  list_free(projectors, projector_count, projector_capacity);
}

void Sector::set_plane(Plane* new_plane) {
  // Setting the plane already held must not delete it.
  if (plane != new_plane) delete plane;
  plane = new_plane;
}

void Sector::unlink(Actor* actor) {
  // Every link or unlink changes this count, which lets a remembered list of actors be recognised
  // as outdated.
  ++list_changes_;
  (actor->prev ? actor->prev->next : first_actor_) = actor->next;
  (actor->next ? actor->next->prev : last_actor_) = actor->prev;
  actor->next = actor->prev = nullptr;
  actor->set_sector(nullptr);
}

// An actor already in this sector is unlinked first and so moves to the end of the list.
void Sector::add_actor(Actor* actor) {
  if (actor->sector) actor->sector->unlink(actor);
  ++list_changes_;
  actor->next = nullptr;
  actor->prev = last_actor_;
  (last_actor_ ? last_actor_->next : first_actor_) = actor;
  last_actor_ = actor;
  actor->set_sector(this);
}

void Sector::remove_actor(Actor* actor) {
  if (actor->sector) actor->sector->unlink(actor);
  actor->set_sector(nullptr);
}

// Each removal advances first_actor_ through unlink, which is what ends the loop.
void Sector::remove_all_actors() {
  while (first_actor_) remove_actor(first_actor_);
}

Light* Sector::get_light(std::int32_t i) const { return i >= 0 && i < light_count ? lights[i] : nullptr; }

Light* Sector::add_light() {
  auto* light = new Light;
  light->set_type(Light::AMBIENT);  // defaults until the owner types it
  list_append(lights, light_count, light_capacity, LIGHT_STEP, light);
  return light;
}

// The pointer is looked up first, so a light that is not in this sector's list is left undeleted.
void Sector::remove_light(Light* light) {
  std::int32_t i = list_find(lights, light_count, light);
  if (i < 0) return;
  delete light;
  list_remove_at(lights, light_count, i);
}

void Sector::remove_all_lights() {
  while (light_count > 0) delete lights[--light_count];
}

void Sector::add_portal(Portal* portal) {
  list_append(portals, portal_count, portal_capacity, PORTAL_STEP, portal);
}

void Sector::remove_portal(Portal* portal, bool delete_it) {
  std::int32_t i = list_find(portals, portal_count, portal);
  if (i < 0) return;
  list_remove_at(portals, portal_count, i);
  if (delete_it) delete portal;
}

void Sector::add_projector(TextureProjector* projector) {
  list_append(projectors, projector_count, projector_capacity, PROJECTOR_STEP, projector);
}
