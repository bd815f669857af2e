#pragma once
// The animal tasks that meet its needs: sleeping alone or as a group,
// drinking alone or as a group (at a water container, at the river or at a
// shared water tile), eating from food containers and loose food, going to
// the river, fishing, and drinking at a water container. Each is a TaskType
// over UnitAnimal; the step codes are their own.
#include <cstdint>
#include <span>
#include <vector>

#include "game/units/task_type.h"

class Item;
class UnitAnimal;
struct Subspecies;

inline constexpr std::int32_t UNIT_TASK_ANIMAL_SLEEP = 1, UNIT_TASK_ANIMAL_GROUP_SLEEP = 2,
                              UNIT_TASK_ANIMAL_DRINK = 3, UNIT_TASK_ANIMAL_GROUP_DRINK = 4,
                              UNIT_TASK_ANIMAL_EAT = 5, UNIT_TASK_ANIMAL_GO_RIVER = 18,
                              UNIT_TASK_ANIMAL_FISHING = 19, UNIT_TASK_ANIMAL_USE_WATER_CONTAINER = 32;

// Step codes.
inline constexpr std::int32_t STEP_SLEEP_START = 1, STEP_SLEEP_SHELTER = 2, STEP_SLEEP_FIND_PLACE = 3,
                              STEP_SLEEP_SLEEP = 4, STEP_SLEEP_WALK = 5, STEP_SLEEP_DONE = 6;
inline constexpr std::int32_t STEP_GROUP_SLEEP = 7, STEP_GROUP_DRINK = 16;
inline constexpr std::int32_t STEP_DRINK_START = 8, STEP_DRINK_CONTAINER = 9, STEP_DRINK_RIVER = 10,
                              STEP_DRINK_GO_TO_WATER = 11, STEP_DRINK_TURN = 12, STEP_DRINK_DRINK = 13,
                              STEP_DRINK_WAIT_GROUP = 14, STEP_DRINK_DONE = 15;
inline constexpr std::int32_t STEP_EAT_START = 17, STEP_EAT_FIND_FOOD = 18, STEP_EAT_WALK = 19,
                              STEP_EAT_DONE = 20;
inline constexpr std::int32_t STEP_RIVER_START = 57, STEP_RIVER_GO = 58, STEP_RIVER_CHECK = 59;
inline constexpr std::int32_t STEP_FISH_START = 60, STEP_FISH_RIVER = 61, STEP_FISH_FISH = 62,
                              STEP_FISH_WALK = 63, STEP_FISH_DONE = 64;
inline constexpr std::int32_t STEP_WATER_START = 106, STEP_WATER_DRINK = 107, STEP_WATER_WALK = 108,
                              STEP_WATER_DONE = 109, STEP_WATER_FAILED = 110;

// Item kinds and the class the tasks look for.
inline constexpr std::int16_t ITEM_KIND_FISHING_SPOT = 52, ITEM_KIND_FOOD_CONTAINER = 179,
                              ITEM_KIND_WATER_CONTAINER = 181, ITEM_CLASS_ANIMAL_FOOD = 15;
// The walk-stop code of the river test (walk_stop_test.h).
inline constexpr std::int32_t WALK_STOP_RIVER = 4;

// Puts the tasks in their registry slots; run by register_task_types.
void register_animal_needs_tasks();
// Its parts, by file.
void register_animal_sleep_tasks();
void register_animal_drink_tasks();
void register_animal_eat_task();
void register_animal_water_tasks();

// A packed tile: x * 65536 + z.
inline std::int32_t pack_tile(std::int16_t x, std::int16_t z) { return x * 65536 + z; }
inline std::int16_t packed_x(std::int32_t packed) { return static_cast<std::int16_t>(packed >> 16); }
inline std::int16_t packed_z(std::int32_t packed) { return static_cast<std::int16_t>(packed & 0xFFFF); }

// The base of these tasks: they apply to every animal, and their four
// operations see it as one.
class AnimalNeedsTask : public TaskType {
 public:
  explicit AnimalNeedsTask(const char* name) : TaskType(name, 0) {}
  void begin(Unit& unit) override { on_begin(animal(unit)); }
  void update(Unit& unit) override { on_update(animal(unit)); }
  void step_done(Unit& unit, std::int16_t result) override { on_step_done(animal(unit), result); }
  void end(Unit& unit) override { on_end(animal(unit)); }
  bool applies_to(Unit& unit) override { return unit.as_animal() != nullptr; }

 protected:
  virtual void on_begin(UnitAnimal& a) = 0;
  virtual void on_update(UnitAnimal& a) = 0;
  virtual void on_step_done(UnitAnimal& a, std::int16_t result) = 0;
  virtual void on_end(UnitAnimal& /*a*/) {}

 private:
  static UnitAnimal& animal(Unit& unit) { return *unit.as_animal(); }
};

// The steps the tasks share.
namespace needs_step {
// Where a step leads on success and on failure: another step, STAY, or the
// task's end with result 1 (FINISH_DONE) or 0 (FINISH_FAILED).
inline constexpr std::int32_t STAY = 0, FINISH_DONE = -1, FINISH_FAILED = -2;
struct StepMoves {
  std::int32_t step, on_success, on_failure;
};
// Moves the task on by its step's row of `moves`; a step without a row stays.
void move_step(UnitAnimal& a, std::int16_t result, std::span<const StepMoves> moves);
// The first step, and the previous step with it when asked.
void first(UnitAnimal& a, std::int32_t step, bool with_previous);
// Reports the step done at once.
void succeed(UnitAnimal& a);
void fail(UnitAnimal& a);
// Issues the order; an order the unit refuses fails the step, so the task
// never waits on an order that was not queued.
void order(UnitAnimal& a, const char* name, std::int16_t x = 0, std::int16_t z = 0, std::int32_t target = 0,
           std::int16_t parameter = 0, std::int16_t direction = -1, std::int16_t move_flags = 0);
// Suspends the task and starts `code`; the task resumes with its result.
// With three tasks put aside already the step fails instead.
void sub_task(UnitAnimal& a, std::int32_t code, std::int32_t argument);
// The same, when the animal's rules allow `code` now; otherwise it fails.
void guarded_sub_task(UnitAnimal& a, std::int32_t code, std::int32_t argument);
// The walk-around the tasks fall back to, when a draw stays within the
// unit's walk chance; otherwise the step succeeds.
bool walk_chance();
// The lowest corner of its footprint is below the water line.
bool in_deep_water(UnitAnimal& a);
// Thirst or hunger / 10 as an order's repetitions (/ 3 for a camel's thirst).
std::int16_t need_repetitions(float level, std::int32_t divisor);
// The item's first cell lies in the animal's cage, or both lie outside any.
bool in_same_cage(UnitAnimal& a, const Item& item);

// A use point an animal may take, with its weight in a draw.
struct PointCandidate {
  Item* item;
  std::int16_t group, position;
  std::int32_t weight;
};
// The animal's footprint fits at the placed point.
bool point_fits(UnitAnimal& a, Item& item, int group, int position);
// The place of a need (food, water): the animal fits there now, or only
// idle units stand in the way, which its walk there pushes aside
// (Unit::push_away_units); a unit busy at an item (it holds a use point)
// keeps its cells. Without it a grown animal that stood idle on the only
// eating places of its size starved the others beside a full store.
// `walks_there`: the need's order walks to the place first, and a unit a
// push does not move (it may not start UNIT_TASK_MOVE_AWAY: asleep, say)
// keeps its cells too, for the walk would wait on it and give up.
bool need_point_fits(UnitAnimal& a, Item& item, int group, int position, bool walks_there = false);
// Every free group of the item, every point of it with the name and the
// animal's size whose place the animal fits as a need's place, with the
// weight.
void collect_points(UnitAnimal& a, Item& item, const char* name, std::int32_t weight,
                    std::vector<PointCandidate>& out, bool walks_there = false);
// Reserves the candidate's point.
void reserve(UnitAnimal& a, const PointCandidate& c);
// One candidate drawn evenly is reserved and the order sent to its item
// with the repetitions; with no candidate the step fails.
void use_drawn_point(UnitAnimal& a, const std::vector<PointCandidate>& candidates, const char* order_name,
                     std::int16_t repetitions);
// The eating task's food search in the animal's cage: the liked food in
// the containers' slots, and only when none qualifies the loose food, each
// point of the name weighted by the food's entry in the subspecies' list.
// Food whose weight is below `min_weight` is no candidate; `walks_there`
// as for need_point_fits.
std::vector<PointCandidate> food_candidates(UnitAnimal& a, const Subspecies& s, const char* name,
                                            std::int32_t min_weight = 1, bool walks_there = false);
// The name of the food's use points the animal eats at: its kind's and age's.
const char* eat_point_name(UnitAnimal& a);
// Drawn from 1 to the total weight and walked from the last candidate; the
// list is not empty and its total positive.
const PointCandidate& draw_by_weight(const std::vector<PointCandidate>& candidates);
// The nearest of the candidates (of weight above 0, or any when
// `any_weight`) for an animal hungry past the second level, which goes to
// it instead of drawing; null otherwise. Drawn, a starving panda in the big
// zoo's crowded exhibit crossed it to its far bamboo, its walk blocked
// again and again by its mates, and gave up with bamboo beside it.
const PointCandidate* nearest_when_starving(UnitAnimal& a, const std::vector<PointCandidate>& candidates,
                                            bool any_weight);
// The meal: the reserved point is given back, one portion is eaten from
// it, and the animal is no longer hungry.
void eat_meal(UnitAnimal& a);
// The meal's first half: the reserved point is given back and one portion
// eaten from it (a container's slot is emptied by its last portion; a
// used-up loose item leaves the zoo when it may).
void take_portion(UnitAnimal& a);
}  // namespace needs_step
