/*
 * Defines the goal page's global object and leaves its placing, showing and hiding to shared tab
 * functions.
 */
#include "game/screens/report_goal_panel.h"

#include "game/screens/report/report_tab.h"

ReportGoalPanel report_goal_panel;

int ReportGoalPanel::init_derived() {
  place_report_tab(*this);
  return 1;
}

void ReportGoalPanel::show() { show_report_tab(*this); }

void ReportGoalPanel::hide() { hide_report_tab(*this); }
