// The unit tests open a device for each picture test: the process keeps the
// OpenGL share group, so the programs one test linked (and the driver's
// compiled variants of them) serve the next. The whole-program drivers keep
// the game's rule, the group going with the last device, before SDL shuts
// its video down.
#include "platform/gfx/gl/gl_share_group.h"

namespace {

[[maybe_unused]] const bool share_group_kept = (platform::gfx::keep_gl_share_group(), true);

}  // namespace
