// The zoo lives: the golden zoo (a pair or a family of every species with
// food, water and keepers, its staff hired from the firm's applicants) open
// to visitors at the fastest speed for two game months from a fixed seed.
// Nobody starves beside its food, nobody stands on one step for a game day,
// every cured animal leaves its treatment box, parties keep arriving after
// the first ones leave, the staff are paid and the money goes both ways,
// and the animals mate.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/app/app.h"
#include "game/flow/calendar.h"
#include "game/flow/firm.h"
#include "game/flow/group.h"
#include "game/flow/monthly_series.h"
#include "game/screens/report/end_of_month_report.h"
#include "game/zoo/zoo.h"
#include "tests/support/headless_sim.h"

namespace {

constexpr std::int32_t SOAK_SEED = 8801;
constexpr double DAY_MINUTES = 1440.0;
constexpr double SOAK_MINUTES = 2 * DAY_MINUTES;  // two game months
// A cure takes well under an hour once the animal is boxed; an animal freed
// late still walks out within a few hours.
constexpr double BOX_BOUND_MINUTES = 480.0;

std::string held_list(const HeadlessCensus& c) {
  std::string out;
  for (const std::string& line : c.held_lines) out += line + "\n";
  return out;
}

// The month's report pauses the game until it is closed; the headless zoo
// closes it as a player would. Left open (no real time passes headless to
// close it by itself) it stopped the calendar at the first month's end: the
// golden trace's two months were 960 game minutes, desire never reached the
// mating level and no hourly sickness check ran after the first month.
TEST(ZooSoak, TheMonthsEndPassesAndTheCalendarGoesOn) {
  HeadlessSim sim;
  sim.set_tracing(false);
  sim.start(HEADLESS_SMALL_ZOO, SOAK_SEED);
  sim.set_speed(HeadlessSim::FAST_SPEED);
  const std::int32_t month = calendar.month;
  calendar.minutes = Calendar::MONTH_MINUTES - 5.0f;
  sim.run(200);  // about 26 game minutes
  EXPECT_NE(calendar.month, month);
  EXPECT_FALSE(end_of_month_report.is_open());
  EXPECT_EQ(app.game_speed, static_cast<float>(HeadlessSim::FAST_SPEED));
  EXPECT_GT(calendar.minutes, 15.0f) << "the new month's clock runs";
}

// It fits the check: two game months at the fastest speed are 21,820 ticks,
// about a minute on one core of the sanitised tree (three on the loaded
// machine). No animal dies of a wound or an illness any more with seeds
// 8801, 1234 and 4242: a rhino no longer takes its own calf for prey (the
// calf died of its wounds), and fourteen keepers keep up with the cures and
// still pick up the droppings (with six, hygiene fell to nothing in the
// second month and a penguin died of a heat stroke).
TEST(ZooSoak, TheGoldenZooLivesTwoGameMonthsAtTheFastSpeed) {
  HeadlessSim sim;
  sim.set_tracing(false);
  sim.start(HEADLESS_SMALL_ZOO, SOAK_SEED);
  ASSERT_NE(sim.zoo(), nullptr);
  sim.set_speed(HeadlessSim::FAST_SPEED);
  Zoo& zoo = *sim.zoo();
  zoo.open();  // as the player opens it
  Firm* firm = zoo.firm();
  Group* group = zoo.group();
  ASSERT_TRUE(firm && group);
  int best_parties_first_day = 0, target_first_day = 0, arrivals_by_first_day = -1;
  float cash = group->cash();
  bool cash_rose = false, cash_fell = false;
  while (sim.minutes() < SOAK_MINUTES) {
    sim.tick();
    if (sim.minutes() < DAY_MINUTES) {
      best_parties_first_day = std::max<int>(best_parties_first_day, zoo.party_count);
      target_first_day = std::max<int>(target_first_day, zoo.target_num_visitor);
    } else if (arrivals_by_first_day < 0) {
      arrivals_by_first_day = sim.census().arrivals;
    }
    cash_rose |= group->cash() > cash;
    cash_fell |= group->cash() < cash;
    cash = group->cash();
  }
  // (The count once read itself as "not yet taken" while negative and was
  // taken again on every tick: it always came out 0.)
  const int arrivals_last_day = sim.census().arrivals - arrivals_by_first_day;
  const HeadlessCensus& c = sim.census();
  std::printf("zoo soak: %.0f game minutes in %lld ticks; %d arrivals (%d on the second day), %d visitors and %d "
              "staff gone; %d matings, %d births, %d grown; %d box exits (longest %.0f min)\n",
              sim.minutes(), static_cast<long long>(sim.ticks()), c.arrivals, arrivals_last_day, c.visitors_gone,
              c.staff_gone, c.matings(), c.births(), c.grown(), c.box_exits, c.longest_box_stay);

  if (std::getenv("VANTARRA_SOAK_REPORT")) std::fputs(c.report().c_str(), stdout);
  EXPECT_EQ(c.deaths_by(HeadlessCensus::DIE_HUNGRY), 0) << "every exhibit has food\n" << c.report();
  EXPECT_EQ(c.deaths_by(HeadlessCensus::DIE_THIRSTY), 0) << "every exhibit has water";
  // Every exhibit has its keepers (the golden zoo's work everywhere).
  EXPECT_EQ(c.deaths_by(HeadlessCensus::DIE_INJURY), 0) << "keepers cure injuries";
  EXPECT_EQ(c.deaths_by(HeadlessCensus::DIE_ILLNESS), 0) << "keepers cure illnesses";
  EXPECT_TRUE(c.held_lines.empty()) << held_list(c);
  EXPECT_LT(c.longest_box_stay, BOX_BOUND_MINUTES);
  EXPECT_LT(sim.longest_box_stay_now(), BOX_BOUND_MINUTES) << "an animal is still shut in its box";
  EXPECT_GE(best_parties_first_day * 2, target_first_day) << "the zoo fills toward its visitor target";
  EXPECT_GT(c.visitors_gone, 0);
  EXPECT_GT(arrivals_last_day, 0) << "parties keep arriving after the first ones leave";
  EXPECT_GT(firm->year_value(MONEY_SALARIES), 0.0f) << "the hired staff are paid";
  EXPECT_TRUE(cash_rose && cash_fell);
  EXPECT_GE(c.matings(), 1);
}

}  // namespace
