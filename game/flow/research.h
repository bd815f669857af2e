#pragma once
// Research as the firms and the notices see it: a manager's project record,
// the subject it studies, and the staff's answers about managers, which the
// staff code registers once managers exist (until then nobody is a manager).
#include <cstdint>

#include "game/data/job_applicant.h"  // ResearchKind

// One entry of a manager's project list.
struct ResearchProject {
  std::uint8_t subject_kind = RESEARCH_SUBSPECIES;  // a ResearchKind
  std::int16_t subject_id = 0;
  float progress = 0.0f;  // complete at 100
  std::uint8_t active = 0;
  float funding = 0.0f;      // what the whole project costs
  float last_update = 0.0f;  // minutes into the month when it last advanced

  bool complete() const { return progress >= 100.0f; }
};

class ResearchHooks {
 public:
  virtual ~ResearchHooks() = default;
  // The unit exists and is a manager.
  virtual bool is_manager(std::int16_t /*unit_id*/) { return false; }
  // The manager's project n (from 1); null outside its list or for a unit
  // that is not a manager.
  virtual ResearchProject* project(std::int16_t /*unit_id*/, std::int32_t /*n*/) { return nullptr; }
  // The end-of-month report or the scenario panel is on the screen.
  virtual bool report_or_scenario_shown() { return false; }
};

ResearchHooks& research_hooks();
// nullptr puts the defaults back.
void set_research_hooks(ResearchHooks* hooks);

// A subject's name as the player reads it, and the name of its picture in the
// research pictures' layout (the subject's code, at most 8 characters); ""
// for a subject outside its table.
const char* research_subject_name(std::uint8_t kind, std::int16_t id);
const char* research_subject_picture(std::uint8_t kind, std::int16_t id);
