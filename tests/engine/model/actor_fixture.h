/*
 * Builds a quad model and a sliding animation in memory and answers the actor code's questions
 * about game objects from records a test fills in. A test passes the address of a FakeObject as a
 * GameObject pointer; the hooks cast it back and read the record. Constructing FakeActorHooks
 * registers it for three global hook interfaces and destroying it sets them to null again, so it
 * has to exist before actor code asks about an object, and two must not overlap. Records have to
 * outlive the actors that point at them.
 */
#pragma once
// Small models, animation sets and game stand-ins for the actor tests: game
// objects are plain records the fake hooks answer for.
#include <map>
#include <string>
#include <vector>

#include "engine/app/app.h"
#include "engine/model/actor.h"
#include "engine/model/actor_hooks.h"
#include "engine/model/animation_set.h"
#include "engine/model/model.h"
#include "engine/model/morph_data.h"
#include "engine/model/plane.h"
#include "engine/model/smo_model.h"

// A static model of one opaque quad, bounds centre (0, 0, 1) radius 2.
inline void make_quad_model(Model& model) {
  auto* p = new Plane;
  p->create(4, 2, 1, 1);
  // The triangles share the edge between vertices 1 and 2 and run along it in opposite directions,
  // so both wind the same way.
  p->set_triangle(0, 0, 0, 1, 2);
  p->set_triangle(1, 0, 2, 1, 3);
  p->mark_changed(Plane::CHANGED_ALL);
  // No vertex positions are set here, so the bounds are given by hand.
  Sphere bounds;
  bounds.center = Vector{0, 0, 1};
  bounds.radius = 2;
  model.create_from_plane(p, &bounds);
}

// One track; every action moves bone 0 from x = 0 to x = 100 over its 1000 ms.
inline void make_sliding_set(AnimationSet& set, const std::vector<std::string>& names) {
  set.tracks.resize(1);
  set.track_count = 1;
  for (std::size_t i = 0; i < names.size(); ++i) {
    AnimationAction a;
    std::snprintf(a.name, sizeof a.name, "%s", names[i].c_str());
    // Actions lie 1100 ms apart with a gap of 100 ms: the first covers 0 to 1000, the second 1100
    // to 2100. Rising start times also keep the shared track's keys in time order.
    a.start = 1100.0f * float(i);
    a.end = a.start + 1000.0f;
    set.actions.push_back(a);
    AnimationKey from, to;
    from.time = a.start;
    to.time = a.end;
    to.translation = Vector{100, 0, 0};
    set.tracks[0].keys.push_back(from);
    set.tracks[0].keys.push_back(to);
  }
  set.action_count = std::int32_t(names.size());
  // The index is built after the loop, when all names and the count are in place.
  set.build_action_index();
  set.state = AnimationSet::LOADED;
}

struct FakeObject {
  Actor* actor = nullptr;
  FakeObject* carrier = nullptr;
  // A bone name id rather than an index: the pool test's id 1 finds bone 2.
  std::int32_t bone = 0;
  Vector offset, angles;
  ParticleEmitter* emitter = nullptr;
  Model* particle_model = nullptr;
  std::int16_t group = 0, condition = 0, action = 0;
  ActorGameHooks::UnitKind unit = ActorGameHooks::NOT_A_UNIT;
  bool anteater = false, koala = false;
  std::int32_t item_kind = 0, item_class = 0, decoration_category = 0;
  FakeObject* bubble_unit = nullptr;
  std::int8_t importance = 0;
  Vector head;
};

// The result serves as a handle only; nothing but fake() may look behind it, since no GameObject
// lives there.
inline GameObject* as_game_object(FakeObject& o) { return reinterpret_cast<GameObject*>(&o); }
inline FakeObject& fake(GameObject* o) { return *reinterpret_cast<FakeObject*>(o); }

class FakeActorHooks : public ActorObjectHooks, public ActorGameHooks, public ActorTableHooks {
 public:
  FakeActorHooks() {
    set_actor_object_hooks(this);
    set_actor_game_hooks(this);
    set_actor_table_hooks(this);
  }
  ~FakeActorHooks() override {
    set_actor_object_hooks(nullptr);
    set_actor_game_hooks(nullptr);
    set_actor_table_hooks(nullptr);
  }
  Actor* actor(GameObject* o) override { return fake(o).actor; }
  void set_actor(GameObject* o, Actor* a) override {
    fake(o).actor = a;
    // Each null write is logged, which lets a test check the order in which actors were taken
    // down.
    if (!a) cleared.push_back(&fake(o));
  }
  GameObject* carrier(GameObject* o) override {
    return fake(o).carrier ? as_game_object(*fake(o).carrier) : nullptr;
  }
  std::int32_t attachment_bone(GameObject* o) override { return fake(o).bone; }
  Vector attachment_offset(GameObject* o) override { return fake(o).offset; }
  Vector attachment_angles(GameObject* o) override { return fake(o).angles; }
  ParticleEmitter* emitter(GameObject* o) override { return fake(o).emitter; }
  Model* particle_model(GameObject* o) override { return fake(o).particle_model; }
  std::int16_t animation_group(GameObject* o) override { return fake(o).group; }
  std::int16_t animation_condition(GameObject* o) override { return fake(o).condition; }

  UnitKind unit_kind(GameObject* o) override { return fake(o).unit; }
  bool is_anteater(GameObject* o) override { return fake(o).anteater; }
  bool koala_flag(GameObject* o) override { return fake(o).koala; }
  std::int16_t action_code(GameObject* o) override { return fake(o).action; }
  bool unit_head_angles(GameObject* o, Vector& out) override {
    out = fake(o).head;
    return true;
  }
  std::int32_t item_kind_code(GameObject* o) override { return fake(o).item_kind; }
  std::int32_t item_class_code(GameObject* o) override { return fake(o).item_class; }
  std::int32_t decoration_category(GameObject* o) override { return fake(o).decoration_category; }
  GameObject* bubble_unit(GameObject* o) override {
    return fake(o).bubble_unit ? as_game_object(*fake(o).bubble_unit) : nullptr;
  }
  std::int8_t bubble_importance(GameObject* o) override { return fake(o).importance; }
  bool screens_hide_bubbles() override { return menu_open; }

  bool bounding_sphere(std::int16_t group, std::int16_t action, std::int16_t condition,
                       SphereCorrection& out) override {
    // The key order is group, action, condition, unlike the field order in FakeObject. Without an
    // entry, out stays untouched.
    auto it = spheres.find({group, action, condition});
    if (it == spheres.end()) return false;
    out = it->second;
    return true;
  }

  void model_morphs(const char* name, std::int32_t, std::vector<const MorphData*>& out) override {
    // Replaces the list instead of appending to it, and leaves it alone for another model's name.
    if (morphs_of == name) out = morphs;
  }

  bool menu_open = false;
  std::string morphs_of;
  std::vector<const MorphData*> morphs;
  std::map<std::vector<std::int16_t>, SphereCorrection> spheres;
  std::vector<FakeObject*> cleared;  // objects whose actor link was cleared, in order
};
