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
#include <vector>

#include "engine/app/app.h"
#include "game/flow/calendar.h"
#include "game/flow/firm.h"
#include "game/flow/group.h"
#include "game/flow/monthly_series.h"
#include "game/screens/report/end_of_month_report.h"
#include "game/zoo/zoo.h"
#include "tests/support/headless_sim.h"

namespace {

constexpr std::int32_t SOAK_SEED = 8801, SECOND_SEED = 20481;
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
// machine); each seed is a CTest entry of its own, so the two run side by
// side. No animal dies of a wound or an illness any more with seeds 8801,
// 1234 and 4242: a rhino no longer takes its own calf for prey (the calf died
// of its wounds), and fourteen keepers keep up with the cures and still pick
// up the droppings (with six, hygiene fell to nothing in the second month and
// a penguin died of a heat stroke).
void soak_the_golden_zoo(std::int32_t seed) {
  HeadlessSim sim;
  sim.set_tracing(false);
  sim.start(HEADLESS_SMALL_ZOO, seed);
  ASSERT_NE(sim.zoo(), nullptr);
  sim.set_speed(HeadlessSim::FAST_SPEED);
  Zoo& zoo = *sim.zoo();
  zoo.open();  // as the player opens it
  Firm* firm = zoo.firm();
  Group* group = zoo.group();
  ASSERT_TRUE(firm && group);
  int best_parties_first_day = 0, target_first_day = 0;
  std::vector<int> arrivals_by_day_end;  // the census's arrivals at each game day's end
  float cash = group->cash();
  bool cash_rose = false, cash_fell = false;
  while (sim.minutes() < SOAK_MINUTES) {
    sim.tick();
    if (sim.minutes() < DAY_MINUTES) {
      best_parties_first_day = std::max<int>(best_parties_first_day, zoo.party_count);
      target_first_day = std::max<int>(target_first_day, zoo.target_num_visitor);
    }
    if (sim.minutes() >= DAY_MINUTES * static_cast<double>(arrivals_by_day_end.size() + 1))
      arrivals_by_day_end.push_back(sim.census().arrivals);
    cash_rose |= group->cash() > cash;
    cash_fell |= group->cash() < cash;
    cash = group->cash();
  }
  const HeadlessCensus& c = sim.census();
  std::printf("zoo soak, seed %d: %.0f game minutes in %lld ticks; %d arrivals, %d visitors and %d staff gone; %d "
              "matings, %d births, %d grown; %d cures begun, %d ended (longest box stay %.0f min)\n",
              static_cast<int>(seed), sim.minutes(), static_cast<long long>(sim.ticks()), c.arrivals,
              c.visitors_gone, c.staff_gone, c.matings(), c.births(), c.grown(), c.box_entries, c.box_exits,
              c.longest_box_stay);

  if (std::getenv("VANTARRA_SOAK_REPORT")) std::fputs(c.report().c_str(), stdout);
  EXPECT_EQ(c.deaths_by(HeadlessCensus::DIE_HUNGRY), 0) << "every exhibit has food\n" << c.report();
  EXPECT_EQ(c.deaths_by(HeadlessCensus::DIE_THIRSTY), 0) << "every exhibit has water";
  // Every exhibit has its keepers (the golden zoo's work everywhere).
  EXPECT_EQ(c.deaths_by(HeadlessCensus::DIE_INJURY), 0) << "keepers cure injuries";
  EXPECT_EQ(c.deaths_by(HeadlessCensus::DIE_ILLNESS), 0) << "keepers cure illnesses";
  EXPECT_TRUE(c.held_lines.empty()) << held_list(c);
  // Cures begin and end: every animal shut in a box for one leaves it
  // within the bound, and every one begun has ended or is still under way
  // within it as the run ends (with fourteen keepers, two may be).
  EXPECT_GT(c.box_entries, 0) << "the keepers cure";
  EXPECT_GE(c.box_exits + sim.in_boxes_now(), c.box_entries) << "cures begun: " << c.box_entries;
  EXPECT_LT(c.longest_box_stay, BOX_BOUND_MINUTES);
  EXPECT_LT(sim.longest_box_stay_now(), BOX_BOUND_MINUTES) << "an animal is still shut in its box";
  EXPECT_GE(best_parties_first_day * 2, target_first_day) << "the zoo fills toward its visitor target";
  EXPECT_GT(c.visitors_gone, 0);
  // Parties keep arriving after the first ones leave: on every game day.
  ASSERT_EQ(arrivals_by_day_end.size(), static_cast<std::size_t>(SOAK_MINUTES / DAY_MINUTES));
  for (std::size_t day = 1; day < arrivals_by_day_end.size(); ++day)
    EXPECT_GT(arrivals_by_day_end[day], arrivals_by_day_end[day - 1]) << "no arrival on game day " << day + 1;
  EXPECT_GT(firm->year_value(MONEY_SALARIES), 0.0f) << "the hired staff are paid";
  EXPECT_TRUE(cash_rose && cash_fell);
  // The families breed, and their young come of age in the second month.
  EXPECT_GE(c.matings(), 1);
  EXPECT_GE(c.births(), 1);
  EXPECT_GE(c.grown(), 1);
}

TEST(ZooSoak, TheGoldenZooLivesTwoGameMonthsAtTheFastSpeed) { soak_the_golden_zoo(SOAK_SEED); }

// The second seed, the year soak's own, as a CTest entry of its own.
TEST(ZooSoakSecondSeed, TheGoldenZooLivesTwoGameMonthsAtTheFastSpeed) { soak_the_golden_zoo(SECOND_SEED); }

}  // namespace
