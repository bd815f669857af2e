// A plane's bones, its level-of-detail planes and its linked shadow planes.
#include "engine/model/plane.h"
#include "engine/render/renderer.h"

// The old array is freed only when this plane allocated it, and clearing owns_bones keeps a second
// call from freeing the borrowed one. Afterwards both planes point at one array, so the other
// plane must keep it alive; a null one leaves this plane with no bones.
void Plane::share_bones(Plane* other) {
  if (owns_bones) delete[] bones;
  owns_bones = 0;
  bones = other ? other->bones : nullptr;
}

void Plane::set_lod(std::int32_t count, float distance) {
  lod_count = std::int8_t(count);
  lod_distance = distance;
}

Plane* Plane::new_lod(std::int32_t level, Plane* plane) {
  if (level < 1 || level > LOD_LEVELS) return nullptr;
  // This must come before remove_lod: a plane already in the slot would otherwise be deleted and
  // then linked again.
  if (plane != nullptr && plane == lod[level]) return plane;
  remove_lod(level);
  if (plane == nullptr) plane = new Plane(this);
  // From here the slot owns the plane, and remove_lod deletes it.
  plane->set_lod_parent(this, level);
  return plane;
}

void Plane::remove_lod(std::int32_t level) {
  if (level < 1 || level > LOD_LEVELS || lod[level] == nullptr) return;
  Plane* old = lod[level];
  // Unlinking clears lod[level] through the plane's own parent pointer, so no slot is left
  // pointing at freed memory.
  old->set_lod_parent(nullptr, level);
  delete old;
}

void Plane::release_lods() {
  for (int level = LOD_LEVELS; level >= 1; --level) remove_lod(level);
  lod_count = 0;
}

void Plane::set_lod_parent(Plane* parent, std::int32_t level) {
  if (parent == lod_parent) return;
  // The old slot is cleared only while it still holds this plane, so a plane that has replaced it
  // stays linked.
  if (lod_parent != nullptr && level >= 1 && level <= LOD_LEVELS && lod_parent->lod[level] == this)
    lod_parent->lod[level] = nullptr;
  if (parent != nullptr && level >= 1 && level <= LOD_LEVELS) {
    parent->lod[level] = this;
    lod_index = std::int8_t(level);
  }
  lod_parent = parent;
}

void Plane::set_shadow_mesh(Plane* plane) {
  if (plane == shadow_mesh) return;
  // The replaced plane is only unlinked, not deleted.
  if (shadow_mesh != nullptr) shadow_mesh->link_parent = nullptr;
  shadow_mesh = plane;
  if (plane != nullptr) plane->link_parent = this;
}

void Plane::set_simple_shadow(Plane* plane) {
  if (plane == simple_shadow) return;
  if (simple_shadow != nullptr) simple_shadow->link_parent = nullptr;
  simple_shadow = plane;
  if (plane != nullptr) plane->link_parent = this;
}

void Plane::set_owner(void* new_owner) {
  owner = new_owner;
  if (lod_count == 0) return;
  for (int level = 1; level <= LOD_LEVELS; ++level)
    if (lod[level] != nullptr) lod[level]->owner = new_owner;
}

void Plane::set_dot3_mode(bool on) {
  if (vertex_type == 6 && renderer.dot_product_bump_usable) dot3_mode = on ? 1 : 0;
}

void Plane::set_texture_mode(std::int32_t mode) {
  texture_mode = mode;
  // The offsets follow before every opaque draw, once the scene's light is known.
  if (mode == TEXTURE_MODE_EMBOSS) compute_emboss_basis();
}
