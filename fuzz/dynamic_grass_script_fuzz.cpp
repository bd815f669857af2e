// Grass script archives from arbitrary bytes: any directory the archive
// reader takes gives scripts whose names fit their field, and texture file
// names of any length or form are matched without harm.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "engine/core/res_archive.h"
#include "fuzz/fuzz_files.h"
#include "game/zoo/dynamic_grass_res.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::game_root();  // message boxes answered at once
  ResFile archive;
  if (!archive.open_memory(data, size)) return 0;
  DynamicGrassRes table;
  table.load_archive(archive);
  for (std::int32_t i = 1; i <= table.script_count(); ++i) {
    const DynamicGrassScript& s = table.script(i);
    if (std::strlen(s.name) > DynamicGrassScript::NAME_LENGTH || s.index != i) __builtin_trap();
    table.find_script(s.name);
  }
  // The entries' first bytes as a user texture name.
  const std::string name(reinterpret_cast<const char*>(data), size < 40 ? size : 40);
  table.apply_user_texture(name.c_str());
  return 0;
}
