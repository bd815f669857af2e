#pragma once
// The soak's look at a death of hunger: each animal's last meals and tries
// to eat are followed tick by tick, and when one begins to die of hunger a
// few lines say where it lived, its last tasks (and, for a carried young,
// its carrier's), what food lay in its exhibit (portions and who holds its
// places), who was feeding there and where its last tries to eat began and
// how and where they ended, so a starving herd tells whether the food ran out or could not
// be reached.
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

class UnitAnimal;

// One try to eat: a task whose name says it eats, from its start to its end.
struct EatTry {
  double begun = 0.0;  // game minutes of the run
  std::int32_t code = 0;
  std::string steps;  // the steps it went through, "17 18 19"
  float hunger_before = 0.0f, hunger_after = -1.0f;  // -1: not over yet
  std::int32_t item = 0;  // the item whose place it reserved; 0 for none
  int from_x = 0, from_z = 0, to_x = -1, to_z = -1;  // its tile when it began and ended; -1: not over yet
};

// One task an animal began: when, how hungry it was, and its steps.
struct TaskSeen {
  double begun = 0.0;  // game minutes of the run
  std::int32_t code = 0;
  float hunger = 0.0f;
  std::string steps;  // "17 18 19"
};

class HungerWatch {
 public:
  static constexpr std::size_t TRIES_KEPT = 6, TASKS_KEPT = 10;

  // Looks at every animal after a tick of the run at `minutes`.
  void look(double minutes);
  // The run's tries to eat and how many a push (stepping aside) broke off.
  void print_summary() const;

 private:
  struct Seen {
    std::int32_t serial = 0, code = 0, step = -1;
    bool dying = false;
    double last_meal = -1.0;  // game minutes when its hunger last fell
    std::int32_t before_code = 0, before_step = 0;  // the task and step it had before its last change
    double since = 0.0;                             // game minutes when that task or step began
    float hunger = 0.0f;
    std::int16_t last_carrier = 0;  // the adult it last rode, kept after it is set down
    std::deque<EatTry> tries;
    std::deque<TaskSeen> tasks;
  };
  void follow(UnitAnimal& a, Seen& s, double minutes);
  void report(UnitAnimal& a, const Seen& s, double minutes);
  void print_tasks(const char* whose, const Seen& s) const;

  std::vector<Seen> seen_;  // by unit id
  int tries_ = 0, pushed_off_ = 0;
};
