#include "game/screens/report_management_panel.h"

ReportManagementPanel report_management_panel;
