// The rhino's toys: the artificial prey, the barrel and the boomer ball of
// its cage, each with a place of the rhino's own.
#include "game/animals/species/cage_toy_task.h"
#include "game/animals/species/rhino_task.h"

namespace {

// clang-format off
constexpr CageToy TOYS[] = {
    {"UNIT_TASK_RHINO_PLAY_WITH_ARTIFICIAL_ANIMAL", 987, 989, 134, "USE_ARTIFIAN_RHINO", "ORDER_RHINO_PLAY_AI_ANIMAL", true},
    {"UNIT_TASK_RHINO_PLAY_WITH_BARREL", 991, 993, 135, "USE_BARREL_RHINO", "ORDER_RHINO_PLAY_WITH_BARREL", true},
    {"UNIT_TASK_RHINO_PLAY_BOOMER_BALL", 990, 990, 86, "USE_BOOMBALL_RHINO", "ORDER_RHINO_PLAY_BOOMER_BALL", false},
};
// clang-format on

}  // namespace

void register_rhino_toy_tasks() {
  register_cage_toy_tasks<UnitRhino, &Unit::as_rhino>(UNIT_TASK_RHINO_PLAY_WITH_ARTIFICIAL_ANIMAL, TOYS);
}
