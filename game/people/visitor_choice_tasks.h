/*
 * Holds the integer codes by which the visitor's tasks are named. The registration functions use
 * them to place task objects in the registry, and the main task uses them to ask whether a task
 * may start and to start it, so both sides have to share the same constant.
 */
#pragma once
// The codes of the visitor tasks the activity choice starts (the facility,
// animal, show and mischief tasks); the touring rides are the units' own
// (unit_tasks.h).
#include <cstdint>

#include "game/units/unit_tasks.h"

// The numbers have gaps: 332 and 336 are absent from this list, so counting from 327 to 353 would
// meet values that have no constant here.
inline constexpr std::int32_t UNIT_TASK_VISITOR_DINE_INSIDE = 327, UNIT_TASK_VISITOR_EAT = 328,
                              UNIT_TASK_VISITOR_DRINK = 329, UNIT_TASK_VISITOR_REST = 330,
                              UNIT_TASK_VISITOR_USE_RESTROOM = 331, UNIT_TASK_VISITOR_SEE_ANIMAL = 333,
                              UNIT_TASK_VISITOR_GO_SHOPPING = 334, UNIT_TASK_VISITOR_USE_ATM = 335,
                              UNIT_TASK_VISITOR_WATCH_ANIMAL_SHOW = 337, UNIT_TASK_VISITOR_USE_EDUCATION_CENTER = 338,
                              UNIT_TASK_VISITOR_USE_REPTILE_HOUSE = 339, UNIT_TASK_VISITOR_USE_PRIMATE_HOUSE = 340,
                              UNIT_TASK_VISITOR_USE_AMPHIBIAN_HOUSE = 341, UNIT_TASK_VISITOR_USE_MARINE_HOUSE = 342,
                              UNIT_TASK_VISITOR_USE_PHONE_POST = 343, UNIT_TASK_VISITOR_USE_PHOTO_BOOTH = 344,
                              UNIT_TASK_VISITOR_USE_BINOCULAR_STAND = 345, UNIT_TASK_VISITOR_USE_ZOO_MAP = 346,
                              UNIT_TASK_VISITOR_USE_EXHIBIT_SIGN = 347, UNIT_TASK_VISITOR_USE_CAMERA_POST = 348,
                              UNIT_TASK_VISITOR_USE_INFO_CENTER = 349, UNIT_TASK_VISITOR_USE_LOST_AND_FOUND = 350,
                              UNIT_TASK_VISITOR_BREAK_MACHINE = 351, UNIT_TASK_VISITOR_STEAL = 352,
                              UNIT_TASK_VISITOR_THROW_RUBBISH_EVERYWHERE = 353;
