// A flock's actors: made lazily while the flock is shown, dropped when it is
// hidden; and the box following the ground when the terrain changes.
#include <algorithm>
#include <cstdio>

#include "engine/core/error_reporter.h"
#include "engine/core/util.h"
#include "engine/model/actor_pool.h"
#include "engine/model/animation_set.h"
#include "engine/model/model_hooks.h"
#include "engine/model/plane.h"
#include "engine/render/scene.h"
#include "engine/render/sector.h"
#include "engine/render/texture_manager.h"
#include "game/data/model_res.h"
#include "game/zoo/boid.h"
#include "game/zoo/flock.h"
#include "game/zoo/zoo.h"

namespace {

// Picked by index: flock_model uses 1 for BIRDS and 0 for any other kind.
constexpr const char* MODEL_NAMES[2] = {"butterfly", "zoobird"};

// The model-table entry of the kind; 0, with one warning per kind, when the
// table lacks it.
std::int16_t flock_model(std::int16_t kind) {
  // Static, so the warning state outlives the call and is shared by all flocks; create_actors asks
  // for the model on each run and would otherwise repeat the message.
  static bool warned[2] = {};
  const int k = kind == Flock::BIRDS ? 1 : 0;
  std::int16_t n = model_res.find(MODEL_NAMES[k], 0);
  if (n == 0) n = model_res.find(MODEL_NAMES[k], 1);
  if (n == 0 && !warned[k]) {
    warned[k] = true;
    error_reporter.warning("The model \"%s\" is missing: its flocks stay unseen", MODEL_NAMES[k]);
  }
  return n;
}

// Each textured slot takes the look NAME, NAME2 or NAME3 at random, when the
// variant exists.
void vary_textures(Plane& plane) {
  bool changed = false;
  for (std::int32_t m = 0; m < plane.material_count; ++m) {
    Material& material = plane.materials[static_cast<std::size_t>(m)];
    for (int slot = 0; slot < Material::TEXTURE_SLOTS; ++slot) {
      if (material.textures[slot] == nullptr) continue;
      // A draw of 1 keeps the plain name, while 2 or 3 is appended to it: a texture "wing" with d
      // = 3 asks for "wing3". A variant that fails to load leaves the slot as it was.
      const int d = util.random_range(1, 3);
      char name[80];
      if (d == 1)
        std::snprintf(name, sizeof name, "%s", material.textures[slot]->name());
      else
        std::snprintf(name, sizeof name, "%s%d", material.textures[slot]->name(), d);
      Texture* texture = texture_manager.load(name, TextureManager::LOAD_2D);
      if (texture == nullptr) continue;
      material.set_texture(slot, texture);
      // Gives back the hold taken by load, so that only the material goes on holding the texture.
      texture_manager.release(texture);
      changed = true;
    }
  }
  if (changed) plane.mark_changed(Plane::CHANGED_MATERIALS);
}

// The model's IDLE action from a random point of its length.
void start_idle(Actor& actor, const ModelEntry& entry) {
  if (entry.animation_group == 0 || model_hooks().group_animation_set == nullptr) return;
  AnimationSet* set = model_hooks().group_animation_set(entry.animation_group);
  if (set == nullptr) return;
  const std::int32_t action = set->find_action_index("IDLE");
  // Action indices start at 1; anything lower means that the set has no IDLE, and get_action must
  // not be asked for it.
  if (action < 1) return;
  // A negative duration is raised to 0 first, since converting a negative float to an unsigned
  // integer is undefined.
  const auto length = static_cast<std::uint32_t>(std::max(0.0f, set->get_action(action)->duration()));
  const std::uint32_t into = length > 0 ? static_cast<std::uint32_t>(util.random(length)) : 0;
  // The start is set back in time: with the clock at 5000 and into = 300 the action counts as
  // begun at 4700. Members created together therefore don't move in step.
  actor.play_action(set, "IDLE", actor.clock() - into, true, false, 0.0f);
}

}  // namespace

// May be called again at any time: members that have an actor are only moved into the flock's
// sector, and those without one get it now. With no model the second step is skipped.
void Flock::create_actors() {
  const std::int16_t model = flock_model(kind);
  for (Boid* b : members) {
    if (b->actor) {
      if (sector && b->actor->sector != sector) sector->add_actor(b->actor);
    } else if (model != 0) {
      give_actor(*b, model);
    }
  }
  // For birds sector_for may have made the sector during the loop, so the flock's box is copied
  // from it only afterwards.
  if (kind == BIRDS && sector) {
    box_min = sector->box.min;
    box_max = sector->box.max;
  }
}

// A sector already held by the flock wins. Otherwise butterflies get the terrain sector under
// their own position, which is not stored, while the first bird makes one sector that the whole
// flock then shares.
Sector* Flock::sector_for(const Boid& boid) {
  if (sector) return sector;
  Zoo* z = owner_zoo();
  if (z == nullptr) return nullptr;
  if (kind != BIRDS) {
    const Vector& p = boid.position();
    return z->terrain_sector(static_cast<int>(p.x / 32.0f), static_cast<int>(p.y / 32.0f));
  }
  if (scene == nullptr) return nullptr;
  BoundingBox box;
  // The box covers the whole map, not just the flock's area: a width of 65 corners gives x from 0
  // to 32 * 64 = 2048.
  box.min = Vector{0.0f, 0.0f, box_min.z + BIRD_SECTOR_LIFT};
  box.max = Vector{32.0f * static_cast<float>(z->width - 1), 32.0f * static_cast<float>(z->height - 1),
                   box_min.z + BIRD_SECTOR_LIFT + BIRD_SECTOR_HEIGHT};
  sector = scene->add_sector();
  sector->init(box, 0);
  return sector;
}

// The boid is passed on as desc.object; this method doesn't write boid.actor itself. Without a
// sector or a new actor it returns quietly.
void Flock::give_actor(Boid& boid, std::int16_t model) {
  Sector* home = sector_for(boid);
  if (home == nullptr) return;
  ModelEntry& entry = model_res[model];
  ActorDesc desc;
  desc.clear();
  desc.object = &boid;
  desc.sector = home;
  desc.model = entry.model();
  desc.kind = Actor::KIND_BOID;
  Actor* actor = actor_pool.create_actor(desc);
  if (actor == nullptr) return;
  if (actor->plane) vary_textures(*actor->plane);
  start_idle(*actor, entry);
}

// Mode 1 only puts existing actors back into the flock's sector and makes none; that is left to
// create_actors. Other modes destroy the actors.
void Flock::set_mode(std::uint8_t mode) {
  shown = mode;
  if (mode == 1) {
    for (Boid* b : members)
      if (b->actor && sector) sector->add_actor(b->actor);
    return;
  }
  for (Boid* b : members)
    if (b->actor) {
      actor_pool.destroy_actor(b->actor);
      b->actor = nullptr;
    }
  // The actors are gone by now, so none is left in the sector being removed. The box drops back by
  // the lift, because sector_for adds it again: without this each hide and show would raise the
  // birds by BIRD_SECTOR_LIFT.
  if (kind == BIRDS && sector) {
    remove_own_sector();
    box_min.z -= BIRD_SECTOR_LIFT;
    box_max.z -= BIRD_SECTOR_LIFT + BIRD_SECTOR_HEIGHT;
  }
}

void Flock::remove_own_sector() {
  if (sector == nullptr) return;
  if (scene) scene->remove_sector(sector);
  sector = nullptr;
}

void Flock::on_terrain_changed(int x1, int y1, int x2, int y2) {
  const int bx1 = static_cast<int>(box_min.x / 32.0f), by1 = static_cast<int>(box_min.y / 32.0f);
  const int bx2 = static_cast<int>(box_max.x / 32.0f), by2 = static_cast<int>(box_max.y / 32.0f);
  if (!Util::rects_overlap(x1, y1, x2, y2, bx1, by1, bx2, by2)) return;
  Zoo* z = owner_zoo();
  if (z == nullptr) return;
  int cx1 = bx1, cy1 = by1, cx2 = bx2, cy2 = by2;
  if (!z->clamp_to_map(cx1, cy1, cx2, cy2)) return;
  // Taken before box_min.z is overwritten, so that the box keeps its thickness when it moves.
  const float span = box_max.z - box_min.z;
  if (kind != BIRDS) {
    box_min.z = z->average_corner_z(cx1, cy1, cx2, cy2);
    box_max.z = box_min.z + span;
    return;
  }
  // Hidden birds have no sector and keep their box. Shown ones use the highest corner, not the
  // average, so that the box clears every hill below it.
  if (sector == nullptr) return;
  box_min.z = z->max_corner_z(cx1, cy1, cx2, cy2) + BIRD_SECTOR_LIFT;
  box_max.z = box_min.z + BIRD_SECTOR_HEIGHT;
  sector->box.min = box_min;
  sector->box.max = box_max;
}
