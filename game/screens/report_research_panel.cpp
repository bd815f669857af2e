#include "game/screens/report_research_panel.h"

ReportResearchPanel report_research_panel;
