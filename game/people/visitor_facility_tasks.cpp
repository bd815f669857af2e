// Puts the visitor's facility, leaving and following tasks in the registry
// (visitor_facility_tasks.h).
#include "game/people/visitor_facility_tasks.h"

#include <memory>

#include "game/people/unit_visitor.h"
#include "game/people/visitor_task_parts.h"
#include "game/units/task_type.h"

// Places a task object in the registry for each facility, leaving and following code. The groups
// make 22 slots: seven service points, two stalls, the seat, ten places to go inside, leaving and
// following.
void register_visitor_facility_tasks() {
  using namespace visitor_tasks;
  // The seven codes share one factory, and the code passed in is what tells their objects apart.
  for (const std::int32_t code :
       {UNIT_TASK_VISITOR_USE_ATM, UNIT_TASK_VISITOR_USE_RUBBISH_BIN, UNIT_TASK_VISITOR_USE_ZOO_MAP,
        UNIT_TASK_VISITOR_USE_EXHIBIT_SIGN, UNIT_TASK_VISITOR_USE_CAMERA_POST, UNIT_TASK_VISITOR_USE_INFO_CENTER,
        UNIT_TASK_VISITOR_USE_LOST_AND_FOUND})
    task_types.replace(code, make_service_task(code));
  for (const std::int32_t code : {UNIT_TASK_VISITOR_EAT, UNIT_TASK_VISITOR_DRINK})
    task_types.replace(code, make_stall_task(code));
  task_types.replace(UNIT_TASK_VISITOR_REST, make_rest_task());
  // Same pattern for the places a visitor goes inside; a new one needs its code in this list to
  // get a slot.
  for (const std::int32_t code :
       {UNIT_TASK_VISITOR_DINE_INSIDE, UNIT_TASK_VISITOR_USE_RESTROOM, UNIT_TASK_VISITOR_GO_SHOPPING,
        UNIT_TASK_VISITOR_USE_REPTILE_HOUSE, UNIT_TASK_VISITOR_USE_PRIMATE_HOUSE,
        UNIT_TASK_VISITOR_USE_AMPHIBIAN_HOUSE, UNIT_TASK_VISITOR_USE_MARINE_HOUSE, UNIT_TASK_VISITOR_USE_PHONE_POST,
        UNIT_TASK_VISITOR_USE_PHOTO_BOOTH, UNIT_TASK_VISITOR_USE_BINOCULAR_STAND})
    task_types.replace(code, make_inside_task(code));
  task_types.replace(UNIT_TASK_VISITOR_LEAVE_ZOO, make_leave_task());
  task_types.replace(UNIT_TASK_VISITOR_FOLLOW_LEADER, make_follow_task());
}
