#include "engine/model/model_scene_hooks.h"

#include "engine/model/actor.h"
#include "engine/model/plane.h"
#include "engine/model/render_order.h"
#include "engine/render/sector.h"

void ModelSceneHooks::render_plane(Plane& plane, View3D& view, int pass) { plane.render(view, pass); }

Transform* ModelSceneHooks::plane_transform(Plane& plane) { return plane.get_transform(); }

std::int32_t ModelSceneHooks::first_material_texture_mode(const Plane& plane) {
  return plane.material_count > 0 ? mode_value(plane.materials[0].blend_mode) : 0;
}

void ModelSceneHooks::set_plane_face_modes(Plane& plane, std::int32_t face_mode) {
  for (std::int32_t i = 0; i < plane.material_count; ++i)
    plane.materials[std::size_t(i)].side_mode = std::uint32_t(face_mode);
  plane.mark_changed(Plane::CHANGED_MATERIALS);
}

void ModelSceneHooks::feed_sector(RenderOrder& order, Sector& sector, View3D& view, int pass) {
  const std::int32_t set = order.find_light_set(std::int32_t(sector.render_order_slot), sector);
  sector.render_order_slot = std::uint32_t(set);
  order.key().light_set = set;
  if (sector.plane && sector.plane->has_geometry()) sector.plane->render_ordered(order, view, pass);
}

void ModelSceneHooks::begin_render_order(RenderOrder& order) { order.begin(); }
void ModelSceneHooks::end_render_order(RenderOrder& order) { order.end(); }
void ModelSceneHooks::flush_render_order(RenderOrder& order, Scene& scene, View3D& view, int pass) {
  order.flush(scene, view, pass);
}

bool ModelSceneHooks::plane_is_reflective(const Plane& plane) { return plane.has_reflection(); }

void ModelSceneHooks::update_plane_reflection(Plane& plane, View3D& view) { plane.update_reflection(view); }

void ModelSceneHooks::pose_actor(Actor& actor, Plane** plane, Transform** placement) {
  const Actor::PosedPlane posed = actor.pose_shadow();
  *plane = posed.plane;
  *placement = posed.transform;
}

bool ModelSceneHooks::build_shadow_volume(Plane& plane, View3D& view, Light& light, ShadowVolume& out,
                                          Matrix& world) {
  Matrix placed;
  plane.build_shadow_volume(view, light, out, placed);
  // A plane placed by its bones took the light into its own space.
  if (plane.bones && plane.bone_count > 0 && !plane.baked) world = placed;
  return out.triangle_count > 0;
}

void install_model_scene_hooks() {
  static ModelSceneHooks hooks;
  set_scene_model_hooks(&hooks);
}
