#pragma once
// Staff of a zoo: the workers, the managers whom the research screens list,
// and the player's character, who counts as staff of its own kind (11).
#include "game/people/unit_human.h"

class UnitStaff : public UnitHuman {
 public:
  UnitStaff* as_staff() override { return this; }
  float morale = 0.0f;
};

class UnitManager : public UnitStaff {
 public:
  UnitManager* as_manager() override { return this; }
};

class UnitPlayerCharacter : public UnitStaff {
 public:
  UnitPlayerCharacter* as_player_character() override { return this; }
};
