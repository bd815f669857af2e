#pragma once
// Joins visitors made without their set-up into one party, the first
// leading, as the visitors' arrival does.
#include <cstdint>
#include <memory>
#include <vector>

#include "game/people/unit_visitor.h"
#include "game/units/unit_array.h"

inline void form_party(const std::vector<std::int16_t>& ids) {
  auto party = std::make_shared<VisitorParty>();
  for (const std::int16_t id : ids) {
    UnitVisitor* v = unit_array.get(id)->as_visitor();
    party->members[party->count++] = id;
    v->party = party;
  }
}
