// The select mode's drawing: a help tooltip over the thought bubble of an
// animal or visitor under the mouse, naming what the bubble means.
#include "engine/app/input.h"
#include "engine/model/actor.h"
#include "engine/model/model.h"
#include "engine/model/plane.h"
#include "engine/render/segment.h"
#include "engine/render/view3d.h"
#include "engine/ui/help_text.h"
#include "game/data/thought_bubble.h"
#include "game/data/thought_bubble_res.h"
#include "game/screens/report/report_list_panel.h"
#include "game/units/unit.h"
#include "game/units/unit_array.h"
#include "game/view/zoo_view.h"

namespace {

constexpr std::uint8_t SKINNED_VERTICES = 8;

// The ray parameter of the hit on the actor's drawn mesh; false when missed.
bool ray_hits_actor(Actor& actor, const Segment& ray, float& t) {
  Sphere sphere;
  actor.get_bounding_sphere(sphere, true);
  if (!segment_hits_sphere(ray, sphere)) return false;
  Plane* mesh = actor.drawn_plane ? actor.drawn_plane : actor.plane;
  if (!mesh) return false;
  if (mesh->vertex_type == SKINNED_VERTICES) {
    const SmoModel* source = actor.model ? actor.model->content : nullptr;
    return source && ZooView::intersect_skinned_plane(*mesh, *source, t, ray) != 0;
  }
  return mesh->intersect_ray(t, ray) != 0;
}

// The bubble type whose picture the model is: types and pictures searched from the last.
std::uint8_t bubble_type_of(const Model* model) {
  if (!model) return 0;
  for (int n = thought_bubble_res.type_count; n >= 1; --n) {
    BubbleType& type = thought_bubble_res.record(n);
    for (int j = type.picture_count; j >= 1; --j)
      if (type.picture(j).made_model.get() == model) return type.number;
  }
  return 0;
}

}  // namespace

void ZooView::render_select() {
  // Nothing switches the group command facility on.
  if (view_options & GROUP_FLAG) return;
  if (!view || !view->camera) return;
  std::int32_t vx = 0, vy = 0;
  if (!view->surface_to_view(input.mouse_x, input.mouse_y, vx, vy)) return;
  Segment ray;
  view->pick_ray(static_cast<float>(vx), static_cast<float>(vy), ray);
  Actor* nearest = nullptr;
  float nearest_t = 0.0f;
  for (std::int32_t id = bubble_array.count(); id >= 1; --id) {
    ThoughtBubble* bubble = bubble_array.get(id);
    Actor* actor = bubble ? bubble->actor : nullptr;
    if (!actor || !actor->plane || !actor->is_visible(*view, 2)) continue;
    Unit* unit = unit_array.get(bubble->unit);
    if (!unit || (!unit->as_animal() && !unit->as_visitor())) continue;
    float t = 0.0f;
    if (!ray_hits_actor(*actor, ray, t) || (nearest && t >= nearest_t)) continue;
    nearest = actor;
    nearest_t = t;
  }
  if (!nearest) return;
  if (const char* topic = ReportListPanel::thought_tooltip_key(bubble_type_of(nearest->model)))
    help_text.hover_topic(input.mouse_x, input.mouse_y, input.mouse_x, input.mouse_y, topic);
}
