// The panther's toys: the cat rock, scratching post, artificial prey and
// boomer ball of its cage. The cat rock's and the post's places are the
// ones every cat that uses them shares.
#include "game/animals/species/cage_toy_task.h"
#include "game/animals/species/panther_task.h"

namespace {

// clang-format off
constexpr CageToy TOYS[] = {
    {"UNIT_TASK_PANTHER_LIE_ON_CAT_ROCK", 866, 866, 87, "USE_CATROCK_LEOPARD", "UNIT_ORDER_PANTHER_LIE_ON_CAT_ROCK", true},
    {"UNIT_TASK_PANTHER_PLAY_WITH_SCRATCHING_POST", 867, 869, 140, "USE_SCRATCHP_LEOPARD", "ORDER_PANTHER_PLAY_SCRAT_PO", true},
    {"UNIT_TASK_PANTHER_PLAY_WITH_ARTIFICIAL_ANIMAL", 870, 872, 134, "USE_ARTIFIAN_PANTHER", "ORDER_PANTHER_PLAY_AI_ANIMAL", true},
    {"UNIT_TASK_PANTHER_PLAY_BOOMER_BALL", 873, 873, 86, "USE_BOOMBALL_PANTHER", "ORDER_PANTHER_PLAY_BOOMER_BALL", false},
};
// clang-format on

}  // namespace

void register_panther_toy_tasks() {
  register_cage_toy_tasks<UnitPanther, &Unit::as_panther>(UNIT_TASK_PANTHER_LIE_ON_CAT_ROCK, TOYS);
}
