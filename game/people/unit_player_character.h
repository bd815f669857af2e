#pragma once
// The player's own character, who works as a zoo keeper of its own kind
// (11): it carries the player's name, starts with the skills the career
// has earned, works for no salary, never loses heart and never walks out.
#include "game/people/unit_zoo_keeper.h"

class UnitPlayerCharacter : public UnitZooKeeper {
 public:
  // The staff member's start; in a scenario the four skills grow from the
  // career's base skills with the share of scenarios it has results for,
  // and diligence and morale are full, the salary nothing.
  void init(std::int16_t zoo, std::int16_t x, std::int16_t z, std::int16_t type_of_person,
            std::uint8_t gender_letter, const HumanLook* human_look) override;
  // The player's name from the career profile.
  const char* display_name() override;
  UnitPlayerCharacter* as_player_character() override { return this; }
  bool write(File& file) override;  // the keeper's record and an empty block
  bool read(File& file) override;

  // A base skill grown by the share of the scenarios the career has results
  // for: base + (100 - base) x results / scenarios, the base alone without
  // scenarios; never past 100.
  static float career_skill(float base, std::int32_t results, std::int32_t scenarios);
};
