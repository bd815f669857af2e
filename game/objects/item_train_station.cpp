/*
 * Keeps a station's track pieces in laying order and turns them into a closed loop of segments: a
 * straight line through the station, then curves from its exit past each piece and back to its
 * entry. The loop is built anew when the height of the station or of a linked piece changes; after
 * linking or unlinking, the caller asks for it. The station owns its segments and its train
 * system, while pieces are known by item id and looked up on use.
 */
#include "game/objects/item_train_station.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/file.h"
#include "engine/core/saved_image.h"
#include "platform/math/vector_ops.h"

#include "game/objects/item_array.h"
#include "game/objects/item_train_track.h"
#include "game/objects/train_system.h"
#include "game/zoo/zoo.h"

void ItemTrainStation::attach_piece(std::int32_t item_id) {
  Item* item = item_array.get(item_id);
  ItemTrainTrack* track = item ? item->as_train_track() : nullptr;
  if (!track) return;
  track->station_id = this->item_id;
  pieces.push_back(item_id);
}

void ItemTrainStation::detach_piece(std::int32_t item_id) {
  const auto it = std::find(pieces.begin(), pieces.end(), item_id);
  if (it == pieces.end()) return;
  // Erased before the lookup, so an id whose item is gone still leaves the list and
  // detach_all_pieces comes to an end.
  pieces.erase(it);
  if (Item* item = item_array.get(item_id))
    if (ItemTrainTrack* track = item->as_train_track()) track->station_id = 0;
}

void ItemTrainStation::detach_all_pieces() {
  while (!pieces.empty()) detach_piece(pieces.back());
}

void ItemTrainStation::attach_piece_after(std::int32_t item_id, std::int32_t after) {
  attach_piece(item_id);
  // attach_piece reports nothing, so the last entry tells whether the id was taken.
  if (pieces.empty() || pieces.back() != item_id) return;
  pieces.pop_back();
  const auto at = std::find(pieces.begin(), pieces.end(), after);
  // With pieces 5, 7, 9, putting 8 after 7 gives 5, 7, 8, 9; an anchor that is not in the list
  // puts it first.
  pieces.insert(at == pieces.end() ? pieces.begin() : at + 1, item_id);
}

// ---- the track path ----

namespace {

using platform::Vector;

Vector add(const Vector& p, const Vector& q) { return {p.x + q.x, p.y + q.y, p.z + q.z}; }
Vector sub(const Vector& p, const Vector& q) { return {p.x - q.x, p.y - q.y, p.z - q.z}; }
Vector scale(const Vector& p, float k) { return {p.x * k, p.y * k, p.z * k}; }

// Centre of the item's cells at its height plus `rise`.
Vector placed_center(const Item& item, float rise) {
  // Sixteen is half a cell: x1 = x2 = 3 gives 7 * 16 = 112, the middle of 96 to 128.
  return {static_cast<float>(item.x1 + item.x2 + 1) * 16.0f, static_cast<float>(item.z1 + item.z2 + 1) * 16.0f,
          item.height + rise};
}

void put_f32(std::uint8_t* at, float value) {
  std::uint32_t bits;
  std::memcpy(&bits, &value, 4);
  for (int i = 0; i < 4; ++i) at[i] = static_cast<std::uint8_t>(bits >> (8 * i));
}

float get_f32(const std::uint8_t* at) {
  std::uint32_t bits = 0;
  for (int i = 0; i < 4; ++i) bits |= static_cast<std::uint32_t>(at[i]) << (8 * i);
  float value;
  std::memcpy(&value, &bits, 4);
  return value;
}

}  // namespace

TrainTrackSettings train_track_settings;

ItemTrainStation::~ItemTrainStation() {
  destroy_system();
  clear_path();
}

ItemTrainTrack* ItemTrainStation::track_piece(std::int32_t n) const {
  Item* item = item_array.get(piece(n));
  return item ? item->as_train_track() : nullptr;
}

ItemTrainStation* ItemTrainStation::station_of(const ItemTrainTrack& piece) {
  Item* item = item_array.get(piece.station_id);
  return item ? item->as_train_station() : nullptr;
}

// Takes ownership of the segment, which clear_path deletes. Its length is summed here, so it must
// be final before the call.
void ItemTrainStation::add_segment(PathSegment* added) {
  path.push_back(added);
  path_length += added->length;
}

void ItemTrainStation::clear_path() {
  while (!path.empty()) {
    delete path.back();
    path.pop_back();
  }
  path_length = 0.0f;
}

ItemTrainStation::ControlPoint ItemTrainStation::station_point(bool exit) const {
  const TrainTrackSettings& set = train_track_settings;
  ControlPoint out{placed_center(*this, set.station_z), {}};
  // For an odd direction exit and entry both stay at the centre, with a zero tangent.
  if (direction % 2 != 0 || direction > 6) return out;
  static const Vector kTangents[4] = {{0, 1, 0}, {-1, 0, 0}, {0, -1, 0}, {1, 0, 0}};
  const Vector t = kTangents[direction / 2];
  const Vector side{-t.y, t.x, 0.0f};
  out.point = add(add(out.point, scale(t, exit ? set.station_x : -set.station_x)), scale(side, set.station_y));
  out.tangent = t;
  return out;
}

// Mirrors t about the chord, which gives the end tangent of a circular arc that leaves `from`
// along t; a unit t stays a unit vector. Heading (1, 0, 0) with a chord along (1, 1, 0) turns into
// (1, 1, 0) - (1, 0, 0) = (0, 1, 0).
Vector ItemTrainStation::next_tangent(const Vector& t, const Vector& from, const Vector& to) {
  Vector u = sub(to, from);
  platform::vector_normalize(u);
  return sub(scale(u, 2.0f * platform::dot_product(t, u)), t);
}

std::int32_t ItemTrainStation::control_points(std::vector<ControlPoint>& out) const {
  const std::int32_t n = piece_count();
  out.assign(static_cast<std::size_t>(n) + 2, ControlPoint{});
  out[0] = station_point(true);
  for (std::int32_t j = 1; j <= n; ++j) {
    const ItemTrainTrack* piece = track_piece(j);
    const ControlPoint& prev = out[static_cast<std::size_t>(j - 1)];
    ControlPoint& here = out[static_cast<std::size_t>(j)];
    // A missing piece keeps the previous point, so the curve to it is refused.
    here.point = piece ? placed_center(*piece, train_track_settings.pillar_z) : prev.point;
    // Each tangent builds on the one before, so moving one piece can also bend the curves beyond
    // its neighbours.
    here.tangent = next_tangent(prev.tangent, prev.point, here.point);
  }
  out[static_cast<std::size_t>(n) + 1] = station_point(false);
  return n + 2;
}

CurveSegment* ItemTrainStation::make_curve(const ControlPoint& p, const ControlPoint& q) {
  const float k = platform::length(sub(q.point, p.point)) * train_track_settings.curve_tangent;
  auto* curve = new CurveSegment;
  // The handles lie on the tangents at a share of the chord: points 100 apart with the default 0.5
  // get handles 50 away. The end point is passed before its handle.
  curve->init(p.point, add(p.point, scale(p.tangent, k)), q.point, sub(q.point, scale(q.tangent, k)));
  return curve;
}

bool ItemTrainStation::is_valid_curve(const CurveSegment& curve) {
  const TrainTrackSettings& set = train_track_settings;
  if (set.roller_coaster) return true;
  const float len = curve.length;
  // Negated comparisons, so that a length that is no number is refused too.
  if (!(len >= set.min_curve_length) || !(len <= set.max_curve_length)) return false;
  const auto steps = static_cast<std::int32_t>(len);
  float shortest = 10.0f * len, longest = 0.0f;
  Vector prev = curve.point_at(0.0f);
  for (std::int32_t i = 0; i < steps; ++i) {
    const Vector next = curve.point_at(static_cast<float>(i + 1) / static_cast<float>(steps));
    if (std::fabs(next.z - prev.z) > set.max_z_step) return false;
    const float step = platform::length(sub(next, prev));
    shortest = std::min(shortest, step);
    longest = std::max(longest, step);
    prev = next;
  }
  // Equal steps of the curve's parameter must cover similar distances: at the default 50 percent,
  // a shortest step of 1.0 allows a longest of 1.5.
  return longest - shortest <= set.max_step_spread * 0.01f * shortest;
}

void ItemTrainStation::build_track_path() {
  clear_path();
  if (Zoo* z = zoo()) z->invalidate_track_plane();
  if (piece_count() == 0) return;
  // The line runs from entry to exit. With n + 1 curves after it, 3 pieces make 5 segments.
  auto* line = new LineSegment;
  line->init(station_point(false).point, station_point(true).point);
  add_segment(line);
  std::vector<ControlPoint> points;
  const std::int32_t count = control_points(points);
  for (std::int32_t i = 0; i + 1 < count; ++i) {
    CurveSegment* curve = make_curve(points[static_cast<std::size_t>(i)], points[static_cast<std::size_t>(i) + 1]);
    // Added before the check so that clear_path frees a refused curve as well. One bad curve
    // leaves no path, and open() then refuses.
    add_segment(curve);
    if (!is_valid_curve(*curve)) {
      clear_path();
      return;
    }
  }
}

// ---- the saved block ----

bool ItemTrainStation::write(File& file) {
  // The block records whether there is a system, so it has to come before the system's own data.
  return Item::write(file) && write_block(file) && (!system || system->write(file)) && write_path(file);
}

bool ItemTrainStation::read(File& file) {
  if (!Item::read(file) || !read_block(file)) return false;
  destroy_system();
  if (saved_system) {
    auto* loaded = new TrainSystem;
    if (!loaded->read(file)) {
      delete loaded;
      return false;
    }
    loaded->station = this;
    system = loaded;
  }
  return read_path(file);
}

bool ItemTrainStation::write_block(File& file) { return write_image(file, *this, BLOCK_SIZE); }

bool ItemTrainStation::read_block(File& file) {
  StoredImage image;
  // The image is read straight into the fields, so the old values are kept to be put back if a
  // check fails.
  const std::uint8_t old_flags = flags, old_variant = model_variant, old_cars = car_count;
  const float old_admission = admission, old_length = path_length;
  if (!image.read(file, *this, BLOCK_SIZE)) return false;
  if (model_variant > 2 || !std::isfinite(admission) || !std::isfinite(path_length) || path_length < 0.0f) {
    flags = old_flags;
    model_variant = old_variant;
    car_count = old_cars;
    admission = old_admission;
    path_length = old_length;
    return false;
  }
  // Just the presence of the saved pointer counts; read() makes the system itself, and read_path
  // sums path_length anew.
  saved_system = image.had(&system);
  return true;
}

// ---- placing and the footprint ----

void ItemTrainStation::place(std::int16_t zoo, std::int16_t type, std::uint8_t dir, std::int16_t x, std::int16_t z) {
  Item::place(zoo, type, dir, x, z);
  car_count = train_track_settings.default_cars;
  admission = train_track_settings.default_admission;
}

void ItemTrainStation::release() {
  destroy_system();
  clear_path();
  Item::release();
}

void ItemTrainStation::update_footprint() {
  // Taken before the base call, which may change it. The path's points derive from the height, so
  // an unchanged height keeps the path.
  const float before = height;
  Item::update_footprint();
  if (height == before) return;
  if (Zoo* z = zoo()) z->invalidate_track_plane();
  build_track_path();
}

void ItemTrainTrack::update_footprint() {
  const float before = height;
  Item::update_footprint();
  if (height == before) return;
  if (Zoo* z = zoo()) z->invalidate_track_plane();
  if (ItemTrainStation* station = ItemTrainStation::station_of(*this)) station->build_track_path();
}
