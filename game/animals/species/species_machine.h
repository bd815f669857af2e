#pragma once
// The species step machine's task shapes that later species reuse, over
// the step patterns of species_steps.h:
// - one-order tasks (a first step, the order, a last step) and single-step
//   order tasks that finish with the order's result;
// - the choice of items by list and cage, for the use-point choice;
// - paired tasks: a leader and a follower that walk into position and play
//   their two orders together;
// - the fight pair: a chase, then bouts that raise anger, injury and fear;
// - weighted food: the liked food of the cage drawn by its FOOD weight.
// Putting a unit back on the ground beside an item is put_back_on_ground
// (game/units/unit_places.h).
#include <cstdint>
#include <vector>

#include "engine/core/util.h"
#include "game/animals/species/species_task.h"
#include "game/animals/tasks/animal_needs_tasks.h"
#include "game/animals/unit_animal.h"

class Item;
struct Subspecies;

namespace species_step {

// --- order repetitions ---
// The loop count of an order: from the unit, and in a pair from both
// (self is the leader, other the follower; other may be null).
using Loops = std::int16_t (*)(Unit& self, Unit* other);
std::int16_t no_loops(Unit& self, Unit* other);
std::int16_t argument_loops(Unit& self, Unit* other);
// The follower's hunger / 10, truncated (0 for a unit that is no animal).
std::int16_t follower_hunger_loops(Unit& self, Unit* other);
// A draw from lo to hi, inclusive.
template <int LO, int HI>
std::int16_t random_loops(Unit&, Unit*) {
  return static_cast<std::int16_t>(util.random_range(LO, HI));
}

// --- one-order tasks ---
// first: success; first + 1: the order; first + 2: success and finish. A
// failed order goes to the last step (the standard rule).
template <class Species, Species* (Unit::*Query)()>
class OneOrderTask : public SpeciesTask<Species, Query> {
 public:
  OneOrderTask(const char* name, std::int32_t first, const char* order_name, Loops loops)
      : SpeciesTask<Species, Query>(name, first, first + 2), order_(order_name), loops_(loops) {}

 protected:
  void on_update(Species& animal) override {
    if (animal.task.step == this->first() + 1) order(animal, order_, 0, 0, 0, loops_(animal, nullptr));
  }

 private:
  const char* order_;
  Loops loops_;
};

// One step that issues the order; its step done finishes the task with the
// order's result.
template <class Species, Species* (Unit::*Query)()>
class SingleOrderTask : public SpeciesTask<Species, Query> {
 public:
  SingleOrderTask(const char* name, std::int32_t step, const char* order_name, Loops loops)
      : SpeciesTask<Species, Query>(name, step, step), order_(order_name), loops_(loops) {}

 protected:
  void on_update(Species& animal) override { order(animal, order_, 0, 0, 0, loops_(animal, nullptr)); }
  void on_step_done(Species& animal, std::int16_t result) override { animal.finish_task(result ? 1 : 0); }

 private:
  const char* order_;
  Loops loops_;
};

// --- items ---
// Where the items of a choice may stand.
enum class ItemPlace : std::uint8_t {
  ANYWHERE,
  // A cell of the animal's cage; outside any cage the cells of no cage.
  SAME_CAGE,
};
// The items of the zoo's main list of this class and kind (-1 any) that
// stand where asked.
std::vector<Item*> main_list_items(UnitAnimal& animal, std::int16_t item_class, std::int16_t kind, ItemPlace place);

// --- paired tasks ---
// A leader task and a follower task on two units that are each other's
// partner; each runs S0 (success), S1 (success, only with `with_s1`), S2,
// S3, S4 (success and finish) on consecutive codes. The leader's S2 joins
// the follower at its S2 (link_pair with the offsets and relation); its S3
// plays both orders when the follower stands at its S3. The follower's S2
// and S3 wait while the leader is valid and still runs its task, and fail
// when it is not.
struct PairPlan {
  std::int32_t leader_task, follower_task;
  std::int32_t leader_first, follower_first;
  bool with_s1;
  std::uint8_t relation;
  // The offsets of link_pair from the leader to the follower.
  void (*offsets)(Unit& leader, Unit& follower, std::int16_t& dx, std::int16_t& dz);
  const char* leader_order;
  const char* follower_order;
  Loops loops;

  std::int32_t steps() const { return with_s1 ? 5 : 4; }
  // Step S2 and S3 of a side starting at `first`.
  std::int32_t s2(std::int32_t first) const { return first + (with_s1 ? 2 : 1); }
  std::int32_t s3(std::int32_t first) const { return s2(first) + 1; }
};

// The leader's update: the join at S2, both orders at S3.
void pair_leader_step(Unit& leader, const PairPlan& plan);
// The follower's update at S2 and S3: wait, or fail without the leader.
void pair_follower_step(Unit& follower, const PairPlan& plan);

template <class Species, Species* (Unit::*Query)()>
class PairLeaderTask : public SpeciesTask<Species, Query> {
 public:
  PairLeaderTask(const char* name, const PairPlan& plan)
      : SpeciesTask<Species, Query>(name, plan.leader_first, plan.leader_first + plan.steps() - 1), plan_(plan) {}

 protected:
  void on_update(Species& animal) override { pair_leader_step(animal, plan_); }
  const PairPlan& plan() const { return plan_; }

 private:
  PairPlan plan_;
};

template <class Species, Species* (Unit::*Query)()>
class PairFollowerTask : public SpeciesTask<Species, Query> {
 public:
  PairFollowerTask(const char* name, const PairPlan& plan)
      : SpeciesTask<Species, Query>(name, plan.follower_first, plan.follower_first + plan.steps() - 1),
        plan_(plan) {}

 protected:
  void on_update(Species& animal) override { pair_follower_step(animal, plan_); }
  const PairPlan& plan() const { return plan_; }

 private:
  PairPlan plan_;
};

// --- the fight pair ---
// One bout against the partner: with a valid partner the animal turns to
// it, attacks ("ORDER_ATTACKING") and takes the bout's harm from its
// subspecies' six fight factors (take_harm). Without one only its own
// terms are added and the step fails.
void fight_bout(UnitAnimal& animal);
// After a bout: the partner is still valid, of the same species (`same`
// answers for it) and neither injury has reached 100.
bool another_bout(UnitAnimal& animal, bool (*same)(Unit& partner));

// Chaser and chased: first: success (the begin sets the chase flag, the
// end clears it); first + 1: the chase order with the partner's id; first
// + 2: a bout, repeated while another_bout holds; first + 3: success and
// finish.
template <class Species, Species* (Unit::*Query)()>
class FightTask : public SpeciesTask<Species, Query> {
 public:
  FightTask(const char* name, std::int32_t first, const char* chase_order)
      : SpeciesTask<Species, Query>(name, first, first + 3), chase_order_(chase_order) {}

 protected:
  void on_begin(Species& animal) override { animal.animal_flags |= UnitAnimal::FLAG_RUNNING; }
  void on_end(Species& animal) override {
    animal.animal_flags = static_cast<std::uint8_t>(animal.animal_flags & ~UnitAnimal::FLAG_RUNNING);
  }
  void on_update(Species& animal) override {
    const std::int32_t step = animal.task.step;
    if (step == this->first() + 1) chase(animal);
    else if (step == this->first() + 2) fight_bout(animal);
  }
  void on_step_done(Species& animal, std::int16_t result) override {
    if (result && animal.task.step == this->first() + 2) {
      if (!another_bout(animal, &is_same)) animal.task.step = this->last();
      return;
    }
    SpeciesTask<Species, Query>::on_step_done(animal, result);
  }

 private:
  static bool is_same(Unit& partner) { return (partner.*Query)() != nullptr; }
  void chase(Species& animal) {
    if (Unit* partner = valid_partner(animal)) order(animal, chase_order_, 0, 0, 0, static_cast<std::int16_t>(partner->id));
    else animal.step_done(0);
  }
  const char* chase_order_;
};

// --- weighted food ---
// The cage's food the animal likes: the containers' slots, and only when
// they offer none the loose food; every listed food counts, a weight of 0
// too (its FOOD entry's amount byte is the weight). The kinds that take
// it fetch their food: their pick-up walks to its place.
std::vector<needs_step::PointCandidate> liked_food(UnitAnimal& animal, const char* point_name);
// A draw from 1 to the total weight, walked from the last candidate; null
// when there is none or the weights add up to 0 (nothing is drawn then).
const needs_step::PointCandidate* draw_food(const std::vector<needs_step::PointCandidate>& candidates);
// One portion of the food at the animal's reserved point is eaten and the
// point given back (animal_needs_tasks.h).
using needs_step::take_portion;

// --- nearest items ---
// Of the candidates that offer a free use point of the name at which the
// animal's footprint fits, the one whose rectangle lies nearest its
// footprint (Util::rect_gap); the list is walked from its last entry to its
// first and a later one wins only when strictly nearer. Null when none.
Item* nearest_item(UnitAnimal& animal, const std::vector<Item*>& candidates, const char* use_point);
// The nearest one with a free point of the name drawn again and reserved;
// null, and nothing reserved, when there is none.
Item* reserve_nearest_item(UnitAnimal& animal, const std::vector<Item*>& candidates, const char* use_point);

}  // namespace species_step
