/*
 * Defines the global report panel that the header declares for other code.
 */
#include "game/screens/report_panel.h"

ReportPanel report_panel;
