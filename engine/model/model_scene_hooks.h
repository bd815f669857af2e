#pragma once
// The models' answers to what the scene's drawing asks of planes and of the
// render order: installed at engine start-up so that the scene draws its
// sky, sector and own planes and feeds its sectors to an ordered pass.
#include "engine/render/scene_model_hooks.h"
#include "engine/render/transform.h"

class ModelSceneHooks : public SceneModelHooks {
 public:
  void render_plane(Plane& plane, View3D& view, int pass) override;
  Transform* plane_transform(Plane& plane) override;
  std::int32_t first_material_texture_mode(const Plane& plane) override;
  void set_plane_face_modes(Plane& plane, std::int32_t face_mode) override;
  void feed_sector(RenderOrder& order, Sector& sector, View3D& view, int pass) override;
  void begin_render_order(RenderOrder& order) override;
  void end_render_order(RenderOrder& order) override;
  void flush_render_order(RenderOrder& order, Scene& scene, View3D& view, int pass) override;

  // Mirrors and shadow volumes.
  bool plane_is_reflective(const Plane& plane) override;
  void update_plane_reflection(Plane& plane, View3D& view) override;
  // The posed plane a shadow is built from and its placement.
  void pose_actor(Actor& actor, Plane** plane, Transform** placement) override;
  bool build_shadow_volume(Plane& plane, View3D& view, Light& light, ShadowVolume& out, Matrix& world) override;
  // The model's simple shadow hung on the actor, or on a stand-in at its
  // first bone when it was posed this frame (model_scene_hooks.cpp).
  Plane* place_shadow_volume_plane(Actor& actor) override;
  void unplace_shadow_volume_plane(Actor& actor, Plane& volume) override;
  // Actors (actor_scene_hooks.cpp).
  bool actor_is_visible(Actor& actor, View3D& view, int pass) override;
  bool actor_passes_display_filters(Actor& actor) override;
  void actor_render_update(Actor& actor, View3D& view, int pass) override;
  void actor_render(Actor& actor, View3D& view, int pass) override;
  bool actor_render_grouped(Actor& actor, View3D& view, int pass, ActorGroupList& list) override;
  void flush_groups(ActorGroupList& list, View3D& view, int pass) override;
  float actor_camera_distance(const Actor& actor) override;
  Sphere actor_bounding_sphere(Actor& actor, bool world) override;
  Matrix actor_world_matrix(Actor& actor) override;
  Plane* actor_current_plane(Actor& actor) override;
  bool actor_may_cast_shadow(Actor& actor) override;

 private:
  // The stand-in parent of a posed actor's prebuilt shadow.
  Transform shadow_parent_;
};

void install_model_scene_hooks();
