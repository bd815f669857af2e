#include "engine/model/actor.h"

#include "engine/render/matrix_math.h"
#include "engine/render/rotation_math.h"
#include "engine/render/sector.h"

void Actor::set_sector(Sector* new_sector) {
  sector = new_sector;
  scene = new_sector ? new_sector->scene : nullptr;
}

void Actor::set_scene(Scene* new_scene) {
  sector = nullptr;
  scene = new_scene;
}

void Actor::move_to_sector(Actor* actor, Sector* new_sector) {
  if (actor->sector == new_sector) return;
  Sector::remove_actor(actor);
  if (new_sector) new_sector->add_actor(actor);
}

void Actor::set_position_vector(const Vector& v) {
  position = v;
  matrix_set_translation(transform.local, v);
  transform.invalidate();
}

void Actor::set_orientation(float first, float second, float third) {
  angles[0] = first;
  angles[1] = second;
  angles[2] = third;
  rebuild_local();
}

void Actor::rebuild_local() {
  Matrix m;
  matrix_rotation_euler(m, angles[0], angles[1], angles[2]);
  for (int i = 0; i < 12; ++i) m.m[i] *= scale;
  matrix_set_translation(m, position);
  transform.local = m;
  transform.invalidate();
}

void Actor::get_bounding_sphere(Sphere& out, bool world) {
  out = bounds;
  if (!world) return;
  point_transform(out.center, transform.world_matrix());
  out.radius *= scale;
}
