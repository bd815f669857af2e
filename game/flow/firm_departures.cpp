// Who leaves the firm's zoo: dismissed staff.
#include "game/flow/firm.h"
#include "game/people/unit_staff.h"
#include "game/zoo/zoo.h"

void Firm::fire(UnitStaff& staff, bool /*with_message*/) {
  Zoo* z = staff.zoo();
  if (z) z->remove_unit(staff, true, false);
}
