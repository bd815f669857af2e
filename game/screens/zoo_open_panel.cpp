#include "game/screens/zoo_open_panel.h"

ZooOpenPanel zoo_open_panel;
