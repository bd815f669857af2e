// Building one grass patch: up to 36 copies of its script's grass models
// scattered over its 3 x 3 cells, merged into one mesh whose upper vertices
// follow the wind bone.
#include <algorithm>
#include <cstring>

#include "engine/core/util.h"
#include "engine/model/actor.h"
#include "engine/model/model.h"
#include "engine/model/plane.h"
#include "engine/model/smo_model.h"
#include "engine/render/matrix_math.h"
#include "engine/render/sector.h"
#include "game/data/terrain_res.h"
#include "game/zoo/dynamic_grass.h"
#include "game/zoo/dynamic_grass_res.h"
#include "game/zoo/zoo.h"

namespace {

constexpr int GRASS_VERTEX_TYPE = 9;
constexpr float DEGREE = 0.017453292f;
constexpr float PATCH_RADIUS = 48.0f;
// Byte offset of the blend weight in a vertex of type 9.
constexpr std::size_t WEIGHT_OFFSET = 12;

// The bus keeps the cells just ahead of it clear.
bool bus_excludes(Zoo& zoo, int cx, int cy) {
  int bx = 0, by = 0, direction = 0;
  if (!zoo.bus_cell(bx, by, direction)) return false;
  switch (direction) {
    case 0: return cx <= bx + 2;
    case 4: return cx >= bx - 2;
    case 2: return cy <= by + 2;
    case 6: return cy >= by - 2;
    default: return false;
  }
}

bool cell_all_terrain(const Zoo& zoo, int cx, int cy, std::uint8_t type) {
  for (int j = 0; j < 2; ++j)
    for (int i = 0; i < 2; ++i)
      if (zoo.corner(cx + i, cy + j)->terrain_type() != type) return false;
  return true;
}

// The sway weight of a copy h units high: short tufts bend at the top, tall
// bushes stand still.
float sway_weight(float h) {
  if (h >= 80.0f) return 0.0f;
  if (h >= 40.0f) return (80.0f - h) / 40.0f;
  return h / 40.0f;
}

// Vertices from `first` on: the upper ones follow the second bone by w u u.
void weigh_vertices(Plane& plane, std::int32_t first) {
  std::uint32_t size = 0;
  std::uint8_t* v = plane.get_vertices(&size);
  if (v == nullptr || first >= plane.vertex_count) return;
  float top = -1e30f, bottom = 1e30f;
  for (std::int32_t i = first; i < plane.vertex_count; ++i) {
    float z;
    std::memcpy(&z, v + std::size_t(i) * size + 8, 4);
    top = std::max(top, z);
    bottom = std::min(bottom, z);
  }
  const float h = std::max(1.0f, top - bottom);
  const float w = sway_weight(h);
  for (std::int32_t i = first; i < plane.vertex_count; ++i) {
    std::uint8_t* vertex = v + std::size_t(i) * size;
    float z;
    std::memcpy(&z, vertex + 8, 4);
    const float u = (z - bottom) / h;
    const float weight = 1.0f - w * u * u;
    std::memcpy(vertex + WEIGHT_OFFSET, &weight, 4);
  }
}

}  // namespace

void GrassPatch::release() {
  for (int i = 0; i < actor_count; ++i) {
    Actor* a = actors[i];
    if (a == nullptr) continue;
    Sector::remove_actor(a);
    Model* model = a->model;
    delete a;
    delete model;
    actors[i] = nullptr;
  }
  actor_count = 0;
}

std::uint8_t DynamicGrass::dominant_terrain(int x, int y) const {
  int counts[64] = {};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) ++counts[zoo->corner(x + i, y + j)->terrain_type()];
  // Ties go to the lower type number.
  int best = 0;
  for (int t = 1; t < 64; ++t)
    if (counts[t] > counts[best]) best = t;
  return static_cast<std::uint8_t>(best);
}

std::int32_t DynamicGrass::add_patch(int x, int y) {
  if (zoo == nullptr || x < 0 || y < 0 || x > zoo->width - PATCH_CELLS || y > zoo->height - PATCH_CELLS) return 0;
  if (sector == nullptr) create_sector();
  auto* p = new GrassPatch;
  p->x = static_cast<std::int16_t>(x);
  p->y = static_cast<std::int16_t>(y);
  p->sector = sector;
  const std::uint8_t t = dominant_terrain(x, y);
  const std::int16_t s = t >= 1 && t <= terrain_res.count() ? terrain_res[t].grass_script : 0;
  // A patch without grass stays listed empty, so that it is not tried again.
  if (s < 1 || s > dynamic_grass_res.script_count() || dynamic_grass_res.script(s).models.empty())
    return patches.add(p);
  p->flags = GrassPatch::MERGED;
  auto* plane = new Plane(GRASS_VERTEX_TYPE, false);
  plane->create(0, 0, 0, 2);
  int attempts = 0;
  bool appended = false;
  for (const DynGrassModel& m : dynamic_grass_res.script(s).models) {
    if (attempts >= DynamicGrassRes::MAX_ATTEMPTS) break;
    const int n = util.random_range(m.min_quantity, m.max_quantity);
    for (int k = 0; k < n && attempts < DynamicGrassRes::MAX_ATTEMPTS; ++k, ++attempts) {
      const int px = util.random_range(32 * x, 32 * x + 95), py = util.random_range(32 * y, 32 * y + 95);
      const float pz = zoo->ground_height(static_cast<float>(px), static_cast<float>(py));
      const int cx = px / 32, cy = py / 32;
      if (pz <= WATER_LEVEL || zoo->road_at_cell(*zoo->cell(cx, cy)) != 0 || bus_excludes(*zoo, cx, cy) ||
          !cell_all_terrain(*zoo, cx, cy, t))
        continue;
      const int facing = m.direction < 0 ? util.random_range(0, 359) : m.direction % 360;
      Model* source = m.model();
      Plane* copy = source && source->content ? source->content->plane : nullptr;
      if (copy == nullptr) continue;
      Matrix place;
      matrix_rotation_z(place, static_cast<float>(facing) * DEGREE);
      matrix_set_translation(place, Vector{static_cast<float>(px), static_cast<float>(py), pz});
      const std::int32_t first = plane->vertex_count;
      plane->append_transformed(*copy, place, false);
      appended = true;
      if (Transform* wind = plane->get_bone(1)) wind->local = IDENTITY_MATRIX;
      weigh_vertices(*plane, first);
    }
  }
  // Sorted once, as sorting after each copy would: the sort is stable.
  if (appended) plane->sort_triangles_by_material(true);
  if (attempts == 0) {
    delete plane;
    return patches.add(p);
  }
  // The one merged actor, in the grass sector; it stays when every copy was skipped.
  const float cx = 32.0f * static_cast<float>(x) + PATCH_RADIUS, cy = 32.0f * static_cast<float>(y) + PATCH_RADIUS;
  const Sphere bounds{Vector{cx, cy, zoo->ground_height(cx, cy)}, PATCH_RADIUS};
  auto* model = new Model;
  model->create_from_plane(plane, &bounds);
  auto* actor = new Actor;
  actor->model = model;
  actor->set_model(false);
  actor->set_position(0.0f, 0.0f, 0.0f);
  if (sector) sector->add_actor(actor);
  p->actors[0] = actor;
  p->actor_count = 1;
  return patches.add(p);
}
