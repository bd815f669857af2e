#pragma once
// The visitor's tasks at the animals and the shows, its mischief, running
// from an elephant's shot and the umbrella. The main task starts the show,
// education and mischief tasks with the item's id as argument and the
// viewing task with an animal's unit id; the elephant's spray starts the
// run with its own compass direction; the human rules start the umbrella's.
//
// visitor_task_see_animal.cpp: looking at the animals of an enclosure;
// visitor_task_show.cpp: the animal theatre and the education centre;
// visitor_task_mischief.cpp: breaking a machine, stealing, throwing rubbish
// about; visitor_task_run_away.cpp: running from the shot of water;
// visitor_task_umbrella.cpp: taking out and putting away the umbrella.
#include <cstdint>
#include <memory>

#include "game/people/visitor_choice_tasks.h"

class TaskType;

inline constexpr std::int32_t UNIT_TASK_VISITOR_RUN_AWAY = 326, UNIT_TASK_PICK_UP_UMBRELLA = 384,
                              UNIT_TASK_PICK_DOWN_UMBRELLA = 385;

inline constexpr std::int32_t STEP_RUN_AWAY = 1064;
inline constexpr std::int32_t STEP_SEE_START = 1094, STEP_SEE_FIND_SPOT = 1095, STEP_SEE_WALK = 1096,
                              STEP_SEE_LOOK = 1097, STEP_SEE_END = 1098;
inline constexpr std::int32_t STEP_SHOW_START = 1112, STEP_SHOW_GO = 1113, STEP_SHOW_ENTER = 1115,
                              STEP_SHOW_WATCH = 1116, STEP_SHOW_LEAVE = 1117, STEP_SHOW_END = 1119;
inline constexpr std::int32_t STEP_EDU_START = 1120, STEP_EDU_GO = 1121, STEP_EDU_ENTER = 1122,
                              STEP_EDU_ATTEND = 1123, STEP_EDU_LEAVE = 1124, STEP_EDU_END = 1125;
inline constexpr std::int32_t STEP_BREAK_START = 1166, STEP_STEAL_START = 1169;  // then act, end
inline constexpr std::int32_t STEP_THROW_START = 1172, STEP_THROW_TAKE = 1173, STEP_THROW_WALK_OFF = 1174,
                              STEP_THROW = 1175, STEP_THROW_END = 1176;
inline constexpr std::int32_t STEP_PICK_UP_UMBRELLA = 1299, STEP_PICK_DOWN_UMBRELLA = 1300;

// Messages to the firm: a visitor broke a machine, a visitor stole from a
// stall (the visitor's name, then the item's).
inline constexpr int MESSAGE_VISITOR_BROKE_MACHINE = 59, MESSAGE_VISITOR_STOLE = 60;

// How long the viewing task goes on looking, in game minutes; a show lasts.
inline constexpr float SEE_ANIMAL_MINUTES = 30.0f, SHOW_MINUTES = 30.0f;

// Puts the tasks in their registry slots; run by register_task_types.
void register_visitor_animal_tasks();

namespace visitor_tasks {
std::unique_ptr<TaskType> make_see_animal_task();
std::unique_ptr<TaskType> make_show_task();
std::unique_ptr<TaskType> make_education_task();
std::unique_ptr<TaskType> make_mischief_task(std::int32_t code);
std::unique_ptr<TaskType> make_run_away_task();
std::unique_ptr<TaskType> make_umbrella_task(std::int32_t code);
}  // namespace visitor_tasks
