// The modes' handlers. Each mode's own step fills its pair; until then a
// mode does nothing under the mouse.
#include <initializer_list>

#include "engine/app/input.h"
#include "game/screens/screens.h"
#include "game/units/unit_array.h"
#include "game/view/zoo_view.h"

