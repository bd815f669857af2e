#pragma once
// What a firm asks of parts of the game still to be built: the staff and
// their applicant pools, the setup screens of the main menu, and a
// scenario's availability tables (the message screen has its own
// MessagePanelHooks). Each default answers as an empty game would.
#include <cstdint>

class Firm;
class Unit;
class UnitStaff;

class FirmHooks {
 public:
  virtual ~FirmHooks() = default;

  // Staff and applicants.
  // Takes applicant n of the kind's pool, makes it a staff unit of the zoo at
  // (x, y) with the applicant's look, identity, skills and salary, and
  // removes it from the pool.
  virtual Unit* hire_applicant(Firm& /*firm*/, int /*kind*/, int /*x*/, int /*y*/, int /*applicant*/) {
    return nullptr;
  }
  virtual float salary(const UnitStaff& /*staff*/) { return 0.0f; }
  virtual void compare_with_newcomer(UnitStaff& /*staff*/, UnitStaff& /*newcomer*/) {}
  virtual void on_colleague_fired(UnitStaff& /*staff*/, UnitStaff& /*fired*/) {}
  virtual void pay_salary(UnitStaff& /*staff*/) {}
  virtual const char* staff_kind_name(int /*kind*/) { return ""; }

  // The demo, free-game setup or scenario selection screen is shown.
  virtual bool setup_screen_open() { return false; }

  // A scenario's availability of a species (kind 0) or item type (kind 4):
  // 1 not available, 2 to be researched, 3 available.
  virtual int scenario_availability(int /*kind*/, std::int32_t /*id*/, bool needs_research) {
    return needs_research ? 2 : 3;
  }
};

FirmHooks& firm_hooks();
// nullptr puts the defaults back.
void set_firm_hooks(FirmHooks* hooks);
