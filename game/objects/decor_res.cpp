/*
 * Builds the table of decoration kinds from the archive and answers lookups by name. load numbers
 * the records by archive position, takes the name from the entry and lets read_script fill in
 * class and model. The script's model is looked up under the record's name at that moment, so the
 * name must be set first and model_res must already hold its models.
 */
#include "game/objects/decor_res.h"

#include <algorithm>
#include <cstring>

#include "engine/core/res_archive.h"
#include "engine/core/text_reader.h"
#include "engine/core/util.h"
#include "game/data/model_res.h"

DecorRes decor_res;

namespace {

// Ids and count are 16-bit signed, and this is the largest value they hold.
constexpr int MAX_KINDS = 32767;

struct ClassName {
  const char* name;
  DecorClass decor_class;
};
constexpr ClassName CLASS_NAMES[] = {
    {"WaterWave", DECOR_CLASS_WATER_WAVE},
    {"PE", DECOR_CLASS_PE},
    {"OutsideWall", DECOR_CLASS_OUTSIDE_WALL},
    {"Road", DECOR_CLASS_ROAD},
};

std::int16_t class_of_word(const char* word) {
  for (const ClassName& c : CLASS_NAMES)
    if (word && Util::equals_ignore_case(word, c.name)) return c.decor_class;
  return DECOR_CLASS_OTHER;
}

}  // namespace

void DecorRes::entry_name(const char* entry, char (&out)[DecorRecord::NAME_LENGTH + 1]) {
  const char* start = std::strrchr(entry, '\\');
  start = start ? start + 1 : entry;
  std::size_t n = std::strcspn(start, ".");
  // At most 32 characters are copied, which leaves the last byte of out for the closing zero.
  n = std::min<std::size_t>(n, DecorRecord::NAME_LENGTH);
  std::memcpy(out, start, n);
  out[n] = 0;
}

void DecorRes::read_script(TextReader& reader, DecorRecord& record) {
  for (const char* word = reader.next_word(); word && *word; word = reader.next_word()) {
    if (std::strncmp(word, "//", 2) == 0 || word[0] == '#') {
      reader.next_line();
    } else if (Util::equals_ignore_case(word, "VERSION")) {
      // The value is consumed here so that it is not read as a keyword on the next round.
      reader.next_word();
    } else if (Util::equals_ignore_case(word, "TYPE")) {
      record.decor_class = class_of_word(reader.next_word());
    } else if (Util::equals_ignore_case(word, "MODELTYPE")) {
      const char* kind = reader.next_word();
      if (kind && Util::equals_ignore_case(kind, "AMO"))
        record.model = model_res.find(record.name, 1);
      else if (kind && Util::equals_ignore_case(kind, "SMO"))
        record.model = model_res.find(record.name, 0);
      else
        record.model = 0;
    }
  }
}

void DecorRes::init() {
  release();
  ResFile archive;
  // On failure the table stays empty and is_loaded answers false.
  if (!archive.open(ARCHIVE, true)) return;
  load(archive);
  archive.close();
}

void DecorRes::load(ResArchive& archive) {
  release();
  const int n = std::min(archive.entry_count(), MAX_KINDS);
  records.assign(static_cast<std::size_t>(n), DecorRecord{});
  count = static_cast<std::int16_t>(n);
  for (int i = 1; i <= n; ++i) {
    DecorRecord& r = (*this)[i];
    r.id = static_cast<std::int16_t>(i);
    entry_name(archive.directory_row(i)->name, r.name);
    const std::uint8_t* text = archive.get_at(i);
    // An entry without text keeps its number and name, with class 0 and no model, so the kinds
    // after it do not shift.
    if (!text) continue;
    TextReader reader;
    reader.open_memory(text, archive.entry_size_at(i));
    read_script(reader, r);
  }
  loaded = 1;
}

void DecorRes::release() {
  records.clear();
  count = 0;  // a released table has no kinds left to index
  loaded = 0;
}

int DecorRes::find(const char* name) const {
  if (!name) return 0;
  for (int i = 1; i <= count; ++i)
    if (Util::equals_ignore_case((*this)[i].name, name)) return i;
  return 0;
}
