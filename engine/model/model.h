#pragma once
// One loaded 3-D model as the rest of the system sees it: the content of its
// file set, for a skinned model the bone map through which its animation
// set drives its bones, and the state of the grouped drawing of its actors.
// Models are shared; actors keep a pointer and draw copies of the main plane.
#include <cstdint>
#include <vector>

#include "engine/render/math_types.h"

class Actor;
class AnimationSet;
class Plane;
class SmoModel;
class View3D;
struct ActorGroupList;
struct Sphere;

class Model {
 public:
  static constexpr int BATCH_LEVELS = 5;
  static constexpr int BATCH_SIZE = 16;

  Model() = default;
  ~Model() { release(); }
  Model(const Model&) = delete;
  Model& operator=(const Model&) = delete;

  // folder + name + ".AM1" when animated, else ".SMO"; a missing file is
  // fatal "Error loading 3D Model : %1s". Nothing happens once loaded.
  void load(const char* folder, const char* name, std::uint8_t hardware_allowed, bool animated,
            AnimationSet* animation_set);
  // Animated when the group is not 0; the skeleton step takes the group's set.
  void load_alternate(const char* folder, const char* name, std::int16_t group, std::uint8_t hardware_allowed);
  // A loaded static model around `plane` (taken over).
  void create_from_plane(Plane* plane, const Sphere* sphere);
  // The skeleton (own .AM3 or the set's) and the bone map; 1 on success.
  std::int32_t attach_skeleton(const char* folder, const char* name, AnimationSet* animation_set);
  void release();
  bool is_static() const;

  // Grouped drawing (model_grouped.cpp): actors of one model and level of
  // detail drawn one after another through a shared batch plane.
  // True when the actor was taken into a batch (or needs no drawing in this
  // pass); false when the caller must draw it alone.
  bool render_grouped(Actor& actor, View3D& view, int pass, ActorGroupList& list);
  // Draws the batches of one level, or of all levels with -1 (the model
  // then leaves its list).
  void flush_grouped(View3D& view, int pass, std::int32_t level);
  void prepare_batches();

  std::uint8_t loaded = 0;
  SmoModel* content = nullptr;
  std::int16_t animation_group = 0;
  // Per track of the animation set, the bone it drives (-999 none); empty
  // when tracks and bones match one to one.
  std::vector<std::int32_t> bone_map;
  std::int32_t batches_ready = 0;
  std::uint8_t batch_capacity[BATCH_LEVELS] = {};
  std::uint8_t batch_count[BATCH_LEVELS] = {};
  std::vector<Matrix> batch_matrices;  // BATCH_LEVELS x BATCH_SIZE, level-major, when batched
  Actor* batch_owners[BATCH_LEVELS * BATCH_SIZE] = {};
  Plane* batch_planes[BATCH_LEVELS] = {};
  void* batch_bones[BATCH_LEVELS * BATCH_SIZE] = {};
  void* group_list = nullptr;
  Model* group_next = nullptr;
  Model* group_prev = nullptr;

 private:
  void load_path(const char* folder, const char* name, std::uint8_t hardware_allowed, bool animated,
                 AnimationSet* animation_set);
};
