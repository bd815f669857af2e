#pragma once
// A visitor of a zoo. Visitors arrive in parties: each member names its
// party's leader, and the leader names itself. So far it holds what the zoo
// reads when visitors arrive and leave: the admission paid, the money spent
// and the satisfaction; needs, opinions and activities join it with the
// people subsystem.
#include <cstdint>

#include "engine/core/dyn_array.h"
#include "game/people/unit_human.h"

struct VisitorOpinion;

class UnitVisitor : public UnitHuman {
 public:
  UnitVisitor* as_visitor() override { return this; }

  bool is_party_leader() const { return party_leader == id; }
  // Until the visitors' activity choice lands, the stand-in outing of
  // people_stand_in.h.
  void select_task() override;
  // 0 to 100.
  virtual float satisfaction() { return satisfaction_value; }

  std::int16_t party_leader = 0;  // unit id; its own id for a leader
  float admission_paid = 0.0f;
  float money_spent = 0.0f;
  float satisfaction_value = 50.0f;
  float shopping_desire = 0.0f;   // 0 to 100
  float guide_talk_total = 0.0f;  // tour guides' skill heard since the last show

  // Bits of `visitor_flags`.
  static constexpr std::uint8_t FLAG_FLEEING = 0x02;  // fleeing after a theft
  // Nonzero while it carries an umbrella (an item of kind 187).
  std::int32_t carried_umbrella() const { return carried_item_index(187); }
  float tired_level = 0.0f;  // 0 to 100; it stays seated while above 0
  std::uint8_t visitor_flags = 0;
  std::int16_t umbrella_type = 0;

  // --- held opinions (visitor_opinion.cpp) ---
  // Ids of opinion_array: list 0 the pending remarks, list 1 the voiced
  // complaints (OpinionList); positions from 1.
  DynArray remarks{2, 20};
  DynArray complaints{2, 20};
  DynArray& opinion_list(int list) { return list == 1 ? complaints : remarks; }
  const DynArray& opinion_list(int list) const { return list == 1 ? complaints : remarks; }
  void add_opinion(std::int16_t opinion_id, int list);
  void remove_opinion(std::int32_t position, int list);
  // Null outside the list or for an id no opinion has.
  VisitorOpinion* opinion(std::int32_t position, int list) const;
  std::int16_t opinion_count(int list) const { return static_cast<std::int16_t>(opinion_list(list).count()); }
  // The visitor goes: its opinions forget it (they stay with the firm) and
  // both lists are emptied; its release calls this.
  void forget_opinions();
  // --- end of held opinions ---
};
