// Who joins and leaves the firm's staff, the pools they are hired from, and
// what they cost a month.
#include "game/flow/calendar.h"
#include "game/flow/firm.h"
#include "game/flow/firm_constants.h"
#include "game/data/human_res.h"
#include "game/messages/post_message.h"
#include "game/people/job_applicants.h"
#include "game/people/staff_kinds.h"
#include "game/zoo/zoo.h"

namespace {

constexpr int MESSAGE_STAFF_FIRED = 37;
constexpr int FIRST_POOL = PERSON_ZOO_KEEPER, LAST_POOL = PERSON_EDUCATION_DIRECTOR;

// The staff kind's name from the person table; "" outside it.
const char* staff_kind_name(int kind) {
  return kind >= 1 && kind <= human_res.count() ? human_res.record(kind).name : "";
}

// Every staff member of the zoo but `except`, from the last to the first.
template <class Visit>
void each_other_staff(Zoo& zoo, const UnitStaff& except, Visit visit) {
  // Counting down keeps the numbers still to come unchanged if a visit takes its own member off
  // the list.
  for (std::int32_t n = zoo.staff_count(); n >= 1; --n)
    if (UnitStaff* s = zoo.staff(n); s && s != &except) visit(*s);
}

}  // namespace

// Constructor and destructor are defined here, where JobApplicants is a complete type, as
// destroying the unique_ptrs in pools_ requires.
Firm::Firm() = default;
Firm::~Firm() = default;

// Replaces pools that already exist, so pointers obtained earlier from applicant_pool() dangle
// afterwards.
void Firm::init_applicant_pools() {
  for (int type = FIRST_POOL; type <= LAST_POOL; ++type) {
    pools_[type] = std::make_unique<JobApplicants>();
    pools_[type]->set_staff_kind(static_cast<std::int16_t>(type));
  }
}

// The firm keeps ownership; a type out of range or an empty slot gives null.
JobApplicants* Firm::applicant_pool(int person_type) const {
  return person_type >= 0 && person_type < POOL_SLOTS ? pools_[person_type].get() : nullptr;
}

void Firm::refresh_applicants() {
  // The wait must be exceeded, not just reached: with an interval of 60 and a last refresh at 100,
  // minute 160 does nothing and 161 refreshes.
  if (!(calendar.minutes - applicant_refresh_time > static_cast<float>(firm_constants.staff_interval))) return;
  for (const std::unique_ptr<JobApplicants>& pool : pools_)
    if (pool) pool->refresh();
  applicant_refresh_time = calendar.minutes;
}

// Every failure returns null before the discard, so the applicant stays in the pool.
Unit* Firm::hire(int staff_kind, int x, int y, int applicant) {
  Zoo* z = zoo();
  JobApplicants* pool = applicant_pool(staff_kind);
  const JobApplicant* chosen = pool ? pool->get(applicant) : nullptr;
  if (!z || !chosen) return nullptr;
  const HumanLook look{chosen->model, chosen->head_variant, chosen->body_variant};
  Unit* unit = z->add_staff(x, y, chosen->gender, static_cast<std::int16_t>(staff_kind), &look);
  UnitStaff* newcomer = unit ? unit->as_staff() : nullptr;
  if (!newcomer) return nullptr;
  newcomer->apply_applicant(*chosen);
  // chosen points to the pool's applicant, so it is discarded only after its last use.
  pool->discard(applicant);
  each_other_staff(*z, *newcomer, [newcomer](UnitStaff& s) { s.compare_with_newcomer(*newcomer); });
  return unit;
}

void Firm::fire(UnitStaff& staff, bool announce) {
  if (announce)
    post_message_to(MESSAGE_STAFF_FIRED, staff.id, id_,
                    {staff_kind_name(staff.type), staff.display_name()});
  Zoo* z = staff.zoo();
  if (z) each_other_staff(*z, staff, [&staff](UnitStaff& s) { s.on_colleague_fired(staff); });
  // Message, colleagues and pay all need the staff member, so removal comes last.
  staff.pay_salary();
  if (z) z->remove_unit(staff, true, false);
}

float Firm::staff_salaries() const {
  const Zoo* z = zoo();
  float sum = 0.0f;
  // Without a zoo the loop never runs and the sum is 0; salaries of 1200, -50 and 800 give 2000.
  for (std::int32_t n = 1; z && n <= z->staff_count(); ++n)
    if (const UnitStaff* s = z->staff(n); s && s->salary > 0.0f) sum += s->salary;
  return sum;
}
