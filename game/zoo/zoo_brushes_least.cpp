// Until the terrain brushes land a stroke changes nothing.
#include "game/zoo/zoo.h"

float Zoo::raise_terrain_rect(int /*x1*/, int /*y1*/, int /*x2*/, int /*y2*/, float /*amount*/,
                              std::int16_t /*fall_off*/, bool /*add*/) {
  return 0.0f;
}
