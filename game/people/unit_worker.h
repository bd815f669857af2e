#pragma once
// The workers: what every worker shares, and the tour guide, the maintenance
// worker and the grounds keeper.
#include "game/people/unit_staff.h"

class UnitWorker : public UnitStaff {
 public:
  UnitWorker* as_worker() override { return this; }
};

class UnitTourGuide : public UnitWorker {
 public:
  UnitTourGuide* as_tour_guide() override { return this; }
  float ability() override { return communication; }

  float communication = 0.0f;  // the job skill, 0 to 100; a talk with a visitor trains it
};

class UnitMaintenance : public UnitWorker {
 public:
  UnitMaintenance* as_maintenance() override { return this; }
  float ability() override { return technical; }

  // The repair order's work (people_work.cpp): a sign item (kind 164) put
  // beside the worker; the sign taken away and the carry tool taken back.
  virtual void place_sign();
  virtual void take_tool(bool fade);

  std::int16_t tool_type = 0, repair_tool_type = 0;  // item types
  float technical = 0.0f;  // the repair skill, 0 to 100
  std::int32_t sign_item = 0;
};

class UnitGroundsKeeper : public UnitWorker {
 public:
  UnitGroundsKeeper* as_grounds_keeper() override { return this; }
  float ability() override { return cleaning; }

  float cleaning = 0.0f;  // 0 to 100
};

// Puts the workers' tasks in their registry slots; run by register_task_types.
void register_worker_tasks();
