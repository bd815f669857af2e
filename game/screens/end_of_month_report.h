#pragma once
// The month-end report. So far the panel the zoo view opens, closes,
// draws and routes input to; what it shows comes with the screen.
#include "game/screens/screen_panel.h"

class EndOfMonthReport : public ScreenPanel {
 public:
};

extern EndOfMonthReport end_of_month_report;
