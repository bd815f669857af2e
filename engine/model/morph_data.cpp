/*
 * Keeps a base shape and its morph targets as parallel arrays, in which a slot stands for the
 * plane vertex named at the same index in vertex_numbers, and moves a current shape between them.
 * Data is read from a file, or copied or appended from another morph through a matrix. The current
 * shape is an exact target, a timed blend towards one, or a weighted mix set by an animation;
 * current_target is 0 for the last two. apply brings the shape up to the present game time, at
 * most once for that time, and writes it into the plane.
 */
#include "engine/model/morph_data.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "engine/app/app.h"
#include "engine/core/compare_text.h"
#include "engine/core/error_reporter.h"
#include "engine/core/read_stream.h"
#include "engine/core/util.h"
#include "engine/model/morph_animation.h"
#include "engine/model/plane.h"
#include "engine/render/software_skin.h"
#include "engine/render/vector_math.h"
#include "engine/render/vertex_formats.h"
#include "platform/files/path_resolver.h"

namespace {

std::uint32_t bytes_left(ReadStream& s) { return static_cast<std::uint32_t>(s.size() - s.tell()); }
float read_f32(ReadStream& s) { return std::bit_cast<float>(s.read_u32()); }
Vector read_vector(ReadStream& s) {
  Vector v;
  v.x = read_f32(s);
  v.y = read_f32(s);
  v.z = read_f32(s);
  return v;
}

bool fail(std::string* error, const std::string& why) {
  if (error) *error = why;
  return false;
}

Vector as_point(const Vector& v, const Matrix* m) {
  Vector out = v;
  if (m) point_transform(out, *m);
  return out;
}
// Used for normals and for deltas. A delta is a difference between two positions, so it must not
// pick up a matrix's translation.
Vector as_direction(const Vector& v, const Matrix* m) {
  Vector out = v;
  if (m) platform::vector_transform(out, *m);
  return out;
}

void put_vector(std::uint8_t* at, const Vector& v) { std::memcpy(at, &v, sizeof v); }

Vector normalized(const Vector& v) {
  Vector out = v;
  vector_normalize(out);
  return out;
}

void add_scaled(Vector& v, const Vector& d, float f) {
  v.x += d.x * f;
  v.y += d.y * f;
  v.z += d.z * f;
}

// Appends `from`, each value mapped, behind `to`.
template <typename Map>
void append_mapped(std::vector<Vector>& to, const std::vector<Vector>& from, Map map) {
  for (const Vector& v : from) to.push_back(map(v));
}

}  // namespace

// Copies at most size - 1 characters and fills the rest with zeros, so the result is terminated
// even when the input is not. With size 4, "abcdef" becomes "abc". The input is not read past
// in_size, which suits fixed-width name fields in files.
void copy_bounded_text(char* out, std::size_t size, const char* in, std::size_t in_size) {
  if (size == 0) return;
  std::size_t n = 0;
  while (n + 1 < size && n < in_size && in[n] != 0) ++n;
  std::memcpy(out, in, n);
  std::memset(out + n, 0, size - n);
}

MorphData::MorphData() = default;
MorphData::~MorphData() { release(); }

void MorphData::release() {
  if (animation) animation->release();
  animation.reset();
  targets.clear();
  vertex_numbers.clear();
  current_positions.clear();
  current_normals.clear();
  blend_position_deltas.clear();
  blend_normal_deltas.clear();
  base_positions.clear();
  base_normals.clear();
  // load and copy_from return at once while this is set, so clearing it lets the object be filled
  // again.
  loaded = 0;
  vertex_base = morphed_count = target_count = 0;
  current_target = blend_target = 0;
  animation_playing = 0;
}

void MorphData::load(const char* morph_name, const char* folder, const char* file, const Matrix* matrix) {
  if (loaded) return;
  const std::string path = std::string(folder) + file + ".MDA";
  // File names come from data: they stay inside the folder.
  if (!platform::is_contained_name(file) || !Util::file_exists(path.c_str()))
    error_reporter.fatal("Error loading Morph Data : %s", path.c_str());
  copy_bounded_text(name, NAME_LENGTH, morph_name, std::strlen(morph_name));
  ReadStream stream;
  stream.open_file(path, true);
  std::string error;
  if (!read(stream, matrix, &error))
    error_reporter.fatal("Error loading Morph Data : %s: %s", path.c_str(), error.c_str());
}

// The file holds the objects with their morphed base vertices first, then the targets, each with
// one block of vertex records per object in the same order. The spans remember which slots and
// which plane vertices belong to an object, so that the target blocks can be matched to them.
bool MorphData::read(ReadStream& s, const Matrix* m, std::string* error) {
  const std::uint32_t objects = s.read_u32();
  // An object takes at least two four-byte numbers. Dividing the bytes left, here and in the
  // checks below, avoids the overflow that multiplying a count from the file could cause.
  if (objects > bytes_left(s) / 8) return fail(error, "object count larger than the file");
  struct Span {
    std::size_t first, count;
    std::int64_t base;  // plane vertex number of the object's vertex 0
  };
  std::vector<Span> spans(objects);
  // Objects lie one behind the other in the plane, so a file's vertex number is local to its
  // object. With a base of 0 and objects of 10 and 20 vertices, vertex 3 of the second becomes
  // plane vertex 13.
  std::int64_t object_base = vertex_base;
  for (std::uint32_t o = 0; o < objects; ++o) {
    const std::uint32_t size = s.read_u32(), k = s.read_u32();
    if (k > bytes_left(s) / BASE_RECORD_SIZE) return fail(error, "morphed vertex count larger than the file");
    spans[o] = {vertex_numbers.size(), k, object_base};
    for (std::uint32_t i = 0; i < k; ++i) {
      const std::uint32_t v = s.read_u32();
      if (v >= size) return fail(error, "vertex number outside its object");
      vertex_numbers.push_back(static_cast<std::int32_t>(object_base + v));
      base_positions.push_back(as_point(read_vector(s), m));
      base_normals.push_back(as_direction(read_vector(s), m));
    }
    // Moves on by the object's full size, not by its morphed vertices. The sum is kept in 64 bits
    // and narrowed only after the limit has been checked.
    object_base += size;
    if (object_base > Plane::MAX_VERTICES) return fail(error, "more vertices than a plane holds");
  }
  vertex_base = static_cast<std::int32_t>(object_base);
  morphed_count = static_cast<std::int32_t>(vertex_numbers.size());
  const std::uint32_t count = s.read_u32();
  if (count > bytes_left(s) / FILE_NAME_LENGTH) return fail(error, "target count larger than the file");
  targets.resize(count);
  for (MorphTarget& t : targets) {
    char text[FILE_NAME_LENGTH];
    if (!s.read(text, FILE_NAME_LENGTH)) return fail(error, "the file ends early");
    copy_bounded_text(t.name, MorphTarget::NAME_LENGTH, text, FILE_NAME_LENGTH);
    // A target starts as the base shape with no deltas, so vertices its records leave out stay
    // where the base has them.
    t.positions = base_positions;
    t.normals = base_normals;
    t.position_deltas.assign(vertex_numbers.size(), Vector{});
    t.normal_deltas.assign(vertex_numbers.size(), Vector{});
    for (const Span& span : spans) {
      const std::uint32_t c = s.read_u32();
      if (c > bytes_left(s) / TARGET_RECORD_SIZE) return fail(error, "target vertex count larger than the file");
      std::size_t slot = span.first;
      const std::size_t end = span.first + span.count;
      for (std::uint32_t i = 0; i < c; ++i) {
        const std::int64_t v = span.base + s.read_u32();
        // The whole record is read before its slot is looked up, so a skipped vertex still moves
        // the stream on to the next record.
        const Vector position = read_vector(s), normal = read_vector(s);
        const Vector position_delta = read_vector(s), normal_delta = read_vector(s);
        // Slots are searched forward within the object only; a vertex the
        // object does not morph is skipped.
        std::size_t found = slot;
        while (found < end && vertex_numbers[found] != v) ++found;
        if (found >= end) continue;
        // The next search begins here, so records are expected in slot order. With morphed
        // vertices 2, 5 and 9, a record for 2 that follows one for 5 is not found any more and is
        // skipped.
        slot = found;
        t.positions[slot] = as_point(position, m);
        t.normals[slot] = as_direction(normal, m);
        t.position_deltas[slot] = as_direction(position_delta, m);
        t.normal_deltas[slot] = as_direction(normal_delta, m);
      }
    }
  }
  if (s.ended_early()) return fail(error, "the file ends early");
  target_count = static_cast<std::int32_t>(count);
  size_shape_arrays();
  current_positions = base_positions;
  current_normals = base_normals;
  loaded = 1;
  // Shows the first target at once; without targets the base shape set above stays.
  if (target_count > 0) set_target(targets[0].name);
  return true;
}

// start_blend and advance run over current_positions and use the same index in the other three
// arrays, so all four must have one length. Called whenever vertex_numbers has been filled or has
// grown.
void MorphData::size_shape_arrays() {
  const std::size_t n = vertex_numbers.size();
  current_positions.resize(n);
  current_normals.resize(n);
  blend_position_deltas.resize(n);
  blend_normal_deltas.resize(n);
}

// Fills an unloaded object with the other's shapes moved by the matrix; a loaded one is left
// alone. A running blend is not taken over: the copy starts at its first target, or at the
// beginning of the animation if there is one.
void MorphData::copy_from(const MorphData& other, const Matrix* m) {
  if (loaded) return;
  std::memcpy(name, other.name, NAME_LENGTH);
  vertex_base = other.vertex_base;
  morphed_count = other.morphed_count;
  vertex_numbers = other.vertex_numbers;
  base_positions.clear();
  base_normals.clear();
  append_mapped(base_positions, other.base_positions, [m](const Vector& v) { return as_point(v, m); });
  append_mapped(base_normals, other.base_normals, [m](const Vector& v) { return as_direction(v, m); });
  targets.assign(other.targets.size(), MorphTarget{});
  for (std::size_t i = 0; i < targets.size(); ++i) {
    const MorphTarget& from = other.targets[i];
    MorphTarget& to = targets[i];
    std::memcpy(to.name, from.name, MorphTarget::NAME_LENGTH);
    append_mapped(to.positions, from.positions, [m](const Vector& v) { return as_point(v, m); });
    append_mapped(to.normals, from.normals, [m](const Vector& v) { return as_direction(v, m); });
    append_mapped(to.position_deltas, from.position_deltas, [m](const Vector& v) { return as_direction(v, m); });
    append_mapped(to.normal_deltas, from.normal_deltas, [m](const Vector& v) { return as_direction(v, m); });
  }
  target_count = static_cast<std::int32_t>(targets.size());
  size_shape_arrays();
  current_positions = base_positions;
  current_normals = base_normals;
  loaded = 1;
  if (other.animation) {
    animation = std::make_unique<MorphAnimation>();
    // The animation sizes its tracks by this object's target_count, so that has to be set before
    // this call.
    animation->copy_from(*other.animation, *this);
    animation_start = app.game_time_ms;
    animation_playing = 1;
  } else if (target_count > 0) {
    set_target(targets[0].name);
  }
}

// Adds the other's morphed vertices behind this object's own. The targets here decide which exist:
// a target of the other is used when its name matches one here and is otherwise dropped.
void MorphData::append(const MorphData& other, const Matrix* m) {
  const std::int32_t b = vertex_base;
  const std::size_t old_count = vertex_numbers.size();
  vertex_base += other.vertex_base;
  // Numbers move up by the vertices already covered: behind 100 of them, the other's vertex 7
  // becomes 107. The other's vertices must therefore follow this object's directly in the plane.
  for (std::int32_t v : other.vertex_numbers) vertex_numbers.push_back(v + b);
  morphed_count = static_cast<std::int32_t>(vertex_numbers.size());
  append_mapped(base_positions, other.base_positions, [m](const Vector& v) { return as_point(v, m); });
  append_mapped(base_normals, other.base_normals, [m](const Vector& v) { return as_direction(v, m); });
  size_shape_arrays();
  for (MorphTarget& to : targets) {
    // Brings the four arrays to the old length first, so that the appended values land in the same
    // slots in each.
    to.positions.resize(old_count);
    to.normals.resize(old_count);
    to.position_deltas.resize(old_count);
    to.normal_deltas.resize(old_count);
    const std::int32_t n = other.find_target(to.name);
    if (n == 0) {
      // No namesake: the appended vertices keep their base shape.
      to.positions.insert(to.positions.end(), base_positions.begin() + static_cast<std::ptrdiff_t>(old_count),
                          base_positions.end());
      to.normals.insert(to.normals.end(), base_normals.begin() + static_cast<std::ptrdiff_t>(old_count),
                        base_normals.end());
      to.position_deltas.resize(vertex_numbers.size());
      to.normal_deltas.resize(vertex_numbers.size());
      continue;
    }
    const MorphTarget& from = other.targets[static_cast<std::size_t>(n - 1)];
    append_mapped(to.positions, from.positions, [m](const Vector& v) { return as_point(v, m); });
    append_mapped(to.normals, from.normals, [m](const Vector& v) { return as_direction(v, m); });
    append_mapped(to.position_deltas, from.position_deltas, [m](const Vector& v) { return as_direction(v, m); });
    append_mapped(to.normal_deltas, from.normal_deltas, [m](const Vector& v) { return as_direction(v, m); });
  }
  if (!other.animation && target_count > 0) {
    // Showing target 1 again gives the appended slots a shape, which the resize above did not.
    current_positions = targets[0].positions;
    current_normals = targets[0].normals;
    current_target = 1;
  }
}

// Returns the target's number counted from 1, or 0 when no name matches. Case is ignored, and the
// first of several equal names wins.
std::int32_t MorphData::find_target(const char* target_name) const {
  for (std::size_t i = 0; i < targets.size(); ++i)
    if (compare_ignore_case(targets[i].name, target_name) == 0) return static_cast<std::int32_t>(i + 1);
  return 0;
}

// Makes the shape exactly target n and ends any blend. With n at 0 the shape stays as it is and
// merely stops counting as a target; a higher n must be the number of an existing target.
void MorphData::show_target(std::int32_t n) {
  if (n != current_target) {
    current_target = n;
    if (n > 0) {
      current_positions = targets[static_cast<std::size_t>(n - 1)].positions;
      current_normals = targets[static_cast<std::size_t>(n - 1)].normals;
    }
  }
  blend_start = blend_end = app.game_time_ms;
  // A duration of 0 marks that no blend is running, which apply and blend_to_at test for.
  blend_duration = 0;
}

void MorphData::set_target(const char* target_name) { show_target(find_target(target_name)); }

// Stores the whole way from the current shape to target n as deltas, of which advance later adds
// fractions. Starting from the current shape means a blend that interrupts another goes on without
// a jump. n must be at least 1.
void MorphData::start_blend(std::int32_t n, std::uint32_t start, std::uint32_t duration) {
  const MorphTarget& t = targets[static_cast<std::size_t>(n - 1)];
  current_target = 0;
  blend_target = n;
  for (std::size_t i = 0; i < current_positions.size(); ++i) {
    vector_subtract(blend_position_deltas[i], t.positions[i], current_positions[i]);
    vector_subtract(blend_normal_deltas[i], t.normals[i], current_normals[i]);
  }
  blend_start = start;
  blend_end = start + duration;
  blend_duration = duration;
}

void MorphData::blend_to(const char* target_name, std::uint32_t duration) {
  if (duration == 0) return set_target(target_name);
  const std::int32_t n = find_target(target_name);
  const std::uint32_t now = app.game_time_ms;
  // A name no target has leaves the shape as it is.
  if (n == 0 || n == current_target) return;
  // The same request repeated within one game time is already under way.
  if (current_target == 0 && blend_target == n && blend_duration == duration && blend_start == now) return;
  start_blend(n, now, duration);
}

void MorphData::blend_to_at(const char* target_name, std::uint32_t start, std::uint32_t duration) {
  const std::uint32_t now = app.game_time_ms;
  // A blend that would be over by now is replaced by its end shape.
  if (duration == 0 || start + duration <= now) return set_target(target_name);
  const std::int32_t n = find_target(target_name);
  if (n == 0 || n == current_target) return;
  if (current_target == 0 && blend_target == n && blend_duration == duration && blend_start == start) return;
  if (blend_duration != 0 && last_applied < blend_end) {
    // Catch the running blend up to the new start, at its own pace.
    const std::uint32_t from = std::max(last_applied, blend_start), to = std::min(start, blend_end);
    if (blend_start < start && to > from) advance(static_cast<float>(to - from) / static_cast<float>(blend_duration));
  }
  // Lets the next apply make up for a start in the past. With start 900, duration 400 and now
  // 1000, it counts from 900 and advances by 100 / 400. For a start at or after now, the value now
  // - 1 keeps apply from returning early as already done.
  last_applied = start < now ? start : now - 1;
  start_blend(n, start, duration);
}

// Adds the fraction f of the blend's whole way, not of what remains of it, so the fractions of one
// blend must add up to no more than 1.
void MorphData::advance(float f) {
  for (std::size_t i = 0; i < current_positions.size(); ++i) {
    add_scaled(current_positions[i], blend_position_deltas[i], f);
    add_scaled(current_normals[i], blend_normal_deltas[i], f);
  }
}

void MorphData::set_weights(const std::vector<float>& weights) {
  current_positions = base_positions;
  current_normals = base_normals;
  // Surplus weights are ignored, and targets without a weight count as 0.
  const std::size_t n = std::min(weights.size(), targets.size());
  for (std::size_t t = 0; t < n; ++t) {
    const float w = weights[t];
    if (w == 0.0f) continue;
    for (std::size_t i = 0; i < current_positions.size(); ++i) {
      add_scaled(current_positions[i], targets[t].position_deltas[i], w);
      add_scaled(current_normals[i], targets[t].normal_deltas[i], w);
    }
  }
  // No target and no duration together mark a weighted mix, which apply then writes without
  // advancing it.
  current_target = 0;
  blend_start = blend_end = app.game_time_ms;
  blend_duration = 0;
}

void MorphData::apply(Plane& plane, SoftwareSkin* skin) {
  // The vertices are about to be overwritten, so a plane that shares its source needs its own
  // first, or the change would show in the others.
  if (plane.shares_source) plane.make_unique();
  const std::uint32_t now = app.game_time_ms;
  if (last_applied == now) return;
  // Sampling comes before the blend step because set_weights ends any blend, so the branches below
  // leave the mix alone.
  if (animation_playing && animation) animation->sample(*this, static_cast<float>(now - animation_start), true);
  if (current_target == 0) {
    if (now < blend_end && now >= blend_start) {
      // Only the time since the last apply is added. In a blend from 1000 to 1400, applying at
      // 1100 and again at 1200 adds a quarter of the way each time. Time before the blend's start
      // does not count.
      const std::uint32_t from = std::max(last_applied, blend_start);
      advance(static_cast<float>(now - from) / static_cast<float>(blend_duration));
    } else if (now >= blend_end && blend_duration != 0) {
      // A weighted mix (duration 0) stays as it is; a finished blend lands exactly.
      if (last_applied >= blend_end) return;
      show_target(blend_target);
      blend_start = blend_end = now;
    }
  }
  write_vertices(plane, skin);
  // Set last, because the sampling and the blend step above compare against the time of the
  // previous apply.
  last_applied = now;
  plane.mark_changed(Plane::CHANGED_VERTICES);
}

// Copies the current shape to the plane's vertices, going by vertex_numbers. Vertices of type 8
// are written unplaced; for other types a vertex with a skin influence is first moved by its bone.
// Without vertices or a known format nothing is written.
void MorphData::write_vertices(Plane& plane, SoftwareSkin* skin) const {
  std::uint32_t size = 0;
  std::uint8_t* vertices = plane.get_vertices(&size);
  const VertexFormat* format = vertex_format_info(plane.vertex_type);
  if (!vertices || !format) return;
  for (std::size_t i = 0; i < vertex_numbers.size(); ++i) {
    const std::int32_t v = vertex_numbers[i];
    // Numbers come from a file: only vertices the plane has are written.
    if (v < 0 || v >= plane.vertex_count) continue;
    // The size reported by the plane is the step between vertices in bytes: with 32, vertex 5
    // begins at byte 160.
    std::uint8_t* at = vertices + static_cast<std::size_t>(v) * size;
    if (plane.vertex_type == 8) {
      put_vector(at, current_positions[i]);
      put_vector(at + 24, normalized(current_positions[i]));
      continue;
    }
    Transform* bone = nullptr;
    // The skin may be absent, cover fewer vertices than the plane, or give this one no influence;
    // the vertex is then written unplaced below. Where there are influences, the first one's bone
    // moves the vertex whole, whatever its weight.
    if (skin && v < skin->vertex_count && skin->skin_vertices[static_cast<std::size_t>(v)].count > 0)
      bone = plane.get_bone(skin->skin_vertices[static_cast<std::size_t>(v)].influences[0].bone);
    if (bone) {
      const Vector p = as_point(current_positions[i], &bone->world_matrix());
      put_vector(at, p);
      if (format->normal_offset) put_vector(at + format->normal_offset, normalized(p));
      continue;
    }
    put_vector(at, current_positions[i]);
    if (format->normal_offset) put_vector(at + format->normal_offset, normalized(current_normals[i]));
  }
}
