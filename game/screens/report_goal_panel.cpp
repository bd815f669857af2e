#include "game/screens/report_goal_panel.h"

ReportGoalPanel report_goal_panel;
