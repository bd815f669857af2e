// After the units of a saved game are read, every member of a party holds a
// copy of the party record of its own; the members join their leader's
// record again, as they shared it before saving. The records are shared
// pointers, so a copy given up is freed once, and a leader or member
// removed later leaves the others a record that still lives.
#include <cstdint>
#include <vector>

#include "game/flow/save_sections.h"
#include "game/people/unit_visitor.h"
#include "game/units/leaving_watch.h"
#include "game/units/unit_array.h"

void share_party_records() {
  const std::int32_t n = unit_array.size();
  // Visitors that gave up their own record in this pass: a visitor takes
  // only a leader's own record, so two visitors naming each other as
  // leader end up on one record and no chain passes one on.
  std::vector<bool> joined(static_cast<std::size_t>(n) + 1, false);
  for (std::int32_t id = 1; id <= n; ++id) {
    Unit* unit = unit_array.get(id);
    UnitVisitor* visitor = unit ? unit->as_visitor() : nullptr;
    if (!visitor || !visitor->party) continue;
    UnitVisitor* leader = visitor->party_leader();
    if (leader == visitor || !leader->party || leader->id < 1 || leader->id > n ||
        joined[static_cast<std::size_t>(leader->id)])
      continue;
    visitor->party = leader->party;
    leaving_watch_touch();
    joined[static_cast<std::size_t>(id)] = true;
  }
}
