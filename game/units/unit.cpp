#include "game/units/unit.h"

#include "game/zoo/zoo_array.h"

Zoo* Unit::zoo() { return zoo_array.get(zoo_index); }
