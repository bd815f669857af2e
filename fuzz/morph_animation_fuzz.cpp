// .MA morph animations from arbitrary bytes, read against a morph made from
// the bytes before them (the seed is an .MDA followed by an .MA). Whatever
// is accepted samples safely at any time.
#include <cstddef>
#include <cstdint>

#include "engine/app/app.h"
#include "engine/core/read_stream.h"
#include "engine/model/morph_animation.h"
#include "engine/model/morph_data.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ReadStream s;
  s.open_memory(data, static_cast<std::uint32_t>(size));
  MorphData morph;
  if (!morph.read(s, nullptr)) return 0;
  MorphAnimation animation;
  if (!animation.read(s, morph)) return 0;
  if (animation.tracks.size() != static_cast<std::size_t>(morph.target_count)) __builtin_trap();
  app.game_time_ms = 1;
  for (float t : {-5.0f, 0.0f, 250.0f, 2500.0f, 1e30f}) {
    animation.sample(morph, t, true);
    animation.sample(morph, t, false);
  }
  app.game_time_ms = 0;
  return 0;
}
