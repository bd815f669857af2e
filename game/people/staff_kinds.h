#pragma once
// Every staff class: the workers, the zoo keeper, the player's character,
// the managers and their kinds.
#include "game/people/unit_manager.h"
#include "game/people/unit_player_character.h"
#include "game/people/unit_worker.h"
#include "game/people/unit_zoo_keeper.h"
