/*
 * Loads the disease table and draws a disease for an animal by weight. While the rows are read,
 * the codes of species types and subspecies are looked up in species_res, so that object has to be
 * loaded before init runs. pick and choose share one path: affects_species filters the entries of
 * a category, and a draw from 1 to the sum of their weights selects one.
 */
#include "game/data/disease_res.h"
#include "game/data/research_costs.h"

#include <strings.h>

#include <algorithm>

#include "engine/core/util.h"
#include "game/data/species_res.h"

DiseaseRes disease_res;

bool DiseaseEntry::affects_species(int s) const {
  // A subspecies in the entry's own list matches at once. Otherwise the way goes from subspecies
  // to species to species type, and a number out of range at either step means no match.
  if (std::find(subspecies.begin(), subspecies.end(), s) != subspecies.end()) return true;
  if (s < 1 || s > species_res.subspecies_count()) return false;
  const int sp = species_res.subspecies(static_cast<std::int16_t>(s)).species;
  if (sp < 1 || sp > species_res.species_count()) return false;
  const int type = species_res.species(static_cast<std::int16_t>(sp)).species_type;
  return type != 0 && std::find(species_types.begin(), species_types.end(), type) != species_types.end();
}

void DiseaseRes::init() {
  release();
  load(open_data_table("DISEASE", RECORD_LENGTH, CountWidth::bits8));
  for (int i = 1; i <= count(); ++i) {
    const DiseaseEntry& r = record(static_cast<std::uint8_t>(i));
    refuse_free_research("DISEASE", r.code, r.research_speed, r.research_cost_max);
  }
}

void DiseaseRes::release() { rows_.clear(); }

void DiseaseRes::load(DbfTable& table) {
  rows_.load(table, [](const TableRecord& row, DiseaseEntry& r, int n) {
    r.number = static_cast<std::uint8_t>(n);
    char word[9];
    row.text(word, 72, 8);
    // Any other word, a blank field included, counts as an illness.
    r.category = strcasecmp(word, "NUTRITIO") == 0   ? DISEASE_NUTRITION
                 : strcasecmp(word, "POORENVI") == 0 ? DISEASE_POOR_ENVIRONMENT
                                                     : DISEASE_ILLNESS;
    row.text(r.code, 0, 8);
    row.shown_text(r.name, 8, 64);
    r.weight = static_cast<std::uint8_t>(row.integer(80, 3));
    r.flags = static_cast<std::uint8_t>((row.flag(83) ? DiseaseEntry::FATAL : 0) |
                                        (row.flag(84) ? DiseaseEntry::CONTAGIOUS : 0));
    r.research_speed = row.number(85, 11);
    r.research_cost_min = row.number(96, 11);
    r.research_cost_max = row.number(107, 11);
    // Blank slots are skipped, so gaps are allowed. The five type slots fill bytes 118 to 157, the
    // thirty subspecies slots bytes 158 to 397.
    for (int k = 0; k < 5; ++k) {
      row.text(word, 118 + 8 * k, 8);
      if (word[0]) r.species_types.push_back(species_res.find_species_type(word));
    }
    for (int k = 0; k < 30; ++k) {
      row.text(word, 158 + 8 * k, 8);
      if (word[0]) r.subspecies.push_back(species_res.find_subspecies(word));
    }
    r.species_types.shrink_to_fit();
    r.subspecies.shrink_to_fit();
    r.text = row.long_text(398, 128);
  });
}

std::uint8_t DiseaseRes::pick(int subspecies, int category) const {
  return choose(subspecies, category, [](int total) { return util.random_range(1, total); });
}

std::uint8_t DiseaseRes::choose(int subspecies, int category, const std::function<int(int)>& draw) const {
  std::vector<const DiseaseEntry*> fitting;
  int total = 0;
  for (const DiseaseEntry& e : rows_.all())
    if (e.category == category && e.affects_species(subspecies)) {
      fitting.push_back(&e);
      total += e.weight;
    }
  // No entry, or weights that are all 0: nothing to draw.
  if (fitting.empty() || total <= 0) return 0;
  int r = draw(total);
  // Walks from the last entry back. With weights 5, 3, 2 and a draw of 4, 4 - 2 leaves 2 and 2 - 3
  // leaves -1, so the second entry is chosen.
  for (auto it = fitting.rbegin(); it != fitting.rend(); ++it) {
    r -= (*it)->weight;
    if (r < 1) return (*it)->number;
  }
  return 0;
}
