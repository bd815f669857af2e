/*
 * Loads the species type, species and subspecies tables and the subspecies-to-subspecies relation
 * matrix, and answers look-ups on a loaded subspecies. Records refer to one another by 1-based
 * number, resolved from text codes during loading, so types come before species, species before
 * subspecies, and subspecies before relations. Each subspecies row is filled from its table
 * fields, then from its script and science text, then normalised; ages are rescaled once the whole
 * table is in. The item definitions, game-play settings and task rate factors are read on the way
 * and must be loaded beforehand.
 */
#include "game/data/species_res.h"
#include "game/data/research_costs.h"

#include <strings.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/core/dbf_table.h"
#include "engine/core/error_reporter.h"
#include "engine/core/oem_text.h"
#include "engine/core/res_archive.h"
#include "engine/core/util.h"
#include "game/data/game_play_res.h"
#include "game/objects/item_res.h"
#include "game/units/task_settings.h"

SpeciesRes species_res;

namespace {

// The weakest fence post (its physical resistance) that holds an animal of
// this strength, the later definition on ties; 0 when none is strong enough.
std::int16_t recommended_fence(int strength) {
  // Index 0 doubles as "nothing found yet", which works because definitions are numbered from 1.
  // For strength 50 and posts of resistance 40, 60, 60 and 80, the first is too weak, the second
  // is taken, the third replaces it through the <=, and the fourth is too strong to win.
  int best = 0;
  for (int i = 1; i <= item_res.count(); ++i) {
    const ItemType& t = item_res[i];
    if (t.kind != ITEM_KIND_FENCE_POST || t.physical_resistance < strength) continue;
    if (best == 0 || t.physical_resistance <= item_res[best].physical_resistance) best = i;
  }
  return static_cast<std::int16_t>(best);
}

}  // namespace

// Takes an item definition and matches on its kind, so different definitions of one kind share a
// food entry. The two look-ups below take the kind itself.
int Subspecies::food_index(int item_definition) const {
  const int kind = item_res[item_definition].kind;
  for (int i = 0; i < food_count; ++i)
    if (food[i].kind == kind) return i + 1;
  return 0;
}

int Subspecies::like_item_index(int item_kind) const {
  for (int i = 0; i < like_item_count; ++i)
    if (like_item[i].kind() == item_kind) return i + 1;
  return 0;
}

int Subspecies::shelter_index(int item_kind) const {
  for (int i = 0; i < shelter_count; ++i)
    if (shelter[i] == item_kind) return i + 1;
  return 0;
}

bool Subspecies::in_mating_season(int month) const {
  // A season of 11 to 2 fails this test and falls to the line below, where months 11, 12, 1 and 2
  // match. The default of 1 to 12 covers the whole year.
  if (mating_start <= mating_end) return month >= mating_start && month <= mating_end;
  return month >= mating_start || month <= mating_end;
}

SpeciesSettings SpeciesSettings::from_game_play() {
  SpeciesSettings s;
  // Growth limits are in months and are divided by 12 in rescale_ages, whereas the age limits
  // below are used as they stand.
  s.min_growth_months = game_play_res.get_float("UANIMAL", "MINGROWT");
  s.max_growth_months = game_play_res.get_float("UANIMAL", "MAXGROWT");
  s.min_max_age = game_play_res.get_float("UANIMAL", "MINMXAGE");
  s.max_max_age = game_play_res.get_float("UANIMAL", "MAXMXAGE");
  s.short_life = game_play_res.get_float("UANIMAL", "SHORTLE");
  s.mid_life = game_play_res.get_float("UANIMAL", "MIDLE");
  s.long_life = game_play_res.get_float("UANIMAL", "LONGLE");
  // The rate factors as load_task_settings read them, which runs first.
  s.inc_sleep = sleepiness_rise_factor;
  s.dec_sleep = sleepiness_fall_factor;
  s.inc_hunger = hunger_rate_factor;
  s.inc_thirst = thirst_rate_factor;
  s.inc_mate = mating_rate_factor;
  return s;
}

void SpeciesRes::init() {
  release();
  load_types(open_data_table("SPECTYPE", SPECTYPE_LENGTH, CountWidth::bits8));
  load_species(open_data_table("SPECIES", SPECIES_LENGTH, CountWidth::bits16));
  ShortResFile scripts("RESOURCE\\SUBSPEC.RES", true);
  ShortResFile science("RESOURCE\\SCISPEC.RES", true);
  load_subspecies(open_data_table("SUBSPEC", SUBSPEC_LENGTH, CountWidth::bits16), &scripts, &science,
                  SpeciesSettings::from_game_play());
  // Runs after load_subspecies because finishing a rare subspecies sets its research speed to 0,
  // so a rare one with no research cost passes this check.
  for (int i = 1; i <= subspecies_count(); ++i) {
    const Subspecies& s = subspecies(static_cast<std::int16_t>(i));
    refuse_free_research("SUBSPEC", s.code, s.research_speed, s.research_cost_max);
  }
  // The record length depends on the number of subspecies, so no fixed length is given here and
  // the width is checked afterwards: 90 subspecies need at least 20 + 10 * 90 = 920 bytes. An
  // empty table is let through and leaves every relation at RELATION_NONE.
  DbfTable& relations = open_data_table("SUBSPECR", 0, CountWidth::bits16);
  if (relations.record_count() > 0 &&
      relations.record_data_length() < RELATION_START + RELATION_WIDTH * subspecies_count())
    error_reporter.fatal("Error Loading SUBSPECR: records hold fewer relations than the %d subspecies",
                         subspecies_count());
  load_relations(relations);
  // Data faults that leave the game playable go to the log, not a box.
  for (const std::string& w : warnings_) std::fprintf(stderr, "species_res: %s\n", w.c_str());
}

void SpeciesRes::release() {
  types_.clear();
  species_.clear();
  subspecies_.clear();
  relations_.clear();
  relations_.shrink_to_fit();
  short_life_ = mid_life_ = long_life_ = 0;
  // The load steps only append warnings, so a step called directly without a release keeps those
  // of earlier loads.
  warnings_.clear();
}

void SpeciesRes::load_types(DbfTable& table) {
  types_.load(table, [](const TableRecord& row, SpeciesType& r, int n) {
    r.number = static_cast<std::uint8_t>(n);
    row.text(r.code, 0, 8);
    row.shown_text(r.name, 8, 32);
  });
}

void SpeciesRes::load_species(DbfTable& table) {
  species_.load(table, [this](const TableRecord& row, Species& r, int n) {
    r.number = static_cast<std::int16_t>(n);
    char type[9];
    row.text(type, 0, 8);
    r.species_type = find_species_type(type);
    row.text(r.code, 8, 8);
    row.shown_text(r.name, 16, 32);
  });
}

void SpeciesRes::load_subspecies(DbfTable& table, ResArchive* scripts, ResArchive* science,
                                 const SpeciesSettings& settings) {
  subspecies_.load(table, [&](const TableRecord& row, Subspecies& r, int n) {
    r.number = static_cast<std::int16_t>(n);
    // Defaults go in before the script is read, since a script changes only the fields it names.
    r.mating_start = 1;
    r.mating_end = 12;
    r.popularity = 1;
    char species_code[9];
    row.text(species_code, 0, 8);
    r.species = find_species(species_code);
    row.text(r.code, 8, 8);
    row.shown_text(r.name, 16, 32);
    row.shown_text(r.description, 48, 128);
    if (Util::to_upper_char(row.character(176)) == 'Y') r.flags |= 1;
    row.text(r.second_code, 177, 8);
    row.shown_text(r.display_text1, 185, 32);
    row.shown_text(r.display_text2, 217, 32);
    row.shown_text(r.display_text3, 249, 32);
    // Eleven one-character columns from offset 281 are packed into two bytes: column 3 sets bit 3
    // of the first, column 9 sets bit 1 of the second. Anything but Y or y leaves its bit alone.
    for (int i = 0; i < 11; ++i) {
      if (Util::to_upper_char(row.character(281 + i)) != 'Y') continue;
      if (i < 8)
        r.yes_no_flags1 |= static_cast<std::uint8_t>(1 << i);
      else
        r.yes_no_flags2 |= static_cast<std::uint8_t>(1 << (i - 8));
    }
    row.shown_text(r.display_text4, 292, 64);
    row.shown_text(r.display_text5, 356, 64);
    row.shown_text(r.display_text6, 420, 32);

    char entry[9];
    std::strcpy(entry, r.code);
    // Archive entries are looked up by the upper-case code; r.code keeps the table's spelling.
    for (char* c = entry; *c; ++c) *c = Util::to_upper_char(*c);
    if (scripts && scripts->find(entry) != 0) {
      const std::uint8_t* text = scripts->get(entry);
      read_script(r, reinterpret_cast<const char*>(text), scripts->entry_size(entry), settings, &warnings_);
    }
    if (science && science->find(entry) != 0) {
      // A longer text is cut to SCIENCE_SIZE, one byte less than the field, so the copy never
      // reaches the final byte kept for the terminator.
      const std::uint32_t size =
          std::min<std::uint32_t>(science->entry_size(entry), Subspecies::SCIENCE_SIZE);
      std::memcpy(r.science, science->get(entry), size);
      oem_to_ansi(r.science, Subspecies::SCIENCE_SIZE);
    }
    // Must follow the script, because the totals and the fence are worked out from the values the
    // record ends up with.
    finish_subspecies(r);
  });
  // Needs the lowest and highest ages of the whole table, so it cannot be done row by row.
  rescale_ages(settings);
}

void SpeciesRes::finish_subspecies(Subspecies& s) {
  // Terrain shares are scaled to add up to 1 and item weights to 100: shares 2, 3 and 5 become
  // 0.2, 0.3 and 0.5, weights 1 and 3 become 25 and 75. A total of 0 leaves the values untouched,
  // which avoids dividing by zero.
  float shares = 0;
  for (int i = 0; i < s.like_terrain_count; ++i) shares += s.like_terrain[i].share;
  if (shares > 0)
    for (int i = 0; i < s.like_terrain_count; ++i) s.like_terrain[i].share /= shares;
  float weights = 0;
  for (int i = 0; i < s.like_item_count; ++i) weights += s.like_item[i].weight;
  if (weights > 0)
    for (int i = 0; i < s.like_item_count; ++i) s.like_item[i].weight *= 100.0f / weights;
  s.recommended_fence = recommended_fence(s.max_strength);
  if (s.rare()) {
    // A speed of 0 makes is_researchable false, so rare animals stay out of research whatever the
    // table or script gave them.
    s.rarity = 100;
    s.research_speed = 0;
  }
}

void SpeciesRes::rescale_ages(const SpeciesSettings& settings) {
  // The minimums start high and the maximums at 0, so an empty table yields negative spans and the
  // life marks below fall to the lower end.
  float min_adult = 9999, max_adult = 0, min_max = 9999, max_max = 0;
  for (const Subspecies& s : subspecies_.all()) {
    min_adult = std::min(min_adult, s.adult_age);
    max_adult = std::max(max_adult, s.adult_age);
    min_max = std::min(min_max, s.max_age);
    max_max = std::max(max_max, s.max_age);
  }
  const float span = std::trunc(max_max - min_max);
  const float adult_span = max_adult - min_adult;
  const float growth_lo = settings.min_growth_months / 12.0f;
  const float growth_hi = settings.max_growth_months / 12.0f;
  const float age_span = settings.max_max_age - settings.min_max_age;
  // One age for all (a span of 0) maps to the lower end instead of dividing by 0.
  const auto place = [](float v, float lo, float span_of, float out_lo, float out_span) {
    // Linear mapping from the table's range to the settings' range: with maximum ages from 10 to
    // 60 and settings of 5 to 15, an age of 35 becomes 5 + 10 * 25 / 50 = 10.
    return span_of > 0 ? out_lo + out_span * (v - lo) / span_of : out_lo;
  };
  for (Subspecies& s : subspecies_.all()) {
    s.adult_age = place(s.adult_age, min_adult, adult_span, growth_lo, growth_hi - growth_lo);
    s.max_age = place(s.max_age, min_max, span, settings.min_max_age, age_span);
  }
  // The life marks go through the same mapping as max_age, which keeps them comparable with the
  // rescaled ages.
  short_life_ = place(settings.short_life, min_max, span, settings.min_max_age, age_span);
  mid_life_ = place(settings.mid_life, min_max, span, settings.min_max_age, age_span);
  long_life_ = place(settings.long_life, min_max, span, settings.min_max_age, age_span);
}

namespace {

std::int32_t relation_word(const char* word) {
  // The order must match SpeciesRelation, as position plus one is the value returned: "KILL" at
  // index 2 gives 3. Case is ignored, and an unknown word counts as no relation.
  static const char* const WORDS[] = {"OK", "DONT_LIKE", "KILL", "KILL_BY"};
  for (int i = 0; i < 4; ++i)
    if (strcasecmp(word, WORDS[i]) == 0) return i + 1;
  return RELATION_NONE;
}

}  // namespace

void SpeciesRes::load_relations(DbfTable& table) {
  const int n = subspecies_count();
  // Row-major n by n matrix, zero-filled so that pairs the table does not name read as
  // RELATION_NONE.
  relations_.assign(static_cast<std::size_t>(n) * static_cast<std::size_t>(n), 0);
  const int rows = table.record_count();
  // Rows and columns beyond what the records hold are not read.
  const int columns = std::min(n, (table.record_data_length() - RELATION_START) / RELATION_WIDTH);
  if (rows < 1 || columns < 1) return;
  // Header codes are resolved once, indexed from 1; a 0 marks a column to skip in every row.
  std::vector<int> column_subspecies(static_cast<std::size_t>(columns) + 1, 0);
  {
    const TableRecord header(table.record(1));
    for (int j = 1; j <= columns; ++j) {
      char code[11];
      header.text(code, RELATION_START + RELATION_WIDTH * (j - 1), RELATION_WIDTH);
      column_subspecies[static_cast<std::size_t>(j)] = find_subspecies(code);
      if (column_subspecies[static_cast<std::size_t>(j)] == 0)
        warnings_.push_back(std::string("SUBSPECR column ") + std::to_string(j) + " names no subspecies \"" +
                            code + "\"; skipped");
    }
  }
  // Record 1 is the header and record 2 is not read, so relation row i sits in record i + 2. Rows
  // are placed by their code, not their position, so their order may differ from the subspecies
  // table.
  for (int i = 1; i <= n && i + 2 <= rows; ++i) {
    const TableRecord row(table.record(i + 2));
    char code[11];
    row.text(code, 0, RELATION_WIDTH);
    const int a = find_subspecies(code);
    if (a == 0) {
      warnings_.push_back(std::string("SUBSPECR row ") + std::to_string(i) + " names no subspecies \"" +
                          code + "\"; skipped");
      continue;
    }
    for (int j = 1; j <= columns; ++j) {
      const int b = column_subspecies[static_cast<std::size_t>(j)];
      if (b == 0) continue;
      char word[11];
      row.text(word, RELATION_START + RELATION_WIDTH * (j - 1), RELATION_WIDTH);
      *relation(a, b) = relation_word(word);
    }
  }
}
