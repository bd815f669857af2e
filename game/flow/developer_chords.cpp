/*
 * Bulk changes to the running game, each made in one call. The staff, visitor bonus and research
 * changes work on the zoo the view shows and do nothing without one, while the exhibit unlock goes
 * to the player profile and needs no zoo. Where an open screen lists what was changed, the data is
 * altered first and the screen rebuilt last.
 */
#include "game/flow/developer_chords.h"

#include <algorithm>

#include "game/flow/player_profile.h"
#include "game/flow/research.h"
#include "game/flow/scenario_res.h"
#include "game/people/research_project.h"
#include "game/people/staff_kinds.h"
#include "game/screens/report/report_research_panel.h"
#include "game/screens/report/research_panel.h"
#include "game/screens/setup/save_load_exhibit_panel.h"
#include "game/view/zoo_view.h"
#include "game/zoo/cage_file_array.h"
#include "game/zoo/zoo.h"

namespace {

constexpr float FULL_SKILL = 100.0f;

// The fields a hired applicant's skills land in, each at full.
void max_skills(UnitStaff& staff) {
  staff.diligence = FULL_SKILL;
  // Each as_ call yields null for a staff member of another kind, so only the skills of its own
  // kind are written.
  if (UnitManager* m = staff.as_manager()) m->management = m->knowledge = FULL_SKILL;
  if (UnitZooKeeper* k = staff.as_zoo_keeper()) k->subdue = k->care = k->feeding = k->curing = FULL_SKILL;
  if (UnitTourGuide* g = staff.as_tour_guide()) g->communication = FULL_SKILL;
  if (UnitMaintenance* w = staff.as_maintenance()) w->technical = FULL_SKILL;
  if (UnitGroundsKeeper* w = staff.as_grounds_keeper()) w->cleaning = FULL_SKILL;
}

}  // namespace

void unlock_all_scenario_exhibits() {
  for (int i = 1; i <= scenario_res.count(); ++i)
    for (const std::int16_t subspecies : scenario_res.scenario(i).unlock_exhibits)
      player_profile.unlock_exhibit(subspecies);
  // The scan must follow the unlocks and precede fill_list, so that the rows are built from the
  // new list.
  cage_file_array.scan();
  if (save_load_exhibit_panel.is_open()) save_load_exhibit_panel.fill_list(0);
}

void max_staff_skills() {
  Zoo* zoo = zoo_view.current_zoo();
  if (!zoo) return;
  for (std::int32_t n = zoo->staff_count(); n >= 1; --n) {
    UnitStaff* staff = zoo->staff(n);
    // The player's character answers as a zoo keeper but keeps its own skills.
    if (staff && !staff->as_player_character()) max_skills(*staff);
  }
}

void raise_visitor_bonus(int step) {
  Zoo* zoo = zoo_view.current_zoo();
  if (!zoo) return;
  // The sum is clamped as an int before it is narrowed: 95 with a step of 10 gives 105 and is
  // stored as 100. A negative step stops at 0.
  zoo->target_adjustment = static_cast<std::int8_t>(std::clamp(zoo->target_adjustment + step, 0, 100));
}

void complete_all_research() {
  Zoo* zoo = zoo_view.current_zoo();
  if (!zoo) return;
  for (std::int32_t n = zoo->staff_count(); n >= 1; --n) {
    const UnitStaff* staff = zoo->staff(n);
    if (!staff || !is_research_manager(staff->id)) continue;
    // Projects are numbered from 1, and the first null ends the manager's list.
    for (std::int32_t p = 1; ResearchProject* project = manager_project(staff->id, p); ++p) {
      if (project->is_complete()) continue;
      project->active = 1;
      project->progress = 100.0f;
    }
  }
  research_panel.refresh();
  report_research_panel.refresh();
}
