#pragma once
// How units react when they meet: RESOURCE\RESPOND.RES holds, per animal
// subspecies or person type (the entry's name), lists of responses keyed by
// game-object event. A response names a task for the unit that was looked at
// and/or one for the unit that looked, with a condition over the pair; the
// highest priority that passes wins, ties drawn by frequency.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "game/data/math_expression_respond.h"

class ResArchive;
class Unit;
class Util;

struct Response {
  std::int32_t distance = -1;  // "UnitDist": the largest footprint gap in cells; -1 any
  std::unique_ptr<MathExpressionRespond> condition;
  std::int32_t this_task = 0;   // "This.TaskId"; 0 none
  std::int32_t other_task = 0;  // "Other.TaskId"; 0 none
  std::int8_t priority = 0;
  std::int8_t frequency = 0;        // 0: never chosen
  std::int8_t check_frequency = 1;  // considered on one frame in this many (below 1: every frame)
};

struct ResponseList {
  static constexpr int MAX_RESPONSES = 10;
  std::int32_t event = 0;  // a GO_EVENT code; 0 for an unknown name
  Response responses[MAX_RESPONSES];
  std::int16_t count = 0;
};

struct RespondEntry {
  std::int16_t subspecies = 0;   // 0 when the name is no subspecies
  std::int16_t person_type = 0;  // 0 when the name is no person type
  std::vector<ResponseList> lists;
};

class RespondRes {
 public:
  static constexpr int CONDITION_SIZE = 12345, CONTINUATION_SIZE = 2345;

  ~RespondRes() { release(); }

  // Reads RESOURCE\RESPOND.RES; a missing archive is reported by the file layer.
  void init();
  void release() {
    entries_.clear();
    indexed_ = false;
  }
  // Every entry of an opened archive, its name looked up as a subspecies and
  // as a person type.
  void load(ResArchive& archive);
  // One entry's text. Keys before the first list or response, and an
  // eleventh response of a list with its keys, are passed over with a
  // warning; a word the reader cannot pass (an '=') ends the entry with one.
  static void read_entry(RespondEntry& entry, const char* text, std::size_t length);

  // The entry of the unit's subspecies (an animal) or person type (a
  // person); null for other units or when there is none.
  const RespondEntry* responses_for(Unit& unit) const;
  // The response of `entry` to event `event` for this unit meeting the other:
  // among those that pass their frequency, check-frequency, distance,
  // can-start and condition tests, the highest priority, drawn by frequency
  // with `random`; null when none passes.
  static const Response* find_response(const RespondEntry& entry, std::int32_t event, Unit& this_unit,
                                       Unit& other, Util& random);

  int count() const { return static_cast<int>(entries_.size()); }
  const RespondEntry& entry(int i) const { return entries_[static_cast<std::size_t>(i - 1)]; }
  // The caller fills the entry before the next look-up.
  RespondEntry& add_entry() {
    indexed_ = false;
    return entries_.emplace_back();
  }

 private:
  // Every look-up walked the list to the unit's entry.
  void build_index() const;

  std::vector<RespondEntry> entries_;
  // 1-based number of the first entry of each subspecies and person type (0:
  // none), by the non-negative value; built at the first look-up after the
  // list changes.
  mutable std::vector<std::int16_t> first_of_subspecies_, first_of_person_;
  mutable bool indexed_ = false;
};

extern RespondRes respond_res;
