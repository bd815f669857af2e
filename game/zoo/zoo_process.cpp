// The zoo's update tick and the two whole-zoo operations of the game flow:
// closing the zoo and starting a month.
#include <algorithm>

#include "game/flow/booking.h"
#include "game/flow/firm.h"
#include "game/flow/group.h"
#include "game/objects/bus_line.h"
#include "game/objects/decor.h"
#include "game/objects/item.h"
#include "game/objects/item_array.h"
#include "game/people/unit_visitor.h"
#include "game/units/unit_array.h"
#include "game/zoo/hot_area_analyzer.h"
#include "game/zoo/id_list.h"
#include "game/zoo/zoo.h"

namespace {

constexpr int INCOME_ADMISSION = 0;

// A unit's tick reads most of its object (a visitor's is 27 cache lines);
// only a hint, so a unit gone meanwhile costs nothing.
constexpr int PREFETCHED_UNIT_BYTES = 1728;

void prefetch_unit(const Unit& u) {
  const char* head = reinterpret_cast<const char*>(&u);
  for (int at = 0; at < PREFETCHED_UNIT_BYTES; at += 64) __builtin_prefetch(head + at);
}

// What a walker's step reads away from its object: the corners of its cell
// (its height after the step) and its route's next cell.
void prefetch_walk(const Zoo& zoo, const Unit& u) {
  if (u.action.code != ACTION_WALK || zoo.width <= 0 || zoo.height <= 0) return;
  const int cx = std::clamp(static_cast<int>(u.x / 32.0f), 0, zoo.width - 1);
  const int cy = std::clamp(static_cast<int>(u.z / 32.0f), 0, zoo.height - 1);
  for (int j = 0; j < 2; ++j) {
    const char* row = reinterpret_cast<const char*>(zoo.corner(cx, cy + j));
    __builtin_prefetch(row);
    __builtin_prefetch(row + 2 * sizeof(ZooCorner) - 1);
  }
  if (u.route.nodes && u.route.cursor >= 0 && u.route.cursor < u.route.capacity)
    __builtin_prefetch(u.route.nodes + u.route.cursor);
}

}  // namespace

void Zoo::process() {
  if (hot_area_analyzer) hot_area_analyzer->process();
  // Units only mark themselves for removal here, so none is deleted while
  // the list is walked.
  bool any_leaving = false;
  // unit(n) read in place: a call twice a unit was a share of the walk.
  const DynArray& units = lists_[ZOO_LIST_UNITS];
  const auto unit_at = [&units](std::int32_t n) {
    return n >= 1 && n <= units.count() ? unit_array.get(id_at(units, n)) : nullptr;
  };
  for (std::int32_t n = units.count(); n >= 1; --n)
    if (Unit* u = unit_at(n)) {
      // The walk's first touch of each of thousands of units was a cache
      // miss: the next unit loads while this one works, and this one's walk
      // later in its tick finds its cells there.
      if (const Unit* next = unit_at(n - 1)) prefetch_unit(*next);
      prefetch_walk(*this, *u);
      u->process();
      any_leaving = any_leaving || u->wants_removal();
    }
  if (any_leaving) remove_flagged_units();
  // The item list read in place too: most items idle, so the lookup was
  // most of their share.
  const DynArray& items = lists_[ZOO_LIST_MAIN_A];
  for (std::int32_t n = items.count(); n >= 1; --n)
    if (Item* i = n <= items.count() ? item_array.get(id_at(items, n)) : nullptr) i->process();
  bool decor_changed = false;
  for (std::int32_t n = decor_count(); n >= 1; --n)
    if (const Decor* d = decor(n); d && d->process()) decor_changed = true;
  if (decor_changed) remove_finished_decor();
  if (bus) {
    // Buses start here as well as where the view prepares the scene: a zoo
    // nobody draws must still see its buses come, or its visitors would
    // neither arrive nor leave (the start waits out its interval anyway).
    bus->start_bus();
    bus->process();
  }
  update_target_num_visitor();
  update_flocks();
  open_research_notice();
}

void Zoo::close() {
  open_state = 0;
  Firm* f = firm();
  Group* g = group();
  for (std::int32_t n = visitor_count(); n >= 1; --n) {
    UnitVisitor* v = visitor(n);
    if (!v) continue;
    v->cancel_all();
    v->mark_for_removal();
    book_in_firm_and_group(f, g,
                           [v](auto& books) { books.add_income(INCOME_ADMISSION, -v->admission_paid); });
    v->money_spent -= v->admission_paid;
  }
  remove_flagged_units();
}

void Zoo::new_month() {
  environment.new_day();
  if (bus) bus->hide_buses();
}
