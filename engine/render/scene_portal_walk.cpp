// The portal walk: from the sector holding the camera focus through the
// visible portals into the sectors behind them, each reached sector getting
// the clip planes narrowed to the portal it is seen through.
#include "engine/model/portal.h"
#include "engine/render/pointer_list.h"
#include "engine/render/scene.h"
#include "engine/render/sector.h"
#include "engine/render/view3d.h"

namespace {

bool box_contains(const BoundingBox& b, const Vector& p) {
  return b.min.x <= p.x && p.x <= b.max.x && b.min.y <= p.y && p.y <= b.max.y && b.min.z <= p.z &&
         p.z <= b.max.z;
}

// The sector a marked portal was entered from.
Sector* entered_from(const Portal& portal) { return portal.walk_side == 1 ? portal.front : portal.back; }

void withdraw(Portal& portal) {
  if (Sector* into = portal.other_side(entered_from(portal))) --into->walk_count;
  portal.walk_passed = 0;
  portal.walk_side = 0;
}

}  // namespace

Sector* Scene::find_camera_sector(View3D* view) const {
  const Vector& focus = view->camera_state.focus;
  for (std::int32_t i = sectors_count - 1; i >= 0; --i)
    if (box_contains(sectors[i]->box, focus)) return sectors[i];
  return nullptr;
}

bool Scene::portal_walk(View3D* view) {
  Sector* start = find_camera_sector(view);
  view->camera_sector = start;
  if (!start) return false;
  for (std::int32_t i = 0; i < sectors_count; ++i) {
    Sector* s = sectors[i];
    s->walk_count = 0;
    s->walk_done = s->walk_reached = 0;
    s->walk_plane_count = 0;
    for (std::int32_t p = 0; p < s->portal_count; ++p) {
      Portal* portal = s->portals[p];
      portal->walk_done = portal->walk_passed = 0;
      portal->walk_side = 0;
    }
  }
  visible_count = 0;
  visible[visible_count++] = start;
  start->walk_count = 1;
  start->walk_reached = 1;
  start->walk_plane_count = view->clip_plane_count();
  for (std::int32_t i = 0; i < start->walk_plane_count; ++i) view->clip_plane(i, start->walk_planes[i]);

  // Gathering: every sector seen through some chain of open portals.
  for (std::int32_t v = 0; v < visible_count; ++v) {
    Sector* s = visible[v];
    for (std::int32_t p = 0; p < s->portal_count; ++p) {
      Portal* portal = s->portals[p];
      Sector* other = portal->other_side(s);
      if (!other || other == s || portal->walk_passed || !portal->is_visible(s, *view)) continue;
      // The visible list has room for every sector, and each joins it once.
      if (other->walk_count == 0) visible[visible_count++] = other;
      portal->walk_passed = 1;
      portal->walk_side = s == portal->front ? 1 : 2;
      ++other->walk_count;
    }
  }
  order_portal_walk(view);
  return true;
}

// Reaches the listed sectors one portal at a time, narrowing the planes.
void Scene::order_portal_walk(View3D* view) {
  for (;;) {
    bool changed = false;
    // Sectors no portal leads into any more leave the list with their entries.
    for (std::int32_t v = visible_count - 1; v >= 0; --v) {
      Sector* s = visible[v];
      if (s->walk_count > 0) continue;
      for (std::int32_t p = 0; p < s->portal_count; ++p) {
        Portal* portal = s->portals[p];
        if (portal->walk_passed && entered_from(*portal) == s) withdraw(*portal);
      }
      list_remove_at(visible, visible_count, v);
      changed = true;
    }
    bool all_reached = true;
    for (std::int32_t v = 0; v < visible_count; ++v) {
      Sector* s = visible[v];
      if (!s->walk_reached) {
        all_reached = false;
        continue;
      }
      if (s->walk_done) continue;
      bool waiting = false;
      for (std::int32_t p = 0; p < s->portal_count; ++p) {
        Portal* portal = s->portals[p];
        if (!portal->walk_passed || entered_from(*portal) != s) continue;
        Sector* other = portal->other_side(s);
        if (other->walk_reached) continue;
        if (!portal->inside_planes(s->walk_planes, s->walk_plane_count)) {
          withdraw(*portal);
          changed = true;
        } else if (other->walk_count == 1) {
          std::int32_t n = 0;
          if (portal->clip_view(s, *view, s->walk_planes, s->walk_plane_count, other->walk_planes, n)) {
            other->walk_plane_count = n;
            other->walk_reached = 1;
          } else {
            withdraw(*portal);
          }
          changed = true;
        } else {
          waiting = true;  // seen through several portals: wait for the others
        }
      }
      if (!waiting) s->walk_done = 1;
    }
    if (all_reached) return;
    if (!changed) {
      for (std::int32_t v = 0; v < visible_count; ++v) {
        if (visible[v]->walk_reached) continue;
        visible[v]->walk_reached = 1;
        visible[v]->walk_plane_count = 0;
        break;
      }
    }
  }
}
