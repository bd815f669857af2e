/*
 * Stores per-vertex bone influences and uses them to write posed positions and normals into a
 * plane. Records are filled through add_vertices, add_bone and normalize, which mark the packed
 * copy stale; deform packs them again when needed. Skins also form a small ownership tree: a base
 * skin deletes its level-of-detail skins and its shadow, and the back pointers let a skin that is
 * deleted first remove itself from its owner.
 */
#include "engine/render/software_skin.h"

#include <algorithm>
#include <cmath>

#include "engine/model/plane.h"
#include "engine/render/vertex_formats.h"

namespace {
// Levels are numbered from 1, while the lod array starts at 0, so users subtract 1 after this
// test.
bool lod_index_ok(std::int32_t i) { return i >= 1 && i <= SoftwareSkin::LOD_SLOTS; }
}  // namespace

SoftwareSkin::~SoftwareSkin() {
  // A shadow skin deleted by someone else leaves no link behind in its owner.
  if (shadow_owner && shadow_owner->shadow == this) shadow_owner->shadow = nullptr;
  // The shadow link has to be undone before this call, because clear() forgets shadow_owner.
  clear();
  attach(nullptr, own_index);
}

void SoftwareSkin::clear() {
  while (vertex_count > 0) skin_vertices[static_cast<std::size_t>(--vertex_count)].deinit();
  skin_vertices.reset();
  capacity = 0;
  packed.clear();
  packed_stale = true;
  if (shadow) {
    // Both directions of the link are cut before the delete, so the shadow's destructor does not
    // reach back into this skin.
    SoftwareSkin* s = shadow;
    shadow = nullptr;
    s->shadow_owner = nullptr;
    delete s;
  }
  shadow_owner = nullptr;
  release_lod_skins();
}

// The array and its capacity are kept, so refilling up to the same size allocates nothing.
void SoftwareSkin::reset() {
  while (vertex_count > 0) skin_vertices[static_cast<std::size_t>(--vertex_count)].deinit();
  packed_stale = true;
  release_lod_skins();
}

void SoftwareSkin::compute_bounds() {
  float largest = 0.0f;
  std::int32_t highest = -1;
  for (std::int32_t v = 0; v < vertex_count; ++v) {
    const platform::SkinVertex& sv = skin_vertices[static_cast<std::size_t>(v)];
    for (std::int32_t i = 0; i < sv.count && i < platform::SkinVertex::MAX_INFLUENCES; ++i) {
      const platform::SkinInfluence& in = sv.influences[i];
      // Written as a negated comparison so that a NaN weight is skipped too.
      if (!(in.weight > 0.0f)) continue;
      const platform::Vector& o = in.offset;
      largest = std::max(largest, o.x * o.x + o.y * o.y + o.z * o.z);
      highest = std::max(highest, in.bone);
    }
  }
  bounds = Sphere{};
  // Influences on bones 0..3 with a longest offset of (3, 4, 0) give 5 * log2(4) = 10. With no
  // counted influence the 1 keeps the logarithm at 0.
  const float h = static_cast<float>(std::max(highest + 1, 1));
  bounds.radius = std::sqrt(largest) * std::log2(h);
  bounds_given = 0;
}

std::int32_t SoftwareSkin::add_vertices(std::int32_t n) {
  const std::int32_t first = vertex_count;
  if (n <= 0) return first;
  packed_stale = true;
  if (capacity < vertex_count + n) {
    // The 32 spare records save a reallocation on small additions: 100 records plus 10 give room
    // for 142. Growing moves the array, so pointers to records do not survive this call.
    const std::int32_t grown = vertex_count + n + 32;
    auto bigger = std::make_unique<platform::SkinVertex[]>(static_cast<std::size_t>(grown));
    std::copy(skin_vertices.get(), skin_vertices.get() + vertex_count, bigger.get());
    skin_vertices = std::move(bigger);
    capacity = grown;
  }
  for (std::int32_t i = 0; i < n; ++i) skin_vertices[static_cast<std::size_t>(vertex_count++)].init();
  return first;
}

std::int32_t SoftwareSkin::add_bone(std::int32_t vertex, std::int32_t bone, const platform::Vector& offset,
                                    const platform::Vector& normal, float weight, std::int32_t bone_count) {
  if (vertex < 0 || vertex >= vertex_count) return 0;
  packed_stale = true;
  return skin_vertices[static_cast<std::size_t>(vertex)].add_bone(bone, offset, normal, weight, bone_count);
}

void SoftwareSkin::normalize(std::int32_t vertex) {
  if (vertex < 0 || vertex >= vertex_count) return;
  skin_vertices[static_cast<std::size_t>(vertex)].normalize();
  packed_stale = true;
}

void SoftwareSkin::deform(Plane& plane) {
  auto update_bones = [&] {
    for (std::int32_t i = 0; i < plane.bone_count; ++i) plane.get_bone(i)->update();
  };
  if (plane.vertex_type == 8) {
    // The vertices stay untouched here, but the bones must still be brought up to date.
    update_bones();
    return;
  }
  plane.make_unique();
  std::uint32_t stride = 0;
  std::uint8_t* positions = plane.get_vertices(&stride);
  const VertexFormat* format = vertex_format_info(plane.vertex_type);
  if (!positions || !format) return;
  // For a format without normals, a stride of 0 sends each result into this one scratch vector,
  // where it is dropped.
  float scratch[3];
  void* normals = scratch;
  std::uint32_t normal_stride = 0;
  if (!format->no_normal) {
    normals = positions + format->normal_offset;
    normal_stride = stride;
  }
  update_bones();
  // Never more records than the plane has vertices: the rest would be written past them.
  const std::int32_t count = std::min(vertex_count, plane.vertex_count);
  // The bone test also guards bones[0] below.
  if (count > 0 && plane.bone_count > 0) {
    // The same sums as skin_deform over the records, from half the memory.
    if (packed_stale) {
      // Packs all the records, not just count, so the packed copy also serves a plane with more
      // vertices.
      packed.pack(skin_vertices.get(), vertex_count);
      packed_stale = false;
    }
    packed.deform(count, positions, stride, normals, normal_stride, &plane.bones[0].world, sizeof(Transform),
                  static_cast<std::uint32_t>(plane.bone_count));
  }
  plane.baked = 1;
  // The old value of changed is put back after mark_changed, so the call leaves that field as it
  // was.
  const std::uint8_t mark = plane.changed;
  plane.mark_changed(Plane::CHANGED_VERTICES);
  plane.changed = mark;
}

SoftwareSkin* SoftwareSkin::set_lod_skin(std::int32_t index, SoftwareSkin* skin) {
  if (!lod_index_ok(index)) return nullptr;
  // The slot is emptied first because attach overwrites it without deleting what it held. With a
  // bad index nothing is released and the passed skin stays with the caller.
  release_lod_skin(index);
  if (!skin) skin = new SoftwareSkin();
  skin->attach(this, index);
  return skin;
}

void SoftwareSkin::release_lod_skin(std::int32_t index) {
  if (!lod_index_ok(index)) return;
  SoftwareSkin*& slot = lod[index - 1];
  if (!slot) return;
  SoftwareSkin* old = slot;
  delete old;  // leaves the slot itself
  slot = nullptr;
}

void SoftwareSkin::release_lod_skins() {
  for (std::int32_t i = LOD_SLOTS; i >= 1; --i) release_lod_skin(i);
  lod_count = 0;
}

SoftwareSkin* SoftwareSkin::lod_skin(std::int32_t index) const {
  return lod_index_ok(index) ? lod[index - 1] : nullptr;
}

// A null new_owner only detaches, and index is then ignored. A bad index with a new owner leaves
// the skin without one.
void SoftwareSkin::attach(SoftwareSkin* new_owner, std::int32_t index) {
  if (new_owner == owner) return;
  if (owner) {
    // The slot that holds this skin, whatever index the caller names.
    if (lod_index_ok(own_index) && owner->lod[own_index - 1] == this) owner->lod[own_index - 1] = nullptr;
    owner = nullptr;
  }
  if (new_owner && lod_index_ok(index)) {
    new_owner->lod[index - 1] = this;
    own_index = static_cast<std::int8_t>(index);
    owner = new_owner;
  }
}

void SoftwareSkin::set_shadow_skin(SoftwareSkin* skin) {
  // The previous shadow is unlinked but not deleted, unlike in clear().
  if (shadow) shadow->shadow_owner = nullptr;
  shadow = skin;
  if (skin) skin->shadow_owner = this;
}
