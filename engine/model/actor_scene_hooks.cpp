// The actors' answers to the scene's drawing.
#include "engine/model/actor.h"
#include "engine/model/actor_hooks.h"
#include "engine/model/model.h"
#include "engine/model/model_scene_hooks.h"
#include "engine/model/plane.h"

bool ModelSceneHooks::actor_is_visible(Actor& actor, View3D& view, int pass) {
  return actor.is_visible(view, pass);
}

bool ModelSceneHooks::actor_passes_display_filters(Actor& actor) { return actor.passes_display_filters(); }

void ModelSceneHooks::actor_render_update(Actor& actor, View3D& view, int pass) {
  actor.render_update(view, pass);
}

void ModelSceneHooks::actor_render(Actor& actor, View3D& view, int pass) { actor.render(view, pass); }

bool ModelSceneHooks::actor_render_grouped(Actor& actor, View3D& view, int pass, ActorGroupList& list) {
  return actor.model && actor.model->render_grouped(actor, view, pass, list);
}

// Each model leaves the list as it is flushed; its successor is read first.
void ModelSceneHooks::flush_groups(ActorGroupList& list, View3D& view, int pass) {
  for (Model* m = static_cast<Model*>(list.first); m;) {
    Model* next = m->group_next;
    m->flush_grouped(view, pass, -1);
    m = next;
  }
}

float ModelSceneHooks::actor_camera_distance(const Actor& actor) { return actor.camera_distance; }

Sphere ModelSceneHooks::actor_bounding_sphere(Actor& actor, bool world) {
  Sphere s;
  actor.get_bounding_sphere(s, world);
  return s;
}

Matrix ModelSceneHooks::actor_world_matrix(Actor& actor) { return actor.world_matrix(); }

Plane* ModelSceneHooks::actor_current_plane(Actor& actor) {
  return actor.drawn_plane ? actor.drawn_plane : actor.plane;
}

// Carried objects hang on their carrier and leave the shadow to it; skinned
// actors cast only the pose they were drawn in this frame.
bool ModelSceneHooks::actor_may_cast_shadow(Actor& actor) {
  if (!actor.visible || !actor.casts_shadow()) return false;
  if (actor.object && actor_object_hooks().carrier(actor.object)) return false;
  if (!actor.model_is_static() && actor.last_pose_clock != actor.clock()) return false;
  Plane* current = actor_current_plane(actor);
  if (!current || !current->has_geometry()) return false;
  if (actor.translucent && current->get_color().a <= 221) return false;
  return actor.passes_display_filters();
}
