#include "game/screens/scenario_path_panel.h"

ScenarioPathPanel scenario_path_panel;
