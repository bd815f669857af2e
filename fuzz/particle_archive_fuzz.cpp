// RESOURCE\PSCRIPT.RES as a whole archive from arbitrary bytes: each entry is
// looked up by its name, as the effects' owners do, and compiled.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/res_archive.h"
#include "engine/effects/particle_emitter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ResFile archive;
  if (!archive.open_memory(data, size)) return 0;
  ParticleEmitter emitter;
  emitter.init();
  for (int i = 1; i <= archive.entry_count(); ++i) {
    const int k = archive.find(archive.directory_row(i)->name);
    const std::uint8_t* entry = archive.get_at(k);
    if (k == 0 || entry == nullptr) __builtin_trap();
    emitter.compile(std::string(reinterpret_cast<const char*>(entry), archive.entry_size_at(k)).c_str());
  }
  return 0;
}
