#pragma once
// One visible instance of a model in a scene: its own copy of the model's
// plane (sharing the geometry unless skinned on the processor), its
// placement, the action it plays with the blend from the previous one, its
// timed fade, morphs and shadow switches, and what the per-frame drawing
// keeps (actor.cpp: life cycle, placement, look and animation;
// actor_render.cpp: visibility, fades, posing and drawing).
#include <cstdint>
#include <vector>

#include "engine/model/animation_key.h"
#include "engine/render/color.h"
#include "engine/render/math_types.h"
#include "engine/render/sphere.h"
#include "engine/render/transform.h"

class AnimationSet;
class GameObject;
class Model;
class MorphData;
class ParticleEmitter;
class Plane;
class RenderOrder;
class Scene;
class Sector;
class View3D;

class Actor {
 public:
  // Kinds (what an actor shows); they select the clock, the distance class,
  // the display filters and the hooks.
  static constexpr std::int32_t KIND_NONE = 0;
  static constexpr std::int32_t KIND_WEATHER = 1;
  static constexpr std::int32_t KIND_REMAINS = 2;
  static constexpr std::int32_t KIND_ITEM = 3;
  static constexpr std::int32_t KIND_PREVIEW = 4;
  static constexpr std::int32_t KIND_ITEM_PART = 5;
  static constexpr std::int32_t KIND_ITEM_AS_PART = 6;
  static constexpr std::int32_t KIND_UNIT = 7;
  static constexpr std::int32_t KIND_BOAT = 10;
  static constexpr std::int32_t KIND_TRAIN_CAR = 11;
  static constexpr std::int32_t KIND_BUBBLE = 12;
  static constexpr std::int32_t KIND_ITEM_THIRD_PART = 13;
  static constexpr std::int32_t KIND_PORTRAIT = 14;
  static constexpr std::int32_t KIND_PARTICLE_MODEL = 16;
  static constexpr std::int32_t KIND_DECORATION = 17;
  static constexpr std::int32_t KIND_SETUP_PREVIEW = 18;
  static constexpr std::int32_t KIND_BOID = 19;
  static constexpr std::int32_t KIND_UNIT_BELONGING = 20;
  static constexpr std::int32_t KIND_REPAIR = 21;
  static constexpr std::int32_t KIND_BUS = 22;
  static constexpr std::int32_t KIND_NEVER_SHOWN = 23;
  // Attachment mode of a carrier of its object's particle emitter.
  static constexpr std::int32_t ATTACH_EMITTER = 2;
  static constexpr int MAX_BLEND_CHANGES = 10;
  // Alpha falls over the last units before the view-distance limit.
  static constexpr float DISTANCE_FADE_RANGE = 64.0f;

  using RenderCallback = void (*)(Actor* actor, View3D* view, int pass);

  // The arguments of the last play_action.
  struct ActionRequest {
    AnimationSet* set = nullptr;
    const char* name = nullptr;  // compared as a pointer
    std::uint32_t start = 0;
    std::int32_t loop = 0;
    std::int32_t blend = 0;
    float blend_time = 0.0f;  // the effective one
    bool operator==(const ActionRequest&) const = default;
  };
  // A posed plane and the node that places it (null: it is posed in place).
  struct PosedPlane {
    Plane* plane = nullptr;
    Transform* transform = nullptr;
  };

  Actor() = default;
  ~Actor() { release(); }
  Actor(const Actor&) = delete;
  Actor& operator=(const Actor&) = delete;

  // --- life cycle (actor.cpp) ---
  // Called once the model pointer is set: the plane copy, the bones hung
  // below the transform, the blend keys and the model table's morphs.
  void set_model(bool hardware_skinning_allowed);
  void release();
  // Releases and frees an actor made with new.
  static void delete_actor(Actor* actor);

  // --- placement ---
  Vector get_position() const;
  void set_position(float x, float y, float z);
  void set_position_vector(const Vector& v) { set_position(v.x, v.y, v.z); }
  // Stores the angles and rebuilds the rotation, scaled by the scale.
  void set_orientation(float a, float b, float c);
  void set_first_angle(float a) { set_orientation(a, angles[1], angles[2]); }
  void set_second_angle(float b) { set_orientation(angles[0], b, angles[2]); }
  void set_third_angle(float c) { set_orientation(angles[0], angles[1], c); }
  float first_angle() const { return angles[0]; }
  // One of the eight compass directions 0 to 7.
  void set_heading(std::int32_t direction);
  float heading() const { return angles[0]; }
  Transform* get_transform() { return &transform; }
  const Matrix& world_matrix();
  void set_sector(Sector* new_sector);
  void set_scene(Scene* new_scene);
  Actor* next_in_sector() const { return next; }
  Actor* prev_in_sector() const { return prev; }
  // Sector::remove_actor then Sector::add_actor; nothing when already there.
  static void move_to_sector(Actor* actor, Sector* new_sector);
  void get_bounding_sphere(Sphere& out, bool world);

  // --- look ---
  void fade(std::uint8_t from, std::uint8_t to, std::int32_t milliseconds);
  void set_translucent(bool on);
  void set_color(const Color& colour);
  void set_receives_shadows(bool on) { receives_shadows_ = on ? 1 : 0; }
  bool receives_shadows() const { return receives_shadows_ != 0; }
  void set_casts_shadow(bool on) { casts_shadow_ = on ? 1 : 0; }
  bool casts_shadow() const { return casts_shadow_ != 0; }
  void set_render_callback(RenderCallback callback) { render_callback = callback; }
  void add_morph(const MorphData& source, const Matrix* matrix);
  MorphData* find_morph(const char* name) const;
  bool model_is_static() const;

  // --- animation ---
  // The clock of the kind in ms: real time, game time or 0.
  std::uint32_t clock() const;
  void play_action(AnimationSet* set, const char* name, std::uint32_t start, bool loop, bool blend,
                   float blend_time);

  // --- drawing (actor_render.cpp) ---
  bool is_visible(View3D& view, int pass);
  // Asks the cache ahead for what drawing the next actors of the sector will
  // read, staged by how far down the list they are; changes nothing.
  void prefetch_following() const;
  // For lists of actors drawn one after another: the actor, then its plane
  // (ask for the actor a few places sooner).
  void prefetch_self() const;
  void prefetch_plane() const;
  bool passes_display_filters();
  // An item or decoration actor that the display options keep from being drawn.
  bool hidden_by_display_options();
  std::int32_t distance_class();
  void render_update(View3D& view, int pass);
  void update_fade();
  void update_distance_fade(View3D& view);
  Plane* prepare_planes(View3D& view, int pass);
  void render(View3D& view, int pass);
  void render_ordered(RenderOrder& order, View3D& view, int pass);
  void update_bone_box(Plane& posed);
  // The posed shadow mesh for the shadow pass and the node that places it.
  PosedPlane pose_shadow();
  // Samples the current action into the plane (not for frozen remains).
  void sample_pose(Plane& target, std::uint32_t now);
  // The head-turn hook of the kind, on the bone named "bip01 head".
  void turn_head(Plane& target);

  // --- fields ---
  Model* model = nullptr;
  AnimationSet* animation_set = nullptr;
  std::int32_t kind = 0;
  void* owner = nullptr;
  GameObject* object = nullptr;
  std::int32_t attachment_mode = 0;
  ParticleEmitter* attachment = nullptr;
  Sector* sector = nullptr;
  Scene* scene = nullptr;
  Actor* next = nullptr;  // kept by the sector's list
  Actor* prev = nullptr;
  float scale = 1.0f;
  std::uint8_t posed = 0;
  std::uint32_t pose_time = 0;
  std::uint8_t fade_from = 0, fade_to = 0, alpha = 0;
  std::int32_t fade_duration = 0;
  std::uint32_t fade_start = 0;
  std::uint8_t opaque = 0;
  std::int32_t slot = 0;
  std::int32_t action = 0;
  std::uint32_t action_start = 0;
  std::int32_t loop = 0;
  std::uint32_t last_pose_clock = 0;
  std::uint32_t last_shadow_pose_clock = 0;
  bool head_turned = false;  // the bones' last sampled pose has its head turned
  std::vector<AnimationKey> blend_keys;
  std::int32_t blend_count = 0;
  float blend_time = 0.0f;
  Transform transform;
  Plane* plane = nullptr;
  Plane* drawn_plane = nullptr;
  std::uint8_t hardware_skinning = 0;
  std::int32_t last_pose_lod = 0;
  std::uint8_t placed = 0;
  std::uint8_t visible = 0;
  float camera_distance = 0.0f;
  float distance_margin = 0.0f;
  std::vector<MorphData*> morphs;
  std::int32_t translucent = 0;
  RenderCallback render_callback = nullptr;
  ActionRequest last_request;
  Vector bone_box_min, bone_box_max;
  float angles[3] = {};
  std::uint8_t shown = 1;
  std::uint8_t receives_shadows_ = 0;
  std::uint8_t casts_shadow_ = 0;
  // How many scenes' own actor lists hold it (kept by Scene): a new actor
  // need not be looked for among the crowd's thousands of mood icons.
  std::uint8_t scene_lists = 0;

 private:
  static void on_transform_change(void* actor);
  void restore_materials(Plane& own, const Plane* model_plane);
  bool filters_pass_for_kind();
  bool bubble_shown();
};
