// The train track's ballast bed: under every train station's path a
// trapezoid ribbon, the rails' width at the top and narrower below, cut
// into slices along each segment of the path, all in one plane.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/model/plane.h"
#include "engine/render/sector.h"
#include "engine/render/texture_manager.h"
#include "game/objects/item_res.h"
#include "game/objects/item_train_station.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_draw_constants.h"
#include "game/zoo/zoo_plane_parts.h"
#include "platform/math/vector_ops.h"

namespace {

using platform::Vector;

constexpr int MIN_SLICES = 10;

Vector add(const Vector& a, const Vector& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vector sub(const Vector& a, const Vector& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vector scaled(const Vector& a, float k) { return {a.x * k, a.y * k, a.z * k}; }

// The unit normal along u x v.
Vector normal_of(const Vector& u, const Vector& v) {
  Vector n;
  platform::cross_product(n, u, v);
  platform::vector_normalize(n);
  return n;
}

// Slices of a segment: at least ten, more for a long one.
int slice_count(float length) {
  const ZooDrawConstants& k = zoo_draw_constants;
  const float per_slice = k.track_width * k.track_width_per_height * static_cast<float>(k.track_repeats);
  if (!(per_slice > 0.0f)) return MIN_SLICES;
  const float n = std::trunc(length / per_slice);
  return n > MIN_SLICES ? static_cast<int>(std::min(n, 4096.0f)) : MIN_SLICES;
}

// The bed's cross-section at parameter t: the rails' edges A and D, and
// the foot's B and C the bed's depth below them.
void cross_section(const PathSegment& segment, float t, Vector (&out)[4]) {
  const ZooDrawConstants& k = zoo_draw_constants;
  const Vector p = segment.point_at(t);
  Vector tangent = segment.tangent_at(t);
  platform::vector_normalize(tangent);
  Vector side{tangent.y, -tangent.x, 0.0f};
  platform::vector_normalize(side);
  const Vector down{0.0f, 0.0f, k.track_depth};
  out[0] = add(p, scaled(side, k.track_width / 2));
  out[1] = sub(add(p, scaled(side, k.track_foot_width / 2)), down);
  out[2] = sub(sub(p, scaled(side, k.track_foot_width / 2)), down);
  out[3] = sub(p, scaled(side, k.track_width / 2));
}

}  // namespace

void Zoo::build_track_plane(std::int32_t excluded_station) {
  if (!track_plane_sector || track_plane_sector->plane) return;
  Plane* plane = zoo_planes::new_sector_plane(track_plane_sector, Plane::KIND_TRACK);
  if (!plane) return;
  for (std::int32_t n = train_station_count(); n >= 1; --n) {
    const ItemTrainStation* station = train_station(n);
    if (station && station->item_id != excluded_station) add_track_bed(*plane, *station);
  }
  zoo_planes::finish(*plane);
}

void Zoo::add_track_bed(Plane& plane, const ItemTrainStation& station) {
  using zoo_planes::Vertex1;
  const ZooDrawConstants& k = zoo_draw_constants;
  char name[ItemType::NAME_LENGTH + 8];
  std::snprintf(name, sizeof name, "%s", item_res[station.type].name);
  if (char* underscore = std::strrchr(name, '_')) std::snprintf(underscore + 1, sizeof name - std::size_t(underscore + 1 - name), "TRACK");
  Material m = zoo_planes::two_sided_material(name);
  const std::int32_t material = zoo_planes::shared_material(plane, m);

  const float r = k.track_width > 0.0f ? (k.track_width - k.track_foot_width) / k.track_width : 0.0f;
  const float across[4] = {0.0f, r, 1.0f - r, 1.0f};
  static constexpr std::uint16_t TRIANGLES[6][3] = {{0, 1, 4}, {4, 1, 5}, {1, 2, 5}, {5, 2, 6}, {2, 3, 6}, {6, 3, 7}};
  for (std::int32_t n = 1; n <= station.segment_count(); ++n) {
    const PathSegment& segment = *station.segment(n);
    const int slices = slice_count(segment.length);
    for (int j = 0; j < slices; ++j) {
      Vector a[4], b[4];  // the cross-sections at t0 and t1
      cross_section(segment, static_cast<float>(j) / slices, a);
      cross_section(segment, static_cast<float>(j + 1) / slices, b);
      // A, B, C, D are 0 to 3 of a (at t0) and b (at t1).
      const Vector normals[8] = {
          normal_of(sub(a[1], a[0]), sub(b[0], a[0])), normal_of(sub(a[2], a[1]), sub(b[1], a[1])),
          normal_of(sub(b[2], a[2]), sub(a[1], b[2])), normal_of(sub(b[3], a[3]), sub(a[2], a[3])),
          normal_of(sub(a[0], b[0]), sub(b[1], b[0])), normal_of(sub(a[1], b[1]), sub(b[2], b[1])),
          normal_of(sub(b[1], b[2]), sub(a[2], b[2])), normal_of(sub(b[2], b[3]), sub(a[3], b[3]))};
      Vertex1 vertices[8];
      for (int v = 0; v < 8; ++v) {
        vertices[v].position = v < 4 ? a[v] : b[v - 4];
        vertices[v].normal = normals[v];
        const std::uint8_t colour[4] = {240, 240, 240, 255};  // the renderer's default colour
        std::copy(colour, colour + 4, vertices[v].colour);
        vertices[v].u = v < 4 ? 0.0f : static_cast<float>(k.track_repeats);
        vertices[v].v = across[v % 4];
      }
      if (!zoo_planes::add_mesh(plane, material, vertices, 8, TRIANGLES, 6)) return;
    }
  }
}

void Zoo::invalidate_track_plane() {
  if (track_plane_sector) track_plane_sector->set_plane(nullptr);
}
