// .AM2 sources and .AMT caches from arbitrary bytes: the first byte picks a
// source, or a source header followed by a cache. Counts that do not fit the
// bytes are refused; whatever is accepted samples into a plane safely.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "engine/core/read_stream.h"
#include "engine/model/animation_set.h"
#include "engine/model/plane.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  ReadStream s;
  s.open_memory(data + 1, static_cast<std::uint32_t>(size - 1));
  AnimationSet set;
  bool ok;
  if (data[0] & 1) {
    ok = set.read_header(s);
    set.build_action_index();
    set.state = AnimationSet::HEADER_READ;
    ok = ok && set.read_cache(s);
  } else {
    ok = set.read_source(s);
    set.build_action_index();
  }
  if (!ok) return 0;
  if (set.tracks.size() != static_cast<std::size_t>(set.track_count)) __builtin_trap();
  set.state = AnimationSet::LOADED;
  Plane plane;
  plane.create(0, 0, 0, std::min(set.track_count, 64));
  std::vector<AnimationKey> blend(static_cast<std::size_t>(plane.bone_count));
  for (std::int32_t a = 1; a <= std::min(set.action_count, 8); ++a) {
    if (set.find_action_index(set.get_action(a)->name) == 0) __builtin_trap();
    for (float t : {-10.0f, 0.0f, 33.0f, 1000.0f, 1e30f}) {
      set.sample(plane, a, t, true, nullptr, blend, 200.0f);
      set.sample(plane, a, t, false, nullptr, {}, 0.0f);
    }
  }
  return 0;
}
