// What lies under a screen point: the ray through the pixel against the
// scene's sectors, planes and actors, and the map cells, corners and places
// the interaction modes read from it.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include "engine/core/util.h"
#include "engine/model/actor.h"
#include "engine/model/model.h"
#include "engine/model/plane.h"
#include "engine/model/smo_model.h"
#include "engine/render/scene.h"
#include "engine/render/sector.h"
#include "engine/render/segment.h"
#include "engine/render/software_skin.h"
#include "engine/render/transform.h"
#include "engine/render/vertex_formats.h"
#include "engine/render/view3d.h"
#include "game/objects/game_object.h"
#include "game/objects/item.h"
#include "game/objects/item_boat_ride.h"
#include "game/objects/item_res.h"
#include "game/view/zoo_view.h"
#include "game/zoo/zoo.h"

namespace {

constexpr float CELL_SIZE = 32.0f;
constexpr int HALF_PIECE = BOAT_TRACK_PIECE_SIZE / 2;
// Vertices skinned by the vertex shader: none deformed in memory.
constexpr std::uint8_t HARDWARE_SKINNED = 8;
constexpr std::int32_t NOT_PICKABLE_KINDS[] = {Actor::KIND_ITEM_THIRD_PART, Actor::KIND_PARTICLE_MODEL};

// The segment from the near to the far clip plane through the pixel; false
// outside the viewport or without a camera.
bool mouse_ray(View3D* view, std::int32_t sx, std::int32_t sy, Segment& ray) {
  if (!view || !view->camera) return false;
  std::int32_t vx = 0, vy = 0;
  if (!view->surface_to_view(sx, sy, vx, vy)) return false;
  view->pick_ray(static_cast<float>(vx), static_cast<float>(vy), ray);
  return true;
}

bool within_segment(float t) { return t >= 0.0f && t <= 1.0f; }

// A world coordinate's cell, truncated toward zero; a point beyond every
// 16-bit cell is held to the last one.
std::int16_t cell_of(float v) {
  if (!std::isfinite(v)) return 0;
  return static_cast<std::int16_t>(std::clamp(v / CELL_SIZE, -32768.0f, 32767.0f));
}

// Track, billboards, particles and water are seen through.
bool ground_pickable(const Plane* plane) {
  if (!plane || !plane->has_geometry()) return false;
  switch (plane->kind) {
    case Plane::KIND_TRACK:
    case Plane::KIND_BILLBOARD:
    case Plane::KIND_PARTICLES:
    case Plane::KIND_WATER:
      return false;
    default:
      return true;
  }
}

bool actor_pickable(Actor& actor, View3D& view) {
  for (std::int32_t kind : NOT_PICKABLE_KINDS)
    if (actor.kind == kind) return false;
  return actor.plane && actor.is_visible(view, 2);
}

// A part of another object answers for the object it belongs to.
Actor* answering_actor(Actor& actor) {
  if (actor.kind != Actor::KIND_ITEM_PART && actor.kind != Actor::KIND_ITEM_AS_PART) return &actor;
  // The callback data names the whole; without it, the part's own object's owner.
  auto* owner = static_cast<GameObject*>(actor.owner);
  Actor* whole = owner ? owner->actor : nullptr;
  if ((!whole || whole == &actor) && actor.object && actor.object->owner) whole = actor.object->owner->actor;
  return whole && whole->plane ? whole : &actor;
}

// The best hit so far: smallest ray parameter; a later one must be strictly nearer.
struct Nearest {
  bool found = false;
  float t = 0.0f;
  bool improves(float candidate) const { return !found || candidate < t; }
  void take(float candidate) {
    found = true;
    t = candidate;
  }
};

void pick_actors(Sector& sector, View3D& view, const Segment& ray, PickResult& result, Nearest& best) {
  for (Actor* a = sector.last_actor(); a; a = a->prev_in_sector()) {
    if (!actor_pickable(*a, view)) continue;
    Sphere sphere;
    a->get_bounding_sphere(sphere, true);
    if (!segment_hits_sphere(ray, sphere)) continue;
    Plane* lod = a->drawn_plane;
    if (!lod) continue;
    float t = 0.0f;
    std::int32_t hit = 0;
    if (lod->vertex_type == HARDWARE_SKINNED) {
      SmoModel* source = a->model ? a->model->content : nullptr;
      hit = source ? ZooView::intersect_skinned_plane(*lod, *source, t, ray) : 0;
    } else {
      hit = lod->intersect_ray(t, ray);
    }
    if (hit == 0 || !best.improves(t)) continue;
    best.take(t);
    Actor* named = answering_actor(*a);
    result.actor = named;
    result.plane = named->plane;
  }
}

// The skin that deforms this geometry: the model's level whose plane it is,
// else the first skin with as many records as the geometry has vertices.
SoftwareSkin* skin_of(Plane& plane, const SmoModel& model) {
  const Plane* geometry = &plane.geometry();
  for (std::int32_t level = 0; level <= Plane::LOD_LEVELS && model.plane; ++level) {
    const Plane* own = level == 0 ? model.plane : model.plane->lod[level];
    if (own && (&own->geometry() == geometry || own == plane.source)) return model.get_skin(level);
  }
  for (std::int32_t level = 0; level <= Plane::LOD_LEVELS; ++level)
    if (SoftwareSkin* skin = model.get_skin(level); skin && skin->vertex_count == geometry->vertex_count)
      return skin;
  return nullptr;
}

// Everything of a plane that the processor-side deform replaces, kept to be
// put back. A sharing plane gets its source's elements for the test.
struct SavedGeometry {
  explicit SavedGeometry(Plane& p) : plane(p) {
    vertex_type = p.vertex_type;
    shares_source = p.shares_source;
    vertex_count = p.vertex_count;
    vertex_capacity = p.vertex_capacity;
    element_count = p.element_count;
    element_capacity = p.element_capacity;
    baked = p.baked;
    change_flags = p.change_flags;
    changed = p.changed;
    vertices.swap(p.vertices);
    if (shares_source) {
      const Plane& source = p.geometry();
      std::vector<std::uint16_t> shared_elements = source.elements;
      std::vector<std::uint16_t> shared_materials = source.element_materials;
      elements.swap(p.elements);
      element_materials.swap(p.element_materials);
      p.elements.swap(shared_elements);
      p.element_materials.swap(shared_materials);
      p.vertex_count = source.vertex_count;
      p.element_count = source.element_count;
      p.element_capacity = source.element_count;
    }
  }
  ~SavedGeometry() {
    Plane& p = plane;
    p.vertices.swap(vertices);
    if (shares_source) {
      p.elements.swap(elements);
      p.element_materials.swap(element_materials);
    }
    p.vertex_type = vertex_type;
    p.shares_source = shares_source;
    p.vertex_count = vertex_count;
    p.vertex_capacity = vertex_capacity;
    p.element_count = element_count;
    p.element_capacity = element_capacity;
    p.baked = baked;
    p.change_flags = change_flags;
    p.changed = changed;
  }
  SavedGeometry(const SavedGeometry&) = delete;
  SavedGeometry& operator=(const SavedGeometry&) = delete;

  Plane& plane;
  std::uint8_t vertex_type, shares_source, changed;
  std::int32_t vertex_count, vertex_capacity, element_count, element_capacity, baked;
  std::uint32_t change_flags;
  std::vector<std::uint8_t> vertices;
  std::vector<std::uint16_t> elements, element_materials;
};

// The part of an item type's name before its last underscore (all of it
// without one): fences of one family differ only after it.
std::pair<const char*, std::size_t> family_of(const char* name) {
  const char* underscore = std::strrchr(name, '_');
  return {name, underscore ? std::size_t(underscore - name) : std::strlen(name)};
}

bool same_family(const char* a, const char* b) {
  const auto [pa, na] = family_of(a);
  const auto [pb, nb] = family_of(b);
  if (na != nb) return false;
  for (std::size_t i = 0; i < na; ++i)
    if (std::tolower(static_cast<unsigned char>(pa[i])) != std::tolower(static_cast<unsigned char>(pb[i])))
      return false;
  return true;
}

bool is_fence(const Item* item) { return item && item->item_type().kind == ITEM_KIND_FENCE; }

// The last class-5 item whose footprint holds the cell.
Item* structure_at(const Zoo& zoo, std::int16_t cx, std::int16_t cy) {
  for (std::int32_t n = zoo.item_list12_count(); n >= 1; --n) {
    Item* item = zoo.item_of_list12(n);
    if (item && cx >= item->x1 && cx <= item->x2 && cy >= item->z1 && cy <= item->z2) return item;
  }
  return nullptr;
}

// The newest piece of any boat ride whose first cell is (x, y).
const BoatTrackPiece* track_piece_at(const Zoo& zoo, std::int16_t x, std::int16_t y) {
  for (std::int32_t n = zoo.boat_station_count(); n >= 1; --n) {
    const ItemBoatRide* ride = zoo.boat_ride(n);
    if (!ride) continue;
    for (std::int32_t i = ride->piece_count(false); i >= 1; --i)
      if (const BoatTrackPiece* p = ride->piece(i); p && p->x == x && p->y == y) return p;
  }
  return nullptr;
}

}  // namespace

PickResult ZooView::pick_terrain(std::int16_t sx, std::int16_t sy, bool with_objects) {
  PickResult result;
  Scene* s = scene();
  Segment ray;
  if (!s || !mouse_ray(view, sx, sy, ray)) return result;
  Nearest best;
  for (std::int32_t i = s->sector_count(); i >= 1; --i) {
    Sector* sector = s->get_sector(i);
    if (!sector || !segment_hits_box(ray, sector->box)) continue;
    float t = 0.0f;
    if (ground_pickable(sector->plane) && sector->plane->intersect_ray(t, ray) != 0 && best.improves(t)) {
      best.take(t);
      result.plane = sector->plane;
      result.actor = nullptr;
    }
    if (with_objects) pick_actors(*sector, *view, ray, result, best);
  }
  if (best.found) segment_point_at(result.point, ray, best.t);
  return result;
}

bool ZooView::pick_ground_plane(std::int16_t sx, std::int16_t sy, float& x, float& y, float z) {
  Segment ray;
  float t = 0.0f;
  if (!mouse_ray(view, sx, sy, ray) || segment_at_z(t, ray, z) != 1 || !within_segment(t)) return false;
  Vector p;
  segment_point_at(p, ray, t);
  x = p.x;
  y = p.y;
  return true;
}

bool ZooView::pick_x_plane(std::int16_t sx, std::int16_t sy, float x, float& y, float& z) {
  Segment ray;
  float t = 0.0f;
  if (!mouse_ray(view, sx, sy, ray) || segment_at_x(t, ray, x) != 1 || !within_segment(t)) return false;
  Vector p;
  segment_point_at(p, ray, t);
  y = p.y;
  z = p.z;
  return true;
}

bool ZooView::pick_y_plane(std::int16_t sx, std::int16_t sy, float& x, float y, float& z) {
  Segment ray;
  float t = 0.0f;
  if (!mouse_ray(view, sx, sy, ray) || segment_at_y(t, ray, y) != 1 || !within_segment(t)) return false;
  Vector p;
  segment_point_at(p, ray, t);
  x = p.x;
  z = p.z;
  return true;
}

bool ZooView::pick_plane(std::int16_t sx, std::int16_t sy, const PlaneEquation& plane, Vector& point) {
  Segment ray;
  float t = 0.0f;
  if (!mouse_ray(view, sx, sy, ray) || segment_plane_intersect(t, ray, plane) != 1 || !within_segment(t))
    return false;
  segment_point_at(point, ray, t);
  return true;
}

bool ZooView::cell_at(float x, float y, std::int16_t& cx, std::int16_t& cy, std::int8_t* quarter) const {
  cx = cell_of(x);
  cy = cell_of(y);
  if (quarter) {
    const float fx = std::trunc(x - CELL_SIZE * cx), fy = std::trunc(y - CELL_SIZE * cy);
    if (fx > fy)
      *quarter = fx + fy > CELL_SIZE ? 1 : 0;
    else
      *quarter = fx + fy > CELL_SIZE ? 2 : 3;
  }
  // Truncation puts points just left of or above the map into cell 0 too.
  const Zoo* zoo = current_zoo();
  return zoo && x >= 0.0f && y >= 0.0f && cx < zoo->width && cy < zoo->height;
}

bool ZooView::corner_at(float x, float y, std::int16_t& cx, std::int16_t& cy) const {
  auto corner = [](float v) {
    if (!std::isfinite(v)) return std::int16_t{-1};
    return static_cast<std::int16_t>(std::clamp(Util::round(v / 16.0 / 2.0), -32768, 32767));
  };
  cx = corner(x);
  cy = corner(y);
  const Zoo* zoo = current_zoo();
  return zoo && cx >= 0 && cy >= 0 && cx <= zoo->width && cy <= zoo->height;
}

// The point under the mouse: the terrain (objects left out), or the ground plane z = 0.
bool ZooView::mouse_point(std::int16_t sx, std::int16_t sy, bool use_terrain, float& x, float& y) {
  if (!use_terrain) return pick_ground_plane(sx, sy, x, y, 0.0f);
  const PickResult hit = pick_terrain(sx, sy, false);
  if (!hit.hit()) return false;
  x = hit.point.x;
  y = hit.point.y;
  return true;
}

bool ZooView::mouse_to_cell(std::int16_t sx, std::int16_t sy, std::int16_t& cx, std::int16_t& cy,
                            bool use_terrain, std::int8_t* quarter) {
  float x = 0.0f, y = 0.0f;
  return mouse_point(sx, sy, use_terrain, x, y) && cell_at(x, y, cx, cy, quarter);
}

bool ZooView::mouse_to_brush_rect(std::int16_t sx, std::int16_t sy, std::int16_t size, std::int16_t& x1,
                                  std::int16_t& y1, std::int16_t& x2, std::int16_t& y2, bool use_terrain) {
  std::int16_t cx = 0, cy = 0;
  if (!mouse_to_cell(sx, sy, cx, cy, use_terrain, nullptr)) return false;
  return brush_rect(cx, cy, size, x1, y1, x2, y2);
}

bool ZooView::brush_rect(std::int16_t cx, std::int16_t cy, std::int16_t size, std::int16_t& x1,
                         std::int16_t& y1, std::int16_t& x2, std::int16_t& y2) {
  const int r = std::max(size / 2 + size % 2 - 1, 0);
  const int e = size % 2 == 0 ? 1 : 0;
  x1 = static_cast<std::int16_t>(cx - r);
  y1 = static_cast<std::int16_t>(cy - r);
  x2 = static_cast<std::int16_t>(cx + r + e);
  y2 = static_cast<std::int16_t>(cy + r + e);
  return true;
}

bool ZooView::mouse_to_corner(std::int16_t sx, std::int16_t sy, std::int16_t& cx, std::int16_t& cy,
                              bool use_terrain) {
  float x = 0.0f, y = 0.0f;
  return mouse_point(sx, sy, use_terrain, x, y) && corner_at(x, y, cx, cy);
}

// A plane skinned on the graphics hardware keeps no deformed vertices: they
// are deformed on the processor into a scratch buffer for the test, and the
// plane is left as it was.
std::int32_t ZooView::intersect_skinned_plane(Plane& plane, const SmoModel& skin_source, float& distance,
                                              const Segment& ray) {
  SoftwareSkin* skin = skin_of(plane, skin_source);
  if (!skin) return 0;
  const SavedGeometry saved(plane);
  plane.shares_source = 0;
  plane.vertex_type = 1;
  plane.vertex_capacity = plane.vertex_count;
  plane.vertices.assign(std::size_t(plane.vertex_count) * VERTEX_FORMATS[1].size, 0);
  skin->deform(plane);
  return plane.intersect_ray(distance, ray);
}

Item* ZooView::find_matching_item_under_mouse(std::int16_t type, std::int16_t sx, std::int16_t sy) {
  const Zoo* zoo = current_zoo();
  if (!zoo) return nullptr;
  const PickResult hit = pick_terrain(sx, sy, true);
  Item* found = nullptr;
  if (hit.actor && hit.actor->kind == Actor::KIND_ITEM)
    found = hit.actor->object ? hit.actor->object->as_item() : nullptr;
  else
    found = structure_under_pick(hit);
  if (!is_fence(found)) return nullptr;
  return same_family(item_res[type].name, found->item_type().name) ? found : nullptr;
}

// A decision: the ground of a fence's cell counts as the fence, not only its
// rails: a pick at a fence's foot mostly passes between them to the ground.
Item* ZooView::structure_under_pick(const PickResult& hit) const {
  const Zoo* zoo = current_zoo();
  const bool fence_or_ground = hit.plane && (hit.plane->kind == Plane::KIND_FENCE || !hit.actor);
  if (!zoo || !fence_or_ground) return nullptr;
  return structure_at(*zoo, cell_of(hit.point.x), cell_of(hit.point.y));
}

bool ZooView::find_dock_place(std::int16_t cell_x, std::int16_t cell_y, std::int16_t& x, std::int16_t& y,
                              std::int8_t& facing, std::int16_t sx, std::int16_t sy) {
  const PickResult hit = pick_terrain(sx, sy, true);
  const Zoo* zoo = current_zoo();
  if (!hit.hit() || !zoo) return false;
  const std::int16_t hx = cell_of(hit.point.x), hy = cell_of(hit.point.y);
  const BoatTrackPiece* piece = track_piece_at(*zoo, cell_x, cell_y);
  if (!piece || piece->shape != TRACK_SHAPE_STRAIGHT) return false;
  // Beside the piece, on the half of it nearer the mouse.
  if (piece->direction == 0) {
    facing = 2;
    x = static_cast<std::int16_t>(piece->x - 2);
    y = static_cast<std::int16_t>(hy < piece->y + HALF_PIECE ? piece->y - 1 : piece->y + 3);
    return true;
  }
  if (piece->direction == 2) {
    facing = 0;
    y = static_cast<std::int16_t>(piece->y - 2);
    x = static_cast<std::int16_t>(hx < piece->x + HALF_PIECE ? piece->x - 1 : piece->x + 3);
    return true;
  }
  return false;  // no side to dock on for a piece turned otherwise
}

void ZooView::transform_offset(Transform& object, const Vector& offset, Vector& point) {
  Matrix turn = object.world_matrix();
  turn.m[12] = turn.m[13] = turn.m[14] = 0.0f;
  Vector turned = offset;
  point_transform(turned, turn);
  point.x += turned.x;
  point.y += turned.y;
  point.z += turned.z;
}
