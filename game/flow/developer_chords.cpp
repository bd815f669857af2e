#include "game/flow/developer_chords.h"

#include "game/flow/research.h"
#include "game/people/research_project.h"
#include "game/people/unit_staff.h"
#include "game/screens/report/report_research_panel.h"
#include "game/screens/report/research_panel.h"
#include "game/view/zoo_view.h"
#include "game/zoo/zoo.h"

void complete_all_research() {
  Zoo* zoo = zoo_view.current_zoo();
  if (!zoo) return;
  for (std::int32_t n = zoo->staff_count(); n >= 1; --n) {
    const UnitStaff* staff = zoo->staff(n);
    if (!staff || !is_research_manager(staff->id)) continue;
    for (std::int32_t p = 1; ResearchProject* project = manager_project(staff->id, p); ++p) {
      if (project->is_complete()) continue;
      project->active = 1;
      project->progress = 100.0f;
    }
  }
  research_panel.refresh();
  report_research_panel.refresh();
}
