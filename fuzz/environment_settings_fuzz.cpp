// RESOURCE\ENVIR.RES from arbitrary bytes, against a table of two light
// settings: names and texts stay within their fields and every stage and
// weather names a light setting of the table or none.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "engine/core/res_archive.h"
#include "engine/core/text_reader.h"
#include "game/data/environment_sys_res.h"

namespace {

bool within(const char* text) { return std::strlen(text) <= EnvironmentSetting::NAME_LENGTH; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ResFile archive;
  if (!archive.open_memory(data, size)) return 0;
  EnvironmentSysRes res;
  res.light_settings.resize(2);
  std::strcpy(res.light_settings[0].name, "DAY");
  res.light_settings[0].index = 1;
  std::strcpy(res.light_settings[1].name, "RAIN");
  res.light_settings[1].index = 2;
  for (int i = 1; i <= archive.entry_count(); ++i) {
    const std::uint8_t* text = archive.get_at(i);
    if (!text) continue;
    TextReader reader;
    reader.open_memory(text, archive.entry_size_at(i));
    EnvironmentSetting record;
    res.parse_environments(reader, record, archive.directory_row(i)->name);
    if (!within(record.name) || !within(record.cloud_texture_1) || !within(record.cloud_texture_2) ||
        !within(record.sky_mesh) || !within(record.rain.effect) || !within(record.snow.effect))
      __builtin_trap();
    for (const WeatherSetting* w : {&record.rain, &record.snow})
      if (w->light_setting < 0 || w->light_setting > 2) __builtin_trap();
    for (const LightStageChange& s : record.stages)
      if (s.light_setting < 0 || s.light_setting > 2) __builtin_trap();
    if (record.light_follows_camera > 1) __builtin_trap();
  }
  return 0;
}
