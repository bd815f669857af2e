// The zoo's scene: the sectors that receive its actors and hold its ground,
// border and plane meshes, and the binding of its environment.
#include <algorithm>

#include "engine/core/util.h"
#include "engine/model/actor.h"
#include "engine/model/actor_pool.h"
#include "engine/render/scene.h"
#include "engine/render/sector.h"
#include "game/flow/game.h"
#include "game/flow/scenario_res.h"
#include "game/objects/actor_fade_list.h"
#include "game/view/zoo_view.h"
#include "game/zoo/dynamic_grass.h"
#include "game/zoo/zone_list.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_draw_constants.h"

namespace {

constexpr float CELL = 32.0f;
constexpr float LOWEST = -40.0f, HIGHEST = 448.0f;
// Terrain sectors reach this far beyond their block so that actors standing
// over the edge still belong to them, and 500 units above the highest ground.
constexpr float TERRAIN_MARGIN = 192.0f;
constexpr float ACTOR_HEADROOM = 500.0f;
constexpr const char* FREE_GAME_ENVIRONMENT = "ZOOS1L1W";
constexpr std::int16_t PLANE_GROUP = 0;

BoundingBox box(float x1, float y1, float z1, float x2, float y2, float z2) {
  BoundingBox b;
  b.min = {x1, y1, z1};
  b.max = {x2, y2, z2};
  return b;
}

Sector* add_sector(Scene& scene, const BoundingBox& b, std::int16_t group) {
  Sector* s = scene.add_sector();
  s->init(b, group);
  return s;
}

float world(int cells) { return CELL * static_cast<float>(cells); }

// The grass keeps a sector and actors in the zoo's scene: they go before it.
void drop_grass_of(const Zoo& zoo) {
  if (dynamic_grass.zoo != &zoo) return;
  dynamic_grass.clear();
  dynamic_grass.zoo = nullptr;
}

}  // namespace

void Zoo::build_terrain_sectors() {
  // Built before: the old scene goes first, with the grass and the flocks
  // that live in it; the items seed their flocks again in the new one.
  const bool rebuilt = scene != nullptr;
  if (rebuilt) {
    drop_grass_of(*this);
    remove_all_flocks();
    environment.release();
    release_scene();
  }
  scene = new Scene;
  scene->reset();
  const BoundingBox bounds = box(-10.0f, -10.0f, -1000.0f, 50000.0f, 50000.0f, 3000.0f);
  scene->clear(&bounds);
  zoo_view.apply_shadow_setting(scene, ZooView::SHADOW_SCENE);

  terrain_columns = static_cast<std::int16_t>((width - 1) / TERRAIN_BLOCK + 1);
  terrain_rows = static_cast<std::int16_t>((height - 1) / TERRAIN_BLOCK + 1);
  terrain_sectors.clear();
  terrain_sectors.reserve(std::size_t(terrain_columns) * terrain_rows);
  for (int y = 0; y < height; y += TERRAIN_BLOCK)
    for (int x = 0; x < width; x += TERRAIN_BLOCK) {
      const int x2 = std::min(x + TERRAIN_BLOCK, int(width)), y2 = std::min(y + TERRAIN_BLOCK, int(height));
      terrain_sectors.push_back(add_sector(*scene,
                                           box(world(x) - TERRAIN_MARGIN, world(y) - TERRAIN_MARGIN, LOWEST,
                                               world(x2) + TERRAIN_MARGIN, world(y2) + TERRAIN_MARGIN,
                                               HIGHEST + ACTOR_HEADROOM),
                                           0));
    }
  build_patches();
  build_plane_sectors();
  environment.init(environment_setting(), this, scene);
  invalidate_all(7);
  if (rebuilt) add_item_flocks();
}

void Zoo::build_patches() {
  patch_columns = static_cast<std::int16_t>((width - 1) / GroundPatch::SIZE + 1);
  patch_rows = static_cast<std::int16_t>((height - 1) / GroundPatch::SIZE + 1);
  ground_patches.assign(std::size_t(patch_columns) * patch_rows, GroundPatch{});
  std::size_t n = 0;
  for (int y = 0; y < height; y += GroundPatch::SIZE)
    for (int x = 0; x < width; x += GroundPatch::SIZE) {
      GroundPatch& p = ground_patches[n++];
      p.zoo_id = id;
      p.x1 = static_cast<std::int16_t>(x);
      p.y1 = static_cast<std::int16_t>(y);
      p.x2 = static_cast<std::int16_t>(std::min(x + GroundPatch::SIZE, int(width)) - 1);
      p.y2 = static_cast<std::int16_t>(std::min(y + GroundPatch::SIZE, int(height)) - 1);
      const BoundingBox b = box(world(p.x1), world(p.y1), LOWEST, world(p.x2 + 1), world(p.y2 + 1), HIGHEST);
      p.opaque_sector = add_sector(*scene, b, GroundPatch::OPAQUE_GROUP);
      p.blended_sector = add_sector(*scene, b, GroundPatch::BLENDED_GROUP);
    }
}

void Zoo::build_plane_sectors() {
  const float w = world(width), h = world(height), t = zoo_draw_constants.out_tile_size;
  // Each strip covers one side and one corner of the land around the map.
  border_sectors[0] = add_sector(*scene, box(w, -t, 0, w + t, h, 0), GroundPatch::OPAQUE_GROUP);
  border_sectors[1] = add_sector(*scene, box(0, h, 0, w + t, h + t, 0), GroundPatch::OPAQUE_GROUP);
  border_sectors[2] = add_sector(*scene, box(-t, 0, 0, 0, h + t, 0), GroundPatch::OPAQUE_GROUP);
  border_sectors[3] = add_sector(*scene, box(-t, -t, 0, w, 0, 0), GroundPatch::OPAQUE_GROUP);
  fence_plane_sector = add_sector(*scene, box(0, 0, LOWEST, w, h, HIGHEST), PLANE_GROUP);
  track_plane_sector = add_sector(*scene, box(0, 0, LOWEST + 400.0f, w, h, HIGHEST + 700.0f), PLANE_GROUP);
  wide_sector = add_sector(*scene, box(-w, -h, LOWEST - 400.0f, 2 * w, 2 * h, HIGHEST + 400.0f), PLANE_GROUP);
}

const char* Zoo::environment_setting() const {
  const Scenario* scenario =
      game.scenario_number != 0 ? scenario_res.find_number(game.scenario_number) : nullptr;
  if (!scenario) return FREE_GAME_ENVIRONMENT;
  // A zoo is named after the map it was built from; the entry names that
  // map and the zoo's firm, and either may be the zoo's name.
  for (const ScenarioZooEntry& entry : scenario->zoos)
    if (!entry.environment.empty() && (Util::equals_ignore_case(entry.zoo_file.c_str(), name) ||
                                       Util::equals_ignore_case(entry.zoo_name.c_str(), name)))
      return entry.environment.c_str();
  return FREE_GAME_ENVIRONMENT;
}

void Zoo::release_objects() {
  // The grass and the flocks hold actors and sectors of the scene.
  drop_grass_of(*this);
  remove_all_flocks();
  environment.release();
  remove_all_zones();
  release_scene();
}

void Zoo::release_scene() {
  terrain_sectors.clear();
  terrain_columns = terrain_rows = 0;
  ground_patches.clear();
  patch_columns = patch_rows = 0;
  first_queue_head = first_queue_tail = second_queue_head = second_queue_tail = nullptr;
  for (Sector*& s : border_sectors) s = nullptr;
  fence_plane_sector = track_plane_sector = wide_sector = nullptr;
  // The zones' water sectors are the scene's and go with it.
  for (std::int32_t n = zone_count(); n >= 1; --n)
    if (ZoneRecord* z = zone(n)) z->sector = nullptr;
  if (!scene) return;
  actor_fade_list.clear();
  for (std::int32_t i = scene->sector_count(); i >= 1; --i) {
    Sector* s = scene->get_sector(i);
    // Children first let go of their parents, so destroying one actor never
    // reaches into another that is already gone.
    for (Actor* a = s->last_actor(); a; a = a->prev_in_sector())
      if (a->get_transform()->parent) a->get_transform()->set_parent(nullptr);
    while (Actor* a = s->last_actor()) actor_pool.destroy_actor(a);
    scene->remove_sector(s);
  }
  scene->release();
  delete scene;
  scene = nullptr;
}

Sector* Zoo::terrain_sector(int x, int y) const {
  if (terrain_sectors.empty()) return nullptr;
  x = Util::clamp(x, 0, width - 1);
  y = Util::clamp(y, 0, height - 1);
  return terrain_sectors[std::size_t(x / TERRAIN_BLOCK + (y / TERRAIN_BLOCK) * terrain_columns)];
}

GroundPatch* Zoo::ground_patch(int x, int y) {
  if (x < 0 || y < 0) return nullptr;
  const int px = x / GroundPatch::SIZE, py = y / GroundPatch::SIZE;
  if (px >= patch_columns || py >= patch_rows) return nullptr;
  return &ground_patches[std::size_t(px + py * patch_columns)];
}
