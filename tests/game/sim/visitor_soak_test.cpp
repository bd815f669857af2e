// The visitors' soak: the small headless zoo open for a stretch of game
// time from a fixed seed, then closed to arrivals and run on until the last
// visitor has gone. Every visitor who came in must have left through the
// zoo's removal (which counts it in the firm's leavers), and none may have
// stood on one task step longer than a bound: a task that never ends would
// keep its visitor in the zoo, or on its step, for good.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/flow/firm.h"
#include "game/people/unit_visitor.h"
#include "game/units/task_type.h"
#include "game/zoo/zoo.h"
#include "tests/support/headless_sim.h"

namespace {

constexpr std::int32_t SOAK_SEED = 1105;
// Open for 480 game minutes, a third of a game month (the full month takes a
// minute or two under the sanitizers and proves nothing more), then up to a
// game day to empty.
constexpr double OPEN_MINUTES = 480.0, EMPTYING_LIMIT_MINUTES = 1440.0;
// The longest a visitor may stand on one step: the longest stays (a meal,
// a show, a programme) last under an hour, a tired visitor may sit for
// three.
constexpr double STEP_BOUND_MINUTES = 240.0;

// Every visitor seen, and how long each stood on its steps.
struct VisitorWatch {
  struct OnStep {
    std::int32_t serial = 0, code = -1, step = -1;
    double since = 0.0;
  };
  std::set<std::pair<std::int32_t, std::int32_t>> seen;  // (id, serial)
  std::map<std::int32_t, OnStep> on_step;                 // by unit id
  std::map<std::int32_t, int> tasks_started;              // by task code
  double longest = 0.0;
  std::string longest_what;

  void look(Zoo& zoo, double minutes) {
    for (std::int32_t n = 1; n <= zoo.visitor_count(); ++n) {
      UnitVisitor* v = zoo.visitor(n);
      if (!v) continue;
      seen.emplace(v->id, v->serial);
      OnStep& s = on_step[v->id];
      if (s.serial != v->serial || s.code != v->task.code || s.step != v->task.step) {
        if (s.serial != v->serial || s.code != v->task.code) ++tasks_started[v->task.code];
        s = OnStep{v->serial, v->task.code, v->task.step, minutes};
        continue;
      }
      if (minutes - s.since <= longest) continue;
      longest = minutes - s.since;
      char what[160];
      std::snprintf(what, sizeof what, "unit %d on %s step %d", v->id, task_name(v->task.code), v->task.step);
      longest_what = what;
    }
  }
};

TEST(VisitorSoak, EveryArrivalLeavesOnceArrivalsStopAndNoVisitorHangsOnAStep) {
  HeadlessSim sim;
  sim.set_tracing(false);
  sim.start(HEADLESS_SOAK_ZOO, SOAK_SEED);
  ASSERT_NE(sim.zoo(), nullptr);
  Zoo& zoo = *sim.zoo();
  Firm* firm = zoo.firm();
  ASSERT_NE(firm, nullptr);
  const std::int32_t leavers_before = firm->leaving_visitors_counted();
  VisitorWatch watch;
  watch.look(zoo, sim.minutes());
  zoo.open_state = 1;  // open to visitors, as the player opens it
  while (sim.minutes() < OPEN_MINUTES) {
    sim.tick();
    watch.look(zoo, sim.minutes());
  }
  const std::size_t arrived_open = watch.seen.size();
  zoo.open_state = 0;  // no party arrives any more
  while (zoo.visitor_count() > 0 && sim.minutes() < OPEN_MINUTES + EMPTYING_LIMIT_MINUTES) {
    sim.tick();
    watch.look(zoo, sim.minutes());
  }
  std::string started;
  for (const auto& [code, count] : watch.tasks_started)
    started += std::string(" ") + task_name(code) + "=" + std::to_string(count);
  std::printf("visitor soak: %zu visitors, empty after %.0f game minutes; longest step %.0f minutes (%s)\n"
              "tasks:%s\n",
              watch.seen.size(), sim.minutes(), watch.longest, watch.longest_what.c_str(), started.c_str());

  EXPECT_GT(arrived_open, static_cast<std::size_t>(HEADLESS_SOAK_ZOO.visitors)) << "parties arrived while open";
  EXPECT_EQ(zoo.visitor_count(), 0) << "the zoo empties once arrivals stop";
  EXPECT_EQ(static_cast<std::int32_t>(watch.seen.size()), firm->leaving_visitors_counted() - leavers_before)
      << "every visitor who came left through the zoo's removal";
  EXPECT_LT(watch.longest, STEP_BOUND_MINUTES) << watch.longest_what;
  EXPECT_GT(watch.tasks_started[UNIT_TASK_VISITOR_SEE_ANIMAL], 0) << "visitors looked at the animals";
}

}  // namespace
