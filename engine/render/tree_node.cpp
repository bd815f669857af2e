/*
 * Collects sectors by depth-first descent, left before right, dropping a whole subtree once its
 * node's box fails the test. The walks append to the caller's list and advance its count, so the
 * count must be set beforehand and the list must have room for every sector that can match.
 */
#include "engine/render/tree_node.h"

#include "engine/render/sector.h"
#include "engine/render/view3d.h"

void TreeNode::walk(View3D* view, Sector** list, std::int32_t& count) {
  int state = View3D::INSIDE;
  if (view) {
    // A node that passes counts as INTERSECTING even if classify_box finds it inside, so its
    // children are tested too.
    bool seen = view->classify_box(box) != View3D::OUTSIDE && view->box_range_margin(box, 2) != 0.0f &&
                !view->box_occluded(box);
    state = seen ? View3D::INTERSECTING : View3D::OUTSIDE;
  }
  if (state == View3D::OUTSIDE) return;
  if (sector && sector->is_renderable()) list[count++] = sector;
  // A node seen whole needs no tests below it.
  View3D* child_view = state == View3D::INSIDE ? nullptr : view;
  if (left) left->walk(child_view, list, count);
  if (right) right->walk(child_view, list, count);
}

void TreeNode::collect_in_box(const BoundingBox& query, Sector** list, std::int32_t& count) {
  if (!box.overlaps(query)) return;
  if (sector && sector->is_renderable()) list[count++] = sector;
  if (left) left->collect_in_box(query, list, count);
  if (right) right->collect_in_box(query, list, count);
}

void TreeNode::collect_on_segment(const Segment& segment, Sector** list, std::int32_t& count) {
  if (!segment_hits_box(segment, box)) return;
  // This walk takes sectors that are not renderable as well.
  if (sector) list[count++] = sector;
  if (left) left->collect_on_segment(segment, list, count);
  if (right) right->collect_on_segment(segment, list, count);
}
