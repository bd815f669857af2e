#pragma once
// A mesh. Only what the scene structure, the views and the software skin ask
// of a plane is here: its vertices of one vertex type, its bone transforms
// (bone 0 is the plane's own transform), the change marks and the sharing of
// another plane's data.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/transform.h"

class Plane {
 public:
  // Change bits of mark_changed.
  static constexpr std::uint32_t CHANGED_VERTICES = 1, CHANGED_GEOMETRY = 2, CHANGED_TRIANGLES = 4;

  Plane() = default;
  Plane(std::uint8_t type, bool dynamic_buffers) : vertex_type(type), dynamic(dynamic_buffers) {}
  virtual ~Plane() = default;
  Plane(const Plane&) = delete;
  Plane& operator=(const Plane&) = delete;

  bool has_geometry() const { return vertex_count > 0 && triangle_count > 0; }

  // Room for `count` vertices of the plane's type (zeroed) and `bones` bone transforms.
  void create(std::int32_t count, std::int32_t bones);
  void release();
  // The vertex bytes and the distance between two vertices.
  std::uint8_t* get_vertices(std::uint32_t* stride);
  Transform* get_bone(std::int32_t i) { return i >= 0 && i < bone_count ? &bones[i] : nullptr; }
  // Uses another plane's vertices until it writes them (copy on write).
  void share_data(Plane* source) { shared_source = source; }
  bool shares_data() const { return shared_source != nullptr; }
  void make_unique();
  // Adds to the pending changes; changes 1, 2 and 4 also set the one-byte mark.
  void mark_changed(std::uint32_t change);

  std::int32_t vertex_count = 0;
  std::int32_t triangle_count = 0;
  std::uint8_t vertex_type = 1;
  bool dynamic = false;
  std::vector<std::uint8_t> vertices;
  std::unique_ptr<Transform[]> bones;
  std::int32_t bone_count = 0;
  Plane* shared_source = nullptr;
  std::uint8_t in_world_space = 0;  // vertices hold world positions already
  std::uint8_t change_mark = 0;
  std::uint32_t changes = 0;
};
