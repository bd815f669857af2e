// RESOURCE\LIGHTSTG.RES from arbitrary bytes: each entry of the archive is
// parsed as a light setting. Names stay within their fields, the light count
// within the two slots and only filled slots are marked present.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "engine/core/res_archive.h"
#include "engine/core/text_reader.h"
#include "game/data/environment_sys_res.h"
#include "platform/window/message_box.h"

namespace {
platform::BoxAnswer answer_no(const platform::MessageBoxRequest&) { return platform::BoxAnswer::no; }
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  platform::set_message_box_hook(answer_no);  // a third light block warns
  ResFile archive;
  if (!archive.open_memory(data, size)) return 0;
  EnvironmentSysRes res;
  for (int i = 1; i <= archive.entry_count(); ++i) {
    const std::uint8_t* text = archive.get_at(i);
    if (!text) continue;
    TextReader reader;
    reader.open_memory(text, archive.entry_size_at(i));
    LightSetting record;
    res.parse_light_settings(reader, record, archive.directory_row(i)->name);
    if (std::strlen(record.name) > LightSetting::NAME_LENGTH) __builtin_trap();
    if (record.light_count < 0 || record.light_count > LightSetting::LIGHT_SLOTS) __builtin_trap();
    for (int k = record.light_count; k < LightSetting::LIGHT_SLOTS; ++k)
      if (record.lights[k].present != 0) __builtin_trap();
  }
  return 0;
}
