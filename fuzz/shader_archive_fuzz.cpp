// RESOURCE\VS2_0.RES as a whole archive from arbitrary bytes: the fragment
// groups and their includes are gathered from the entries, or refused with a
// reason; an accepted library links within the profile's registers.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/res_archive.h"
#include "engine/render/shader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ResFile archive;
  if (!archive.open_memory(data, size)) return 0;
  std::string error;
  auto linker = read_fragment_library(archive, &error);
  if (!linker) {
    if (error.empty()) __builtin_trap();
    return 0;
  }
  std::uint32_t handles[8];
  std::size_t count = 0;
  for (std::uint32_t h = 1; h <= linker->number_of_fragments() && count < 8; ++h) handles[count++] = h;
  std::string source;
  platform::gfx::ConstantTable table;
  for (const char* profile : {"vs_1_1", "vs_2_0"}) {
    if (!linker->link_vertex_shader(profile, handles, count, &source, &table, &error)) continue;
    std::uint32_t used = 0;
    for (const auto& c : table.constants) used += c.register_count;
    if (used > platform::gfx::profile_registers(profile)) __builtin_trap();
  }
  return 0;
}
