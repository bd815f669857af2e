#include "engine/render/transform.h"

// `changed` marks a stale world: the node or an ancestor changed since the
// node was last recomputed. The mark is pushed down to every descendant at
// once, so a clean node knows it is clean without climbing its chain (bones
// hang ten deep below an actor, and every bone is asked several times a
// frame). A stale node's descendants are all stale, so the walk stops at a
// node already marked.
namespace {

void mark_stale(Transform& node) {
  if (node.changed) return;
  node.changed = 1;
  for (Transform* child = node.first_child; child; child = child->next_sibling) mark_stale(*child);
}

}  // namespace

Transform::~Transform() {
  detach();
  for (Transform* child = first_child; child;) {
    Transform* next = child->next_sibling;
    child->parent = child->prev_sibling = child->next_sibling = nullptr;
    child = next;
  }
  first_child = last_child = nullptr;
}

void Transform::set_callback(ChangeCallback callback, void* data) {
  on_change = callback;
  user_data = data;
}

bool Transform::is_self_or_ancestor_of(const Transform* node) const {
  for (; node; node = node->parent) {
    if (node == this) return true;
  }
  return false;
}

void Transform::unlink_from_parent() {
  (prev_sibling ? prev_sibling->next_sibling : parent->first_child) = next_sibling;
  (next_sibling ? next_sibling->prev_sibling : parent->last_child) = prev_sibling;
  parent = prev_sibling = next_sibling = nullptr;
}

bool Transform::set_parent(Transform* new_parent) {
  if (new_parent == parent) return true;
  if (is_self_or_ancestor_of(new_parent)) return false;
  if (parent) unlink_from_parent();
  if (!new_parent) return true;
  prev_sibling = new_parent->last_child;
  (prev_sibling ? prev_sibling->next_sibling : new_parent->first_child) = this;
  new_parent->last_child = this;
  parent = new_parent;
  // Under a parent still to be recomputed, the node follows it (as it did
  // when a stale world was found by climbing).
  if (new_parent->changed) mark_stale(*this);
  return true;
}

void Transform::invalidate() {
  mark_stale(*this);
  if (on_change) on_change(user_data);
}

std::int32_t Transform::update() {
  if (!changed) return 0;
  if (parent) {
    parent->update();
    matrix_multiply(world, local, parent->world);
  } else {
    world = local;
  }
  if (on_change) on_change(user_data);
  changed = 0;
  return 1;
}

const Matrix& Transform::world_matrix() {
  update();
  return world;
}

std::int32_t Transform::update_tree() {
  std::int32_t any = update();
  for (Transform* child = first_child; child; child = child->next_sibling) any |= child->update_tree();
  return any;
}
