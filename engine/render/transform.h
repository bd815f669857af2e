#pragma once
// A node of the scene graph: a placement relative to its parent and a cached
// world placement (local x parent's world), recomputed on demand. Nodes do not
// own one another; the links are plain pointers.
#include <cstdint>

#include "engine/render/math_types.h"

class Transform {
 public:
  using ChangeCallback = void (*)(void* user_data);

  Transform() = default;
  Transform(void* user_data, ChangeCallback callback) : on_change(callback), user_data(user_data) {}
  // Leaves the parent's child list and lets the children go, so no node keeps
  // a link to a destroyed one.
  ~Transform();
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  void set_callback(ChangeCallback callback, void* data);

  // Moves the node to the end of the parent's child list (nullptr: no parent).
  // `changed` is left alone. A parent that is the node itself or one of its
  // descendants would close a loop and is refused (false).
  bool set_parent(Transform* new_parent);
  void detach() { set_parent(nullptr); }

  // Marks the node for recomputation and tells the owner.
  void invalidate();
  // Recomputes `world` when this node or an ancestor changed; 1 when it did.
  std::int32_t update();
  const Matrix& world_matrix();
  // Updates this node and then every descendant; 1 when any recomputed.
  std::int32_t update_tree();

  Matrix local = IDENTITY_MATRIX;
  Transform* parent = nullptr;
  Transform* prev_sibling = nullptr;
  Transform* next_sibling = nullptr;
  Transform* first_child = nullptr;
  Transform* last_child = nullptr;
  std::int32_t changed = 0;
  Matrix world = IDENTITY_MATRIX;
  ChangeCallback on_change = nullptr;
  void* user_data = nullptr;

 private:
  void unlink_from_parent();
  bool is_self_or_ancestor_of(const Transform* node) const;
};
