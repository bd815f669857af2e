#pragma once
// A morph animation: per target of a morph a weight curve over game time,
// read from a .MA file. While it plays, the morph shows the weighted mix of
// its targets for the time elapsed since the start, looping.
#include <cstdint>
#include <string>
#include <vector>

class MorphData;
class ReadStream;

struct MorphKey {
  float time = 0.0f;  // ms since the animation started
  float weight = 0.0f;
};

struct MorphTrack {
  std::vector<MorphKey> keys;  // ascending time
  std::int32_t key_count() const { return static_cast<std::int32_t>(keys.size()); }
};

class MorphAnimation {
 public:
  static constexpr std::size_t NAME_LENGTH = 32;
  static constexpr std::uint32_t KEY_SIZE = 8;

  // Reads folder + name + ".MA", binding tracks to the morph's targets by
  // name; a name of 32 characters or more, or a missing or broken file, is fatal.
  void load(const char* folder, const char* animation_name, const MorphData& morph);
  bool read(ReadStream& stream, const MorphData& morph, std::string* error = nullptr);
  void copy_from(const MorphAnimation& other, const MorphData& morph);
  // Sets the morph's weights for `time` ms after the start.
  void sample(MorphData& morph, float time, bool loop) const;
  // The weight of each track at `time` (already wrapped).
  std::vector<float> weights_at(float time) const;
  void release();

  std::int32_t loaded = 0;
  std::int32_t track_count = 0;
  std::vector<MorphTrack> tracks;
  float length = 0.0f;
  char name[NAME_LENGTH] = {};
};
