#pragma once
// What the train asks of its riders: the steps of the train-ride task, the
// units' stamps and the visitors' parties. The unit core answers the steps,
// the stamps, the seat time (the touring task's ride stamp) and step done;
// the parties wait for the visitors.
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
  // Visitors and their parties: the members in party order, the leader
  // first (the unit alone when it has no party).
  virtual bool is_visitor(Unit& unit);
  virtual bool is_party_leader(Unit& /*unit*/) { return true; }
  virtual std::vector<std::int16_t> party(Unit& unit);
};

TrainRiderHooks& train_rider_hooks();
// nullptr puts the defaults back.
void set_train_rider_hooks(TrainRiderHooks* hooks);
