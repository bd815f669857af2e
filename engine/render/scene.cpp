/*
 * Owns a scene's sectors, lights, occluders and planes, and keeps a list of actors that it does
 * not delete. Sector queries go through a binary tree over the sector boxes, which is built on the
 * first query and thrown away whenever a sector is added or removed. Before drawing, occluders are
 * sorted so that the usable ones lead their list, and one directional light is picked for
 * scattering and reported to the shader. Several results live in shared storage, namely the
 * scratch list and nearest_light, so each new query replaces the last one's answer.
 */
#include "engine/render/scene.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "engine/model/actor.h"
#include "engine/model/plane.h"
#include "engine/render/light.h"
#include "engine/render/matrix_math.h"
#include "engine/render/pointer_list.h"
#include "engine/render/renderer.h"
#include "engine/render/sector.h"
#include "engine/render/shader.h"
#include "engine/render/tree_node.h"
#include "engine/render/view3d.h"

void Scene::reset() {
  release();
  sectors_count = 0;
  lights_count = 0;
  flags_ = 0;
}

void Scene::release() {
  // Runs first because it deletes the objects that the lists point to; the list_free calls then
  // give back the arrays. Null leaves the bounds as they are.
  clear(nullptr);
  list_free(occluders, occluders_count, occluder_capacity);
  active_occluders = 0;
  // Swapping with an empty vector frees the storage, which clear() need not do.
  std::vector<std::pair<float, Actor*>>().swap(sort_list);
  // The scratch list has no count of its own, so this zero stands in for one.
  std::int32_t none = 0;
  list_free(visible, visible_count, visible_capacity);
  list_free(sectors, sectors_count, sector_capacity);
  list_free(lights, lights_count, light_capacity);
  list_free(actors, actors_count, actor_capacity);
  delete occluder_plane;
  occluder_plane = nullptr;
  show_occluders = 0;
  list_free(scratch, none, scratch_capacity);
}

void Scene::clear(const BoundingBox* new_bounds) {
  // Must come before the sectors are deleted, because it writes to each sector the tree refers to.
  release_tree();
  while (occluders_count > 0) remove_occluder(occluders_count - 1);
  while (sectors_count > 0) delete sectors[--sectors_count];
  remove_all_lights();
  delete sky_plane;
  sky_plane = nullptr;
  // Only the pointer is dropped here; the plane is not deleted.
  second_plane = nullptr;
  if (new_bounds) bounds = *new_bounds;
  release_own_plane();
  remove_all_actors();
}

void Scene::set_sky_box(Plane* plane) {
  // Setting the same plane again must not delete it. Any other plane replaces the old one, and the
  // scene then owns it.
  if (plane == sky_plane) return;
  delete sky_plane;
  sky_plane = plane;
}

void Scene::set_own_plane(Plane* plane) {
  if (plane == own_plane) return;
  release_own_plane();
  own_plane = plane;
}

void Scene::release_own_plane() {
  delete own_plane;
  own_plane = nullptr;
}

void Scene::add_actor(Actor* actor) {
  // An actor with scene_lists at 0 is in no list, so the linear search is skipped for it. Adding
  // an actor twice has no effect.
  if (actor->scene_lists != 0 && list_find(actors, actors_count, actor) >= 0) return;
  // Grown by half again, not by a step: a crowd's mood icons come and go by
  // the hundred, thousands at a time, and each step copied the whole list.
  if (actors_count >= actor_capacity)
    list_reserve(actors, actor_capacity, actors_count + std::max(ACTOR_STEP, actors_count / 2));
  list_append(actors, actors_count, actor_capacity, ACTOR_STEP, actor);
  // Has to match the lists exactly: remove_actor leaves an actor with a count of 0 where it is,
  // and remove_all_actors loops until the list is empty.
  ++actor->scene_lists;
  actor->set_scene(this);
}

void Scene::remove_actor(Actor* actor) {
  actor->set_scene(nullptr);
  if (actor->scene_lists == 0) return;
  std::int32_t i = list_find(actors, actors_count, actor);
  if (i < 0) return;
  list_remove_at(actors, actors_count, i);
  --actor->scene_lists;
}

void Scene::remove_all_actors() {
  while (actors_count > 0) remove_actor(actors[actors_count - 1]);
}

// Actors and sectors are numbered from 1, lights and occluders from 0. An index out of range gives
// null.
Actor* Scene::get_actor(std::int32_t i) const {
  return i >= 1 && i <= actors_count ? actors[i - 1] : nullptr;
}

void Scene::grow_sector_lists() {
  // The visible and scratch lists have room for every sector, so a walk
  // never overflows them.
  list_reserve(visible, visible_capacity, sector_capacity);
  list_reserve(scratch, scratch_capacity, sector_capacity);
}

Sector* Scene::add_sector() {
  auto* sector = new Sector;
  sector->scene = this;
  list_append(sectors, sectors_count, sector_capacity, SECTOR_STEP, sector);
  grow_sector_lists();
  // A tree built earlier lacks the new sector; the next query builds a fresh one.
  release_tree();
  return sector;
}

// Deletes the sector, so the caller's pointer is dead afterwards. A sector that is not in this
// scene is left alone.
void Scene::remove_sector(Sector* sector) {
  std::int32_t i = list_find(sectors, sectors_count, sector);
  if (i < 0) return;
  // Done while the sector still exists, since releasing the tree clears its tree_node.
  release_tree();
  delete sector;
  list_remove_at(sectors, sectors_count, i);
}

Sector* Scene::get_sector(std::int32_t i) const {
  return i >= 1 && i <= sectors_count ? sectors[i - 1] : nullptr;
}

void Scene::set_sectors_enabled(bool flag) {
  for (std::int32_t i = 0; i < sectors_count; ++i) sectors[i]->set_enabled(flag);
}

Light* Scene::add_light() {
  auto* light = new Light;
  light->set_type(Light::AMBIENT);  // defaults until the owner types it
  list_append(lights, lights_count, light_capacity, LIGHT_STEP, light);
  return light;
}

void Scene::remove_light(Light* light) {
  std::int32_t i = list_find(lights, lights_count, light);
  if (i < 0) return;
  delete light;
  list_remove_at(lights, lights_count, i);
}

void Scene::remove_all_lights() {
  while (lights_count > 0) delete lights[--lights_count];
}

Light* Scene::get_light(std::int32_t i) const { return i >= 0 && i < lights_count ? lights[i] : nullptr; }

namespace {

// Keeps the directional light most nearly across the view axis.
void consider_scatter_light(Scene::NearestLight& nearest, Light* light, const Vector& axis) {
  if (light->type != Light::DIRECTIONAL || !light->is_active()) return;
  light->update();
  const auto& d = light->device_light.direction;
  const Vector direction{d.x, d.y, d.z};
  // For unit vectors this is 0 when the light shines straight across the view and 1 when it shines
  // along it, so smaller wins.
  const float across = std::fabs(dot_product(direction, axis));
  // best[0] is the winner's value and best[1] the runner-up's. With 0.2 and 0.7 held, a light at
  // 0.5 changes only best[1]. On a tie the earlier light stays.
  if (across >= nearest.best[0]) {
    nearest.best[1] = std::min(nearest.best[1], across);
    return;
  }
  nearest.best[1] = nearest.best[0];
  nearest.best[0] = across;
  nearest.light = light;
  nearest.direction = direction;
  nearest.colour = light->colour.to_argb();
}

void tell_sun_light(const Light* light) {
  // With no light or no shader no call is made, so the shader is not told that a light has gone.
  if (light && renderer.shader) renderer.shader->set_sun_light(light->device_index());
}

}  // namespace

void Scene::choose_scatter_light(View3D* view) {
  Vector axis;
  matrix_get_z_axis(axis, view->camera_matrix());
  nearest_light = NearestLight{};
  for (std::int32_t i = 0; i < lights_count; ++i) consider_scatter_light(nearest_light, lights[i], axis);
  tell_sun_light(nearest_light.light);
}

// Considers only the sector's own lights but stores the result in the scene's nearest_light,
// replacing whatever the scene or another sector chose before.
void Sector::choose_scatter_light(View3D* view) {
  if (!scene) return;
  Vector axis;
  matrix_get_z_axis(axis, view->camera_matrix());
  Scene::NearestLight& nearest = scene->nearest_light;
  nearest = Scene::NearestLight{};
  for (std::int32_t i = 0; i < light_count; ++i) consider_scatter_light(nearest, lights[i], axis);
  tell_sun_light(nearest.light);
}

// The first active point or directional light in list order, not the brightest or nearest; null if
// there is none.
Light* Scene::main_light() const {
  for (std::int32_t i = 0; i < lights_count; ++i) {
    Light* light = lights[i];
    if ((light->type == Light::POINT || light->type == Light::DIRECTIONAL) && light->is_active()) return light;
  }
  return nullptr;
}

void Scene::set_shadow_light(Light* light) {
  shadow_light = light;
  tell_sun_light(light);
}

void Scene::set_shadows_enabled(bool flag) {
  if (flag) {
    flags_ |= STENCIL_SHADOWS;
  } else {
    flags_ &= ~STENCIL_SHADOWS;
  }
}

// The index returned holds only until prepare_occluders reorders the list or an occluder is
// removed.
std::int32_t Scene::add_occluder() {
  list_append(occluders, occluders_count, occluder_capacity, OCCLUDER_STEP, Occluder{});
  return occluders_count - 1;
}

Occluder* Scene::get_occluder(std::int32_t i) const {
  // Points into the list's own array, so do not keep it across adding or removing occluders.
  return i >= 0 && i < occluders_count ? &occluders[i] : nullptr;
}

void Scene::remove_occluder(std::int32_t i) {
  if (i < 0 || i >= occluders_count) return;
  list_remove_at(occluders, occluders_count, i);
  // Active occluders fill the front of the list, so losing one of them shortens that front part.
  if (i < active_occluders) --active_occluders;
}

// Moves the occluders that the view can build to the front and counts them in active_occluders.
// Each one is tested once.
void Scene::prepare_occluders(View3D* view) {
  view->update_matrices();
  active_occluders = 0;
  for (std::int32_t i = occluders_count - 1; i >= active_occluders;) {
    if (view->build_occluder(occluders[i])) {
      // i stays put after a swap because the slot now holds an untested occluder from the front.
      // With A, B, C where only B fails: C goes to slot 0, A to slot 1, then B fails in slot 2 and
      // the loop ends with 2 active.
      std::swap(occluders[i], occluders[active_occluders]);
      ++active_occluders;
    } else {
      --i;
    }
  }
  if (show_occluders) build_occluder_plane();
}

// Makes the active occluders visible as grey quads. The plane is created on first use, then
// emptied and refilled on later calls.
void Scene::build_occluder_plane() {
  if (occluder_plane) occluder_plane->clear();
  if (active_occluders <= 0) return;
  if (!occluder_plane) {
    occluder_plane = new Plane(5, true);
    occluder_plane->create(0, 0, 0, 1);
    occluder_plane->kind = Plane::KIND_BATCH;
    occluder_plane->set_owner(this);
  }
  Plane& p = *occluder_plane;
  const std::int32_t m = p.add_materials(1);
  if (m < 0) return;
  p.materials[std::size_t(m)].diffuse = 0xFF000000u;
  p.materials[std::size_t(m)].stage_mode = BlendMode{5};
  constexpr std::uint32_t LIGHT_GREY = 0xFFF0F0F0u;
  for (std::int32_t i = 0; i < active_occluders; ++i) {
    const std::int32_t v = p.add_vertices(4);
    const std::int32_t t = p.add_triangles(4);
    // If room runs out, the quads made so far are kept and still shown.
    if (v < 0 || t < 0) break;
    std::uint32_t size = 0;
    // Fetched again for each quad, after add_vertices, so that a buffer moved by growing cannot
    // leave an old pointer in use. size receives the bytes per vertex.
    std::uint8_t* vertices = p.get_vertices(&size);
    for (int k = 0; k < 4; ++k) {
      std::uint8_t* at = vertices + std::size_t(v + k) * size;
      // The vertex layout needs the position in its first 12 bytes and the colour in the 4 after
      // it.
      std::memcpy(at, &occluders[i].points[k], 12);
      std::memcpy(at + 12, &LIGHT_GREY, 4);
    }
    // Both windings, so the quad shows from either side.
    const auto v0 = std::uint16_t(v), v1 = std::uint16_t(v + 1), v2 = std::uint16_t(v + 2), v3 = std::uint16_t(v + 3);
    // The quad is split along v0 to v2; the last two triangles repeat the first two in reverse
    // order.
    p.set_triangle(t, m, v1, v0, v2);
    p.set_triangle(t + 1, m, v2, v0, v3);
    p.set_triangle(t + 2, m, v1, v2, v0);
    p.set_triangle(t + 3, m, v0, v2, v3);
  }
  p.mark_changed(Plane::CHANGED_ALL);
  p.sort_triangles_by_material(true);
}

void Scene::release_tree() {
  for (std::int32_t i = 0; i < nodes_used; ++i) {
    // Only leaves have a sector. Clearing its tree_node keeps it from pointing into the freed
    // block.
    if (node_block[i].sector) node_block[i].sector->tree_node = nullptr;
  }
  delete[] node_block;
  node_block = nullptr;
  nodes_used = 0;
  tree_root = nullptr;
}

// Does nothing if a tree exists, so each query can call it first.
void Scene::build_tree() {
  if (tree_root || sectors_count <= 0) return;
  auto* list = new Sector*[static_cast<std::size_t>(sectors_count)];
  // build() reorders its list, so it works on a copy; the order that get_sector relies on stays
  // unchanged.
  std::copy(sectors, sectors + sectors_count, list);
  // A binary tree with one sector per leaf and two children elsewhere has 2n - 1 nodes: 5 sectors
  // need 9.
  node_block = new TreeNode[static_cast<std::size_t>(2 * sectors_count - 1)];
  nodes_used = 0;
  tree_root = build(list, 0, sectors_count);
  delete[] list;
}

namespace {
float axis_value(const Vector& v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }
}  // namespace

// Makes the node for list[start] up to but not including list[end], splits that range in two by
// the sectors' centres and recurses until one sector is left.
TreeNode* Scene::build(Sector** list, std::int32_t start, std::int32_t end) {
  if (start >= end) return nullptr;
  BoundingBox node_box, centres;
  for (std::int32_t i = start; i < end; ++i) {
    node_box.merge(list[i]->box);
    Vector c;
    list[i]->box.center(c);
    centres.add_point(c);
  }
  Vector split, extent;
  centres.center(split);
  extent =
      Vector{centres.max.x - centres.min.x, centres.max.y - centres.min.y, centres.max.z - centres.min.z};
  // The axis along which the centres spread furthest; on a tie x goes before y, and y before z.
  int axis = extent.x >= extent.y && extent.x >= extent.z ? 0 : extent.y < extent.z ? 2 : 1;

  TreeNode* node = &node_block[nodes_used++];
  node->split_axis = axis;
  node->box = node_box;
  node->split_point = split;
  if (end - start == 1) {
    node->sector = list[start];
    list[start]->tree_node = node;
    return node;
  }
  std::int32_t middle;
  if (extent.x == 0 && extent.y == 0 && extent.z == 0) {
    // Centres that all coincide cannot be split by position: every one would go right and the
    // recursion would not end. Halving by count always shrinks the range.
    middle = (start + end) / 2;
  } else {
    // Centres below the midpoint go left, the others right. Centres at x = 0, 10 and 40 split at
    // 20, giving two on the left and one on the right.
    float at = axis_value(split, axis);
    std::int32_t i = start, k = end - start;
    while (k > 0 && i < start + k) {
      Vector c;
      list[i]->box.center(c);
      if (axis_value(c, axis) < at) {
        ++i;
      } else {
        // Entries from start + k on are settled as right. The one swapped in has not been tested,
        // so i does not move.
        std::swap(list[i], list[start + k - 1]);
        --k;
      }
    }
    middle = i;
  }
  node->left = build(list, start, middle);
  node->right = build(list, middle, end);
  if (node->left) node->left->parent = node;
  if (node->right) node->right->parent = node;
  return node;
}

// Returns the shared scratch list, which the next collect call overwrites and the caller must not
// free. With no sectors the result is null and count is 0.
Sector** Scene::collect_visible(View3D* view, std::int32_t& count) {
  build_tree();
  count = 0;
  if (sectors_count == 0 || !tree_root) return nullptr;
  tree_root->walk(view, scratch, count);
  return scratch;
}

// Uses the same scratch list as collect_visible, so finish with one result before asking for the
// other.
Sector** Scene::collect_in_box(const BoundingBox& box, std::int32_t& count) {
  build_tree();
  count = 0;
  if (sectors_count == 0 || !tree_root) return nullptr;
  tree_root->collect_in_box(box, scratch, count);
  return scratch;
}
