#pragma once
// The player's own character, who works as a zoo keeper of its own kind (11).
#include "game/people/unit_zoo_keeper.h"

class UnitPlayerCharacter : public UnitZooKeeper {
 public:
  UnitPlayerCharacter* as_player_character() override { return this; }
};
