// Drawing a scene for a view: the sky, the visible sectors far to near in
// two passes with the stencil shadows between them, the scene's own plane
// and its sector-less actors.
#include <algorithm>
#include <cstdlib>

#include "engine/model/actor.h"
#include "engine/model/render_order.h"
#include "engine/render/light.h"
#include "engine/render/plane_math.h"
#include "engine/render/pointer_list.h"
#include "engine/render/renderer.h"
#include "engine/render/scene.h"
#include "engine/render/scene_model_hooks.h"
#include "engine/render/sector.h"
#include "engine/render/shader.h"
#include "engine/render/transform.h"
#include "engine/render/tree_node.h"
#include "engine/render/view3d.h"

namespace gfx = platform::gfx;

namespace {

// The comparison of qsort reads the camera plane from here.
PlaneEquation sort_plane;

// Lower groups come first, and within a group the box whose nearest corner is closer to the camera
// plane. The list is later walked from its end, so higher groups draw first and, inside each, far
// sectors before near ones.
int compare_sectors(const void* a, const void* b) {
  const Sector* s = *static_cast<Sector* const*>(a);
  const Sector* t = *static_cast<Sector* const*>(b);
  if (s->group != t->group) return s->group < t->group ? -1 : 1;
  const float ds = plane_box_min_distance(sort_plane, s->box, nullptr);
  const float dt = plane_box_min_distance(sort_plane, t->box, nullptr);
  return ds < dt ? -1 : ds > dt ? 1 : 0;
}

void set_state(gfx::RenderState state, std::uint32_t value) {
  renderer.device->set_render_state(state, value);
}

bool has_geometry(Plane* plane) { return plane && scene_model_hooks().plane_has_geometry(*plane); }

// Row 3 of the camera matrix is its position and row 2 its viewing axis, so distances from this
// plane measure depth along the view, not straight-line distance.
PlaneEquation camera_plane(View3D* view) {
  const Matrix& camera = view->camera_matrix();
  PlaneEquation plane;
  plane_from_point_normal(plane, Vector{camera(3, 0), camera(3, 1), camera(3, 2)},
                          Vector{camera(2, 0), camera(2, 1), camera(2, 2)});
  return plane;
}

}  // namespace

void Scene::sort_visible(Sector** list, std::int32_t count, const PlaneEquation& plane) {
  // qsort passes no context to its comparison, so the plane goes through a file-wide variable; two
  // sorts must not run at the same time.
  sort_plane = plane;
  if (count > 1) std::qsort(list, static_cast<std::size_t>(count), sizeof(Sector*), compare_sectors);
}

void Scene::lights_on() {
  for (std::int32_t i = 0; i < lights_count; ++i)
    if (lights[i]->is_active()) lights[i]->turn_on();
}

void Scene::lights_off() {
  for (std::int32_t i = lights_count - 1; i >= 0; --i)
    if (lights[i]->is_active()) lights[i]->turn_off();
}

void Scene::render_sky(View3D* view) {
  if (!has_geometry(sky_plane)) return;
  SceneModelHooks& models = scene_model_hooks();
  if (Transform* placement = models.plane_transform(*sky_plane)) {
    const Matrix& camera = view->camera_matrix();
    // The sky moves with the camera, so the viewer never gets nearer to it; the rotation rows stay
    // as they are. The matrix is written in place, so invalidate must follow.
    placement->local(3, 0) = camera(3, 0);
    placement->local(3, 1) = camera(3, 1);
    placement->local(3, 2) = camera(3, 2);
    placement->invalidate();
  }
  constexpr std::int32_t SCATTERED_SKY = 14;
  if (models.first_material_texture_mode(*sky_plane) == SCATTERED_SKY)
    scene_game_hooks().load_sky_scattering(*this);
  models.render_plane(*sky_plane, *view, 1);
}

bool Scene::gather_visible(View3D* view, bool allow_portals) {
  // The portal walk appends without a size check and relies on room for every sector, so the list
  // grows first. It grows to the sectors' own capacity, which spares a new allocation for each
  // added sector.
  if (visible_capacity < sectors_count) list_reserve(visible, visible_capacity, sector_capacity);
  visible_count = 0;
  // The portal walk keeps its own order; without a sector holding the focus
  // the tree walk serves.
  if (allow_portals && view->portal_mode && visible && portal_walk(view)) return true;
  build_tree();
  if (tree_root && visible) tree_root->walk(view, visible, visible_count);
  sort_visible(visible, visible_count, camera_plane(view));
  return false;
}

void Scene::render_sectors(View3D* view, int pass, bool actors_only) {
  for (std::int32_t i = visible_count - 1; i >= 0; --i) {
    Sector* sector = visible[i];
    if (view->skip_group_1 == 1 && sector->group == 1) continue;
    // After a portal walk each sector draws under its own narrowed planes, which are cleared again
    // so that they do not cut the next one. A count of zero adds no planes at all.
    if (portal_walked) {
      view->clear_clip_planes();
      for (std::int32_t k = 0; k < sector->walk_plane_count; ++k) view->add_clip_plane(sector->walk_planes[k]);
    }
    // Scene lights are switched only where the flag changes: for unlit values 0, 1, 1, 0 starting
    // with lights on, they go off once at the second sector and on once at the fourth. The state
    // carries over from pass 1 to pass 2.
    if (sector->unlit != lights_are_off) {
      if (sector->unlit)
        lights_off();
      else
        lights_on();
      lights_are_off = sector->unlit;
    }
    if (shadow_light && renderer.shader) renderer.shader->set_sun_light(shadow_light->device_index());
    sector->render(view, pass, actors_only);
    if (portal_walked) view->clear_clip_planes();
  }
}

void Scene::render_own_plane_and_actors(View3D* view, int pass) {
  SceneModelHooks& models = scene_model_hooks();
  if (has_geometry(own_plane)) models.render_plane(*own_plane, *view, pass);
  // No frustum test for these.
  // The crowd's mood icons are thousands of these, spread over memory.
  constexpr std::int32_t PREFETCH_ACTOR = 4, PREFETCH_PLANE = 2;
  for (std::int32_t i = 0; i < actors_count; ++i) {
    // An actor is fetched four steps before its turn and its plane two steps before: actor 4 at i
    // = 0, its plane at i = 2, drawn at i = 4. The checks keep both look-aheads inside the list.
    if (i + PREFETCH_ACTOR < actors_count) actors[i + PREFETCH_ACTOR]->prefetch_self();
    if (i + PREFETCH_PLANE < actors_count) actors[i + PREFETCH_PLANE]->prefetch_plane();
    Actor& actor = *actors[i];
    if (!models.actor_passes_display_filters(actor)) continue;
    models.actor_render_update(actor, *view, pass);
    models.actor_render(actor, *view, pass);
  }
}

void Scene::render(View3D* view) {
  render_sky(view);
  view->enable_clip_planes();
  prepare_occluders(view);
  lights_on();
  // Must match lights_on above, since render_sectors switches the lights only when this flag
  // differs from a sector's.
  lights_are_off = 0;
  portal_walked = gather_visible(view, true);

  const std::int32_t bits = renderer.stencil_bits;
  const bool shadows = shadows_enabled() && bits > 3 && renderer.device;
  if (shadows) {
    set_state(gfx::RenderState::StencilEnable, 1);
    set_state(gfx::RenderState::StencilFunc, gfx::CMP_ALWAYS);
    set_state(gfx::RenderState::StencilPass, gfx::STENCIL_REPLACE);
    set_state(gfx::RenderState::StencilFail, gfx::STENCIL_KEEP);
    set_state(gfx::RenderState::StencilZFail, gfx::STENCIL_KEEP);
    set_state(gfx::RenderState::StencilMask, 0xFFFFFFFFu);
    set_state(gfx::RenderState::StencilWriteMask, 0xFFFFFFFFu);
  }

  SceneModelHooks& models = scene_model_hooks();
  // With a render order the sectors' pass 1 planes are collected and flushed together, and
  // render_sectors below then draws only the actors; otherwise the planes would draw twice.
  if (RenderOrder* order = view->render_order) {
    models.begin_render_order(*order);
    for (std::int32_t i = visible_count - 1; i >= 0; --i) visible[i]->render_ordered(order, view, 1);
    models.end_render_order(*order);
    models.flush_render_order(*order, *this, *view, 1);
  }
  render_sectors(view, 1, view->render_order != nullptr);
  // Comes after the sectors' opaque pass, whose depths the volumes are tested against, and before
  // the own plane and the sector-less actors, which are therefore not darkened.
  if (shadows) draw_shadows(view, visible, visible_count, bits);
  render_own_plane_and_actors(view, 1);
  if (show_occluders && has_geometry(occluder_plane)) models.render_plane(*occluder_plane, *view, 1);

  render_sectors(view, 2, false);
  render_own_plane_and_actors(view, 2);
  if (portal_walked) {
    for (std::int32_t i = 0; i < visible_count; ++i) visible[i]->walk_plane_count = 0;
    portal_walked = false;
  }

  // If the last sector drawn was unlit, the lights are off already.
  if (lights_are_off == 0) lights_off();
  clear_active_occluders();
  view->disable_clip_planes();
}

void Scene::render_ordered(RenderOrder* order, View3D* view) {
  // No portal walk here: the sectors are only fed to the order, with no step that sets each one's
  // narrowed planes. Beginning, ending and flushing the order is left to the caller.
  gather_visible(view, false);
  for (std::int32_t i = visible_count - 1; i >= 0; --i) visible[i]->render_ordered(order, view, 1);
}

void Scene::update_reflections(View3D* view) {
  for (std::int32_t i = 0; i < sectors_count; ++i) sectors[i]->update_reflections(view);
}

void Sector::render(View3D* view, int pass, bool actors_only) {
  SceneModelHooks& models = scene_model_hooks();
  for (std::int32_t i = 0; i < light_count; ++i)
    if (lights[i]->is_active()) lights[i]->turn_on();

  if (!actors_only && has_geometry(plane)) {
    models.render_plane(*plane, *view, pass);
    if (projector_count > 0) render_projectors(view, pass);
  }

  ActorGroupList groups;
  if (pass == 1) {
    shown_in_pass_1_.clear();
    // A callback may change the actor list while it is walked. The counter shows it: 7 before and
    // 8 after makes the cached list invalid, and pass 2 then walks the live list; 7 throughout
    // lets pass 2 reuse it, sparing a second look at actors already found invisible.
    const std::uint32_t changes_before = list_changes_;
    for (Actor* a = first_actor_; a; a = a->next_in_sector()) {
      if (!models.actor_is_visible(*a, *view, 1)) continue;
      shown_in_pass_1_.push_back(a);
      models.actor_render_update(*a, *view, 1);
      if (!models.actor_render_grouped(*a, *view, 1, groups)) models.actor_render(*a, *view, 1);
    }
    shown_valid_ = list_changes_ == changes_before;
    shown_list_changes_ = list_changes_;
  } else if (scene) {
    // Transparent actors far to near; ties keep the sector's order.
    auto& sorted = scene->sort_list;
    sorted.clear();
    auto take = [&](Actor* a) {
      if (!models.actor_is_visible(*a, *view, pass)) return;
      models.actor_render_update(*a, *view, pass);
      sorted.emplace_back(0.0f, a);
    };
    if (shown_valid_ && shown_list_changes_ == list_changes_) {
      // Should a callback change the list, the walk goes on from the live
      // link of the actor just taken, as a walk of the list would.
      constexpr std::size_t PREFETCH_AHEAD = 4;
      for (std::size_t i = 0; i < shown_in_pass_1_.size(); ++i) {
        if (i + PREFETCH_AHEAD < shown_in_pass_1_.size()) shown_in_pass_1_[i + PREFETCH_AHEAD]->prefetch_self();
        Actor* a = shown_in_pass_1_[i];
        take(a);
        // Once the list has changed, the remaining cached pointers can no longer be relied on, so
        // the cache is dropped after this actor.
        if (list_changes_ == shown_list_changes_) continue;
        for (Actor* b = a->next_in_sector(); b; b = b->next_in_sector()) take(b);
        break;
      }
    } else {
      for (Actor* a = first_actor_; a; a = a->next_in_sector()) take(a);
    }
    for (auto& entry : sorted) entry.first = models.actor_camera_distance(*entry.second);
    // Distances 5, 9, 5 give 9 and then the two 5s in list order, so equally distant transparent
    // actors blend in a steady order.
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& entry : sorted) {
      Actor& actor = *entry.second;
      if (!models.actor_render_grouped(actor, *view, pass, groups)) models.actor_render(actor, *view, pass);
    }
  }
  // Grouped actors are drawn only here, so this must come before the sector's lights go off.
  if (groups.first) models.flush_groups(groups, *view, pass);

  for (std::int32_t i = light_count - 1; i >= 0; --i)
    if (lights[i]->is_active()) lights[i]->turn_off();
}

void Sector::render_ordered(RenderOrder* order, View3D* view, int pass) {
  if (order) scene_model_hooks().feed_sector(*order, *this, *view, pass);
}

void Sector::update_reflections(View3D* view) {
  if (view->classify_box(box) == View3D::OUTSIDE) return;
  SceneModelHooks& models = scene_model_hooks();
  if (has_geometry(plane) && models.plane_is_reflective(*plane))
    models.update_plane_reflection(*plane, *view);
  for (Actor* a = first_actor_; a; a = a->next_in_sector()) {
    if (!models.actor_passes_display_filters(*a)) continue;
    if (view->sphere_visible(models.actor_bounding_sphere(*a, false), 0.0f) == View3D::OUTSIDE) continue;
    Plane* current = models.actor_current_plane(*a);
    if (has_geometry(current) && models.plane_is_reflective(*current))
      models.update_plane_reflection(*current, *view);
  }
}
