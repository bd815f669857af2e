// Until the ground is drawn from the map the change report has nobody to tell.
#include "game/zoo/zoo.h"

void Zoo::invalidate_area(int /*x1*/, int /*y1*/, int /*x2*/, int /*y2*/, std::uint8_t /*what*/) {}
