#include "game/screens/report_list_panel.h"

ReportListPanel report_list_panel;
