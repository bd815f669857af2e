// The water of a zoo: one flat, translucent plane per water zone at the
// water level, with a quad over every cell (or, with river water, every
// 15 x 15 tile) whose ground dips below it. The water quality option picks
// the material: plain, lake frames, river with render targets, or none.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/app/config.h"
#include "engine/core/util.h"
#include "engine/model/effect_textures.h"
#include "engine/model/plane.h"
#include "engine/render/renderer.h"
#include "engine/render/scene.h"
#include "engine/render/sector.h"
#include "engine/render/texture_effect_res.h"
#include "engine/render/texture_manager.h"
#include "game/zoo/zone_list.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_plane_parts.h"

namespace {

constexpr float CELL = 32.0f;
constexpr float LOWEST_GROUND = -40.0f;
constexpr std::uint8_t QUALITY_LAKE = 1, QUALITY_RIVER = 2, QUALITY_NONE = 3;  // 0 plain
constexpr std::uint8_t ZONE_RIVER_KIND = 2;
constexpr std::int32_t RIVER_TILE = 15;
constexpr std::int32_t RENDER_TARGET_SIDE = 512;
constexpr std::uint32_t RENDER_TARGET_GREY = 0xFF808080u;
constexpr std::uint32_t WHITE = 0xFFFFFFFFu, PLAIN_WATER = 0xFF108296u;  // (16, 130, 150)
constexpr std::int32_t SHADING_MODE = 2;

// A river quality zone fits only the river quality, the others every other quality.
bool zone_fits(const ZoneRecord& zone, std::uint8_t quality) {
  return (quality == QUALITY_RIVER) == (zone.kind == ZONE_RIVER_KIND);
}

// Clears a new render target once to grey, the device's target and depth
// surface put back afterwards.
void clear_render_target(Texture& target) {
  namespace gfx = platform::gfx;
  gfx::Device& device = *renderer.device;
  const std::shared_ptr<gfx::DeviceTexture>& texture = target.device_texture();
  if (!texture) return;
  const std::shared_ptr<gfx::DeviceSurface> saved_target = device.render_target();
  const std::shared_ptr<gfx::DeviceSurface> saved_depth = device.depth_stencil();
  device.set_render_target(texture->surface_level(0));
  if (gfx::succeeded(device.begin_scene())) {
    device.clear(gfx::CLEAR_TARGET, RENDER_TARGET_GREY, 1.0f, 0);
    device.end_scene();
  }
  device.set_render_target(saved_target);
  device.set_depth_stencil(saved_depth);
}

// Every render-target stage (a projected stage) of the effect's first level
// gets a new render target, and the material reflects into it.
void add_render_targets(Material& m, const TextureEffect& effect) {
  if (!renderer.device || effect.level_count < 1) return;
  const int stages = std::min<int>(effect.stage_count[0], std::min(TextureEffect::STAGES, Material::TEXTURE_SLOTS));
  for (int s = 0; s < stages; ++s) {
    if (!effect.projection[0][s]) continue;
    m.set_reflection(DEFAULT_MATERIAL_COLOR, 1.0f);
    Texture* target = texture_manager.new_render_target();
    if (!target) continue;
    if (target->create_render_target(RENDER_TARGET_SIDE, RENDER_TARGET_SIDE, 1)) {
      clear_render_target(*target);
      m.set_texture(s, target);
    }
    texture_manager.release(target);
  }
}

void set_loaded_texture(Material& m, int slot, const char* name, std::int32_t kind) {
  Texture* texture = texture_manager.load(name, kind);
  m.set_texture(slot, texture);
  if (texture) texture_manager.release(texture);
}

// The water material of the quality (not the no-water quality).
void water_material(Material& m, std::uint8_t quality) {
  m.alpha_mode = 2;
  m.stage_mode = BlendMode{1};
  m.filter_mode = 0;
  m.side_mode = 0;
  std::uint32_t colour = WHITE;
  if (quality == QUALITY_LAKE) {
    set_loaded_texture(m, 0, "lake1", TextureManager::LOAD_BUMP);
    set_loaded_texture(m, 1, "spheremap", TextureManager::LOAD_2D);
    m.blend_mode = TextureMode{10};
  } else if (quality == QUALITY_RIVER) {
    const std::int32_t effect = texture_effect_res.find("BumpEnvWaterRiverR");
    if (effect) {
      m.blend_mode = TextureMode{effect | Renderer::TEXTURE_EFFECT};
      add_render_targets(m, texture_effect_res.get(effect));
      load_effect_textures(m, texture_effect_res.get(effect), 0);
    }
  } else {
    const std::int32_t effect = texture_effect_res.find("NormalWater");
    if (effect) {
      m.blend_mode = TextureMode{effect | Renderer::TEXTURE_EFFECT};
      load_effect_textures(m, texture_effect_res.get(effect), 0);
    }
    colour = PLAIN_WATER;
  }
  m.diffuse = m.ambient = colour;
}

// Alpha of a water corner: lo at the water level, growing to hi at the
// lowest ground and below.
std::uint8_t water_alpha(float z, std::uint8_t quality) {
  const float lo = quality == QUALITY_LAKE ? 80.0f : 40.0f, hi = quality == QUALITY_LAKE ? 200.0f : 170.0f;
  if (quality == QUALITY_RIVER) return static_cast<std::uint8_t>(hi);
  const float a = std::trunc(hi + (LOWEST_GROUND - z) * (hi - lo) / (WATER_LEVEL - LOWEST_GROUND));
  return static_cast<std::uint8_t>(std::clamp(a, lo, hi));
}

void write_water_vertex(std::uint8_t* out, int i, int j, float x, float y, std::uint8_t alpha) {
  const float f[6] = {x, y, WATER_LEVEL, 0.0f, 0.0f, 1.0f};
  std::memcpy(out, f, sizeof f);
  const std::uint8_t colour[4] = {255, 255, 255, alpha};
  std::memcpy(out + 24, colour, 4);
  const float row = static_cast<float>(j) / 5.0f, column = static_cast<float>(i) / 5.0f;
  const float uv[4] = {row, column, row, column};
  std::memcpy(out + 28, uv, sizeof uv);
}

}  // namespace

// The zone's water plane, made with its sector on first use; null when it
// cannot be made. A zone whose plane could not be made once gets it later.
Plane* Zoo::zone_water_plane(ZoneRecord& zone) {
  if (!zone.sector) {
    if (!scene) return nullptr;
    BoundingBox b;
    b.min = {zone.x1 * CELL, zone.z1 * CELL, WATER_LEVEL};
    b.max = {(zone.x2 + 1) * CELL, (zone.z2 + 1) * CELL, WATER_LEVEL};
    zone.sector = scene->add_sector();
    zone.sector->init(b, 1);
  }
  if (zone.sector->plane) return zone.sector->plane;
  Plane* plane = zoo_planes::new_plane(3, Plane::KIND_WATER, static_cast<WaterBody*>(&zone));
  if (plane) zone.sector->set_plane(plane);
  return plane;
}

void Zoo::build_water_planes(int x1, int y1, int x2, int y2) {
  const std::uint8_t quality = config.reflection_quality;
  for (std::int32_t n = zone_count(); n >= 1; --n) {
    ZoneRecord* zone = this->zone(n);
    if (!zone || !Util::rects_overlap(zone->x1, zone->z1, zone->x2, zone->z2, x1, y1, x2, y2)) continue;
    if (!zone_fits(*zone, quality) && zone->sector) {
      if (zone->sector->plane) zone->sector->plane->clear();
      continue;
    }
    Plane* plane = zone_water_plane(*zone);
    if (!plane) return;
    plane->clear();
    if (quality != QUALITY_NONE) fill_water_plane(*plane, *zone, quality);
    zoo_planes::finish(*plane);
  }
}

void Zoo::fill_water_plane(Plane& plane, const ZoneRecord& zone, std::uint8_t quality) {
  Material m;
  water_material(m, quality);
  const std::int32_t material = plane.add_materials(1);
  if (material < 0) return;
  plane.materials[std::size_t(material)].copy_from(m);
  plane.set_texture_mode(quality == QUALITY_LAKE || quality == QUALITY_RIVER ? SHADING_MODE : 0);

  const int step = quality == QUALITY_RIVER ? RIVER_TILE : 1;
  const int cols = (zone.x2 - zone.x1 + step) / step, rows = (zone.z2 - zone.z1 + step) / step;
  // Room for every tile at once; the counts go back to what is used.
  if (plane.add_vertices(cols * rows * 4) >= 0) plane.vertex_count = 0;
  if (plane.add_triangles(cols * rows * 2) >= 0) plane.element_count = 0;
  for (int x = zone.x1; x <= zone.x2; x += step)
    for (int y = zone.z1; y <= zone.z2; y += step) {
      if (x < 0 || y < 0 || x >= width || y >= height) continue;  // off the map
      const int xe = std::min(x + step - 1, width - 1), ye = std::min(y + step - 1, height - 1);
      if (!(min_corner_z(x, y, xe, ye) < WATER_LEVEL)) continue;
      const std::int32_t first = plane.add_vertices(4);
      const std::int32_t tri = first < 0 ? -1 : plane.add_triangles(2);
      if (tri < 0) break;
      std::uint32_t size = 0;
      std::uint8_t* v = plane.get_vertices(&size) + std::size_t(first) * zoo_planes::VERTEX3_SIZE;
      // Corners (x, y), (x+1, y), (x, y+1), (x+1, y+1) shade the tile's four vertices.
      const int at[4][2] = {{x, y}, {xe + 1, y}, {x, ye + 1}, {xe + 1, ye + 1}};
      const int shade[4][2] = {{x, y}, {x + 1, y}, {x, y + 1}, {x + 1, y + 1}};
      for (int c = 0; c < 4; ++c)
        write_water_vertex(v + c * zoo_planes::VERTEX3_SIZE, at[c][0], at[c][1], at[c][0] * CELL, at[c][1] * CELL,
                           water_alpha(corner(shade[c][0], shade[c][1])->z, quality));
      const auto i = [first](int k) { return static_cast<std::uint16_t>(first + k); };
      plane.set_triangle(tri, material, i(0), i(1), i(2));
      plane.set_triangle(tri + 1, material, i(2), i(1), i(3));
    }
  plane.set_translucent(false);
}
