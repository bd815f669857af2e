#pragma once
// The komodo dragon's species class: an idle special, looking around and
// lying down on dry ground, and lying or climbing on the nearest sun-bathing
// rock, hollow log, head rock or climbing rock of its cage; lightning and
// snow send it to its shelter, rain does not. No own fields: it saves the
// animal's state (an empty block of its own).
//
// komodo_dragon.cpp: the class and its tasks.
#include <cstdarg>
#include <cstdint>

#include "game/animals/unit_animal.h"

inline constexpr std::int32_t UNIT_TASK_KOMODO_DRAGON_IDLE_SPECIAL = 184,
                              UNIT_TASK_KOMODO_DRAGON_LOOK_AROUND = 185,
                              UNIT_TASK_KOMODO_DRAGON_LIE_ON_SUNBATHING_ROCK = 186,
                              UNIT_TASK_KOMODO_DRAGON_LIE_ON_HOLLOW_LOG = 187,
                              UNIT_TASK_KOMODO_DRAGON_LIE_DOWN = 188,
                              UNIT_TASK_KOMODO_DRAGON_LIE_HEAD_ON_ROCK = 189,
                              UNIT_TASK_KOMODO_DRAGON_CLIMB_ON_ROCK = 190;
// The dragon's step codes.
inline constexpr std::int32_t KOMODO_DRAGON_FIRST_STEP = 620, KOMODO_DRAGON_LAST_STEP = 636;

class UnitKomodoDragon : public UnitAnimal {
 public:
  UnitKomodoDragon* as_komodo_dragon() override { return this; }
  // Lightning and snow send it to its shelter when it may go (refused, the
  // event is not taken); every other event, rain too, is the base's.
  std::int32_t handle_event(std::int32_t code, std::va_list args) override;
};

// The dragon's tasks replace their placeholders; run by register_species_tasks.
void register_komodo_dragon_tasks();
