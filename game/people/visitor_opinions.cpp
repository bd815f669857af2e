/*
 * Forms, voices and drops the opinions of visitors. An update asks the opinion table which level
 * holds, then counts it onto the opinion already held or replaces that one with a more serious
 * one; once the count reaches the group's required frequency, the opinion moves to the complaints
 * and to the firm's list. The facility draw picks an opinion code by weight and feeds it to the
 * same update. Visitor and firm keep ids, not pointers, so an opinion has to be taken off their
 * lists before its slot in opinion_array is freed.
 */
#include "game/people/visitor_opinions.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <limits>

#include "engine/core/text_format.h"
#include "engine/core/util.h"
#include "game/data/job_applicant.h"
#include "game/flow/calendar.h"
#include "game/flow/firm.h"
#include "game/flow/firm_array.h"
#include "game/flow/game.h"
#include "game/objects/game_object.h"
#include "game/objects/item_res.h"
#include "game/people/opinion_res.h"
#include "game/people/unit_visitor.h"
#include "game/units/unit.h"
#include "game/units/unit_array.h"
#include "game/zoo/id_list.h"
#include "game/zoo/zoo.h"

VisitorOpinions visitor_opinions;

namespace {

// Scenario 1 is played without visitors' opinions.
constexpr std::int16_t SCENARIO_WITHOUT_OPINIONS = 1;
// A marker rather than a progress, so it is compared exactly; a type with any other value counts
// as available.
constexpr float NOT_AVAILABLE = -2.0f;

// The missing-facility draw: an opinion and the item kind it misses; the
// last slot, with no kind, weighs EMPTY_WEIGHT and wishes nothing.
struct FacilityWish {
  std::int16_t opinion, kind;
};
constexpr FacilityWish FACILITY_WISHES[] = {
    {20, 105}, {21, 107}, {22, 102}, {23, 101}, {24, 92}, {25, 109}, {26, 59},
    {27, 58},  {28, 123}, {29, 111}, {30, 57},  {31, 110}, {0, 0},
};
constexpr int EMPTY_WEIGHT = 20;

int wish_weight(const FacilityWish& w) {
  return w.kind == 0 ? EMPTY_WEIGHT : item_res.kind_info(w.kind).wish_weight;
}

// Whether the firm may have an item of the kind: a type of it that is not
// "not available" in this game.
bool kind_available(const Firm& firm, std::int16_t kind) {
  for (int t = 1; t <= item_res.count(); ++t)
    if (item_res[t].kind == kind && firm.research_progress(RESEARCH_ITEM, t) != NOT_AVAILABLE) return true;
  return false;
}

// An opinion whose level is not in the table ranks at -128, so a level found with a higher
// seriousness replaces it in update.
std::int8_t seriousness_of(const VisitorOpinion& o) {
  const OpinionLevel* l = o.definition();
  return l ? l->seriousness : std::numeric_limits<std::int8_t>::min();
}

// A new pending opinion of level `level` for the visitor, dated now.
VisitorOpinion* form(int code, int level, UnitVisitor& visitor, GameObject* subject, const OpinionLevel& def) {
  auto* o = new VisitorOpinion;
  o->code = static_cast<std::int16_t>(code);
  o->level = static_cast<std::uint8_t>(level);
  o->visitor = static_cast<std::int16_t>(visitor.id);
  o->date = calendar.date;
  o->time = calendar.minutes;
  // The slot number becomes the id here, so this has to come before the visitor's list takes
  // o->id, which is still 0 until then.
  opinion_array.add(o);
  visitor.add_opinion(o->id, OPINION_LIST_PENDING);
  // The unhappy-animal opinion names the animal.
  if (code == OPINION_UNHAPPY_ANIMAL)
    if (Unit* animal = subject ? subject->as_unit() : nullptr) o->own_text = format_text(def.text, animal->display_name());
  return o;
}

// The opinion moves from the pending list to the complaints; the firm of the
// visitor's zoo lists it and takes its criticism.
void voice(VisitorOpinion& o, UnitVisitor& visitor, const OpinionLevel& def) {
  remove_last_id(visitor.remarks, o.id);
  visitor.add_opinion(o.id, OPINION_LIST_COMPLAINTS);
  Zoo* zoo = visitor.zoo();
  Firm* firm = zoo ? zoo->firm() : nullptr;
  // Without a firm the opinion still stands among the complaints, but o.firm stays 0 and destroy
  // then has no firm's list to clear.
  if (!firm) return;
  firm->add_opinion(o.id);
  firm->add_opinion_level(def.criticism);
  o.firm = firm->id();
}

}  // namespace

VisitorOpinion* VisitorOpinions::held(UnitVisitor& visitor, int code, int* list) {
  for (const int l : {OPINION_LIST_PENDING, OPINION_LIST_COMPLAINTS})
    for (std::int32_t i = visitor.opinion_count(l); i >= 1; --i)
      if (VisitorOpinion* o = visitor.opinion(i, l); o && o->code == code) {
        // Written just on a find; update therefore sets its own default before calling.
        if (list) *list = l;
        return o;
      }
  return nullptr;
}

VisitorOpinion* VisitorOpinions::update(int code, UnitVisitor& visitor, GameObject* subject) {
  if (game.scenario_number == SCENARIO_WITHOUT_OPINIONS) return nullptr;
  OpinionGroup* group = opinion_res.group(code);
  const int best = group ? group->best_level(&visitor, subject) : 0;
  // Also covers a missing group, so group can be dereferenced from here on.
  if (best == 0) return nullptr;
  const OpinionLevel& def = *group->level(best);
  int list = OPINION_LIST_PENDING;
  VisitorOpinion* had = held(visitor, code, &list);
  VisitorOpinion* now = had;
  // Equal seriousness keeps the old record with its level and date: held at 3 and found at 3, the
  // count alone rises; found at 5, a new opinion is formed.
  if (!had || seriousness_of(*had) < def.seriousness) {
    now = form(code, best, visitor, subject, def);
    list = OPINION_LIST_PENDING;
  }
  // The old count carries over to a replacement, so this must run before had is destroyed. With 2
  // held and 3 required, this time makes 3 and voices it. The cap at 32767 keeps the count from
  // wrapping to a negative number.
  now->count = had ? static_cast<std::int16_t>(std::min<int>(had->count + 1, INT16_MAX)) : 1;
  // One already among the complaints goes on counting but is not voiced again, so the firm does
  // not take its criticism twice. A replacement starts out pending and, with the count it took
  // over, can be voiced in the same call.
  if (list == OPINION_LIST_PENDING && now->count >= group->required_frequency) {
    // The opinion kept may be of a more serious level than the one found now, so the criticism
    // comes from its own level.
    const OpinionLevel* voiced = now->definition();
    voice(*now, visitor, voiced ? *voiced : def);
  }
  // A more serious opinion replaced the one held and took over its count.
  if (had && had != now) destroy(had);
  return now;
}

VisitorOpinion* VisitorOpinions::consider_facility(UnitVisitor& visitor) {
  int total = 0;
  for (const FacilityWish& w : FACILITY_WISHES) total += wish_weight(w);
  std::int32_t r = util.random_range(1, total);
  const FacilityWish* chosen = &FACILITY_WISHES[std::size(FACILITY_WISHES) - 1];
  for (const FacilityWish& w : FACILITY_WISHES) {
    // With first weights of 10 and 5, a draw of 12 falls to 2, then to -3, and picks the second
    // wish. A wish of weight 0 is passed over, as r is still above 0 after it.
    r -= wish_weight(w);
    if (r <= 0) {
      chosen = &w;
      break;
    }
  }
  if (chosen->kind == 0) return nullptr;
  Zoo* zoo = visitor.zoo();
  Firm* firm = zoo ? zoo->firm() : nullptr;
  if (!firm || !kind_available(*firm, chosen->kind)) return nullptr;
  return update(chosen->opinion, visitor, nullptr);
}

void VisitorOpinions::remove(int code, UnitVisitor& visitor, int list) {
  for (std::int32_t i = visitor.opinion_count(list); i >= 1; --i)
    if (VisitorOpinion* o = visitor.opinion(i, list); o && o->code == code) {
      // The list shrinks under the loop here, hence the return straight after.
      destroy(o);
      return;
    }
}

void VisitorOpinions::remove(int code, UnitVisitor& visitor) {
  if (VisitorOpinion* o = held(visitor, code)) destroy(o);
}

// A visitor or firm of 0 skips that list. UnitVisitor::forget_opinions relies on this: it sets the
// visitor to 0 first, so the list it is walking does not change. Freeing the slot comes last
// because it deletes the opinion whose id the other steps read.
void VisitorOpinions::destroy(VisitorOpinion* opinion) {
  if (!opinion) return;
  if (Firm* firm = opinion->firm ? firm_array.get(opinion->firm) : nullptr) firm->remove_opinion(opinion->id);
  Unit* unit = opinion->visitor ? unit_array.get(opinion->visitor) : nullptr;
  if (UnitVisitor* v = unit ? unit->as_visitor() : nullptr)
    if (!remove_last_id(v->remarks, opinion->id)) remove_last_id(v->complaints, opinion->id);
  opinion_array.free_slot(opinion->id);
}
