#pragma once
// What a headless zoo's units did over a run, counted as the units come,
// change task and go: for the soak test and the soak program. The headless
// zoo tells it of every unit it sees each tick (headless_sim.cpp).
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

class Unit;

// Whose a unit is, as far as the census tells units apart.
enum class CensusKind : std::uint8_t { NONE, ANIMAL, VISITOR, STAFF, OTHER };

// One subspecies' life over the run.
struct SpeciesCensus {
  std::set<std::int32_t> codes;  // task codes begun
  int births = 0, matings = 0, grown = 0;
  std::map<std::int32_t, int> deaths;  // by the task the animal last had (12-16: the death tasks)
};

class HeadlessCensus {
 public:
  static constexpr std::int32_t TASK_MATE = 9, TASK_GROW_UP = 11;
  static constexpr std::int32_t FIRST_DEATH = 12, LAST_DEATH = 16, DIE_ILLNESS = 12, DIE_INJURY = 13, DIE_HUNGRY = 15,
                                DIE_THIRSTY = 16;

  // A unit seen for the first time; `started` is false for those the zoo
  // was built with.
  void came(Unit& unit, bool started);
  // A unit begins a task (code above 0).
  void began(Unit& unit, std::int32_t code);
  // A task code seen under the unit's current one (suspended): noted as
  // begun, not counted as a mating or a growing up again.
  void saw(Unit& unit, std::int32_t code);
  // A unit of `kind` and `subspecies` left the world; `code` its last task.
  void went(CensusKind kind, std::int16_t subspecies, std::int32_t code);
  // An animal was shut in a treatment box: a cure begins.
  void box_entered() { ++box_entries; }
  // An animal left a treatment box after `minutes` in it: its cure is over.
  void box_left(double minutes);
  void held(const std::string& line) { held_lines.push_back(line); }

  static CensusKind kind_of(Unit& unit);
  // "animal KOALA", "visitor", "staff type 2", "unit type 5": whose a HELD
  // line is.
  static std::string describe(Unit& unit);

  std::map<std::int16_t, SpeciesCensus> species;
  int arrivals = 0, visitors_gone = 0, staff_gone = 0, animals_gone = 0;
  int box_entries = 0, box_exits = 0;
  double longest_box_stay = 0.0;
  std::vector<std::string> held_lines;

  // Deaths of every species by one cause.
  int deaths_by(std::int32_t code) const;
  // "GIRAFFE 3, ELEPHANT 1": the kinds that died of the cause; "" for none.
  std::string deaths_by_kind(std::int32_t code) const;
  int births() const;
  int matings() const;
  int grown() const;
  // The task codes of the subspecies' rules that no animal of it began.
  std::vector<std::int32_t> never_ran(std::int16_t subspecies) const;
  // Per species (by its subspecies code): births, matings, growing up,
  // deaths by cause, the task codes begun and those of its rules never
  // begun; then the HELD lines.
  std::string report() const;
};

// The task's name without its "UNIT_TASK_" prefix.
std::string short_task_name(std::int32_t code);
