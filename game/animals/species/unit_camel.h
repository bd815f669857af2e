#pragma once
// The camel's species class: lies down where it stands when snow starts,
// plays with swinging logs. No own fields: it saves the animal's state.
#include <cstdarg>

#include "game/animals/unit_animal.h"

inline constexpr std::int32_t UNIT_TASK_CAMEL_LIE_DOWN = 68, UNIT_TASK_CAMEL_PLAY_WITH_SWINGING_LOG = 69,
                              UNIT_TASK_CAMEL_LOOK_AROUND = 70;

class UnitCamel : public UnitAnimal {
 public:
  UnitCamel* as_camel() override { return this; }
  std::int32_t handle_event(std::int32_t code, std::va_list args) override;
};

void register_camel_tasks();
