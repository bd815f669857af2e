// Units leaving a zoo: removed by the player (animals may be sold), or at
// the end of the tick after they set their remove bit.
#include "game/animals/unit_animal.h"
#include "game/flow/booking.h"
#include "game/people/staff_kinds.h"
#include "game/people/unit_visitor.h"
#include "game/screens/animal/subject_windows.h"
#include "game/screens/control/mini_map.h"
#include "game/screens/facility/goods_panel.h"
#include "game/screens/kit/action_cost_display.h"
#include "game/screens/people/staff_panel.h"
#include "game/screens/people/visitor_panel.h"
#include "game/screens/report/report_research_panel.h"
#include "game/screens/report/research_panel.h"
#include "game/units/unit_array.h"
#include "game/zoo/cage.h"
#include "game/zoo/zoo.h"
#include "game/zoo/zoo_array.h"

namespace {

// The same booking in the firm and its group.
template <class Book>
void in_firm_and_group(Zoo& zoo, Book book) {
  book_in_firm_and_group(zoo.firm(), zoo.group(), book);
}

void sell(Zoo& zoo, UnitAnimal& a) {
  const float price = a.price();
  const float resale = a.resale_value();
  const float net = price - resale;
  const bool young = a.is_baby();
  in_firm_and_group(zoo, [&](auto& books) {
    books.move_balance(ACCOUNT_CASH, ACCOUNT_ASSETS, price);
    books.add_expense(MONEY_WRITE_OFF, resale);
    books.counts.count_animal_sale(a.subspecies(), young, net);
  });
  action_cost_display.show_cost(a.tile_x, a.tile_z, a.tile_x2(), a.tile_z2(), net, READOUT_GREEN, 0, 0, 0.0f);
}

// Every animal of every zoo forgets the removed one; a young that hung on
// its back lets go (its actor would hang on a unit that is gone) and stands
// where it rode.
void clear_references_to(const Unit& gone, std::int16_t unit_id) {
  for (std::int32_t z = 1; z <= zoo_array.size(); ++z) {
    Zoo* zoo = zoo_array.get(z);
    if (!zoo) continue;
    for (std::int32_t n = zoo->animal_count(); n >= 1; --n) {
      UnitAnimal* other = zoo->animal(n);
      if (!other) continue;
      if (other->riding_baby_id == unit_id) other->riding_baby_id = 0;
      if (other->riding_adult_id == unit_id) other->riding_adult_id = 0;
      if (other->owner == &gone) {
        other->attach_to_owner(nullptr, 0, Vector{}, Vector{});
        other->remove_from_scene(false);
        other->flags |= Unit::FLAG_SHOW_AT_ONCE;
        other->set_position(other->tile_x, other->tile_z);
        other->is_on_free_tile();
      }
    }
  }
}

}  // namespace

void Zoo::remove_unit(Unit& unit, bool scene_flag, bool sell_it) {
  UnitVisitor* visitor = unit.as_visitor();
  const float satisfaction = visitor ? visitor->satisfaction() : 0.0f;
  if (visitor) visitor->forget_opinions();  // the firm keeps the voiced ones until the hour
  UnitAnimal* animal = unit.as_animal();
  if (animal && sell_it) sell(*this, *animal);
  // What is needed once the unit is gone.
  const std::int16_t unit_id = unit.id;
  Cage* cage = animal && in_map(unit.tile_x, unit.tile_z) ? cage_array.get(cell(unit.tile_x, unit.tile_z)->area_id()) : nullptr;
  const bool manager = unit.as_manager() != nullptr;
  const bool staff = unit.as_staff() != nullptr;

  unit.cancel_all();
  unit.remove_from_scene(scene_flag);
  unregister_unit(unit);
  unit_array.remove(unit_id);

  Firm* f = firm();
  if (animal) {
    clear_references_to(unit, unit_id);
    if (cage) {
      cage->collect_animals(*this);
      mark_cage_animals(*cage);
    }
    if (f) {
      f->mark_happiness_dirty();
      f->mark_reputation_dirty();
      f->mark_variety_dirty();
    }
  }
  if (visitor && f) f->add_leaving_visitor(satisfaction);
  if (manager) {
    // The research screens list managers: an open one lists the others again.
    report_research_panel.refresh();
    research_panel.refresh();
  }
  close_windows_showing_unit(unit_id);
  tell_animal_panel_removed(unit_id);
  if (staff && staff_panel.is_open() && (staff_panel.shown_id == unit_id || staff_panel.view == StaffPanel::LIST_VIEW)) {
    staff_panel.view = StaffPanel::LIST_VIEW;
    staff_panel.rebuild_list();
  }
  if (goods_panel.is_open()) goods_panel.rebuild_list();
  if (visitor) visitor_panel.visitor_removed(unit_id);
  mini_map.request_refresh();
}

void Zoo::remove_flagged_units() {
  for (std::int32_t n = unit_count(); n >= 1; --n) {
    Unit* u = unit(n);
    if (!u || !u->wants_removal()) continue;
    if (UnitStaff* s = u->as_staff()) {
      // Without a firm nobody dismisses it; it goes all the same.
      if (Firm* f = firm())
        f->fire(*s, true);
      else
        remove_unit(*s, true, false);
    } else if (UnitAnimal* a = u->as_animal()) {
      const float price = a->price();
      in_firm_and_group(*this, [price](auto& books) {
        books.move_balance(ACCOUNT_CASH, ACCOUNT_ASSETS, price);
        books.add_expense(MONEY_WRITE_OFF, price);
      });
      remove_unit(*a, true, false);
    } else if (UnitVisitor* v = u->as_visitor()) {
      const float satisfaction = v->satisfaction(), spent = v->money_spent;
      in_firm_and_group(*this, [=](auto& books) { books.count_leaving_spending(spent, satisfaction); });
      remove_unit(*v, true, false);
    }
  }
}
