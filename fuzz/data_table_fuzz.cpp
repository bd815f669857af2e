// Game-data tables from arbitrary dBASE bytes: a table that fits a loader's
// count width and field length loads; none reads past its records.
#include <cstddef>
#include <cstdint>

#include "engine/core/dbf_table.h"
#include "game/data/animal_name_res.h"
#include "game/data/biome_res.h"
#include "game/data/country_res.h"
#include "game/data/media_res.h"
#include "game/data/task_desc_res.h"

namespace {

template <typename Res>
void load_if_fits(DbfTable& table, const char* name, CountWidth width) {
  if (!table_fit_error(table, name, Res::RECORD_LENGTH, width).empty()) return;
  Res res;
  res.load(table);
  if (res.count() > 0 && res.record(1).number != 1) __builtin_trap();
  if constexpr (requires { res.find(""); }) res.find("CODE");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  DbfTable table;
  if (!table.open_memory(data, size)) return 0;
  load_if_fits<BiomeRes>(table, "BIOME", CountWidth::bits16);
  load_if_fits<CountryRes>(table, "COUNTRY", CountWidth::bits16);
  load_if_fits<AnimalNameRes>(table, "ANAME", CountWidth::bits16);
  load_if_fits<MediaRes>(table, "MEDIA", CountWidth::bits8);
  load_if_fits<TaskDescRes>(table, "TDESC", CountWidth::bits16);
  return 0;
}
