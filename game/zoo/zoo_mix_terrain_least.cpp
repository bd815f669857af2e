// Until the terrain redraw draws its mixes, a mix paints its first type.
#include "game/zoo/zoo.h"

std::int16_t Zoo::pick_mix_terrain(std::int16_t a, std::int16_t /*b*/, int /*i*/, int /*j*/) const { return a; }
