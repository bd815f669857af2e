#pragma once
// What the scene's drawing asks of the models (planes, actors, their groups
// and shadow volumes) and of the game (which actors keep no shadow, the sky's
// scattering). The models and the game register their versions at start-up;
// until then planes and actors draw nothing and cast no shadow.
#include <cstdint>

#include "engine/render/math_types.h"
#include "engine/render/sphere.h"

class Actor;
class Light;
class Plane;
class RenderOrder;
class Scene;
class Sector;
class Transform;
class View3D;

// The groups of same-model actors collected while one sector draws one pass;
// the records are the models' own.
struct ActorGroupList {
  void* first = nullptr;
  void* last = nullptr;
};

// A stencil shadow volume from the models' builder: vertices of vertex type
// 1, three 16-bit indices per triangle. A zero anywhere means nothing to draw.
struct ShadowVolume {
  const void* vertices = nullptr;
  std::uint32_t vertex_count = 0;
  const std::uint16_t* indices = nullptr;
  std::uint32_t triangle_count = 0;
  bool eye_inside = false;
};

class SceneModelHooks {
 public:
  virtual ~SceneModelHooks() = default;

  // --- planes ---
  virtual bool plane_has_geometry(const Plane& plane);
  virtual void render_plane(Plane&, View3D&, int /*pass*/) {}
  // Its first bone, which places it; null when it has none.
  virtual Transform* plane_transform(Plane&) { return nullptr; }
  virtual std::int32_t first_material_texture_mode(const Plane&) { return 0; }
  // Face mode of every material, then mark_changed (1).
  virtual void set_plane_face_modes(Plane&, std::int32_t /*face_mode*/) {}
  virtual bool plane_is_reflective(const Plane&) { return false; }
  virtual void update_plane_reflection(Plane&, View3D&) {}
  // Registers the sector's lights and the sector with the render order and
  // feeds its plane (Sector::render_ordered).
  virtual void feed_sector(RenderOrder&, Sector&, View3D&, int /*pass*/) {}
  virtual void begin_render_order(RenderOrder&) {}
  virtual void end_render_order(RenderOrder&) {}
  virtual void flush_render_order(RenderOrder&, Scene&, View3D&, int /*pass*/) {}

  // --- actors ---
  virtual bool actor_is_visible(Actor&, View3D&, int /*pass*/) { return false; }
  virtual bool actor_passes_display_filters(Actor&) { return true; }
  virtual void actor_render_update(Actor&, View3D&, int /*pass*/) {}
  virtual void actor_render(Actor&, View3D&, int /*pass*/) {}
  // True when the actor was taken into a group (drawn by flush_groups).
  virtual bool actor_render_grouped(Actor&, View3D&, int /*pass*/, ActorGroupList&) { return false; }
  virtual void flush_groups(ActorGroupList&, View3D&, int /*pass*/) {}
  // Stored by actor_is_visible in pass 1.
  virtual float actor_camera_distance(const Actor&) { return 0.0f; }
  virtual Sphere actor_bounding_sphere(Actor&, bool /*world*/) { return {}; }
  virtual Matrix actor_world_matrix(Actor&) { return IDENTITY_MATRIX; }
  // Its current plane, or null.
  virtual Plane* actor_current_plane(Actor&) { return nullptr; }

  // --- stencil shadows ---
  // The models' part of the casting tests: found visible in pass 1, attached
  // to no actor, its cast-shadow switch on, posed this frame when skinned,
  // alpha above 221 when translucent, passing the display filters, and a
  // current plane with geometry.
  virtual bool actor_may_cast_shadow(Actor&) { return false; }
  // The actor's shadow pose: the posed plane and the transform that places
  // it (each may be null; no plane means the model's prebuilt volume).
  virtual void pose_actor(Actor&, Plane** plane, Transform** placement) {
    *plane = nullptr;
    *placement = nullptr;
  }
  // Plane::build_shadow_volume: the volume and the matrix to draw it in.
  virtual bool build_shadow_volume(Plane&, View3D&, Light&, ShadowVolume&, Matrix& /*world*/) { return false; }
  // The model's prebuilt shadow-volume plane placed at the actor (parented
  // to it, at its first bone for a posed skinned actor less an animal's model
  // offset); null when the model has none.
  virtual Plane* place_shadow_volume_plane(Actor&) { return nullptr; }
  // Detaches it again and drops any temporary placement.
  virtual void unplace_shadow_volume_plane(Actor&, Plane&) {}
};

class SceneGameHooks {
 public:
  virtual ~SceneGameHooks() = default;
  // Animals in a shadowless state; item actors of class codes 37 and 12
  // unless the free-game setup panel is open.
  virtual bool actor_casts_no_shadow(Actor&) { return false; }
  // The scattered sky of this scene: loads the parameters into the shader
  // builder (those edited in the zoo view's tuning mode, else the zoo's).
  virtual void load_sky_scattering(Scene&) {}
};

SceneModelHooks& scene_model_hooks();
void set_scene_model_hooks(SceneModelHooks* hooks);  // nullptr: the defaults
SceneGameHooks& scene_game_hooks();
void set_scene_game_hooks(SceneGameHooks* hooks);
