/*
 * Builds the person types from three sources: the table gives code, name and counts, a script
 * archive gives skills and salary factors, and a second archive gives the description. The
 * upper-case code of a row is the entry name in both archives. It also decides which person type
 * may supervise which.
 */
#include "game/data/human_res.h"

#include <strings.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/core/dbf_table.h"
#include "engine/core/oem_text.h"
#include "engine/core/res_archive.h"
#include "engine/core/text_reader.h"
#include "engine/core/util.h"

HumanRes human_res;

namespace {

// The position here is the index into skills and salary_factors, so the order must match the skill
// numbering used elsewhere.
const char* const SKILL_KEYS[SKILL_COUNT] = {"DILIGENCE",   "MANAGEMENT", "KNOWLEDGE", "SUBDUE",
                                             "ANIMAL_CARE", "FEED",       "CURE",      "COMMUNICATION",
                                             "TECHNICAL",   "CLEANING"};

// The float a keyword of the person script stands for; null for an unknown word.
float* person_field(PersonType& p, const char* word) {
  for (int i = 0; i < SKILL_COUNT; ++i) {
    const std::string skill = SKILL_KEYS[i];
    // For example, "MIN_FEED" sets skills[5].min and "SALARY_FEED_FACTOR" sets salary_factors[5].
    if (strcasecmp(word, ("MIN_" + skill).c_str()) == 0) return &p.skills[i].min;
    if (strcasecmp(word, ("MAX_" + skill).c_str()) == 0) return &p.skills[i].max;
    if (strcasecmp(word, ("SALARY_" + skill + "_FACTOR").c_str()) == 0) return &p.salary_factors[i];
  }
  if (strcasecmp(word, "SALARY_100_FACTOR") == 0) return &p.salary_100_factor;
  if (strcasecmp(word, "SALARY_MIN_FACTOR") == 0) return &p.salary_min_factor;
  if (strcasecmp(word, "SALARY_MAX_FACTOR") == 0) return &p.salary_max_factor;
  return nullptr;
}

void upper_code(char (&entry)[9], const char* code) {
  // Codes longer than 8 characters are cut to fit the entry name.
  std::snprintf(entry, sizeof entry, "%s", code);
  for (char* c = entry; *c; ++c) *c = Util::to_upper_char(*c);
}

}  // namespace

void HumanRes::read_script(PersonType& p, const char* text, std::size_t length) {
  TextReader reader;
  reader.open_memory(text, length);
  for (;;) {
    const char* word = reader.next_word();
    if (word == nullptr || *word == 0) break;
    // A comment runs to the end of its line, so the words in it are never taken as keywords.
    if (std::strncmp(word, "//", 2) == 0 || word[0] == '#') {
      reader.next_line();
      continue;
    }
    // An unknown word is skipped without an error. Its number is then read as the next word,
    // matches no keyword either, and is skipped too.
    if (float* field = person_field(p, word)) *field = script_float(reader.next_number());
  }
}

void HumanRes::init() {
  release();
  ShortResFile scripts("RESOURCE\\HUMAN.RES", true);
  ShortResFile descriptions("RESOURCE\\HUMAINFO.RES", true);
  // Both archives are locals, so everything needed from them must be copied while load runs.
  load(open_data_table("HUMAN", RECORD_LENGTH, CountWidth::bits32), &scripts, &descriptions);
}

void HumanRes::release() { rows_.clear(); }

void HumanRes::load(DbfTable& table, ResArchive* scripts, ResArchive* descriptions) {
  rows_.load(table, [&](const TableRecord& row, PersonType& r, int n) {
    r.number = static_cast<std::int16_t>(n);
    row.text(r.code, 0, 8);
    row.shown_text(r.name, 8, 32);
    r.footprint_size = static_cast<std::int16_t>(row.integer(40, 2));
    r.applicants_offered = static_cast<std::int16_t>(row.integer(42, 2));
    char entry[9];
    upper_code(entry, r.code);
    // Either archive may be null or lack the entry, and the row then keeps its table values alone.
    if (scripts && scripts->find(entry) != 0)
      read_script(r, reinterpret_cast<const char*>(scripts->get(entry)), scripts->entry_size(entry));
    if (descriptions && descriptions->find(entry) != 0) {
      const std::uint32_t size =
          std::min<std::uint32_t>(descriptions->entry_size(entry), PersonType::DESCRIPTION_SIZE);
      // A longer description is cut to the field's size, then converted in place from the OEM to
      // the ANSI character set.
      std::memcpy(r.description, descriptions->get(entry), size);
      oem_to_ansi(r.description, PersonType::DESCRIPTION_SIZE);
    }
  });
}

bool HumanRes::can_supervise(int a, int b) {
  // The player has the same rights as a zoo keeper, on either side of the question.
  if (a == PERSON_PLAYER) a = PERSON_ZOO_KEEPER;
  if (b == PERSON_PLAYER) b = PERSON_ZOO_KEEPER;
  // Each pair is supervisor first, then supervised, and the direction matters: 6 may supervise 2,
  // but 2 may not supervise 6. Combinations that are not listed are refused, including a type with
  // itself.
  static constexpr int PAIRS[][2] = {{6, 2},  {7, 2},  {9, 8}, {10, 2}, {10, 8},
                                     {10, 4}, {10, 3}, {5, 4}, {5, 3}};
  return std::any_of(std::begin(PAIRS), std::end(PAIRS),
                     [&](const int(&p)[2]) { return p[0] == a && p[1] == b; });
}
