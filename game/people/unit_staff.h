#pragma once
// Staff of a zoo: the managers (whom the research screens list), the
// workers, and the player's character, who works as a zoo keeper of its own
// kind (11). So far each class answers its kind queries; their tasks run
// through the placeholders of the task registry until the people land.
#include "game/people/unit_human.h"

class UnitStaff : public UnitHuman {
 public:
  UnitStaff* as_staff() override { return this; }
  float morale = 0.0f;
};

class UnitManager : public UnitStaff {
 public:
  UnitManager* as_manager() override { return this; }
};

class UnitCurator : public UnitManager {
 public:
  UnitCurator* as_curator() override { return this; }
};

class UnitVet : public UnitManager {
 public:
  UnitVet* as_vet() override { return this; }
};

class UnitVisitorService : public UnitManager {
 public:
  UnitVisitorService* as_visitor_service() override { return this; }
};

class UnitEducationDirector : public UnitManager {
 public:
  UnitEducationDirector* as_education_director() override { return this; }
};

class UnitFacilityManager : public UnitManager {
 public:
  UnitFacilityManager* as_facility_manager() override { return this; }
};

class UnitWorker : public UnitStaff {
 public:
  UnitWorker* as_worker() override { return this; }
};

class UnitZooKeeper : public UnitWorker {
 public:
  UnitZooKeeper* as_zoo_keeper() override { return this; }
};

class UnitTourGuide : public UnitWorker {
 public:
  UnitTourGuide* as_tour_guide() override { return this; }
};

class UnitMaintenance : public UnitWorker {
 public:
  UnitMaintenance* as_maintenance() override { return this; }
};

class UnitGroundsKeeper : public UnitWorker {
 public:
  UnitGroundsKeeper* as_grounds_keeper() override { return this; }
};

class UnitPlayerCharacter : public UnitZooKeeper {
 public:
  UnitPlayerCharacter* as_player_character() override { return this; }
};
