#include "game/screens/report_report_panel.h"

ReportReportPanel report_report_panel;
