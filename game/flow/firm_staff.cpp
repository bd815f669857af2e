// Who joins and leaves the firm's staff, and what they cost a month.
#include "game/flow/firm.h"
#include "game/flow/firm_hooks.h"
#include "game/messages/post_message.h"
#include "game/people/unit_staff.h"
#include "game/zoo/zoo.h"

namespace {

constexpr int MESSAGE_STAFF_FIRED = 37;

// Every staff member of the zoo but `except`, from the last to the first.
template <class Visit>
void each_other_staff(Zoo& zoo, const UnitStaff& except, Visit visit) {
  for (std::int32_t n = zoo.staff_count(); n >= 1; --n)
    if (UnitStaff* s = zoo.staff(n); s && s != &except) visit(*s);
}

}  // namespace

Unit* Firm::hire(int staff_kind, int x, int y, int applicant) {
  Zoo* z = zoo();
  if (!z) return nullptr;
  Unit* unit = firm_hooks().hire_applicant(*this, staff_kind, x, y, applicant);
  UnitStaff* newcomer = unit ? unit->as_staff() : nullptr;
  if (newcomer)
    each_other_staff(*z, *newcomer,
                     [newcomer](UnitStaff& s) { firm_hooks().compare_with_newcomer(s, *newcomer); });
  return unit;
}

void Firm::fire(UnitStaff& staff, bool announce) {
  if (announce)
    post_message_to(MESSAGE_STAFF_FIRED, staff.id, id_,
                    {firm_hooks().staff_kind_name(staff.type), staff.display_name()});
  Zoo* z = staff.zoo();
  if (z) each_other_staff(*z, staff, [&staff](UnitStaff& s) { firm_hooks().on_colleague_fired(s, staff); });
  firm_hooks().pay_salary(staff);
  if (z) z->remove_unit(staff, true, false);
}

float Firm::staff_salaries() const {
  const Zoo* z = zoo();
  float sum = 0.0f;
  for (std::int32_t n = 1; z && n <= z->staff_count(); ++n)
    if (const UnitStaff* s = z->staff(n)) {
      const float salary = firm_hooks().salary(*s);
      if (salary > 0.0f) sum += salary;
    }
  return sum;
}
