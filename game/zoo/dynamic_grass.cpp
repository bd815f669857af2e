#include "game/zoo/dynamic_grass.h"

DynamicGrass dynamic_grass;

// No patches are grown yet, so there is nothing to drop.
void DynamicGrass::drop_patches_in_area(int /*x1*/, int /*y1*/, int /*x2*/, int /*y2*/) {}
