/*
 * Defines the research page's global object, with its placing, showing and hiding done by the
 * shared tab functions.
 */
#include "game/screens/report_research_panel.h"

#include "game/screens/report/report_tab.h"

ReportResearchPanel report_research_panel;

int ReportResearchPanel::init_derived() {
  place_report_tab(*this);
  return 1;
}

void ReportResearchPanel::show() { show_report_tab(*this); }

void ReportResearchPanel::hide() { hide_report_tab(*this); }
