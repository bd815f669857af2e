#pragma once
// The rhino's species class: it rolls, picks at the soil and grazes on the
// ground of its cage, browses leaf plants anywhere in the zoo, stomps and
// lies idle, a mother suckles her calf, a chase turns into a fight, two
// rhinos play-fight, it charges a visitor it meets, and it plays with the
// artificial prey, barrel and boomer ball of its cage. No own fields: it
// saves the animal's state, and keeps the animal's event handling (snow
// does not send it to shelter).
#include <cstdint>

#include "game/animals/unit_animal.h"

inline constexpr std::int32_t UNIT_TASK_RHINO_IDLE_LIE = 294, UNIT_TASK_RHINO_ROLL = 295,
                              UNIT_TASK_RHINO_FEED_CHILD = 296, UNIT_TASK_RHINO_DRINK_MILK = 297,
                              UNIT_TASK_RHINO_EAT_LEAF = 298, UNIT_TASK_RHINO_PICK_SOIL = 299,
                              UNIT_TASK_RHINO_CHARGE = 300, UNIT_TASK_RHINO_CHASING = 301,
                              UNIT_TASK_RHINO_CHASED = 302, UNIT_TASK_RHINO_PLAY_WITH_ARTIFICIAL_ANIMAL = 303,
                              UNIT_TASK_RHINO_PLAY_WITH_BARREL = 304, UNIT_TASK_RHINO_PLAY_BOOMER_BALL = 305,
                              UNIT_TASK_RHINO_STOMP_GROUND = 306, UNIT_TASK_RHINO_PLAY_FIGHT = 307,
                              UNIT_TASK_RHINO_EAT_GRASS = 308;
// The rhino's step codes.
inline constexpr std::int32_t RHINO_FIRST_STEP = 956, RHINO_LAST_STEP = 1003;

class UnitRhino : public UnitAnimal {
 public:
  UnitRhino* as_rhino() override { return this; }
};

// The rhino's tasks replace their placeholders; run by register_species_tasks.
void register_rhino_tasks();
