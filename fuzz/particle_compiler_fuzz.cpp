// Particle scripts come from an archive that players can replace: any text
// must compile or fail with a message, never crash or run away.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/effects/particle_emitter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  ParticleEmitter emitter;
  emitter.init();
  const bool ok = emitter.compile(text.c_str());
  if (!ok && emitter.sequence_count() != 0) __builtin_trap();
  // A second run over the first frees what the first built.
  if (emitter.compile(text.c_str()) != ok) __builtin_trap();
  return 0;
}
