// The station's path and pieces in saved games: the number of segments,
// then each segment as a block with its kind and a block with its 32 (line)
// or 92 (curve) bytes: kind again, length and the points the segment is made
// of. The pieces follow as a DynArray of item ids.
#include <cmath>

#include "engine/core/byte_order.h"
#include "engine/core/dyn_array.h"
#include "engine/core/file.h"
#include "game/objects/item_train_station.h"
#include "game/objects/item_train_track.h"
#include "game/objects/saved_blocks.h"

using namespace byte_order;

namespace {

constexpr std::int32_t GROW_STEP = 5;
constexpr std::uint32_t LINE_BYTES = 32, CURVE_BYTES = 92;

void put_vector(std::uint8_t* at, const platform::Vector& v) {
  put_f32(at, v.x);
  put_f32(at + 4, v.y);
  put_f32(at + 8, v.z);
}

bool get_vector(const std::uint8_t* at, platform::Vector& v) {
  v = platform::Vector{get_f32(at), get_f32(at + 4), get_f32(at + 8)};
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool write_segment(File& file, const PathSegment& s) {
  std::uint8_t b[CURVE_BYTES] = {};
  put_i32(b, s.kind);
  put_f32(b + 4, s.length);
  if (!write_i32_block(file, s.kind)) return false;
  if (const auto* line = dynamic_cast<const LineSegment*>(&s)) {
    put_vector(b + 8, line->start);
    put_vector(b + 20, line->delta);
    return file.write(b, LINE_BYTES);
  }
  const auto& curve = static_cast<const CurveSegment&>(s);
  for (int i = 0; i < 4; ++i) put_vector(b + 8 + 12 * i, curve.points[i]);
  put_vector(b + 56, curve.a);
  put_vector(b + 68, curve.b);
  put_vector(b + 80, curve.c);
  return file.write(b, CURVE_BYTES);
}

// A segment of a known kind whose stored kind agrees and whose numbers are finite.
PathSegment* read_segment(File& file) {
  std::int32_t kind = 0;
  if (!read_i32_block(file, kind) || (kind != 1 && kind != 2)) return nullptr;
  std::uint8_t b[CURVE_BYTES];
  const std::uint32_t size = kind == 1 ? LINE_BYTES : CURVE_BYTES;
  if (!file.read(b, size) || file.ended_early() || get_i32(b) != kind) return nullptr;
  const float length = get_f32(b + 4);
  if (!std::isfinite(length) || length < 0.0f) return nullptr;
  bool ok = true;
  PathSegment* out = nullptr;
  if (kind == 1) {
    auto* line = new LineSegment;
    ok = get_vector(b + 8, line->start) && get_vector(b + 20, line->delta);
    out = line;
  } else {
    auto* curve = new CurveSegment;
    for (int i = 0; i < 4; ++i) ok = ok && get_vector(b + 8 + 12 * i, curve->points[i]);
    ok = ok && get_vector(b + 56, curve->a) && get_vector(b + 68, curve->b) && get_vector(b + 80, curve->c);
    out = curve;
  }
  out->set_length(length);
  if (ok) return out;
  delete out;
  return nullptr;
}

}  // namespace

bool ItemTrainStation::write_path(File& file) const {
  if (!write_i32_block(file, static_cast<std::int32_t>(path.size()))) return false;
  for (const PathSegment* s : path)
    if (!write_segment(file, *s)) return false;
  DynArray ids(4, GROW_STEP);
  for (std::int32_t id : pieces) {
    std::uint8_t b[4];
    put_i32(b, id);
    ids.add(b);
  }
  return ids.write(file);
}

bool ItemTrainStation::read_path(File& file) {
  clear_path();
  std::int32_t n = 0;
  // Each segment takes at least its two blocks of kind and a line's bytes.
  if (!read_i32_block(file, n) || n < 0 || std::uint64_t(n) * (2 + 4 + 2 + LINE_BYTES) > file.source_remaining())
    return false;
  for (std::int32_t i = 0; i < n; ++i) {
    PathSegment* s = read_segment(file);
    if (!s) {
      clear_path();
      return false;
    }
    add_segment(s);
  }
  DynArray ids(4, GROW_STEP);
  if (!ids.read(file)) {
    clear_path();
    return false;
  }
  std::vector<std::int32_t> read_ids;
  for (std::int32_t i = 1; i <= ids.count(); ++i) {
    const auto id = static_cast<std::int32_t>(ids.get_word(i));
    if (id < 1) {
      clear_path();
      return false;
    }
    read_ids.push_back(id);
  }
  pieces.swap(read_ids);
  return true;
}

bool ItemTrainTrack::write(File& file) {
  std::uint8_t b[4];
  put_i32(b, station_id);
  return Item::write(file) && file.write(b, 4);
}

bool ItemTrainTrack::read(File& file) {
  std::uint8_t b[4];
  if (!Item::read(file) || !file.read(b, 4) || file.ended_early()) return false;
  const std::int32_t id = get_i32(b);
  if (id < 0) return false;
  station_id = id;
  return true;
}
