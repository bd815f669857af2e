#pragma once
// A unit of no kind for tests that need only the base: it answers the
// operations every unit class must give.
#include "game/units/unit.h"

struct BareUnit : Unit {
  char sex() override { return 'M'; }
  const char* display_name() override { return ""; }
  void select_task() override {}
  bool can_enter_cell(const ZooCell&) override { return true; }
};
