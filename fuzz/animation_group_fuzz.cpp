// ANIMGRP.RES group scripts from arbitrary text: a refused script names its
// reason; every accepted entry keeps its texts inside their fields and its
// file number inside the file list.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "engine/core/text_reader.h"
#include "game/data/animation_res.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  AnimationRes res;
  AnimationGroup& group = res.groups.emplace_back();
  group.number = 1;
  TextReader reader;
  reader.open_memory(data, size);
  std::string error;
  if (!res.parse_group(reader, group, &error)) {
    if (error.empty()) __builtin_trap();
    return 0;
  }
  for (std::int16_t i = 1; i <= group.entry_count(); ++i) {
    const AnimationEntry& e = *group.entry(i);
    if (e.number != i || e.group != 1) __builtin_trap();
    if (std::strlen(e.anim_name) > AnimationEntry::ANIM_NAME_LENGTH) __builtin_trap();
    if (e.file < 0 || e.file > res.file_count()) __builtin_trap();
    if (res.find_entry(1, e.action, e.condition) == nullptr) __builtin_trap();
  }
  for (std::int16_t f = 1; f <= res.file_count(); ++f) {
    const char* name = res.file_entry(f)->name;
    if (std::strlen(name) > AnimationFileEntry::NAME_LENGTH || std::strpbrk(name, "\\/:")) __builtin_trap();
  }
  return 0;
}
