#pragma once
// A node of a scene's visibility tree over its sectors: inner nodes split
// the sectors at the middle of their centres on the widest axis; each leaf
// holds one sector.
#include <cstdint>

#include "engine/render/bounding_box.h"
#include "engine/render/math_types.h"
#include "engine/render/segment.h"

class Sector;
class View3D;

struct TreeNode {
  static constexpr std::int32_t UNBUILT_AXIS = 3;

  // Appends the renderable sectors below that the view may see to the list.
  void walk(View3D* view, Sector** list, std::int32_t& count);
  // Renderable sectors below every node whose box overlaps the box.
  void collect_in_box(const BoundingBox& query, Sector** list, std::int32_t& count);
  // Sectors below every node whose box the segment touches.
  void collect_on_segment(const Segment& segment, Sector** list, std::int32_t& count);

  TreeNode* parent = nullptr;
  std::int32_t split_axis = UNBUILT_AXIS;  // 0 x, 1 y, 2 z
  TreeNode* left = nullptr;
  TreeNode* right = nullptr;
  BoundingBox box;
  Vector split_point;
  Sector* sector = nullptr;  // leaves only
};
