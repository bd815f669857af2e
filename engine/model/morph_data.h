#pragma once
// A morph: named target shapes for a subset of a model's vertices, read from
// a .MDA file. The current shape is set to a target at once, blended toward
// one over game time, or mixed from weighted targets (by a morph animation),
// and written into the morphed vertices of a plane once per game time.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/math_types.h"

class MorphAnimation;
class Plane;
class ReadStream;
class SoftwareSkin;

struct MorphTarget {
  static constexpr std::size_t NAME_LENGTH = 52;
  char name[NAME_LENGTH] = {};
  std::vector<Vector> positions;
  std::vector<Vector> position_deltas;
  std::vector<Vector> normals;
  std::vector<Vector> normal_deltas;
};

class MorphData {
 public:
  static constexpr std::size_t NAME_LENGTH = 51;
  static constexpr std::uint32_t FILE_NAME_LENGTH = 50;  // target names in the file
  static constexpr std::uint32_t BASE_RECORD_SIZE = 28;
  static constexpr std::uint32_t TARGET_RECORD_SIZE = 52;

  MorphData();
  ~MorphData();
  MorphData(const MorphData&) = delete;
  MorphData& operator=(const MorphData&) = delete;

  // Reads folder + file + ".MDA"; a missing or broken file is fatal.
  void load(const char* morph_name, const char* folder, const char* file, const Matrix* matrix = nullptr);
  // Reads a .MDA body; false with the reason for data that does not fit.
  bool read(ReadStream& stream, const Matrix* matrix, std::string* error = nullptr);
  void copy_from(const MorphData& other, const Matrix* matrix = nullptr);
  void append(const MorphData& other, const Matrix* matrix = nullptr);
  void shift_base(std::int32_t count) { vertex_base += count; }
  // 1-based number of the first target of that name (case ignored), 0 for none.
  std::int32_t find_target(const char* target_name) const;
  void set_target(const char* target_name);
  void blend_to(const char* target_name, std::uint32_t duration);
  void blend_to_at(const char* target_name, std::uint32_t start, std::uint32_t duration);
  // One weight per target, in target order; missing weights count as 0.
  void set_weights(const std::vector<float>& weights);
  void apply(Plane& plane, SoftwareSkin* skin = nullptr);
  void release();

  std::uint8_t loaded = 0;
  char name[NAME_LENGTH] = {};
  std::int32_t target_count = 0;
  std::vector<MorphTarget> targets;
  std::int32_t vertex_base = 0;
  std::int32_t morphed_count = 0;
  std::vector<std::int32_t> vertex_numbers;
  std::uint32_t blend_start = 0, blend_end = 0, blend_duration = 0, last_applied = 0;
  std::vector<Vector> current_positions, current_normals;
  std::vector<Vector> blend_position_deltas, blend_normal_deltas;
  std::vector<Vector> base_positions, base_normals;
  std::int32_t current_target = 0;
  std::int32_t blend_target = 0;
  std::int32_t animation_playing = 0;
  std::uint32_t animation_start = 0;
  std::unique_ptr<MorphAnimation> animation;

 private:
  void show_target(std::int32_t n);
  void start_blend(std::int32_t n, std::uint32_t start, std::uint32_t duration);
  void advance(float fraction);
  void size_shape_arrays();
  void write_vertices(Plane& plane, SoftwareSkin* skin) const;
};

// Copies at most size - 1 bytes of text (stopping at a zero) and ends it.
void copy_bounded_text(char* out, std::size_t size, const char* in, std::size_t in_size);
