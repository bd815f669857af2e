// The sound and music tables come from the open resource set.
#include "engine/core/dbf_table.h"
#include "engine/core/error_reporter.h"
#include "engine/core/resource_sets.h"
#include "engine/core/util.h"
#include "engine/sound/music_res.h"
#include "engine/sound/sound_res.h"

namespace {

TableRows rows_of(DbfTable* table) {
  // A missing table becomes zero rows with an empty record function, so the row count has to be
  // checked before a record is asked for.
  if (!table) return TableRows{};
  // The function keeps the bare table pointer, so the rows must not outlive the table.
  return TableRows{table->record_count(), table->record_data_length(),
                   [table](int n) { return table->record(n); }};
}

}  // namespace

void SoundRes::load_table() {
  if (!load_rows(rows_of(resource_sets.table("SOUND")))) error_reporter.warning("%s", load_error.c_str());
}

void MusicRes::load() {
  entries.clear();
  if (!Util::folder_exists("MUSIC")) return;
  if (!load_rows(rows_of(resource_sets.table("MUSIC")))) error_reporter.warning("%s", load_error.c_str());
}
