/*
 * Turns four corners into a plane and a box, ties them to two sectors, and works out what can be
 * seen from one sector into the other. The corners must be set before connecting, because the
 * plane decides which sector is in front. The visibility test relies on that assignment and on the
 * open flags stored with it. Clipping first runs the visibility test, then builds the planes that
 * narrow the view beyond the opening.
 */
#include "engine/model/portal.h"

#include <algorithm>
#include <utility>

#include "engine/render/plane_math.h"
#include "engine/render/sector.h"
#include "engine/render/view3d.h"

namespace {

Vector minus(const Vector& a, const Vector& b) { return Vector{a.x - b.x, a.y - b.y, a.z - b.z}; }

PlaneEquation negated(const PlaneEquation& p) { return PlaneEquation{-p.a, -p.b, -p.c, -p.d}; }

}  // namespace

void Portal::set_corners(const Vector& p0, const Vector& p1, const Vector& p2, const Vector& p3) {
  // Turns at corners 1, 2 and 3: a bow-tie turns the other way at one pair
  // of neighbouring corners, and swapping the two corners between them mends it.
  Vector n1, n2, n3;
  cross_product(n1, minus(p1, p0), minus(p2, p1));
  cross_product(n2, minus(p2, p1), minus(p3, p2));
  cross_product(n3, minus(p3, p2), minus(p0, p3));
  corners[0] = p0, corners[1] = p1, corners[2] = p2, corners[3] = p3;
  // Corners (0,0), (1,0), (0,1), (1,1) turn left at corner 1 and right at corner 2; swapping the
  // last two gives a proper square.
  if (dot_product(n1, n2) < 0.0f)
    std::swap(corners[2], corners[3]);
  else if (dot_product(n2, n3) < 0.0f)
    std::swap(corners[1], corners[2]);
  // Must follow the swap, since the corner order sets which way the plane faces.
  plane_from_points(plane, corners[0], corners[1], corners[2]);
  plane_normalize(plane, plane);
  box.set_point(corners[0]);
  for (int i = 1; i < 4; ++i) box.add_point(corners[i]);
}

bool Portal::connect(Sector* a, bool a_open, Sector* b, bool b_open) {
  if (!a || !b) return false;
  a->add_portal(this);
  b->add_portal(this);
  const Vector centre{(a->box.min.x + a->box.max.x) * 0.5f, (a->box.min.y + a->box.max.y) * 0.5f,
                      (a->box.min.z + a->box.max.z) * 0.5f};
  // The centre of a's box alone decides the sides; b is taken to lie opposite.
  const bool a_in_front = plane_distance(plane, centre) >= 0.0f;
  front = a_in_front ? a : b;
  back = a_in_front ? b : a;
  front_open = std::uint8_t(a_in_front ? a_open : b_open);
  back_open = std::uint8_t(a_in_front ? b_open : a_open);
  return true;
}

Sector* Portal::other_side(const Sector* from) const {
  if (from == front) return back;
  if (from == back) return front;
  return nullptr;
}

bool Portal::is_visible(const Sector* from, View3D& view) const {
  Vector eye;
  const Matrix& camera = view.camera_matrix();
  eye = Vector{camera(3, 0), camera(3, 1), camera(3, 2)};
  const float d = plane_distance(plane, eye);
  // Written as a negated comparison, so an eye exactly on the plane is refused too.
  if (from == front && (!back_open || !(d > 0.0f))) return false;
  if (from == back && (!front_open || !(d < 0.0f))) return false;
  return view.classify_box_beyond_near(box) != View3D::OUTSIDE;
}

bool Portal::inside_planes(const PlaneEquation* planes, std::int32_t count) const {
  for (std::int32_t i = 0; i < count; ++i)
    if (plane_box_max_distance(planes[i], box, nullptr) < 0.0f) return false;
  return true;
}

bool Portal::clip_view(const Sector* from, View3D& view, const PlaneEquation* current, std::int32_t current_count,
                       PlaneEquation* out, std::int32_t& out_count) const {
  if (!other_side(from) || !is_visible(from, view)) return false;
  // The masks below hold one bit per current plane, so 32 is the most they can track.
  current_count = std::clamp(current_count, 0, std::int32_t(32));
  std::uint32_t frustum_mask[4] = {}, current_mask[4] = {};
  for (int k = 0; k < 4; ++k) {
    for (int f = 1; f < 6; ++f) {
      PlaneEquation p;
      view.frustum_plane(f, p);
      if (plane_distance(p, corners[k]) < 0.0f) frustum_mask[k] |= 1u << f;
    }
    for (std::int32_t i = 0; i < current_count; ++i)
      if (plane_distance(current[i], corners[k]) < 0.0f) current_mask[k] |= 1u << i;
  }
  // Edges behind a current plane reuse it; edge planes through the eye only
  // exist for a perspective camera.
  const bool perspective = view.camera_state.mode == 0;
  const Matrix& camera = view.camera_matrix();
  const Vector eye{camera(3, 0), camera(3, 1), camera(3, 2)};
  bool flip = false;
  if (perspective) {
    PlaneEquation first;
    plane_from_points(first, eye, corners[0], corners[1]);
    const Vector centre{(corners[0].x + corners[1].x + corners[2].x + corners[3].x) * 0.25f,
                        (corners[0].y + corners[1].y + corners[2].y + corners[3].y) * 0.25f,
                        (corners[0].z + corners[1].z + corners[2].z + corners[3].z) * 0.25f};
    // The centre's side of the first edge plane settles the direction of all four, as the corners
    // run around in one order; the centre ends up on the positive side.
    flip = plane_distance(first, centre) < 0.0f;
  }
  std::int32_t n = 0;
  std::uint32_t kept = 0;
  for (int j = 0; j < 4; ++j) {
    const int k = (j + 1) % 4;
    // Both ends of this edge lie behind the same current plane, which already cuts tighter there.
    if (const std::uint32_t shared = current_mask[j] & current_mask[k]) {
      kept |= shared;
      continue;
    }
    // An edge wholly outside one frustum plane is out of view and needs no plane of its own.
    if (!perspective || (frustum_mask[j] & frustum_mask[k])) continue;
    PlaneEquation edge;
    plane_from_points(edge, eye, corners[j], corners[k]);
    plane_normalize(edge, edge);
    out[n++] = flip ? negated(edge) : edge;
  }
  // The kept planes follow the edge planes; beyond the sector's six the last are dropped.
  for (std::int32_t i = 0; i < current_count && n < MAX_OUTPUT_PLANES; ++i)
    if (kept & (1u << i)) out[n++] = current[i];
  // Written last, so the early return leaves the caller's count alone.
  out_count = n;
  return true;
}
