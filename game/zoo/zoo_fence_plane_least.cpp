// The fence and track planes' drops until the drawn planes are built: they
// only note that the plane must be built again.
#include "game/zoo/zoo.h"

void Zoo::invalidate_fence_plane() { fence_plane_dropped = true; }
void Zoo::invalidate_track_plane() { fence_plane_dropped = true; }
