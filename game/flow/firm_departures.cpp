// Who leaves the firm's zoo: departing visitors and dismissed staff.
#include "game/flow/firm.h"
#include "game/people/unit_staff.h"
#include "game/zoo/zoo.h"

void Firm::add_leaving_visitor(float satisfaction) {
  visitor_satisfaction = (visitor_satisfaction * static_cast<float>(departed_visitors) + satisfaction) /
                         static_cast<float>(departed_visitors + 1);
  ++departed_visitors;
}

void Firm::fire(UnitStaff& staff, bool /*with_message*/) {
  Zoo* z = staff.zoo();
  if (z) z->remove_unit(staff, true, false);
}
