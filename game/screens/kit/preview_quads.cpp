/*
 * Appends textured quads to a plane and puts pictures on materials. Quads may be added one after
 * another; finish_preview_plane then marks the plane changed and sorts its triangles by material,
 * so it belongs after the last of them.
 */
#include "game/screens/kit/preview_quads.h"

#include <set>
#include <string>

#include "engine/core/error_reporter.h"
#include "engine/model/material.h"
#include "engine/model/plane.h"
#include "engine/render/texture_manager.h"

void add_preview_quad(Plane& plane, std::int32_t material, const QuadCorner (&corners)[4], const Vector& normal,
                      std::uint32_t colour) {
  const std::int32_t first = plane.add_vertices(4);
  if (first < 0) return;
  const std::int32_t triangle = plane.add_triangles(2);
  if (triangle < 0) return;
  std::uint32_t size = 0;
  auto* v = reinterpret_cast<Vertex1*>(plane.get_vertices(&size)) + first;
  for (int i = 0; i < 4; ++i) {
    v[i].position = {corners[i].position.x, corners[i].position.y, corners[i].position.z};
    v[i].normal = {normal.x, normal.y, normal.z};
    v[i].colour = colour;
    v[i].tex = corners[i].tex;
  }
  // Triangle indices are 16 bits wide, so first + 3 must not pass 65535.
  const auto at = [first](int i) { return static_cast<std::uint16_t>(first + i); };
  plane.set_triangle(triangle, material, at(0), at(1), at(2));
  // Starting at corner 2 keeps both triangles wound the same way: with corners (0,0), (1,0),
  // (0,1), (1,1) both run counter-clockwise.
  plane.set_triangle(triangle + 1, material, at(2), at(1), at(3));
}

void finish_preview_plane(Plane& plane) {
  plane.mark_changed(Plane::CHANGED_ALL);
  plane.sort_triangles_by_material(true);
}

void set_preview_texture(Material& material, const char* name, const char* what) {
  Texture* picture = name && name[0] ? texture_manager.load(name, TextureManager::LOAD_2D) : nullptr;
  if (!picture) {
    static std::set<std::string> reported;
    // The set lives as long as the program and is keyed by "what:name"; insert reports true only
    // for a new key, so repeats stay silent.
    if (what && reported.insert(std::string(what) + ":" + (name ? name : "")).second)
      error_reporter.warning("Missing %s texture: %s", what, name ? name : "");
    return;
  }
  material.set_texture(0, picture);
  texture_manager.release(picture);
}
