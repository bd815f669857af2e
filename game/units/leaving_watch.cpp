/*
 * Keeps a count of leaving party leaders up to date by correcting it for the ids that changed.
 * Changes are mostly just queued in the shared kept_leaving, and leaving_watch_count settles the
 * queue when asked. A null or different zoo there means nothing usable is kept, and the next
 * question walks the whole visitor list. Filing an id in or out adjusts the count at once from its
 * last known state, then queues the id too.
 */
#include "game/units/leaving_watch.h"

#include <cstddef>
#include <vector>

#include "game/people/unit_visitor.h"
#include "game/units/unit.h"
#include "game/units/unit_array.h"
#include "game/zoo/id_list.h"
#include "game/zoo/zoo.h"

namespace {

// Ids named since the last question beyond this many: counting afresh is cheaper.
constexpr std::size_t MAX_NAMED = 4096;

// The kept count equals the sum over ids of listed[id] * counts[id].
struct KeptLeavingCount {
  const Zoo* zoo = nullptr;  // none kept
  std::int32_t count = 0;
  std::vector<std::uint16_t> listed;  // times the id stands in the zoo's visitor list
  std::vector<std::uint8_t> counts;   // 1: the unit of the id is a leaving party leader
  std::vector<std::int16_t> named;    // ids whose part may have changed since
  std::int64_t recounts = 0;
};

KeptLeavingCount kept_leaving;

bool leaving_leader(std::int32_t id) {
  Unit* u = unit_array.get(id);
  const UnitVisitor* v = u ? u->as_visitor() : nullptr;
  return v && v->task.code == UNIT_TASK_VISITOR_LEAVE_ZOO && v->is_party_leader();
}

void fit(std::int32_t id) {
  const auto n = static_cast<std::size_t>(id) + 1;
  if (kept_leaving.listed.size() < n) {
    kept_leaving.listed.resize(n, 0);
    kept_leaving.counts.resize(n, 0);
  }
}

// An id may be queued twice: the second pass finds nothing changed and adds 0. When the queue is
// full the kept count is dropped, and further ids are ignored until a recount.
void name_id(std::int32_t id) {
  if (!kept_leaving.zoo || id < 1) return;
  if (kept_leaving.named.size() >= MAX_NAMED) {
    leaving_watch_touch();
    return;
  }
  kept_leaving.named.push_back(static_cast<std::int16_t>(id));
}

void recount(const Zoo& zoo) {
  KeptLeavingCount& k = kept_leaving;
  ++k.recounts;
  k.named.clear();
  k.listed.assign(k.listed.size(), 0);
  k.counts.assign(k.counts.size(), 0);
  k.count = 0;
  const DynArray& list = zoo.list(ZOO_LIST_VISITORS);
  for (std::int32_t i = 1; i <= list.count(); ++i) {
    const std::int32_t id = id_at(list, i);
    if (id < 1) continue;
    fit(id);
    ++k.listed[static_cast<std::size_t>(id)];
  }
  // The leader test runs once per listed id, and its result is weighted by how often the id is
  // listed.
  for (std::size_t id = 1; id < k.listed.size(); ++id)
    if (k.listed[id] != 0) {
      k.counts[id] = leaving_leader(static_cast<std::int32_t>(id)) ? 1 : 0;
      k.count += k.listed[id] * k.counts[id];
    }
  k.zoo = &zoo;
}

}  // namespace

void leaving_watch_touch() {
  kept_leaving.zoo = nullptr;
  kept_leaving.named.clear();
}

void leaving_watch_task(const Unit& unit, std::int32_t before, std::int32_t after) {
  if (before != after && (before == UNIT_TASK_VISITOR_LEAVE_ZOO || after == UNIT_TASK_VISITOR_LEAVE_ZOO))
    name_id(unit.id);
}

void leaving_watch_unit(const Unit& unit) { name_id(unit.id); }

void leaving_watch_filed(const Zoo& zoo, std::int32_t unit_id, int change) {
  KeptLeavingCount& k = kept_leaving;
  if (k.zoo != &zoo || unit_id < 1) return;
  fit(unit_id);
  const auto id = static_cast<std::size_t>(unit_id);
  if (change < 0 && k.listed[id] == 0) {
    leaving_watch_touch();  // out of a list it was never in: count afresh
    return;
  }
  k.listed[id] = static_cast<std::uint16_t>(k.listed[id] + change);
  // The old mark is used even if it is out of date, so that the count still matches the stored
  // tables; the queued id has its mark renewed later.
  k.count += change * k.counts[id];
  name_id(unit_id);
}

std::int32_t leaving_watch_count(const Zoo& zoo) {
  KeptLeavingCount& k = kept_leaving;
  if (k.zoo != &zoo) {
    recount(zoo);
    return k.count;
  }
  for (const std::int16_t named : k.named) {
    const auto id = static_cast<std::size_t>(named);
    if (id >= k.listed.size() || k.listed[id] == 0) {
      // An unlisted id adds nothing to the count, so clearing its mark needs no correction.
      if (id < k.counts.size()) k.counts[id] = 0;
      continue;
    }
    const std::uint8_t now = leaving_leader(named) ? 1 : 0;
    // Only the difference is added: an id listed once that was leaving and no longer is changes
    // the count by -1.
    k.count += k.listed[id] * (now - k.counts[id]);
    k.counts[id] = now;
  }
  k.named.clear();
  return k.count;
}

std::int64_t leaving_watch_recounts() { return kept_leaving.recounts; }
