/*
 * Defines the list page's global object; placing, showing and hiding go through the shared tab
 * functions.
 */
#include "game/screens/report_list_panel.h"

#include "game/screens/report/report_tab.h"

ReportListPanel report_list_panel;

int ReportListPanel::init_derived() {
  place_report_tab(*this);
  return 1;
}

void ReportListPanel::show() { show_report_tab(*this); }

void ReportListPanel::hide() { hide_report_tab(*this); }
