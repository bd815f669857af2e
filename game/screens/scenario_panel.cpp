#include "game/screens/scenario_panel.h"

ScenarioPanel scenario_panel;
