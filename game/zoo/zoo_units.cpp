// The zoo's unit lists: units as units through unit_array and the as-kind
// queries, listing and unlisting them, and new animals, staff and visitor
// parties.
#include "engine/core/util.h"
#include "game/animals/unit_animal.h"
#include "game/data/game_play_res.h"
#include "game/data/human_res.h"
#include "game/flow/animal_record.h"
#include "game/flow/booking.h"
#include "game/flow/firm.h"
#include "game/flow/group.h"
#include "game/objects/bus_line.h"
#include "game/people/unit_visitor.h"
#include "game/screens/animal/subject_windows.h"
#include "game/screens/control/mini_map.h"
#include "game/screens/kit/action_cost_display.h"
#include "game/screens/people/staff_panel.h"
#include "game/screens/people/visitor_panel.h"
#include "game/screens/report/report_management_panel.h"
#include "game/units/leaving_watch.h"
#include "game/units/unit_array.h"
#include "game/units/unit_constants.h"
#include "game/units/unit_grid.h"
#include "game/view/zoo_view.h"
#include "game/zoo/cage.h"
#include "game/zoo/bucket_watch.h"
#include "game/zoo/encounter_areas.h"
#include "game/zoo/id_list.h"
#include "game/zoo/zoo.h"

namespace {

// The animal flag bits a change in its cage's company sets.
constexpr std::uint8_t CAGE_COMPANY_MARKS = 1 | 8 | 64;
// Places tried for a new visitor inside the zoo rectangle, then anywhere.
constexpr int RECT_TRIES = 5000, MAP_TRIES = 5000;

}  // namespace

// Positions count from 1. The list holds ids, not pointers, so each call looks the unit up again
// in unit_array; callers check for nullptr even when n is in range.
Unit* Zoo::unit_in(ZooList which, std::int32_t n) const {
  if (n < 1 || n > lists_[which].count()) return nullptr;
  return unit_array.get(id_at(lists_[which], n));
}

Unit* Zoo::unit(std::int32_t n) const { return unit_in(ZOO_LIST_UNITS, n); }

// The as-kind query decides the type, so the result is nullptr for a bad position as well as for a
// unit that is no animal.
UnitAnimal* Zoo::animal(std::int32_t n) const {
  Unit* u = unit_in(ZOO_LIST_ANIMALS, n);
  return u ? u->as_animal() : nullptr;
}

UnitStaff* Zoo::staff(std::int32_t n) const {
  Unit* u = unit_in(ZOO_LIST_STAFF, n);
  return u ? u->as_staff() : nullptr;
}

UnitVisitor* Zoo::visitor(std::int32_t n) const {
  Unit* u = unit_in(ZOO_LIST_VISITORS, n);
  return u ? u->as_visitor() : nullptr;
}

// Files the unit in the common list, the grid, the encounter areas and at most one kind list with
// its side records. unregister_unit tests the kinds in the same order, so both must change
// together. An id unit_array does not know files nothing and returns the present count.
std::int32_t Zoo::register_unit(std::int16_t unit_id) {
  Unit* u = unit_array.get(unit_id);
  if (!u) return unit_count();
  u->zoo_index = id;
  const std::int32_t size = add_id(lists_[ZOO_LIST_UNITS], unit_id);
  unit_grid.add(id, *u);
  encounter_areas.note(*this, *u);
  if (UnitVisitor* v = u->as_visitor()) {
    add_id(lists_[ZOO_LIST_VISITORS], unit_id);
    leaving_watch_filed(*this, unit_id, 1);
    // Parties are counted by their leaders: a party of four with one leader raises the count by 1.
    // update_target_num_visitor compares this count with its target.
    if (v->is_party_leader()) ++party_count;
  } else if (u->as_staff()) {
    add_id(lists_[ZOO_LIST_STAFF], unit_id);
    // The bucket is chosen by the unit's encounter kind at this moment; refile_units puts every
    // listed unit into its bucket afresh.
    staff_buckets_.add(unit_id, static_cast<std::uint8_t>(encounter_kind(*u)));
    unit_buckets_changed();
  } else if (u->as_animal()) {
    add_id(lists_[ZOO_LIST_ANIMALS], unit_id);
    animal_buckets_.add(unit_id, static_cast<std::uint8_t>(encounter_kind(*u)));
    unit_buckets_changed();
  }
  if (u->as_player_character()) player_character_id = unit_id;
  return size;
}

// Rebuilds what is derived from the lists: grid, encounter areas and buckets. The lists
// themselves, party_count and the leaving watch are left as they are. Everything is emptied before
// the loops, or units would be filed twice.
void Zoo::refile_units() {
  unit_buckets_changed();
  animal_buckets_.clear();
  staff_buckets_.clear();
  unit_grid.reset(id);
  encounter_areas.reset(id);
  for (std::int32_t n = 1; n <= unit_count(); ++n)
    if (Unit* u = unit_in(ZOO_LIST_UNITS, n)) {
      unit_grid.add(id, *u);
      encounter_areas.note(*this, *u);
    }
  for (std::int32_t n = 1; n <= staff_count(); ++n)
    if (Unit* u = unit_in(ZOO_LIST_STAFF, n)) staff_buckets_.add(u->id, static_cast<std::uint8_t>(encounter_kind(*u)));
  for (std::int32_t n = 1; n <= animal_count(); ++n)
    if (Unit* u = unit_in(ZOO_LIST_ANIMALS, n))
      animal_buckets_.add(u->id, static_cast<std::uint8_t>(encounter_kind(*u)));
}

// Needs a living unit, since it asks for its kind and id; callers take it out of unit_array only
// afterwards. Each side record changes only if the list really held the id, so a second call for
// the same unit does not lower party_count again.
void Zoo::unregister_unit(Unit& u) {
  if (remove_last_id(lists_[ZOO_LIST_UNITS], u.id)) unit_grid.remove(id, u);
  if (UnitVisitor* v = u.as_visitor()) {
    if (remove_last_id(lists_[ZOO_LIST_VISITORS], u.id)) {
      leaving_watch_filed(*this, u.id, -1);
      if (v->is_party_leader()) --party_count;
    }
  } else if (u.as_staff()) {
    if (remove_last_id(lists_[ZOO_LIST_STAFF], u.id)) {
      staff_buckets_.remove_last(u.id);
      unit_buckets_changed();
    }
  } else if (u.as_animal()) {
    if (remove_last_id(lists_[ZOO_LIST_ANIMALS], u.id)) {
      animal_buckets_.remove_last(u.id);
      unit_buckets_changed();
    }
  }
  // Cleared only while it still names this unit; a player character registered later keeps its
  // place.
  if (u.as_player_character() && player_character_id == u.id) player_character_id = 0;
}

// Nothing is listed, booked or shown until the factory has delivered the animal, so a refusal
// costs the player nothing.
Unit* Zoo::add_animal(int x, int y, const AnimalRecord& data, bool pay) {
  UnitAnimal* a =
      unit_array.create_animal(id, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), data);
  if (!a) return nullptr;  // the factory has said why
  register_unit(a->id);
  tell_animal_panel_added();
  // The management tab's auto-advertise toggle, pressed: every new animal advertised at the most.
  if (report_management_panel.auto_advertise.pressed) a->advertising_budget = unit_constants.animal.maxadver;
  Firm* f = firm();
  if (f) {
    f->mark_happiness_dirty();
    f->mark_reputation_dirty();
    f->mark_variety_dirty();
  }
  // The two accounts stand the other way round than in sell(): the price goes from cash into
  // assets. Without pay neither the booking nor the cost read-out happens.
  if (pay) {
    const float price = a->price();
    book_in_firm_and_group(f, group(),
                           [price](auto& books) { books.move_balance(ACCOUNT_ASSETS, ACCOUNT_CASH, price); });
    action_cost_display.show_cost(a->tile_x, a->tile_z, a->tile_x2(), a->tile_z2(), price, READOUT_RED, 0, 0,
                                  0.0f);
  }
  // in_map comes first because the cell is read only for a square on the map. The animals are
  // marked after the newcomer has joined the cage, so that it is marked with its company.
  if (Cage* cage = in_map(x, y) ? cage_array.get(cell(x, y)->area_id()) : nullptr) {
    cage->add_animal(a->id);
    mark_cage_animals(*cage);
  }
  mini_map.request_refresh();
  return a;
}

// The staff list is rebuilt only when it is open in list view and this zoo is the one being
// viewed.
Unit* Zoo::add_staff(int x, int y, std::uint8_t gender, std::int16_t human_type, const HumanLook* look) {
  Unit* u = unit_array.create_human(id, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), human_type,
                                    gender, look);
  if (!u) return nullptr;
  register_unit(u->id);
  if (staff_panel.is_open() && staff_panel.view == StaffPanel::LIST_VIEW && zoo_view.current_zoo() == this)
    staff_panel.rebuild_list();
  return u;
}

// spawn_visitor_party passes no leader for the first member and that member as leader for all
// later ones.
Unit* Zoo::add_visitor(int x, int y, std::uint8_t gender, const HumanLook* look, UnitVisitor* leader) {
  UnitVisitor* v = unit_array.create_visitor(id, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y),
                                             gender, look, leader);
  if (!v) return nullptr;
  register_unit(v->id);
  if (visitor_panel.is_open() && visitor_panel.view == VisitorPanel::LIST_VIEW && zoo_view.current_zoo() == this)
    visitor_panel.fill_list();
  return v;
}

// Inside the zoo rectangle first; after those tries anywhere on the map. A
// full map must not hold up the tick, so the tries end.
bool Zoo::find_visitor_spot(int s, int& x, int& y) const {
  // The last corner that still fits is zoo_x2 - s + 1. With zoo_x1 = 10 and zoo_x2 = 12, s = 3
  // leaves just corner 10, while s = 4 gives 9 and does not fit; the draw below would then get a
  // reversed range.
  const bool rect_fits = zoo_x2 - s + 1 >= zoo_x1 && zoo_y2 - s + 1 >= zoo_y1;
  const bool map_fits = width >= s && height >= s;
  for (int attempt = 1; attempt <= RECT_TRIES + MAP_TRIES; ++attempt) {
    if (attempt <= RECT_TRIES) {
      if (!rect_fits) {
        // The loop's own step makes this 5001, the first try on the whole map.
        attempt = RECT_TRIES;
        continue;
      }
      x = util.random_range(zoo_x1, zoo_x2 - s + 1);
      y = util.random_range(zoo_y1, zoo_y2 - s + 1);
    } else {
      if (!map_fits) return false;
      // Cells count from 0: with width 100 and s = 2 the last corner is 98, covering 98 and 99.
      x = util.random_range(0, width - s);
      y = util.random_range(0, height - s);
    }
    if (area_is_free(HUMAN_VISITOR, x, y, x + s - 1, y + s - 1, nullptr)) return true;
  }
  return false;
}

std::int16_t Zoo::spawn_visitor_party(int size) {
  // Without a visitor record, or with a footprint of 0 or less, one cell is assumed, so the search
  // always gets a positive size.
  const int s = human_res.count() >= HUMAN_VISITOR && human_res.record(HUMAN_VISITOR).footprint_size > 0
                    ? human_res.record(HUMAN_VISITOR).footprint_size
                    : 1;
  // The arrival's own searching refuses many squares; none is the player's hint.
  const bool muted = zoo_view.hints_muted;
  zoo_view.hints_muted = true;
  UnitVisitor* leader = nullptr;
  for (int member = 1; member <= size; ++member) {
    int x = 0, y = 0;
    if (!find_visitor_spot(s, x, y)) break;  // the party comes smaller, or not at all
    Unit* added = add_visitor(x, y, 0, nullptr, leader);
    if (!added) break;
    UnitVisitor* v = added->as_visitor();
    if (!leader) leader = v;
    if (bus) v->set_direction(bus->direction);
  }
  // The earlier value goes back, not false, so a caller that had muted the hints keeps them muted.
  // Both early exits only break the loop and therefore pass here.
  zoo_view.hints_muted = muted;
  return leader ? leader->id : 0;
}

void Zoo::mark_cage_animals(Cage& cage) {
  for (std::int32_t n = cage.animal_count(); n >= 1; --n)
    if (UnitAnimal* a = cage.animal(n)) a->add_flags(CAGE_COMPANY_MARKS);
}

// Runs downwards because unregister_unit shortens the list being walked. Units the factory did not
// make stay listed. This bypasses remove_unit, so there are no sales, visitor ratings or panel
// refreshes.
void Zoo::release_units() {
  for (std::int32_t n = unit_count(); n >= 1; --n) {
    Unit* u = unit(n);
    if (!u || !unit_array.made_by_factory(u->id)) continue;
    // Unlisting reads the unit, so it must come before unit_array drops it.
    unregister_unit(*u);
    unit_array.remove(u->id);
  }
}
