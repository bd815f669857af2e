/*
 * Defines the finance page's global object and relies on shared tab functions to place, show and
 * hide it.
 */
#include "game/screens/report_report_panel.h"

#include "game/screens/report/report_tab.h"

ReportReportPanel report_report_panel;

int ReportReportPanel::init_derived() {
  place_report_tab(*this);
  return 1;
}

void ReportReportPanel::show() { show_report_tab(*this); }

void ReportReportPanel::hide() { hide_report_tab(*this); }
