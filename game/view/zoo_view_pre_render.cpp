// The zoo's scene made ready before each drawn frame: every object of the
// current zoo gets its actor on first sight and is put in place, moving
// actors follow their objects from sector to sector, the sunlight turns with
// the camera, and the environment, the bus line and the drawn planes catch up.
#include <algorithm>
#include <cmath>

#include "engine/app/app.h"
#include "engine/app/config.h"
#include "engine/effects/particle_emitter.h"
#include "engine/model/actor.h"
#include "engine/model/plane.h"
#include "engine/render/light.h"
#include "engine/render/scene.h"
#include "engine/render/sector.h"
#include "engine/render/view3d.h"
#include "engine/sound/sound_man.h"
#include "game/animals/unit_animal.h"
#include "game/data/model_res.h"
#include "game/data/model_species_res.h"
#include "game/data/thought_bubble.h"
#include "game/objects/boat_fleet.h"
#include "game/objects/bus_line.h"
#include "game/objects/crown_marker.h"
#include "game/objects/decor.h"
#include "game/objects/item.h"
#include "game/objects/item_animal_food.h"
#include "game/objects/item_array.h"
#include "game/objects/item_boat_ride.h"
#include "game/objects/item_res.h"
#include "game/objects/item_settings.h"
#include "game/objects/item_train_station.h"
#include "game/objects/item_train_track.h"
#include "game/objects/repair_effect.h"
#include "game/objects/train.h"
#include "game/objects/train_system.h"
#include "game/units/unit.h"
#include "game/view/unit_sight.h"
#include "game/view/zoo_view.h"
#include "game/zoo/zoo.h"

namespace {

constexpr float SUN_PITCH = 0.7853982f;
constexpr std::int16_t FENCE_KIND = 42;

void update_effect(GameObject& object, View3D* view) {
  object.update_effect_position();
  object.update_effect_time(view);
}

// The place of a still item: the centre of its footprint at its height.
void place_item_actor(Item& item, Actor& actor) {
  const ItemType& t = item.item_type();
  const float x = static_cast<float>(item.x1) * 32.0f + static_cast<float>(t.width_for(item.direction)) * 16.0f;
  const float y = static_cast<float>(item.z1) * 32.0f + static_cast<float>(t.depth_for(item.direction)) * 16.0f;
  actor.set_position(x, y, item.height);
  actor.set_heading(item.direction);
  actor.placed = 1;
}

// Each food item of a dispenser on the cell of its slot's part (slot n is
// served by interaction group n + 1), at the dispenser's height.
void place_parts(ItemAnimalFood& owner) {
  const ItemType& owner_type = owner.item_type();
  for (int slot = 0; slot < ItemAnimalFood::SLOTS; ++slot) {
    Item* food = owner.food(slot);
    if (!food || !food->actor) continue;
    const ItemPart part = owner_type.placed_part(slot + 1, 1, owner.x1, owner.z1, owner.direction);
    const int cell_x = part.size != 0 ? part.x : owner.x1, cell_y = part.size != 0 ? part.z : owner.z1;
    const ItemType& t = food->item_type();
    const float x = static_cast<float>(cell_x) * 32.0f + static_cast<float>(t.width_for(food->direction)) * 16.0f;
    const float y = static_cast<float>(cell_y) * 32.0f + static_cast<float>(t.depth_for(food->direction)) * 16.0f;
    food->actor->set_position(x, y, owner.height);
    food->actor->set_heading(food->direction);
  }
}

void place_repair_actor(Item& item) {
  Actor* mark = item.repair_effect ? item.repair_effect->actor : nullptr;
  if (!mark || !item.actor) return;
  float lowest = 0.0f, highest = 0.0f;
  item.item_type().model_extent(lowest, highest);
  const Vector at = item.actor->get_position();
  mark->set_position(at.x, at.y, at.z + highest);
}

bool damage_shows_on_fence(Item& item) {
  const ItemType& t = item.item_type();
  if (t.kind != FENCE_KIND) return false;
  const std::uint8_t effect = item.kind_info().breakdown_effect();
  const bool names_effect = effect == ITEM_BREAKDOWN_DARKEN || effect == ITEM_BREAKDOWN_DELETE;
  return names_effect && item.damage >= item_settings.dark_min_bl;
}

// A unit inside an item is drawn only while it rides the train or a boat.
bool unit_shown(Unit& unit) {
  if (unit.inside_item == 0) return true;
  Item* item = item_array.get(unit.inside_item);
  if (!item) return false;
  if (unit.task.step == Unit::STEP_RIDE_TRAIN && item->as_train_station()) return true;
  return unit.task.step == Unit::STEP_RIDE_BOAT && item->as_boat_ride();
}

void prefetch_lines(const void* start, std::size_t bytes) {
  const auto* p = static_cast<const char*>(start);
  for (std::size_t at = 0; at < bytes; at += 64) __builtin_prefetch(p + at);
}

// What putting unit n's actor in place touches (its actor, then every bone
// below it, which its move marks stale), asked for a few units ahead: each
// stage reads only pointers the stage before brought in. A crowd's bones lie
// far apart in memory, and marking them waited on each in turn.
void prefetch_unit_placement(const Zoo& zoo, std::int32_t n) {
  if (const Unit* u = zoo.unit(n - 4)) __builtin_prefetch(&u->actor);
  if (const Unit* u = zoo.unit(n - 3); u && u->actor) prefetch_lines(u->actor, sizeof(Actor));
  if (const Unit* u = zoo.unit(n - 2); u && u->actor && u->actor->plane) __builtin_prefetch(u->actor->plane);
  const Unit* u = zoo.unit(n - 1);
  const Plane* plane = u && u->actor ? u->actor->plane : nullptr;
  if (plane && plane->bones) prefetch_lines(plane->bones, sizeof(Transform) * plane->bone_count);
}

// The same for the particle effects a unit wears (the crowd's mood icons),
// each run every frame from its own compiled script: the effect's object,
// its emitter, then the emitter's plane, carrier, run states and sequence
// list, then the sequences and the plane's arrays, then each sequence's
// event list and the first events.
constexpr std::int32_t EVENTS_AHEAD = 4;

void prefetch_unit_effects(const Zoo& zoo, std::int32_t n) {
  auto emitters_of = [&](std::int32_t at, auto&& each) {
    const Unit* u = zoo.unit(at);
    const std::int32_t count = u ? std::min<std::int32_t>(u->effect_count, Unit::MAX_EFFECTS) : 0;
    for (std::int32_t i = 0; i < count; ++i)
      if (const GameObject* object = u->effects[i].object; object && object->effect) each(*object->effect);
  };
  auto sequences_of = [&](std::int32_t at, auto&& each) {
    emitters_of(at, [&](const ParticleEmitter& e) {
      for (std::int32_t i = 1; i <= e.sequence_count(); ++i)
        if (const ParticleSequence* sequence = e.sequence(i)) each(*sequence);
    });
  };
  if (const Unit* u = zoo.unit(n - 7)) __builtin_prefetch(&u->effects[0]);
  if (const Unit* u = zoo.unit(n - 6)) {
    const std::int32_t count = std::min<std::int32_t>(u->effect_count, Unit::MAX_EFFECTS);
    for (std::int32_t i = 0; i < count; ++i)
      if (const GameObject* object = u->effects[i].object) __builtin_prefetch(&object->effect);
  }
  emitters_of(n - 5, [](const ParticleEmitter& e) { prefetch_lines(&e, sizeof(ParticleEmitter)); });
  emitters_of(n - 4, [](const ParticleEmitter& e) {
    if (e.plane) prefetch_lines(e.plane, sizeof(Plane));
    if (e.actor) prefetch_lines(e.actor, sizeof(Actor));
    if (!e.run_states.empty())
      prefetch_lines(e.run_states.data(), sizeof(ParticleSequenceState) * e.run_states.size());
    if (e.sequence_count() > 0) __builtin_prefetch(e.sequences.item(1));
  });
  emitters_of(n - 3, [](const ParticleEmitter& e) {
    if (const Plane* p = e.plane) {
      __builtin_prefetch(p->vertices.data());
      __builtin_prefetch(p->elements.data());
      __builtin_prefetch(p->element_materials.data());
      if (!p->materials.empty()) prefetch_lines(p->materials.data(), sizeof(Material));
    }
  });
  sequences_of(n - 3, [](const ParticleSequence& s) { prefetch_lines(&s, sizeof(ParticleSequence)); });
  sequences_of(n - 2, [](const ParticleSequence& s) {
    if (s.event_count() > 0) __builtin_prefetch(s.events.item(1));
  });
  sequences_of(n - 1, [](const ParticleSequence& s) {
    for (std::int32_t k = 1; k <= std::min(s.event_count(), EVENTS_AHEAD); ++k)
      if (const ParticleEvent* event = s.event(k)) __builtin_prefetch(event);
  });
}

}  // namespace

void ZooView::pre_render() {
  Zoo* zoo = current_zoo();
  if (view) view->hide_decor_cat1 = config.show_decor_cat1 == 0 ? 1 : 0;
  if (!zoo) return;
  if (view && zoo->scene) {
    for (std::int32_t i = zoo->scene->light_count(); i >= 1; --i) {
      Light* light = zoo->scene->get_light(i);
      if (!light || light->type != Light::DIRECTIONAL) continue;
      light->heading = view->camera_state.heading;
      light->pitch = SUN_PITCH;
      light->invalidate();
    }
  }
  for (const bool list : {true, false})
    for (std::int32_t n = zoo->item_count(list); n >= 1; --n)
      if (Item* item = zoo->item(n, list)) prepare_item(*item);
  // A camera that follows a unit moves to it before the frame is drawn: the
  // unit's actor is put in place and the camera with it, then every unit is
  // judged by what the camera will show (the followed one is always made
  // ready, in its turn, as before).
  Unit* const targets[] = {followed_target(), close_view_target()};
  bool camera_settled = true;
  for (Unit* target : targets) {
    if (!target) continue;
    if (!target->actor) camera_settled = false;
    else if (!target->owner) keep_unit_actor_placed(*target);
  }
  if (targets[0] || targets[1]) update_follow();
  UnitSight sight;
  if (camera_settled) sight.look(view);
  for (std::int32_t n = zoo->unit_count(); n >= 1; --n) {
    prefetch_unit_placement(*zoo, n);
    prefetch_unit_effects(*zoo, n);
    Unit* unit = zoo->unit(n);
    if (!unit || !unit_shown(*unit)) continue;
    if (unit == targets[0] || unit == targets[1] || sight.may_show(*unit))
      prepare_unit(*unit);
    else
      keep_unseen_unit_placed(*unit);
  }
  for (std::int32_t n = zoo->decor_count(); n >= 1; --n)
    if (Decor* decor = zoo->decor(n)) prepare_decor(*decor);
  for (std::int32_t n = zoo->train_station_count(); n >= 1; --n) {
    ItemTrainStation* station = zoo->train_station(n);
    // A closed station's train may still be finishing its trip.
    if (!station || !station->system) continue;
    for (int c = 0; c < station->system->car_count(); ++c)
      if (Train* car = station->system->car(c)) prepare_train_car(*car);
  }
  for (std::int32_t n = zoo->boat_station_count(); n >= 1; --n) {
    ItemBoatRide* ride = zoo->boat_ride(n);
    if (!ride || !ride->fleet) continue;
    for (int b = 1; b <= ride->fleet->boat_count(); ++b) prepare_boat(ride->fleet->boat(b));
  }
  for (std::int32_t id = bubble_array.count(); id >= 1; --id)
    if (ThoughtBubble* bubble = bubble_array.get(id)) prepare_bubble(*bubble);
  zoo->environment.update();
  if (zoo->bus) zoo->bus->start_bus();
  zoo->rebuild_planes(1);
  zoo->build_track_plane(track_plane_excluded_station());
}

std::int32_t ZooView::track_plane_excluded_station() const {
  if (mode == ZOOVIEW_MODE_MOVE_OBJECT && move_item_id != 0) {
    Item* carried = item_array.get(move_item_id);
    if (!carried) return 0;
    if (carried->as_train_station()) return carried->item_id;
    if (ItemTrainTrack* piece = carried->as_train_track()) return piece->station_id;
    return 0;
  }
  if (mode == ZOOVIEW_MODE_ADD_TRAIN_TRACK) return track_station;
  return 0;
}

void ZooView::prepare_item(Item& item) {
  Actor* actor = item.actor ? item.actor : create_item_actor(item);
  if (!actor) return;
  bool repair_new = false, parts_new = false;
  if (item.damage >= 100.0f && (item.kind_info().flags & ITEM_KIND_REPAIR) && !item.repair_effect) {
    item.repair_effect = new RepairEffect;
    item.repair_effect->set_item(static_cast<std::int16_t>(item.item_id));
  }
  if (RepairEffect* effect = item.repair_effect; effect && !effect->actor)
    repair_new = create_repair_actor(*effect) != nullptr;
  ItemAnimalFood* dispenser = item.as_animal_food();
  if (dispenser)
    for (int slot = 0; slot < ItemAnimalFood::SLOTS; ++slot)
      if (Item* food = dispenser->food(slot); food && !food->actor)
        parts_new = create_item_part_actor(*dispenser, slot) != nullptr || parts_new;
  // A carried item's actor hangs on its carrier's, placed by the offset it hangs at.
  if (!actor->placed && !item.owner) {
    place_item_actor(item, *actor);
    repair_new = true;
    parts_new = true;
  }
  if (repair_new) place_repair_actor(item);
  if (parts_new && dispenser) place_parts(*dispenser);
  if (damage_shows_on_fence(item))
    if (Zoo* zoo = item.zoo()) zoo->invalidate_fence_plane();
  update_effect(item, view);
}

void ZooView::reposition_actor(Item& item) {
  if (!item.actor || item.owner) return;
  place_item_actor(item, *item.actor);
  place_repair_actor(item);
  if (ItemAnimalFood* dispenser = item.as_animal_food()) place_parts(*dispenser);
}
