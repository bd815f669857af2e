#pragma once
// The visitor's tasks at the zoo's facilities and services: the service
// points where an order is played at the item, the food and drink stalls,
// the seats, the facilities a visitor goes inside for a while, and the two
// tasks that move it with its party (leaving the zoo, following the
// leader). Every facility task takes the target item's id as its argument
// and finishes with success, a failure only shortening its path.
//
// visitor_task_parts.cpp: what the tasks share (usable target, paying,
// recording a use, moving away, waiting); visitor_task_service.cpp,
// visitor_task_stall.cpp, visitor_task_seat.cpp, visitor_task_inside.cpp,
// visitor_task_leave.cpp and visitor_task_follow.cpp: the step machines.
#include <cstdint>

#include "game/people/visitor_choice_tasks.h"

// Leaving: party, walk out, removal.
inline constexpr std::int32_t STEP_LEAVE_PARTY = 1061, STEP_LEAVE_WALK = 1062, STEP_LEAVE_REMOVE = 1063;
// Following the leader.
inline constexpr std::int32_t STEP_FOLLOW_START = 1091, STEP_FOLLOW_CLOSE_UP = 1092, STEP_FOLLOW_DONE = 1093;
// The stalls and the seats: start, buy (or sit), wait, move away, end.
inline constexpr std::int32_t STEP_VISITOR_EAT_START = 1070, STEP_VISITOR_DRINK_START = 1075, STEP_REST_START = 1080;
// The facilities a visitor enters: the first step (start) of each.
inline constexpr std::int32_t STEP_DINE_START = 1065, STEP_RESTROOM_START = 1085, STEP_SHOP_START = 1099,
                              STEP_HOUSE_START = 1126, STEP_PHONE_START = 1131, STEP_PHOTO_START = 1136,
                              STEP_BINOCULAR_START = 1141;
// The service points: the first step (start) of each.
inline constexpr std::int32_t STEP_ATM_START = 1104, STEP_BIN_START = 1108, STEP_ZOO_MAP_START = 1146,
                              STEP_SIGN_START = 1150, STEP_CAMERA_START = 1154, STEP_INFO_START = 1158,
                              STEP_LOST_FOUND_START = 1162;

// The step offsets within a facility task's range.
inline constexpr std::int32_t SERVICE_USE = 1, SERVICE_WAIT = 2, SERVICE_END = 3;
inline constexpr std::int32_t STALL_USE = 1, STALL_WAIT = 2, STALL_MOVE_AWAY = 3, STALL_END = 4;
inline constexpr std::int32_t INSIDE_GO = 1, INSIDE_ENTER = 2, INSIDE_STAY = 3;

// Tries before a service point, stall or seat is given up; before a
// facility to enter is.
inline constexpr std::int8_t VISITOR_USE_TRIES = 3, VISITOR_ENTER_TRIES = 100;

// Puts the 22 tasks in their registry slots; run by register_task_types.
void register_visitor_facility_tasks();
