// .AM3 skeletons from arbitrary bytes: an accepted skeleton is a tree (every
// bone reaches the root), and parent-relative keys and bone maps built on it
// stay inside their arrays.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/read_stream.h"
#include "engine/model/animation_set.h"
#include "engine/model/bone_name_res.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  bone_name_res.init();
  ReadStream s;
  s.open_memory(data, static_cast<std::uint32_t>(size));
  auto skeleton = std::make_unique<Skeleton>();
  if (!skeleton->read(s)) {
    if (skeleton->bone_count() != 0) __builtin_trap();
    return 0;
  }
  const std::int32_t n = skeleton->bone_count();
  if (n > Skeleton::MAX_BONES) __builtin_trap();
  for (std::int32_t b = 0; b < n; ++b) {
    std::int32_t steps = 0;
    for (std::int32_t p = skeleton->parent(b); p != ROOT_BONE; p = skeleton->parent(p))
      if (p < 0 || p >= n || ++steps > n) __builtin_trap();
  }
  std::vector<std::int32_t> map;
  skeleton->fill_bone_map(map, n + 1, *skeleton);

  // Two keys per track, converted against the parents.
  AnimationSet set;
  set.track_count = n;
  set.tracks.resize(static_cast<std::size_t>(n));
  for (AnimationTrack& t : set.tracks) {
    t.append(2);
    t.keys[1].time = 100.0f;
    t.keys[1].translation = Vector{1, 2, 3};
  }
  set.skeleton = std::move(skeleton);
  set.make_keys_local();
  return 0;
}
