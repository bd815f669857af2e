#pragma once
// STAND-IN until the visitors' own activity choice, their leaving and their
// following land: a visitor with nothing to do strolls
// ("UNIT_TASK_HUMAN_WALK_AROUND", a road tile near it) and then rests with
// the units' own "UNIT_TASK_IDLE" for 1 to 5 game minutes (its argument),
// and starts over; party members do the same instead of following their
// leader. A visitor that must leave starts "UNIT_TASK_VISITOR_LEAVE_ZOO"
// when that task has its behaviour, and otherwise simply goes. Staff
// already choose from their rules (UnitHuman::select_task). The headless
// simulation and its golden trace run on it meanwhile.
#include <cstdint>

class UnitVisitor;

inline constexpr std::int32_t STAND_IN_IDLE_MIN_MINUTES = 1, STAND_IN_IDLE_MAX_MINUTES = 5;

// The visitor's stand-in choice (UnitVisitor::select_task): nothing while
// choice is frozen or the visitor has a task, a suspended one or an order;
// after a stroll an idle spell, otherwise a stroll.
void stand_in_choose_task(UnitVisitor& visitor);
// Starts the leaving task, or marks the visitor for removal while that
// task is still a placeholder.
void stand_in_leave_zoo(UnitVisitor& visitor);
