// The .scale text beside an animation set from arbitrary bytes: a loaded set
// of one key saves its .AMT cache through the cache writer, which reads the
// factor. Whatever the text, the cache holds the key with its translation
// times the factor the text gives, and nothing else changes.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/model/animation_set.h"
#include "fuzz/fuzz_files.h"

namespace {

bool same_float(float written, float expected) {
  return std::isnan(written) ? std::isnan(expected) : std::memcmp(&written, &expected, 4) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::put_file("ANIM/FUZZ.scale", data, size);
  AnimationSet set;
  set.folder = "ANIM\\";
  set.name = "FUZZ";
  set.track_count = 1;
  set.tracks.resize(1);
  set.tracks[0].append(1);
  set.tracks[0].keys[0].time = 40.0f;
  set.tracks[0].keys[0].translation = {1.0f, -2.0f, 3.5f};
  set.state = AnimationSet::LOADED;
  const float factor = set.cache_scale();
  if (!set.save_cache()) __builtin_trap();
  std::ifstream in(fuzz::game_root() / "ANIM" / "FUZZ.AMT", std::ios::binary);
  const std::vector<char> cache((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (cache.size() != 20 + 4 + 32) __builtin_trap();
  float written[3];
  std::memcpy(written, cache.data() + 24 + 20, sizeof written);
  if (!same_float(written[0], 1.0f * factor) || !same_float(written[1], -2.0f * factor) ||
      !same_float(written[2], 3.5f * factor))
    __builtin_trap();
  if (set.tracks[0].keys[0].translation.x != 1.0f) __builtin_trap();
  return 0;
}
