// The fence plane's drop until the drawn planes are built: it only notes
// that the plane must be built again.
#include "game/zoo/zoo.h"

void Zoo::invalidate_fence_plane() { fence_plane_dropped = true; }
