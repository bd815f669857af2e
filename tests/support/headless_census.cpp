/*
 * Turns what a run reports about its units into tallies that can be queried and printed. Calls for
 * units that come, start a task or leave update plain counters and a map keyed by subspecies,
 * whose entries appear on first use. The totals, the list of rule tasks nobody began and the
 * printed report are computed from that map on request, so they can be asked for at any point in a
 * run.
 */
#include "tests/support/headless_census.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "game/animals/unit_animal.h"
#include "game/data/species_res.h"
#include "game/units/task_res.h"
#include "game/units/task_type.h"
#include "game/units/unit.h"

namespace {

// The generic mating task and the species' own ("UNIT_TASK_KOALA_MATE").
bool is_mating(std::int32_t code) {
  // A code without a name leaves n at 0 and fails the length test, which also keeps name + n - 5
  // inside the string. "UNIT_TASK_KOALA_MATE" has 20 characters, so the comparison starts at
  // offset 15, at "_MATE".
  const char* name = task_name(code);
  const std::size_t n = name ? std::strlen(name) : 0;
  return n > 5 && std::strcmp(name + n - 5, "_MATE") == 0;
}

}  // namespace

CensusKind HeadlessCensus::kind_of(Unit& unit) {
  if (unit.as_animal()) return CensusKind::ANIMAL;
  if (unit.as_visitor()) return CensusKind::VISITOR;
  if (unit.as_staff()) return CensusKind::STAFF;
  return CensusKind::OTHER;
}

std::string HeadlessCensus::describe(Unit& unit) {
  switch (kind_of(unit)) {
    case CensusKind::ANIMAL:
      // The range test comes before the lookup, so a type outside the table prints "?" instead of
      // indexing past it.
      return std::string("animal ") + (unit.type >= 1 && unit.type <= species_res.subspecies_count()
                                           ? species_res.subspecies(unit.type).code
                                           : "?");
    case CensusKind::VISITOR: return "visitor";
    case CensusKind::STAFF: return "staff type " + std::to_string(unit.type);
    default: return "unit type " + std::to_string(unit.type);
  }
}

void HeadlessCensus::came(Unit& unit, bool started) {
  if (!started) return;
  const CensusKind kind = kind_of(unit);
  if (kind == CensusKind::ANIMAL) ++species[unit.type].births;
  if (kind == CensusKind::VISITOR) ++arrivals;
}

// The set keeps a code once however often it is begun, but matings and grown rise on each call, so
// the caller must call this once per start and not once per tick.
void HeadlessCensus::began(Unit& unit, std::int32_t code) {
  if (!unit.as_animal()) return;
  SpeciesCensus& s = species[unit.type];
  s.codes.insert(code);
  if (is_mating(code)) ++s.matings;
  if (code == TASK_GROW_UP) ++s.grown;
}

void HeadlessCensus::saw(Unit& unit, std::int32_t code) {
  if (unit.as_animal() && code > 0) species[unit.type].codes.insert(code);
}

// Takes plain values instead of a Unit, so the caller must have noted kind, subspecies and last
// task beforehand. Any last task is accepted as the key, not just the death tasks, so an animal
// that left during another task is filed under that one.
void HeadlessCensus::went(CensusKind kind, std::int16_t subspecies, std::int32_t code) {
  switch (kind) {
    case CensusKind::ANIMAL:
      ++animals_gone;
      ++species[subspecies].deaths[code];
      break;
    case CensusKind::VISITOR: ++visitors_gone; break;
    case CensusKind::STAFF: ++staff_gone; break;
    default: break;
  }
}

void HeadlessCensus::box_left(double minutes) {
  ++box_exits;
  longest_box_stay = std::max(longest_box_stay, minutes);
}

// Uses find because the map is const here and a lookup must not add empty entries.
int HeadlessCensus::deaths_by(std::int32_t code) const {
  int n = 0;
  for (const auto& [subspecies, s] : species) {
    const auto it = s.deaths.find(code);
    if (it != s.deaths.end()) n += it->second;
  }
  return n;
}

std::string HeadlessCensus::deaths_by_kind(std::int32_t code) const {
  std::string out;
  for (const auto& [subspecies, s] : species) {
    const auto it = s.deaths.find(code);
    if (it == s.deaths.end() || it->second == 0) continue;
    out += out.empty() ? "" : ", ";
    out += (subspecies >= 1 && subspecies <= species_res.subspecies_count() ? species_res.subspecies(subspecies).code
                                                                            : "?");
    out += " " + std::to_string(it->second);
  }
  return out;
}

int HeadlessCensus::births() const {
  int n = 0;
  for (const auto& [subspecies, s] : species) n += s.births;
  return n;
}

int HeadlessCensus::matings() const {
  int n = 0;
  for (const auto& [subspecies, s] : species) n += s.matings;
  return n;
}

int HeadlessCensus::grown() const {
  int n = 0;
  for (const auto& [subspecies, s] : species) n += s.grown;
  return n;
}

// Only subspecies with an entry in the map get a block; one that was never recorded is absent,
// even if it has rules.
std::string HeadlessCensus::report() const {
  const auto name_of = [](std::int16_t subspecies) {
    return subspecies >= 1 && subspecies <= species_res.subspecies_count() ? species_res.subspecies(subspecies).code
                                                                          : "?";
  };
  std::string out;
  for (const auto& [subspecies, s] : species) {
    char head[160];
    std::snprintf(head, sizeof head, "%-9s births %3d matings %3d grown %3d deaths:", name_of(subspecies), s.births,
                  s.matings, s.grown);
    out += head;
    for (const auto& [code, n] : s.deaths) out += " " + short_task_name(code) + " " + std::to_string(n);
    out += "\n          codes:";
    for (const std::int32_t code : s.codes) out += " " + short_task_name(code);
    out += "\n          never:";
    for (const std::int32_t code : never_ran(subspecies)) out += " " + short_task_name(code);
    out += "\n";
  }
  for (const std::string& line : held_lines) out += line + "\n";
  return out;
}

// Collecting the rule codes in a set drops repeats and gives ascending order. A subspecies without
// an entry gets all its positive rule codes back; one without a rule list gets none.
std::vector<std::int32_t> HeadlessCensus::never_ran(std::int16_t subspecies) const {
  std::set<std::int32_t> rules;
  if (const AnimalTaskRuleList* list = task_res.species_rules(subspecies))
    for (const AnimalTaskRule& r : list->rules)
      if (r.task_code > 0) rules.insert(r.task_code);
  const auto it = species.find(subspecies);
  std::vector<std::int32_t> out;
  for (const std::int32_t code : rules)
    if (it == species.end() || !it->second.codes.count(code)) out.push_back(code);
  return out;
}

// "UNIT_TASK_KOALA_MATE" becomes "KOALA_MATE"; a name without the prefix stays whole, and a code
// without a name becomes its number.
std::string short_task_name(std::int32_t code) {
  const char* name = task_name(code);
  if (!name) return std::to_string(code);
  constexpr const char* PREFIX = "UNIT_TASK_";
  return std::strncmp(name, PREFIX, std::strlen(PREFIX)) == 0 ? name + std::strlen(PREFIX) : name;
}
