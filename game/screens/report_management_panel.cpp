/*
 * Defines the management page's global object, which passes itself to shared functions to be
 * placed, shown and hidden.
 */
#include "game/screens/report_management_panel.h"

#include "game/screens/report/report_tab.h"

ReportManagementPanel report_management_panel;

int ReportManagementPanel::init_derived() {
  place_report_tab(*this);
  return 1;
}

void ReportManagementPanel::show() { show_report_tab(*this); }

void ReportManagementPanel::hide() { hide_report_tab(*this); }
