// .MDA morph data from arbitrary bytes: counts that do not fit the bytes and
// vertex numbers outside their object are refused; whatever is accepted
// blends, mixes, appends and writes into a small plane safely.
#include <cstddef>
#include <cstdint>

#include "engine/app/app.h"
#include "engine/core/read_stream.h"
#include "engine/model/morph_data.h"
#include "engine/model/plane.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ReadStream s;
  s.open_memory(data, static_cast<std::uint32_t>(size));
  MorphData morph;
  if (!morph.read(s, nullptr)) return 0;
  if (morph.targets.size() != static_cast<std::size_t>(morph.target_count)) __builtin_trap();
  Plane plane;
  plane.create(8, 0, 1, 0);
  app.game_time_ms = 10;
  if (morph.target_count > 0) morph.blend_to(morph.targets.back().name, 100);
  app.game_time_ms = 60;
  morph.apply(plane);
  morph.set_weights(std::vector<float>(static_cast<std::size_t>(morph.target_count), 0.5f));
  MorphData copy;
  copy.copy_from(morph);
  copy.append(morph);
  app.game_time_ms = 200;
  copy.apply(plane);
  app.game_time_ms = 0;
  return 0;
}
