// Grouped drawing: actors that need no treatment of their own are drawn one
// after another through one batch plane per level of detail, so that their
// draws follow each other with the same materials and states. Static models
// swap the batch plane's placement per actor; hardware-skinned models swap
// its bones for the actor's posed ones.
#include "engine/model/actor.h"
#include "engine/model/model.h"
#include "engine/model/plane.h"
#include "engine/model/smo_model.h"
#include "engine/render/scene_model_hooks.h"

namespace {

bool hardware_skinned(const Model& model) {
  return !model.is_static() && model.content && model.content->plane && model.content->plane->vertex_type == 8;
}

// Takes the model out of the list it is in.
void leave_list(Model& model) {
  auto* list = static_cast<ActorGroupList*>(model.group_list);
  if (!list) return;
  (model.group_prev ? model.group_prev->group_next : reinterpret_cast<Model*&>(list->first)) = model.group_next;
  (model.group_next ? model.group_next->group_prev : reinterpret_cast<Model*&>(list->last)) = model.group_prev;
  model.group_next = model.group_prev = nullptr;
  model.group_list = nullptr;
}

void join_list(Model& model, ActorGroupList& list) {
  if (model.group_list == &list) return;
  leave_list(model);
  model.group_prev = static_cast<Model*>(list.last);
  (list.last ? static_cast<Model*>(list.last)->group_next : reinterpret_cast<Model*&>(list.first)) = &model;
  list.last = &model;
  model.group_list = &list;
}

}  // namespace

void Model::prepare_batches() {
  batches_ready = 1;
  Plane* main = content ? content->plane : nullptr;
  if (!main) return;
  const bool hardware = hardware_skinned(*this);
  for (int k = 0; k < BATCH_LEVELS; ++k) {
    Plane* level_plane = k == 0 ? main : main->lod[k];
    if (!level_plane) continue;
    if (!(is_static() && level_plane->vertex_type != 8) && !hardware) continue;
    auto* batch = new Plane(main->vertex_type, false);
    batch->create(0, 0, 0, main->bone_count);
    batch->append_plane(*level_plane, true, 1);
    batch->copy_strips(*level_plane);
    batch->mark_changed(Plane::CHANGED_ALL);
    batch->sort_triangles_by_material(true);
    delete batch_planes[k];
    batch_planes[k] = batch;
    batch_capacity[k] = BATCH_SIZE;
    batch_count[k] = 0;
  }
  if (is_static()) batch_matrices.assign(std::size_t(BATCH_LEVELS * BATCH_SIZE), IDENTITY_MATRIX);
}

bool Model::render_grouped(Actor& actor, View3D& view, int pass, ActorGroupList& list) {
  Plane* own = actor.plane;
  const bool hardware = hardware_skinned(*this);
  if (!own || actor.translucent || (!is_static() && !hardware) || own->changed || !actor.morphs.empty())
    return false;
  // A static model playing an action is posed only when drawn alone.
  if (is_static() && actor.animation_set) return false;
  if (!batches_ready) prepare_batches();
  std::int32_t level = own->lod_level_for_view(view);
  Plane* source = own;
  if (level > 0) {
    source = own->get_lod(level, true);
    if (!source) {
      source = own;
      level = 0;
    }
  }
  Plane* batch = batch_planes[level];
  if (!batch || batch_capacity[level] == 0) return false;
  if (is_static() && !own->has_pass(pass)) return true;
  actor.drawn_plane = source;
  const int limit = pass == 2 ? 1 : batch_capacity[level];
  if (batch_count[level] >= limit) flush_grouped(view, pass, level);
  const int slot = level * BATCH_SIZE + batch_count[level];
  if (hardware) {
    if (pass == 1 && actor.kind != Actor::KIND_REMAINS && actor.animation_set) {
      actor.sample_pose(*source, actor.clock());
      // The pose drawn this frame: the shadow pass casts only such a pose.
      actor.last_pose_clock = actor.clock();
      actor.last_pose_lod = level;
    }
    batch_bones[slot] = source->bones;
  } else {
    batch_matrices[std::size_t(slot)] = source->world_matrix();
  }
  batch_owners[slot] = &actor;
  ++batch_count[level];
  join_list(*this, list);
  if (batch_count[level] >= limit) flush_grouped(view, pass, level);
  return true;
}

void Model::flush_grouped(View3D& view, int pass, std::int32_t level) {
  const bool hardware = hardware_skinned(*this);
  const int first = level < 0 ? 0 : level, last = level < 0 ? BATCH_LEVELS - 1 : level;
  for (int k = first; k <= last && k < BATCH_LEVELS; ++k) {
    Plane* batch = batch_planes[k];
    const int n = batch_count[k];
    if (!batch || n == 0) continue;
    Transform* own_bones = batch->bones;
    batch->kind = Plane::KIND_ACTOR;
    for (int i = 0; i < n; ++i) {
      const int slot = k * BATCH_SIZE + i;
      batch->set_owner(batch_owners[slot]);
      if (hardware) {
        batch->bones = static_cast<Transform*>(batch_bones[slot]);
      } else if (Transform* placement = batch->get_transform()) {
        placement->local = batch_matrices[std::size_t(slot)];
        placement->invalidate();
      }
      batch->render(view, pass);
    }
    batch->kind = Plane::KIND_UNCLASSIFIED;
    batch->set_owner(nullptr);
    batch->bones = own_bones;
    batch_count[k] = 0;
  }
  if (level < 0) leave_list(*this);
}
