#pragma once
// The leopard's species class: it sleeps and claws on trees, carries its
// food away from company, grooms, suckles and plays with its young, chases
// and fights, and uses cat rocks, scratching posts and logs.
//
// leopard.cpp: the class (saved block, animation condition, weather);
// leopard_tasks.cpp: its tasks 191 to 211; leopard_eat.cpp: its eating.
#include <cstdarg>
#include <cstdint>

#include "game/animals/unit_animal.h"

inline constexpr std::int32_t UNIT_TASK_LEOPARD_SLEEP_ON_TREE = 191, UNIT_TASK_LEOPARD_EAT = 192,
                              UNIT_TASK_LEOPARD_LICK_CHILDREN = 193, UNIT_TASK_LEOPARD_BEING_LICKED = 194,
                              UNIT_TASK_LEOPARD_PLAY_MOM_TAIL = 195, UNIT_TASK_LEOPARD_TAIL_BEING_PLAYED = 196,
                              UNIT_TASK_LEOPARD_CLAW_TREE = 197, UNIT_TASK_LEOPARD_FEED_CHILD = 198,
                              UNIT_TASK_LEOPARD_DRINK_MILK = 199, UNIT_TASK_LEOPARD_STRETCH_BODY = 200,
                              UNIT_TASK_LEOPARD_IDLE_LIE = 201, UNIT_TASK_LEOPARD_IDLE_LOOK_AROUND = 202,
                              UNIT_TASK_LEOPARD_CHASING = 203, UNIT_TASK_LEOPARD_CHASED = 204,
                              UNIT_TASK_LEOPARD_LIE_ON_CAT_ROCK = 205,
                              UNIT_TASK_LEOPARD_PLAY_WITH_SCRATCHING_POST = 206, UNIT_TASK_LEOPARD_WRAP_TAIL = 207,
                              UNIT_TASK_LEOPARD_RUB_MOM_HEAD = 208, UNIT_TASK_LEOPARD_RUB_CHILD_HEAD = 209,
                              UNIT_TASK_LEOPARD_DIG_WITH_BACK_LEG = 210, UNIT_TASK_LEOPARD_SIT_ON_LOG = 211;
// The leopard's step codes.
inline constexpr std::int32_t LEOPARD_FIRST_STEP = 637, LEOPARD_LAST_STEP = 713;
// Steps of its eating (640-646).
inline constexpr std::int32_t STEP_LEOPARD_EAT_START = 640, STEP_LEOPARD_EAT_CHOOSE = 641,
                              STEP_LEOPARD_EAT_DECIDE = 642, STEP_LEOPARD_EAT_PICK_UP = 643,
                              STEP_LEOPARD_EAT_CARRY = 644, STEP_LEOPARD_EAT_HERE = 645,
                              STEP_LEOPARD_EAT_DONE = 646;

class UnitLeopard : public UnitAnimal {
 public:
  // Its block: a reserved word (u32, always 0), then carrying_food (u8).
  static constexpr int LEOPARD_BLOCK_SIZE = 5;
  // Snow: draws above this send it up a tree, the others to its shelter.
  static constexpr std::int32_t SNOW_SHELTER_UP_TO = 70;

  int own_block_size() const override { return LEOPARD_BLOCK_SIZE; }
  void write_own_block(std::uint8_t* out) const override;
  bool read_own_block(const std::uint8_t* in) override;
  // Food in its mouth shows first.
  std::int16_t animation_condition() override;
  // Lightning and rain send it to its shelter, snow to its shelter or up a
  // tree; every other event is the unit's.
  std::int32_t handle_event(std::int32_t code, std::va_list args) override;
  UnitLeopard* as_leopard() override { return this; }

  // Nonzero while it holds food in its mouth (UNIT_TASK_LEOPARD_EAT).
  std::uint8_t carrying_food = 0;
};

// The leopard's tasks replace their placeholders; run by register_species_tasks.
void register_leopard_tasks();
// Its eating (leopard_eat.cpp).
void register_leopard_eat_task();
