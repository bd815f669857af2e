#pragma once
// A four-cornered opening between two sectors of a scene, through which the
// scene's visible-sector walk looks from one sector into the other. Each of
// the two sectors keeps the portal in its list.
#include <cstdint>

#include "engine/render/bounding_box.h"
#include "engine/render/math_types.h"

class Sector;
class View3D;

class Portal {
 public:
  static constexpr int MAX_OUTPUT_PLANES = 6;  // as many as a sector holds

  // Stores the corners (a bow-tie order is mended), the plane and the box.
  void set_corners(const Vector& p0, const Vector& p1, const Vector& p2, const Vector& p3);
  // Adds the portal to both sectors; the flag given with a sector says
  // whether that sector may be looked into. False when a sector is missing.
  bool connect(Sector* a, bool a_open, Sector* b, bool b_open);
  // The sector on the other side of `from`, or null when it is neither side.
  Sector* other_side(const Sector* from) const;
  bool is_visible(const Sector* from, View3D& view) const;
  // True when the box is not entirely behind any of the planes.
  bool inside_planes(const PlaneEquation* planes, std::int32_t count) const;
  // The clip planes for the sector behind the portal: edge planes through
  // the eye, then the current planes the portal lies behind. False (output
  // count unchanged) when there is no other side or the portal is not visible.
  bool clip_view(const Sector* from, View3D& view, const PlaneEquation* current, std::int32_t current_count,
                 PlaneEquation* out, std::int32_t& out_count) const;

  Vector corners[4];
  PlaneEquation plane;
  BoundingBox box;
  Sector* front = nullptr;  // on the positive side of the plane
  Sector* back = nullptr;
  std::uint8_t front_open = 0;  // the front sector may be looked into
  std::uint8_t back_open = 0;   // the back sector may be looked into
  // Marks of the scene's walk: entered, and from which side (1 front, 2 back).
  std::uint8_t walk_done = 0;
  std::uint8_t walk_passed = 0;
  std::uint32_t walk_side = 0;
};
