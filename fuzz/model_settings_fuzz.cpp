// RESOURCE\MODEL.RES from arbitrary bytes: the archive's entries are read as
// model scripts into a table of two listed models. A refused script names
// its reason; accepted ones keep shadows on listed entries and morph texts
// inside their fields. An unknown ANIM_GROUP is fatal by design, so inputs
// naming that key are left out.
#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "engine/core/res_archive.h"
#include "engine/core/text_reader.h"
#include "game/data/model_res.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string lower(reinterpret_cast<const char*>(data), size);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  if (lower.find("anim_group") != std::string::npos) return 0;
  ResFile archive;
  if (!archive.open_memory(data, size)) return 0;
  ModelRes res;
  res.add("MODEL\\", "HULL", 1);
  res.add("MODEL\\", "SHADOW", 0);
  res.sort_entries();
  for (int i = 1; i <= archive.entry_count(); ++i) {
    const std::uint8_t* text = archive.get_at(i);
    if (!text) continue;
    ModelEntry entry;
    TextReader reader;
    reader.open_memory(text, archive.entry_size_at(i));
    std::string error;
    if (!res.parse_entry(reader, entry, &error)) {
      if (error.empty()) __builtin_trap();
      continue;
    }
    if (entry.simple_shadow < 0 || entry.simple_shadow > res.count()) __builtin_trap();
    if (entry.detail_shadow < 0 || entry.detail_shadow > res.count()) __builtin_trap();
    if (entry.morph_count != static_cast<std::int32_t>(entry.morphs.size())) __builtin_trap();
    for (const ModelMorph& m : entry.morphs)
      if (std::strlen(m.name) > 32 || std::strlen(m.file) > 32 || std::strlen(m.animation) > 32) __builtin_trap();
  }
  return 0;
}
