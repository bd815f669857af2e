// A visitor's creation, names, favourite animal, party, reserved walking
// target and release (unit_visitor.h).
#include "game/people/unit_visitor.h"

#include <algorithm>
#include <cmath>

#include "engine/core/util.h"
#include "game/animals/unit_animal.h"
#include "game/data/country_res.h"
#include "game/data/model_human_res.h"
#include "game/data/order_res.h"
#include "game/data/species_res.h"
#include "game/flow/calendar.h"
#include "game/flow/firm.h"
#include "game/objects/item_res.h"
#include "game/units/leaving_watch.h"
#include "game/units/unit_array.h"
#include "game/units/unit_constants.h"
#include "game/units/unit_name_res.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_cell.h"

namespace {

// Animation conditions of a visitor's state.
constexpr std::int16_t COND_RUN = 22, COND_RUN_STEAL = 23, COND_RUN_THROW_RUBBISH_EVERYWHERE = 24,
                       COND_UMBRELLA = 25, COND_SIT = 26;
// Research state of a subspecies the game does not offer.
constexpr float NOT_IN_THIS_GAME = -2.0f;

// Null for an id of 0 or less, for an id with no unit and for a unit that is not a visitor, so
// party code can pass emptied or outdated slots.
UnitVisitor* visitor_of(std::int16_t unit_id) {
  Unit* u = unit_id > 0 ? unit_array.get(unit_id) : nullptr;
  return u ? u->as_visitor() : nullptr;
}

bool zoo_keeps_subspecies(const Zoo& zoo, std::int16_t subspecies) {
  for (std::int32_t n = zoo.animal_count(); n >= 1; --n)
    if (const UnitAnimal* a = zoo.animal(n); a && a->subspecies() == subspecies) return true;
  return false;
}

}  // namespace

// The qualified call names this class's release, as a destructor cannot reach an override further
// down. After an earlier release the party is null and the reserved cell is -1, so those parts
// find nothing to undo.
UnitVisitor::~UnitVisitor() { UnitVisitor::release(); }

void UnitVisitor::init(std::int16_t zoo_id, std::int16_t tx, std::int16_t tz, std::uint8_t gender_letter,
                       const HumanLook* human_look, UnitVisitor* leader) {
  if (gender_letter == 0) gender_letter = util.random_range(0, 1) == 1 ? 'M' : 'F';
  UnitHuman::init(zoo_id, tx, tz, HUMAN_VISITOR, gender_letter, human_look);
  // Cleared first, so that reserve_cell does not unmark a cell left over from earlier values.
  reserved_x = reserved_z = -1;
  reserve_cell(tx, tz);
  const HumanModelRecord* given = human_look && human_look->model >= 1 && human_look->model <= model_human_res.count()
                                      ? &model_human_res.record(human_look->model)
                                      : nullptr;
  if (given && given->age_group != 0) {
    age_group = given->age_group;
  } else {
    // 'A' stands twice, so half of the drawn visitors are adults and a quarter each are 'K' and
    // 'S'.
    static constexpr char GROUPS[] = {'K', 'S', 'A', 'A'};
    age_group = GROUPS[util.random_range(1, 4) - 1];
  }
  // The group must be known before the look is picked, and the age then comes from the range of
  // the model picked.
  pick_look(age_group);
  if (look.model >= 1 && look.model <= model_human_res.count()) {
    const HumanModelRecord& r = model_human_res.record(look.model);
    age = static_cast<std::int16_t>(util.random_range(r.value_min, r.value_max));
  }
  const int countries = country_res.count();
  // Country ids count from 1, and 0 means that none are loaded. The names are drawn from the
  // country and the gender, so both must be set before pick_names.
  country = countries > 0 ? static_cast<std::int16_t>(1 + util.random(static_cast<std::uint32_t>(countries))) : 0;
  pick_names();
  pick_favourite();
  set_direction(static_cast<std::uint8_t>(util.random(8)));

  Zoo* map = zoo();
  Firm* firm = map ? map->firm() : nullptr;
  const float rating = firm ? firm->zoo_rating() : 0.0f;
  const VisitorSettings& c = unit_constants.visitor;
  const float area = map ? static_cast<float>(map->width) * static_cast<float>(map->height) : 0.0f;
  // A larger map raises the upper bound of the wish to stay. Example: area 16384, ivisdsza 4096
  // and ivisdsmp 0.5 give 4 to the power 0.5 = 2, so a rating of 40 draws a desire between 40 and
  // 80. A map below ivisdsza counts as 1.
  const float top = std::pow(std::max(1.0f, c.ivisdsza > 0.0f ? area / c.ivisdsza : 1.0f), c.ivisdsmp);
  visiting_desire = std::min(100.0f, rating * util.random_float_range(1.0f, top));
  hungry_level = util.random_float_range(c.hl_ranmi, c.hl_ranma);
  thirsty_level = util.random_float_range(c.tl_ranmi, c.tl_ranma);
  natural_call_level = util.random_float_range(c.nc_ranmi, c.nc_ranma);
  tired_level = util.random_float_range(c.ti_ranmi, c.ti_ranma);
  shopping_desire = std::clamp(util.random_float_range(c.sd_ranmi, c.sd_ranma) * rating, 0.0f, 100.0f);
  init_visiting_desire = visiting_desire;
  // Both stamps start at the present minute, so the first needs step does not count time before
  // the visitor existed.
  ten_minute_stamp = minute_stamp = calendar.minutes;

  join_party(leader);
  if (!leader) start_task(UNIT_TASK_VISITOR_ENTER_ZOO, 0);
  if (map && map->raining()) carry_umbrella();
}

void UnitVisitor::pick_names() {
  // A country without names of a pool keeps that name 0.
  unit_name_res.pick(country, static_cast<std::uint8_t>(gender), first_name, last_name);
}

void UnitVisitor::pick_favourite() {
  favourite_subspecies = 0;
  // About 60 in 100 visitors leave out subspecies the game does not offer, unless one lives in
  // this zoo. The others may favour any subspecies that is not hidden, and so does everyone when
  // there is no firm.
  const bool restricted = util.random_range(1, 100) <= 60;
  Zoo* map = zoo();
  Firm* firm = map ? map->firm() : nullptr;
  std::vector<std::int16_t> pool;
  float total = 0.0f;
  for (std::int16_t s = 1; s <= species_res.subspecies_count(); ++s) {
    const Subspecies& record = species_res.subspecies(s);
    if (record.hidden & 1) continue;
    if (restricted && firm && firm->research_progress(0, s) == NOT_IN_THIS_GAME &&
        !(map && zoo_keeps_subspecies(*map, s)))
      continue;
    pool.push_back(s);
    total += static_cast<float>(record.popularity);
  }
  if (pool.empty()) return;
  // A draw weighted by popularity, counting down from the total. Example: popularities 10, 30 and
  // 60 with r = 75 leave 90 after the first, which is above r, then 60, so the second is chosen.
  const float r = util.random_float_range(0.0f, total);
  float remaining = total;
  for (const std::int16_t s : pool) {
    remaining -= static_cast<float>(species_res.subspecies(s).popularity);
    if (r >= remaining) {
      favourite_subspecies = s;
      return;
    }
  }
  // Rounding may leave `remaining` slightly above an r near 0; the last candidate then takes it.
  favourite_subspecies = pool.back();
}

void UnitVisitor::carry_umbrella() {
  // The type is drawn once and kept, so the visitor carries the same kind of umbrella each time.
  // Without an umbrella type in the items nothing is carried.
  if (umbrella_type == 0)
    if (const ItemType* type = item_res.random_of_kind(KIND_UMBRELLA)) umbrella_type = type->id;
  if (umbrella_type != 0) carry_new_item(umbrella_type, CarryItem::RIGHT_HAND, true, Vector{}, Vector{});
}

// --- party ---

void UnitVisitor::join_party(UnitVisitor* leader) {
  leaving_watch_unit(*this);
  std::shared_ptr<VisitorParty> shared = leader ? leader->party : nullptr;
  // A full party, or a leader without one, leaves the newcomer a party of its own.
  if (!shared || shared->count >= VisitorParty::MAX_MEMBERS) shared = std::make_shared<VisitorParty>();
  // The test above keeps count below MAX_MEMBERS, so the index stays inside the array. The first
  // to join takes slot 0 and is the leader.
  shared->members[shared->count++] = id;
  party = std::move(shared);
}

UnitVisitor* UnitVisitor::party_leader() const {
  if (!party || party->count == 0) return const_cast<UnitVisitor*>(this);
  // When the leader's id no longer gives a visitor, this one counts as its own leader, so the
  // result is never null.
  UnitVisitor* leader = visitor_of(party->members[0]);
  return leader ? leader : const_cast<UnitVisitor*>(this);
}

std::vector<std::int16_t> UnitVisitor::party_members() const {
  if (!party || party->count == 0) return {id};
  return {party->members, party->members + std::min<int>(party->count, VisitorParty::MAX_MEMBERS)};
}

void UnitVisitor::leave_party() {
  // Taken out of the member first: the visitor already has no party during the calls below, while
  // this pointer keeps the shared record alive.
  const std::shared_ptr<VisitorParty> old = std::move(party);
  party = nullptr;
  leaving_watch_unit(*this);
  if (!old) return;
  const int count = std::min<int>(old->count, VisitorParty::MAX_MEMBERS);
  for (int i = 0; i < count; ++i)
    if (const UnitVisitor* member = visitor_of(old->members[i])) leaving_watch_unit(*member);
  if (count > 0 && old->members[0] == id) {
    // The leader goes: every follower leads a party of its own.
    Zoo* map = zoo();
    for (int i = 1; i < count; ++i) {
      UnitVisitor* member = visitor_of(old->members[i]);
      // Skips a unit that does not share this record, such as one that has already moved to
      // another party.
      if (!member || member->party != old) continue;
      member->party = std::make_shared<VisitorParty>();
      member->party->members[0] = member->id;
      member->party->count = 1;
      // Example: when the leader of four goes, three followers each get a party and the zoo's
      // count rises by 3.
      if (map) ++map->party_count;
    }
    // Anyone still holding the old record now counts as its own leader.
    old->count = 0;
    return;
  }
  for (int i = 0; i < count; ++i)
    if (old->members[i] == id) {
      // The last member fills the gap, which keeps the ids packed. Example: removing 8 from 7, 8,
      // 9, 10 leaves 7, 10, 9. Slot 0 is never the gap here, because a leader returned above.
      old->members[i] = old->members[count - 1];
      old->members[count - 1] = 0;
      --old->count;
      break;
    }
}

// --- place ---

void UnitVisitor::reserve_cell(std::int16_t cx, std::int16_t cz) {
  // Must come before the new coordinates are stored, since it finds the old cell through them.
  forget_reserved_cell();
  reserved_x = cx;
  reserved_z = cz;
  Zoo* map = zoo();
  if (map && map->in_map(cx, cz)) map->cell(cx, cz)->set_flag(CELL_RESERVED, true);
}

void UnitVisitor::forget_reserved_cell() {
  Zoo* map = zoo();
  if (map && reserved_x >= 0 && reserved_z >= 0 && map->in_map(reserved_x, reserved_z))
    map->cell(reserved_x, reserved_z)->set_flag(CELL_RESERVED, false);
}

bool UnitVisitor::has_seen(std::int16_t subspecies) const {
  return std::find(seen_animals.begin(), seen_animals.end(), subspecies) != seen_animals.end();
}

void UnitVisitor::set_tile(std::int16_t nx, std::int16_t nz) {
  // Setting the same tile again keeps the previous one, so it stays the last different tile. It is
  // saved before the base call replaces the current tile.
  if (nx != tile_x || nz != tile_z) {
    previous_x = tile_x;
    previous_z = tile_z;
  }
  UnitHuman::set_tile(nx, nz);
}

// The first match wins: riding comes before fleeing, fleeing before running from a shot, and an
// umbrella before thrown rubbish. 0 means no special condition.
std::int16_t UnitVisitor::animation_condition() {
  if (is_riding()) return COND_SIT;
  if (visitor_flags & FLAG_FLEEING) return COND_RUN_STEAL;
  if (visitor_flags & FLAG_RUNNING_FROM_SHOT) return COND_RUN;
  if (carried_umbrella() != 0) return COND_UMBRELLA;
  if (carried_item_index(KIND_THROWN_RUBBISH) != 0) return COND_RUN_THROW_RUBBISH_EVERYWHERE;
  return 0;
}

void UnitVisitor::release() {
  leave_party();
  // The three lists go last declared first: remarks, complaints, seen.
  forget_opinions();
  seen_animals.clear();
  diary.clear();
  // clear alone keeps the storage; this asks for it to be given back.
  diary.shrink_to_fit();
  visits.clear();
  visits.shrink_to_fit();
  // The cell is unmarked while its coordinates are still known, and the base release comes last,
  // after this class's own state is undone.
  forget_reserved_cell();
  reserved_x = reserved_z = -1;
  Unit::release();
}
