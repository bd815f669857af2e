#pragma once
// A manager's research project: the subject it studies (a species, the cure
// of a disease, an education subject, goods or an item type), its progress
// and the money the whole project costs. It advances every game hour while
// its manager has an office, charging its share of the funding, and once
// complete unlocks the subject for the zoo.
#include <cstdint>

#include "game/data/job_applicant.h"  // ResearchKind

class UnitManager;

// The (kind, id) pair a project studies, with the values of the subject's
// table record; a kind outside 0 to 4, or an id outside its table, gives an
// empty text and 0.
struct ResearchSubject {
  std::int32_t kind = RESEARCH_SUBSPECIES;
  std::int32_t id = 0;

  const char* name_key() const;
  // The research pictures' name: the record's code; "disease" for a
  // disease; an item type's name when its class is 5, else its kind's name.
  const char* picture_name() const;
  // The kind's [UMANAGER] multiplier ("RsrchSpA", "C", "E", "G", "I") x the
  // record's research speed.
  float research_factor() const;
  // The full funding: the record's highest cost, the most a project can
  // have and the divisor of the hourly gain (full funding, full rate).
  float max_funding() const;
  // The minimum funding: the record's lowest cost, the least a project can
  // have and its funding when it starts.
  float min_funding() const;
  // The record's description; null when it has none.
  const char* description() const;
  // The subject is open to research (its record's research speed above 0).
  bool researchable() const;
};

struct ResearchProject {
  // The stored record: kind (i32), id (i32), progress, funding, last update
  // (floats), active (byte).
  static constexpr int RECORD_SIZE = 21;

  std::int32_t subject_kind = RESEARCH_SUBSPECIES;  // a ResearchKind
  std::int32_t subject_id = 0;
  float progress = 0.0f;  // complete at 100
  std::uint8_t active = 0;
  float funding = 0.0f;      // what the whole project costs
  float last_update = 0.0f;  // calendar minutes within the month of the last advance

  ResearchSubject subject() const { return {subject_kind, subject_id}; }
  bool is_complete() const { return progress >= 100.0f; }
  // Active, with the funding, from now.
  void start(float money);
  // Inactive and back to nothing, from now.
  void clear();
  // One hourly research step of the manager's project (the manager's own
  // list holds it).
  void advance(UnitManager& manager);
  // The game minutes the manager needs for the whole project at that
  // funding; 0 when the subject or the manager makes no progress at all.
  float minutes_to_complete(const UnitManager& manager, float money) const;

  void write(std::uint8_t* out) const;
  // The finished project's news: the animal of a species in a late
  // scenario, the message, the firm's queue of results, the add-item list.
  void finish(UnitManager& manager);
  // A kind outside 0 to 4 is kept as read: every accessor answers it with
  // nothing, and the firm never counts it. False for a progress, funding or
  // time that is not finite.
  bool read(const std::uint8_t* in);
};
