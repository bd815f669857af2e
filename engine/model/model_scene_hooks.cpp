/*
 * Passes the scene's drawing calls on to planes, actors and the render order, and prepares the
 * planes that shadows are built from. A sector is given its light set before its plane is fed to
 * the order. A simple shadow is hung on its actor's transform or on one shared parent transform,
 * and is unhung after use. Because that parent is a single object, a posed actor's shadow has to
 * be unplaced before the next one is placed.
 */
#include "engine/model/model_scene_hooks.h"

#include "engine/model/actor.h"
#include "engine/model/actor_hooks.h"
#include "engine/model/model.h"
#include "engine/model/plane.h"
#include "engine/model/render_order.h"
#include "engine/model/smo_model.h"
#include "engine/render/sector.h"

void ModelSceneHooks::render_plane(Plane& plane, View3D& view, int pass) { plane.render(view, pass); }

Transform* ModelSceneHooks::plane_transform(Plane& plane) { return plane.get_transform(); }

std::int32_t ModelSceneHooks::first_material_texture_mode(const Plane& plane) {
  return plane.material_count > 0 ? mode_value(plane.materials[0].blend_mode) : 0;
}

void ModelSceneHooks::set_plane_face_modes(Plane& plane, std::int32_t face_mode) {
  for (std::int32_t i = 0; i < plane.material_count; ++i)
    plane.materials[std::size_t(i)].side_mode = std::uint32_t(face_mode);
  // The materials were edited in place, so the plane has to be told that they changed.
  plane.mark_changed(Plane::CHANGED_MATERIALS);
}

void ModelSceneHooks::feed_sector(RenderOrder& order, Sector& sector, View3D& view, int pass) {
  const std::int32_t set = order.find_light_set(std::int32_t(sector.render_order_slot), sector);
  sector.render_order_slot = std::uint32_t(set);
  // The key must carry this sector's light set before the plane is fed, or the plane would go in
  // under the set of the sector before it.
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
  // Handed on only for a plane with bones that is not baked; otherwise the caller's `world` keeps
  // the value it came with.
  Matrix placed;
  plane.build_shadow_volume(view, light, out, placed);
  // A plane placed by its bones took the light into its own space.
  if (plane.bones && plane.bone_count > 0 && !plane.baked) world = placed;
  return out.triangle_count > 0;
}

Plane* ModelSceneHooks::place_shadow_volume_plane(Actor& actor) {
  const Plane* main = actor.model && actor.model->content ? actor.model->content->plane : actor.plane;
  Plane* volume = main ? main->get_simple_shadow() : nullptr;
  Transform* placement = volume ? volume->get_transform() : nullptr;
  if (!placement) return nullptr;
  Transform* parent = &actor.transform;
  Plane* current = actor_current_plane(actor);
  Transform* first_bone = current ? current->get_bone(0) : nullptr;
  // The bone is used only when the pose was taken at the actor's present clock; otherwise the
  // shadow hangs on the actor's own transform.
  if (first_bone && actor.posed && actor.last_pose_clock == actor.clock()) {
    // The actor's turn, at the place its pose moved the body to.
    shadow_parent_.local = actor.world_matrix();
    const Matrix& bone = first_bone->world_matrix();
    Vector at{bone.m[12], bone.m[13], bone.m[14]};
    Vector offset;
    if ((actor.kind == Actor::KIND_UNIT || actor.kind == 8) && actor.object &&
        actor_game_hooks().unit_kind(actor.object) == ActorGameHooks::ANIMAL &&
        actor_game_hooks().animal_model_offset(actor.object, offset)) {
      // The offset is turned by the actor's rotation, without its translation, before it is taken
      // off the bone's position. With no rotation, an offset of (0, 2, 0) moves a bone at y 5 to y
      // 3.
      const Matrix& turn = actor.transform.local;
      at.x -= offset.x * turn.m[0] + offset.y * turn.m[4] + offset.z * turn.m[8];
      at.y -= offset.x * turn.m[1] + offset.y * turn.m[5] + offset.z * turn.m[9];
      at.z -= offset.x * turn.m[2] + offset.y * turn.m[6] + offset.z * turn.m[10];
    }
    shadow_parent_.local.m[12] = at.x;
    shadow_parent_.local.m[13] = at.y;
    shadow_parent_.local.m[14] = at.z;
    shadow_parent_.invalidate();
    parent = &shadow_parent_;
  }
  placement->set_parent(parent);
  placement->invalidate();
  return volume;
}

void ModelSceneHooks::unplace_shadow_volume_plane(Actor&, Plane& volume) {
  if (Transform* placement = volume.get_transform()) {
    // The volume is kept by the plane it came from, so its parent is cleared lest it go on
    // pointing at an actor's transform.
    placement->set_parent(nullptr);
    placement->invalidate();
  }
  shadow_parent_.set_parent(nullptr);
}

void install_model_scene_hooks() {
  static ModelSceneHooks hooks;
  set_scene_model_hooks(&hooks);
}
