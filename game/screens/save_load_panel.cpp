#include "game/screens/save_load_panel.h"

SaveLoadPanel save_load_panel;
