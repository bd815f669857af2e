// What an actor does in the scene's two drawing passes: the visibility test
// with its distance limit and display filters, the timed and distance fades,
// the choice of level of detail, posing once per clock value, skinning,
// morphs and the draw; and the posed shadow mesh for the shadow pass.
#include <algorithm>
#include <cmath>
#include <span>

#include "engine/app/app.h"
#include "engine/app/config.h"
#include "engine/core/compare_text.h"
#include "engine/effects/particle_emitter.h"
#include "engine/model/actor.h"
#include "engine/model/actor_hooks.h"
#include "engine/model/animation_set.h"
#include "engine/model/model.h"
#include "engine/model/morph_data.h"
#include "engine/model/plane.h"
#include "engine/model/skeleton.h"
#include "engine/model/smo_model.h"
#include "engine/render/rotation_math.h"
#include "engine/render/software_skin.h"
#include "engine/render/view3d.h"

namespace {

// Mood and weather icons stay visible with the particle option off.
constexpr const char* ALWAYS_SHOWN_EFFECTS[] = {"\" Icon_Happy \"", "\" Icon_Unhappy \"", "\" Rain \"",
                                                "\" Snow \""};

bool kind_is_one_of(std::int32_t kind, std::initializer_list<std::int32_t> kinds) {
  for (std::int32_t k : kinds)
    if (k == kind) return true;
  return false;
}

Sphere world_sphere(Actor& actor) {
  Sphere s;
  actor.get_bounding_sphere(s, true);
  return s;
}

}  // namespace

// --- visibility ---

namespace {

void prefetch_bytes(const void* start, std::size_t bytes) {
  const auto* p = static_cast<const char*>(start);
  for (std::size_t at = 0; at < bytes; at += 64) __builtin_prefetch(p + at);
}

}  // namespace

// The actor's object three places on, its plane two places on, and the next
// one's bones and materials: each stage reads only pointers that the stage
// before brought in. Not the vertices: a skinned actor's are written over
// before they are read, and a crowd of people's whole vertex arrays (one
// prefetch per 64 bytes) cost the big zoo's frame a fifth of its time.
void Actor::prefetch_following() const {
  const Actor* b = next;
  const Actor* c = b ? b->next : nullptr;
  if (const Actor* d = c ? c->next : nullptr) prefetch_bytes(d, sizeof(Actor));
  if (c && c->plane) prefetch_bytes(c->plane, sizeof(Plane));
  if (const Plane* p = b ? b->plane : nullptr) {
    if (p->bones) prefetch_bytes(p->bones, sizeof(Transform) * p->bone_count);
    prefetch_bytes(p->materials.data(), sizeof(Material) * p->materials.size());
  }
}

void Actor::prefetch_self() const { prefetch_bytes(this, sizeof(Actor)); }

void Actor::prefetch_plane() const {
  if (plane) prefetch_bytes(plane, sizeof(Plane));
}

// Pass 1 runs the whole test and keeps the answer in visible; other passes just return that
// answer, so pass 1 has to come first. It also leaves distance_margin for update_distance_fade.
bool Actor::is_visible(View3D& view, int pass) {
  if (pass != 1) return visible != 0;
  prefetch_following();
  // Cleared before the tests, so that each early return below leaves the actor hidden for the
  // later pass too.
  visible = 0;
  if (view.hide_decor_cat1 && kind == KIND_DECORATION && object &&
      actor_game_hooks().decoration_category(object) == 1)
    return false;
  if (!shown) return false;
  const Sphere own = world_sphere(*this);
  if (view.sphere_visible(own, 0.0f) == View3D::OUTSIDE || view.sphere_occluded(own, 0.0f)) return false;
  if (view.detail_culling) {
    // What belongs to a carrier, a unit or an object goes with it.
    Sphere limit_sphere = own;
    ActorObjectHooks& objects = actor_object_hooks();
    GameObject* carrier = object ? objects.carrier(object) : nullptr;
    Actor* carrier_actor = carrier ? objects.actor(carrier) : nullptr;
    GameObject* unit = kind == KIND_BUBBLE && object ? actor_game_hooks().bubble_unit(object) : nullptr;
    Actor* unit_actor = unit ? objects.actor(unit) : nullptr;
    Actor* object_actor = kind == KIND_PARTICLE_MODEL && object ? objects.actor(object) : nullptr;
    // Only the sphere is borrowed, first from the carrier, then from a bubble's unit, then from
    // the actor of a particle model's object. The distance class stays this actor's own.
    if (carrier_actor)
      limit_sphere = world_sphere(*carrier_actor);
    else if (unit_actor)
      limit_sphere = world_sphere(*unit_actor);
    else if (object_actor && object_actor != this)
      limit_sphere = world_sphere(*object_actor);
    distance_margin = view.sphere_range_margin(limit_sphere, distance_class());
    if (distance_margin == 0.0f) return false;
  }
  if (!passes_display_filters()) return false;
  camera_distance = view.near_plane_distance(own.center);
  visible = 1;
  return true;
}

// Joins the kind's filter with the state of the actor itself. The shadow test in the scene hooks
// calls it too, so an object hidden by a display option casts no shadow either.
bool Actor::passes_display_filters() {
  if (!filters_pass_for_kind()) return false;
  return shown == 1 && plane && plane->has_geometry();
}

bool Actor::hidden_by_display_options() {
  return (kind == KIND_ITEM || kind == KIND_DECORATION) && !filters_pass_for_kind();
}

bool Actor::filters_pass_for_kind() {
  ActorGameHooks& game = actor_game_hooks();
  switch (kind) {
    case KIND_NEVER_SHOWN:
      return false;
    case KIND_DECORATION:
      return config.show_decor_cat1 || !object || game.decoration_category(object) != 1;
    case KIND_ITEM: {
      // Without an object the code is 0, which none of the item filters matches, so such an item
      // is shown.
      const std::int32_t code = object ? game.item_kind_code(object) : 0;
      if (!config.show_kinds_53_54 && (code == 53 || code == 54)) return false;
      return config.show_kind_52 || code != 52;
    }
    case KIND_BUBBLE:
      return bubble_shown();
    case KIND_PARTICLE_MODEL: {
      if (config.show_particles) return true;
      ParticleEmitter* e = attachment ? attachment : object ? actor_object_hooks().emitter(object) : nullptr;
      if (!e) return false;
      for (const char* name : ALWAYS_SHOWN_EFFECTS)
        if (compare_ignore_case(e->name, name) == 0) return true;
      return false;
    }
    default:
      return true;
  }
}

// Bubble levels: 0 none, 1 and 2 only bubbles above that importance, 3 all.
bool Actor::bubble_shown() {
  ActorGameHooks& game = actor_game_hooks();
  if (game.screens_hide_bubbles()) return false;
  GameObject* unit = object ? game.bubble_unit(object) : nullptr;
  if (!unit) return true;
  std::int32_t level = 0;
  switch (game.unit_kind(unit)) {
    case ActorGameHooks::ANIMAL:
      level = config.animal_bubble_level;
      break;
    case ActorGameHooks::VISITOR:
      level = config.visitor_bubble_level;
      break;
    default:
      return true;
  }
  if (level == 0) return false;
  if (level == 3) return true;
  // The comparison is strict: at level 2 a bubble of importance 2 is hidden and one of importance
  // 3 is shown.
  return game.bubble_importance(object) > level;
}

// Picks the class that is_visible passes to sphere_range_margin; the first test that matches wins.
// An item carried by a unit gets 0 like the unit, so the item codes for class 2 count only when no
// unit carries it. What matches nothing gets 1.
std::int32_t Actor::distance_class() {
  ActorGameHooks& game = actor_game_hooks();
  if (kind == KIND_PARTICLE_MODEL && object) {
    Actor* a = actor_object_hooks().actor(object);
    // The a != this test ends the recursion: a particle model that is its object's own actor would
    // otherwise ask itself for ever.
    if (a && a != this) return a->distance_class();
  }
  if (kind_is_one_of(kind, {KIND_ITEM_PART, KIND_UNIT, 8, 9, KIND_BOAT, KIND_TRAIN_CAR, KIND_UNIT_BELONGING}))
    return 0;
  if ((kind == KIND_ITEM || kind == KIND_ITEM_AS_PART) && object) {
    GameObject* carrier = actor_object_hooks().carrier(object);
    if (carrier && game.unit_kind(carrier) != ActorGameHooks::NOT_A_UNIT) return 0;
  }
  if (kind == KIND_BUBBLE && object && game.bubble_unit(object)) return 0;
  if (kind == KIND_ITEM && object) {
    const std::int32_t c = game.item_class_code(object);
    if (c == 37 || c == 12 || c == 5 || game.item_kind_code(object) == 92) return 2;
  }
  if (kind == KIND_DECORATION && object && game.decoration_category(object) == 4) return 2;
  return 1;
}

// --- fades ---

void Actor::render_update(View3D& view, int pass) {
  // Both fades run in pass 1 only, and in this order: update_fade sets opaque, and the distance
  // fade leaves an actor alone unless that is 1. The callback runs in each pass, after them.
  if (pass == 1) {
    update_fade();
    update_distance_fade(view);
  }
  if (render_callback) render_callback(this, &view, pass);
}

// Alpha is worked out from the start time, not stepped, so skipped frames do not slow a fade. From
// 0 to 255 over 1500 ms, 750 ms give 127.5, cut to 127. A duration of 0 or less jumps to fade_to
// at once.
void Actor::update_fade() {
  if (alpha == fade_to) return;
  float a = float(fade_to);
  if (fade_duration > 0) {
    const float elapsed = float(std::uint32_t(app.real_time_ms - fade_start));
    a = float(fade_from) + float(int(fade_to) - int(fade_from)) * elapsed / float(fade_duration);
    // Time can run past the end between frames: at 1800 of 1500 ms a fade from 0 to 255 gives 306,
    // which does not fit the byte. The bound is on the side the fade moves towards.
    a = fade_to > fade_from ? std::fmin(a, float(fade_to)) : std::fmax(a, float(fade_to));
  }
  alpha = std::uint8_t(a);
  Color colour = plane ? plane->get_color() : Color{255, 255, 255, 255};
  colour.a = alpha;
  // Blending is switched off only for pure white at full alpha. A tinted plane stays translucent
  // with opaque 0 even when its fade has ended, and so takes no distance fade.
  if (colour.r == 255 && colour.g == 255 && colour.b == 255 && colour.a == 255) {
    set_translucent(false);
    opaque = 1;
  } else {
    set_translucent(true);
    set_color(colour);
    opaque = 0;
  }
}

// Thins the actor out as its margin shrinks below DISTANCE_FADE_RANGE: at half the range alpha is
// 127, at the full range or above it is 255.
void Actor::update_distance_fade(View3D& view) {
  if (opaque != 1 || kind_is_one_of(kind, {0, 1, 2, 14, 15, 16, 18}) || !view.detail_culling ||
      distance_margin == 0.0f || (view.fog_enabled() && distance_class() == 2))
    return;
  std::int32_t a = 255;
  if (distance_margin < DISTANCE_FADE_RANGE)
    a = std::clamp(std::int32_t(distance_margin / DISTANCE_FADE_RANGE * 255.0f), 0, 255);
  const Color white{255, 255, 255, 255};
  // A translucent actor keeps its red, green and blue and changes only in alpha; once white is
  // back at alpha 255, blending is switched off again.
  const Color base = translucent == 1 && plane ? plane->get_color() : white;
  Color wanted = base;
  wanted.a = std::uint8_t(a);
  const bool want = wanted.packed() != white.packed();
  if (std::int32_t(want) == translucent && wanted.packed() == base.packed()) return;
  if (!want) {
    set_translucent(false);
  } else {
    set_translucent(true);
    set_color(wanted);
  }
}

// --- posing ---

void Actor::sample_pose(Plane& target, std::uint32_t now) {
  const std::int32_t* bone_map = model && !model->bone_map.empty() ? model->bone_map.data() : nullptr;
  std::span<const AnimationKey> keys;
  if (blend_count != 0) keys = blend_keys;
  // The subtraction is done in double because a float cannot hold a large clock value exactly:
  // 20,000,001 minus 20,000,000 gives 1 here, but 0 if both were rounded to float first.
  animation_set->sample(target, action, float(double(now) - double(action_start)), loop != 0, bone_map, keys,
                        blend_time);
  posed = 1;
  // The fresh pose has no head turn in it yet; pose_shadow reads this flag to see whether one was
  // added.
  head_turned = false;
  pose_time = now;
  update_bone_box(target);
}

void Actor::turn_head(Plane& target) {
  // Set before the early returns: it means the head has been dealt with for this pose, even when
  // there was nothing to turn. The turn is multiplied onto the bone's local matrix, so a second
  // call on the same pose would add it twice.
  head_turned = true;
  const Skeleton* skeleton = model && model->content ? model->content->skeleton : nullptr;
  if (!skeleton) return;
  Vector turn;
  bool has = false;
  GameObject* subject = object;
  if (kind == KIND_UNIT && subject)
    has = actor_game_hooks().unit_head_angles(subject, turn);
  else if (kind == KIND_ITEM_PART && subject)
    actor_game_hooks().pose_stand_head(subject, target, *skeleton);
  else if (kind == KIND_PORTRAIT)
    has = actor_game_hooks().portrait_head_angles(turn);
  if (!has || (turn.x == 0.0f && turn.y == 0.0f && turn.z == 0.0f)) return;
  constexpr std::int32_t HEAD_NAME_ID = 1;
  Transform* head = target.get_bone(skeleton->find_bone(HEAD_NAME_ID));
  if (!head) return;
  Matrix rotation;
  matrix_rotation_euler(rotation, turn.x, turn.y, turn.z);
  matrix_multiply(head->local, rotation);
  head->invalidate();
}

// Boxes the bone origins of animals and visitors, before the head is turned. Bones are updated
// first because sampling writes their local matrices only. Bone 0 restarts the box, so no earlier
// pose's extent is kept; a plane with no bones leaves the old box.
void Actor::update_bone_box(Plane& posed_plane) {
  if ((kind != KIND_UNIT && kind != 8) || !object) return;
  const ActorGameHooks::UnitKind unit = actor_game_hooks().unit_kind(object);
  if (unit != ActorGameHooks::ANIMAL && unit != ActorGameHooks::VISITOR) return;
  for (std::int32_t i = 0; i < posed_plane.bone_count; ++i) {
    Transform& bone = posed_plane.bones[i];
    bone.update();
    const Vector p{bone.world.m[12], bone.world.m[13], bone.world.m[14]};
    if (i == 0) {
      bone_box_min = bone_box_max = p;
      continue;
    }
    bone_box_min = Vector{std::fmin(bone_box_min.x, p.x), std::fmin(bone_box_min.y, p.y),
                          std::fmin(bone_box_min.z, p.z)};
    bone_box_max = Vector{std::fmax(bone_box_max.x, p.x), std::fmax(bone_box_max.y, p.y),
                          std::fmax(bone_box_max.z, p.z)};
  }
}

// The pose is worked out once per clock value and level: a second pass at the same clock reuses
// bones and skin, while a change of level poses again, for the plane now to be drawn.
// last_pose_clock also tells the shadow code whether the body holds the current pose.
Plane* Actor::prepare_planes(View3D& view, int) {
  if (!plane) return nullptr;
  const std::uint32_t now = clock();
  SoftwareSkin* skin = nullptr;
  std::int32_t level = 0;
  Plane* target = plane;
  if (animation_set) {
    level = plane->lod_level_for_view(view);
    // A level whose plane is missing falls back to 0, so that the skin fetched below belongs to
    // the plane it will deform.
    if (level > 0) {
      Plane* lod = plane->get_lod(level, true);
      if (lod)
        target = lod;
      else
        level = 0;
    }
    skin = model && model->content ? model->content->get_skin(level) : nullptr;
    if (now != last_pose_clock || level != last_pose_lod) {
      // The order matters: bones are sampled, then the head is turned, then the skin is deformed
      // by them. Remains keep the bones they have, but their skin is still deformed.
      if (kind != KIND_REMAINS) {
        sample_pose(*target, now);
        turn_head(*target);
      }
      if (skin) skin->deform(*target);
      last_pose_clock = now;
      last_pose_lod = level;
    }
  }
  Plane* drawn = level == 0 ? plane : target;
  for (MorphData* m : morphs) m->apply(*drawn, skin);
  drawn_plane = drawn;
  return drawn;
}

// --- drawing ---

namespace {

// Pass 2 draws only planes with an alpha-blended material.
bool skips_pass(Plane& p, int pass) {
  if (pass != 2) return false;
  if (p.opaque_state == Plane::OPAQUE_UNKNOWN) p.update_opaque_state();
  return p.opaque_state == 1;
}

}  // namespace

void Actor::render(View3D& view, int pass) {
  // The pass test looks at the body's own plane, before a level of detail is chosen, and saves
  // posing an actor that pass 2 would not draw.
  if (!plane || skips_pass(*plane, pass)) return;
  if (Plane* p = prepare_planes(view, pass)) p->render(view, pass);
}

void Actor::render_ordered(RenderOrder& order, View3D& view, int pass) {
  if (!plane || skips_pass(*plane, pass)) return;
  Plane* p = prepare_planes(view, pass);
  if (!p) return;
  // An order takes only a plane's own arrays: a processor-skinned body not
  // yet posed (it shares only to save the copy) gets them now.
  if (!hardware_skinning)
    for (int level = 0; level <= Plane::LOD_LEVELS; ++level)
      if (Plane* own = level == 0 ? plane : plane->lod[level]; own && own->shares_source) own->make_unique();
  p->render_ordered(order, view, pass);
}

// Gives an empty result without a shadow mesh, the mesh with the actor's transform when it has no
// animation set, and otherwise the posed mesh with a null transform. The shadow keeps its own
// clock mark, so it is posed once per clock value even when the body was not drawn.
Actor::PosedPlane Actor::pose_shadow() {
  Plane* s = plane ? plane->get_shadow_mesh() : nullptr;
  if (!s) return {};
  if (!animation_set) return {s, &transform};
  const std::uint32_t now = clock();
  if (now != last_shadow_pose_clock) {
    // The shadow mesh shares the body's bones: when the body was posed at
    // this clock they already hold this pose (and the head's turn, which a
    // second turn would add again), so only the skin is deformed.
    const bool bones_posed = posed && last_pose_clock == now && s->bones == plane->bones;
    if (kind != KIND_REMAINS && !bones_posed) sample_pose(*s, now);
    if (kind != KIND_REMAINS && (!bones_posed || !head_turned)) turn_head(*s);
    SoftwareSkin* base = model && model->content ? model->content->skin : nullptr;
    if (SoftwareSkin* skin = base ? base->shadow_skin() : nullptr) skin->deform(*s);
    last_shadow_pose_clock = now;
  }
  return {s, nullptr};
}
