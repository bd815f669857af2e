#pragma once
// The hippo's species class: it lives in the water (deep water quenches its
// thirst), grazes on grass, carries its young on its back, rolls with the
// young of its exhibit and fights with its tusks. hippo.cpp: the class;
// hippo_tasks.cpp: walking to the water, grazing, lying, rolling, the toy
// and the sun rock; hippo_tasks_pair.cpp: suckling, fights, carrying.
#include <cstdint>

#include "game/animals/animal_riding.h"

class UnitHippo : public UnitRidingAnimal {
 public:
  // The task rules' hippo variables.
  static constexpr std::uint16_t VAR_LAST_WALK_MINUTE = 63, VAR_IS_RIDING_ADULT = 64, VAR_IS_CARRYING_BABY = 65,
                                 VAR_CARRYING_BABY = 66, VAR_CARRYING_TIME = 67;

  // The item kinds it looks for in its exhibit and the terrain it grazes on.
  static constexpr std::int16_t TOY_KIND = 138, SUN_ROCK_KIND = 141, GRASS_CLASS = 5;

  UnitHippo() : UnitRidingAnimal(RIDER_HIPPO) {}
  // Its block: last_walk_minute (f32), then the riding links.
  static constexpr int HIPPO_BLOCK_SIZE = 4 + RIDING_BLOCK_SIZE;
  int own_block_size() const override { return HIPPO_BLOCK_SIZE; }
  void write_own_block(std::uint8_t* out) const override;
  bool read_own_block(const std::uint8_t* in) override;
  UnitHippo* as_hippo() override { return this; }

  // The ground's height, and no thirst while it stands in deep water.
  void recalc_z() override;
  float species_value(std::uint16_t code) override;

  // Calendar minute of the month when its last walk to the water ended.
  float last_walk_minute = 0.0f;
};

// The hippo's task codes.
inline constexpr std::int32_t UNIT_TASK_HIPPO_WALK_AROUND = 146, UNIT_TASK_HIPPO_EAT_GRASS = 147,
                              UNIT_TASK_HIPPO_FEED_CHILD = 148, UNIT_TASK_HIPPO_DRINK_MILK = 149,
                              UNIT_TASK_HIPPO_LIE_DOWN = 150, UNIT_TASK_HIPPO_PLAY_FIGHT = 151,
                              UNIT_TASK_HIPPO_FIGHT_WITH_TUSK = 152, UNIT_TASK_HIPPO_RIDE_ADULT = 153,
                              UNIT_TASK_HIPPO_UNRIDE_ADULT = 154, UNIT_TASK_HIPPO_CARRY_BABY = 155,
                              UNIT_TASK_HIPPO_UNCARRY_BABY = 156, UNIT_TASK_HIPPO_GROUP_ROLL = 158,
                              UNIT_TASK_HIPPO_PLAY_WITH_PLASTIC_YARD_TOY = 159,
                              UNIT_TASK_HIPPO_LIE_ON_SUNBATHING_ROCK = 160;

// The hippo's tasks replace their placeholders; run by register_species_tasks.
void register_hippo_tasks();
void register_hippo_pair_tasks();
