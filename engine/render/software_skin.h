#pragma once
// The skinning data of a skinned mesh body: for every vertex of its plane,
// the bones that move it with their weights. A plane of ordinary vertices is
// deformed on the processor each time its actor is posed; a hardware-skinned
// plane (vertex type 8) is left to the vertex shader. A base skin owns up to
// four level-of-detail skins and a shadow skin.
#include <cstdint>
#include <memory>

#include "engine/render/sphere.h"
#include "platform/math/packed_skin.h"
#include "platform/math/skin_vertex.h"

class Plane;

class SoftwareSkin {
 public:
  static constexpr int LOD_SLOTS = 4;

  SoftwareSkin() = default;
  ~SoftwareSkin();
  SoftwareSkin(const SoftwareSkin&) = delete;
  SoftwareSkin& operator=(const SoftwareSkin&) = delete;

  void clear();
  // No skin vertices and no level-of-detail skins; the shadow link stays.
  void reset();
  // Index of the first of `n` new empty skin vertices.
  std::int32_t add_vertices(std::int32_t n);
  // 1 when the influence was added; 0 for a vertex or bone (0..bone_count-1) out of range.
  std::int32_t add_bone(std::int32_t vertex, std::int32_t bone, const platform::Vector& offset,
                        const platform::Vector& normal, float weight, std::int32_t bone_count);
  void normalize(std::int32_t vertex);
  // Positions and normals of the plane's vertices from the posed bones.
  void deform(Plane& plane);
  // Who writes `skin_vertices` directly (not through the calls above) calls
  // this afterwards, so the next deform packs the records again.
  void records_changed() { packed_stale = true; }

  // Bounds from the influences: centre at the origin, radius the longest
  // offset of an influence with weight above 0 times log2 of one more than
  // the highest bone among them (a skin on bone 0 alone gets radius 0).
  void compute_bounds();
  // A new empty level-of-detail skin at `level` (1 to 4), replacing the old.
  SoftwareSkin* new_lod(std::int32_t level) { return set_lod_skin(level, nullptr); }
  // Links a shadow mesh's skin to this one both ways, so the same bones deform it.
  void link(SoftwareSkin* skin) { set_shadow_skin(skin); }

  SoftwareSkin* set_lod_skin(std::int32_t index, SoftwareSkin* skin);
  void release_lod_skin(std::int32_t index);
  void release_lod_skins();
  SoftwareSkin* lod_skin(std::int32_t index) const;
  void set_lod_count(std::uint8_t n) { lod_count = n; }
  void attach(SoftwareSkin* new_owner, std::int32_t index);
  void set_shadow_skin(SoftwareSkin* skin);
  SoftwareSkin* shadow_skin() const { return shadow; }

  std::int32_t vertex_count = 0;
  std::int32_t capacity = 0;
  std::unique_ptr<platform::SkinVertex[]> skin_vertices;
  SoftwareSkin* lod[LOD_SLOTS] = {};
  std::uint8_t lod_count = 0;
  std::int8_t own_index = 0;
  SoftwareSkin* owner = nullptr;
  SoftwareSkin* shadow = nullptr;
  SoftwareSkin* shadow_owner = nullptr;
  Sphere bounds;
  std::uint8_t bounds_given = 0;  // the sphere came from the file

 private:
  // The records packed for deform, made again after any change to them.
  platform::PackedSkin packed;
  bool packed_stale = true;
};
