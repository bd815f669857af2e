#pragma once
// Writers of morph files: .MDA morph data (objects with their morphed
// vertices, then the targets) and .MA morph animations (weight curves).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/vector.h"

namespace datakit {

struct MorphBaseVertex {
  std::uint32_t vertex = 0;  // within its object
  platform::Vector position, normal;
};

struct MorphTargetVertex {
  std::uint32_t vertex = 0;  // within its object
  platform::Vector position, normal, position_delta, normal_delta;
};

struct MorphObject {
  std::uint32_t vertex_count = 0;
  std::vector<MorphBaseVertex> morphed;
};

struct MorphTargetSource {
  std::string name;
  std::vector<std::vector<MorphTargetVertex>> objects;  // one list per object
};

struct MorphSource {
  std::vector<MorphObject> objects;
  std::vector<MorphTargetSource> targets;
};

struct MorphTrackSource {
  std::string target;
  std::vector<std::pair<float, float>> keys;  // time ms, weight
};

std::vector<std::uint8_t> mda_bytes(const MorphSource& morph);
std::vector<std::uint8_t> ma_bytes(float length, const std::vector<MorphTrackSource>& tracks);

// A small morph for tests and seeds: one object of `vertices` vertices whose
// vertices 0 and 1 are morphed; target "Rest" is the base, "Up" lifts both
// by 1 in y (position deltas follow).
MorphSource sample_morph(std::uint32_t vertices);

}  // namespace datakit
