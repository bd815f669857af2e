/*
 * Builds and tears down actors, places them, changes their look and starts their actions.
 * set_model turns `model` into the actor's own plane copy with the root bones hung below
 * `transform`, so the placement calls need only rewrite that node and invalidate it. The look
 * calls change the actor's copy at each level of detail present and read the model's plane to go
 * back. play_action picks an action and decides from pose_time, blend_keys and last_request
 * whether it blends from the present pose.
 */
#include "engine/model/actor.h"

#include <cmath>

#include "engine/app/app.h"
#include "engine/core/byte_angle.h"
#include "engine/core/compare_text.h"
#include "engine/model/actor_hooks.h"
#include "engine/model/animation_set.h"
#include "engine/model/model.h"
#include "engine/model/morph_data.h"
#include "engine/model/plane.h"
#include "engine/model/smo_model.h"
#include "engine/render/matrix_math.h"
#include "engine/render/rotation_math.h"
#include "engine/render/sector.h"

// --- life cycle ---

void Actor::on_transform_change(void* user) {
  auto* actor = static_cast<Actor*>(user);
  actor->last_pose_clock = 0;
  actor->last_shadow_pose_clock = 0;
}

void Actor::set_model(bool hardware_skinning_allowed) {
  hardware_skinning = hardware_skinning_allowed ? 1 : 0;
  // Identity and callback are set only while no callback is registered, so a later call keeps the
  // placement.
  if (transform.on_change == nullptr) {
    transform.local = IDENTITY_MATRIX;
    transform.set_callback(on_transform_change, this);
    transform.invalidate();
  }
  SmoModel* content = model ? model->content : nullptr;
  if (content && content->plane) {
    // A body skinned on the processor shares its model's geometry too: the
    // first deform of a level makes that level's copy, so the levels of
    // detail, the shadow mesh and the actors never posed keep none.
    const bool skinned_here = content->skin != nullptr;
    plane = new Plane;
    plane->clone_from(*content->plane, hardware_skinning != 0 || skinned_here);
    plane->kind = Plane::KIND_ACTOR;
    plane->set_owner(this);
    plane->changed = 0;
    // Only bones without a parent are hung on the transform; the others follow through their own
    // parents.
    for (std::int32_t i = 0; i < plane->bone_count; ++i)
      if (plane->bones[i].parent == nullptr) plane->bones[i].set_parent(&transform);
    // One key a bone: play_action uses the same index for blend_keys and the plane's bones, so the
    // sizes must agree.
    blend_keys.assign(std::size_t(plane->bone_count), AnimationKey{});
  }
  blend_count = 0;
  if (content && content->name[0] != '\0') {
    std::vector<const MorphData*> listed;
    actor_table_hooks().model_morphs(content->name, content->kind, listed);
    for (const MorphData* m : listed)
      if (m) add_morph(*m, nullptr);
  }
  action = 1;
  action_start = app.game_time_ms;
  casts_shadow_ = 1;
  translucent = 0;
  opaque = 1;
}

void Actor::release() {
  blend_count = 0;
  blend_keys.clear();
  drawn_plane = nullptr;
  delete plane;
  plane = nullptr;
  // Leaves the carrier first, then lets go of whatever still hangs below, one child at a time.
  transform.detach();
  while (transform.first_child) transform.first_child->detach();
  // An emitter's carrier only drops these pointers; neither the model nor the emitter is freed
  // here.
  if (attachment_mode == ATTACH_EMITTER) {
    model = nullptr;
    attachment = nullptr;
  }
  // These are the actor's own copies, made by add_morph.
  for (MorphData* m : morphs) delete m;
  morphs.clear();
}

void Actor::delete_actor(Actor* actor) { delete actor; }

// --- placement ---

Vector Actor::get_position() const {
  Vector v;
  matrix_get_translation(v, transform.local);
  return v;
}

void Actor::set_position(float x, float y, float z) {
  const Matrix& m = transform.local;
  // Elements 12 to 14 hold the translation. An exact match returns early and invalidates nothing.
  if (m.m[12] == x && m.m[13] == y && m.m[14] == z) return;
  matrix_set_translation(transform.local, Vector{x, y, z});
  transform.invalidate();
}

void Actor::set_orientation(float a, float b, float c) {
  angles[0] = a;
  angles[1] = b;
  angles[2] = c;
  Matrix r;
  matrix_rotation_euler(r, a, b, c);
  // The scale goes into the rotation before the comparison below, so a new scale with unchanged
  // angles still counts as a change.
  if (scale != 1.0f)
    for (int row = 0; row < 3; ++row)
      for (int col = 0; col < 3; ++col) r.m[row * 4 + col] *= scale;
  bool same = true;
  for (int row = 0; row < 3 && same; ++row)
    for (int col = 0; col < 3; ++col)
      if (r.m[row * 4 + col] != transform.local.m[row * 4 + col]) same = false;
  if (same) return;
  matrix_copy_rotation(transform.local, r);
  transform.invalidate();
}

void Actor::set_heading(std::int32_t direction) {
  ByteAngle angle;
  angle.set_direction8(direction);
  // Only the first angle is replaced; the other two stay as last stored.
  set_first_angle(angle.radians());
}

const Matrix& Actor::world_matrix() {
  return transform.parent == nullptr ? transform.local : transform.world_matrix();
}

void Actor::set_sector(Sector* new_sector) {
  // The scene follows the sector, so a null sector clears both.
  sector = new_sector;
  scene = new_sector ? new_sector->scene : nullptr;
}

void Actor::set_scene(Scene* new_scene) {
  // An actor held by the scene itself has no sector; ActorPool::destroy_actor tests the sector
  // first to choose the list to leave.
  sector = nullptr;
  scene = new_scene;
}

void Actor::move_to_sector(Actor* actor, Sector* new_sector) {
  if (actor->sector == new_sector) return;
  Sector::remove_actor(actor);
  if (new_sector) new_sector->add_actor(actor);
}

void Actor::get_bounding_sphere(Sphere& out, bool world) {
  out = model && model->content ? model->content->bounds : Sphere{};
  if (kind == KIND_UNIT && object) {
    ActorObjectHooks& objects = actor_object_hooks();
    const std::int16_t group = objects.animation_group(object);
    const std::int16_t condition = objects.animation_condition(object);
    const std::int16_t code = actor_game_hooks().action_code(object);
    ActorTableHooks::SphereCorrection row;
    ActorTableHooks& tables = actor_table_hooks();
    // The exact condition is tried first, then condition 0: a unit in condition 3 without a row of
    // its own takes the row for 0.
    if (tables.bounding_sphere(group, code, condition, row) ||
        (condition != 0 && tables.bounding_sphere(group, code, 0, row))) {
      out.center.x += row.offset.x;
      out.center.y += row.offset.y;
      out.center.z += row.offset.z;
      out.radius *= row.factor;
    }
    // Comes on top of the row: a radius of 50 with factor 1.5 becomes 75, then 90.
    if (actor_game_hooks().koala_flag(object)) {
      out.center.x += 70.0f;
      out.center.y += 30.0f;
      out.center.z += 125.0f;
      out.radius *= 1.2f;
    }
  }
  // The corrections above are in model space, so they must be made before the centre is
  // transformed. The radius does not pass through the matrix and is scaled by hand.
  if (!world) return;
  point_transform(out.center, world_matrix());
  out.radius *= scale;
}

// --- look ---

void Actor::fade(std::uint8_t from, std::uint8_t to, std::int32_t milliseconds) {
  fade_from = from;
  fade_to = to;
  alpha = from;
  fade_duration = milliseconds;
  // Fades are stamped in real time, whichever clock the actor's kind uses.
  fade_start = app.real_time_ms;
  // With no time to run, alpha goes straight to its end: fade(0, 255, 0) leaves 255 at once.
  if (from == to || milliseconds == 0) alpha = to;
}

namespace {

// Overwrites the modes of every material, which is why restore_materials has to fetch them back
// from the model's plane.
void make_translucent(Plane& p) {
  p.set_translucent(true);
  for (std::int32_t i = 0; i < p.material_count; ++i) {
    Material& m = p.materials[std::size_t(i)];
    m.stage_mode = BlendMode{1};
    m.alpha_mode = 2;
  }
  p.mark_changed(Plane::CHANGED_MATERIALS);
}

}  // namespace

void Actor::set_translucent(bool on) {
  if (!plane) return;
  Plane* model_plane = model && model->content ? model->content->plane : nullptr;
  translucent = on ? 1 : 0;
  // Level 0 stands for the plane itself and 1 to LOD_LEVELS index `lod`, hence the inclusive
  // bound.
  for (int level = 0; level <= Plane::LOD_LEVELS; ++level) {
    Plane* own = level == 0 ? plane : plane->lod[level];
    if (!own) continue;
    if (on) {
      make_translucent(*own);
    } else {
      own->set_translucent(false);
      restore_materials(*own, level == 0 || !model_plane ? model_plane : model_plane->lod[level]);
    }
  }
}

// Back to the model's stage and alpha modes; the plane carries no change of
// its own afterwards when every material equals the model's again.
void Actor::restore_materials(Plane& own, const Plane* model_plane) {
  // With equal counts the materials pair up by index.
  if (model_plane && own.material_count == model_plane->material_count) {
    for (std::int32_t i = 0; i < own.material_count; ++i) {
      own.materials[std::size_t(i)].stage_mode = model_plane->materials[std::size_t(i)].stage_mode;
      own.materials[std::size_t(i)].alpha_mode = model_plane->materials[std::size_t(i)].alpha_mode;
    }
    own.mark_changed(Plane::CHANGED_MATERIALS);
    // Whole materials are compared, not just the two modes put back, so any other difference keeps
    // the change flags.
    bool same = true;
    for (std::int32_t i = 0; i < own.material_count && same; ++i)
      same = !own.materials[std::size_t(i)].differs(model_plane->materials[std::size_t(i)]);
    if (same) own.changed = 0;
    return;
  }
  // With unequal counts nothing pairs up, so all take the modes of the model's material 0; the
  // change flags stay set.
  if (model_plane && model_plane->material_count > 0) {
    for (std::int32_t i = 0; i < own.material_count; ++i) {
      own.materials[std::size_t(i)].stage_mode = model_plane->materials[0].stage_mode;
      own.materials[std::size_t(i)].alpha_mode = model_plane->materials[0].alpha_mode;
    }
  }
  own.mark_changed(Plane::CHANGED_MATERIALS);
}

void Actor::set_color(const Color& colour) {
  if (!plane) return;
  for (int level = 1; level <= Plane::LOD_LEVELS; ++level)
    if (plane->lod[level]) plane->lod[level]->set_color(colour);
  plane->set_color(colour);
}

void Actor::add_morph(const MorphData& source, const Matrix* matrix) {
  // Room grows by two places at a time.
  if (morphs.size() == morphs.capacity()) morphs.reserve(morphs.size() + 2);
  auto* m = new MorphData;
  m->copy_from(source, matrix);
  morphs.push_back(m);
}

MorphData* Actor::find_morph(const char* name) const {
  // The first match wins, and case is ignored; null when there is none.
  for (MorphData* m : morphs)
    if (compare_ignore_case(m->name, name) == 0) return m;
  return nullptr;
}

bool Actor::model_is_static() const { return !model || model->is_static(); }

// --- animation ---

std::uint32_t Actor::clock() const {
  switch (kind) {
    case KIND_WEATHER:
    case KIND_REMAINS:
    case KIND_PREVIEW:
    case KIND_PORTRAIT:
    case 15:
      return app.real_time_ms;
    case KIND_NEVER_SHOWN:
      return 0;
    default:
      // Kinds below zero or above KIND_NEVER_SHOWN also get 0.
      return kind >= 0 && kind < KIND_NEVER_SHOWN ? app.game_time_ms : 0;
  }
}

void Actor::play_action(AnimationSet* set, const char* name, std::uint32_t start, bool loop_it, bool blend,
                        float new_blend_time) {
  animation_set = set;
  action = set->find_action(name);
  if (action < 1) return;  // reported as fatal by the set
  const float duration = set->get_action(action)->duration();
  // A blend is cut to the action's length: 500 asked for an action of 300 gives 300.
  const float e = std::fmin(new_blend_time, duration);
  action_start = start;
  loop = loop_it ? 1 : 0;
  const ActionRequest request{set, name, start, loop, blend ? 1 : 0, e};
  // Blending needs bones with a pose recent enough to start from. With a start of 10000 and a
  // blend of 200, a pose from 9900 qualifies and one from 9700 does not. An identical repeated
  // request that qualifies leaves the running blend alone.
  const bool possible = blend && !blend_keys.empty() && posed && double(pose_time) > double(start) - e;
  if (!possible) {
    blend_count = 0;
  } else if (!(request == last_request)) {
    const double since = double(clock()) - double(last_request.start);
    // No blend is running, or the last one has had its time: the bones' present local matrices
    // become the pose to blend from. Inside a running blend the older keys stay.
    if (blend_count == 0 || since > last_request.blend_time) {
      for (std::size_t i = 0; i < blend_keys.size(); ++i)
        blend_keys[i] = AnimationKey::from_matrix(0.0f, plane->bones[i].local);
      blend_count = 1;
      blend_time = e;
    } else if (last_request.name && compare_ignore_case(name, last_request.name) == 0) {
      blend_time = e;
    } else if (blend_count++ <= MAX_BLEND_CHANGES) {
      // The count starts at 1 and is tested before it grows, so ten changes to another action pass
      // and the eleventh ends the blend.
      blend_time = e;
    } else {
      blend_count = 0;  // too many changes inside one blend
    }
  }
  // Stored even when no blend was possible, since the next call measures elapsed time from this
  // start.
  last_request = request;
}
