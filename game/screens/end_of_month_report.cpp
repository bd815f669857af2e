/*
 * Defines the shared month-end panel object, which adds nothing to ScreenPanel.
 */
#include "game/screens/end_of_month_report.h"

EndOfMonthReport end_of_month_report;
