#pragma once
// What the train asks of its riders: the steps of the train-ride task and
// the units' stamps. The unit core answers the steps, the stamps, the seat
// time (the touring task's ride stamp) and step done; a visitor's party is
// its own (UnitVisitor::party_members).
#include <cstdint>
#include <vector>

class Unit;

class TrainRiderHooks {
 public:
  virtual ~TrainRiderHooks() = default;

  // Item id of the station at which the unit waits (step 1284); 0 for none.
  virtual std::int32_t waiting_station(Unit& unit);
  // Item id of the station whose train the unit sits on (step 1285); 0 for none.
  virtual std::int32_t seated_station(Unit& unit);
  // Ends the unit's current task step with success or failure.
  virtual void step_done(Unit& unit, bool success);
  // The game clock when the unit was made, and when it took its seat (the
  // touring task's ride stamp).
  virtual std::int32_t creation_stamp(Unit& unit);
  virtual std::int32_t seat_time(Unit& unit);
};

TrainRiderHooks& train_rider_hooks();
// nullptr puts the defaults back.
void set_train_rider_hooks(TrainRiderHooks* hooks);
