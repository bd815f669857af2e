// Drawing a scene for a view. This least form switches the scene lights on
// and off around the frame in the fixed order (on first to last, off last to
// first); the sky, sectors, actors, shadows and reflections are drawn by the
// full scene drawing.
#include "engine/render/light.h"
#include "engine/render/scene.h"
#include "engine/render/view3d.h"

void Scene::render(View3D* view) {
  prepare_occluders(view);
  for (std::int32_t i = 0; i < lights_count; ++i) lights[i]->turn_on();
  for (std::int32_t i = lights_count - 1; i >= 0; --i) lights[i]->turn_off();
  clear_active_occluders();
}

void Scene::render_ordered(RenderOrder*, View3D*) {}

void Scene::update_reflections(View3D*) {}
