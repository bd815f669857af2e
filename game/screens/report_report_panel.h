#pragma once
// The report screen's finance page. So far the panel the zoo view opens, closes,
// draws and routes input to; what it shows comes with the screen.
#include "game/screens/screen_panel.h"

class ReportReportPanel : public ScreenPanel {
 public:
};

extern ReportReportPanel report_report_panel;
