#pragma once
// What an animal that has got out of every exhibit may get up to (the
// mandrill and the gorilla), as task shapes a species fills with its own
// names and step numbers: robbing the nearest stall of
// its bananas and throwing them, wrecking a visitor facility near it, and
// riding one of the zoo's open touring trains or boat rides. Inside an
// exhibit each working step fails at once. Each reports to the player
// through a message of the message table.
#include <cstdint>

#include "game/animals/species/species_task.h"

class Item;
class Zoo;

namespace species_step {

// The zoo of an animal that stands in no cage; null, and the step failed,
// when it stands in one (or has no zoo).
Zoo* outside_zoo(UnitAnimal& animal);
// The item of its first use-point reservation; null for none.
Item* first_reserved(const Unit& unit);

// --- the banana theft ---
struct StealPlan {
  std::int16_t kind;   // the stalls' item kind
  std::int32_t reach;  // the largest rectangle gap to a stall, in tiles
  const char* point;   // the use point it robs from
  const char* steal_order;
  const char* throw_order;
  int message;  // posted with its name and the stall's
  // The point reserved is drawn again from the stall's free points (else
  // it is the point whose place was found to fit).
  bool draws_again = true;
};
// The nearest stall within reach (the list walked from its end; a later
// one only when strictly nearer) that offers the point where its footprint
// fits: the point reserved and the steal order sent there. None: the step
// fails.
void steal_from_nearest(UnitAnimal& animal, const StealPlan& plan);
// The theft is told to its zoo's firm: its name and the stall's.
void report_theft(UnitAnimal& animal, const StealPlan& plan);

// first: success; first + 1: the steal, on success told and on to the
// throw, else to the last; first + 2: the throw (outside only), after
// which, well or not, what it carries is dropped; first + 3: success and
// finish. The end drops what it carries and gives its points back.
template <class Species, Species* (Unit::*Query)()>
class StealAndThrowTask : public SpeciesTask<Species, Query> {
 public:
  StealAndThrowTask(const char* name, std::int32_t first, const StealPlan& plan, bool with_previous = false)
      : SpeciesTask<Species, Query>(name, first, first + 3, with_previous), plan_(plan) {}

 protected:
  void on_update(Species& animal) override {
    if (animal.task.step == this->first() + 1) {
      steal_from_nearest(animal, plan_);
    } else if (animal.task.step == this->first() + 2) {
      if (outside_zoo(animal)) order(animal, plan_.throw_order);
    }
  }
  void on_step_done(Species& animal, std::int16_t result) override {
    std::int32_t& step = animal.task.step;
    if (step == this->first() + 1) {
      if (result) report_theft(animal, plan_);
      animal.release_use_points();
      step = result ? step + 1 : this->last();
    } else if (step == this->first() + 2) {
      animal.drop_carried_items(true);
      step = this->last();
    } else {
      SpeciesTask<Species, Query>::on_step_done(animal, result);
    }
  }
  void on_end(Species& animal) override {
    animal.drop_carried_items(true);
    animal.release_use_points();
  }

 private:
  StealPlan plan_;
};

// --- wrecking a visitor facility ---
struct DamagePlan {
  float most_damage;   // only items damaged this much or less
  std::int32_t reach;  // the largest rectangle gap, in tiles
  float damage_done;   // added to the item's damage (capped at 100, broken)
  const char* point;
  const char* order_name;
  int message;  // posted with its name
};
// The zoo's interactive items outside every cage, within reach, not too
// damaged, offering the point: one drawn, its point reserved and the order
// sent. None: the step fails.
void damage_near_item(UnitAnimal& animal, const DamagePlan& plan);
// After the order: on success the reserved item takes the damage and the
// message goes out; either way the points are given back.
void damage_done(UnitAnimal& animal, const DamagePlan& plan, std::int16_t result);

// first: success; first + 1: the choice and the order, whose end goes to
// the last step whatever it gave; first + 2: success and finish.
template <class Species, Species* (Unit::*Query)()>
class DamageVisitorItemTask : public SpeciesTask<Species, Query> {
 public:
  DamageVisitorItemTask(const char* name, std::int32_t first, const DamagePlan& plan, bool with_previous = false)
      : SpeciesTask<Species, Query>(name, first, first + 2, with_previous), plan_(plan) {}

 protected:
  void on_update(Species& animal) override {
    if (animal.task.step == this->first() + 1) damage_near_item(animal, plan_);
  }
  void on_step_done(Species& animal, std::int16_t result) override {
    if (animal.task.step != this->first() + 1) {
      SpeciesTask<Species, Query>::on_step_done(animal, result);
      return;
    }
    damage_done(animal, plan_, result);
    animal.task.step = this->last();
  }
  void on_end(Species& animal) override { animal.release_use_points(); }

 private:
  DamagePlan plan_;
};

// --- the touring rides ---
// One of the zoo's open train stations (or boat rides) drawn, walked from
// the list's last ride, and the generic ride task (380 or 381) started on
// it as a sub-task. No open ride: the step fails.
void ride_open_ride(UnitAnimal& animal, bool boat);

// first: success; first + 1: the ride, whose result does not matter: the
// task goes on to the last step; first + 2: success and finish.
template <class Species, Species* (Unit::*Query)()>
class TouringRideTask : public SpeciesTask<Species, Query> {
 public:
  TouringRideTask(const char* name, std::int32_t first, bool boat, bool with_previous = false)
      : SpeciesTask<Species, Query>(name, first, first + 2, with_previous), boat_(boat) {}

 protected:
  void on_update(Species& animal) override {
    if (animal.task.step == this->first() + 1) ride_open_ride(animal, boat_);
  }
  void on_step_done(Species& animal, std::int16_t result) override {
    if (animal.task.step == this->first() + 1)
      animal.task.step = this->last();
    else
      SpeciesTask<Species, Query>::on_step_done(animal, result);
  }

 private:
  bool boat_;
};

}  // namespace species_step
