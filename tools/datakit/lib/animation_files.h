#pragma once
// Writers of bone animation files: the .AM2 source (actions and per-bone
// matrix keys), the .AM3 skeleton, and the small walking rig the data kit
// ships for tests (with its .AMT cache, made by the game's own cache writer).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/matrix.h"

namespace datakit {

struct SourceAction {
  std::string name;
  float start = 0.0f;
  float end = 0.0f;
  std::uint32_t flag = 0;
};

struct SourceKey {
  float time = 0.0f;
  platform::Matrix matrix;  // row vectors, translation in row 4
};

struct SourceAnimation {
  std::vector<SourceAction> actions;
  std::vector<std::vector<SourceKey>> tracks;  // one per bone
};

struct SkeletonBone {
  std::uint32_t index = 0;
  std::string name;
  std::vector<std::uint32_t> children;
};

std::vector<std::uint8_t> am2_bytes(const SourceAnimation& animation);
std::vector<std::uint8_t> am3_bytes(const std::vector<SkeletonBone>& bones);

// The .AMT of an animation and its skeleton: keys made parent-relative, as
// the loader would cache them, by the game's own code.
std::vector<std::uint8_t> animation_cache(const SourceAnimation& animation, const std::vector<SkeletonBone>& skeleton);

// The kit's rig: five bones (root, spine, head, two hands) and the actions
// IDLE, WALK, TURN_LEFT and TURN_RIGHT, one second each, keys every 250 ms.
SourceAnimation rig_animation();
std::vector<SkeletonBone> rig_skeleton();
// The rig's .AMT: keys made parent-relative, as the loader would cache them.
std::vector<std::uint8_t> rig_cache();

}  // namespace datakit
