/*
 * Builds a model's content from files or from a plane, ties a skinned one to its animation set,
 * and frees it again. The loaded flag guards the ways in: a loaded model ignores further loads
 * until release clears it. load and load_alternate share load_path, which calls attach_skeleton
 * only after the content exists, since the skeleton goes into that content.
 */
#include "engine/model/model.h"

#include <string>

#include "engine/core/error_reporter.h"
#include "engine/core/util.h"
#include "engine/model/animation_set.h"
#include "engine/model/model_hooks.h"
#include "engine/model/plane.h"
#include "engine/model/skeleton.h"
#include "engine/model/smo_model.h"

void Model::load(const char* folder, const char* name, std::uint8_t hardware_allowed, bool animated,
                 AnimationSet* animation_set) {
  load_path(folder, name, hardware_allowed, animated, animation_set);
}

void Model::load_alternate(const char* folder, const char* name, std::int16_t group,
                           std::uint8_t hardware_allowed) {
  // Checked before the group is stored, so a loaded model keeps the group it was loaded with.
  if (loaded) return;
  animation_group = group;
  load_path(folder, name, hardware_allowed, group != 0, nullptr);
}

void Model::load_path(const char* folder, const char* name, std::uint8_t hardware_allowed, bool animated,
                      AnimationSet* animation_set) {
  if (loaded) return;
  const std::string path = std::string(folder) + name + (animated ? ".AM1" : ".SMO");
  if (!Util::file_exists(path.c_str())) {
    error_reporter.fatal("Error loading 3D Model : %1s", path.c_str());
    return;
  }
  content = new SmoModel();
  content->read(path.c_str(), animated ? 1 : 0, hardware_allowed);
  // The result is not used: a model that gets no skeleton still counts as loaded.
  if (animated) attach_skeleton(folder, name, animation_set);
  batches_ready = 0;
  loaded = 1;
}

void Model::create_from_plane(Plane* plane, const Sphere* sphere) {
  if (loaded) return;
  content = new SmoModel();
  content->create_from_plane(plane, sphere);
  animation_group = 0;
  batches_ready = 0;
  loaded = 1;
}

std::int32_t Model::attach_skeleton(const char* folder, const char* name, AnimationSet* set) {
  if (!content) return 0;
  if (animation_group == 0 && !set) return 0;
  // A nonzero group overrides the set passed in, which is why load_alternate can pass null.
  if (animation_group != 0) {
    set = model_hooks().group_animation_set ? model_hooks().group_animation_set(animation_group) : nullptr;
    if (!set) return 0;
  }
  // The model's own .AM3 comes first; the set's skeleton serves only when that file is absent and
  // the set's keys are local.
  const std::string own = std::string(folder) + name + ".AM3";
  if (Util::file_exists(own.c_str())) {
    if (!content->load_skeleton(own.c_str())) return 0;
  } else if (set->keys_local && set->skeleton) {
    if (!content->set_skeleton(*set->skeleton)) return 0;
  } else {
    return 0;
  }
  if (set->keys_local) content->link_bones();
  if (set->skeleton && content->skeleton && content->skeleton->needs_bone_map(*set->skeleton))
    content->skeleton->fill_bone_map(bone_map, set->track_count, *set->skeleton);
  return 1;
}

void Model::release() {
  if (!loaded) return;
  for (int level = 0; level < BATCH_LEVELS; ++level) {
    delete batch_planes[level];
    batch_planes[level] = nullptr;
    batch_count[level] = 0;
  }
  batch_matrices.clear();
  batches_ready = 0;
  bone_map.clear();
  delete content;
  content = nullptr;
  loaded = 0;
}

// A model without content counts as static, and the test order keeps kind from being read through
// null.
bool Model::is_static() const { return !content || content->kind == 0; }
