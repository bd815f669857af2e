#pragma once
// How many party leaders of a zoo are leaving it, kept between questions.
// The visitor rules ask whether the zoo has too many visitors many times a
// tick; a count afresh walks every visitor. The watch keeps, for one zoo at a
// time, the count with how often each unit id stands in the zoo's visitor
// list and whether it counts, and hears of every change that can alter an
// id's part: a unit's task code set to or from leaving the zoo, a party's
// members changing, an id filed into or out of the zoo's visitor list, a
// unit let go. Only the ids so named are looked at again at the next
// question. A unit read from a file, a zoo's lists read or dropped forget
// the kept count (leaving_watch_touch).
#include <cstdint>

class Unit;
class Zoo;

// Forgets the kept count: the next question counts afresh.
void leaving_watch_touch();
// The unit's current task code went from `before` to `after`.
void leaving_watch_task(const Unit& unit, std::int32_t before, std::int32_t after);
// The unit's part may have changed: it changes its party, or is let go.
void leaving_watch_unit(const Unit& unit);
// The id went into (+1) or out of (-1) the zoo's visitor list.
void leaving_watch_filed(const Zoo& zoo, std::int32_t unit_id, int change);
// Party leaders among the zoo's listed visitors whose task is leaving it.
std::int32_t leaving_watch_count(const Zoo& zoo);
// Counts taken afresh so far (for the benchmark's counters and tests).
std::int64_t leaving_watch_recounts();
